#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-08, "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA": the budget
// revenue at every level of its code, the updated forecast against what was
// collected, and the difference either way.
class RelatorioAnexoVIII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-08"); }
    static QString titulo() { return QStringLiteral("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"); }

    // The differences of a line, forecast P and collection A: DIFMENOS
    // (collected short of the forecast) and DIFMAIS (beyond it); empty text
    // when there is none. A deduction line (P <= 0) counts the other way.
    struct Diferencas
    {
        QString DIFMENOS;
        QString DIFMAIS;
    };
    static Diferencas diferencas(const Moeda &previsto, const Moeda &atual);
    // The same for the totals: "0.00" where there is none.
    static Diferencas diferencasTotais(const Moeda &previsto, const Moeda &atual);
};
