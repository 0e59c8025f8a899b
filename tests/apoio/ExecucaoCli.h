#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Running lumar-cli (or another program) from a test: its exit status (-1
// when it crashed or did not end in ten minutes), standard output and
// standard error.
struct Execucao
{
    int status = -1;
    QString saida;
    QString erros;
};

// The lumar-cli of the build under test ($LUMAR_BIN).
inline QString lumarCli()
{
    return qEnvironmentVariable("LUMAR_BIN") + QStringLiteral("/lumar-cli");
}

inline Execucao executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(600000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

inline Execucao executa(const QStringList &argumentos)
{
    return executa(lumarCli(), argumentos);
}
