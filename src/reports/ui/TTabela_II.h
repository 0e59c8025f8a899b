#pragma once

#include "reports/ui/JanelaTabelaRegional.h"

// "Tabela II": prints TABELA 2 - RELATÓRIO DE EMPENHOS for the month of the list.
class TTabela_II : public JanelaTabelaRegional
{
    Q_OBJECT
public:
    explicit TTabela_II(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);
};
