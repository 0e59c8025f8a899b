#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of its own for a test: a root folder with its own
// configuration and security database, listening on loopback on a free port,
// stopped when the object goes away.
class ServidorFirebird
{
public:
    ServidorFirebird();
    ~ServidorFirebird();

    bool iniciado() const { return m_iniciado; }
    QString erro() const { return m_erro; }
    // "127.0.0.1/port", as VORA.INI's Servidor names it.
    QString endereco() const;
    QString usuario() const { return QStringLiteral("SYSDBA"); }
    QString senha() const { return QStringLiteral("lumar-teste"); }

private:
    bool prepara();

    QTemporaryDir m_raiz;
    QProcess m_processo;
    int m_porta = 0;
    bool m_iniciado = false;
    QString m_erro;
};
