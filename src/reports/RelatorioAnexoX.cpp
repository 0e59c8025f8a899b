/*
 * Builds the annex TC-10 report for a month that AnexoCaixa::mesExigido must supply; when it
 * supplies none, gera returns a refusal without reading anything. One grouped query over DESALD
 * sums, per appropriation and up to the month, the positive and negative changes both within the
 * month and in total. Each result row becomes one line. Rows arrive ordered by unit, and Quebras
 * opens and closes a group whenever the unit code changes, before a grand total ends the report.
 */
#include "reports/RelatorioAnexoX.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

ResultadoRelatorio RelatorioAnexoX::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoX::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                         Dialogo &dialogo)
{
    const int mes = AnexoCaixa::mesExigido(parametros, dialogo);
    if (!mes)
        return ResultadoRelatorio::recusa();
    // The year is used only for the header's reference month.
    const int ano = exercicio(conexao, parametros);
    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, rotulo(), titulo(), mesRef(mes, ano));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Ficha"), 0.6, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Categoria"), 1.1);
    r.adicionaColuna(QStringLiteral("Descrição"), 3.4);
    r.adicionaColuna(QStringLiteral("No Período"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("No Ano"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("No Período"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("No Ano"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaFaixaTitulo(QStringLiteral("----------------- Suplementações ---------------"), 3, 4);
    r.adicionaFaixaTitulo(QStringLiteral("----------------- Reduções ---------------"), 5, 6);

    // The reductions are summed as positive amounts.
    Consulta q(conexao, QStringLiteral(
        "select dd.poder, p.nome as nomepoder, o.poder || o.orgao as orgao, o.nome as nomeorgao, dd.codlo, "
        "u.nome as nomeunidade, dd.ficha, dd.catec, c.nome as Categoria, "
        "sum(case when extract(month from x.dtlan) = ? and x.valor > 0 then x.valor else 0 end) as SuplePosPer, "
        "sum(case when extract(month from x.dtlan) = ? and x.valor < 0 then -x.valor else 0 end) as SupleNegPer, "
        "sum(case when x.valor > 0 then x.valor else 0 end) as SuplePosAtu, "
        "sum(case when x.valor < 0 then -x.valor else 0 end) as SupleNegAtu "
        "from desald x "
        "inner join desdis dd on dd.ficha = x.ficha "
        "inner join tabpoder p on p.poder = dd.poder "
        "inner join taborgao o on o.poder = dd.poder and o.orgao = dd.orgao "
        "inner join tabunidade u on u.codlo = dd.codlo "
        "inner join tabcatec c on c.catec = dd.catec "
        "where extract(month from x.dtlan) <= ? "
        "group by dd.poder, p.nome, o.poder, o.orgao, o.nome, dd.codlo, u.nome, dd.ficha, dd.catec, c.nome "
        "order by dd.poder, o.orgao, dd.codlo, dd.ficha"));
    // All three placeholders take the month. The first two select the month's own changes, and the
    // third limits every sum to months up to and including it.
    q.parametro(0, mes);
    q.parametro(1, mes);
    q.parametro(2, mes);
    AnexoOrcamentario::abre(q, dialogo);
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    // A null sum shows as a default Moeda rather than an empty cell.
    const auto m = [&q](int c) { return celula(q.nulo(c) ? Moeda() : q.moeda(c)); };
    QStringList legenda;
    Quebras quebras(
        1, [&](int) { r.iniciaGrupo(legenda); }, [&](int) { r.fechaGrupo(QStringLiteral("Total ")); });
    // legenda is set before quebras.linha because the group-opening callback reads it by
    // reference. A group opened at this row therefore carries this row's poder, órgão and unidade
    // captions.
    while (q.proximo()) {
        legenda = {t(0) + QStringLiteral("  ") + t(1), t(2) + QStringLiteral("  ") + t(3),
                   t(4) + QStringLiteral("  ") + t(5)};
        quebras.linha({t(4)});
        // Query columns 9 to 12 are period plus, period minus, year plus and year minus. They are
        // output in the order 9, 11, 10, 12 to match the column layout of supplementations first,
        // then reductions.
        r.adicionaLinha({q.inteiro(6), t(7), t(8), m(9), m(11), m(10), m(12)});
    }
    q.fecha();
    // termina closes the last group, which no later change of unit would close.
    quebras.termina();
    r.adicionaTotalGeral(QStringLiteral("TOTAL GERAL"));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
