#pragma once

#include "shell/ConexaoFirebird.h"

#include <QTemporaryDir>

// An empty database made for one test in a temporary folder, on the embedded
// engine, and an open connection to it.
class BancoTeste
{
public:
    explicit BancoTeste(const QString &charset = QStringLiteral("WIN1252"), const QString &nome = QStringLiteral("TESTE.FDB"));

    // Statements separated by ";" at the end of a line, each committed.
    void executa(const QString &script);
    QString pasta() const { return m_pasta.path(); }

    QString caminho;
    ConexaoFirebird conexao;

private:
    QTemporaryDir m_pasta;
};
