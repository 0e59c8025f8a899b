#include "registers/ui/TFrmTecnicoResponsavel.h"

#include "registers/ConsultasCadastro.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFrmTecnicoResponsavel::TFrmTecnicoResponsavel(QWidget *pai)
    : JanelaCadastroPessoa(QStringLiteral("TFrmTecnicoResponsavel"),
                           QStringLiteral("Cadastro do Técnico Responsável pelo Envio"), Tdm::dm().cdsRESPO,
                           QStringLiteral("TCEPI_RESPOSANVEL"), pai),
      edCodigo(novaCaixa(QStringLiteral("edCodigo"), 0)),
      edCPF(novaCaixa(QStringLiteral("edCPF"), 0)),
      edCRC(novaCaixa(QStringLiteral("edCRC"), 10)),
      edNome(novaCaixa(QStringLiteral("edNome"), 60)),
      cboTipo(new QComboBox(this)),
      edRazao(novaCaixa(QStringLiteral("edRazao"), 70)),
      edCNPJ(novaCaixa(QStringLiteral("edCNPJ"), 0)),
      edDDD(novaCaixa(QStringLiteral("edDDD"), 2)),
      edFone(novaCaixa(QStringLiteral("edFone"), 8)),
      edCelular(novaCaixa(QStringLiteral("edCelular"), 8)),
      edEmail(novaCaixa(QStringLiteral("edEmail"), 50)),
      edEndereco(novaCaixa(QStringLiteral("edEndereco"), 50)),
      edNumero(novaCaixa(QStringLiteral("edNumero"), 4)),
      edComplemento(novaCaixa(QStringLiteral("edComplemento"), 50)),
      edBairro(novaCaixa(QStringLiteral("edBairro"), 30)),
      edMunicipio(novaCaixa(QStringLiteral("edMunicipio"), 60)),
      edEstado(novaCaixa(QStringLiteral("edEstado"), 2)),
      edCEP(novaCaixa(QStringLiteral("edCEP"), 0)),
      chAtivo(new QCheckBox(QStringLiteral("Desativar esse Responsável"), this))
{
    resize(760, 520);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    chAtivo->setObjectName(QStringLiteral("chAtivo"));
    edCodigo->setReadOnly(true);
    edCodigo->setMaximumWidth(90);
    edCPF->setInputMask(QStringLiteral("999.999.999-99;_"));
    edCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    edCEP->setInputMask(QStringLiteral("99999-999;_"));
    cboTipo->addItem(QStringLiteral("Contador"), QStringLiteral("1"));
    cboTipo->addItem(QStringLiteral("Técnico de Contabilidade"), QStringLiteral("2"));

    liga(edCodigo, QStringLiteral("CODIGO"), Tipo::Inteiro);
    liga(edCPF, QStringLiteral("CPF"), Tipo::Digitos);
    liga(edCRC, QStringLiteral("CRC"));
    liga(edNome, QStringLiteral("NOME"));
    liga(cboTipo, QStringLiteral("TIPO"), Tipo::Lista);
    liga(edRazao, QStringLiteral("RAZAO"));
    liga(edCNPJ, QStringLiteral("CNPJ"), Tipo::Digitos);
    liga(edDDD, QStringLiteral("DDDFONE"), Tipo::Digitos);
    liga(edFone, QStringLiteral("FONE"), Tipo::Digitos);
    liga(edCelular, QStringLiteral("CELULAR"), Tipo::Digitos);
    liga(edEmail, QStringLiteral("EMAIL"));
    liga(edEndereco, QStringLiteral("ENDERECO"));
    liga(edNumero, QStringLiteral("NUMERO"));
    liga(edComplemento, QStringLiteral("COMPLEMENTO"));
    liga(edBairro, QStringLiteral("BAIRRO"));
    liga(edMunicipio, QStringLiteral("MUNICIPIO"));
    liga(edEstado, QStringLiteral("ESTADO"));
    liga(edCEP, QStringLiteral("CEP"), Tipo::Digitos);
    liga(chAtivo, QStringLiteral("ATIVO"), Tipo::Marca);
    for (QWidget *w : QList<QWidget *>{edCPF, edCRC, edNome, cboTipo, edRazao, edCNPJ, edDDD, edFone, edCelular,
                                       edEmail, edEndereco, edNumero, edComplemento, edBairro, edMunicipio, edEstado,
                                       edCEP, chAtivo})
        navegaComTeclas(w);

    const auto rotulo = [this](const char *texto) { return new QLabel(QString::fromUtf8(texto), this); };
    QGridLayout *g = m_campos;
    int l = 0;
    g->addWidget(rotulo("Código"), l, 0);
    g->addWidget(edCodigo, l, 1);
    g->addWidget(chAtivo, l++, 3);
    g->addWidget(rotulo("CPF do Responsável"), l, 0);
    g->addWidget(edCPF, l, 1);
    g->addWidget(rotulo("CRC"), l, 2);
    g->addWidget(edCRC, l++, 3);
    g->addWidget(rotulo("Nome do Responsável"), l, 0);
    g->addWidget(edNome, l++, 1, 1, 3);
    g->addWidget(rotulo("Tipo do Responsável"), l, 0);
    g->addWidget(cboTipo, l++, 1);
    g->addWidget(rotulo("Razão Social"), l, 0);
    g->addWidget(edRazao, l++, 1, 1, 3);
    g->addWidget(rotulo("CNPJ"), l, 0);
    g->addWidget(edCNPJ, l++, 1);
    g->addWidget(rotulo("DDD / Telefone"), l, 0);
    auto *fones = new QHBoxLayout;
    edDDD->setMaximumWidth(40);
    fones->addWidget(edDDD);
    fones->addWidget(edFone, 1);
    g->addLayout(fones, l, 1);
    g->addWidget(rotulo("Celular"), l, 2);
    g->addWidget(edCelular, l++, 3);
    g->addWidget(rotulo("e-mail"), l, 0);
    g->addWidget(edEmail, l++, 1, 1, 3);
    g->addWidget(rotulo("Endereço"), l, 0);
    g->addWidget(edEndereco, l, 1);
    g->addWidget(rotulo("Número"), l, 2);
    g->addWidget(edNumero, l++, 3);
    g->addWidget(rotulo("Complemento"), l, 0);
    g->addWidget(edComplemento, l, 1);
    g->addWidget(rotulo("Bairro"), l, 2);
    g->addWidget(edBairro, l++, 3);
    g->addWidget(rotulo("Cidade"), l, 0);
    g->addWidget(edMunicipio, l, 1);
    g->addWidget(rotulo("UF"), l, 2);
    g->addWidget(edEstado, l++, 3);
    g->addWidget(rotulo("CEP"), l, 0);
    g->addWidget(edCEP, l++, 1);
    g->setRowStretch(l, 1);
    mostraCampos();
}

