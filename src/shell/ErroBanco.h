#pragma once

#include "shell/ErroLumar.h"

#include <QList>

// A failure reported by Firebird: the first error code of the status vector
// (an isc_* code such as 335544665), every code it carried, and the text
// Firebird formats for it.
class ErroBanco : public ErroLumar
{
public:
    ErroBanco(QString mensagem, qint64 codigo = 0, QList<qint64> codigos = {})
        : ErroLumar(std::move(mensagem)), m_codigo(codigo), m_codigos(std::move(codigos)) {}

    qint64 codigo() const { return m_codigo; }
    const QList<qint64> &codigos() const { return m_codigos; }
    bool contem(qint64 codigo) const { return m_codigos.contains(codigo); }

private:
    qint64 m_codigo;
    QList<qint64> m_codigos;
};

// The Firebird client library (or, for a database on a local path, the
// embedded engine's plugin) cannot be loaded.
class ErroBibliotecaFirebird : public ErroLumar
{
public:
    using ErroLumar::ErroLumar;
};
