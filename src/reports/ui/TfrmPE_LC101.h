#pragma once

#include "reports/ui/JanelaListaRelatorios.h"

// "Impressão de Relatórios da LC 101": current net revenue (RCL) and total
// personnel expense (DTP) for the reference month.
class TfrmPE_LC101 : public JanelaListaRelatorios
{
    Q_OBJECT
public:
    explicit TfrmPE_LC101(QWidget *pai = nullptr);

protected:
    void clicou(const DefinicaoRelatorio &definicao, QTreeWidgetItem *item) override;
};