QString TFrmTecnicoResponsavel::mensagemCPFInvalido()
{
    return QStringLiteral("CPF do Responsável Inválido!");
}

QString TFrmTecnicoResponsavel::mensagemCPFObrigatorio()
{
    return obrigatorio("CPF do Responsável");
}

QWidget *TFrmTecnicoResponsavel::focoEdicao()
{
    return edCPF;
}

bool TFrmTecnicoResponsavel::cpfValido()
{
    return confereCpf(edCPF, EvCheckCPF, mensagemCPFInvalido());
}

bool TFrmTecnicoResponsavel::saiDoCampo(QWidget *controle)
{
    return controle != edCPF || cpfValido();
}

bool TFrmTecnicoResponsavel::valida()
{
    return confereObrigatorios({{edCPF, mensagemCPFObrigatorio()},
                                {edNome, obrigatorio("Nome do Responsável")},
                                {edEmail, obrigatorio("e-mail")},
                                {edMunicipio, obrigatorio("Cidade")},
                                {edEstado, obrigatorio("UF")},
                                {cboTipo, obrigatorio("Tipo do Responsável")}})
           && cpfValido();
}

QStringList TFrmTecnicoResponsavel::camposDoNovo() const
{
    return {QStringLiteral("NOME"), QStringLiteral("CPF")};
}

void TFrmTecnicoResponsavel::montaLista(bool porCodigo, const QString &texto)
{
    ConsultasCadastro::listaTecnicos(cdsLista, porCodigo, texto);
}

QString TFrmTecnicoResponsavel::perguntaExclusao() const
{
    return QStringLiteral("Deseja Realmente Excluir o Técnico Responsável?");
}
