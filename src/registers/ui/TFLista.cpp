/*
 * A dialog for picking one code from a court code table. Pesquisa loads the table into cdsDados
 * through TabelaTribunal, and filtra narrows it into m_linhas, which holds the cdsDados row
 * numbers that match the code and description boxes. ModeloLista reads m_linhas and cdsDados back
 * through its TFLista reference, so grid row r shows table row m_linhas[r]. Every show reloads and
 * refilters. Each way of closing goes through done, which keeps the dialog open while the current
 * row is synthetic.
 */
#include "registers/ui/TFLista.h"

#include "registers/TabelaTribunal.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The rows of the list as the grid shows them.
class ModeloLista : public QAbstractTableModel
{
public:
    // The dialog is the Qt parent, so it owns the model. The reference gives data() live access to
    // linhas() and cdsDados.
    ModeloLista(TFLista &lista) : QAbstractTableModel(&lista), m_lista(lista) {}

    // Called after m_linhas is replaced, so the view drops its old rows and asks for the row count
    // again.
    void reinicia()
    {
        beginResetModel();
        endResetModel();
    }
    // Both the old and the new row repaint both columns, because the current-row background moves
    // between them. For example, going from 3 to 5 repaints rows 3 and 5. A row of -1 or one past
    // the end is skipped.
    void defineAtual(int linha)
    {
        const int anterior = m_atual;
        m_atual = linha;
        for (int l : {anterior, linha})
            if (l >= 0 && l < rowCount())
                emit dataChanged(index(l, 0), index(l, 1));
    }

    // A valid parent means a child row, and a flat table has none, so the count there is 0.
    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_lista.linhas().size()); }
    int columnCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        // Grid rows are positions in m_linhas, so each one is translated to its cdsDados row
        // first.
        if (!i.isValid() || i.row() >= rowCount())
            return {};
        const int linha = m_lista.linhas().at(i.row());
        const bool sintetica = TabelaTribunal::sintetico(m_lista.cdsDados, linha);
        const bool atual = i.row() == m_atual;
        switch (papel) {
        case Qt::DisplayRole:
            return m_lista.cdsDados.texto(linha, i.column() == 0 ? QStringLiteral("CODIGO") : QStringLiteral("DESCRICAO"));
        // Synthetic rows keep their own colour even when current. Other rows are marked when
        // current, and otherwise alternate by grid row, not table row.
        case Qt::BackgroundRole:
            if (sintetica)
                return QBrush(QColor(0x53, 0xA6, 0xA7));
            if (atual)
                return QBrush(QColor(0xFF, 0xB6, 0x6C));
            return QBrush(i.row() % 2 == 0 ? QColor(0xDA, 0xDA, 0xC5) : QColor(0xF9, 0xF9, 0xF7));
        case Qt::ForegroundRole:
            // The text turns blue only on a synthetic row that is also current, because that row's
            // background is not the current-row colour.
            return QBrush(sintetica && atual ? QColor(Qt::blue) : QColor(Qt::black));
        default:
            return {};
        }
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return secao == 0 ? QStringLiteral(" Código") : QStringLiteral(" Descrição");
        return QAbstractTableModel::headerData(secao, o, papel);
    }

private:
    TFLista &m_lista;
    int m_atual = -1;
};

