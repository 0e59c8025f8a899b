/*
 * Builds a modal dialog that collects a month or typed period, an entity code and two options, and
 * hands them to PlanilhaExecucaoDespesa to check and write an .xlsx. A click checks the options
 * first, then asks for a save path seeded from the folder kept in TCEPEPARAM.ini, stores the new
 * folder, and runs grava on a stack-local object while the warning label and progress bar are
 * shown. m_planilha points at that object only while grava runs; reject and a second click read
 * it, so closing stops the run and repeated clicks are ignored. pedeCaminho and abrePlanilha are
 * replaceable members whose defaults are set in the constructor.
 */
#include "court/ui/TFrmPlanilhaExecel.h"

#include "court/PlanilhaExecucaoDespesa.h"
#include "registers/ui/TFrmPesquisaEmpresa.h"
#include "shell/ArquivoIni.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/JanelaAjuda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Section and key in TCEPEPARAM.ini under which the last save folder is kept.
const QString SECAO = QStringLiteral("TCEPE_2014");
const QString CHAVE_PASTA = QStringLiteral("CAMINHO_PLANILHA");

// Masked date box: each 9 of the mask takes one digit. The width is measured on a sample one
// character longer than the mask, plus 16 pixels, so the whole date fits.
QLineEdit *novaData(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

}

