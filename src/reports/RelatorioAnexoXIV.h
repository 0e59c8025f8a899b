#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-14: per organ with personnel appropriations (economic category
// 3.1), the personnel expense committed and paid in the month and up to it.
class RelatorioAnexoXIV : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-14"); }
    static QString titulo() { return QStringLiteral("QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL"); }
};
