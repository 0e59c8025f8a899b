#pragma once

#include "shell/CampoLayout.h"
#include "shell/Moeda.h"

#include <QString>

#include <array>

// The values of a COP record that do not come from the current row of its
// section's query: the period's texts and what the run works out per row
// (the movements of an appropriation, the totals of a group, the revenue of
// each month). The section fills them before the record is built; the
// layouts read them.
struct ContextoCOP
{
    QString ano;        // CADCLI.MEXER, four digits
    QString mes;        // month of the end date, "01".."12"
    QString mesInicial; // month of the start date
    QString anoFinal;   // year of the end date
    qint64 empresa = 0;

    // "D": SUPLEMENTADO, REDUZIDO, EMPENHADO, ANULADO, LIQUIDADO, ESTORNADO,
    // PAGO, PAGO_ESTORNADO, RETIDO, RETIDO_ESTORNADO.
    std::array<Moeda, 10> despesa{};
    // "U": EMPENHADO_ORD, EMPENHADO_VIN, LIQUIDADO_ORD, LIQUIDADO_VIN,
    // PAGO_ORD, PAGO_VIN.
    std::array<Moeda, 6> recurso{};
    // "E": the revenue collected in each month up to the end date.
    std::array<Moeda, 12> arrecadadoMes{};
};

// Level digit of an account of the ledger (records "C", "T" and "M"): "6"
// for an entity other than 0 ("5" for 0), "4" when characters 5 and 6 are
// "00", "3" when 4 to 6 are "000", "2" when 3 to 6 are "0000", "1" when 2 to
// 6 are "00000"; each test overrides the one before.
QString NivelConta(const QString &balco, qint64 empresa);
// The court's code of an entity's kind (TABEMPRESA.TIPO): 1 -> 1, 4 -> 2,
// 6 -> 3, 5 -> 4, 2 -> 5, 8 -> 6; any other kind has none (blank).
QString TipoEntidadeCOP(const QString &tipo);

// The record layouts of the COP file, one per record type, field by field
// as the court's layout lists them. "amount" fields are ValorSinal: 18
// characters, longer (never cut) when the digits do not fit in 17.
namespace LayoutsCOP {
LayoutRegistro identificacao(const ContextoCOP &c); // 113
LayoutRegistro receitas(const ContextoCOP &c);      // "R", 160
LayoutRegistro despesas(const ContextoCOP &c);      // "D", 431
LayoutRegistro recursos(const ContextoCOP &c);      // "U", 141
LayoutRegistro planoContas();                       // "B", 110
LayoutRegistro contabeis(const ContextoCOP &c);     // "C", 426
LayoutRegistro balancete(const ContextoCOP &c);     // "T", 203
LayoutRegistro orgaos();                            // "1", 171
LayoutRegistro projetos();                          // "1", 494
LayoutRegistro programas();                         // "3", 406
LayoutRegistro fontes();                            // "4", 101
LayoutRegistro excesso(const ContextoCOP &c);       // "E", 239
LayoutRegistro movimento(const ContextoCOP &c);     // "M", 268
LayoutRegistro restos();                            // "O", 21
}
