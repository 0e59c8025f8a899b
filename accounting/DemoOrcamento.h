#pragma once

#include "accounting/DemoDiario.h"

class DemoEstado;
namespace Demo {
struct FichaReceita;
struct FichaDespesa;
}

// The budget of the demo year: the revenue forecast by month (PREREC) and its
// FUNDEB deductions, the opening entries of the budget, and the decrees that
// change the appropriations during the year (CADDECRETO, DESALD). It runs
// before the expense, which spends what the changed budget allows.
class DemoOrcamento
{
public:
    static void gera(DemoEstado &e);

    // Share (per thousand) of a revenue's year collected in a month.
    static int perfil(const Demo::FichaReceita &r, int mes);
    // The journal attributes of an appropriation.
    static DemoDiario::Atributos atributos(const Demo::FichaDespesa &f);
};
