#pragma once

#include "court/ui/JanelaMarcasAnual.h"

// "ANUAIS II" / "Relação da Receita": the withholding marks and the workbook of the
// period.
class TFRMANEXO_ANUAIS_II : public JanelaMarcasAnual
{
    Q_OBJECT
public:
    explicit TFRMANEXO_ANUAIS_II(QWidget *dono = nullptr);

protected:
    std::unique_ptr<PlanilhaAnual> criaPlanilha() override;
};
