/*
 * Lists each payment from viewvapag_ordpg for the period with its payment order's object and
 * creditor, sorted by date, order and account. Each line's second cell stacks the order number
 * over the account and cheque of the order's first cheque. A grand total, the city and today's
 * long date close the report.
 */
#include "reports/RelatorioAnexoXIII.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

ResultadoRelatorio RelatorioAnexoXIII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoXIII::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                            Dialogo &dialogo)
{
    const QDate inicio = data(parametros.DTAINICIO), fim = data(parametros.DTAFIM);
    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setAssinaturas({{cabecalho.CONN, cabecalho.CON}, {cabecalho.PREN, cabecalho.PRE}});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    // DIA is a date column and is filled with the full payment date.
    r.adicionaColuna(QStringLiteral("DIA"), 0.9, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("No. Processo/ Ordem Pg\nConta / Cheque"), 1.8);
    r.adicionaColuna(QStringLiteral("O B J E T O"), 4.0);
    r.adicionaColuna(QStringLiteral("CREDOR"), 2.8);
    r.adicionaColuna(QStringLiteral("VALOR (R$)"), 1.3, Relatorio::Formato::Moeda, true);

    // Account and cheque are both the order's first cheque's (its lowest
    // CHEQORD): one cheque, never one's account with another's number.
    Consulta q(conexao, QStringLiteral(
        "select v.dtpag, v.vapag, o.produ, f.nome, v.ordpg, "
        "(select first 1 ch.conta from cheqord ch where ch.ordpg = v.ordpg order by ch.cheqord) conta, "
        "(select first 1 ch.cheqn from cheqord ch where ch.ordpg = v.ordpg order by ch.cheqord) cheqn "
        "from viewvapag_ordpg(?, ?) v "
        "inner join ordpag o on o.ordpg = v.ordpg "
        "inner join desfor f on f.codif = o.codif "
        "order by 1, 5, 6"));
    // The period's start and end dates feed the procedure's two parameters.
    q.parametro(0, inicio);
    q.parametro(1, fim);
    AnexoOrcamentario::abre(q, dialogo);
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    // Example: order 512 with account 7 and cheque 3301 prints "512", a line break, then "7 /
    // 3301". An order with no cheque prints "512" over " / ". A null payment date gives an empty
    // cell, and a null value gives a default Moeda.
    while (q.proximo())
        r.adicionaLinha({q.nulo(0) ? QVariant() : QVariant(q.data(0)),
                         t(4) + u'\n' + t(5) + QStringLiteral(" / ") + t(6), t(2), t(3),
                         celula(q.nulo(1) ? Moeda() : q.moeda(1))});
    q.fecha();
    r.adicionaTotalGeral(QStringLiteral("TOTAL GERAL"));
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(AnexoCaixa::cidade(conexao) + QStringLiteral(", ")
                    + RelatorioAnexoXI::dataExtenso(QDate::currentDate()));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
