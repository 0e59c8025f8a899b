/*
 * A dialog that relates the rows of one page (deduction revenues, extra revenue or extra expense)
 * to codes of a court table. The page given to the constructor picks one of three datasets, grids
 * and tables through dados(), grade() and tabelaTribunal(), and only that page's tab is visible.
 * The first show fills the entity combo, loads the court table and reads all rows. Filtrar reads
 * the rows again for the chosen entity. The GradeRelacionamento model flags COD_TCE values missing
 * from the table, F2 writes a code picked in TFLista, and lblTce shows the table's text for the
 * current code. Salvar stores the edits, and Voltar discards them.
 */
#include "registers/ui/TFM9.h"

#include "registers/TabelaTribunal.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/TFLista.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/UsoConexao.h"
#include "shell/ui/JanelaAjuda.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using Relacionamentos::Pagina;

namespace {

// The field shared by the grid column, the error check, the F2 write and the status bar.
const QString COD_TCE = QStringLiteral("COD_TCE");

// The text of the title panel. The empty return covers any value outside the three pages.
QString titulo(Pagina p)
{
    switch (p) {
    case Pagina::Deducao:
        return QStringLiteral("   Relacionamento das Receitas de Deduções");
    case Pagina::ReceitaExtra:
        return QStringLiteral("   Relacionamento da Receita Extra");
    case Pagina::DespesaExtra:
        return QStringLiteral("   Relacionamento da Despesa Extra");
    }
    return {};
}

// The window title, set on the first show.
QString legenda(Pagina p)
{
    switch (p) {
    case Pagina::Deducao:
        return QStringLiteral("Relacionamento das Receitas de Dedução");
    case Pagina::ReceitaExtra:
        return QStringLiteral("Relacionamento da Receita Extra Orçamentária");
    case Pagina::DespesaExtra:
        return QStringLiteral("Relacionamento da Despesa Extra Orçamentária");
    }
    return {};
}

// The layout is installed on the page, so each page holds exactly this one grid with no margins.
// The page must already exist, so the page members have to be declared before the grid members.
QTableView *novaGrade(QWidget *pagina, const char *nome)
{
    auto *g = new QTableView(pagina);
    g->setObjectName(QLatin1String(nome));
    auto *l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(g);
    return g;
}

}

