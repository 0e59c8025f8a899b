#pragma once

#include "reports/ui/JanelaTabelaRegional.h"

// "Tabela I": prints TABELA 1 - INFORMAÇÕES GERAIS for the month of the list.
class TTabela_I : public JanelaTabelaRegional
{
    Q_OBJECT
public:
    explicit TTabela_I(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);
};
