/*
 * Builds annex TC-17: for each extra-budgetary ledger account, title and entity, the balance
 * before the period, the entries and write-offs within it, and the balance at its end. Two grouped
 * sums over the daily ledger are read into Somas tables, one before the period and one within it.
 * A distinct list of the keys then drives one line per key. The option "mode" decides whether the
 * Baixa column exists, and it also changes how both balances are worked out.
 */
#include "reports/RelatorioAnexoXVII.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

namespace {

// This condition is spliced into every query here, so the sums and the key list always cover the
// same accounts.
const char *const CONTAS = "(balco like '313%' or balco like '321%' or balco like '322%' or balco like '323%' "
                           "or balco like '324%')";

}

// Any value other than the two exact mode strings gets the message; an accepted mode gets an empty
// string.
QString RelatorioAnexoXVII::verificaModo(const QString &modo)
{
    if (modo == soInscricao() || modo == inscricaoEBaixa())
        return {};
    return QStringLiteral("--mode precisa ser inscricao (Só Inscrição) ou inscricao-baixa (Inscrição e Baixa)");
}

ResultadoRelatorio RelatorioAnexoXVII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoXVII::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                            Dialogo &dialogo)
{
    const QDate inicio = data(parametros.DTAINICIO), fim = data(parametros.DTAFIM);
    // Any value other than "inscricao", including an empty one, turns on the write-off mode.
    const bool baixa = parametros.opcao(QStringLiteral("mode")) != soInscricao();

    // Per account, title and entity (a row without an entity counts as 0).
    const QString chave = QStringLiteral("balco, titco, coalesce(empresa, 0)");
    Somas anterior, movimento;
    // The trailing 3 matches the three key columns in chave. Debits and credits are summed
    // strictly before inicio, so the period's own rows never count twice.
    anterior.le(conexao, dialogo,
                QStringLiteral("select %1, cast(sum(debit) as numeric(14,2)) as DEBITO, "
                               "cast(sum(credi) as numeric(14,2)) as CREDITO "
                               "from condia where datae < ? and %2 group by %1")
                    .arg(chave, QLatin1String(CONTAS)),
                {inicio}, 3);
    movimento.le(conexao, dialogo,
                 QStringLiteral("select %1, sum(credi) as inscricao, sum(debit) as baixa "
                                "from condia where datae >= ? and datae <= ? and %2 group by %1")
                     .arg(chave, QLatin1String(CONTAS)),
                 {inicio, fim}, 3);

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setAssinaturas({{cabecalho.CONN, cabecalho.CON}, {cabecalho.PREN, cabecalho.PRE}});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Código"), 0.9);
    r.adicionaColuna(QStringLiteral("Nome da Conta"), 4.0);
    r.adicionaColuna(QStringLiteral("Mês Anterior"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Inscrição"), 1.5, Relatorio::Formato::Moeda, true);
    if (baixa)
        r.adicionaColuna(QStringLiteral("Baixa"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Mês Atual"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaFaixaTitulo(QStringLiteral("Especificação"), 0, 1);
    // The Variação band spans Inscrição alone, or Inscrição and Baixa when that column was added.
    r.adicionaFaixaTitulo(QStringLiteral("Variação"), 3, baixa ? 4 : 3);

    Consulta q(conexao, QStringLiteral("select distinct balco, titco, coalesce(empresa, 0) as empresa from condia "
                                       "where %1 order by 1, 3, 2")
                            .arg(QLatin1String(CONTAS)));
    AnexoOrcamentario::abre(q, dialogo);
    bool linhas = false;
    while (q.proximo()) {
        linhas = true;
        const QString balco = q.texto(0).trimmed(), titco = q.nulo(1) ? QString() : q.texto(1).trimmed();
        // The key is nested in the same order as the three grouped columns, account then title
        // then entity; a null title becomes empty text here.
        const QString k = Somas::chave(Somas::chave(balco, titco), q.texto(2).trimmed());
        const Moeda debito = anterior.valor(k, 0), credito = anterior.valor(k, 1);
        const Moeda inscricao = movimento.valor(k, 0), saida = movimento.valor(k, 1);
        // For example, take 500 credited and 200 debited before the period, then 100 entered and
        // 50 written off within it. In write-off mode the previous balance is 300 and the current
        // one is 350. In entry-only mode debits are ignored throughout, so the balances are 500
        // and 600.
        const Moeda ant = baixa ? credito - debito : credito;
        QVariantList v{balco, titco, celula(ant), celula(inscricao)};
        if (baixa)
            v << celula(saida);
        v << celula(baixa ? ant + inscricao - saida : ant + inscricao);
        r.adicionaLinha(v);
    }
    q.fecha();
    r.adicionaTotalGeral(QStringLiteral("TOTAIS"));
    if (!linhas)
        r.adicionaTexto(QStringLiteral("Sem Movimento no Período"));
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(AnexoCaixa::cidade(conexao) + QStringLiteral(", ")
                    + RelatorioAnexoXI::dataExtenso(QDate::currentDate()));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
