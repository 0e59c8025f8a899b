#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-13, "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS": the payments of the
// period by payment order, with its account and cheque and its object.
class RelatorioAnexoXIII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-13"); }
    static QString titulo() { return QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"); }
};
