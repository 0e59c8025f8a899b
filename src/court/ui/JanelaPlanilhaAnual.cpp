/*
 * Lays out the period, the target path, the progress bar and the generate button that the annual
 * workbook windows share, and runs one generation at a time. Subclasses add their controls to
 * corpo() and supply the workbook through criaPlanilha. geraPlanilha passes it the typed dates and
 * path, lets PlanilhaAnual::grava check and write, and then acts on the result. While a run is
 * active, m_planilha points at it; this blocks a second run and makes closing the window stop the
 * run instead. The period starts as the client's financial year.
 */
#include "court/ui/JanelaPlanilhaAnual.h"

#include "court/PlanilhaAnual.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"

#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *novaData(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    // The width fits the mask text with one extra digit plus padding, so the whole date stays
    // visible.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

// Gives an invalid QDate when the field is incomplete or not a real day (a 31 in February). The
// order check skips such dates, and geraPlanilha passes them on unchanged.
QDate dataDigitada(const QLineEdit *e)
{
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

}

JanelaPlanilhaAnual::JanelaPlanilhaAnual(const QString &nome, const QString &titulo, const QString &botao,
                                         QWidget *dono)
    : QDialog(dono), linhasPorFolha(PlanilhaAnual::LINHAS_POR_FOLHA)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setModal(true);
    auto *raiz = new QVBoxLayout(this);
    m_corpo = new QVBoxLayout;
    raiz->addLayout(m_corpo);

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this));
    EvIni = novaData(QStringLiteral("EvIni"), this);
    periodo->addWidget(EvIni);
    periodo->addSpacing(12);
    periodo->addWidget(new QLabel(QStringLiteral("Data Final:"), this));
    EvFim = novaData(QStringLiteral("EvFim"), this);
    periodo->addWidget(EvFim);
    periodo->addStretch();
    raiz->addLayout(periodo);

    auto *salvar = new QGroupBox(QStringLiteral(" Salvar o Arquivo em: "), this);
    auto *sl = new QHBoxLayout(salvar);
    edCaminho = new QLineEdit(salvar);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    edCaminho->setMinimumWidth(edCaminho->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 32);
    btnAbrir = new QPushButton(QStringLiteral("..."), salvar);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setMaximumWidth(btnAbrir->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    sl->addWidget(edCaminho, 1);
    sl->addWidget(btnAbrir);
    raiz->addWidget(salvar);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    QSizePolicy espaco = ProgressBar->sizePolicy();
    // Keeping the bar's space while it is hidden stops the layout from shifting when the bar
    // appears and disappears around a run.
    espaco.setRetainSizeWhenHidden(true);
    ProgressBar->setSizePolicy(espaco);
    ProgressBar->setVisible(false);
    raiz->addWidget(ProgressBar);

    btnGerar = new QPushButton(botao, this);
    btnGerar->setDefault(true);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGerar);
    raiz->addLayout(botoes);

    pedeCaminho = [this](const QString &sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar o Arquivo em"), sugestao,
                                            QStringLiteral("Arquivos XLSX (*.xlsx)"));
    };
    // Wraps a slot so that any std::exception it throws is reported through AppException instead
    // of leaving the slot; only the generate button is wrapped.
    const auto protegido = [](auto acao) {
        return [acao] {
            try {
                acao();
            } catch (const std::exception &e) {
                AppException(e);
            }
        };
    };
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnGerar, &QPushButton::clicked, this, protegido([this] { geraPlanilha(); }));
    // The order check runs when the end date is left, so a reversed period is flagged before the
    // user generates.
    connect(EvFim, &QLineEdit::editingFinished, this, [this] { EvFimExit(); });
    EvIni->installEventFilter(this);
    EvFim->installEventFilter(this);

    // The financial year.
    try {
        // If the year cannot be read, the error is reported and both date fields stay blank.
        const int ano = exercicioDoCliente(Tdm::dm().Conexao);
        EvIni->setText(QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
        EvFim->setText(QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    } catch (const std::exception &e) {
        AppException(e);
    }
}

JanelaPlanilhaAnual::~JanelaPlanilhaAnual() = default;

bool JanelaPlanilhaAnual::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only the navigation keys in the two date fields are consumed. All other keys and objects get
    // the default handling, so typing within the mask works as usual.
    if ((objeto == EvIni || objeto == EvFim) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void JanelaPlanilhaAnual::EvFimExit()
{
    const QDate inicio = dataDigitada(EvIni), fim = dataDigitada(EvFim);
    // A warning comes only for two complete, valid dates in the wrong order; half-typed dates pass
    // here. Focus goes back to the start date as the field to correct.
    if (inicio.isValid() && fim.isValid() && inicio > fim) {
        Dialogo::atual().mensagem(PlanilhaAnual::mensagemInicioAposFim(), QStringLiteral("Atenção"));
        EvIni->setFocus();
    }
}

void JanelaPlanilhaAnual::btnAbrirClick()
{
    // A missing chooser counts as a cancel, and on cancel the path already typed is kept.
    const QString escolhido = pedeCaminho ? pedeCaminho(edCaminho->text()) : QString();
    if (escolhido.isEmpty())
        return;
    // The chosen name is shown in its PlanilhaAnual::caminhoXlsx form, the same form geraPlanilha
    // stores after a successful write.
    edCaminho->setText(PlanilhaAnual::caminhoXlsx(escolhido));
}

void JanelaPlanilhaAnual::reject()
{
    // Closing while it writes stops it; the run leaves no file.
    if (m_planilha) {
        // para only asks the running workbook to stop. The window closes later, when geraPlanilha
        // receives Resultado::Parada.
        m_planilha->para();
        return;
    }
    QDialog::reject();
}

void JanelaPlanilhaAnual::geraPlanilha()
{
    // A second request is ignored while m_planilha shows that a run is active.
    if (m_planilha)
        return;
    std::unique_ptr<PlanilhaAnual> planilha = criaPlanilha();
    planilha->linhasPorFolha = linhasPorFolha;
    // The values are clamped: a total of 0 becomes a maximum of 1, and feitas never goes past the
    // maximum, so (5, 0) shows 1 of 1.
    planilha->progresso = [this](int feitas, int total) {
        ProgressBar->setMaximum(qMax(1, total));
        ProgressBar->setValue(qMin(feitas, qMax(1, total)));
    };
    // Executando marks the run active and disables the button for exactly the scope of grava. Its
    // destructor restores the window even if grava throws, and the exception then reaches the
    // protegido wrapper.
    struct Executando
    {
        JanelaPlanilhaAnual *j;
        PlanilhaAnual *p;
        Executando(JanelaPlanilhaAnual *janela, PlanilhaAnual *planilha) : j(janela), p(planilha)
        {
            j->m_planilha = p;
            j->btnGerar->setEnabled(false);
            j->ProgressBar->setValue(0);
            j->ProgressBar->setVisible(true);
        }
        ~Executando()
        {
            j->m_planilha = nullptr;
            j->btnGerar->setEnabled(true);
            j->ProgressBar->setVisible(false);
        }
    };
    Dialogo &dialogo = Dialogo::atual();
    // The path is trimmed before grava sees it; after a write, the form stored in m_arquivo is the
    // one caminhoXlsx gives.
    const QString caminho = edCaminho->text().trimmed();
    PlanilhaAnual::Resultado r;
    {
        Executando executando(this, planilha.get());
        r = planilha->grava(Tdm::dm().Conexao, dialogo, dataDigitada(EvIni), dataDigitada(EvFim), caminho);
    }
    // Gravada reports the path and accepts; Parada closes with no message; Recusada keeps the
    // window open and focuses the control that the workbook names as the one to correct.
    switch (r) {
    case PlanilhaAnual::Resultado::Gravada:
        m_arquivo = PlanilhaAnual::caminhoXlsx(caminho);
        edCaminho->setText(m_arquivo);
        dialogo.mensagem(Caixa{PlanilhaAnual::mensagemSucesso(m_arquivo), QStringLiteral("Informação"),
                               Icone::Informacao});
        accept();
        return;
    case PlanilhaAnual::Resultado::Parada:
        QDialog::reject();
        return;
    case PlanilhaAnual::Resultado::Recusada:
        switch (planilha->foco()) {
        case PlanilhaAnual::Foco::Caminho:
            edCaminho->setFocus();
            break;
        case PlanilhaAnual::Foco::Inicio:
            EvIni->setFocus();
            break;
        case PlanilhaAnual::Foco::Fim:
            EvFim->setFocus();
            break;
        // Only windows that override controleOpcoes have a category control; for the others
        // nothing gets focus.
        case PlanilhaAnual::Foco::Categoria:
            if (QWidget *w = controleOpcoes())
                w->setFocus();
            break;
        case PlanilhaAnual::Foco::Nenhum:
            break;
        }
        return;
    }
}