TFrmPlanilhaExecel::TFrmPlanilhaExecel(QWidget *dono)
    : QDialog(dono), linhasPorFolha(PlanilhaExecucaoDespesa::LINHAS_POR_FOLHA)
{
    setObjectName(QStringLiteral("FrmPlanilhaExecel"));
    setWindowTitle(QStringLiteral("  Criar Planilha para Tribunal de Contas"));
    setModal(true);
    auto *raiz = new QVBoxLayout(this);

    auto *linha = new QHBoxLayout;
    auto *gMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    auto *ml = new QHBoxLayout(gMes);
    cbMesRef = new QComboBox(gMes);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // Item i reads as month i+1, for example index 8 is "09 - Setembro"; BitPlanilhaClick relies
    // on this order when it turns the index into a month number.
    for (int i = 0; i < 12; ++i)
        cbMesRef->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(meses.at(i)));
    cbMesRef->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    // Index -1 means no month, so the placeholder shows; the click turns it into mes 0.
    cbMesRef->setCurrentIndex(-1);
    cbMesRef->setMinimumWidth(cbMesRef->fontMetrics().horizontalAdvance(QStringLiteral("09 - Setembro")) + 48);
    ml->addWidget(cbMesRef);
    linha->addWidget(gMes);

    auto *gPeriodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    auto *pl = new QHBoxLayout(gPeriodo);
    evDataIni = novaData(QStringLiteral("evDataIni"), gPeriodo);
    evDataFim = novaData(QStringLiteral("evDataFim"), gPeriodo);
    pl->addWidget(evDataIni);
    pl->addWidget(new QLabel(QStringLiteral("Até"), gPeriodo));
    pl->addWidget(evDataFim);
    linha->addWidget(gPeriodo);
    linha->addStretch();
    raiz->addLayout(linha);

    // The title tells the user that a blank entity consolidates all; the code passes the box text
    // unchanged and leaves the rule to verifica.
    auto *gEmpresa = new QGroupBox(QStringLiteral(" Entidade Contábil:   (não selecione para consolidar)"), this);
    auto *el = new QHBoxLayout(gEmpresa);
    edEmpresa = new QLineEdit(gEmpresa);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setMaximumWidth(edEmpresa->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    btnEntidade = new QPushButton(QStringLiteral("..."), gEmpresa);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setMaximumWidth(btnEntidade->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    lblNome = new QLabel(gEmpresa);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    // At least 30 widths of 'M', so a typical entity name fits next to the code.
    lblNome->setMinimumWidth(lblNome->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    el->addWidget(edEmpresa);
    el->addWidget(btnEntidade);
    el->addWidget(lblNome, 1);
    raiz->addWidget(gEmpresa);

    chPagamentos = new QCheckBox(QStringLiteral("Gerar Somente os Pagamentos"), this);
    chPagamentos->setObjectName(QStringLiteral("chPagamentos"));
    chRestos = new QCheckBox(QStringLiteral("Mostrar os Empenhos de Restos à Pagar"), this);
    chRestos->setObjectName(QStringLiteral("chRestos"));
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(chPagamentos);
    opcoes->addWidget(chRestos);
    opcoes->addStretch();
    raiz->addLayout(opcoes);

    lblAtencao = new QLabel(QStringLiteral("Aguarde.... gerando arquivo, processo pode demorar vários minutos."), this);
    lblAtencao->setObjectName(QStringLiteral("lblAtencao"));
    QFont negrito = lblAtencao->font();
    negrito.setBold(true);
    lblAtencao->setFont(negrito);
    lblAtencao->setStyleSheet(QStringLiteral("color: #b00000;"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    raiz->addWidget(lblAtencao);
    raiz->addWidget(ProgressBar);
    // Room for both, so the window keeps its size when they appear.
    for (QWidget *w : {static_cast<QWidget *>(lblAtencao), static_cast<QWidget *>(ProgressBar)}) {
        QSizePolicy espaco = w->sizePolicy();
        espaco.setRetainSizeWhenHidden(true);
        w->setSizePolicy(espaco);
    }
    lblAtencao->setVisible(false);
    ProgressBar->setVisible(false);

    BitPlanilha = new QPushButton(QStringLiteral("Criar Panilha .xls"), this);
    BitPlanilha->setObjectName(QStringLiteral("BitPlanilha"));
    BitPlanilha->setDefault(true);
    BitFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BitFechar->setObjectName(QStringLiteral("BitFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitPlanilha);
    botoes->addWidget(BitFechar);
    raiz->addLayout(botoes);

    // Default save prompt; an empty result counts as cancelled and stops the click before anything
    // is written.
    pedeCaminho = [this](const QString &sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Planilha"), sugestao,
                                            QStringLiteral("Planilha do Excel (*.xlsx)"));
    };
    // Default opener; the result of openUrl is ignored, so a desktop without a spreadsheet program
    // only skips this step.
    abrePlanilha = [](const QString &caminho) { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); };

    connect(BitPlanilha, &QPushButton::clicked, this, [this] { BitPlanilhaClick(); });
    connect(BitFechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    // The lookup runs a query, so its exception is caught here and passed to AppException instead
    // of leaving through a Qt slot.
    connect(edEmpresa, &QLineEdit::editingFinished, this, [this] {
        try {
            edEmpresaExit();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    // Enter in the start date moves the cursor to the end date; evDataFim is the context object,
    // so the connection goes with it.
    connect(evDataIni, &QLineEdit::returnPressed, evDataFim, [this] { evDataFim->setFocus(); });

    AjudaNoF1(this, QStringLiteral("TFrmPlanilhaExecel"));
}

TFrmPlanilhaExecel::~TFrmPlanilhaExecel() = default;

// TCEPEPARAM.ini inside the folder PastaSistema returns for "D".
QString TFrmPlanilhaExecel::parametros()
{
    return ArquivoNaPasta(PastaSistema(QStringLiteral("D")), QStringLiteral("TCEPEPARAM.ini"));
}

// Reached by Fechar and by Esc. During a run it only asks the run to stop and returns, so the
// dialog stays open until the user closes it again.
void TFrmPlanilhaExecel::reject()
{
    // Closing during a run stops it; the run leaves no file.
    if (m_planilha) {
        m_planilha->para();
        return;
    }
    QDialog::reject();
}

void TFrmPlanilhaExecel::edEmpresaExit()
{
    const QString codigo = edEmpresa->text().trimmed();
    // Cleared first, so a code that is invalid or not found leaves the name blank rather than
    // showing the previous entity.
    lblNome->clear();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    // Only 1 to 9 digits reach the database: "12a" or ten digits skip the query, while "0042" is
    // sent as the number 42.
    if (codigo.isEmpty() || !digitos.match(codigo).hasMatch())
        return;
    Consulta q(Tdm::dm().Conexao, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"));
    q.parametro(0, codigo.toLongLong());
    q.abre();
    if (q.proximo())
        lblNome->setText(q.texto(0));
    q.fecha();
}

void TFrmPlanilhaExecel::btnEntidadeClick()
{
    // On acceptance the code and name are copied from the search result; focus goes back to the
    // code box whether or not a choice was made.
    TFrmPesquisaEmpresa pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted) {
        edEmpresa->setText(pesquisa.cdsEmpresa.texto(QStringLiteral("EMPRESA")).trimmed());
        lblNome->setText(pesquisa.cdsEmpresa.texto(QStringLiteral("NOME")));
    }
    edEmpresa->setFocus();
}

void TFrmPlanilhaExecel::BitPlanilhaClick()
{
    // A click while m_planilha is set is ignored, so a second run never starts over one in
    // progress.
    if (m_planilha)
        return;
    Dialogo &dialogo = Dialogo::atual();
    OpcoesPlanilha o;
    // Index -1 (no month) gives 0 and index 0 gives 1, January.
    o.mes = cbMesRef->currentIndex() + 1;
    // displayText keeps the mask's separators and blanks, so verifica receives the text as it
    // appears in the box.
    o.dataInicio = evDataIni->displayText();
    o.dataFim = evDataFim->displayText();
    o.empresa = edEmpresa->text();
    o.somentePagamentos = chPagamentos->isChecked();
    o.restos = chRestos->isChecked();

    // The run object lives only for this call; everything that points at it is reset before it is
    // destroyed.
    PlanilhaExecucaoDespesa planilha(Tdm::dm().Conexao, dialogo);
    planilha.linhasPorFolha = linhasPorFolha;
    try {
        // The choice first, so that nothing is asked of a run refused.
        const VerificacaoPlanilha v = planilha.verifica(o);
        // On refusal the reason is shown and focus goes to the field verifica named, so the user
        // lands on the box to correct.
        if (!v.ok()) {
            dialogo.mensagem(*v.recusa);
            switch (v.foco) {
            case VerificacaoPlanilha::Foco::Mes:
                cbMesRef->setFocus();
                break;
            case VerificacaoPlanilha::Foco::Inicio:
                evDataIni->setFocus();
                break;
            case VerificacaoPlanilha::Foco::Fim:
                evDataFim->setFocus();
                break;
            case VerificacaoPlanilha::Foco::Empresa:
                edEmpresa->setFocus();
                break;
            case VerificacaoPlanilha::Foco::Nenhum:
                break;
            }
            return;
        }

        ArquivoIni ini(parametros());
        QString pasta = ini.valor(SECAO, CHAVE_PASTA).trimmed();
        // A remembered folder that is blank or no longer a directory falls back to the home
        // folder.
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
            pasta = QDir::homePath();
        // The suggested name takes month and year from the checked start date, for example a start
        // in March 2014 gives Planilha_03_2014.xlsx.
        QString caminho = pedeCaminho(QDir(pasta).filePath(QStringLiteral("Planilha_%1.xlsx")
                                                               .arg(v.inicio.toString(QStringLiteral("MM_yyyy")))));
        if (caminho.isEmpty())
            return;
        // Adds the extension when it is missing: "relatorio" becomes "relatorio.xlsx", while
        // "X.XLSX" is kept because the test ignores case.
        if (!caminho.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
            caminho += QStringLiteral(".xlsx");
        // The chosen folder is stored before the run, so it is remembered even when the run fails
        // or is stopped.
        ini.defineValor(SECAO, CHAVE_PASTA, QDir::toNativeSeparators(QFileInfo(caminho).absolutePath()));
        try {
            ini.grava();
        } catch (const ErroArquivo &) {
            // Only the folder offered next time is lost; the run goes on.
        }

        // Called by the run to show or hide the warning and bar; the button is disabled while they
        // show. repaint draws at once because grava runs inside this call rather than after it
        // returns to the event loop.
        planilha.mostra = [this](bool visivel) {
            lblAtencao->setVisible(visivel);
            ProgressBar->setVisible(visivel);
            BitPlanilha->setEnabled(!visivel);
            if (visivel)
                repaint();
        };
        planilha.progresso = [this](qint64 feitas, qint64 total) {
            // The bar counts in thousandths when the rows do not fit an int.
            const qint64 escala = total > 1000000000 ? 1000 : 1;
            // With 3,000,000,000 rows the scale is 1000, so the maximum is 3,000,000 and
            // 1,500,000,000 done shows 1,500,000. A total of 0 gives a maximum of 1 instead of 0.
            ProgressBar->setMaximum(int(qMax<qint64>(total, 1) / escala));
            ProgressBar->setValue(int(feitas / escala));
            ProgressBar->repaint();
        };
        // Set only around grava. Solta clears it on every way out of this block, return or
        // exception, so executando() and reject stop seeing the run once it ends.
        m_planilha = &planilha;
        struct Solta
        {
            PlanilhaExecucaoDespesa *&p;
            ~Solta() { p = nullptr; }
        } solta{m_planilha};
        // Cleared before the run, so arquivo() is empty unless this run writes the file.
        m_arquivo.clear();
        const PlanilhaExecucaoDespesa::Resultado r = planilha.grava(o, caminho);
        // Any result other than Gravada, such as a stopped run, ends without a message and leaves
        // arquivo() empty.
        if (r != PlanilhaExecucaoDespesa::Resultado::Gravada)
            return;
        m_arquivo = caminho;
        // Checked because the member can be set to an empty function, and calling one would throw.
        if (abrePlanilha)
            abrePlanilha(caminho);
        dialogo.mensagem(QStringLiteral("Fim da Exportação!\r") + QDir::toNativeSeparators(caminho),
                         QStringLiteral("Atenção"));
    } catch (const ErroArquivo &e) {
        // File errors show their own message in an error box; any other std::exception goes to
        // AppException.
        dialogo.mensagem(e.mensagem(), QStringLiteral("Atenção"), Icone::Erro);
    } catch (const std::exception &e) {
        AppException(e);
    }
}
