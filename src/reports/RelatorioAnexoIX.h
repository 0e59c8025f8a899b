#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-09, "COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA": per
// appropriation up to the period's end, the credit authorised (the budget
// and its supplements, the credits opened during the year) against the
// expense committed; grouped by branch, organ, unit and functional code.
class RelatorioAnexoIX : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-09"); }
    static QString titulo() { return QStringLiteral("COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"); }
    // The text of the functional code's group: the project/activity's name
    // when the action (characters 18 to 21 of the code) is "0000", else the
    // action's name.
    static QString textoFuncional(const QString &cfpro, const QString &projAtiv, const QString &acao);
};
