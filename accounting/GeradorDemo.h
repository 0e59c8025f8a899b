#pragma once

#include <QString>

#include <functional>

// Makes, in seconds at scale 1, a complete accounting-system folder for a
// fictional municipality of Pernambuco: VORA.INI (no server, paths into the
// folder), ARQ<year>/VORA<year>.FDB with one coherent year, ARQ<year-1>/
// VORA<year-1>.FDB, TABDEF/ with TCE_PCASP.FDB and the court's tables, RTM/.
// The same options always make the same data (a fixed seed).
struct OpcoesDemo
{
    QString pasta = QStringLiteral("demo");
    int ano = 2015;
    // Multiplies the movements (commitments, liquidations, payments, revenue,
    // ledger lines): 1 is a small town, 100 a large city.
    int escala = 1;
    // Replace an existing folder; without it an existing folder is refused.
    bool forcar = false;
    // Year databases without the stand-in's own keys and helper columns
    // (BancoContabil::AnoNomeado): the same data, on the columns the module
    // names alone.
    bool soColunasNomeadas = false;
    // Told what is being made (a line of text), for a progress display.
    std::function<void(const QString &)> progresso;
};

class GeradorDemo
{
public:
    // Throws ErroLumar (with a Portuguese message naming the folder or the
    // database) when the folder exists and `forcar` is false, or on failure.
    static void gera(const OpcoesDemo &opcoes);
};
