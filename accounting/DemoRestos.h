#pragma once

#include "accounting/DemoDespesa.h"

class DemoEstado;

// The commitments carried over from the year before (restos a pagar): their
// rows in the year's database with the year before's liquidations and
// payments, their inscription on 1 January, and the year's liquidations,
// payments, reversals and cancellations. January and March each get one of
// every kind of movement on a commitment of the prefeitura.
class DemoRestos
{
public:
    static void gera(DemoEstado &e, const QList<DemoDespesa::Resto> &restos);
};
