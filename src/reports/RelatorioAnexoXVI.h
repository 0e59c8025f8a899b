#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-16: the additional credits (positive budget changes) up to the
// month, one line per month and kind of funding source.
class RelatorioAnexoXVI : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-16"); }
    static QString titulo() { return QStringLiteral("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS"); }
};
