#pragma once

#include "court/ui/JanelaPlanilhaAnual.h"

class QButtonGroup;
class QLabel;

// "ANUAIS" / "Empenhos/Liquidações/Pagamentos": the kind of commitments
// ("Todos" preselected), the economic category (mask "9.9.99.99.99", blank:
// all), the help panel and "Gerar Planilha". The path is kept in
// TCEPEPARAM.ini ("TCEPE_2014" / "CAMINHO_ANUAIS") between uses.
class TFRMANEXO_ANUAIS : public JanelaPlanilhaAnual
{
    Q_OBJECT
public:
    explicit TFRMANEXO_ANUAIS(QWidget *dono = nullptr);

    QButtonGroup *rd;
    QLineEdit *editcategoria;
    QLabel *Ajuda;

    // TCEPEPARAM.ini of the data folder.
    static QString parametros();

protected:
    std::unique_ptr<PlanilhaAnual> criaPlanilha() override;
    QWidget *controleOpcoes() override;
    void done(int resultado) override;
};
