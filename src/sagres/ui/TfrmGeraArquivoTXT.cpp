/*
 * Builds and runs the window where a person picks the month, the entity, the unit and the folder
 * for the SAGRES export, and starts either a run that writes files or a check run. The constructor
 * lays out the widgets and wires their signals. On the first show, FormShow reads the year, the
 * saved folder and unit, the column layout and the current month. `roda` builds the export options
 * from the widgets and runs an `ExportacaoSagres` that lives on its own stack frame, with
 * `m_exportacao` pointing at it so that "Cancelar" and closing can stop it. Closing saves the
 * error grid's column layout and the error panel's share of the height.
 */
#include "sagres/ui/TfrmGeraArquivoTXT.h"
#include "sagres/ui/TfrmOpenDiretorio.h"

#include "registers/ui/TFrmPesquisaEmpresa.h"
#include "reports/Relatorio.h"
#include "sagres/DialogoLinhaComando.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/VerificacoesExportacao.h"
#include "shell/ArquivoIni.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QSaveFile>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The settings section for every key this window reads or writes: CAMINHO, UNIDADE and PNLERRO in
// the parameters file, and BLOCO_NOTAS in the file `ArquivoVora` names.
const QString SECAO = QStringLiteral("TCEPE_2014");
const QString ATENCAO = QStringLiteral("Atenção");
const QString SEPARADOR = QStringLiteral("=========================");

// Base row colour, alternate row colour and selection colour of the error grid, applied through
// its palette in the constructor.
const QColor COR_LINHA(0xF4, 0xF9, 0xFF);
const QColor COR_LINHA_ALTERNADA(0xFF, 0xFD, 0xE8);
const QColor COR_SELECIONADA(0xCF, 0xE8, 0xC8);

// What starts the saved column layout, so that a file of another kind is
// never taken for one.
const QByteArray MARCA_GRD("LUMAR-GRD 1\n");

