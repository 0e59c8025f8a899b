#pragma once

#include "shell/PacoteDados.h"

#include <QList>
#include <QString>

// A code table of the court (extra-budgetary revenue and expense, budget
// revenue, funding sources), kept as a data-packet file in the tables folder
// (PastaSistema("TD")), with the text columns CODIGO and DESCRICAO and, in
// the budget-revenue table, TIPO ('S' a synthetic code, which no accounting
// row may be related to). The list window picks its codes from one of them,
// by the two-character kind of list:
//   "08" TCEPE_RECEITAEXT_2015.XML   "03" TCEPE_DESPESAEXT_2015.XML
//   "15" TCEPE_RECEITAORC_2014.XML   "01" TCEPE_FONTE_RECURSO_2015.XML
class TabelaTribunal
{
public:
    // The file of a kind of list; empty for an unknown kind.
    static QString arquivo(const QString &tipoLista);
    // The file's full path in the tables folder.
    static QString caminho(const QString &tipoLista);
    // The table the program writes when the file of "08", "03" or "01" is
    // missing; an empty table (CODIGO, DESCRICAO) for any other kind.
    static PacoteDados padrao(const QString &tipoLista);
    static bool temPadrao(const QString &tipoLista);

    // Loads the table of the kind into `tabela`. A missing file of a kind
    // with a default table is written with it first; a missing file of
    // another kind leaves `tabela` empty and returns false.
    static bool carrega(PacoteDados &tabela, const QString &tipoLista);
    // Loads the file only when it exists (the relationship windows).
    static bool carregaSeExiste(PacoteDados &tabela, const QString &tipoLista);

    // The list filter, with C the code box and D the description box:
    // C "9" and D blank: codes beginning with "9"; otherwise D not empty:
    // descriptions containing D (case ignored) and, when C is not empty,
    // codes beginning with C; otherwise every row. The rows, in table order.
    static QList<int> filtra(const PacoteDados &tabela, const QString &codigo, const QString &descricao);

    // The row of a court code, looked up by its digits only ("1.0000.051"
    // finds "10000051"); -1 when not found or when the code has no digit.
    static int localiza(const PacoteDados &tabela, const QString &codigo);
    // A row of a summary code (TIPO 'S').
    static bool sintetico(const PacoteDados &tabela, int linha);

    // The bar under a relationship grid: 17 spaces, the code, two spaces
    // and the description; only the description for the funding sources.
    static QString barra(const PacoteDados &tabela, const QString &codigo, bool comCodigo = true);

    static QString mensagemSemArquivo();      // the budget-revenue table missing
    static QString mensagemSintetica();       // a synthetic code chosen
};
