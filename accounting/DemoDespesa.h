#pragma once

#include "accounting/DemoMunicipio.h"

#include <QDate>
#include <QList>
#include <QString>

#include <map>

class DemoEstado;

// The expense of the demo year: commitments with their reinforcements and
// annulments, liquidations and their reversals, payments with withholdings
// and reversals; and the extra-budgetary payments of what was withheld.
class DemoDespesa
{
public:
    // A row of DESSUB as written.
    struct Sub
    {
        int numsub = 0, numsuba = 0;
        QDate datae;
        Moeda vadem;
        QDate dtpag;
        Moeda vapag, retido;
    };

    // A commitment still payable at the end of its year.
    struct Resto
    {
        int entidade;
        QString vingrupo, vincodigo, codlo, cfpro, catec, categoria, grupo, modalidade, elemento, desdobro;
        QString funcao, subfuncao, tpem, produ, licit, proclic, contrato;
        int codif, nempg;
        QDate data;
        Moeda empenhado, liquidado, pago;
        QList<Sub> subs;
    };

    // The year's commitments; returns those left payable on 31 December.
    static QList<Resto> empenha(DemoEstado &e);
    // The payment, each month, of what was withheld the month before (for
    // January, what the year before withheld in December, given per entity
    // and court code of the withholding).
    static void extraorcamentarias(DemoEstado &e, const std::map<std::pair<int, QString>, Moeda> &dezembroAnterior);
};
