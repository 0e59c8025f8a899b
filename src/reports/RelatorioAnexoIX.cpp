/*
 * Compares, per appropriation (ficha), the authorised amount with what was spent up to the end
 * date. Five Somas are read first: the spending, and the positive and negative changes, each split
 * by whether the appropriation's DOTAC is zero. The appropriation query then runs in location and
 * programme order. A four-level Quebras opens and closes the órgão, unidade, local and funcional
 * groups around its rows, and the grand total comes last.
 */
#include "reports/RelatorioAnexoIX.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

QString RelatorioAnexoIX::textoFuncional(const QString &cfpro, const QString &projAtiv, const QString &acao)
{
    // Characters 18 to 21 of the programme code choose the title. "0000" there takes the
    // project/activity name; anything else takes the action name, including a code too short to
    // reach those characters.
    return cfpro.mid(17, 4) == u"0000" ? projAtiv : acao;
}

ResultadoRelatorio RelatorioAnexoIX::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoIX::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                          Dialogo &dialogo)
{
    const QDate Data = data(parametros.DTAFIM);
    Somas realizada, orcaMais, orcaMenos, extraMais, extraMenos;
    realizada.le(conexao, dialogo,
                 QStringLiteral("SELECT FICHA, SUM(VADEM) FROM DESPES WHERE DATAE <= ? GROUP BY FICHA"), {Data});
    // %1 picks the sign of the change and %2 tests the appropriation's DOTAC. The four reads
    // therefore put each ficha's changes either in the budgetary pair (DOTAC not zero) or in the
    // extra pair (DOTAC zero).
    const QString alteracoes = QStringLiteral("SELECT A.FICHA, SUM(A.VALOR) FROM DESALD A "
                                              "INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                              "WHERE A.VALOR %1 0 AND A.DTLAN <= ? AND D.DOTAC %2 0 GROUP BY A.FICHA");
    orcaMais.le(conexao, dialogo, alteracoes.arg(u">", u"<>"), {Data});
    orcaMenos.le(conexao, dialogo, alteracoes.arg(u"<", u"<>"), {Data});
    extraMais.le(conexao, dialogo, alteracoes.arg(u">", u"="), {Data});
    extraMenos.le(conexao, dialogo, alteracoes.arg(u"<", u"="), {Data});

    const int ano = exercicio(conexao, parametros);
    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, rotulo(), titulo(), mesRef(Data.month(), ano));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Código"), 1.6);
    r.adicionaColuna(QStringLiteral("Título"), 5.0);
    r.adicionaColuna(QStringLiteral("Orçamentário e\nSuplementares"), 1.7, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Especiais e\nExtraorçamentário"), 1.7, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Total"), 1.7, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Realizada"), 1.7, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Diferença"), 1.7, Relatorio::Formato::Moeda, true);
    r.adicionaFaixaTitulo(QStringLiteral("Autorizada"), 2, 4);

    Consulta q(conexao, QStringLiteral(
        "SELECT dd.PODER AS ORG, p.NOME AS ORGAO, dd.PODER || dd.ORGAO AS UNID, o.NOME AS UNIDADE, dd.CODLO, "
        "u.NOME AS LOCAL, dd.CFPRO, pa.NOME AS PROJATIV, dd.CATEC, c.NOME AS CATEGORIA, dd.FICHA, dd.DOTAC, "
        "a.NOME AS ACAO "
        "FROM DESDIS dd "
        "LEFT JOIN TABCATEC c ON c.CATEC = dd.CATEC "
        "LEFT JOIN TABPROJATIV pa ON pa.PROJATIV = dd.PROJATIV "
        "LEFT JOIN TABUNIDADE u ON u.CODLO = dd.CODLO "
        "LEFT JOIN TABORGAO o ON o.PODER = dd.PODER AND o.ORGAO = dd.ORGAO "
        "LEFT JOIN TABPODER p ON p.PODER = dd.PODER "
        "LEFT JOIN tabacao a ON a.ACAO = dd.ACAO AND a.PROJATIV = dd.PROJATIV "
        "WHERE (not dd.cfpro is null) or (not dd.cfpro='') "
        "ORDER BY dd.CODLO, dd.CFPRO, dd.CATEC"));
    AnexoOrcamentario::abre(q, dialogo);
    QStringList legendas(4);
    static const char *const rotulos[] = {"Total Orgão", "Total Unidade", "Total Local",
                                          "Total Funcional (Projeto/Atividade)"};
    Quebras quebras(
        4, [&](int n) { r.iniciaGrupo(legendas.at(n)); },
        [&](int n) { r.fechaGrupo(QString::fromUtf8(rotulos[n])); });
    // Null columns, such as names the LEFT JOINs found no match for, read as empty text.
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    while (q.proximo()) {
        const QString cfpro = t(6);
        // The captions are set before quebras.linha, so any group it opens is headed by the new
        // row's captions.
        legendas = {t(0) + QStringLiteral("  ") + t(1), t(2) + QStringLiteral("  ") + t(3),
                    t(4) + QStringLiteral("  ") + t(5), cfpro + QStringLiteral("  ") + textoFuncional(cfpro, t(7), t(12))};
        // The break keys, in level order, are órgão, unit (PODER||ORGAO), local and programme. The
        // same index in legendas and rotulos refers to the same level.
        quebras.linha({t(0), t(2), t(4), cfpro});
        const QString ficha = t(10);
        // The negative changes are already negative, so adding both sums nets them. For example,
        // DOTAC 1,000.00 with changes of +200.00 and -50.00 gives 1,150.00. A ficha with DOTAC
        // zero has no budgetary changes, so only its extra sums count.
        const Moeda orcamentario = q.moeda(11) + orcaMais.valor(ficha) + orcaMenos.valor(ficha);
        const Moeda extra = extraMais.valor(ficha) + extraMenos.valor(ficha);
        const Moeda total = orcamentario + extra, realizado = realizada.valor(ficha);
        // The difference is the authorised amount less the amount spent. For example, 1,150.00
        // authorised and 900.00 spent leave 250.00.
        r.adicionaLinha({t(8), t(9), celula(orcamentario), celula(extra), celula(total), celula(realizado),
                         celula(total - realizado)});
    }
    q.fecha();
    // Closes the groups still open, before the grand total row is added.
    quebras.termina();
    r.adicionaTotalGeral(QStringLiteral("Total Orçamentário"));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
