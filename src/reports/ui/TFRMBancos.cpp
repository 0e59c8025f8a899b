/*
 * Lists the BANCOS table in a read-only grid so a bank can be picked. The dataset is reopened each
 * time the dialog is shown, and a GradeConjunto binds it to the table view. OK, a double click or
 * Cancel ends the dialog, and callers read the chosen code with Banco() after exec() returns
 * Accepted.
 */
#include "reports/ui/TFRMBancos.h"

#include "registers/ui/GradeConjunto.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFRMBancos::TFRMBancos(QWidget *dono)
    : QDialog(dono),
      cdsBancos(QStringLiteral("cdsBancos"), Tdm::dm().Conexao, QStringLiteral("select * from BANCOS ORDER BY BANCO")),
      grdBancos(new QTableView(this)),
      btnOk(new QPushButton(QStringLiteral("&OK"), this)),
      btnCancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setObjectName(QStringLiteral("FRMBancos"));
    setWindowTitle(QStringLiteral("Cadastro de Bancos"));
    grdBancos->setObjectName(QStringLiteral("grdBancos"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    cdsBancos.defineSomenteLeitura(true);
    m_grade = new GradeConjunto(*grdBancos, cdsBancos);
    // Only these five columns are shown, and NOME takes whatever width is left over.
    m_grade->mostraCampos({QStringLiteral("BANCO"), QStringLiteral("SIGLA"), QStringLiteral("NOME"),
                           QStringLiteral("DTINIC"), QStringLiteral("CONVENIO")});
    m_grade->defineCampoLargo(QStringLiteral("NOME"));
    grdBancos->setAlternatingRowColors(true);
    grdBancos->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #e6f3f3; }"));

    // With auto-default off, a focused button never becomes the default button, so Enter is not
    // tied to whichever button was tabbed to last.
    for (QPushButton *b : {btnOk, btnCancelar})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdBancos, 1);
    layout->addLayout(botoes);
    resize(640, 400);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdBancos, &QTableView::doubleClicked, this, &QDialog::accept);
}

// Members such as cdsBancos are destroyed after this body but before QDialog deletes its children,
// so without the delete below the grid would outlive its dataset.
TFRMBancos::~TFRMBancos()
{
    // The grid (and its helper) go before the dataset they show.
    delete grdBancos;
}

void TFRMBancos::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    try {
        // Closing first makes every show re-run the query, so banks added since the last show
        // appear. primeiro leaves the first row current, and that row is what Banco() returns if
        // the person accepts without moving.
        cdsBancos.fecha();
        cdsBancos.abre();
        cdsBancos.primeiro();
    } catch (const std::exception &e) {
        AppException(e);
    }
}

QString TFRMBancos::Banco() const
{
    // This also covers a failed open in showEvent, which leaves the dataset closed.
    if (!cdsBancos.aberto() || cdsBancos.vazio())
        return {};
    return cdsBancos.texto(QStringLiteral("BANCO")).trimmed();
}