TFLista::TFLista(QWidget *dono)
    : QDialog(dono),
      cdsDados(QStringLiteral("cdsDados")),
      pNome(new QLabel(this)),
      lblStatus(new QLabel(this)),
      edCodigo(new QLineEdit(this)),
      edDescricao(new QLineEdit(this)),
      btnPesquisa(new QPushButton(QStringLiteral("Pesquisa"), this)),
      grdDados(new QTableView(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this)),
      m_modelo(new ModeloLista(*this))
{
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    const QList<std::pair<QObject *, const char *>> nomes{
        {pNome, "pNome"}, {lblStatus, "lblStatus"}, {edCodigo, "edCodigo"}, {edDescricao, "edDescricao"},
        {btnPesquisa, "btnPesquisa"}, {grdDados, "grdDados"}, {btnOK, "btnOK"}, {btnVoltar, "btnVoltar"}};
    for (const auto &[o, n] : nomes)
        o->setObjectName(QLatin1String(n));

    pNome->setStyleSheet(QStringLiteral("QLabel { background: #336273; color: white; font-weight: bold; padding: 6px; }"));
    lblStatus->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1d2b2b; }"));
    lblStatus->setWordWrap(true);

    grdDados->setModel(m_modelo);
    // The current row is painted by the model (orange, or teal for a
    // synthetic code), not by the selection.
    grdDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDados->setSelectionMode(QAbstractItemView::NoSelection);
    grdDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDados->verticalHeader()->setVisible(false);
    grdDados->verticalHeader()->setDefaultSectionSize(grdDados->fontMetrics().height() + 6);
    grdDados->horizontalHeader()->setStretchLastSection(true);
    // The code column is sized to the width of a sample code mask in the grid's font.
    grdDados->setColumnWidth(0, grdDados->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00.00.00")));
    grdDados->installEventFilter(this);
    // Moving the current row in the view tells the model which row to paint as current.
    connect(grdDados->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { m_modelo->defineAtual(atual.row()); });
    connect(grdDados, &QTableView::doubleClicked, this, [this] { done(Accepted); });

    // The filter gives Enter and Down in the boxes the behaviour set in eventFilter.
    for (QLineEdit *e : {edCodigo, edDescricao})
        e->installEventFilter(this);
    // Typing a code refilters the loaded rows at once without reloading. The description box is
    // applied only by Enter or the Pesquisa button, which also reload.
    connect(edCodigo, &QLineEdit::textChanged, this, [this] { filtra(); });
    connect(btnPesquisa, &QPushButton::clicked, this, &TFLista::Pesquisa);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { done(Rejected); });
    // With no auto-default button, Enter in a box is not taken as a button press.
    for (QPushButton *b : {btnPesquisa, btnOK, btnVoltar})
        b->setAutoDefault(false);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Código:"), this));
    busca->addWidget(edCodigo);
    busca->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    busca->addWidget(edDescricao, 1);
    busca->addWidget(btnPesquisa);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pNome);
    layout->addWidget(lblStatus);
    layout->addLayout(busca);
    layout->addWidget(grdDados, 1);
    layout->addLayout(botoes);
    resize(760, 520);
}

TFLista::~TFLista() = default;

const QList<int> &TFLista::linhas() const
{
    return m_linhas;
}

int TFLista::linhaAtual() const
{
    // Example: with m_linhas {2, 7, 9}, grid row 1 gives table row 7. With no current index, row()
    // is -1 and -1 is returned.
    const int r = grdDados->currentIndex().row();
    return r >= 0 && r < m_linhas.size() ? m_linhas.at(r) : -1;
}

QString TFLista::codigo() const
{
    const int linha = linhaAtual();
    return linha < 0 ? QString() : cdsDados.texto(linha, QStringLiteral("CODIGO"));
}

void TFLista::Pesquisa()
{
    try {
        // The "no file" message appears only when the file is missing and the kind has no default
        // table to fall back on.
        const bool achou = TabelaTribunal::carrega(cdsDados, TipoLista);
        if (!achou && !TabelaTribunal::temPadrao(TipoLista))
            Dialogo::atual().mensagem(TabelaTribunal::mensagemSemArquivo(), QStringLiteral("ATENÇÃO"), Icone::Informacao);
    } catch (const ErroLumar &e) {
        // On a read error the list falls back to TabelaTribunal::padrao with an empty kind and
        // shows the error as a warning.
        cdsDados = TabelaTribunal::padrao(QString());
        Dialogo::atual().mensagem(QString::fromUtf8(e.what()), QStringLiteral("ATENÇÃO"), Icone::Aviso);
    }
    // Runs on every path, so the grid always matches what cdsDados holds now.
    filtra();
}

void TFLista::filtra()
{
    m_linhas = TabelaTribunal::filtra(cdsDados, edCodigo->text(), edDescricao->text());
    // The current mark is cleared before anything is selected, so no row of the old list stays
    // painted. The first row, if any, then becomes current and marked.
    m_modelo->reinicia();
    m_modelo->defineAtual(-1);
    if (!m_linhas.isEmpty()) {
        grdDados->setCurrentIndex(m_modelo->index(0, 0));
        m_modelo->defineAtual(0);
    }
}

void TFLista::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Runs on every show, after the opener has set TipoLista and edCodigo.
    Pesquisa();
}

bool TFLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Enter in the grid accepts through done, so the synthetic-row check still applies.
        if (objeto == grdDados && enter) {
            done(Accepted);
            return true;
        }
        if (objeto == edCodigo || objeto == edDescricao) {
            if (enter) {
                Pesquisa();
                return true;
            }
            // Down leaves the search boxes for the grid, so the user can move through the rows.
            if (tecla == Qt::Key_Down) {
                grdDados->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The check runs for any result, so "&Voltar", Escape and OK all leave the dialog open while a
// synthetic row is current.
void TFLista::done(int resultado)
{
    // A summary code is never related: the list stays open on it.
    if (TabelaTribunal::sintetico(cdsDados, linhaAtual())) {
        Dialogo::atual().mensagem(TabelaTribunal::mensagemSintetica(), QStringLiteral("Atenção"), Icone::Aviso);
        return;
    }
    QDialog::done(resultado);
}
