#pragma once

#include "registers/ui/JanelaPesquisaCadastro.h"

// "Pesquisa Unidade Orçamentária": the budget units of the financial year
// (those with appropriations and the previous-year units of commitments and
// of carried-over commitments), searched by the beginning of the code or by
// the name. The opener reads CODLO and NOME of Query1's current row.
class TFrmPesqUnidadeOrc : public JanelaPesquisaCadastro
{
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(QWidget *pai = nullptr);

protected:
    void monta(ConsultasCadastro::Opcao opcao, const QString &texto) override;

private:
    QString m_ano;
};
