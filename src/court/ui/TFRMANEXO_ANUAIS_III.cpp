/*
 * Expense version of the annual marks window: gives JanelaMarcasAnual the expense mark kind, its
 * name, title and prompt, and returns a PlanilhaDespesaAnual from criaPlanilha.
 */
#include "court/ui/TFRMANEXO_ANUAIS_III.h"

#include "court/PlanilhasAnuais.h"
#include "shell/ui/JanelaAjuda.h"

TFRMANEXO_ANUAIS_III::TFRMANEXO_ANUAIS_III(QWidget *dono)
    : JanelaMarcasAnual(MarcasRetencao::Janela::Despesa, QStringLiteral("FRMANEXO_ANUAIS_III"), QStringLiteral("Relação da Despesa"),
                        QStringLiteral("Selecione as Fichas correspondentes a retenções de INSS, IRRF, ISSQN e RPPS "), dono)
{
    AjudaNoF1(this, QStringLiteral("TFRMANEXO_ANUAIS_III"));
}

std::unique_ptr<PlanilhaAnual> TFRMANEXO_ANUAIS_III::criaPlanilha()
{
    return std::make_unique<PlanilhaDespesaAnual>();
}
