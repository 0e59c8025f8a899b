#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

class ConjuntoDados;
class QVariant;
class QTableView;

// The grid of a relationship or correction window over its dataset: the
// chosen fields in their order with their titles, only some of them
// editable (a typed value is written into the row and posted, pending until
// the window saves), a field shown as a tick box ('S' ticked, 'N' not), no
// new rows. Rows alternate #DADAC5 (odd record numbers) and #F9F9F7, the
// current cell is #FFB66C; a cell the window marks as wrong is #FF8080, and
// red (#FF0000) when it is the current one.
class GradeRelacionamento : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString campo;
        QString titulo;
        bool editavel = false;
        bool marca = false; // 'S'/'N' as a tick box
        int largura = 0;    // pixels; 0: to its contents
    };

    GradeRelacionamento(ConjuntoDados &conjunto, QList<Coluna> colunas, QObject *pai = nullptr);

    // Puts the grid on this model and keeps the dataset's current row with it.
    void liga(QTableView &grade);

    ConjuntoDados &conjunto() const { return m_conjunto; }
    int colunaDoCampo(const QString &campo) const;

    // Whether the cell of `campo` in dataset row `linha` is wrong.
    std::function<bool(int linha, const QString &campo)> errado;
    // Checks a typed value before it reaches the dataset: the refusal's
    // message, empty when accepted.
    std::function<QString(const QString &campo, const QVariant &valor)> valida;
    // Told of a refused value.
    std::function<void(const QString &mensagem)> recusado;

    // Repaints every row (after the court table or the current cell changed).
    void atualiza();

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

private:
    QVariant valorFonte(int linha, int coluna, int papel) const;

    ConjuntoDados &m_conjunto;
    QList<Coluna> m_colunas;
    QList<int> m_fonte; // dataset column of each grid column (-1 until opened)
    QTableView *m_grade = nullptr;
    QModelIndex m_atual;
    bool m_vivo = true;
};

// Gives every row of an adjustment list `valor` in `campo`, pending until
// saved; a database error goes to TrataErroBanco.
void DefineEmTodas(ConjuntoDados &dados, const QString &campo, const QVariant &valor);
// Saves the pending rows of an adjustment list and says so; a database error
// goes to TrataErroBanco and leaves them pending. True when saved.
bool SalvaAcerto(ConjuntoDados &dados);
