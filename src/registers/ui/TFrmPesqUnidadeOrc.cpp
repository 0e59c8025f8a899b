#include "registers/ui/TFrmPesqUnidadeOrc.h"

#include "shell/Consulta.h"
#include "shell/Tdm.h"

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QWidget *pai)
    : JanelaPesquisaCadastro(QStringLiteral("FrmPesqUnidadeOrc"), QStringLiteral("Pesquisa Unidade Orçamentária"), pai)
{
}

void TFrmPesqUnidadeOrc::monta(ConsultasCadastro::Opcao opcao, const QString &texto)
{
    if (m_ano.isEmpty()) {
        Consulta c(Tdm::dm().Conexao, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
        c.abre();
        if (c.proximo())
            m_ano = c.texto(0).trimmed();
        c.fecha();
    }
    ConsultasCadastro::pesquisaUnidades(Query1, m_ano, opcao, texto);
}
