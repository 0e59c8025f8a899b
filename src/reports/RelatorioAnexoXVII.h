#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// Annex TC-17, "RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA": per
// extra-budgetary ledger account (313, 321 to 324) and entity, the balance
// before the period, what was entered and written off in it, and the
// balance at its end. In the mode "Só Inscrição" the write-offs are left
// out (option "mode": "inscricao"; the default "inscricao-baixa").
class RelatorioAnexoXVII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-17"); }
    static QString titulo() { return QStringLiteral("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA"); }
    // The values of the option "mode".
    static QString soInscricao() { return QStringLiteral("inscricao"); }
    static QString inscricaoEBaixa() { return QStringLiteral("inscricao-baixa"); }
    // The message for a mode that is neither (empty: accepted).
    static QString verificaModo(const QString &modo);
};
