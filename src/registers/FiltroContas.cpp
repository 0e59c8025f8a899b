#include "registers/FiltroContas.h"

#include "shell/FuncoesJanela.h"

FiltroPesquisa FiltroContas::condicoes() const
{
    FiltroPesquisa f;
    if (!EmBranco(conta))
        f.like(QStringLiteral("DESCON.CONTA"), conta);
    if (!EmBranco(recurso))
        f.like(QStringLiteral("DESCON.RECUR"), recurso);
    if (!EmBranco(banco))
        f.igual(QStringLiteral("DESCON.BANCO"), banco);
    // The types are the list's own items, never typed text.
    f.condicao(CondicaoLista(tipos, QStringLiteral("DESCON.TIPO")));
    if (!EmBranco(grupo))
        f.comecaCom(QStringLiteral("DESCON.VINGRUPO"), grupo, true);
    if (!EmBranco(codigo))
        f.comecaCom(QStringLiteral("DESCON.VINCODIGO"), codigo, true);
    if (!EmBranco(patrimonio))
        f.comecaCom(QStringLiteral("DESCON.BALCO"), patrimonio);
    return f;
}

void FiltroContas::aplica(ConjuntoDados &cds) const
{
    condicoes().aplica(cds, comandoBase());
}
