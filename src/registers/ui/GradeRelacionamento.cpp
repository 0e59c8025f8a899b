/*
 * Adapts a ConjuntoDados into a table model for a QTableView, matching each grid column to a
 * dataset column by field name, case-insensitively, on every read and write. The constructor
 * passes the dataset's resets and row changes on as full resets and its cell changes as whole-row
 * repaints, and drops to zero rows once the dataset is destroyed. liga() attaches a view, moves
 * the dataset's current row along with the view's current cell, and repaints the rows left and
 * entered so the current-cell colour follows. Edits go through setData(), which turns a tick into
 * 'S' or 'N', asks the optional valida and writes into the dataset row.
 */
#include "registers/ui/GradeRelacionamento.h"

#include "registers/ListasAcerto.h"
#include "registers/Relacionamentos.h"
#include "shell/ConjuntoDados.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVariant>

GradeRelacionamento::GradeRelacionamento(ConjuntoDados &conjunto, QList<Coluna> colunas, QObject *pai)
    : QAbstractTableModel(pai), m_conjunto(conjunto), m_colunas(std::move(colunas))
{
    // Inserted, removed or reordered rows change what every row number means, so each such change
    // in the dataset becomes a full reset here rather than a matching row signal.
    const auto reinicia = [this] {
        beginResetModel();
        endResetModel();
    };
    // A window's dataset may go before the grid that shows it.
    connect(&m_conjunto, &QObject::destroyed, this, [this] {
        beginResetModel();
        // Cleared inside the reset so that the views' requery after endResetModel() finds
        // rowCount() zero, and setData() refuses from then on.
        m_vivo = false;
        endResetModel();
    });
    connect(&m_conjunto, &QAbstractItemModel::modelReset, this, reinicia);
    connect(&m_conjunto, &QAbstractItemModel::rowsInserted, this, reinicia);
    connect(&m_conjunto, &QAbstractItemModel::rowsRemoved, this, reinicia);
    connect(&m_conjunto, &QAbstractItemModel::layoutChanged, this, reinicia);
    // Widened to whole rows because grid columns do not line up with dataset columns; row numbers
    // are the same in both.
    connect(&m_conjunto, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &de, const QModelIndex &ate) {
        if (columnCount() > 0)
            emit dataChanged(index(de.row(), 0), index(ate.row(), columnCount() - 1));
    });
}

void GradeRelacionamento::liga(QTableView &grade)
{
    m_grade = &grade;
    grade.setModel(this);
    // With no selection only the current cell stands out, and data() paints it itself through
    // BackgroundRole.
    grade.setSelectionMode(QAbstractItemView::NoSelection);
    grade.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Rows six pixels taller than a line of the grid's font: 22 for a 16-pixel font.
    grade.verticalHeader()->setDefaultSectionSize(grade.fontMetrics().height() + 6);
    grade.verticalHeader()->setVisible(false);
    grade.horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas[c].largura > 0)
            grade.setColumnWidth(c, m_colunas[c].largura);
    connect(grade.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                // Kept for data(), which compares every cell with it to choose the current-cell
                // colour.
                m_atual = atual;
                if (!m_vivo)
                    return;
                // The dataset is moved only when the row differs, so moving along a row calls no
                // posiciona. A refusal (ErroLumar) goes to recusado when set; the grid's current
                // cell is not moved back.
                if (atual.isValid() && atual.row() != m_conjunto.linhaAtual()) {
                    try {
                        m_conjunto.posiciona(atual.row());
                    } catch (const ErroLumar &e) {
                        if (recusado)
                            recusado(QString::fromUtf8(e.what()));
                    }
                }
                if (anterior.isValid())
                    emit dataChanged(index(anterior.row(), 0), index(anterior.row(), columnCount() - 1));
                if (atual.isValid())
                    emit dataChanged(index(atual.row(), 0), index(atual.row(), columnCount() - 1));
            });
}

int GradeRelacionamento::colunaDoCampo(const QString &campo) const
{
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas[c].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void GradeRelacionamento::atualiza()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int GradeRelacionamento::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() || !m_vivo ? 0 : m_conjunto.rowCount();
}

