/*
 * Window that exports the COP text file for one entity, a month or typed period, and a target
 * path. FormShow fills entity, name and path from COP4320.ini on first show; each run writes them
 * back, with the month text, before it starts. btnGeraArqClick checks the options with
 * ExportacaoCOP, then runs gera on a stack-local object while m_cop points at it; the progress
 * callback drives the two bars, the status label and the list of sections. closeEvent uses m_cop
 * to stop a run and sets m_fecharAoTerminar, and the window closes after gera returns. FormShow
 * also reads MEXER from the first CADCLI row into mexer.
 */
#include "court/ui/TfrmCOP.h"

#include "court/ExportacaoCOP.h"
#include "registers/ui/TFrmPesquisaEmpresa.h"
#include "shell/ArquivoIni.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"
#include "shell/TratamentoErro.h"
#include "shell/ui/JanelaAjuda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Section of COP4320.ini that holds the remembered boxes.
const QString SECAO = QStringLiteral("COP");

// Maps a section state to a standard style icon, used for both the status rows and the legend;
// Vazio and any value not listed get the information icon.
QIcon iconeEstado(EstadoSecao estado)
{
    QStyle *s = QApplication::style();
    switch (estado) {
    case EstadoSecao::Gerado:
        return s->standardIcon(QStyle::SP_DialogApplyButton);
    case EstadoSecao::Gerando:
        return s->standardIcon(QStyle::SP_BrowserReload);
    case EstadoSecao::Vazio:
        break;
    }
    return s->standardIcon(QStyle::SP_MessageBoxInformation);
}

}

