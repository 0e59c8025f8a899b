#pragma once

#include <QString>

class QTextStream;

// `lumar-cli pcasp`: prints the current-account rules of a plan UF and year,
// and with `preparar` prepares each SQL text in its caller's statement on the
// year database.
struct OpcoesPcasp
{
    QString uf;      // empty: the engine's plan UF on the year database
    QString ano;     // empty: the year of the client record (MEXER)
    QString info;    // empty: every code with an entry
    QString formato; // empty: every format with an entry
    bool preparar = false;
};

// Exit statuses of the command.
enum SaidaPcasp { PcaspOk = 0, PcaspSemEntrada = 1, PcaspArgumentos = 2, PcaspFalha = 3 };

// Checks the options (a message on `erro` naming the bad one), prints one line
// per entry on `saida`: code, format, kind and the text in double quotes
// (an "A" array as its names in brackets), with `preparar` followed by "ok" or
// the database's message. Returns a SaidaPcasp.
int ExecutaComandoPcasp(const OpcoesPcasp &opcoes, QTextStream &saida, QTextStream &erro);
