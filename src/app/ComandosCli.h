#pragma once

// The commands of lumar-cli, as a table: each states its name, a one-line
// description, its own options with their checks and the function that runs
// it. The line is read against the table: an option of another command is
// refused naming the command, `lumar-cli COMANDO --help` shows the command's
// options alone and `lumar-cli --help` lists the commands.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One option of a command and its check. The checks run in the order the
// options are listed, before the command runs; the first refused stops the
// line with "lumar-cli: " and its message, exit status 2.
struct OpcaoCli
{
    QCommandLineOption opcao;
    // Refusal when the option is missing; empty when it is optional.
    QString seAusente = {};
    // Check of the value given (called only when the option is present);
    // false refuses it with `recusa`.
    std::function<bool(const QString &valor)> valida = {};
    QString recusa = {};
};

struct ComandoCli
{
    QString nome;
    QString descricao;        // one line, listed by `lumar-cli --help`
    QList<OpcaoCli> opcoes;
    std::function<int(const QCommandLineParser &)> executa;
    QString detalhes = {};    // more lines shown by `lumar-cli COMANDO --help`
    // The argument the command takes after its name ("NOME"); empty: none.
    QString argumento = {};
};

// Status of a line refused before any command runs (unknown command or
// option, a check refused, a value missing).
inline constexpr int SaidaUso = 2;

// Options every command accepts (`--home`), besides --help and --version.
struct LinhaComando
{
    QString programa;          // "lumar-cli"
    QString descricao;         // first line of `lumar-cli --help`
    QList<QCommandLineOption> gerais;
    QList<ComandoCli> comandos;

    // Reads `argumentos` (argv, program name first) and runs the command
    // named, after `antes(parser)` (where the general options take effect).
    // Returns the exit status; help and version return 0.
    int executa(const QStringList &argumentos, const std::function<void(const QCommandLineParser &)> &antes) const;

    QString ajuda() const;
    QString ajuda(const ComandoCli &comando) const;
    const ComandoCli *comando(const QString &nome) const;
};
