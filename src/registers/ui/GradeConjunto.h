#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class ConjuntoDados;
class Moeda;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QIdentityProxyModel;
class QModelIndex;
class QTableView;

// A read-only grid over a dataset, as the lookup windows show their lists:
// whole rows selected one at a time, nothing edited in place, and the grid's
// current row and the dataset's current row kept together both ways (the
// row a person picks is the one the opener reads). `ordem` is the model
// between the dataset and the grid when the grid sorts (an
// OrdenacaoConjunto), null when it shows the dataset's own order.
class GradeConjunto : public QObject
{
    Q_OBJECT
public:
    GradeConjunto(QTableView &grade, ConjuntoDados &conjunto, QAbstractItemModel *ordem = nullptr);

    // Only these fields, in this order (all of them when never called).
    void mostraCampos(const QStringList &campos);
    // A column title other than the field's name.
    void defineTitulo(const QString &campo, const QString &titulo);
    // Amounts shown as "#,0.00;-#,0.00": 1.234,50 and -0,75.
    void formataValor(const QString &campo);
    // The column that takes the width the others leave (a name, a
    // description); the others are as wide as their contents. Without one,
    // every column is as wide as its contents.
    void defineCampoLargo(const QString &campo);

    // The dataset's row shown at `linha` of the grid, -1 when none; and back.
    int linhaDoConjunto(int linha) const;
    int linhaDaGrade(int linhaConjunto) const;

    static QString textoValor(const Moeda &valor);

private:
    void arrumaColunas();
    void gradeMudou(const QModelIndex &atual);
    void conjuntoMudou(int linha);

    QTableView &m_grade;
    ConjuntoDados &m_conjunto;
    QIdentityProxyModel *m_titulos;
    QAbstractItemDelegate *m_delegadoValor;
    QStringList m_campos;
    QStringList m_valores;
    QString m_largo;
    QHash<QString, QString> m_nomes;
};
