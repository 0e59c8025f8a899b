#pragma once

#include "accounting/DemoDespesa.h"

class DemoEstado;

// The commitments carried over from the year before (restos a pagar): their
// rows in the year's database with the year before's liquidations and
// payments, their inscription on 1 January, and the year's liquidations,
// payments, reversals and cancellations. January and March each get one of
// every kind of movement on a commitment of the prefeitura.
//
// Deliberate faults, which the January export's RestosInscritos.txt reports:
// the prefeitura's first carried-over commitment has a history shorter than
// fifty characters ("HISTÓRIO MENOR QUE 50 CARACTERES"), and its second one
// keeps the action 2999 of the year before, which this year's budget does not
// have ("EMPENHO - PROJETO ATIVIDADE INVALIDO(2999)"). The SAAE's first
// carried-over commitment names as its former unit (CODLO_ANT) the
// prefeitura's unit UNIDADE_TROCADA, whose entity has another court code:
// the unit-and-entity report lists it.
class DemoRestos
{
public:
    static constexpr const char *UNIDADE_TROCADA = "0207001";

    static void gera(DemoEstado &e, const QList<DemoDespesa::Resto> &restos);
};