// With CustomizeWindowHint, only the title hint is asked for, so the default frame buttons are
// dropped.
TFM9::TFM9(Pagina pagina, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pNome(new QLabel(this)),
      Panel1(new QWidget(this)),
      cboEnt(new QComboBox(this)),
      btnFiltrar(new QPushButton(QStringLiteral("Filtrar"), this)),
      btnMarcar(new QPushButton(QStringLiteral("Marcar Todos"), Panel1)),
      btnDesmarcar(new QPushButton(QStringLiteral("Desmarcar Todos"), Panel1)),
      pcPaginas(new QTabWidget(this)),
      tConta(new QWidget),
      tReceita(new QWidget),
      tDespesa(new QWidget),
      tabOrcamentaria(new QWidget),
      tabDeducao(new QWidget),
      grdReceita(novaGrade(tReceita, "grdReceita")),
      grdDespesa(novaGrade(tDespesa, "grdDespesa")),
      grdDeducao(novaGrade(tabDeducao, "grdDeducao")),
      lblTce(new QLabel(this)),
      btnSalvar(new QPushButton(QStringLiteral("&Salvar"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this)),
      btnAjuda(new QPushButton(QStringLiteral("Ajuda"), this)),
      QRRECDIS(QStringLiteral("QRRECDIS"), Tdm::dm().Conexao, {}, Relacionamentos::tabela(Pagina::ReceitaExtra),
               Relacionamentos::chaves(Pagina::ReceitaExtra)),
      QRDESDIS(QStringLiteral("QRDESDIS"), Tdm::dm().Conexao, {}, Relacionamentos::tabela(Pagina::DespesaExtra),
               Relacionamentos::chaves(Pagina::DespesaExtra)),
      QRDEDUS(QStringLiteral("QRDEDUS"), Tdm::dm().Conexao, {}, Relacionamentos::tabela(Pagina::Deducao),
              Relacionamentos::chaves(Pagina::Deducao)),
      cdsXML_RECDIS(QStringLiteral("cdsXML_RECDIS")),
      cdsXML_RECDIS_EXT(QStringLiteral("cdsXML_RECDIS_EXT")),
      cdsXML_DESDIS(QStringLiteral("cdsXML_DESDIS")),
      m_pagina(pagina),
      m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("FM9"));
    const QList<std::pair<QObject *, const char *>> nomes{
        {pNome, "pNome"}, {Panel1, "Panel1"}, {cboEnt, "cboEnt"}, {btnFiltrar, "BitAplicar"}, {btnMarcar, "btnMarcar"},
        {btnDesmarcar, "btnDesmarcar"}, {pcPaginas, "pcPaginas"}, {tConta, "tConta"}, {tReceita, "tReceita"},
        {tDespesa, "tDespesa"}, {tabOrcamentaria, "tabOrcamentaria"}, {tabDeducao, "tabDeducao"}, {lblTce, "lblTce"},
        {btnSalvar, "btnSalvar"}, {btnVoltar, "btnVoltar"}, {btnAjuda, "btnAjuda"}};
    for (const auto &[o, n] : nomes)
        o->setObjectName(QLatin1String(n));

    // The window that opens this one may have used the connection; it is
    // opened afresh by the next query, unless something still holds it.
    UsoConexao::desconectaSeLivre(Tdm::dm().Conexao);

    pNome->setText(titulo(pagina));
    pNome->setStyleSheet(QStringLiteral("QLabel { background: #336273; color: white; font: bold 12pt; padding: 8px; }"));

    pcPaginas->addTab(tConta, QStringLiteral("Contas"));
    pcPaginas->addTab(tReceita, QStringLiteral("Receita Extra"));
    pcPaginas->addTab(tDespesa, QStringLiteral("Despesa Extra"));
    pcPaginas->addTab(tabOrcamentaria, QStringLiteral("Receita Orçamentária"));
    pcPaginas->addTab(tabDeducao, QStringLiteral("Receitas de Dedução"));
    // Any page other than deductions and extra revenue falls to the expense tab. The "Contas" and
    // "Receita Orçamentária" tabs are never shown.
    QWidget *visivel = pagina == Pagina::Deducao ? tabDeducao : pagina == Pagina::ReceitaExtra ? tReceita : tDespesa;
    for (int i = 0; i < pcPaginas->count(); ++i)
        pcPaginas->setTabVisible(i, pcPaginas->widget(i) == visivel);
    pcPaginas->setCurrentWidget(visivel);

    using C = GradeRelacionamento::Coluna;
    const QString tce = QStringLiteral("PLANO TCE [F2]");
    QList<C> colunas;
    // Only the deduction page has no EXP_TCE column, which is why marking and the context menu
    // skip it. COD_TCE is column 0 there and column 1 on the other pages.
    switch (pagina) {
    case Pagina::Deducao:
        colunas = {{COD_TCE, tce, true, false, 130},
                   {QStringLiteral("CODRE"), QStringLiteral("REFERÊNCIA"), false, false, 130},
                   {QStringLiteral("FICHA"), QStringLiteral("FICHA"), false, false, 60},
                   {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA"), false, false, 0}};
        break;
    case Pagina::ReceitaExtra:
        colunas = {{QStringLiteral("EXP_TCE"), QStringLiteral("TCE"), true, true, 40},
                   {COD_TCE, tce, true, false, 130},
                   {QStringLiteral("BALCOEMP"), QStringLiteral("CONTA"), false, false, 110},
                   {QStringLiteral("FICHA"), QStringLiteral("FICHA"), false, false, 60},
                   {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA"), false, false, 330},
                   {QStringLiteral("CODRE"), QStringLiteral("COD RECEITA"), false, false, 0}};
        break;
    case Pagina::DespesaExtra:
        colunas = {{QStringLiteral("EXP_TCE"), QStringLiteral("TCE"), true, true, 40},
                   {COD_TCE, tce, true, false, 130},
                   {QStringLiteral("BALCOEMP"), QStringLiteral("CONTA"), false, false, 110},
                   {QStringLiteral("FICHA"), QStringLiteral("FICHA"), false, false, 60},
                   {QStringLiteral("NOME"), QStringLiteral("NOME"), false, false, 330},
                   {QStringLiteral("CODLO"), QStringLiteral("COD DESPESA"), false, false, 0}};
        break;
    }
    m_modelo = new GradeRelacionamento(dados(), colunas, this);
    // Only COD_TCE cells can be flagged. Until the table is loaded, every one of them counts as
    // wrong. After that, a code is wrong when localiza finds no row for it (result below 0).
    m_modelo->errado = [this](int linha, const QString &campo) {
        if (campo != COD_TCE)
            return false;
        if (!m_tabelaCarregada)
            return true;
        const QModelIndex i = dados().index(linha, dados().indiceCampo(COD_TCE));
        return TabelaTribunal::localiza(tabelaTribunal(), dados().data(i, Qt::EditRole).toString()) < 0;
    };
    // Rejected edits and dataset edit errors are both reported through TrataErroBanco.
    m_modelo->recusado = [](const QString &m) { Tdm::dm().TrataErroBanco(m); };
    dados().erroEdicao = [](const ErroLumar &e) { Tdm::dm().TrataErroBanco(e.mensagem()); };
    m_modelo->liga(*grade());
    grade()->installEventFilter(this);
    // Key events reach the grid, while mouse context-menu events reach its viewport, so both are
    // filtered.
    grade()->viewport()->installEventFilter(this);
    // The TCE bar follows both cell moves and any data change, such as an F2 write or marking.
    connect(grade()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaBarra(); });
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { atualizaBarra(); });

    // The menu items mark and then save at once. The buttons only mark, and saving waits for
    // Salvar.
    m_menu->addAction(QStringLiteral("Marcar Todos os Itens"), this, [this] {
        marcaTodos(true);
        Salvar();
    });
    m_menu->addAction(QStringLiteral("Desmarcar Todos os Itens"), this, [this] {
        marcaTodos(false);
        Salvar();
    });

    auto *entidade = new QHBoxLayout;
    entidade->addWidget(new QLabel(QStringLiteral("Entidade:"), this));
    entidade->addWidget(cboEnt, 1);
    entidade->addWidget(btnFiltrar);
    auto *marcas = new QHBoxLayout(Panel1);
    marcas->setContentsMargins(0, 0, 0, 0);
    marcas->addWidget(btnMarcar);
    marcas->addWidget(btnDesmarcar);
    entidade->addWidget(Panel1);
    cboEnt->setMinimumContentsLength(40);
    // Deductions have no EXP_TCE, so the mark buttons are hidden.
    if (pagina == Pagina::Deducao)
        Panel1->hide();

    auto *barra = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("TCE-PE: "), this);
    rotulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    barra->addWidget(rotulo);
    barra->addWidget(lblTce, 1);
    lblTce->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblTce->setMinimumHeight(lblTce->fontMetrics().height() + 8);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    for (QPushButton *b : {btnFiltrar, btnMarcar, btnDesmarcar, btnSalvar, btnVoltar, btnAjuda})
        b->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pNome);
    layout->addLayout(entidade);
    layout->addWidget(pcPaginas, 1);
    layout->addLayout(barra);
    layout->addLayout(botoes);
    resize(980, 600);

    connect(btnFiltrar, &QPushButton::clicked, this, &TFM9::BitAplicar);
    connect(btnMarcar, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(btnDesmarcar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnVoltar, &QPushButton::clicked, this, &TFM9::reject);
    // Only the page's own tab is visible, so the help topic follows the page.
    connect(btnAjuda, &QPushButton::clicked, this,
            [this] { AbreAjuda(Ajuda::topico(QStringLiteral("TFM9"), pcPaginas->currentWidget()->objectName())); });
}