// Shown by `mostraTipo` when the entity's TIPO is empty and the caller asks for a warning.
const QString TIPO_INDEFINIDO = QStringLiteral(
    "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"");

// Shown when a typed entity has no CODAUDESP; the unit field then keeps its previous text. The
// search dialog path uses the next text instead.
const QString AVISO_UNIDADE = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades Contábeis (VORA - SAGRES)");

const QString AVISO_UNIDADE_PESQUISA = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (VORA - SAGRES)");

// Shown when the entity search is closed without a choice.
const QString LEMBRETE_ENTIDADES = QStringLiteral(
    "Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r    Prefeituras;\r    Câmaras municipais;\r    Entidades vinculadas ao regime próprio de previdência social – RPPS,\r\rAs outras entidades devem usar o mesmo Código SAGRES da Prefeitura");

// Maps a file state to a standard style icon, so the legend and the file list show the same
// figures. Vazio, and any value the switch does not list, falls through to the information icon.
QIcon iconeEstado(EstadoArquivo estado)
{
    QStyle *s = QApplication::style();
    switch (estado) {
    case EstadoArquivo::ComErros:
        return s->standardIcon(QStyle::SP_MessageBoxWarning);
    case EstadoArquivo::Gerado:
        return s->standardIcon(QStyle::SP_DialogApplyButton);
    case EstadoArquivo::Gerando:
        return s->standardIcon(QStyle::SP_BrowserReload);
    case EstadoArquivo::Vazio:
        break;
    }
    return s->standardIcon(QStyle::SP_MessageBoxInformation);
}

// The caller adds its widgets through the returned box's `layout()`, which is the horizontal
// layout made here.
QGroupBox *grupo(const QString &titulo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    new QHBoxLayout(g);
    return g;
}

// Accepts 1 to 9 digits and nothing else. For example, "123" passes, while "12a", "" and a
// ten-digit code fail. This keeps `toLongLong` within range and keeps non-numeric text from ever
// reaching a query.
bool soDigitos(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    return re.match(t).hasMatch();
}

}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    auto *raiz = new QVBoxLayout(this);

    lblVersao = new QLabel(QStringLiteral("Sagres 2015\n Versão 1.9"), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    raiz->addWidget(lblVersao);

    auto *grade = new QGridLayout;
    raiz->addLayout(grade);

    cboMesSAGRES = new QComboBox(this);
    cboMesSAGRES->setObjectName(QStringLiteral("cboMesSAGRES"));
    cboMesSAGRES->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // Items read "01 - Janeiro" to "12 - Dezembro". Their first two characters are the reference
    // code that `cboMesSAGRESChange` and `roda` take with `left(2)`.
    for (int i = 0; i < 12; ++i)
        cboMesSAGRES->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(meses.at(i)));
    // The separator's first two characters are "==", which `cboMesSAGRESChange` skips.
    cboMesSAGRES->addItem(SEPARADOR);
    // Reference "13" is the annual closing. `FormShow` never selects it, because it picks only
    // months 1 to 12.
    cboMesSAGRES->addItem(QStringLiteral("13 - Final Anual"));
    // Nothing is selected until `FormShow`, so the placeholder shows.
    cboMesSAGRES->setCurrentIndex(-1);
    grade->addWidget(cboMesSAGRES, 0, 0);

    auto *gCaminho = grupo(QStringLiteral(" Salvo Arquivos em: "), this);
    edCaminho = new QLineEdit(gCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = new QPushButton(QStringLiteral("..."), gCaminho);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    gCaminho->layout()->addWidget(edCaminho);
    gCaminho->layout()->addWidget(btnAbrir);
    grade->addWidget(gCaminho, 0, 1);

    auto *gUnidade = grupo(QStringLiteral(" Unidade Gestora: "), this);
    edUnidade = new QLineEdit(gUnidade);
    edUnidade->setObjectName(QStringLiteral("edUnidade"));
    edUnidade->setMaxLength(6);
    gUnidade->layout()->addWidget(edUnidade);
    grade->addWidget(gUnidade, 1, 0);

    auto *gEmpresa = grupo(QStringLiteral(" Selecione a Entidade Contábil: "), this);
    edEmpresa = new QLineEdit(gEmpresa);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    btnEntidade = new QPushButton(QStringLiteral("..."), gEmpresa);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    lblNome = new QLabel(gEmpresa);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    gEmpresa->layout()->addWidget(edEmpresa);
    gEmpresa->layout()->addWidget(btnEntidade);
    gEmpresa->layout()->addWidget(lblNome);
    // A code of a few digits; the entity's name takes the rest of the row.
    edEmpresa->setMaximumWidth(edEmpresa->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    lblNome->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lblNome->setMinimumWidth(1);
    grade->addWidget(gEmpresa, 1, 1);

    chINICIAL = new QCheckBox(QStringLiteral("Não Exportar Arquivos Iniciais"), this);
    chINICIAL->setObjectName(QStringLiteral("chINICIAL"));
    chINICIAL->setToolTip(QStringLiteral("01. ORÇAMENTO\r24. RESTOS INSCRITOS\r29. SALDO INICIAL"));
    chElenco = new QCheckBox(QStringLiteral("Exportar Elenco Contábil"), this);
    chElenco->setObjectName(QStringLiteral("chElenco"));
    rzChEmpresa = new QCheckBox(QStringLiteral("Exportar Somente Dados da Prefeitura"), this);
    rzChEmpresa->setObjectName(QStringLiteral("rzChEmpresa"));
    // Hidden until `mostraTipo` finds entity type "1". `roda` honours the tick only while the box
    // is visible.
    rzChEmpresa->setVisible(false);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(chINICIAL);
    opcoes->addWidget(chElenco);
    opcoes->addWidget(rzChEmpresa);
    opcoes->addStretch();
    raiz->addLayout(opcoes);

    BitVerificacao = new QPushButton(QStringLiteral("Verificar Unidade Orçamentária"), this);
    BitVerificacao->setObjectName(QStringLiteral("BitVerificacao"));
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), this);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    btnConferir = new QPushButton(QStringLiteral("Conferir"), this);
    btnConferir->setObjectName(QStringLiteral("btnConferir"));
    btnConferir->setToolTip(QStringLiteral("Confere o mês como a exportação, sem gravar arquivos nem mexer no banco: "
                                           "todos os problemas de uma vez."));
    BitParar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitParar->setObjectName(QStringLiteral("BitParar"));
    btnVisualizar = new QPushButton(QStringLiteral("Imprimir Erros"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    // Made visible only after a real run that ended with `ComErros`, when there is a report to
    // print.
    btnVisualizar->setVisible(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitVerificacao);
    botoes->addStretch();
    botoes->addWidget(btnConferir);
    botoes->addWidget(btnGeraArq);
    botoes->addWidget(BitParar);
    botoes->addWidget(btnVisualizar);
    raiz->addLayout(botoes);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    GParte = new QProgressBar(this);
    GParte->setObjectName(QStringLiteral("GParte"));
    GTodos = new QProgressBar(this);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    raiz->addWidget(lblStatus);
    raiz->addWidget(GParte);
    raiz->addWidget(GTodos);

    // The list and the error grid share the height; the bar between them
    // is wide enough to see and drag, and neither side disappears.
    divisor = new QSplitter(Qt::Vertical, this);
    divisor->setHandleWidth(7);
    divisor->setChildrenCollapsible(false);
    auto *pnlStatus = new QWidget(divisor);
    auto *lStatus = new QVBoxLayout(pnlStatus);
    lStatus->setContentsMargins(0, 0, 0, 0);
    lstStatus = new QTreeWidget(pnlStatus);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setRootIsDecorated(false);
    lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
    lStatus->addWidget(lstStatus);
    auto *legenda = new QHBoxLayout;
    const QList<QPair<EstadoArquivo, QString>> estados = {
        {EstadoArquivo::ComErros, QStringLiteral("Dados incorretos no arquivo")},
        {EstadoArquivo::Gerado, QStringLiteral("Gerado com Sucesso")},
        {EstadoArquivo::Gerando, QStringLiteral("Sendo Preenchido")},
        {EstadoArquivo::Vazio, QStringLiteral("Nenhuma Informação Encontrada")}};
    for (const auto &[estado, texto] : estados) {
        auto *figura = new QLabel(pnlStatus);
        figura->setPixmap(iconeEstado(estado).pixmap(16, 16));
        legenda->addWidget(figura);
        legenda->addWidget(new QLabel(texto, pnlStatus));
    }
    legenda->addStretch();
    lStatus->addLayout(legenda);

    pnlErro = new QWidget(divisor);
    pnlErro->setObjectName(QStringLiteral("pnlErro"));
    auto *lErro = new QVBoxLayout(pnlErro);
    lErro->setContentsMargins(0, 0, 0, 0);
    lErro->addWidget(new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), pnlErro));
    // Six columns: column 0 is an empty marker, and columns 1 to 5 take the five texts of each
    // error row (sequence, type, key, error, remedy).
    DBGridLog = new QTableWidget(0, 6, pnlErro);
    DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
    DBGridLog->setHorizontalHeaderLabels({QStringLiteral("..."), QStringLiteral("SEQ"), QStringLiteral("TIPO"),
                                          QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")});
    DBGridLog->verticalHeader()->setVisible(false);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    // Two light colours alternate; the selected row stands out in a third.
    DBGridLog->setAlternatingRowColors(true);
    QPalette cores = DBGridLog->palette();
    cores.setColor(QPalette::Base, COR_LINHA);
    cores.setColor(QPalette::AlternateBase, COR_LINHA_ALTERNADA);
    cores.setColor(QPalette::Highlight, COR_SELECIONADA);
    cores.setColor(QPalette::HighlightedText, Qt::black);
    cores.setColor(QPalette::Text, Qt::black);
    DBGridLog->setPalette(cores);
    DBGridLog->horizontalHeader()->setSectionsMovable(true);
    DBGridLog->horizontalHeader()->setStretchLastSection(false);
    DBGridLog->setColumnWidth(0, 24);
    DBGridLog->setColumnWidth(1, 40);
    DBGridLog->setColumnWidth(2, 140);
    DBGridLog->setColumnWidth(3, 140);
    // The error and its remedy share what the codes leave, and wrap.
    DBGridLog->setWordWrap(true);
    DBGridLog->setTextElideMode(Qt::ElideRight);
    DBGridLog->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    DBGridLog->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    // Dragging a column fires `sectionResized` many times. Each signal restarts this single-shot
    // timer, so the row heights are recomputed once, 100 ms after the last resize.
    auto *quebras = new QTimer(this);
    quebras->setSingleShot(true);
    quebras->setInterval(100);
    connect(quebras, &QTimer::timeout, this, [this] {
        for (int l = 0; l < DBGridLog->rowCount(); ++l)
            ajustaLinhaErro(l);
    });
    // `qOverload<>` selects the argument-less `start`, which keeps the 100 ms interval.
    connect(DBGridLog->horizontalHeader(), &QHeaderView::sectionResized, quebras, qOverload<>(&QTimer::start));
    lErro->addWidget(DBGridLog);
    // Stays hidden until `mostraLinhasErro` receives rows.
    pnlErro->setVisible(false);
    raiz->addWidget(divisor, 1);

    connect(cboMesSAGRES, &QComboBox::currentIndexChanged, this, [this] { cboMesSAGRESChange(); });
    // Fires on Enter or when the field loses focus.
    connect(edEmpresa, &QLineEdit::editingFinished, this, [this] { edEmpresaExit(); });
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    connect(btnConferir, &QPushButton::clicked, this, [this] { btnConferirClick(); });
    connect(BitVerificacao, &QPushButton::clicked, this, [this] { BitVerificacaoClick(); });
    connect(BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    // Opens the generated file from the row's full path in column 4.
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { abreArquivo(item); });
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

// TCEPEPARAM.ini in the system folder "D" holds this window's folder, unit and panel split.
QString TfrmGeraArquivoTXT::tceParam() const
{
    return ArquivoNaPasta(PastaSistema(QStringLiteral("D")), QStringLiteral("TCEPEPARAM.ini"));
}

// For example, a program named "prog.exe" gives "PROG_DBGridLog.GRD" in the program folder.
QString TfrmGeraArquivoTXT::arquivoColunas()
{
    // The program file's name in upper case without ".EXE", "_", the grid's
    // name and ".GRD", in the program folder.
    QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
    // Only a trailing ".EXE" is removed after upper-casing. A name without it, such as "PROG", is
    // kept whole.
    if (programa.endsWith(QStringLiteral(".EXE")))
        programa.chop(4);
    // Fallback so the file name never begins with "_".
    if (programa.isEmpty())
        programa = QStringLiteral("LUMAR");
    return ArquivoNaPasta(PastaPrograma(), programa + QStringLiteral("_DBGridLog.GRD"));
}

// Writes the marker line, then the header state in base64, then a newline. `QSaveFile` replaces
// the old file only on `commit`, so a write that fails leaves the previous layout in place.
void TfrmGeraArquivoTXT::gravaColunas() const
{
    QSaveFile f(arquivoColunas());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(MARCA_GRD);
    f.write(DBGridLog->horizontalHeader()->saveState().toBase64());
    f.write("\n");
    f.commit(); // a layout that cannot be kept is not worth a message on closing
}

// A missing file, or one without the marker, leaves the layout the constructor set.
void TfrmGeraArquivoTXT::carregaColunas()
{
    QFile f(arquivoColunas());
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray dados = f.readAll();
    if (!dados.startsWith(MARCA_GRD))
        return;
    // `trimmed` drops the newline `gravaColunas` writes after the base64.
    const QByteArray estado = QByteArray::fromBase64(dados.mid(MARCA_GRD.size()).trimmed());
    QHeaderView *cab = DBGridLog->horizontalHeader();
    // The current state is kept so that a saved state that fails to restore, or that does not have
    // exactly six columns, is undone.
    const QByteArray antes = cab->saveState();
    if (!cab->restoreState(estado) || cab->count() != 6)
        cab->restoreState(antes);
    // Widths and order as saved; the error and its remedy still take the rest.
    cab->setStretchLastSection(false);
    cab->setSectionResizeMode(4, QHeaderView::Stretch);
    cab->setSectionResizeMode(5, QHeaderView::Stretch);
}

// Runs for the close button and for `fechaJanela`'s queued close.
void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *evento)
{
    // The run works inside "Gerar Arquivos" and lets events through: the
    // window must outlive it. Closing stops it as "Cancelar" does; the
    // window goes when the run has stopped.
    if (m_exportacao) {
        // Tells `roda` to close the window through `fechaJanela` once the run has returned.
        m_fecharAoTerminar = true;
        m_exportacao->para();
        evento->ignore();
        return;
    }
    gravaColunas();
    // The error panel's height is kept for the next time it opens.
    if (pnlErro->isVisible()) {
        // The split is stored as the list's percent of the height. For example, sizes 350 and 150
        // give 350*100/500 = 70. A zero total is skipped to avoid dividing by zero.
        const QList<int> tamanhos = divisor->sizes();
        const int total = tamanhos.value(0) + tamanhos.value(1);
        if (total > 0) {
            try {
                ArquivoIni ini(tceParam());
                ini.defineValor(SECAO, QStringLiteral("PNLERRO"), QString::number(tamanhos.value(0) * 100 / total));
                ini.grava();
            } catch (...) {
                // A settings file that cannot be written does not keep the window open.
            }
        }
    }
    QWidget::closeEvent(evento);
}

// `FormShow` runs only on the first show, so hiding and showing the window again keeps what the
// person typed.
void TfrmGeraArquivoTXT::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!m_aberta) {
        m_aberta = true;
        FormShow();
    }
}

