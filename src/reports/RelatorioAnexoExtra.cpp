/*
 * Builds a landscape report of one month's commitment movements. The option-driven gera checks the
 * commitment kind and the month, resolves the fiscal year, and hands off to the connection-level
 * gera. That overload lays out the columns and title bands, and runs the statement from sql(tipo,
 * false, false) over the month's period. It adds one row per result, with an optional history line
 * under each row, and closes with the totals of the money columns. inicio, fim and textoMes supply
 * the period bounds and the header text.
 */
#include "reports/RelatorioAnexoExtra.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

using namespace SituacaoEmpenhos;

QDate RelatorioAnexoExtra::inicio(int mes, int exercicio)
{
    // January starts on day 2 and every other month on day 1, so inicio(1, y) is the 2nd and
    // inicio(3, y) is the 1st; the month is checked against 1..12 before this is reached from
    // gera.
    return QDate(exercicio, mes, mes == 1 ? 2 : 1);
}

QDate RelatorioAnexoExtra::fim(int mes, int exercicio)
{
    return PeriodoRelatorio::ultimoDia(mes, exercicio);
}

QString RelatorioAnexoExtra::textoMes(int mes)
{
    // The month number is zero-padded to two digits, so textoMes(3) is "03 - " followed by
    // nomeMes(3).
    return QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0')) + AnexoOrcamentario::nomeMes(mes);
}

QString RelatorioAnexoExtra::titulo()
{
    return QStringLiteral("RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS");
}

ResultadoRelatorio RelatorioAnexoExtra::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    const QString nome = parametros.opcao(QStringLiteral("kind"));
    // An absent or empty option means Orcamentarios; an unrecognised name leaves tipo empty.
    const std::optional<Tipo> tipo = nome.isEmpty() ? Tipo::Orcamentarios : tipoDoNome(nome);
    if (!tipo || *tipo == Tipo::Todos)
        throw ErroLumar(QStringLiteral("Tipo de empenhos desconhecido: ") + nome
                        + QStringLiteral(" (use orcamentarios, extra ou restos)"));
    // Tag carries the month; anything outside 1..12 stops here, before any database access.
    if (parametros.Tag < 1 || parametros.Tag > 12)
        throw ErroLumar(MensagensRelatorio::escolhaMes());
    return gera(dm.Conexao, parametros.Tag, AnexoOrcamentario::exercicio(dm.Conexao, parametros), *tipo, dialogo);
}

ResultadoRelatorio RelatorioAnexoExtra::gera(ConexaoFirebird &conexao, int mes, int exercicio, Tipo tipo,
                                             Dialogo &dialogo)
{
    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, QStringLiteral("ANEXO EXTRA"), titulo(), textoMes(mes));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    // Returns the new column's index, which the title bands below need; columns default to text
    // and are not totalled.
    const auto coluna = [&r](const QString &t, double largura, Relatorio::Formato f = Relatorio::Formato::Texto,
                             bool totaliza = false) { return r.adicionaColuna(t, largura, f, totaliza); };
    // Widths in millimetres of the landscape page.
    coluna(QStringLiteral("EMP"), 8, Relatorio::Formato::Inteiro);
    coluna(QStringLiteral("SUB"), 8.5, Relatorio::Formato::Inteiro);
    coluna(QStringLiteral("TIPO"), 9.5);
    const int emissao = coluna(QStringLiteral("EMISSÃO"), 16, Relatorio::Formato::Data);
    coluna(QStringLiteral("LIQUIDAÇÃO"), 21, Relatorio::Formato::Data);
    const int pagto = coluna(QStringLiteral("PAGTO"), 13, Relatorio::Formato::Data);
    coluna(QStringLiteral("CPF/CNPJ"), 25);
    coluna(QStringLiteral("NOME"), 22);
    const int org = coluna(QStringLiteral("ÓRG"), 9);
    coluna(QStringLiteral("UNID"), 10);
    coluna(QStringLiteral("FUNÇ"), 10.5);
    coluna(QStringLiteral("SUB"), 8.5);
    coluna(QStringLiteral("PROG."), 12.5);
    coluna(QStringLiteral("PROJ."), 10.5);
    coluna(QStringLiteral("ELEM"), 10);
    coluna(QStringLiteral("DESD"), 10.5);
    const int fonte = coluna(QStringLiteral("FONTE"), 13.5);
    const int empenhado = coluna(QStringLiteral("EMPENHADO"), 22, Relatorio::Formato::Moeda, true);
    coluna(QStringLiteral("LIQUIDADO"), 21.5, Relatorio::Formato::Moeda, true);
    const int pago = coluna(QStringLiteral("PAGO"), 15, Relatorio::Formato::Moeda, true);
    r.adicionaFaixaTitulo(QStringLiteral("DATA"), emissao, pagto);
    r.adicionaFaixaTitulo(QStringLiteral("DOTAÇÃO"), org, fonte);
    r.adicionaFaixaTitulo(QStringLiteral("VALORES"), empenhado, pago);

    Consulta q(conexao, sql(tipo, false, false));
    // Parameter 0 is the period end and 1 its start; this order must match the placeholders of the
    // statement sql returns.
    q.parametro(0, fim(mes, exercicio));
    q.parametro(1, inicio(mes, exercicio));
    AnexoOrcamentario::abre(q, dialogo);
    // Null columns become an empty string or a zero amount, so the rows never carry nulls.
    const auto texto = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    const auto valor = [&q](int c) { return q.nulo(c) ? Moeda() : q.moeda(c); };
    // With somenteConsultas set, no row is read and the query is not closed, but the header and
    // total line are still produced.
    while (!AnexoOrcamentario::somenteConsultas && q.proximo()) {
        const Moeda v = valor(V), l = valor(L), p = valor(P);
        // Each row has one date, DATAE. quando places it only under nonzero amounts: with v
        // nonzero and l and p zero, the date appears under EMISSÃO alone.
        const QDate data = q.nulo(DATAE) ? QDate() : q.data(DATAE);
        // Each date shows only under the amount that moved on it.
        const auto quando = [&data](const Moeda &m) { return m.zero() ? QVariant() : QVariant(data); };
        // FONTE joins VINGRUPO and VINCODIGO with a space; the last three cells are the amounts
        // that feed the totals.
        r.adicionaLinha({texto(NEMPG), texto(NUMSUB), texto(TPEM), quando(v), quando(l), quando(p),
                         texto(INSMF), texto(NOME), texto(PODER), texto(ORGAO), texto(FUNCAO), texto(SUBFUNCAO),
                         texto(PROGRAMA), texto(PROJATIV), texto(ELEMENTO), texto(DESDOBRO),
                         texto(VINGRUPO) + u' ' + texto(VINCODIGO), AnexoOrcamentario::celula(v),
                         AnexoOrcamentario::celula(l), AnexoOrcamentario::celula(p)});
        // The history goes on its own line, and only when PRODU has text after trimming.
        const QString historico = texto(PRODU);
        if (!historico.isEmpty())
            r.adicionaTexto(historico);
    }
    if (!AnexoOrcamentario::somenteConsultas)
        q.fecha();
    // Sums the three money columns that were declared with totaliza set.
    r.adicionaTotalGeral(QStringLiteral("TOTAL"));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
