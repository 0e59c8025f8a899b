#pragma once

#include "court/ui/JanelaMarcasAnual.h"

// "ANUAIS III" / "Relação da Despesa": the withholding marks and the workbook of the
// period.
class TFRMANEXO_ANUAIS_III : public JanelaMarcasAnual
{
    Q_OBJECT
public:
    explicit TFRMANEXO_ANUAIS_III(QWidget *dono = nullptr);

protected:
    std::unique_ptr<PlanilhaAnual> criaPlanilha() override;
};