TfrmCOP::TfrmCOP(QWidget *pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("frmCOP"));
    setWindowTitle(QStringLiteral("LAYOUT COP - 4.320"));
    auto *raiz = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    raiz->addLayout(grade);

    auto *gEmpresa = new QGroupBox(QStringLiteral(" Entidade Contábil: "), this);
    auto *lEmpresa = new QHBoxLayout(gEmpresa);
    edEmpresa = new QLineEdit(gEmpresa);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setMaximumWidth(edEmpresa->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    btnEntidade = new QPushButton(QStringLiteral("..."), gEmpresa);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    lblNome = new QLabel(gEmpresa);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With Expanding and a minimum width of 1, a long name is cut off instead of widening the
    // window.
    lblNome->setMinimumWidth(1);
    lEmpresa->addWidget(edEmpresa);
    lEmpresa->addWidget(btnEntidade);
    lEmpresa->addWidget(lblNome, 1);
    grade->addWidget(gEmpresa, 0, 0, 1, 2);

    auto *gCaminho = new QGroupBox(QStringLiteral(" Salvar Arquivo em: (Ex: C:\\Lei4320.txt) "), this);
    auto *lCaminho = new QHBoxLayout(gCaminho);
    edCaminho = new QLineEdit(gCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = new QPushButton(QStringLiteral("..."), gCaminho);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    lCaminho->addWidget(edCaminho, 1);
    lCaminho->addWidget(btnAbrir);
    grade->addWidget(gCaminho, 1, 0, 1, 2);

    auto *gMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    auto *lMes = new QHBoxLayout(gMes);
    cbMesRef = new QComboBox(gMes);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    for (int i = 0; i < 12; ++i)
        cbMesRef->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(meses.at(i)));
    // No month chosen at first; btnGeraArqClick then sends an empty month.
    cbMesRef->setCurrentIndex(-1);
    cbMesRef->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    lMes->addWidget(cbMesRef);
    grade->addWidget(gMes, 2, 0);

    auto *gPeriodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    auto *lPeriodo = new QHBoxLayout(gPeriodo);
    // Masked date box for each end of the period; each 9 of the mask takes one digit.
    const auto campoData = [gPeriodo](const QString &nome) {
        auto *d = new QLineEdit(gPeriodo);
        d->setObjectName(nome);
        d->setInputMask(QStringLiteral("99/99/9999"));
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
        return d;
    };
    evDataIni = campoData(QStringLiteral("evDataIni"));
    evDataFim = campoData(QStringLiteral("evDataFim"));
    lPeriodo->addWidget(evDataIni);
    lPeriodo->addWidget(new QLabel(QStringLiteral("a"), gPeriodo));
    lPeriodo->addWidget(evDataFim);
    lPeriodo->addStretch();
    grade->addWidget(gPeriodo, 2, 1);

    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), this);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGeraArq);
    raiz->addLayout(botoes);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    GParte = new QProgressBar(this);
    GParte->setObjectName(QStringLiteral("GParte"));
    GTodos = new QProgressBar(this);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    // Number of steps shown before the first progress report; each report replaces it with its own
    // section count.
    GTodos->setMaximum(14);
    raiz->addWidget(lblStatus);
    raiz->addWidget(GParte);
    raiz->addWidget(GTodos);

    lstStatus = new QTreeWidget(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    // Sections are flat rows, so no tree decoration is drawn.
    lstStatus->setRootIsDecorated(false);
    lstStatus->setHeaderLabels(
        {QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"), QStringLiteral("Erros")});
    // The file name column takes the spare width; the other columns keep their size.
    lstStatus->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstStatus->header()->setStretchLastSection(false);
    raiz->addWidget(lstStatus, 1);
    auto *legenda = new QHBoxLayout;
    // The legend uses the same icons as the status rows, so the two always match.
    const QList<QPair<EstadoSecao, QString>> estados = {
        {EstadoSecao::Gerado, QStringLiteral("Gerado com Sucesso")},
        {EstadoSecao::Gerando, QStringLiteral("Sendo Preenchido")},
        {EstadoSecao::Vazio, QStringLiteral("Nenhuma Informação Encontrada")}};
    for (const auto &[estado, texto] : estados) {
        auto *figura = new QLabel(this);
        figura->setPixmap(iconeEstado(estado).pixmap(16, 16));
        legenda->addWidget(figura);
        legenda->addWidget(new QLabel(texto, this));
    }
    legenda->addStretch();
    raiz->addLayout(legenda);

    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    AjudaNoF1(this, QStringLiteral("TfrmCOP"));
}

TfrmCOP::~TfrmCOP() = default;

// COP4320.ini inside the folder PastaSistema returns for "D".
QString TfrmCOP::arquivoIni()
{
    return ArquivoNaPasta(PastaSistema(QStringLiteral("D")), QStringLiteral("COP4320.ini"));
}

void TfrmCOP::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // m_aberta limits FormShow to the first show, so showing the window again keeps what the user
    // typed.
    if (!m_aberta) {
        m_aberta = true;
        FormShow();
    }
}

void TfrmCOP::closeEvent(QCloseEvent *evento)
{
    // The run works inside "Gerar Arquivos" and lets events through: closing
    // stops it (nothing is written) and the window goes once it has.
    if (m_cop) {
        // The flag is read by btnGeraArqClick after gera returns or throws; ignoring the event
        // keeps the window until then.
        m_fecharAoTerminar = true;
        m_cop->para();
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void TfrmCOP::FormShow()
{
    const ArquivoIni ini(arquivoIni());
    edEmpresa->setText(ini.valor(SECAO, QStringLiteral("EMPRESA")));
    lblNome->setText(ini.valor(SECAO, QStringLiteral("NOME")));
    edCaminho->setText(ini.valor(SECAO, QStringLiteral("CAMINHO")));
    // Only the first row of CADCLI is read; with no row, mexer keeps its current value.
    Consulta q(Tdm::dm().Conexao, QStringLiteral("SELECT * FROM CADCLI"));
    q.abre();
    if (q.proximo())
        mexer = q.texto(QStringLiteral("MEXER")).trimmed();
    q.fecha();
}

void TfrmCOP::btnEntidadeClick()
{
    TFrmPesquisaEmpresa pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted) {
        edEmpresa->setText(pesquisa.cdsEmpresa.texto(QStringLiteral("EMPRESA")).trimmed());
        lblNome->setText(pesquisa.cdsEmpresa.texto(QStringLiteral("NOME")));
    }
    edEmpresa->setFocus();
}

void TfrmCOP::btnAbrirClick()
{
    // Opens at the current path; a cancelled dialog leaves the box unchanged, and a chosen file is
    // stored with native separators.
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvando Arquivo Texto"), edCaminho->text(),
                                                         QStringLiteral("Arquivo Texto (*.txt)"));
    if (!arquivo.isEmpty())
        edCaminho->setText(QDir::toNativeSeparators(arquivo));
}

void TfrmCOP::limpaProgresso()
{
    // A maximum of 100 undoes the busy mode (maximum 0) that progress reports set, so the bar is
    // normal again after a run. GTodos keeps the maximum from the last report.
    GParte->setMaximum(100);
    GParte->setValue(0);
    GTodos->setValue(0);
    lblStatus->clear();
    btnGeraArq->setEnabled(true);
}

// Updates list rows in place by index and adds rows when the export has more sections, so each
// report only touches what changed. Rows are never removed here; btnGeraArqClick clears the list
// before a run.
void TfrmCOP::mostraStatus(const ExportacaoCOP &cop)
{
    const auto &status = cop.status();
    const int antes = lstStatus->topLevelItemCount();
    for (int i = 0; i < status.size(); ++i) {
        QTreeWidgetItem *item = lstStatus->topLevelItem(i);
        if (!item)
            item = new QTreeWidgetItem(lstStatus);
        const StatusCOP &s = status.at(i);
        item->setText(0, s.texto);
        // Line and error counts appear only for sections in the Gerado state; the other states
        // leave those cells empty.
        item->setText(1, s.estado == EstadoSecao::Gerado ? QString::number(s.linhas) : QString());
        item->setText(2, s.data);
        item->setText(3, s.estado == EstadoSecao::Gerado ? QString::number(s.erros) : QString());
        // The state is stored in UserRole, and the icon is set again only when that stored value
        // differs from the section's state.
        if (item->data(0, Qt::UserRole).toInt() != int(s.estado)) {
            item->setData(0, Qt::UserRole, int(s.estado));
            item->setIcon(0, iconeEstado(s.estado));
        }
    }
    // When the list grew, the newest row is selected and scrolled into view: with 3 rows before
    // and 4 now, row index 3.
    if (status.size() > antes) {
        QTreeWidgetItem *ultimo = lstStatus->topLevelItem(int(status.size()) - 1);
        lstStatus->setCurrentItem(ultimo);
        lstStatus->scrollToItem(ultimo);
    }
}

void TfrmCOP::btnGeraArqClick()
{
    // A click while m_cop is set is ignored, so a second run never starts over one in progress.
    if (m_cop)
        return;
    lstStatus->clear();
    limpaProgresso();

    OpcoesCOP o;
    o.empresa = edEmpresa->text();
    // The month is the first two characters of the item, for example "09 - Setembro" gives "09";
    // with none chosen it is empty.
    o.mes = cbMesRef->currentIndex() < 0 ? QString() : cbMesRef->currentText().left(2);
    o.dataInicial = evDataIni->text();
    o.dataFinal = evDataFim->text();
    o.caminho = edCaminho->text();

    ExportacaoCOP cop(Tdm::dm().Conexao, Dialogo::atual());
    // On refusal, focus goes to the box at fault; for a bad period it is the start date if a
    // period was typed, otherwise the month.
    if (!cop.verifica(o)) {
        switch (cop.recusa()) {
        case ExportacaoCOP::Recusa::Entidade:
            edEmpresa->setFocus();
            break;
        case ExportacaoCOP::Recusa::Periodo:
            if (cop.periodoDigitado())
                evDataIni->setFocus();
            else
                cbMesRef->setFocus();
            break;
        case ExportacaoCOP::Recusa::Caminho:
            edCaminho->setFocus();
            break;
        case ExportacaoCOP::Recusa::Nenhuma:
            break;
        }
        return;
    }
    // The boxes are kept for the next time, whatever the run's outcome.
    try {
        ArquivoIni ini(arquivoIni());
        ini.defineValor(SECAO, QStringLiteral("EMPRESA"), edEmpresa->text());
        ini.defineValor(SECAO, QStringLiteral("NOME"), lblNome->text());
        ini.defineValor(SECAO, QStringLiteral("REFERENCIA"), cbMesRef->currentText());
        ini.defineValor(SECAO, QStringLiteral("CAMINHO"), edCaminho->text());
        // The write comes after the check, so refused options are not saved.
        ini.grava();
    } catch (const std::exception &e) {
        // Settings that cannot be kept do not stop the file.
        Dialogo::atual().mensagem(QString::fromUtf8(e.what()), ExportacaoCOP::TITULO, Icone::Aviso);
    }

    // From here closeEvent sees the run and stops it instead of closing.
    m_cop = &cop;
    btnGeraArq->setEnabled(false);
    GTodos->setMaximum(14);
    // The callback holds cop by reference; this is valid because gera runs inside this call and
    // cop outlives it.
    cop.progresso = [this, &cop](const ProgressoCOP &p) {
        GTodos->setMaximum(p.secoes);
        GTodos->setValue(p.secao);
        // The rows of a section stream from its query: their number is
        // known only at its end, so the bar shows activity.
        GParte->setMaximum(0);
        // Row counts above INT_MAX are shown as INT_MAX.
        GParte->setValue(int(qMin<qint64>(p.linhas, INT_MAX)));
        lblStatus->setText(p.legenda);
        mostraStatus(cop);
    };
    try {
        cop.gera();
    } catch (const std::exception &e) {
        // m_cop is cleared first, so a close that comes after this goes through closeEvent
        // normally.
        m_cop = nullptr;
        mostraStatus(cop);
        limpaProgresso();
        if (m_fecharAoTerminar) {
            // Closes the MDI sub-window when the widget sits in one, otherwise the widget itself.
            // The call is queued, so it runs after this handler returns and m_cop is already null.
            QWidget *janela = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
            QMetaObject::invokeMethod(janela, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        // A cancelled run shows nothing. Otherwise the text comes from ClassificaExcecao's box and
        // falls back to e.what(), together with the failed section and path.
        if (!cop.cancelado()) {
            const RespostaExcecao r = ClassificaExcecao(e);
            const QString motivo = r.caixa ? r.caixa->texto : QString::fromUtf8(e.what());
            Dialogo::atual().mensagem(ExportacaoCOP::mensagemFalha(cop.secaoAtual(), cop.caminho(), motivo),
                                      QStringLiteral("Erro"), Icone::Erro);
        }
        return;
    }
    // Success path: the final states are shown before either the deferred close or the success
    // message.
    m_cop = nullptr;
    mostraStatus(cop);
    if (m_fecharAoTerminar) {
        limpaProgresso();
        QWidget *janela = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        QMetaObject::invokeMethod(janela, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // The success message comes before limpaProgresso, so the last status line stays visible until
    // the box is closed.
    Dialogo::atual().mensagem(ExportacaoCOP::mensagemSucesso(cop.caminho()), ExportacaoCOP::TITULO, Icone::Informacao);
    limpaProgresso();
}