TFM9::~TFM9() = default;

ConjuntoDados &TFM9::dados()
{
    switch (m_pagina) {
    case Pagina::Deducao:
        return QRDEDUS;
    case Pagina::ReceitaExtra:
        return QRRECDIS;
    case Pagina::DespesaExtra:
        return QRDESDIS;
    }
    // Reached only for a value outside the three pages.
    return QRRECDIS;
}

QTableView *TFM9::grade() const
{
    return m_pagina == Pagina::Deducao ? grdDeducao : m_pagina == Pagina::ReceitaExtra ? grdReceita : grdDespesa;
}

const PacoteDados &TFM9::tabelaTribunal() const
{
    // Deductions use cdsXML_RECDIS, extra revenue uses cdsXML_RECDIS_EXT and extra expense uses
    // cdsXML_DESDIS.
    return m_pagina == Pagina::Deducao ? cdsXML_RECDIS : m_pagina == Pagina::ReceitaExtra ? cdsXML_RECDIS_EXT : cdsXML_DESDIS;
}

QString TFM9::textoBarra() const
{
    return lblTce->text();
}

// ErroLumar supplies its own message. Any other exception shows its what() text read as UTF-8.
void TFM9::mostraErro(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const ErroLumar *>(&e))
        Tdm::dm().TrataErroBanco(erro->mensagem());
    else
        Tdm::dm().TrataErroBanco(QString::fromUtf8(e.what()));
}

