#include "registers/ui/TFrmPesquisaEmpresa.h"

#include "registers/ui/GradeConjunto.h"
#include "shell/Tdm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *dono)
    : QDialog(dono),
      cdsEmpresa(QStringLiteral("cdsEmpresa"), Tdm::dm().Conexao, comando()),
      grdEmpresa(new QTableView(this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    grdEmpresa->setObjectName(QStringLiteral("grdEmpresa"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    cdsEmpresa.defineSomenteLeitura(true);

    m_grade = new GradeConjunto(*grdEmpresa, cdsEmpresa);
    m_grade->defineTitulo(QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"));
    m_grade->defineCampoLargo(QStringLiteral("NOME"));

    btnOk->setDefault(true);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdEmpresa);
    layout->addLayout(botoes);
    resize(520, 360);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdEmpresa, &QTableView::doubleClicked, this, &QDialog::accept);
}

// The grid goes before the dataset it shows.
TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    delete grdEmpresa;
}

QString TFrmPesquisaEmpresa::comando()
{
    return QStringLiteral("select EMPRESA, NOME, CODAUDESP\r\nfrom TABEMPRESA\r\norder by EMPRESA");
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent *evento)
{
    cdsEmpresa.fecha();
    cdsEmpresa.abre();
    QDialog::showEvent(evento);
}
