/*
 * Lets the person type a budget unit code and prints the report that RelatorioUnidades builds for
 * it. The constructor lays out a title strip, a prompt, a narrow line edit and the Imprimir and
 * Sair buttons, and wires them together. Imprimir passes the typed text and the current dialogue
 * to RelatorioUnidades::gera, then sends each returned report to that same dialogue to print. A
 * refused request prints nothing.
 */
#include "reports/ui/TfrmRelUnidade.h"

#include "reports/RelatorioUnidades.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/ControlesJanela.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRelUnidade::TfrmRelUnidade(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("frmRelUnidade"));
    setWindowTitle(QStringLiteral("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    Panel1 = FaixaTitulo(QStringLiteral("Informe Unidade Orçamentária apontada pelo SAGRES"), this);
    layout->addWidget(Panel1);

    lblTexto = new QLabel(
        QStringLiteral("Digite o Número da Unidade Orçamentária exibido no relatório de inconsistência do SAGRES:"), this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    layout->addWidget(lblTexto);

    edUO = new QLineEdit(this);
    edUO->setObjectName(QStringLiteral("edUO"));
    // The box is as wide as ten digits plus 16 pixels of padding, which is enough for the code
    // without stretching the box.
    edUO->setFixedWidth(edUO->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    layout->addWidget(edUO);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnImprimir = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // With autoDefault off, Enter in the line edit reaches Imprimir only through the returnPressed
    // connection below.
    btnImprimir->setAutoDefault(false);
    btnSair->setAutoDefault(false);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    setMinimumWidth(520);

    // Any exception from the report is caught inside the slot and handed to AppException, so it
    // does not escape into Qt's event loop.
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        try {
            Imprimir();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(edUO, &QLineEdit::returnPressed, btnImprimir, &QPushButton::click);
    AjudaNoF1(this, QStringLiteral("TfrmRelUnidade"));
}

void TfrmRelUnidade::Imprimir()
{
    Dialogo &dialogo = Dialogo::atual();
    const ResultadoRelatorio r = RelatorioUnidades::gera(Tdm::dm().Conexao, edUO->text(), dialogo);
    // On a refusal nothing is printed, and focus returns to edUO so the code can be corrected.
    if (r.recusado) {
        edUO->setFocus();
        return;
    }
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
}