int GradeRelacionamento::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant GradeRelacionamento::valorFonte(int linha, int coluna, int papel) const
{
    // Looked up on each call, so a field the dataset lacks shows as an empty cell.
    const int c = m_conjunto.indiceCampo(m_colunas[coluna].campo);
    if (c < 0)
        return {};
    return m_conjunto.data(m_conjunto.index(linha, c), papel);
}

QVariant GradeRelacionamento::data(const QModelIndex &indice, int papel) const
{
    // The row check also covers a destroyed dataset, whose rowCount() is zero.
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const Coluna &col = m_colunas[indice.column()];
    const bool atual = m_atual.isValid() && m_atual.row() == indice.row() && m_atual.column() == indice.column();
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (col.marca)
            return {};
        return valorFonte(indice.row(), indice.column(), papel);
    case Qt::CheckStateRole:
        if (!col.marca)
            return {};
        // Only "S" after trimming ticks the box; "N", empty, null or any other text shows it
        // cleared.
        return valorFonte(indice.row(), indice.column(), Qt::EditRole).toString().trimmed() == QLatin1String("S")
            ? Qt::Checked
            : Qt::Unchecked;
    case Qt::BackgroundRole: {
        // Without errado no cell is wrong. The current cell's colour wins over the stripe, and
        // being wrong turns it from orange to red.
        const bool mal = errado && errado(indice.row(), col.campo);
        if (atual)
            return QBrush(mal ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0xB6, 0x6C));
        if (mal)
            return QBrush(QColor(0xFF, 0x80, 0x80));
        // The first row is record number 1, an odd one.
        return QBrush(indice.row() % 2 == 0 ? QColor(0xDA, 0xDA, 0xC5) : QColor(0xF9, 0xF9, 0xF7));
    }
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant GradeRelacionamento::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas[secao].titulo;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool GradeRelacionamento::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || !m_vivo)
        return false;
    const Coluna &col = m_colunas[indice.column()];
    if (!col.editavel)
        return false;
    QVariant v = valor;
    if (col.marca) {
        if (papel != Qt::CheckStateRole)
            return false;
        // A click on a ticked box sends Qt::Unchecked and writes "N"; an empty box clicked writes
        // "S".
        v = Qt::CheckState(valor.toInt()) == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N");
    } else if (papel != Qt::EditRole) {
        return false;
    }
    // valida gets the converted value, so a tick box is checked as "S" or "N"; any non-empty
    // answer refuses the edit and reaches recusado.
    if (valida) {
        const QString recusa = valida(col.campo, v);
        if (!recusa.isEmpty()) {
            if (recusado)
                recusado(recusa);
            return false;
        }
    }
    const int c = m_conjunto.indiceCampo(col.campo);
    if (c < 0)
        return false;
    // Always written as EditRole; on success the whole row repaints, since errado may mark other
    // cells of it by the new value.
    const bool ok = m_conjunto.setData(m_conjunto.index(indice.row(), c), v, Qt::EditRole);
    if (ok)
        emit dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
    return ok;
}

Qt::ItemFlags GradeRelacionamento::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Coluna &col = m_colunas[indice.column()];
    // A tick-box column is checkable even when not editavel; setData() then refuses the click.
    if (col.marca)
        f |= Qt::ItemIsUserCheckable;
    else if (col.editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

void DefineEmTodas(ConjuntoDados &dados, const QString &campo, const QVariant &valor)
{
    // A closed dataset is left alone. Rows are edited, set and posted in turn from the first; an
    // ErroLumar stops the loop there, and the rows before it keep the new value, pending.
    if (!dados.aberto())
        return;
    try {
        for (dados.primeiro(); !dados.eof(); dados.proximo()) {
            dados.edita();
            dados.defineValor(campo, valor);
            dados.posta();
        }
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
}

// EncerrarPrograma always passes through; the saved message appears only when
// Relacionamentos::salva returned without throwing.
bool SalvaAcerto(ConjuntoDados &dados)
{
    try {
        Relacionamentos::salva(dados);
    } catch (const EncerrarPrograma &) {
        throw;
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
        return false;
    }
    Dialogo::atual().mensagem(ListasAcerto::mensagemSalvo(), QStringLiteral("Atenção"), Icone::Informacao);
    return true;
}
