#pragma once

#include "accounting/DemoMunicipio.h"

#include <span>

// The budget of the demo municipality at scale 1, in thousands of reais:
// the revenue by entity, code, source and way of collection; the expense
// appropriations by entity, unit, functional code, nature and source, with
// their share of the source's budget; and the transfers between the
// entities over a year.
class DemoCatalogo
{
public:
    struct Receita
    {
        int entidade;
        const char *codigo; // the court's eight digits
        const char *vincodigo;
        Demo::Coleta coleta;
        int milhares;
        bool deduz;
        bool caixa;
        bool marco;
    };

    struct Despesa
    {
        int entidade;
        const char *codlo, *funcional; // "FF.SSS.PPPP.AAAA"
        const char *natureza;          // "C.G.MM.EE"
        const char *vincodigo;
        Demo::Gasto gasto;
        int peso;
        bool especial;
    };

    static std::span<const Receita> receitas();
    static std::span<const Despesa> despesas();

    static constexpr int DUODECIMO_CAMARA = 2400;
    static constexpr int REPASSE_SAUDE = 5000;
    static constexpr int APORTE_PREVIDENCIA = 200;
    static constexpr int REPASSE_SAAE = 360;
};
