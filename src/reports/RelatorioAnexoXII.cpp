/*
 * Builds the annex TC-12 report with one line per payment that VIEWVAPAG_ORDPG returns for the
 * period. Each payment is joined to its commitment, appropriation and creditor, and the lines are
 * sorted by day of payment, then by commitment number. There are no group breaks, so a grand total
 * alone closes the list, followed by the city and today's long date.
 */
#include "reports/RelatorioAnexoXII.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

ResultadoRelatorio RelatorioAnexoXII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoXII::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                           Dialogo &dialogo)
{
    const QDate inicio = data(parametros.DTAINICIO), fim = data(parametros.DTAFIM);
    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setAssinaturas({{cabecalho.CONN, cabecalho.CON}, {cabecalho.PREN, cabecalho.PRE}});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("DIA"), 0.5, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("PROCESSO"), 1.1);
    r.adicionaColuna(QStringLiteral("No."), 0.7, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Data"), 1.0, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Elem.Desp."), 1.2);
    r.adicionaColuna(QStringLiteral("Proj./Ativ."), 0.8);
    r.adicionaColuna(QStringLiteral("Fonte dos\nRecursos"), 1.0);
    r.adicionaColuna(QStringLiteral("Data\nLiquidação"), 1.0, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Data\nPagamento"), 1.0, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("CREDOR"), 3.0);
    r.adicionaColuna(QStringLiteral("VALOR (R$)"), 1.3, Relatorio::Formato::Moeda, true);
    // The EMPENHO band spans the No., Data, Elem.Desp. and Proj./Ativ. columns.
    r.adicionaFaixaTitulo(QStringLiteral("E M P E N H O"), 2, 5);

    // The account is the one of the order's first cheque (its lowest
    // CHEQORD), the same on every run.
    Consulta q(conexao, QStringLiteral(
        "SELECT EXTRACT(DAY FROM VW.DTPAG) DIA, VW.NEMPG, DP.DATAE, DD.CATEC, DD.PROJATIV, DP.VENCI, VW.DTPAG, "
        "VW.CODIF, DF.NOME, VW.VAPAG, DP.SUBEM, DP.PROC, "
        "(SELECT FIRST 1 CH.CONTA FROM CHEQORD CH WHERE CH.ORDPG = VW.ORDPG ORDER BY CH.CHEQORD) AS CONTA "
        "FROM VIEWVAPAG_ORDPG(?, ?) VW "
        "INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
        "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
        "INNER JOIN DESFOR DF ON DF.CODIF = VW.CODIF "
        "ORDER BY 1, 2"));
    // The period's start and end dates are the procedure's two parameters.
    q.parametro(0, inicio);
    q.parametro(1, fim);
    AnexoOrcamentario::abre(q, dialogo);
    // Null texts and dates become empty cells, and a null value becomes a default Moeda.
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    const auto d = [&q](int c) { return q.nulo(c) ? QVariant() : QVariant(q.data(c)); };
    // Cell mapping: PROC is the process, NEMPG the number, DATAE the date, CATEC the element and
    // PROJATIV the project. CONTA goes under Fonte dos Recursos, VENCI under Data Liquidação and
    // DTPAG under Data Pagamento.
    while (q.proximo())
        r.adicionaLinha({q.inteiro(0), t(11), q.nulo(1) ? QVariant() : QVariant(q.inteiro(1)), d(2), t(3), t(4),
                         t(12), d(5), d(6), t(8), celula(q.nulo(9) ? Moeda() : q.moeda(9))});
    q.fecha();
    r.adicionaTotalGeral(QStringLiteral("TOTAL GERAL"));
    r.adicionaTexto(QStringLiteral(" "));
    // Unlike annex TC-11's own gera, the date here is always the current one, and the city comes
    // from AnexoCaixa::cidade.
    r.adicionaTexto(AnexoCaixa::cidade(conexao) + QStringLiteral(", ")
                    + RelatorioAnexoXI::dataExtenso(QDate::currentDate()));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
