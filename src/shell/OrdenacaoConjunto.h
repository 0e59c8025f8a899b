#pragma once

#include <QSortFilterProxyModel>

class ConjuntoDados;

// The rows of a dataset in the order a grid shows them (the grid's data
// source): a grid shows this model instead of the dataset itself, and a
// click on a column title reorders it with OrdenaPelaColuna. Values are
// compared by their kind: amounts and numbers as numbers, dates as dates,
// texts by the workstation's collation; an empty value comes first.
class OrdenacaoConjunto : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit OrdenacaoConjunto(ConjuntoDados &conjunto, QObject *pai = nullptr);

    ConjuntoDados &conjunto() const { return m_conjunto; }
    // The dataset's row shown at `linha` of the grid; -1 when there is none.
    int linhaDoConjunto(int linha) const;

protected:
    bool lessThan(const QModelIndex &esquerda, const QModelIndex &direita) const override;

private:
    ConjuntoDados &m_conjunto;
};

// The column title click of a grid: a click on a column sorts ascending by
// it, every further click on the same column reverses the order. A list
// sorted by one column beforehand (sort(coluna)) counts as sorted ascending
// by it. Then the first row of the new order becomes the dataset's current
// row. Nothing happens while the dataset is closed.
void OrdenaPelaColuna(OrdenacaoConjunto &fonte, int coluna);
