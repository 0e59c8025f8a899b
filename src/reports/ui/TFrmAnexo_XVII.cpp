/*
 * Prints the extra-budget revenue annex. Two radio buttons choose between registrations only or
 * registrations with write-offs, and the choice is passed as the "mode" option to the "anexo-xvii"
 * report. Printing builds that report's generator from its registered definition, runs it under a
 * wait cursor, hands each report to the current Dialogo and then calls conclui. The dialog is
 * accepted when BitImprimirClick ends, whatever the outcome.
 */
#include "reports/ui/TFrmAnexo_XVII.h"

#include "reports/GeradorRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelatorioAnexoXVII.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/ControlesJanela.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmAnexo_XVII::TFrmAnexo_XVII(const ParametrosRelatorio &parametros, QWidget *dono)
    : QDialog(dono), m_parametros(parametros)
{
    setObjectName(QStringLiteral("FrmAnexo_XVII"));
    setWindowTitle(QStringLiteral("Anexo XVII"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    auto *titulo = FaixaTitulo(QStringLiteral("Receitas Extra-orçamentárias"), this);
    layout->addWidget(titulo);

    RadioGroup1 = new QGroupBox(QStringLiteral(" Processar: "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radios = new QVBoxLayout(RadioGroup1);
    soInscricao = new QRadioButton(QStringLiteral("Só Inscrição"), RadioGroup1);
    soInscricao->setObjectName(QStringLiteral("soInscricao"));
    inscricaoEBaixa = new QRadioButton(QStringLiteral("Inscrição e Baixa"), RadioGroup1);
    inscricaoEBaixa->setObjectName(QStringLiteral("inscricaoEBaixa"));
    // "Inscrição e Baixa" is the default. Both buttons share a parent, so Qt keeps them mutually
    // exclusive.
    inscricaoEBaixa->setChecked(true);
    radios->addWidget(soInscricao);
    radios->addWidget(inscricaoEBaixa);
    layout->addWidget(RadioGroup1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitImprimir = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("Imprimir"), this);
    BitImprimir->setObjectName(QStringLiteral("BitImprimir"));
    BitFechar = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Fechar"), this);
    BitFechar->setObjectName(QStringLiteral("BitFechar"));
    BitImprimir->setAutoDefault(false);
    BitFechar->setAutoDefault(false);
    botoes->addWidget(BitImprimir);
    botoes->addWidget(BitFechar);
    layout->addLayout(botoes);
    setMinimumWidth(380);

    // If BitImprimirClick throws, Fecha has already accepted the dialog by the time the error is
    // shown.
    connect(BitImprimir, &QPushButton::clicked, this, [this] {
        try {
            BitImprimirClick();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    connect(BitFechar, &QPushButton::clicked, this, &QDialog::reject);
    AjudaNoF1(this, QStringLiteral("TFrmAnexo_XVII"));
}

void TFrmAnexo_XVII::BitImprimirClick()
{
    // The window closes after the print, whatever happened.
    struct Fecha
    {
        TFrmAnexo_XVII *janela;
        // Destroyed on every exit, including a refused run and an exception, so printing always
        // ends in accept and never in reject.
        ~Fecha() { janela->accept(); }
    } fecha{this};
    const DefinicaoRelatorio *definicao = RegistroRelatorios::porNome(QStringLiteral("anexo-xvii"));
    ParametrosRelatorio parametros = m_parametros;
    // Only soInscricao is tested, and any other state sends inscricaoEBaixa's value.
    parametros.opcoes.insert(QStringLiteral("mode"), soInscricao->isChecked() ? RelatorioAnexoXVII::soInscricao()
                                                                               : RelatorioAnexoXVII::inscricaoEBaixa());
    std::unique_ptr<GeradorRelatorio> gerador = definicao->fabrica();
    GeradorRelatorio::modelo(definicao->arquivoModelo());
    Dialogo &dialogo = Dialogo::atual();
    // The lambda limits the wait cursor to gera alone. Cursor restores it even if gera throws, and
    // the preview below runs with the normal cursor.
    const ResultadoRelatorio r = [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor
        {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        return gerador->gera(Tdm::dm(), parametros, dialogo);
    }();
    // A refused run returns without printing or calling conclui, and Fecha still closes the
    // window.
    if (r.recusado)
        return;
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
    gerador->conclui(Tdm::dm(), parametros, dialogo);
}
