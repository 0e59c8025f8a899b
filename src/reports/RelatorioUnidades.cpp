/*
 * Lists the commitments of a given former budget unit whose appropriation belongs to an entity
 * other than the unit's own. gera refuses with a message when the unit is empty or when
 * entidadeDaUnidade finds no entity code for it. Otherwise the parameter text of the unit is put
 * into both halves of the UNION in sqlLista, and the statement is bound with the unit and the code
 * twice each. Every row's seven columns go into the report as trimmed text. Both halves share the
 * file-scope SELECT list and agent joins, so their columns line up.
 */
#include "reports/RelatorioUnidades.h"

#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"

namespace {

// A typed text bound as a parameter as wide as itself, so a text longer than
// the column it is compared with finds nothing instead of failing.
QString parametroTexto(const QString &valor)
{
    // The width is the text's length clamped between 1 and 32765, so an empty text still gives
    // VARCHAR(1). For example, "0101" becomes CAST(? AS VARCHAR(4)).
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(qBound(qsizetype(1), valor.size(), qsizetype(32765)));
}

// Both halves of the UNION start with this list, so they have the same columns and types. COALESCE
// turns a missing join into empty text, or into the code 0.
const QString COLUNAS = QStringLiteral(
    "SELECT D.EMPRESA AS ENTIDADE, P.NEMPG AS EMPENHO, "
    "COALESCE(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2), '') AS PODER, "
    "COALESCE(SUBSTRING(P.CODLO_ANT FROM 2 FOR 5), '') AS UNI_ORC, "
    "CAST(COALESCE(E.CODAUDESP, '0') AS INTEGER) AS SAGRES, "
    "COALESCE(SUBSTRING(T.NOME FROM 1 FOR 60), '') AS NOME, "
    "COALESCE(SUBSTRING(A.CPF FROM 1 FOR 15), '') AS CPF ");

// The agent's CPF is reached through the manager of the unit taken from the former unit code. The
// LEFT JOINs keep commitments that have no manager or agent.
const QString JUNCOES_AGENTE = QStringLiteral(
    "LEFT JOIN TCEPI_GESTOR G ON (G.UNIDADE = SUBSTRING(P.CODLO_ANT FROM 2 FOR 5)) "
    "LEFT JOIN TCEPI_AGENTEPOLITICO A ON (A.CODIGO = G.CODIGO_AG) ");

}

QString RelatorioUnidades::titulo()
{
    return QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual");
}

QString RelatorioUnidades::mensagemUnidadeVazia()
{
    return QStringLiteral("Informe o Código da Unidade Orçamentária Conforme SAGRES!");
}

QString RelatorioUnidades::mensagemSemEntidade(const QString &unidade)
{
    return QStringLiteral("Nenhuma Entidade Localizada para o Código ( ") + unidade + QStringLiteral(" )");
}

QString RelatorioUnidades::entidadeDaUnidade(ConexaoFirebird &conexao, const QString &unidade)
{
    // The unit's entity is found through the appropriations (DESDIS) booked to that unit. DISTINCT
    // collapses repeats, and only the first row is read, so if several codes are found the first
    // one returned is used.
    Consulta q(conexao, QStringLiteral("SELECT DISTINCT CAST(COALESCE(E.CODAUDESP, '0') AS INTEGER) AS SAGRES "
                                       "FROM TABUNIDADE T "
                                       "INNER JOIN DESDIS D ON (D.CODLO = T.CODLO) "
                                       "INNER JOIN TABEMPRESA E ON (E.EMPRESA = D.EMPRESA) "
                                       "WHERE COALESCE(T.CODLO, '') = ")
                            + parametroTexto(unidade));
    q.parametro(0, unidade);
    q.abre();
    QString sagres;
    // When there is no row or the value is null, sagres stays empty, and gera treats that as "no
    // entity found".
    if (q.proximo() && !q.nulo(0))
        sagres = q.texto(0).trimmed();
    q.fecha();
    return sagres;
}

