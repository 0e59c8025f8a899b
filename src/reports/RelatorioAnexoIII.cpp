/*
 * Builds two TC-03 reports for bimester b of a year. First the collected amounts per level-1 and
 * level-2 revenue code are read into a hash. Then each forecast row of PREREC prints two lines,
 * comparing the bimester goal with the bimester collection and the year goal with the year
 * collection, and adds to seven running totals. A second report summarises bimesters 1 to b, one
 * UNION branch each, with each period's difference and the accumulated one. Both reports take
 * their bimester windows from janela and their goal columns from MESES_PREREC.
 */
#include "reports/RelatorioAnexoIII.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

namespace {

// The PREREC goal columns, January first: index m holds month m+1.
const char *const MESES_PREREC[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                    "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

// The goal of bimester j is the sum of its two month columns, with null read as zero. For example,
// j = 2 gives COALESCE(VMARCO, 0) + COALESCE(VABRIL, 0). The names are left unqualified.
QString metaBimestre(int j)
{
    return QStringLiteral("COALESCE(%1, 0) + COALESCE(%2, 0)")
        .arg(QLatin1String(MESES_PREREC[2 * j - 2]), QLatin1String(MESES_PREREC[2 * j - 1]));
}

// A money column whose negative amounts, meaning collections below their goal, print in
// parentheses.
Relatorio::Coluna colunaDiferenca(const QString &titulo, double largura)
{
    Relatorio::Coluna c;
    c.titulo = titulo;
    c.largura = largura;
    c.formato = Relatorio::Formato::Moeda;
    c.negativoEntreParenteses = true;
    return c;
}

}

std::pair<QDate, QDate> RelatorioAnexoIII::janela(int bimestre, int ano)
{
    // Bimester b starts in month 2b-1 and ends in month 2b. For example, b = 3 runs from the first
    // day of May to the last day of June.
    const int primeiroMes = 2 * bimestre - 1;
    const QDate inicio = bimestre == 1 ? QDate(ano, 1, 2) : PeriodoRelatorio::primeiroDia(primeiroMes, ano);
    return {inicio, PeriodoRelatorio::ultimoDia(primeiroMes + 1, ano)};
}

ResultadoRelatorio RelatorioAnexoIII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros.Tag, exercicio(dm.Conexao, parametros), dialogo);
}

