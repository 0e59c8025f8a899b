/*
 * Builds the annex TC-08 report from the RECEITA_NIVEL procedure for the period in the parameters.
 * One query reads the grand totals. A second query unions one grouped select per code level, N1 to
 * N7, so each revenue amount appears at every level it belongs to. Each row's differences come
 * from diferencas, and the totals' differences come from diferencasTotais. The result holds a
 * single landscape report.
 */
#include "reports/RelatorioAnexoVIII.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

// For a positive forecast, P = 100 and A = 80 give a DIFMENOS of 20, and A = 130 gives a DIFMAIS
// of 30. For P <= 0 the tests swap: P = -100 and A = -80 put -20 in DIFMENOS. Equal amounts leave
// both texts empty.
RelatorioAnexoVIII::Diferencas RelatorioAnexoVIII::diferencas(const Moeda &P, const Moeda &A)
{
    Diferencas d;
    if (P > Moeda()) {
        if (A < P)
            d.DIFMENOS = Relatorio::formataMoeda(P - A);
        else if (A > P)
            d.DIFMAIS = Relatorio::formataMoeda(A - P);
    } else {
        if (A > P)
            d.DIFMENOS = Relatorio::formataMoeda(P - A);
        else if (A < P)
            d.DIFMAIS = Relatorio::formataMoeda(A - P);
    }
    return d;
}

RelatorioAnexoVIII::Diferencas RelatorioAnexoVIII::diferencasTotais(const Moeda &P, const Moeda &A)
{
    const QString zero = QStringLiteral("0.00");
    // There is no deduction rule here: P = 1000 and A = 900 give a DIFMENOS of 100 and a DIFMAIS
    // of "0.00". The braces fill DIFMENOS first because it is declared first.
    if (P - A > Moeda())
        return {Relatorio::formataMoeda(P - A), zero};
    if (A - P > Moeda())
        return {zero, Relatorio::formataMoeda(A - P)};
    return {zero, zero};
}

ResultadoRelatorio RelatorioAnexoVIII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoVIII::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                            Dialogo &dialogo)
{
    const QDate ini = data(parametros.DTAINICIO), fim = data(parametros.DTAFIM);
    Moeda P, M, A;
    {
        // The totals come from one sum over the whole procedure, because adding the level rows
        // would count each amount once per level. When the query returns no row, P, M and A keep
        // their default values.
        Consulta q(conexao, QStringLiteral("Select SUM(ORCADA_ATUAL), SUM(MES), SUM(ATUAL) From RECEITA_NIVEL(?, ?)"));
        q.parametro(0, ini);
        q.parametro(1, fim);
        AnexoOrcamentario::abre(q, dialogo);
        if (q.proximo()) {
            P = q.moeda(0);
            M = q.moeda(1);
            A = q.moeda(2);
        }
        q.fecha();
    }

    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, rotulo(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("TÍTULOS"), 6.0);
    r.adicionaColuna(QStringLiteral("ORÇADA (R$)"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("NO MÊS"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("ATÉ O MÊS"), 1.7, Relatorio::Formato::Moeda);
    // The differences are texts: the totals print "0.00" where there is none.
    for (const char *t : {"PARA (+)", "PARA (-)"}) {
        Relatorio::Coluna c;
        c.titulo = QString::fromUtf8(t);
        c.largura = 1.7;
        c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        r.adicionaColuna(c);
    }
    r.adicionaFaixaTitulo(QStringLiteral("ARRECADADA (R$)"), 2, 3);
    r.adicionaFaixaTitulo(QStringLiteral("DIFERENÇAS (R$)"), 4, 5);

    QString sql;
    // Each of the seven selects has its own two placeholders, so the statement holds fourteen, and
    // the loop below binds them in pairs. UNION also drops any rows that repeat exactly.
    for (int k = 1; k <= 7; ++k) {
        if (k > 1)
            sql += QStringLiteral(" UNION ");
        const QString n = QStringLiteral("N%1").arg(k), nome = QStringLiteral("NOME%1").arg(k);
        sql += QStringLiteral("SELECT %1 AS NIVEL, %2 AS NOME, SUM(ORCADA_ATUAL) AS PREVISTO, SUM(MES) AS MES, "
                              "SUM(ATUAL) AS ATUAL FROM RECEITA_NIVEL(?, ?) ")
                   .arg(n, nome);
        // Levels 3 to 5 are left out where the code does not reach them.
        if (k >= 3 && k <= 5)
            sql += QStringLiteral("WHERE %1 IS NOT NULL ").arg(n);
        sql += QStringLiteral("GROUP BY %1, %2").arg(n, nome);
    }
    Consulta q(conexao, sql + QStringLiteral(" ORDER BY 1"));
    for (int k = 0; k < 7; ++k) {
        q.parametro(2 * k, ini);
        q.parametro(2 * k + 1, fim);
    }
    AnexoOrcamentario::abre(q, dialogo);
    while (q.proximo()) {
        const Moeda previsto = q.moeda(2), atual = q.moeda(4);
        const Diferencas d = diferencas(previsto, atual);
        // Column 4 (PARA (+)) takes DIFMAIS and column 5 (PARA (-)) takes DIFMENOS, the reverse of
        // the struct's field order.
        r.adicionaLinha({q.texto(1).trimmed(), celula(previsto), celula(q.moeda(3)), celula(atual), d.DIFMAIS, d.DIFMENOS});
    }
    q.fecha();
    const Diferencas t = diferencasTotais(P, A);
    r.adicionaLinhaRotulo(QStringLiteral("TOTAIS"), {QVariant(), celula(P), celula(M), celula(A), t.DIFMAIS, t.DIFMENOS},
                          Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
