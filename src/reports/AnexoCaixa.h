#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Moeda.h"

#include <QDate>
#include <QString>

class ConexaoFirebird;
class Dialogo;
struct ParametrosRelatorio;

// What the cash, payment and credit annexes share besides the budget
// annexes' helpers: the client's city, the closing line with the city and
// today's long date, the month a report needs, and the signed amounts of the
// cash ledger.
namespace AnexoCaixa {

// CADCLI.CID.
QString cidade(ConexaoFirebird &conexao);
// The month of the launch, 1 to 12; a month outside that refuses the report
// with the annex list's message (said through Dialogo) and gives 0.
int mesExigido(const ParametrosRelatorio &parametros, Dialogo &dialogo);
// "+" for an amount of zero or more, "-" for a negative one.
inline QString sinal(const Moeda &valor) { return valor.negativo() ? QStringLiteral("-") : QStringLiteral("+"); }

}
