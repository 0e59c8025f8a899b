#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-04, "BALANCETE EXTRA ORÇAMENTARIO": per ledger account of an
// extra-budgetary appropriation, its balance before the period, its
// movement in the period and its balance at the end.
class RelatorioAnexoIV : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-04"); }
    static QString titulo() { return QStringLiteral("BALANCETE EXTRA ORÇAMENTARIO"); }
};