// Reads MEXER from the first CADCLI row. With no row, `ano` keeps its prior value.
void TfrmGeraArquivoTXT::FormShow()
{
    Consulta q(Tdm::dm().Conexao, QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.abre();
    if (q.proximo())
        ano = q.texto(0).trimmed();
    q.fecha();
    setWindowTitle(QStringLiteral("S A G R E S  -  ") + ano);

    const ArquivoIni ini(tceParam());
    edCaminho->setText(ini.valor(SECAO, QStringLiteral("CAMINHO")));
    edUnidade->setText(ini.valor(SECAO, QStringLiteral("UNIDADE")));
    pnlErro->setVisible(false);
    carregaColunas();

    const int mes = QDate::currentDate().month();
    // Month 1 selects index 0 ("01 - Janeiro") and month 12 selects index 11.
    cboMesSAGRES->setCurrentIndex(mes - 1);
    // Called again here because `currentIndexChanged` does not fire when the index is already that
    // month's.
    cboMesSAGRESChange();
}

// Reapplies the reference's default choices to the two check boxes, overwriting what the person
// ticked. For example, "13 - Final Anual" gives ref "13". An empty selection or the separator
// leaves the boxes as they are.
void TfrmGeraArquivoTXT::cboMesSAGRESChange()
{
    const QString ref = cboMesSAGRES->currentText().left(2);
    if (ref.isEmpty() || ref == QLatin1String("=="))
        return;
    OpcoesExportacao o;
    o.aplicaReferencia(ref);
    chINICIAL->setChecked(o.naoExportarIniciais);
    chElenco->setChecked(o.exportarElenco);
}

// Shows the "Somente Prefeitura" option only for type "1" and hides it for any other. An empty
// type also warns when `avisar` is set, which both callers pass.
void TfrmGeraArquivoTXT::mostraTipo(const QString &tipo, bool avisar)
{
    rzChEmpresa->setVisible(tipo == QLatin1String("1"));
    if (tipo.isEmpty() && avisar)
        Dialogo::atual().mensagem(TIPO_INDEFINIDO, VerificacoesExportacao::TITULO_INTERROMPIDO, Icone::Aviso);
}

// An empty code clears the name. A code that is not digits, or that matches no TABEMPRESA row,
// opens the search instead.
void TfrmGeraArquivoTXT::edEmpresaExit()
{
    const QString codigo = edEmpresa->text().trimmed();
    if (codigo.isEmpty()) {
        lblNome->clear();
        return;
    }
    // The code is bound as a number, never pasted into the statement; a
    // code that is not digits cannot name an entity.
    bool achou = false;
    QString nome, unidade, tipo;
    if (soDigitos(codigo)) {
        Consulta q(Tdm::dm().Conexao,
                   QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ?"));
        q.parametro(0, codigo.toLongLong());
        q.abre();
        if (q.proximo()) {
            achou = true;
            nome = q.texto(1);
            unidade = q.texto(2).trimmed();
            tipo = q.texto(3).trimmed();
        }
        q.fecha();
    }
    if (!achou) {
        btnEntidadeClick();
        return;
    }
    lblNome->setText(nome);
    // Without a CODAUDESP the unit field is left as it was, and only the warning is shown.
    if (unidade.isEmpty())
        Dialogo::atual().mensagem(AVISO_UNIDADE, ATENCAO, Icone::Aviso);
    else
        edUnidade->setText(unidade);
    mostraTipo(tipo, true);
}

// After a choice, the code, name and unit come from the search's dataset, and the type is read
// from TABEMPRESA with the code bound as a number. A code that is not digits leaves the type
// empty, which triggers the type warning. A cancelled search returns focus to the code field and
// shows the reminder.
void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    TFrmPesquisaEmpresa pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted) {
        const QString codigo = pesquisa.cdsEmpresa.texto(QStringLiteral("EMPRESA")).trimmed();
        edEmpresa->setText(codigo);
        lblNome->setText(pesquisa.cdsEmpresa.texto(QStringLiteral("NOME")));
        const QString unidade = pesquisa.cdsEmpresa.texto(QStringLiteral("CODAUDESP")).trimmed();
        if (unidade.isEmpty())
            Dialogo::atual().mensagem(AVISO_UNIDADE_PESQUISA, ATENCAO, Icone::Aviso);
        else
            edUnidade->setText(unidade);
        QString tipo;
        if (soDigitos(codigo)) {
            Consulta q(Tdm::dm().Conexao, QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"));
            q.parametro(0, codigo.toLongLong());
            q.abre();
            if (q.proximo())
                tipo = q.texto(0).trimmed();
            q.fecha();
        }
        mostraTipo(tipo, true);
        return;
    }
    edEmpresa->setFocus();
    Dialogo::atual().mensagem(LEMBRETE_ENTIDADES, QStringLiteral("Atenção!"), Icone::Aviso);
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    // The folder dialog starts at the current text.
    TfrmOpenDiretorio escolha(this, edCaminho->text());
    if (escolha.exec() == QDialog::Accepted)
        edCaminho->setText(escolha.pasta());
}

// Undoes the run state. `GParte` gets a maximum of 100 again, ending the busy display that a
// maximum of 0 set in the progress callback, and the buttons `roda` disabled are enabled again.
void TfrmGeraArquivoTXT::limpaProgresso()
{
    GParte->setMaximum(100);
    GParte->setValue(0);
    GTodos->setValue(0);
    lblStatus->clear();
    btnGeraArq->setEnabled(true);
    btnConferir->setEnabled(true);
    BitVerificacao->setEnabled(true);
    btnVisualizar->setEnabled(true);
}

// Keeps the tree in step with `e.status()`. Surplus items are deleted from the end, existing items
// are reused, and new ones are appended.
void TfrmGeraArquivoTXT::mostraStatus(const ExportacaoSagres &e)
{
    const auto &status = e.status();
    while (lstStatus->topLevelItemCount() > status.size())
        delete lstStatus->takeTopLevelItem(lstStatus->topLevelItemCount() - 1);
    const int antes = lstStatus->topLevelItemCount();
    for (int i = 0; i < status.size(); ++i) {
        QTreeWidgetItem *item = lstStatus->topLevelItem(i);
        if (!item)
            item = new QTreeWidgetItem(lstStatus);
        const EntradaStatus &s = status.at(i);
        item->setText(0, s.arquivo);
        // A negative line count shows as blank.
        item->setText(1, s.linhas < 0 ? QString() : QString::number(s.linhas));
        item->setText(2, s.data);
        item->setText(3, s.tamanho);
        item->setText(4, s.caminho);
        // The state's text is stored in `UserRole`, so an item's icon is set again only when its
        // state changes.
        if (item->data(0, Qt::UserRole).toString() != TextoEstado(s.estado)) {
            item->setData(0, Qt::UserRole, TextoEstado(s.estado));
            item->setIcon(0, iconeEstado(s.estado));
        }
    }
    // The file just started becomes the current entry and is scrolled into
    // view, so a long run shows what it is writing; its name is not cut.
    if (status.size() > antes) {
        QTreeWidgetItem *ultimo = lstStatus->topLevelItem(int(status.size()) - 1);
        lstStatus->setCurrentItem(ultimo);
        lstStatus->scrollToItem(ultimo);
        lstStatus->resizeColumnToContents(0); // the whole file name
        lstStatus->setFocus();
    }
}

// A finished check run (no longer `conferindo`) with findings shows those findings. A check run in
// progress, or any real run, shows the error log.
void TfrmGeraArquivoTXT::mostraErros(const ExportacaoSagres &e)
{
    // A check run shows its findings (the checks' messages, the generators'
    // errors, the values too long) once it is over; during it, the errors.
    QList<QStringList> linhas;
    // For a check step, the type column reads, for example, "VERIFICAÇÃO 9 - " followed by the
    // title.
    if (!e.conferindo() && !e.achados().isEmpty()) {
        for (const Achado &a : e.achados())
            linhas << QStringList{QString::number(a.passo),
                                  a.tipo == Achado::Tipo::Verificacao
                                      ? QStringLiteral("VERIFICAÇÃO %1 - %2").arg(a.passo).arg(a.titulo)
                                      : a.titulo,
                                  a.chave, DialogoLinhaComando::textoImpresso(a.erro), a.solucao};
        // The findings replace rows already shown. Clearing first makes `mostraLinhasErro` fill
        // every row from 0 instead of keeping the old ones.
        DBGridLog->setRowCount(0);
    } else {
        const PacoteDados &log = e.erros();
        for (int l = 0; l < log.registros(); ++l)
            linhas << QStringList{log.texto(l, QStringLiteral("SEQ")), log.texto(l, QStringLiteral("TIPO")),
                                  log.texto(l, QStringLiteral("ID")), log.texto(l, QStringLiteral("ERRO")),
                                  log.texto(l, QStringLiteral("SOLUCAO"))};
    }
    mostraLinhasErro(linhas);
}

void TfrmGeraArquivoTXT::mostraLinhasErro(const QList<QStringList> &linhas)
{
    // The rows only grow during a run: the rows already shown stay, so a
    // progress update costs the new errors only.
    const int quantas = int(linhas.size());
    // Rows already shown are kept when there are no more of them than the new count; otherwise all
    // rows are rebuilt. For example, 5 shown and 8 given fills rows 5 to 7, while 10 shown and 8
    // given rebuilds all 8.
    const int mostradas = DBGridLog->rowCount() <= quantas ? DBGridLog->rowCount() : 0;
    DBGridLog->setRowCount(quantas);
    for (int l = mostradas; l < quantas; ++l) {
        // The marker column gets an empty item on every row.
        DBGridLog->setItem(l, 0, new QTableWidgetItem());
        for (int c = 0; c < 5; ++c) {
            const QString inteiro = linhas.at(l).value(c).trimmed();
            auto *item = new QTableWidgetItem(c == 4 ? inteiro.left(250) : inteiro); // CORRIGIR
            // The whole text when the pointer rests on it.
            if (c >= 1)
                item->setToolTip(inteiro);
            DBGridLog->setItem(l, c + 1, item);
        }
    }
    if (quantas > mostradas) {
        // Type and key as wide as their longest text (a wrapped column
        // would measure its wrapped width), up to a limit.
        const QFontMetrics medida(DBGridLog->font());
        // Columns 2 and 3 only widen, by the new rows' text width plus 12 px, and never past 240
        // px. For example, a 300 px key gives 240.
        for (int c : {2, 3}) {
            int largura = DBGridLog->columnWidth(c);
            for (int l = mostradas; l < quantas; ++l)
                largura = qMax(largura, medida.horizontalAdvance(DBGridLog->item(l, c)->text()) + 12);
            DBGridLog->setColumnWidth(c, qMin(largura, 240));
        }
        for (int l = mostradas; l < quantas; ++l)
            ajustaLinhaErro(l);
    }
    // The first time rows appear, the panel opens with the saved split.
    if (quantas > 0 && !pnlErro->isVisible()) {
        pnlErro->setVisible(true);
        const QString pos = ArquivoIni(tceParam()).valor(SECAO, QStringLiteral("PNLERRO")).trimmed();
        bool ok = false;
        int pct = pos.toInt(&ok);
        // A missing, non-numeric or out-of-range value (outside 1 to 98) falls back to 70.
        if (!ok || pct <= 0 || pct >= 99)
            pct = 70;
        // Before layout the height can be 0, so 100 stands in and only the proportions count. For
        // example, a height of 400 with 70 gives 280 and 120.
        const int total = divisor->height() > 0 ? divisor->height() : 100;
        divisor->setSizes({total * pct / 100, total * (100 - pct) / 100});
    }
}

// The cap is four text lines plus 8 px. For example, a line spacing of 16 gives 72 px.
void TfrmGeraArquivoTXT::ajustaLinhaErro(int linha)
{
    // Wrapped, up to four lines; the tooltip has the rest.
    DBGridLog->resizeRowToContents(linha);
    const int maxima = 4 * DBGridLog->fontMetrics().lineSpacing() + 8;
    if (DBGridLog->rowHeight(linha) > maxima)
        DBGridLog->setRowHeight(linha, maxima);
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    roda(false);
}

void TfrmGeraArquivoTXT::btnConferirClick()
{
    roda(true);
}

void TfrmGeraArquivoTXT::roda(bool conferir)
{
    // The run lets events through, so a second click during it is ignored here.
    if (m_exportacao)
        return;
    OpcoesExportacao o;
    // No selection gives an empty reference; the separator gives "==".
    o.referencia = cboMesSAGRES->currentIndex() < 0 ? QString() : cboMesSAGRES->currentText().left(2);
    o.referenciaTexto = cboMesSAGRES->currentText();
    o.empresa = edEmpresa->text().trimmed();
    o.unidade = edUnidade->text().trimmed();
    o.caminho = edCaminho->text();
    o.naoExportarIniciais = chINICIAL->isChecked();
    o.exportarElenco = chElenco->isChecked();
    // The tick counts only while the box is shown, which means entity type "1".
    o.somentePrefeitura = rzChEmpresa->isVisible() && rzChEmpresa->isChecked();

    // `e` lives on this frame. `m_exportacao` points at it only while `confere` or `executa` is
    // running, and it is reset on both exits before anything else.
    ExportacaoSagres e(Tdm::dm().Conexao, Dialogo::atual());
    // An optional hook that can adjust the export before it starts.
    if (preparaExportacao)
        preparaExportacao(e);
    m_exportacao = &e;
    lstStatus->clear();
    DBGridLog->setRowCount(0);
    pnlErro->setVisible(false);
    btnVisualizar->setVisible(false);
    btnGeraArq->setEnabled(false);
    btnConferir->setEnabled(false);
    BitVerificacao->setEnabled(false);
    btnVisualizar->setEnabled(false);
    // `GParte`'s maximum of 0 makes it a busy bar. `GTodos`'s maximum is at least 1; for example,
    // 0 files gives a maximum of 1 rather than a second busy bar. The error grid is refreshed only
    // once an error exists.
    e.progresso = [this, &e](const ProgressoExportacao &p) {
        GTodos->setMaximum(qMax(1, p.arquivos));
        GTodos->setValue(p.arquivo);
        GParte->setMaximum(0);
        lblStatus->setText(p.legenda);
        mostraStatus(e);
        if (e.houveErro())
            mostraErros(e);
    };
    ExportacaoSagres::Resultado r = ExportacaoSagres::Resultado::Parada;
    try {
        r = conferir ? e.confere(o) : e.executa(o);
    } catch (...) {
        m_exportacao = nullptr;
        mostraStatus(e);
        mostraErros(e);
        limpaProgresso();
        if (m_fecharAoTerminar)
            fechaJanela();
        throw;
    }
    m_exportacao = nullptr;
    // A close was requested during the run: nothing more is shown, because the window is going.
    if (m_fecharAoTerminar) {
        fechaJanela();
        return;
    }
    mostraStatus(e);
    mostraErros(e);
    limpaProgresso();
    // A check run reports how many findings the grid holds. Its print button stays hidden.
    if (conferir) {
        Dialogo::atual().mensagem(
            e.achados().isEmpty()
                ? QStringLiteral("Conferência concluída: nada encontrado. Nenhum arquivo foi gravado.")
                : QStringLiteral("Conferência concluída: %1 achado(s) na grade de erros. Nenhum arquivo foi gravado e "
                                 "o banco de dados ficou como estava.")
                      .arg(e.achados().size()),
            QStringLiteral("Conferir"), e.achados().isEmpty() ? Icone::Informacao : Icone::Aviso);
        return;
    }
    // Only a run ending with `ComErros` offers printing. The report is built into its own object,
    // so it outlives `e`.
    btnVisualizar->setVisible(r == ExportacaoSagres::Resultado::ComErros);
    if (r == ExportacaoSagres::Resultado::ComErros)
        m_relatorio = std::make_shared<Relatorio>(e.relatorioErros());
}

// Queued so the close happens after the click that ran the export has returned. Inside an MDI
// subwindow the frame is closed, otherwise this widget. `closeEvent` then finds no run and saves
// the layout.
void TfrmGeraArquivoTXT::fechaJanela()
{
    // Once the click that ran the export has returned.
    QWidget *janela = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    QMetaObject::invokeMethod(janela, &QWidget::close, Qt::QueuedConnection);
}

// A separate export object that `m_exportacao` does not point at, so "Cancelar" does not reach it.
void TfrmGeraArquivoTXT::BitVerificacaoClick()
{
    ExportacaoSagres e(Tdm::dm().Conexao, Dialogo::atual());
    e.verificaUnidades();
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    // With no run in progress this does nothing.
    if (m_exportacao)
        m_exportacao->para();
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    // Prints the report kept from the last run that ended with errors.
    if (m_relatorio)
        Dialogo::atual().imprime(*m_relatorio);
}

// The editor comes from BLOCO_NOTAS in the file `ArquivoVora` names. An empty path or an empty
// editor does nothing.
void TfrmGeraArquivoTXT::abreArquivo(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString arquivo = item->text(4);
    const QString editor = ArquivoIni(ArquivoVora()).valor(SECAO, QStringLiteral("BLOCO_NOTAS")).trimmed();
    if (arquivo.isEmpty() || editor.isEmpty())
        return;
    // Program and file as separate arguments: no shell, no quoting.
    ExecutaPrograma(editor, {arquivo});
}
