/*
 * Revenue version of the annual marks window: gives JanelaMarcasAnual the revenue mark kind, its
 * name, title and prompt, and returns a PlanilhaReceitaAnual from criaPlanilha.
 */
#include "court/ui/TFRMANEXO_ANUAIS_II.h"

#include "court/PlanilhasAnuais.h"
#include "shell/ui/JanelaAjuda.h"

TFRMANEXO_ANUAIS_II::TFRMANEXO_ANUAIS_II(QWidget *dono)
    : JanelaMarcasAnual(MarcasRetencao::Janela::Receita, QStringLiteral("FRMANEXO_ANUAIS_II"), QStringLiteral("Relação da Receita"),
                        QStringLiteral("Selecione as fichas correspondentes das retenções de INSS e IPSEP"), dono)
{
    AjudaNoF1(this, QStringLiteral("TFRMANEXO_ANUAIS_II"));
}

std::unique_ptr<PlanilhaAnual> TFRMANEXO_ANUAIS_II::criaPlanilha()
{
    return std::make_unique<PlanilhaReceitaAnual>();
}
