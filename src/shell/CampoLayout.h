#pragma once

#include "shell/Moeda.h"

#include <QList>
#include <QString>

#include <functional>

class Consulta;

// One field of a fixed-width record: its width and the rule that gives its
// text from the current row of the generator's query. The contract cuts or
// pads every value to its width (PreencheTexto), so a rule never has to.
//
// A layout is a list of fields that reads like the court's layout table:
//
//   { CampoLayout::fixo(6, "000000"),
//     CampoLayout::codigo(2, "PODER"),
//     CampoLayout::texto(100, "NOME"),
//     CampoLayout::valor(16, "VALOR"),
//     CampoLayout::data(8, "DATAE"),
//     CampoLayout::fixo(6, "000000") }
struct CampoLayout
{
    using Regra = std::function<QString(const Consulta &)>;

    int largura = 0;
    Regra regra;
    // false: a longer value is written whole (the record grows) instead of
    // being cut to the width; a shorter one is still filled with spaces.
    bool corta = true;

    // A constant text.
    static CampoLayout fixo(int largura, const QString &texto);
    // The column's text cleaned for the court (LimpaTexto, TiraQuebras).
    static CampoLayout texto(int largura, const QString &coluna);
    // The column as a numeric code zero-filled on the left (CodigoNumerico).
    static CampoLayout codigo(int largura, const QString &coluna);
    // An amount, two decimals with a comma, zero-filled (CampoValor).
    static CampoLayout valor(int largura, const QString &coluna);
    // An amount keeping its minus sign in front (CampoValorComSinal).
    static CampoLayout valorComSinal(int largura, const QString &coluna);
    // A date as the court writes it (DataSagres: ddmmyyyy).
    static CampoLayout data(int largura, const QString &coluna);
    // The column's text as it stands.
    static CampoLayout coluna(int largura, const QString &coluna);
    // The six zeros that open and close most records.
    static CampoLayout zeros();
    // A budget unit code, zero-filled on the left to 10 and cut to 10.
    static CampoLayout unidade(const QString &coluna = QStringLiteral("UNIDADE"));
    // Any other rule.
    static CampoLayout regraPropria(int largura, Regra regra);
    // A rule whose text is never cut: a longer one makes the record longer.
    static CampoLayout semCorte(int largura, Regra regra);
    // A signed amount of the COP layout (ValorSinal): 18 characters, more
    // when its digits do not fit in 17, never cut.
    static CampoLayout valorSinal(std::function<Moeda(const Consulta &)> valor);
    static CampoLayout valorSinal(const QString &coluna);
};

using LayoutRegistro = QList<CampoLayout>;

// The record of the current row: every field's text at its exact width (a
// field that is never cut at its width or more), with every control
// character (CR, LF, TAB, ...) written as a space.
QString MontaRegistro(const LayoutRegistro &layout, const Consulta &linha);
// The same, telling `excede` of every value longer than its field (the
// field's number from 1, the value, the field's width) before it is cut.
using AvisoExcesso = std::function<void(int campo, const QString &valor, int largura)>;
QString MontaRegistro(const LayoutRegistro &layout, const Consulta &linha, const AvisoExcesso &excede);
// Total width of a layout.
int LarguraRegistro(const LayoutRegistro &layout);
