#pragma once

#include <QList>
#include <QString>

class DemoGravador;

// The part of the public-sector chart of accounts (PCASP) that the demo's
// ledger uses: its analytic accounts (nine digits) with their nature, the
// information code of their current accounts ("(1)" to "(7)") and their
// default financial-surplus attribute, and the synthetic accounts above them.
class DemoPlano
{
public:
    struct Conta
    {
        QString balco;
        QString titulo;
        QChar dc;           // 'D' or 'C'
        int informacao;     // 0 when the account keeps no current account
        QChar isf;          // 'F', 'P' or 'X'
        bool analitica;
    };

    // Every account, synthetic ones included, in code order.
    static const QList<Conta> &contas();
    // The analytic account of that code; throws for an unknown one.
    static const Conta &conta(const QString &balco);
    static void grava(DemoGravador &g);
};
