#pragma once

#include "shell/PacoteDados.h"

#include <QString>
#include <QStringList>

// The court's code tables that the accounting system keeps in its tables
// folder (TABDEF) as XML data packets: elements and sub-elements of expense,
// funding sources, the budget-revenue classification and the codes of
// extra-budgetary revenue and expense. Their rows come from the public
// budget classifications, kept as tab-separated text in accounting/dados/
// and built into the program.
//
// Columns: every table has CODIGO and DESCRICAO (text, 256); the
// sub-element table adds ELEMENTO (the two-digit element, "30") and SUB (the
// three-digit sub-element, "001"; "999" for an element without a breakdown);
// the budget-revenue table adds TIPO ('S' a synthetic code, 'A' an analytic
// one). Codes are digits only: elements as the two digits the appropriations
// and commitments carry in ELEMENTO, funding sources as two digits, revenue
// codes as eight, extra-budgetary items as eight.
class TabelasTribunal
{
public:
    // The six file names, as the programs look for them.
    static const QStringList &arquivos();

    // The table kept in the file of that name (one of arquivos(), any letter
    // case), with its rows.
    static PacoteDados pacote(const QString &arquivo);

    // Writes the six files into `pasta`, creating it when missing; an
    // existing file is replaced. ErroArquivo on failure.
    static void grava(const QString &pasta);
};
