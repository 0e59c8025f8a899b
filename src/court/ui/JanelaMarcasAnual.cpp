/*
 * Builds the grid of withholding accounts for the annual revenue and expense windows and keeps it
 * in step with the database. The constructor makes one tick-box column for each mark that
 * MarcasRetencao::marcas gives for the window, plus the account number and its description.
 * abreMarcas then reads the accounts into m_fichas and draws each row with mostraLinha. A click
 * goes through DBGrid1CellClick, which works out the toggled marks, stores them and only then
 * updates m_fichas, so the list holds what was last stored or re-read.
 */
#include "court/ui/JanelaMarcasAnual.h"

#include "shell/Dialogo.h"
#include "shell/ErroBanco.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

JanelaMarcasAnual::JanelaMarcasAnual(MarcasRetencao::Janela janela, const QString &nome, const QString &titulo,
                                     const QString &painel, QWidget *dono)
    : JanelaPlanilhaAnual(nome, titulo, QStringLiteral("Gerar Planilha"), dono), m_janela(janela)
{
    btnGerar->setObjectName(QStringLiteral("RzBitBtn1"));
    auto *grupo = new QGroupBox(painel, this);
    auto *gl = new QVBoxLayout(grupo);
    const QList<MarcasRetencao::Marca> marcas = MarcasRetencao::marcas(janela);
    // The mark columns come first, then the account at index marcas.size() and its description
    // after it; with 3 marks, columns 0 to 2 are tick boxes, 3 is the account and 4 the
    // description.
    DBGrid1 = new QTableWidget(0, int(marcas.size()) + 2, grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QStringList titulos;
    for (const MarcasRetencao::Marca &m : marcas)
        titulos << m.titulo;
    titulos << QStringLiteral("Ficha") << QStringLiteral("Descrição da Ficha");
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: #ffffff; alternate-background-color: #eef3fb; "
                                          "selection-background-color: #c9dcf5; selection-color: black; }"));
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Each mark column is as wide as "ISSQNMM" in the grid's font, and the account column fits
    // "000000MM", so the stretched last section takes whatever width is left.
    const int largura = DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("ISSQNMM"));
    for (int c = 0; c < marcas.size(); ++c)
        DBGrid1->setColumnWidth(c, largura);
    DBGrid1->setColumnWidth(int(marcas.size()), DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("000000MM")));
    DBGrid1->setMinimumSize(DBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 42,
                            DBGrid1->fontMetrics().height() * 12);
    gl->addWidget(DBGrid1);
    corpo()->addWidget(grupo, 1);

    // Toggling is done by this handler, not by Qt: edit triggers are off and the items lack
    // Qt::ItemIsUserCheckable, so a click changes nothing until DBGrid1CellClick redraws the row.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int l, int c) { DBGrid1CellClick(l, c); });
    abreMarcas();
}

void JanelaMarcasAnual::mostraLinha(int linha, const MarcasRetencao::Ficha &f)
{
    // The tick columns follow the account's own f.marcas, and the account and description go right
    // after its last mark; only the value "S" shows as ticked, any other value as unticked.
    for (int c = 0; c < f.marcas.size(); ++c) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setData(Qt::CheckStateRole, f.marcas.at(c) == u"S" ? Qt::Checked : Qt::Unchecked);
        DBGrid1->setItem(linha, c, item);
    }
    auto *ficha = new QTableWidgetItem(QString::number(f.ficha));
    ficha->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ficha->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1->setItem(linha, int(f.marcas.size()), ficha);
    auto *descricao = new QTableWidgetItem(f.descricao);
    descricao->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    DBGrid1->setItem(linha, int(f.marcas.size()) + 1, descricao);
}

void JanelaMarcasAnual::abreMarcas()
{
    // A failed read is reported and leaves the grid with no rows rather than with rows from an
    // earlier read.
    try {
        m_fichas = MarcasRetencao::le(Tdm::dm().Conexao, m_janela);
    } catch (const std::exception &e) {
        AppException(e);
        m_fichas.clear();
    }
    DBGrid1->setRowCount(int(m_fichas.size()));
    for (int i = 0; i < m_fichas.size(); ++i)
        mostraLinha(i, m_fichas.at(i));
}

void JanelaMarcasAnual::DBGrid1CellClick(int linha, int coluna)
{
    // Clicks outside the list, or on the account or description columns, do nothing; only mark
    // columns toggle.
    if (linha < 0 || linha >= m_fichas.size())
        return;
    MarcasRetencao::Ficha &f = m_fichas[linha];
    if (coluna < 0 || coluna >= f.marcas.size())
        return;
    // The toggled marks from MarcasRetencao::alterna stay apart from f.marcas until the store
    // succeeds, so a refused store never leaves m_fichas ahead of the database.
    const QStringList novas = MarcasRetencao::alterna(f.marcas, coluna);
    try {
        MarcasRetencao::grava(Tdm::dm().Conexao, m_janela, f.ficha, novas);
        f.marcas = novas;
    } catch (const ErroBanco &e) {
        // On refusal the user sees the store's message, and then the row is re-read from the
        // database. An empty re-read keeps the old marks, and a failed re-read is only reported.
        Dialogo::atual().mensagem(MarcasRetencao::mensagemErro(e.mensagem()), QStringLiteral("Atenção"), Icone::Erro);
        try {
            const QStringList banco = MarcasRetencao::le(Tdm::dm().Conexao, m_janela, f.ficha);
            if (!banco.isEmpty())
                f.marcas = banco;
        } catch (const std::exception &erro) {
            AppException(erro);
        }
    }
    // The row is redrawn in every case, refusal included, so the ticks always show m_fichas.
    mostraLinha(linha, f);
}
