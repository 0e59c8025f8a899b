/*
 * Tells whether any VINGRUPO or VINCODIGO row starts with the typed group, or with the group and
 * code, by running a bound LIKE query and reading at most one row.
 */
#include "reports/VinculoRelatorio.h"

#include "registers/FiltroPesquisa.h"
#include "shell/Consulta.h"

namespace {

// The typed start of a code as a LIKE pattern: literal text, then "%";
// bound as wide as itself so a long text finds nothing instead of failing.
QString padrao(const QString &texto)
{
    return FiltroPesquisa::EscapaLike(texto) + QLatin1Char('%');
}

QString parametro(const QString &padrao)
{
    // The placeholder is cast to a VARCHAR as long as the pattern, kept between 1 and 32765, and
    // ESCAPE '\\' makes backslash the pattern's escape character.
    return QStringLiteral("CAST(? AS VARCHAR(%1)) ESCAPE '\\'").arg(qBound(qsizetype(1), padrao.size(), qsizetype(32765)));
}

bool existe(Consulta &q)
{
    q.abre();
    // One row is enough to answer, and the cursor is closed right away.
    const bool achou = q.proximo();
    q.fecha();
    return achou;
}

}

namespace VinculoRelatorio {

bool existeGrupo(ConexaoFirebird &conexao, const QString &grupo)
{
    const QString g = padrao(grupo);
    Consulta q(conexao, QStringLiteral("select * FROM VINGRUPO WHERE VINGRUPO LIKE ") + parametro(g));
    q.parametro(0, g);
    return existe(q);
}

bool existeCodigo(ConexaoFirebird &conexao, const QString &grupo, const QString &codigo)
{
    const QString g = padrao(grupo), c = padrao(codigo);
    Consulta q(conexao, QStringLiteral("select * FROM VINCODIGO WHERE VINGRUPO LIKE ") + parametro(g)
                            + QStringLiteral(" and VINCODIGO like ") + parametro(c));
    // Parameters bind in the order of the placeholders: the group first, then the code.
    q.parametro(0, g);
    q.parametro(1, c);
    return existe(q);
}

QString mensagemGrupo(const QString &grupo)
{
    return QStringLiteral("Não existem vinculos iniciando com ") + grupo;
}

QString mensagemCodigo(const QString &grupo, const QString &codigo)
{
    return QStringLiteral("Não existem vinculos iniciando com grupo \"") + grupo
           + QStringLiteral("\" and subgrupo iniciando com \"") + codigo + QLatin1Char('"');
}

}
