#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The whole result of a statement, kept after its dataset and connection are
// closed: the column names and every row's values (a null column is an
// invalid QVariant). Columns are found by name without regard to case.
class ResultadoConsulta
{
public:
    ResultadoConsulta() = default;
    explicit ResultadoConsulta(QStringList colunas);

    const QStringList &colunas() const { return m_colunas; }
    // -1 when there is no column of that name.
    int coluna(const QString &nome) const;

    void acrescenta(QVariantList valores);
    int registros() const { return int(m_linhas.size()); }
    bool vazio() const { return m_linhas.isEmpty(); }

    // A column that the statement did not give raises ErroConjuntoDados
    // ("Field 'X' not found"), as a missing field of a dataset does.
    QVariant valor(int linha, const QString &coluna) const;
    // The value as text; null gives an empty text.
    QString texto(int linha, const QString &coluna) const;

private:
    QStringList m_colunas;
    QList<QVariantList> m_linhas;
};
