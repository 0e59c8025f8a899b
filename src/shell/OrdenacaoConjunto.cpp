#include "shell/OrdenacaoConjunto.h"

#include "shell/ConjuntoDados.h"
#include "shell/ErroLumar.h"

OrdenacaoConjunto::OrdenacaoConjunto(ConjuntoDados &conjunto, QObject *pai)
    : QSortFilterProxyModel(pai), m_conjunto(conjunto)
{
    setSourceModel(&conjunto);
    setSortRole(Qt::EditRole);
    setDynamicSortFilter(true);
}

int OrdenacaoConjunto::linhaDoConjunto(int linha) const
{
    return mapToSource(index(linha, 0)).row();
}

bool OrdenacaoConjunto::lessThan(const QModelIndex &esquerda, const QModelIndex &direita) const
{
    QVariant a = esquerda.data(Qt::EditRole);
    QVariant b = direita.data(Qt::EditRole);
    const bool nuloA = !a.isValid() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool nuloB = !b.isValid() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (nuloA || nuloB)
        return nuloA && !nuloB;

    // Amounts and reals reach the grid as text, to stay exact: compare them
    // as the numbers they are.
    const int coluna = esquerda.column();
    const TipoCampo tipo = coluna < m_conjunto.campos().size() ? m_conjunto.campos()[coluna].tipo : TipoCampo::Indefinido;
    if (tipo == TipoCampo::Moeda || tipo == TipoCampo::Real) {
        try {
            const TipoCampo comoNumero = tipo == TipoCampo::Moeda ? TipoCampo::Moeda : TipoCampo::Real;
            a = ConjuntoDados::converte(a, comoNumero);
            b = ConjuntoDados::converte(b, comoNumero);
            if (tipo == TipoCampo::Moeda)
                return a.value<Moeda>() < b.value<Moeda>();
            return a.toDouble() < b.toDouble();
        } catch (const ErroConversao &) {
            // compared as text below
        }
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

void OrdenaPelaColuna(OrdenacaoConjunto &fonte, int coluna)
{
    ConjuntoDados &conjunto = fonte.conjunto();
    if (!conjunto.aberto() || coluna < 0 || coluna >= fonte.columnCount())
        return;
    const bool inverte = fonte.sortColumn() == coluna && fonte.sortOrder() == Qt::AscendingOrder;
    fonte.sort(coluna, inverte ? Qt::DescendingOrder : Qt::AscendingOrder);
    const int primeira = fonte.linhaDoConjunto(0);
    if (primeira >= 0)
        conjunto.posiciona(primeira);
}
