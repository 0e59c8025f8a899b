#pragma once

#include "registers/ui/JanelaPesquisaCadastro.h"

// "Pesquisa de Agentes Políticos": the political agents with code, CPF,
// name and office, searched by code, by the beginning of the name or by a
// part of it ("JO;SILVA": begins with JO and contains SILVA). The opener
// reads CODIGO, CPF, NOME and TIPO of Query1's current row.
class TFrmPesqAgentePublico : public JanelaPesquisaCadastro
{
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(QWidget *pai = nullptr);

protected:
    void monta(ConsultasCadastro::Opcao opcao, const QString &texto) override;
};
