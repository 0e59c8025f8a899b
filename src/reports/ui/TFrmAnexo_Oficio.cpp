/*
 * Collects the cover letter's number, date, addressee text and letterhead choice, and on print
 * passes them as options to the "oficio" report. BitBtn1Click first checks the typed date. It then
 * builds the generator from the registered definition, runs it under a wait cursor and hands each
 * report to the current Dialogo before calling conclui. The date is reset to today on every show,
 * and the dialog stays open after printing.
 */
#include "reports/ui/TFrmAnexo_Oficio.h"

#include "reports/GeradorRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelatorioOficio.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/ControlesJanela.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAnexo_Oficio::TFrmAnexo_Oficio(const ParametrosRelatorio &parametros, QWidget *dono)
    : QDialog(dono), m_parametros(parametros)
{
    setObjectName(QStringLiteral("FrmAnexo_Oficio"));
    setWindowTitle(QStringLiteral("Ofício de Encaminhamento"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    auto *titulo = FaixaTitulo(QStringLiteral("Ofício de Encaminhamento"), this);
    layout->addWidget(titulo);

    auto *campos = new QFormLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(30);
    campos->addRow(QStringLiteral("Nº do Ofício"), Edit2);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // The ";_" part shows unfilled positions as underscores, which displayText() keeps and leData
    // then receives.
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    // Wide enough for the mask with room to spare: the advance of eleven characters plus 16
    // pixels.
    MaskEdit1->setFixedWidth(MaskEdit1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    campos->addRow(QStringLiteral("Data"), MaskEdit1);
    layout->addLayout(campos);

    auto *destinatario = new QGroupBox(QStringLiteral("Exmo. Sr. Presidente do TCE-PE"), this);
    auto *dl = new QVBoxLayout(destinatario);
    Memo1 = new QPlainTextEdit(destinatario);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Starts with the default addressee lines, one per text line, which the person may edit
    // freely.
    Memo1->setPlainText(RelatorioOficio::destinatarioPadrao().join(u'\n'));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sized to the last default line plus 40 pixels and about six lines high. With no wrap, longer
    // lines scroll sideways instead.
    Memo1->setMinimumSize(Memo1->fontMetrics().horizontalAdvance(RelatorioOficio::destinatarioPadrao().last()) + 40,
                          Memo1->fontMetrics().lineSpacing() * 6 + 12);
    dl->addWidget(Memo1);
    layout->addWidget(destinatario, 1);

    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir em Papel Timbrado"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    layout->addWidget(CheckBox1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn1 = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("&Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    layout->addLayout(botoes);

    // The bool result of BitBtn1Click is dropped here.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        try {
            BitBtn1Click();
        } catch (const std::exception &e) {
            // BitBtn1Click restores the wait cursor only after gera returns, so when gera throws,
            // the cursor is restored here instead.
            QApplication::restoreOverrideCursor();
            AppException(e);
        }
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    AjudaNoF1(this, QStringLiteral("TFrmAnexo_Oficio"));
}

void TFrmAnexo_Oficio::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Runs on every show and replaces any date typed in an earlier showing with today's.
    MaskEdit1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

bool TFrmAnexo_Oficio::BitBtn1Click()
{
    Dialogo &dialogo = Dialogo::atual();
    // displayText keeps the mask's blanks, so an untouched or partly filled field is read with its
    // underscores.
    const QString digitada = MaskEdit1->displayText();
    if (!RelatorioOficio::leData(digitada).isValid()) {
        dialogo.mensagem(RelatorioOficio::mensagemData(digitada), MensagensRelatorio::titulo());
        MaskEdit1->setFocus();
        return false;
    }
    const DefinicaoRelatorio *definicao = RegistroRelatorios::porNome(QStringLiteral("oficio"));
    ParametrosRelatorio parametros = m_parametros;
    parametros.opcoes.insert(QStringLiteral("number"), Edit2->text());
    // The date is passed as the typed text, not as the parsed QDate.
    parametros.opcoes.insert(QStringLiteral("date"), digitada);
    parametros.opcoes.insert(QStringLiteral("destinatario"), Memo1->toPlainText());
    parametros.opcoes.insert(QStringLiteral("letterhead-paper"),
                             CheckBox1->isChecked() ? QStringLiteral("yes") : QStringLiteral("no"));
    std::unique_ptr<GeradorRelatorio> gerador = definicao->fabrica();
    GeradorRelatorio::modelo(definicao->arquivoModelo());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoRelatorio r = gerador->gera(Tdm::dm(), parametros, dialogo);
    QApplication::restoreOverrideCursor();
    // A refused run returns false without printing and without calling conclui.
    if (r.recusado)
        return false;
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
    gerador->conclui(Tdm::dm(), parametros, dialogo);
    return true;
}
