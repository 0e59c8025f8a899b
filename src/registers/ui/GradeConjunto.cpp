/*
 * Ties a read-only table view to a dataset, optionally through an ordering model, so that the
 * view's selected row and the dataset's current row follow each other. A header proxy renames
 * columns, and a delegate formats chosen columns as money. arrumaColunas recomputes column order,
 * visibility and widths whenever the shown fields, the money columns, the wide column or the model
 * change. Row numbers pass between view and dataset by walking the proxy chain in one direction or
 * the other.
 */
#include "registers/ui/GradeConjunto.h"

#include "shell/ConjuntoDados.h"
#include "shell/ErroLumar.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The grid's column titles: the field's name unless another was given.
class TitulosGrade : public QIdentityProxyModel
{
public:
    TitulosGrade(const QHash<QString, QString> &nomes, QObject *pai)
        : QIdentityProxyModel(pai), m_nomes(nomes)
    {
    }

    // Only horizontal display titles are replaced. The lookup uses the upper-cased source title,
    // matching the upper-cased keys of defineTitulo, so "nome" and "NOME" share one title.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        const QVariant titulo = QIdentityProxyModel::headerData(secao, orientacao, papel);
        if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
            return titulo;
        return m_nomes.value(titulo.toString().toUpper(), titulo.toString());
    }

private:
    // Refers to GradeConjunto's m_nomes. The proxy is a child of that object, so the hash outlives
    // it, and titles added later are seen without copying.
    const QHash<QString, QString> &m_nomes;
};

class ValorGrade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &valor, const QLocale &local) const override
    {
        // An empty or null value is shown blank rather than as 0,00.
        if (valor.toString().isEmpty())
            return {};
        try {
            // A value that converts to Moeda gets textoValor's format. Any value whose conversion
            // throws ErroConversao falls back to the default text.
            return GradeConjunto::textoValor(ConjuntoDados::converte(valor, TipoCampo::Moeda).value<Moeda>());
        } catch (const ErroConversao &) {
            return QStyledItemDelegate::displayText(valor, local);
        }
    }
};

}

// The helper is a child of the table view, so it is deleted along with it.
GradeConjunto::GradeConjunto(QTableView &grade, ConjuntoDados &conjunto, QAbstractItemModel *ordem)
    : QObject(&grade), m_grade(grade), m_conjunto(conjunto)
{
    m_titulos = new TitulosGrade(m_nomes, this);
    m_delegadoValor = new ValorGrade(this);
    m_titulos->setSourceModel(ordem ? ordem : &conjunto);
    // setModel must come before the connect below, because setModel creates the selection model
    // that is connected.
    grade.setModel(m_titulos);
    // The grid never edits cells; it only shows rows and selects them.
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.setTabKeyNavigation(false);
    // Each row is as tall as the font plus 6 pixels.
    grade.verticalHeader()->setDefaultSectionSize(grade.fontMetrics().height() + 6);

    connect(grade.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { gradeMudou(atual); });
    connect(&conjunto, &ConjuntoDados::linhaAtualMudou, this, [this](int linha) { conjuntoMudou(linha); });
    // After a reset, the columns are arranged again and the dataset's current row is selected
    // again.
    connect(m_titulos, &QAbstractItemModel::modelReset, this, [this] {
        arrumaColunas();
        conjuntoMudou(m_conjunto.linhaAtual());
    });
    // A new order keeps the dataset's current row where it is; show it.
    connect(m_titulos, &QAbstractItemModel::layoutChanged, this, [this] { conjuntoMudou(m_conjunto.linhaAtual()); });
}

void GradeConjunto::mostraCampos(const QStringList &campos)
{
    m_campos = campos;
    arrumaColunas();
}

void GradeConjunto::defineTitulo(const QString &campo, const QString &titulo)
{
    m_nomes.insert(campo.toUpper(), titulo);
}

void GradeConjunto::formataValor(const QString &campo)
{
    m_valores << campo.toUpper();
    arrumaColunas();
}

void GradeConjunto::defineCampoLargo(const QString &campo)
{
    m_largo = campo.toUpper();
    arrumaColunas();
}

QString GradeConjunto::textoValor(const Moeda &valor)
{
    const Moeda zero;
    const bool negativo = valor < zero;
    // texto(2, ',') gives the magnitude with two decimals and a comma.
    QString digitos = (negativo ? -valor : valor).texto(2, u',');
    const qsizetype virgula = digitos.indexOf(u',');
    // Dots are inserted every three digits, moving left from the comma. "1234567,89" has its comma
    // at index 7, so dots go at 4 and then at 1, giving "1.234.567,89". Moving leftwards keeps
    // earlier positions valid, and with no comma (index -1) nothing is inserted.
    for (qsizetype p = virgula - 3; p > 0; p -= 3)
        digitos.insert(p, u'.');
    // "-0,00" is not written: a value that rounds to zero is 0,00.
    return negativo && digitos != QStringLiteral("0,00") ? u'-' + digitos : digitos;
}

