#include "registers/ui/TFrmPesqAgentePublico.h"

TFrmPesqAgentePublico::TFrmPesqAgentePublico(QWidget *pai)
    : JanelaPesquisaCadastro(QStringLiteral("FrmPesqAgentePublico"), QStringLiteral("Pesquisa de Agentes Políticos"), pai)
{
}

void TFrmPesqAgentePublico::monta(ConsultasCadastro::Opcao opcao, const QString &texto)
{
    ConsultasCadastro::pesquisaAgentes(Query1, opcao, texto);
}