// Both %1 placeholders receive the same cast text in a single arg() call in gera. UNION drops a
// row that both halves return, and ORDER BY 1,2 sorts by entity, then by commitment.
QString RelatorioUnidades::sqlLista()
{
    // Outstanding commitments carried over, then the year's commitments;
    // each with the unit given (1st, 3rd parameter) and an entity whose
    // court code differs from the unit's entity's (2nd, 4th).
    return COLUNAS
           + QStringLiteral("FROM CALCULA_APAGAR('01.01.2010') C "
                            "INNER JOIN DESDIS D ON (D.FICHA = C.FICHA) "
                            "INNER JOIN DESPES P ON (P.PKEMP = C.PKEMP) "
                            "LEFT JOIN TABUNIDADE T ON (T.CODLO = P.CODLO_ANT) "
                            "LEFT JOIN TABEMPRESA E ON (E.EMPRESA = D.EMPRESA) ")
           + JUNCOES_AGENTE
           + QStringLiteral("WHERE (D.BALCO LIKE '3211%')  AND (C.VADEM > 0) AND (P.CODLO_ANT = %1) "
                            "AND (E.CODAUDESP <> ?) "
                            "UNION ")
           + COLUNAS
           + QStringLiteral("FROM DESPES P "
                            "INNER JOIN TABUNIDADE T ON (T.CODLO = P.CODLO_ANT) "
                            "LEFT JOIN DESDIS D ON (D.FICHA = P.FICHA) "
                            "LEFT JOIN TABEMPRESA E ON (E.EMPRESA = D.EMPRESA) ")
           + JUNCOES_AGENTE
           + QStringLiteral("WHERE (NOT E.EMPRESA IS NULL) AND (P.CODLO_ANT = %1) AND (E.CODAUDESP <> ?) "
                            "ORDER BY 1,2");
}

ResultadoRelatorio RelatorioUnidades::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros.opcao(QStringLiteral("unit")), dialogo);
}

ResultadoRelatorio RelatorioUnidades::gera(ConexaoFirebird &conexao, const QString &unidade, Dialogo &dialogo)
{
    // Each refusal shows its message through Dialogo and returns before the list query is built.
    if (unidade.isEmpty()) {
        dialogo.mensagem(mensagemUnidadeVazia(), QStringLiteral("Atenção"));
        return ResultadoRelatorio::recusa();
    }
    const QString sagres = entidadeDaUnidade(conexao, unidade);
    if (sagres.isEmpty()) {
        dialogo.mensagem(mensagemSemEntidade(unidade), QStringLiteral("Atenção"));
        return ResultadoRelatorio::recusa();
    }

    Relatorio r;
    r.setTitulo(titulo());
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.setSombreamentoAlternado(true);
    r.adicionaColuna(QStringLiteral("Entidadae"), 1.0, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Empenho"), 1.2, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Poder"), 0.8);
    r.adicionaColuna(QStringLiteral("Unidade Orc."), 1.2);
    r.adicionaColuna(QStringLiteral("SAGRES"), 1.0, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Descrição"), 6.0);
    r.adicionaColuna(QStringLiteral("CPF Agente"), 1.8);

    const QString p = parametroTexto(unidade);
    Consulta q(conexao, sqlLista().arg(p));
    q.parametro(0, unidade);
    // The code is bound as a number, since the lookup read it through an INTEGER cast. toLongLong
    // gives 0 for text that is not numeric.
    q.parametro(1, sagres.toLongLong());
    q.parametro(2, unidade);
    q.parametro(3, sagres.toLongLong());
    abre(q, dialogo);
    // Every column, the numeric ones included, is passed as trimmed text, and a null column
    // becomes empty text.
    while (q.proximo()) {
        QVariantList linha;
        for (int c = 0; c < 7; ++c)
            linha << (q.nulo(c) ? QString() : q.texto(c).trimmed());
        r.adicionaLinha(linha);
    }
    q.fecha();
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