void GradeConjunto::arrumaColunas()
{
    QHeaderView *cabecalho = m_grade.horizontalHeader();
    for (int c = 0; c < m_conjunto.columnCount(); ++c) {
        const QString nome = m_conjunto.headerData(c, Qt::Horizontal).toString().toUpper();
        // Each call resets every column's delegate from m_valores, matching on the upper-cased
        // field name.
        m_grade.setItemDelegateForColumn(c, m_valores.contains(nome) ? m_delegadoValor : nullptr);
        if (m_campos.isEmpty())
            continue;
        // With a field list, every column is hidden here and the listed ones are shown below; with
        // no list, visibility is left as it is.
        m_grade.setColumnHidden(c, true);
    }
    int posicao = 0;
    for (const QString &campo : std::as_const(m_campos)) {
        // Fields the dataset lacks are skipped. Each field found moves to the next visual place,
        // so the grid follows the list's order.
        const int c = m_conjunto.indiceCampo(campo);
        if (c < 0)
            continue;
        m_grade.setColumnHidden(c, false);
        cabecalho->moveSection(cabecalho->visualIndex(c), posicao++);
    }
    // Widths by the rows shown: codes as wide as they are, the wide column
    // the rest; a person can still drag each one.
    QString largoNome = m_largo;
    if (largoNome.isEmpty()) {
        // A list of people or entities: the name; of codes: the description.
        for (const char *campo : {"NOME", "DESCRICAO"}) {
            const int c = m_conjunto.indiceCampo(QLatin1String(campo));
            if (c >= 0 && !m_grade.isColumnHidden(c)) {
                largoNome = QLatin1String(campo);
                break;
            }
        }
    }
    // With no wide column, the last visible section takes the spare width.
    cabecalho->setStretchLastSection(largoNome.isEmpty());
    for (int c = 0; c < m_conjunto.columnCount(); ++c) {
        if (m_grade.isColumnHidden(c))
            continue;
        const bool largo = !largoNome.isEmpty() && m_conjunto.headerData(c, Qt::Horizontal).toString().toUpper() == largoNome;
        if (largo) {
            cabecalho->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            cabecalho->setSectionResizeMode(c, QHeaderView::Interactive);
            // The width is fitted to the rows present at arrangement time; rows that arrive later
            // do not resize the column.
            m_grade.resizeColumnToContents(c);
        }
    }
}

int GradeConjunto::linhaDoConjunto(int linha) const
{
    QModelIndex indice = m_titulos->index(linha, 0);
    // Maps the index down through each proxy until it reaches a model that is not a proxy, and
    // returns the row there. A grid row out of range gives -1.
    for (const QAbstractItemModel *modelo = m_titulos; indice.isValid();) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(modelo);
        if (!proxy)
            return indice.row();
        indice = proxy->mapToSource(indice);
        modelo = proxy->sourceModel();
    }
    return -1;
}

int GradeConjunto::linhaDaGrade(int linhaConjunto) const
{
    QList<const QAbstractProxyModel *> cadeia;
    // Walks from the outer header proxy inwards and prepends each proxy, so cadeia starts with the
    // one nearest the dataset.
    for (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(m_titulos); proxy;
         proxy = qobject_cast<const QAbstractProxyModel *>(proxy->sourceModel()))
        cadeia.prepend(proxy);
    if (cadeia.isEmpty())
        return -1;
    QModelIndex indice = cadeia.first()->sourceModel()->index(linhaConjunto, 0);
    for (const QAbstractProxyModel *proxy : std::as_const(cadeia))
        indice = proxy->mapFromSource(indice);
    // A row that some proxy leaves out maps to an invalid index, which gives -1.
    return indice.isValid() ? indice.row() : -1;
}

void GradeConjunto::gradeMudou(const QModelIndex &atual)
{
    if (!atual.isValid() || !m_conjunto.aberto())
        return;
    const int linha = linhaDoConjunto(atual.row());
    // Repositioning only when the row differs keeps this method and conjuntoMudou from driving
    // each other round.
    if (linha >= 0 && linha != m_conjunto.linhaAtual())
        m_conjunto.posiciona(linha);
}

void GradeConjunto::conjuntoMudou(int linha)
{
    const int linhaGrade = linha >= 0 ? linhaDaGrade(linha) : -1;
    QItemSelectionModel *selecao = m_grade.selectionModel();
    // With no current dataset row, or one that is not in the grid, the selection is cleared.
    if (linhaGrade < 0) {
        selecao->clear();
        return;
    }
    // If the row is already current and selected, nothing is set, so no currentRowChanged comes
    // back to gradeMudou.
    if (selecao->currentIndex().row() == linhaGrade && selecao->isRowSelected(linhaGrade))
        return;
    int coluna = 0;
    // Takes the first visible column, so the current cell and the scrollTo target lie in a column
    // that is shown.
    while (coluna < m_titulos->columnCount() && m_grade.isColumnHidden(coluna))
        ++coluna;
    const QModelIndex indice = m_titulos->index(linhaGrade, coluna);
    selecao->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grade.scrollTo(indice);
}
