#include "registers/ui/TFrmAgPolitico.h"

#include "registers/ConsultasCadastro.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFrmAgPolitico::TFrmAgPolitico(QWidget *pai)
    : JanelaCadastroPessoa(QStringLiteral("TFrmAgPolitico"), QStringLiteral("Cadastro de Agente Político"),
                           Tdm::dm().cdsAGENTE, QStringLiteral("TCEPI_AGENTEPOLITICO"), pai),
      edCodigo(novaCaixa(QStringLiteral("edCodigo"), 0)),
      edData(novaData(QStringLiteral("edData"))),
      lblData(new QLabel(QStringLiteral("O Agente Político será enviado ao SAGRES no mês da Data de Cadastro."), this)),
      edCPF(novaCaixa(QStringLiteral("edCPF"), 0)),
      edRG(novaCaixa(QStringLiteral("edRG"), 10)),
      edOrgao(novaCaixa(QStringLiteral("edOrgao"), 10)),
      edNome(novaCaixa(QStringLiteral("edNome"), 60)),
      edMunicipio(novaCaixa(QStringLiteral("edMunicipio"), 60)),
      edUF(novaCaixa(QStringLiteral("edUF"), 2)),
      edEmail(novaCaixa(QStringLiteral("edEmail"), 50)),
      cboTipo(new QComboBox(this))
{
    resize(720, 460);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblData->setStyleSheet(QStringLiteral("color: #a00000;"));
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    edCodigo->setReadOnly(true);
    edCodigo->setMaximumWidth(90);
    edCPF->setInputMask(QStringLiteral("999.999.999-99;_"));
    edUF->setMaximumWidth(40);
    const char *const tipos[] = {"PREFEITO", "VICE-PREFEITO", "VEREADOR", "VEREADOR-PRESIDENTE", "SECRETÁRIO MUNICIPAL",
                                 "OUTROS"};
    for (int i = 0; i < 6; ++i)
        cboTipo->addItem(QString::fromUtf8(tipos[i]), QString::number(i + 1));

    liga(edCodigo, QStringLiteral("CODIGO"), Tipo::Inteiro);
    liga(edData, QStringLiteral("DATA"), Tipo::Data);
    liga(edCPF, QStringLiteral("CPF"));
    liga(edRG, QStringLiteral("RG"));
    liga(edOrgao, QStringLiteral("ORGAO"));
    liga(edNome, QStringLiteral("NOME"));
    liga(edMunicipio, QStringLiteral("MUNICIPIO"));
    liga(edUF, QStringLiteral("UF"));
    liga(edEmail, QStringLiteral("EMAIL"));
    liga(cboTipo, QStringLiteral("TIPO"), Tipo::Lista);
    for (QWidget *w : QList<QWidget *>{edData, edCPF, edRG, edOrgao, edNome, edMunicipio, edUF, edEmail, cboTipo})
        navegaComTeclas(w);

    const auto rotulo = [this](const char *texto) { return new QLabel(QString::fromUtf8(texto), this); };
    QGridLayout *g = m_campos;
    g->addWidget(rotulo("Código"), 0, 0);
    g->addWidget(edCodigo, 0, 1);
    g->addWidget(rotulo("Data de Cadastro"), 0, 2);
    g->addWidget(edData, 0, 3);
    g->addWidget(lblData, 1, 0, 1, 4);
    g->addWidget(rotulo("CPF do Agente"), 2, 0);
    g->addWidget(edCPF, 2, 1);
    g->addWidget(rotulo("RG do Agente"), 3, 0);
    g->addWidget(edRG, 3, 1);
    g->addWidget(rotulo("Orgão Expedidor"), 3, 2);
    g->addWidget(edOrgao, 3, 3);
    g->addWidget(rotulo("Nome do Agente"), 4, 0);
    g->addWidget(edNome, 4, 1, 1, 3);
    g->addWidget(rotulo("Cidade"), 5, 0);
    g->addWidget(edMunicipio, 5, 1);
    g->addWidget(rotulo("UF"), 5, 2);
    g->addWidget(edUF, 5, 3);
    g->addWidget(rotulo("e-mail"), 6, 0);
    g->addWidget(edEmail, 6, 1, 1, 3);
    g->addWidget(rotulo("Tipo de Agente Político"), 7, 0);
    g->addWidget(cboTipo, 7, 1);
    g->setRowStretch(8, 1);
    mostraCampos();
}

QString TFrmAgPolitico::mensagemCPFInvalido()
{
    return QStringLiteral("CPF do Agente Político Inválido!");
}

QWidget *TFrmAgPolitico::focoEdicao()
{
    return edData;
}

bool TFrmAgPolitico::cpfValido()
{
    return confereCpf(edCPF, EvCheckCPF, mensagemCPFInvalido());
}

bool TFrmAgPolitico::saiDoCampo(QWidget *controle)
{
    return controle != edCPF || cpfValido();
}

bool TFrmAgPolitico::valida()
{
    return confereObrigatorios({{edData, obrigatorio("Data de Cadastro")},
                                {edCPF, obrigatorio("CPF do Agente")},
                                {edRG, obrigatorio("RG do Agente")},
                                {edOrgao, obrigatorio("Orgão Expedidor")},
                                {edNome, obrigatorio("Nome do Agente")},
                                {edMunicipio, obrigatorio("Cidade")},
                                {edUF, obrigatorio("UF")},
                                {edEmail, obrigatorio("e-mail")},
                                {cboTipo, obrigatorio("Tipo de Agente Político")}})
           && cpfValido();
}

QStringList TFrmAgPolitico::camposDoNovo() const
{
    return {QStringLiteral("NOME"), QStringLiteral("CPF"), QStringLiteral("DATA")};
}

void TFrmAgPolitico::montaLista(bool porCodigo, const QString &texto)
{
    ConsultasCadastro::listaAgentes(cdsLista, porCodigo, texto);
}

QString TFrmAgPolitico::perguntaExclusao() const
{
    return QStringLiteral("Deseja Realmente Excluir o Agente Político?");
}

QString TFrmAgPolitico::semRegistro() const
{
    return QStringLiteral("Nenhum Agente Político foi selecionado!!!\rPara selecionar dê um duplo click no Agente "
                          "Político que deseja excluir!!!");
}
