/*
 * Builds Table 2 from two queries on the same reference date. First, listas collects every
 * supplier's commitment numbers into one comma-separated text keyed by CODIF. Then the totals
 * query over CALCULA_SITUACAO yields one row per supplier, and each row looks up its list by
 * CODIF. Gathering the numbers in one pass keeps the work to two statements instead of one per
 * supplier.
 */
#include "reports/RelatorioTabelaII.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/TabelasRegionais.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

QString RelatorioTabelaII::sql()
{
    // The three amounts are differences of cumulative totals. For example, VADEM 100, VALIQ 60 and
    // VAPAG 40 give 40 committed only, 20 liquidated only and 40 paid.
    return QStringLiteral("SELECT A.CODIF, DESFOR.NOME, "
                          "(SUM(A.VADEM) - SUM(A.VALIQ)) EMPENHADO, "
                          "(SUM(A.VALIQ) - SUM(A.VAPAG)) LIQUIDADO, "
                          "SUM(A.VAPAG) PAGO "
                          "FROM CALCULA_SITUACAO(?) A "
                          "LEFT JOIN DESFOR ON A.CODIF = DESFOR.CODIF "
                          "WHERE A.ELEMENTO LIKE '3%' "
                          "GROUP BY A.CODIF, DESFOR.NOME "
                          "ORDER BY DESFOR.NOME");
}

QString RelatorioTabelaII::sqlEmpenhos()
{
    // DISTINCT and the ORDER BY make each number appear once and in ascending order within its
    // supplier. listas relies on this order when it builds each text by appending.
    return QStringLiteral("SELECT DISTINCT A.CODIF, A.NEMPG FROM DESPES A "
                          "WHERE A.DATAE <= ? AND A.ELEMENTO LIKE '3%' AND A.CODIF IS NOT NULL "
                          "ORDER BY A.CODIF, A.NEMPG");
}

QHash<qint64, QString> RelatorioTabelaII::listas(ConexaoFirebird &conexao, const QDate &data, Dialogo &dialogo)
{
    QHash<qint64, QString> listas;
    Consulta q(conexao, sqlEmpenhos());
    q.parametro(0, data);
    AnexoOrcamentario::abre(q, dialogo);
    while (q.aberta() && q.proximo()) {
        // A null commitment number is skipped rather than written into the list.
        if (q.nulo(1))
            continue;
        // operator[] creates an empty entry the first time a supplier appears. The separator goes
        // in only before the second and later numbers, so 12 then 15 gives "12, 15".
        QString &lista = listas[q.inteiro(0)];
        if (!lista.isEmpty())
            lista += QStringLiteral(", ");
        lista += QString::number(q.inteiro(1));
    }
    if (q.aberta())
        q.fecha();
    return listas;
}

ResultadoRelatorio RelatorioTabelaII::gera(Tdm &dm, const ParametrosRelatorio &p, Dialogo &dialogo)
{
    ResultadoRelatorio r;
    r.relatorios << gera(dm.Conexao, p.mes, AnexoOrcamentario::exercicio(dm.Conexao, p), dialogo);
    return r;
}

Relatorio RelatorioTabelaII::gera(ConexaoFirebird &conexao, int mes, int exercicio, Dialogo &dialogo)
{
    Relatorio r;
    TabelasRegionais::cabecalho(conexao, r, titulo(), TabelasRegionais::mesRef(mes, exercicio));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Razão Social"), 3.4);
    r.adicionaColuna(QStringLiteral("Listagem com o Número dos \nEmpenhos"), 4.2);
    r.adicionaColuna(QStringLiteral("Valor Total\nEmpenhado"), 1.5, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Valor Total\nLiquidado"), 1.5, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Valor Total\nPago"), 1.5, Relatorio::Formato::Moeda);

    const QDate data = TabelasRegionais::data(mes, exercicio);
    const QHash<qint64, QString> lista = listas(conexao, data, dialogo);
    Consulta q(conexao, sql());
    q.parametro(0, data);
    AnexoOrcamentario::abre(q, dialogo);
    // A null amount becomes a default Moeda before AnexoOrcamentario::celula builds the cell.
    const auto valor = [&q](int c) { return AnexoOrcamentario::celula(q.nulo(c) ? Moeda() : q.moeda(c)); };
    // A null CODIF, or a supplier with no numbers collected, gets an empty list cell, because
    // value() returns an empty string for a missing key.
    while (q.aberta() && q.proximo())
        r.adicionaLinha({q.nulo(1) ? QString() : q.texto(1).trimmed(),
                         q.nulo(0) ? QString() : lista.value(q.inteiro(0)), valor(2), valor(3), valor(4)});
    if (q.aberta())
        q.fecha();
    return r;
}
