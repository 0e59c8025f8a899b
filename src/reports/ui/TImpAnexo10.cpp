/*
 * A dialog that asks for a reference month and runs the report registered under "dtp", sending
 * each report it produces to the current Dialogo for printing. The constructor builds the month
 * combo, a hidden "Aguarde !!!" label, a hidden progress bar and two buttons. When built with a
 * month from 1 to 12, it presets the combo and sets a flag, so showEvent queues one click after
 * the window appears. btncalculaClick copies the stored parameters and replaces the month. A local
 * guard keeps the controls disabled and the wait cursor on for the whole generation, and restores
 * them on every exit.
 */
#include "reports/ui/TImpAnexo10.h"

#include "reports/GeradorRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelatorioDtp.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/ControlesJanela.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TImpAnexo10::TImpAnexo10(const ParametrosRelatorio &parametros, QWidget *dono) : QDialog(dono), m_parametros(parametros)
{
    setObjectName(QStringLiteral("ImpAnexo10"));
    setWindowTitle(QStringLiteral("Anexo I Modelo 10"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    auto *titulo = FaixaTitulo(QStringLiteral("Demonstrativo das Despesas com Pessoal"), this);
    layout->addWidget(titulo);

    auto *linha = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Mês de Referência:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    combomes = new QComboBox(this);
    combomes->setObjectName(QStringLiteral("combomes"));
    combomes->addItems(PeriodoRelatorio::itensCombomes());
    // The combo starts with no month. btncalculaClick refuses until one is chosen, unless the
    // parameters preset it below.
    combomes->setCurrentIndex(-1);
    combomes->setMinimumContentsLength(14);
    combomes->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Label1->setBuddy(combomes);
    linha->addWidget(Label1);
    linha->addWidget(combomes);
    linha->addStretch(1);
    layout->addLayout(linha);

    auto *aguarde = new QHBoxLayout;
    SpeedButton1 = new QLabel(QStringLiteral("Aguarde !!!"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    QFont fonte = SpeedButton1->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    SpeedButton1->setFont(fonte);
    SpeedButton1->setStyleSheet(QStringLiteral("color: #005f61;"));
    SpeedButton1->setVisible(false);
    aguarde->addWidget(SpeedButton1, 1);
    layout->addLayout(aguarde);
    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("ProgressBar1"));
    progresso->setVisible(false);
    layout->addWidget(progresso);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btncalcula = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("Calcular"), this);
    btncalcula->setObjectName(QStringLiteral("btncalcula"));
    btnSair = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // With auto-default off, a button does not become the dialog's default just by taking focus,
    // so Enter in the combo does not start a calculation.
    btncalcula->setAutoDefault(false);
    btnSair->setAutoDefault(false);
    botoes->addWidget(btncalcula);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    setMinimumWidth(420);

    // Any std::exception thrown by the calculation is caught inside the slot and shown by
    // AppException, so it never reaches the Qt event loop.
    connect(btncalcula, &QPushButton::clicked, this, [this] {
        try {
            btncalculaClick();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    // From the list: its month chosen, then calculated.
    if (m_parametros.mes >= 1 && m_parametros.mes <= 12) {
        // The item index is the month minus one: mes 3 selects the third item, index 2.
        combomes->setCurrentIndex(m_parametros.mes - 1);
        m_calculaAoMostrar = true;
    }
    AjudaNoF1(this, QStringLiteral("TfrmPE_LC101"));
}

void TImpAnexo10::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_calculaAoMostrar) {
        m_calculaAoMostrar = false;
        // A zero-delay timer runs the click after the show has been processed, so the window is
        // painted before the blocking calculation starts. The flag is cleared first, so a later
        // show does not calculate again.
        QTimer::singleShot(0, btncalcula, &QPushButton::click);
    }
}

void TImpAnexo10::btncalculaClick()
{
    Dialogo &dialogo = Dialogo::atual();
    // With no month chosen, the person gets a message and the focus, and nothing is generated.
    if (combomes->currentIndex() < 0) {
        dialogo.mensagem(RelatorioDtp::mensagemSemMes(), MensagensRelatorio::titulo());
        combomes->setFocus();
        return;
    }
    const DefinicaoRelatorio *definicao = RegistroRelatorios::porNome(QStringLiteral("dtp"));
    // A definition that is missing or not available ends the click silently, before the busy state
    // is entered.
    if (!definicao || !definicao->disponivel())
        return;
    ParametrosRelatorio parametros = m_parametros;
    // Index 0 becomes mes 1. Tag gets the same month number.
    parametros.mes = combomes->currentIndex() + 1;
    parametros.Tag = parametros.mes;

    // Busy until the preview is closed; the window again usable whatever
    // happens.
    struct Ocupado
    {
        TImpAnexo10 *janela;
        // repaint() draws the disabled controls and the label at once, because the event loop does
        // not run until generation ends.
        explicit Ocupado(TImpAnexo10 *j) : janela(j)
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            janela->btncalcula->setEnabled(false);
            janela->combomes->setEnabled(false);
            janela->SpeedButton1->setVisible(true);
            janela->repaint();
        }
        // The destructor runs on every way out of btncalculaClick: the refused return, normal
        // completion, or an exception. So the one pushed override cursor is always popped and the
        // controls come back.
        ~Ocupado()
        {
            QApplication::restoreOverrideCursor();
            janela->SpeedButton1->setVisible(false);
            janela->progresso->setVisible(false);
            janela->btncalcula->setEnabled(true);
            janela->combomes->setEnabled(true);
        }
    } ocupado(this);

    std::unique_ptr<GeradorRelatorio> gerador = definicao->fabrica();
    // The generator reports (passo, total). Each call resets the maximum and value and repaints,
    // because no events are processed meanwhile: passo 3 of total 12 shows a quarter full.
    gerador->progresso = [this](int passo, int total) {
        progresso->setMaximum(total);
        progresso->setValue(passo);
        progresso->setVisible(true);
        repaint();
    };
    // The model file is set through a static call before gera, so it applies to this generation.
    GeradorRelatorio::modelo(definicao->arquivoModelo());
    const ResultadoRelatorio r = gerador->gera(Tdm::dm(), parametros, dialogo);
    // A refused generation prints nothing and skips conclui.
    if (r.recusado)
        return;
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
    // conclui runs only after every report of the result has gone to imprime.
    gerador->conclui(Tdm::dm(), parametros, dialogo);
}
