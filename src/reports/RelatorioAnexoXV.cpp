/*
 * Builds annex TC-15 as two reports: a table of every cash-book account's balance at the end of
 * the month, grouped by bank, and the balance certificate that goes with it. The table is a single
 * ordered query walked as a control break, with a subtotal for each bank and a grand total at the
 * end. The certificate's balance comes from its own query over the whole cash book, and textoTermo
 * writes it out in figures and in words. Both reports share the header read once from
 * CabecalhoTribunal and the same period text.
 */
#include "reports/RelatorioAnexoXV.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "reports/ValorExtenso.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

ResultadoRelatorio RelatorioAnexoXV::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

QString RelatorioAnexoXV::textoTermo(const QDate &fim, const Moeda &saldo)
{
    // The day is zero-padded to two digits, so day 5 prints as "05", and it is followed by the
    // month's name from nomeMes and the four-digit year.
    const QString data = QString::number(fim.day()).rightJustified(2, u'0') + QStringLiteral(" de ")
                         + nomeMes(fim.month()) + QStringLiteral(" de ") + QString::number(fim.year());
    // A negative balance prints its signed figure, its absolute value in words, and the mark
    // "devedor". A zero or positive balance prints figure and words only.
    const QString marca = saldo.negativo() ? QStringLiteral(" \"devedor\"") : QString();
    return QStringLiteral("         Em ") + data
           + QStringLiteral(", procedeu-se a apuração de saldo das operações registradas até a data, que acusa a "
                            "existência de R$ ")
           + Relatorio::formataMoeda(saldo) + QStringLiteral(" ( ") + ValorExtenso(saldo.abs()) + marca
           + QStringLiteral(" ), ")
           + QStringLiteral("conforme discriminamos no ANEXO TC-15 - Quadro de Detalhamento por Conta Bancária que "
                            "integra o PRESENTE TERMO.");
}

ResultadoRelatorio RelatorioAnexoXV::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                          Dialogo &dialogo)
{
    const int mes = AnexoCaixa::mesExigido(parametros, dialogo);
    if (!mes)
        return ResultadoRelatorio::recusa();
    const int ano = exercicio(conexao, parametros);
    const QDate inicioMes(ano, mes, 1);
    // fim is the last calendar day of the month; for example, month 2 of a leap year gives day 29.
    // Every cash entry dated on or before it is counted.
    const QDate fim(ano, mes, inicioMes.daysInMonth());

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    const QString periodo = mesRef(mes, ano);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), periodo);
    // The table has no signatures; the certificate has its own.
    r.setAssinaturas({});
    r.adicionaColuna(QStringLiteral("Conta"), 1.2);
    r.adicionaColuna(QStringLiteral("Recurso"), 2.6);
    r.adicionaColuna(QStringLiteral("Parcial"), 1.5, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Total"), 1.5, Relatorio::Formato::Moeda);
    r.adicionaFaixaTitulo(QStringLiteral("Especificação"), 0, 1);
    r.adicionaFaixaTitulo(QStringLiteral("VALORES"), 2, 3);

    // Every account of the cash book, by bank; the accounts without a bank
    // (the treasury's cash) come last, in a group of their own, so that the
    // grand total is the balance of the whole book, the certificate's.
    Consulta q(conexao, QStringLiteral(
        "select bc.banco, bc.sigla, oc.conta, dc.recur, (sum(oc.credi)-sum(oc.debit)) Total "
        "from ordcai oc "
        "left join descon dc on dc.conta = oc.conta "
        "left join bancos bc on bc.banco = dc.banco "
        "where oc.dtlan <= ? "
        "group by bc.banco, bc.sigla, oc.conta, dc.recur "
        "order by 1 nulls last, 3"));
    // The query's only parameter is the end date, so each balance is cumulative from the start of
    // the book and not just the month's movement.
    q.parametro(0, fim);
    AnexoOrcamentario::abre(q, dialogo);
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    bool aberto = false;
    QString banco, sigla;
    Moeda totalBanco, totalGeral;
    // fecha closes the open bank group and prints its subtotal under the Total column. It does
    // nothing when no group is open, so calling it before the first group, or twice, adds no row.
    const auto fecha = [&] {
        if (!aberto)
            return;
        r.fechaGrupo();
        r.adicionaLinhaRotulo(QStringLiteral("Total: ") + sigla, {QVariant(), QVariant(), QVariant(), celula(totalBanco)});
        aberto = false;
    };
    while (q.proximo()) {
        const bool semBanco = q.nulo(0);
        // Rows with no bank get a control-character key, so they form a group of their own and
        // never merge with a bank whose trimmed code is empty text.
        const QString esteBanco = semBanco ? QStringLiteral("\x1f") : t(0);
        // The rows come sorted by bank, so a change of key means the previous bank is finished and
        // its subtotal must print before the new heading.
        if (!aberto || esteBanco != banco) {
            fecha();
            banco = esteBanco;
            sigla = t(1);
            r.iniciaGrupo(semBanco ? QStringLiteral("Banco: (contas sem banco)")
                                   : QStringLiteral("Banco: ") + t(0) + QStringLiteral("  ") + sigla);
            totalBanco = Moeda();
            aberto = true;
        }
        // A null balance counts as zero in the line, in the bank subtotal and in the grand total.
        const Moeda total = q.nulo(4) ? Moeda() : q.moeda(4);
        totalBanco += total;
        totalGeral += total;
        r.adicionaLinha({t(2), t(3), celula(total)});
    }
    q.fecha();
    // The last bank group is still open after the loop and is closed here, before the grand total
    // row.
    fecha();
    r.adicionaLinhaRotulo(QStringLiteral("TOTAL GERAL"), {QVariant(), QVariant(), QVariant(), celula(totalGeral)},
                          Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Duplo);

    // The grand balance of the certificate.
    Moeda saldo;
    {
        // The certificate's balance is summed again straight from the cash book instead of reusing
        // totalGeral. It covers the same rows up to fim, without the joins to accounts and banks.
        Consulta c(conexao, QStringLiteral("select sum(credi) - sum(debit) from ordcai where dtlan <= ?"));
        c.parametro(0, fim);
        AnexoOrcamentario::abre(c, dialogo);
        // If the query could not be opened, or returned null, saldo stays at a zero Moeda and the
        // certificate states a zero balance.
        if (c.aberta() && c.proximo() && !c.nulo(0))
            saldo = c.moeda(0);
        if (c.aberta())
            c.fecha();
    }

    Relatorio termo;
    cabecalho.preenche(termo, rotulo(), tituloTermo(), periodo);
    termo.adicionaTexto(QStringLiteral(" "));
    termo.adicionaTexto(textoTermo(fim, saldo));
    termo.adicionaTexto(QStringLiteral(" "));
    termo.adicionaTexto(QStringLiteral("PE, ") + RelatorioAnexoXI::dataExtenso(fim));
    termo.setAssinaturas({{cabecalho.TESN, QStringLiteral("Tesoureiro(a)")},
                          {cabecalho.PREN, QStringLiteral("PREFEITO MUNICIPAL")}});
    ResultadoRelatorio resultado;
    // The table comes first and the certificate second, each as its own Relatorio.
    resultado.relatorios << r << termo;
    return resultado;
}
