/*
 * Builds the TC-02 revenue report. The funding-source options are checked first. Then one query
 * sums the forecast, month and year amounts for the totals row, and a second query with seven
 * UNION branches lists every level of the revenue code in code order. filtro and parametrosFiltro
 * must stay in step: each term the first adds to the SQL takes one parameter that the second
 * binds, in the same order and under the same emptiness tests.
 */
#include "reports/RelatorioAnexoII.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/VinculoRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

namespace {

// The funding-source terms, each bound.
QString filtro(const QString &grupo, const QString &codigo)
{
    QString f;
    // Group and code are independent. Either may be given alone, and an empty one adds no term.
    if (!grupo.isEmpty())
        f += QStringLiteral(" AND RECDIS.VINGRUPO=") + parametroTexto(grupo);
    if (!codigo.isEmpty())
        f += QStringLiteral(" AND RECDIS.VINCODIGO=") + parametroTexto(codigo);
    return f;
}

// Binds the placeholders that filtro added and advances i past them. It is called once per SELECT
// branch, right after that branch's two dates.
void parametrosFiltro(Consulta &q, int &i, const QString &grupo, const QString &codigo)
{
    if (!grupo.isEmpty())
        q.parametro(i++, grupo);
    if (!codigo.isEmpty())
        q.parametro(i++, codigo);
}

}

QString RelatorioAnexoII::sqlTotais(const QString &grupo, const QString &codigo)
{
    // Sums only the rows that have a level-7 code. The printed level rows are not summed, because
    // they repeat each amount under every level its row reaches.
    return QStringLiteral("Select sum(orcada_atual), sum(mes), sum(atual) from receita_nivel(?, ?) A "
                          "INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA WHERE N7 IS NOT NULL ")
           + filtro(grupo, codigo);
}

QString RelatorioAnexoII::sqlNiveis(const QString &grupo, const QString &codigo)
{
    QString sql;
    // Each branch k groups the same RECEITA_NIVEL rows by that level's code and name.
    for (int k = 1; k <= 7; ++k) {
        if (k > 1)
            sql += QStringLiteral(" UNION ");
        const QString n = QStringLiteral("A.N%1").arg(k), nome = QStringLiteral("A.NOME%1").arg(k);
        // Only the first branch carries the column aliases, since a UNION takes its column names
        // from its first select. The later branches fill those placeholders with empty text.
        sql += QStringLiteral("SELECT %1%3, %2%4, SUM(A.ORCADA_ATUAL)%5, SUM(A.MES)%6, SUM(A.ATUAL)%7 "
                              "FROM RECEITA_NIVEL(?, ?) A INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA "
                              "WHERE %1 IS NOT NULL")
                   .arg(n, nome, k == 1 ? QStringLiteral(" AS NIVEL") : QString(),
                        k == 1 ? QStringLiteral(" AS NOME") : QString(), k == 1 ? QStringLiteral(" AS PREVISTO") : QString(),
                        k == 1 ? QStringLiteral(" AS MES") : QString(), k == 1 ? QStringLiteral(" AS ATUAL") : QString())
               + filtro(grupo, codigo) + QStringLiteral(" GROUP BY %1, %2").arg(n, nome);
    }
    // The codes in order, each level under the one above it.
    return sql + QStringLiteral(" ORDER BY 1");
}

ResultadoRelatorio RelatorioAnexoII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoII::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                          Dialogo &dialogo)
{
    const QString grupo = parametros.opcao(QStringLiteral("vingrupo"));
    const QString codigo = parametros.opcao(QStringLiteral("vincodigo"));
    // A group or code that begins no funding source is refused as the annex
    // list refuses it on leaving its edits.
    if (!grupo.isEmpty() && !VinculoRelatorio::existeGrupo(conexao, grupo)) {
        dialogo.mensagem(VinculoRelatorio::mensagemGrupo(grupo), QStringLiteral("Atenção"));
        return ResultadoRelatorio::recusa();
    }
    if (!codigo.isEmpty() && !VinculoRelatorio::existeCodigo(conexao, grupo, codigo)) {
        dialogo.mensagem(VinculoRelatorio::mensagemCodigo(grupo, codigo), QStringLiteral("Atenção"));
        return ResultadoRelatorio::recusa();
    }
    const QDate ini = data(parametros.DTAINICIO), fim = data(parametros.DTAFIM);

    Moeda P, M, A;
    {
        Consulta q(conexao, sqlTotais(grupo, codigo));
        int i = 0;
        q.parametro(i++, ini);
        q.parametro(i++, fim);
        parametrosFiltro(q, i, grupo, codigo);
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
    r.setAssinaturas({});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Classificação Orçamentária\nCódigo"), 2.0);
    r.adicionaColuna(QStringLiteral("Título"), 6.0);
    r.adicionaColuna(QStringLiteral("Receita\nPrevista"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("No Mês"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Até o Mês"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Por\nArrecadar"), 1.6, Relatorio::Formato::Moeda);
    // The "Arrecadação" band spans columns 3 and 4, counted from 0: "No Mês" and "Até o Mês".
    r.adicionaFaixaTitulo(QStringLiteral("Arrecadação"), 3, 4);

    Consulta q(conexao, sqlNiveis(grupo, codigo));
    int i = 0;
    // The seven branches each have their own date and filter placeholders, so the same values are
    // bound seven times. With both group and code given, that is 4 per branch, at indexes 0 to 27.
    for (int k = 1; k <= 7; ++k) {
        q.parametro(i++, ini);
        q.parametro(i++, fim);
        parametrosFiltro(q, i, grupo, codigo);
    }
    AnexoOrcamentario::abre(q, dialogo);
    while (q.proximo()) {
        // What is left to collect is the forecast less the amount up to the end. For example, a
        // forecast of 1,000.00 with 750.00 collected prints 250.00 under "Por Arrecadar".
        const Moeda previsto = q.moeda(2), atual = q.moeda(4);
        r.adicionaLinha({q.texto(0).trimmed(), q.texto(1).trimmed(), celula(previsto), celula(q.moeda(3)),
                         celula(atual), celula(previsto - atual)});
    }
    q.fecha();
    // The totals row takes P, M and A from sqlTotais and derives its "Por Arrecadar" as P - A, the
    // same way each level row does.
    r.adicionaLinhaRotulo(QStringLiteral("TOTAIS"), {QVariant(), QVariant(), celula(P), celula(M), celula(A), celula(P - A)},
                          Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
