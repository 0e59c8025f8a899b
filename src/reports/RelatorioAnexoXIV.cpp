/*
 * Builds the annex TC-14 report: for each organ that holds personnel appropriations, the amount
 * committed and the amount paid, each shown for the requested month and for the year up to that
 * month. Two grouped queries are read first into Somas tables keyed by organ code. A third query
 * lists the organs in code order and looks each one up in both tables. Organs that have no
 * movement still print, with empty sums. The method refuses to run until a month is given, and it
 * returns a single landscape Relatorio with a grand total and a dated place line.
 */
#include "reports/RelatorioAnexoXIV.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

ResultadoRelatorio RelatorioAnexoXIV::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoXIV::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                           Dialogo &dialogo)
{
    // mesExigido yields 0 when no month can be had, and the report is then refused without running
    // any query.
    const int mes = AnexoCaixa::mesExigido(parametros, dialogo);
    if (!mes)
        return ResultadoRelatorio::recusa();
    const int ano = exercicio(conexao, parametros);

    // Per organ (branch and organ) of the personnel appropriations: committed
    // and paid in the month and up to it.
    Somas empenhado, pago;
    // Each organ gets two sums from one pass: the CASE keeps only the rows of the given month, and
    // the plain SUM keeps every month up to it. For example, with mes 3 a commitment dated in
    // February counts in the second value but not the first. The key column is PODER and ORGAO
    // concatenated, the same expression the organ list below uses.
    empenhado.le(conexao, dialogo,
                 QStringLiteral("SELECT DD.PODER || DD.ORGAO, "
                                "SUM(CASE WHEN EXTRACT(MONTH FROM P.DATAE) = ? THEN P.VADEM ELSE 0 END), "
                                "SUM(P.VADEM) "
                                "FROM DESPES P INNER JOIN DESDIS DD ON DD.FICHA = P.FICHA "
                                "WHERE DD.CATEC LIKE '3.1%' AND EXTRACT(MONTH FROM P.DATAE) <= ? "
                                "GROUP BY DD.PODER, DD.ORGAO"),
                 {mes, mes});
    // Payments have the same shape as commitments, but come from VIEWVAPAG by payment date, so
    // column 0 is the month and column 1 is the running total.
    pago.le(conexao, dialogo,
            QStringLiteral("SELECT DD.PODER || DD.ORGAO, "
                           "SUM(CASE WHEN EXTRACT(MONTH FROM V.DTPAG) = ? THEN V.VAPAG ELSE 0 END), "
                           "SUM(V.VAPAG) "
                           "FROM VIEWVAPAG V INNER JOIN DESDIS DD ON DD.FICHA = V.FICHA "
                           "WHERE DD.CATEC LIKE '3.1%' AND EXTRACT(MONTH FROM V.DTPAG) <= ? "
                           "GROUP BY DD.PODER, DD.ORGAO"),
            {mes, mes});

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), mesRef(mes, ano));
    r.setAssinaturas({{cabecalho.CONN, cabecalho.CON}, {cabecalho.PREN, cabecalho.PRE}});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Código"), 0.7);
    r.adicionaColuna(QStringLiteral("Nome"), 3.6);
    r.adicionaColuna(QStringLiteral("NO MÊS"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("ATÉ O MÊS"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("NO MÊS"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("ATÉ O MÊS"), 1.4, Relatorio::Formato::Moeda, true);
    r.adicionaFaixaTitulo(QStringLiteral(" O R G Ã O"), 0, 1);
    r.adicionaFaixaTitulo(QStringLiteral("EMPENHADO / CONTABILIZADO"), 2, 3);
    r.adicionaFaixaTitulo(QStringLiteral("P A G O"), 4, 5);

    // The organ list is taken from the appropriations themselves, so an organ appears even when it
    // has no commitment or payment. Its money cells then take whatever Somas::valor returns for a
    // key it never read.
    Consulta q(conexao, QStringLiteral("SELECT DISTINCT O.PODER || O.ORGAO ORGAO, O.NOME "
                                       "FROM DESDIS DD "
                                       "INNER JOIN TABORGAO O ON O.PODER = DD.PODER AND O.ORGAO = DD.ORGAO "
                                       "WHERE DD.CATEC LIKE '3.1%' ORDER BY 1"));
    AnexoOrcamentario::abre(q, dialogo);
    while (q.proximo()) {
        const QString orgao = q.texto(0).trimmed();
        // The trimmed code is the lookup key into both Somas tables; a null organ name prints as
        // an empty cell.
        r.adicionaLinha({orgao, q.nulo(1) ? QString() : q.texto(1).trimmed(), celula(empenhado.valor(orgao, 0)),
                         celula(empenhado.valor(orgao, 1)), celula(pago.valor(orgao, 0)),
                         celula(pago.valor(orgao, 1))});
    }
    q.fecha();
    // The four money columns were added with the last argument true, and this call closes the
    // table with the row labelled TOTAL.
    r.adicionaTotalGeral(QStringLiteral("TOTAL"));
    r.adicionaTexto(QStringLiteral(" "));
    // The place line is dated with the day the report is generated, not with the end of the
    // reference month.
    r.adicionaTexto(AnexoCaixa::cidade(conexao) + QStringLiteral(", ")
                    + RelatorioAnexoXI::dataExtenso(QDate::currentDate()));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
