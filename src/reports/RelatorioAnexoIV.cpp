/*
 * Builds the TC-04 report. Two Somas are filled from the daily ledger: the credits and debits of
 * each account before the period, and those within it. Each account of an extra-budgetary
 * appropriation is then looked up in both by its code. Each row shows the earlier balance, the
 * period's movement and the resulting current balance, which is split by its sign between the last
 * two columns. A grand total closes the report.
 */
#include "reports/RelatorioAnexoIV.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

ResultadoRelatorio RelatorioAnexoIV::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoIV::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                          Dialogo &dialogo)
{
    const QDate inicio = data(parametros.DTAINICIO), fim = data(parametros.DTAFIM);
    // Before the period: credits and debits; in it: what was entered
    // (credits) and written off (debits); per account.
    Somas anterior, movimento;
    // Column 0 of each Somas holds the credits and column 1 the debits, which is the order valor
    // reads them back in.
    anterior.le(conexao, dialogo,
                QStringLiteral("SELECT BALCO, CAST(SUM(CREDI) AS NUMERIC(14,2)) AS CREDITO, "
                               "CAST(SUM(DEBIT) AS NUMERIC(14,2)) AS DEBITO "
                               "FROM CONDIA WHERE DATAE < ? GROUP BY BALCO, TITCO"),
                {inicio});
    movimento.le(conexao, dialogo,
                 QStringLiteral("SELECT BALCO, CAST(SUM(CREDI) AS NUMERIC(14,2)) AS INSCRICAO, "
                                "CAST(SUM(DEBIT) AS NUMERIC(14,2)) AS BAIXA "
                                "FROM CONDIA WHERE DATAE >= ? AND DATAE <= ? GROUP BY BALCO, TITCO"),
                 {inicio, fim});

    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, rotulo(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Descrição"), 5.0);
    r.adicionaColuna(QStringLiteral("Devedor\nAtivo Realizado"), 1.6, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Credor\nPassivo Financ."), 1.6, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Débito\nReceita"), 1.6, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Crédito\nDespesa"), 1.6, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Devedor\nAtivo Realizado"), 1.6, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Credor\nPassivo Financ."), 1.6, Relatorio::Formato::Moeda, true);
    // The bands group the six amount columns in pairs, counted from 0: 1-2, 3-4 and 5-6.
    r.adicionaFaixaTitulo(QStringLiteral("Saldo Anterior"), 1, 2);
    r.adicionaFaixaTitulo(QStringLiteral("Movimento do Período"), 3, 4);
    r.adicionaFaixaTitulo(QStringLiteral("Saldo Atual"), 5, 6);

    // The accounts in the order of their codes.
    Consulta q(conexao, QStringLiteral("select distinct condia.balco, condia.titco from condia "
                                       "inner join desdis on desdis.balco=condia.balco and desdis.extra='S' "
                                       "order by 1, 2"));
    AnexoOrcamentario::abre(q, dialogo);
    // DISTINCT keeps one row per account code and title, even when several extra appropriations
    // share the account.
    while (q.proximo()) {
        const QString balco = q.texto(0).trimmed();
        const Moeda antCre = anterior.valor(balco, 0), antDeb = anterior.valor(balco, 1);
        const Moeda inscricao = movimento.valor(balco, 0), baixa = movimento.valor(balco, 1);
        // The current balance is credits less debits over both spans. For example, 100.00 credited
        // and 30.00 debited before the period, plus 50.00 entered and 150.00 written off within
        // it, give -30.00.
        const Moeda s = antCre - antDeb + inscricao - baixa;
        // A balance of the credit nature prints under the last column, one
        // of the debit nature (its opposite) under the one before.
        const QVariant atuDev = s.negativo() ? QVariant() : celula(s);
        const QVariant atuCred = s.negativo() ? celula(-s) : QVariant();
        // A negative balance such as -30.00 prints as 30.00 in column 5, with column 6 left empty.
        // A zero or positive balance goes to column 6 alone.
        r.adicionaLinha({q.texto(1).trimmed(), celula(antCre), celula(antDeb), celula(inscricao), celula(baixa), atuCred,
                         atuDev});
    }
    q.fecha();
    r.adicionaTotalGeral(QStringLiteral("Total Geral"));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
