#pragma once

#include "reports/ui/JanelaListaRelatorios.h"

// "Imprimir Relatórios [Regionais]": the regional tables and the annual
// lists, each opened as a dialog with the reference month (99 for the annual
// lists, which never ask for a month).
class TfrmPE_REGIONAIS : public JanelaListaRelatorios
{
    Q_OBJECT
public:
    explicit TfrmPE_REGIONAIS(QWidget *pai = nullptr);

protected:
    void clicou(const DefinicaoRelatorio &definicao, QTreeWidgetItem *item) override;
};
