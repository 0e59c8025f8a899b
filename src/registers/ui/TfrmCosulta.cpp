/*
 * Lookup dialog over cds, shown in the grid through the sorting model ds. Every show runs
 * Pesquisar, which closes cds, asks AcertoEnvio::consulta for the statement built from filtro,
 * campo and the search text, binds the pattern, reopens, selects the first row and sizes the
 * columns. posicionaAtual keeps cds's current row matched to the grid's current row, mapping
 * through ds because a column sort reorders the view. Every accept path (OK, double click, Enter
 * in the grid) positions first, so the opener reads the chosen row from cds.
 */
#include "registers/ui/TfrmCosulta.h"

#include "registers/AcertoEnvio.h"
#include "shell/ErroLumar.h"
#include "shell/OrdenacaoConjunto.h"
#include "shell/Tdm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmCosulta::TfrmCosulta(QWidget *dono)
    : QDialog(dono),
      cds(QStringLiteral("cds"), Tdm::dm().Conexao),
      ds(new OrdenacaoConjunto(cds, this)),
      edPesquisa(new QLineEdit(this)),
      btnPesquisar(new QPushButton(QStringLiteral("Pesquisar"), this)),
      grdConsulta(new QTableView(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setObjectName(QStringLiteral("frmCosulta"));
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    // With a read-only dataset and NoEditTriggers, nothing in the grid can change data.
    cds.defineSomenteLeitura(true);

    grdConsulta->setModel(ds);
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    grdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height is the font height plus 6 pixels.
    grdConsulta->verticalHeader()->setDefaultSectionSize(grdConsulta->fontMetrics().height() + 6);
    grdConsulta->horizontalHeader()->setSectionsClickable(true);
    // Both filters send Enter to eventFilter: in the grid it accepts, in the search box it
    // searches.
    grdConsulta->installEventFilter(this);
    edPesquisa->installEventFilter(this);
    connect(grdConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Sorting an empty result is skipped.
        if (!cds.vazio())
            OrdenaPelaColuna(*ds, coluna);
    });
    // Keeps cds on the grid's row as the user moves, not only when accepting.
    connect(grdConsulta->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { posicionaAtual(); });
    connect(grdConsulta, &QTableView::doubleClicked, this, [this] {
        posicionaAtual();
        accept();
    });
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmCosulta::Pesquisar);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        posicionaAtual();
        accept();
    });
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmCosulta::reject);
    for (QPushButton *b : {btnPesquisar, btnOK, btnVoltar})
        b->setAutoDefault(false);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
    busca->addWidget(edPesquisa, 1);
    busca->addWidget(btnPesquisar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(busca);
    layout->addWidget(grdConsulta, 1);
    layout->addLayout(botoes);
    resize(720, 480);
}

TfrmCosulta::~TfrmCosulta() = default;

void TfrmCosulta::posicionaAtual()
{
    // ds may be sorted, so the view row is mapped to the dataset row. A negative result is
    // ignored, and cds is not moved when it is already on that row.
    const int linha = ds->linhaDoConjunto(grdConsulta->currentIndex().row());
    if (linha >= 0 && linha != cds.linhaAtual())
        cds.posiciona(linha);
}

void TfrmCosulta::Pesquisar()
{
    try {
        // Closed first so a new command can be set. If anything below throws, the error goes to
        // TrataErroBanco and the grid shows whatever state cds was left in.
        cds.fecha();
        // `campo` is the program's own text; the typed text is bound.
        const AcertoEnvio::ComandoConsulta c = AcertoEnvio::consulta(filtro, campo, edPesquisa->text());
        cds.defineComando(c.sql);
        if (c.padrao)
            cds.parametro(QStringLiteral("PESQUISA"), *c.padrao);
        cds.abre();
        if (!cds.vazio()) {
            // Selecting the first row lets OK take the first result without a click.
            grdConsulta->setCurrentIndex(ds->index(0, 0));
            posicionaAtual();
        }
        // Runs for empty results too, so the columns still get the equal split.
        DimensionarGrid();
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
}

void TfrmCosulta::DimensionarGrid()
{
    const int colunas = ds->columnCount();
    // With no columns there is nothing to size, and the division below would be by zero.
    if (colunas == 0)
        return;
    const QFontMetrics fm = grdConsulta->horizontalHeader()->fontMetrics();
    QList<int> larguras;
    QList<qint64> tamanhos;
    int usado = 0;
    qint64 soma = 0;
    for (int c = 0; c < colunas; ++c) {
        // Each column's minimum is its title's width plus one "A".
        const int w = fm.horizontalAdvance(ds->headerData(c, Qt::Horizontal).toString() + QLatin1Char('A'));
        larguras << w;
        usado += w;
        // A field's size: the longest text it holds.
        qint64 tamanho = 0;
        // Reads every cell of every column, so the cost grows with rows times columns.
        for (int r = 0; r < ds->rowCount(); ++r)
            tamanho = qMax<qint64>(tamanho, ds->index(r, c).data().toString().size());
        tamanhos << tamanho;
        soma += tamanho;
    }
    const int largura = grdConsulta->viewport()->width();
    // Counts one pixel per column for the grid lines when they are drawn.
    const int linhas = grdConsulta->showGrid() ? colunas : 0;
    if (soma == 0) {
        // When every field is empty, the width minus six "A"s is split equally, at least 20 pixels
        // per column.
        const int cada = (largura - fm.horizontalAdvance(QStringLiteral("AAAAAA"))) / colunas;
        for (int c = 0; c < colunas; ++c)
            grdConsulta->setColumnWidth(c, qMax(cada, 20));
        return;
    }
    // Space left after titles, grid lines and an 11-pixel margin, never negative, shared by
    // longest text. Example: width 700, two titles of 100 and grid shown give 700-200-2-11=487;
    // sizes 30 and 10 add 487*30/40=365 and 487*10/40=121, for widths 465 and 221.
    const int sobra = qMax(0, largura - usado - linhas - 11);
    for (int c = 0; c < colunas; ++c)
        grdConsulta->setColumnWidth(c, larguras[c] + int(sobra * tamanhos[c] / soma));
}

void TfrmCosulta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Searches on every show, so the list opens with filtro applied to whatever is already in the
    // search box.
    Pesquisar();
}

bool TfrmCosulta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (objeto == edPesquisa && enter) {
            Pesquisar();
            // Consumed, so Enter in the search box does not also reach the dialog's own Enter
            // handling.
            return true;
        }
        // Enter in the grid accepts with its current row, like OK.
        if (objeto == grdConsulta && enter) {
            posicionaAtual();
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
