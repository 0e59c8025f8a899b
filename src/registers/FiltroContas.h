#pragma once

#include "registers/FiltroPesquisa.h"

#include <QString>
#include <QStringList>

class ConjuntoDados;

// The filter boxes of the bank-account search, and the list they select from
// DESCON (bank and cash accounts). A blank box adds no condition.
struct FiltroContas
{
    QString conta;       // "N Conta": begins with / contains, as FiltroPesquisa::like
    QString recurso;     // "Recurso": the same rule on the account's title
    QString banco;       // "N Banco": the bank code, exactly
    QStringList tipos;   // the ticked types ("FM", "FO", "EI", "EF"), any of them
    QString grupo;       // "Grupo": the link group begins with it, a blank any character
    QString codigo;      // "Codigo": the link code, the same rule
    QString patrimonio;  // "Cod Patrim.": the ledger account (BALCO) begins with it

    // The list before any search.
    static QString comandoBase() { return QStringLiteral("SELECT * FROM DESCON "); }
    // The conditions of the boxes, in the order above.
    FiltroPesquisa condicoes() const;
    // Gives `cds` the command of the search and its parameters (not opened).
    void aplica(ConjuntoDados &cds) const;
};