ResultadoRelatorio RelatorioAnexoIII::gera(ConexaoFirebird &conexao, int b, int ano, Dialogo &dialogo)
{
    // Outside 1 to 6, the window months would run past December and metaBimestre would index past
    // the twelve column names.
    if (b < 1 || b > 6)
        throw ErroLumar(QStringLiteral("Bimestre %1 inválido: escolha o mês de referência").arg(b));
    const auto [inicio, fim] = janela(b, ano);

    // What was collected per level-1 and level-2 revenue code, in the
    // bimester and from the start of the year to its end.
    QHash<QString, std::pair<Moeda, Moeda>> arrecadado;
    {
        // Level-1 and level-2 rows share one hash keyed by the trimmed code. Each forecast row is
        // later looked up in it by its own code.
        Consulta q(conexao, QStringLiteral("SELECT N1 AS CODRE, SUM(MES), SUM(ATUAL) FROM RECEITA_NIVEL(?, ?) "
                                           "GROUP BY N1, NOME1 "
                                           "UNION SELECT N2, SUM(MES), SUM(ATUAL) FROM RECEITA_NIVEL(?, ?) "
                                           "GROUP BY N2, NOME2"));
        q.parametro(0, inicio);
        q.parametro(1, fim);
        q.parametro(2, inicio);
        q.parametro(3, fim);
        AnexoOrcamentario::abre(q, dialogo);
        while (q.proximo()) {
            // Amounts are added rather than assigned, so a code returned by more than one row
            // keeps the sum of all of them. This happens, for example, when one code is grouped
            // under two names.
            auto &par = arrecadado[q.texto(0).trimmed()];
            par.first += q.moeda(1);
            par.second += q.moeda(2);
        }
        q.fecha();
    }

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    const QString mesRefTexto = QString::number(b) + QStringLiteral("º Bimestre de ") + QString::number(ano);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), mesRefTexto);
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Código"), 1.6);
    r.adicionaColuna(QStringLiteral("Descrição da Receita"), 5.0);
    r.adicionaColuna(QStringLiteral("Valor Previsto"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Meta Bimestre\nMeta no Ano"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Arrec. Bimestre\nArrec. no Ano"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(colunaDiferenca(QStringLiteral("Dif. Bimestre\nDif. no Ano"), 1.7));

    QString sql = QStringLiteral("SELECT P.CODRE, T.NOMRE, P.TOTAL, ");
    for (int m = 0; m < 12; ++m)
        sql += QStringLiteral("COALESCE(P.%1, 0)").arg(QLatin1String(MESES_PREREC[m]))
               + (m < 11 ? QStringLiteral(" + ") : QStringLiteral(" "));
    // Qualifies the bimester goal with the alias P by turning each "(V" into "(P.V". For example,
    // COALESCE(VMAIO, 0) becomes COALESCE(P.VMAIO, 0).
    sql += QStringLiteral("AS METAANO, ") + metaBimestre(b).replace(QStringLiteral("(V"), QStringLiteral("(P.V"))
           + QStringLiteral(" AS BIM FROM PREREC P INNER JOIN RECTAB T ON T.CODRE = P.CODRE ORDER BY P.CODRE");
    Consulta q(conexao, sql);
    AnexoOrcamentario::abre(q, dialogo);
    // The seven totals: forecast, goal, collected and difference of the
    // bimester, goal, collected and difference of the year.
    Moeda tPrevisto, tMetaBim, tArrecBim, tDifBim, tMetaAno, tArrecAno, tDifAno;
    while (q.proximo()) {
        const QString codre = q.texto(0).trimmed();
        // Caption rows print only their code and title and add nothing to the totals.
        if (codre == codigoTitulo()) {
            r.adicionaLinha({codre, q.texto(1).trimmed()});
            continue;
        }
        // A code with nothing collected gets a default-constructed pair, the same starting value
        // the totals use.
        const auto par = arrecadado.value(codre);
        const Moeda previsto = q.moeda(2), metaAno = q.moeda(3), bim = q.moeda(4);
        // Differences are collected minus goal. For example, a goal of 500.00 with 420.00
        // collected gives -80.00, which prints in parentheses.
        const Moeda difBim = par.first - bim, difAno = par.second - metaAno;
        // Each code takes two lines, matching the two-line headers: the bimester figures first,
        // then the year figures below them.
        r.adicionaLinha({codre, q.texto(1).trimmed(), celula(previsto), celula(bim), celula(par.first), celula(difBim)});
        r.adicionaLinha({QVariant(), QVariant(), QVariant(), celula(metaAno), celula(par.second), celula(difAno)});
        tPrevisto += previsto;
        tMetaBim += bim;
        tArrecBim += par.first;
        tDifBim += difBim;
        tMetaAno += metaAno;
        tArrecAno += par.second;
        tDifAno += difAno;
    }
    q.fecha();
    r.adicionaLinhaRotulo(QStringLiteral("Total .................."),
                          {QVariant(), QVariant(), celula(tPrevisto), celula(tMetaBim), celula(tArrecBim), celula(tDifBim)},
                          Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);
    r.adicionaLinhaRotulo(QString(), {QVariant(), QVariant(), QVariant(), celula(tMetaAno), celula(tArrecAno), celula(tDifAno)});

    // The summary of the bimesters 1 to b.
    Relatorio resumo;
    cabecalho.preenche(resumo, rotulo(), titulo(), mesRefTexto);
    resumo.adicionaSubtitulo(QStringLiteral("Resumo"));
    resumo.adicionaColuna(QStringLiteral("Período"), 2.0);
    resumo.adicionaColuna(QStringLiteral("Meta"), 1.7, Relatorio::Formato::Moeda);
    resumo.adicionaColuna(QStringLiteral("Arrecadado"), 1.7, Relatorio::Formato::Moeda);
    resumo.adicionaColuna(colunaDiferenca(QStringLiteral("Diferença \ndo Período"), 1.7));
    resumo.adicionaColuna(colunaDiferenca(QStringLiteral("Diferença \nAcumulada"), 1.7));
    QString sqlResumo;
    for (int j = 1; j <= b; ++j) {
        if (j > 1)
            sqlResumo += QStringLiteral(" UNION ");
        // Each branch labels its bimester as a VARCHAR(12) so every branch has the same type, and
        // ORDER BY 1 then sorts "1º Bimestre" to "6º Bimestre" by that text. The goal sums the
        // bimester columns over all PREREC rows. The collection sums the RECEIT entries of
        // non-extra appropriations between the branch's two dates.
        sqlResumo += QStringLiteral("SELECT CAST('%1º Bimestre' AS VARCHAR(12)) AS BIMESTRE, "
                                    "(SELECT SUM(%2) FROM PREREC) AS METABIM1, "
                                    "(SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                    "WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND D.EXTRA = 'N') AS ARRECBIM1 "
                                    "FROM PARAMORC")
                         .arg(j)
                         .arg(metaBimestre(j));
    }
    Consulta qr(conexao, sqlResumo + QStringLiteral(" ORDER BY 1"));
    // Branch j takes its two dates at indexes 2j-2 and 2j-1, both from janela(j, ano).
    for (int j = 1; j <= b; ++j) {
        const auto [de, ate] = janela(j, ano);
        qr.parametro(2 * j - 2, de);
        qr.parametro(2 * j - 1, ate);
    }
    AnexoOrcamentario::abre(qr, dialogo);
    Moeda meta, arrec, acumulada;
    while (qr.proximo()) {
        const Moeda m = qr.moeda(1), a = qr.moeda(2), diferenca = a - m;
        // Runs over the rows in order, so the third row shows the sum of the first three
        // differences.
        acumulada += diferenca;
        resumo.adicionaLinha({qr.texto(0).trimmed(), celula(m), celula(a), celula(diferenca), celula(acumulada)});
        meta += m;
        arrec += a;
    }
    qr.fecha();
    // The total difference arrec - meta equals the last accumulated value, because both sum the
    // same per-row differences.
    resumo.adicionaLinhaRotulo(QStringLiteral("Total ....."),
                               {QVariant(), celula(meta), celula(arrec), celula(arrec - meta), celula(acumulada)},
                               Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);

    ResultadoRelatorio resultado;
    resultado.relatorios << r << resumo;
    return resultado;
}
