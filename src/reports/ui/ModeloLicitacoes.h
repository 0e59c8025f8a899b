#pragma once

#include "shell/PacoteDados.h"

#include <QAbstractTableModel>

// The rows of the tender file as an editable table: the six fields with
// their grid titles; memos shown on one line (their lines joined by " / "),
// amounts as 1.234,56 and typed with a comma or a point.
class ModeloLicitacoes : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna { Processo, Modalidade, Participantes, Vencedora, Inicial, Aditivos, Colunas };

    explicit ModeloLicitacoes(QObject *pai = nullptr);

    void definePacote(const PacoteDados &pacote);
    const PacoteDados &pacote() const { return m_pacote; }
    void defineSomenteLeitura(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }

    static bool ehMemo(int coluna) { return coluna == Participantes || coluna == Vencedora; }
    // The grid title and its width in characters.
    static QString titulo(int coluna);
    static int largura(int coluna);

    // A blank row at the end; its position.
    int acrescentaLinha();
    void removeLinha(int linha);
    bool linhaVazia(int linha) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

private:
    PacoteDados m_pacote;
    bool m_somenteLeitura = false;
};
