#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>

class ConexaoFirebird;

// Annex TC-02, "BALANCETE ORÇAMENTÁRIO DAS RECEITAS": the budget revenue of
// the period at every level of the revenue code (RECEITA_NIVEL), with its
// forecast, the amounts collected in the period and up to its end, and what
// is left to collect; optionally only the appropriations of a funding-source
// group (option "vingrupo") and code ("vincodigo").
class RelatorioAnexoII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-02"); }
    static QString titulo() { return QStringLiteral("BALANCETE ORÇAMENTÁRIO DAS RECEITAS"); }

    // The statements with their "?" in order: dates, then group and code where given.
    static QString sqlTotais(const QString &grupo, const QString &codigo);
    static QString sqlNiveis(const QString &grupo, const QString &codigo);
};
