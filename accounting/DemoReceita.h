#pragma once

class DemoEstado;

// The money that comes in during the demo year: the collection of every
// revenue appropriation (with its FUNDEB deductions and a few refunds), the
// pension fund's contributions paid by the other entities, the transfers
// between the entities, and the reconciliation items the banks leave open at
// the end of each month.
class DemoReceita
{
public:
    static void arrecada(DemoEstado &e);
    // After the expense, which pays the contributions.
    static void previdencia(DemoEstado &e);
    static void transferencias(DemoEstado &e);
    static void conciliacoes(DemoEstado &e);
    // At the end of each month the cash collected goes to the bank.
    static void depositos(DemoEstado &e);
};
