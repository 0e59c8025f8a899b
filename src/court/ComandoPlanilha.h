#pragma once

#include <QString>

#include <optional>

class QTextStream;

// `lumar-cli workbook`: the expense-execution workbook without a screen.
struct OpcoesComandoPlanilha
{
    std::optional<QString> mes;      // --month MM
    std::optional<QString> de;       // --from dd/mm/yyyy
    std::optional<QString> ate;      // --to dd/mm/yyyy
    std::optional<QString> entidade; // --entity N; none: every entity
    bool somentePagamentos = false;  // --only-payments
    bool restos = false;             // --carried-over
    QString xlsx;                    // --xlsx FILE
    // --bare-query: the run's query alone, every row fetched and thrown
    // away, nothing written (the floor, for measuring).
    bool somenteConsulta = false;
    // Progress on standard error (a terminal).
    bool progresso = false;
};

namespace ComandoPlanilha {

// Exit statuses.
enum Saida { Gravada = 0, Recusada = 2, Falha = 3 };

// Runs the workbook on the year database of the program folder. On success
// prints "FILE<TAB>events<TAB>sheets"; messages go to `erro`. Ctrl-C and
// SIGTERM stop it like a refusal, leaving no file.
int executa(const OpcoesComandoPlanilha &opcoes, QTextStream &saida, QTextStream &erro);

QString ajuda();

}