void TFM9::carregaTabela()
{
    // tabelaTribunal() gives a const view of one of the member tables. The cast lets the load fill
    // that same member.
    PacoteDados &t = const_cast<PacoteDados &>(tabelaTribunal());
    try {
        m_tabelaCarregada = TabelaTribunal::carregaSeExiste(t, Relacionamentos::tipoLista(m_pagina));
    } catch (const ErroLumar &e) {
        // A failed load leaves the table unloaded, so every COD_TCE cell is flagged and the bar
        // stops updating.
        m_tabelaCarregada = false;
        Dialogo::atual().mensagem(e.mensagem(), QStringLiteral("ATENÇÃO"), Icone::Aviso);
    }
    // The flags depend on the table and on m_tabelaCarregada, so the model recomputes them after
    // every load.
    m_modelo->atualiza();
}

void TFM9::le(int empresa, bool filtrado)
{
    ConjuntoDados &cds = dados();
    // The dataset is closed first, so Relacionamentos::prepara can set the statement for this
    // page, entity and filter flag before it opens again.
    cds.fecha();
    Relacionamentos::prepara(cds, m_pagina, empresa, filtrado);
    cds.abre();
    if (!cds.vazio())
        grade()->setCurrentIndex(m_modelo->index(0, m_pagina == Pagina::Deducao ? 0 : 1));
    atualizaBarra();
}

void TFM9::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Guards against reloading on a later show, which would discard unsaved edits.
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        cboEnt->clear();
        cboEnt->addItems(Relacionamentos::itensEmpresa(Tdm::dm().Conexao));
        cboEnt->setCurrentIndex(0);
        setWindowTitle(legenda(m_pagina));
        carregaTabela();
        // The first read uses entity 0 with no filter.
        le(0, false);
    } catch (const std::exception &e) {
        mostraErro(e);
    }
}

void TFM9::BitAplicar()
{
    const std::optional<int> empresa = Relacionamentos::empresaDoItem(cboEnt->currentText());
    // An item that yields no entity number stops here with a warning, and nothing is read.
    if (!empresa) {
        Dialogo::atual().mensagem(Relacionamentos::mensagemSelecioneEntidade(), QStringLiteral("Atenção"), Icone::Aviso);
        return;
    }
    try {
        // Only the deduction page reloads its table and resets the title on each filter.
        if (m_pagina == Pagina::Deducao) {
            carregaTabela();
            setWindowTitle(QStringLiteral("Relacionamento das Receitas de Deduções"));
        }
        le(*empresa, true);
    } catch (const std::exception &e) {
        mostraErro(e);
    }
}

void TFM9::marcaTodos(bool marcar)
{
    ConjuntoDados &cds = dados();
    // Nothing to mark on deductions (no EXP_TCE), or on a closed or empty dataset.
    if (m_pagina == Pagina::Deducao || !cds.aberto() || cds.vazio())
        return;
    try {
        const int atual = cds.linhaAtual();
        // Each row is edited and posted in turn, with "S" when marking and "N" when unmarking. The
        // saved position then puts the user back on the row they were on.
        for (cds.primeiro(); !cds.eof(); cds.proximo()) {
            cds.edita();
            cds.defineValor(QStringLiteral("EXP_TCE"), marcar ? QStringLiteral("S") : QStringLiteral("N"));
            cds.posta();
        }
        // After a failure the walk stops: rows already posted keep their new value, and this move
        // back is skipped.
        cds.posiciona(atual);
    } catch (const std::exception &e) {
        mostraErro(e);
    }
    // Runs even after a failure, so the grid shows the rows that did change.
    m_modelo->atualiza();
}

