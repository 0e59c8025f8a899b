#pragma once

#include "registers/ui/JanelaMandatos.h"

// "Cadastro de Ordenador de Despesa": which political agent authorises the
// expenses of each budget unit in which period (TCEPI_ORDENADOR, through the
// data module's cdsORDENADOR). The export sends the authoriser of a unit in
// the months in which the term starts or ends.
class TFrmAgPoliticoOrdenador : public JanelaMandatos
{
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(QWidget *pai = nullptr);
};
