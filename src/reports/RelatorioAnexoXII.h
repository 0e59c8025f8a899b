#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-12, "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS": the payments of the
// period by commitment, day by day, with the account of the payment order.
class RelatorioAnexoXII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-12"); }
    static QString titulo() { return QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"); }
};
