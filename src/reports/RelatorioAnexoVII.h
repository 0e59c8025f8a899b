#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-07, "RAZÃO DE BANCO/CAIXA": per bank account, its balance before
// the period, every payment, receipt and transfer of the period with the
// running balance, and the account's summary.
class RelatorioAnexoVII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-07"); }
    static QString titulo() { return QStringLiteral("RAZÃO DE BANCO/CAIXA"); }
};
