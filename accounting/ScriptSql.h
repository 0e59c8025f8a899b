#pragma once

#include <QString>
#include <QStringList>

class ConexaoFirebird;

// A script as isql reads it: statements ended by the terminator, which
// "SET TERM" changes (procedure and trigger bodies use ";" inside), with
// comments and quoted text left alone.
class ScriptSql
{
public:
    static QStringList divide(const QString &script);
    // Runs every statement of the script, each committed; "COMMIT" lines and
    // the "SET" commands of isql are skipped. A failure names the statement.
    static void executa(ConexaoFirebird &conexao, const QString &script);
    // A script built into the programs (":/accounting/sql/ano.sql").
    static QString recurso(const QString &nome);
};