bool TFM9::Salvar()
{
    try {
        Relacionamentos::salva(dados());
    } catch (const EncerrarPrograma &) {
        // EncerrarPrograma is passed on to the caller instead of being shown as a save error.
        throw;
    } catch (const std::exception &e) {
        mostraErro(e);
        // On any other failure the error is shown, the success message is skipped and false is
        // returned.
        return false;
    }
    Dialogo::atual().mensagem(Relacionamentos::mensagemSalvoPaginas(), QStringLiteral("Atenção"), Icone::Informacao);
    return true;
}

void TFM9::F2()
{
    ConjuntoDados &cds = dados();
    // F2 needs a current row to write into.
    if (!cds.aberto() || cds.vazio())
        return;
    TFLista lista(this);
    lista.TipoLista = Relacionamentos::tipoLista(m_pagina);
    switch (m_pagina) {
    case Pagina::Deducao:
        lista.pNome->setText(QStringLiteral("Códigos das Receitas de Dedução"));
        // The list's status line shows the row being related. Deductions use CODRE_REF, extra
        // revenue CODRE and extra expense CODLO, each followed by the row's name.
        lista.lblStatus->setText(cds.texto(QStringLiteral("CODRE_REF")) + QStringLiteral(" - ") + cds.texto(QStringLiteral("NOMRE")));
        // Deduction codes are narrowed to those the code filter "9" keeps, and the box is locked
        // so the user cannot change it.
        lista.edCodigo->setText(QStringLiteral("9"));
        lista.edCodigo->setEnabled(false);
        break;
    case Pagina::ReceitaExtra:
        lista.pNome->setText(QStringLiteral("Código da Receita Extra"));
        lista.lblStatus->setText(cds.texto(QStringLiteral("CODRE")) + QStringLiteral(" - ") + cds.texto(QStringLiteral("NOMRE")));
        break;
    case Pagina::DespesaExtra:
        lista.pNome->setText(QStringLiteral("Código da Despesa Extra"));
        lista.lblStatus->setText(cds.texto(QStringLiteral("CODLO")) + QStringLiteral(" - ") + cds.texto(QStringLiteral("NOME")));
        break;
    }
    if (lista.exec() != QDialog::Accepted)
        return;
    const QString codigo = lista.codigo();
    // A cancelled list or one with no current row leaves the row untouched.
    if (codigo.isEmpty())
        return;
    // The list may just have written the table.
    if (m_pagina != Pagina::Deducao)
        carregaTabela();
    try {
        // The row may already be in edit, and only a browsing row needs edita.
        if (cds.estado() == ConjuntoDados::Estado::Navegando)
            cds.edita();
        cds.defineValor(COD_TCE, codigo);
        cds.posta();
    } catch (const std::exception &e) {
        // A failed write is cancelled, so the row does not stay half-edited.
        cds.cancela();
        mostraErro(e);
    }
    m_modelo->atualiza();
    atualizaBarra();
}

void TFM9::atualizaBarra()
{
    // While the table is not loaded, the bar keeps its last text.
    if (!m_tabelaCarregada)
        return;
    ConjuntoDados &cds = dados();
    // A closed or empty dataset passes an empty code to TabelaTribunal::barra.
    const QString codigo = cds.aberto() && !cds.vazio() ? cds.texto(COD_TCE) : QString();
    lblTce->setText(TabelaTribunal::barra(tabelaTribunal(), codigo));
}

bool TFM9::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grade() || objeto == grade()->viewport()) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_F2) {
                F2();
                return true;
            }
            if (tecla == Qt::Key_F1) {
                // F1 goes through the help button, so it opens the same topic.
                btnAjuda->click();
                return true;
            }
        } else if (evento->type() == QEvent::ContextMenu && m_pagina != Pagina::Deducao) {
            m_menu->popup(static_cast<QContextMenuEvent *>(evento)->globalPos());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFM9::reject()
{
    // "&Voltar" discards what was not saved.
    dados().descarta();
    // Escape also reaches reject, so it discards unsaved edits too.
    QDialog::reject();
}
