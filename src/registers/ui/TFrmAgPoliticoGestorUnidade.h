#pragma once

#include "registers/ui/JanelaMandatos.h"

// "Cadastro de Gestores por Unidade Orçamentária ": which political agent
// manages each budget unit in which period (TCEPI_GESTOR, through the data
// module's cdsGESTOR).
class TFrmAgPoliticoGestorUnidade : public JanelaMandatos
{
    Q_OBJECT
public:
    explicit TFrmAgPoliticoGestorUnidade(QWidget *pai = nullptr);
};
