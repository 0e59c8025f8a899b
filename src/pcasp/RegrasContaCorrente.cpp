#include "pcasp/RegrasContaCorrente.h"

#include <QStringList>

namespace {

const QString A = QStringLiteral("A");
const QString S = QStringLiteral("S");
const QString G = QStringLiteral("G");

// The financial-surplus attribute of the line, or of its account when the
// line has none, as the key digit: "1" financial, "2" permanent, "99" other.
const QString ISF_CODIGO = QStringLiteral(
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   "
    "WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END");

QStringList colunas(std::initializer_list<const char *> nomes)
{
    QStringList l;
    for (const char *n : nomes)
        l << QLatin1String(n);
    return l;
}

// The PE texts and the common entry are written as their texts; here each
// gets its kind: "A" names, "S" a select list, "G" one key expression, but
// the "G" texts that carry an alias suit a select list only.
QMap<QString, EntradaCC> comTipos(const QHash<QString, QVariant> &textos)
{
    QMap<QString, EntradaCC> r;
    for (auto t = textos.cbegin(); t != textos.cend(); ++t) {
        TipoEntradaCC tipo = TipoEntradaCC::ListaSelecao;
        if (t.key() == A)
            tipo = TipoEntradaCC::Nomes;
        else if (t.key() == G && !t.value().toString().contains(QLatin1String(" AS ")))
            tipo = TipoEntradaCC::ExpressaoChave;
        r.insert(t.key(), {tipo, t.value()});
    }
    return r;
}

}

RegrasContaCorrente RegrasContaCorrente::Para(const QString &ufPlano, int ano)
{
    if (ufPlano == QLatin1String("PE"))
        return PE(ano);
    RegrasContaCorrente proprias = Estado(ufPlano, ano);
    if (!proprias.m_entradas.isEmpty())
        return proprias;
    return Comum();
}

const QStringList &RegrasContaCorrente::TodosFormatos()
{
    static const QStringList f{A, S, G, QStringLiteral("TCES"), QStringLiteral("TCEG")};
    return f;
}

std::optional<EntradaCC> RegrasContaCorrente::Entrada(int codigo, const QString &formato) const
{
    const auto e = m_entradas.constFind(codigo);
    const Formatos_ *entrada = e != m_entradas.cend() ? &*e : (m_comum ? &*m_comum : nullptr);
    if (!entrada)
        return std::nullopt;
    const auto valor = entrada->constFind(formato);
    if (valor == entrada->cend())
        return std::nullopt;
    return *valor;
}

bool RegrasContaCorrente::Expressao(int codigo, const QString &formato, QVariant &resultado) const
{
    const std::optional<EntradaCC> e = Entrada(codigo, formato);
    if (!e)
        return false;
    resultado = e->valor;
    return true;
}

QStringList RegrasContaCorrente::Formatos(int codigo) const
{
    QStringList r;
    for (const QString &f : TodosFormatos())
        if (Entrada(codigo, f))
            r << f;
    return r;
}

RegrasContaCorrente RegrasContaCorrente::Comum()
{
    RegrasContaCorrente r;
    r.m_comum = comTipos({
        {A, colunas({"UG", "BALCO", "ISF"})},
        {S, QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
                           "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ")},
        {G, QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, "
                           "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")},
    });
    return r;
}

RegrasContaCorrente RegrasContaCorrente::PE(int ano)
{
    // The funding source: the accounting system's group and code from 2015
    // on; before, the court's code of the source.
    const bool codigoProprio = ano > 2014;
    const QString fonte = codigoProprio ? QStringLiteral("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)")
                                        : QStringLiteral("VINCODIGO.VINCODIGO_TCE");

    const QStringList colunasAnoDoc =
        colunas({"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"});
    const QString selectAnoDoc = QStringLiteral(
        "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
        "CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ");

    const QMap<int, QHash<QString, QVariant>> textos = {
        {0,
         {{A, colunas({"UG", "BALCO", "ISF"})},
          {S, QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, "
                             "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ")},
          {G, QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||") + ISF_CODIGO + QStringLiteral("  AS ISF ")}}},
        // Financial-surplus attribute.
        {1,
         {{A, colunas({"UG", "BALCO", "ISF"})},
          {S, QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
                             "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ")},
          {G, ISF_CODIGO}}},
        // Function, subfunction, economic category and source.
        {2,
         {{A, colunas({"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"})},
          {S, QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
                             "CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ")},
          {G, QStringLiteral("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||"
                             "SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||")
                  + fonte + QStringLiteral("),'.','') ")}}},
        // Revenue and source.
        {3,
         {{A, colunas({"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"})},
          {S, QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.VINGRUPO, "
                             "CONDIA_TCE.VINCODIGO ")},
          {G, QStringLiteral("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||") + (codigoProprio ? fonte : QStringLiteral(" ") + fonte)
                  + QStringLiteral("), '.', '')")}}},
        // Document year, then function, subfunction, economic category and source.
        {4,
         {{A, colunasAnoDoc},
          {S, selectAnoDoc},
          {G, QStringLiteral("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||"
                             "SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||")
                  + fonte + QStringLiteral("),'.','') ")}}},
        // Function, subfunction, economic category and source, then the document year.
        {5,
         {{A, colunasAnoDoc},
          {S, selectAnoDoc},
          {G, QStringLiteral("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||"
                             "SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||")
                  + fonte + QStringLiteral("||CONDIA_TCE.ANO_DOC),'.','') ")}}},
        // Bank account and financial-surplus attribute: each part zero-filled
        // on the left to its width.
        {6,
         {{A, colunas({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"})},
          {S, QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, "
                             "CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, "
                             "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF  ")},
          {G, QStringLiteral("REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || "
                             "RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  "
                             "RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || "
                             "RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || ")
                  + ISF_CODIGO + QStringLiteral("),'.','') ")}}},
        // Funding source.
        {7,
         {{A, colunas({"UG", "BALCO", "VINGRUPO", "VINCODIGO"})},
          {S, QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ")},
          {G, fonte + QStringLiteral(" ")}}},
    };
    RegrasContaCorrente r;
    for (auto t = textos.cbegin(); t != textos.cend(); ++t)
        r.m_entradas.insert(t.key(), comTipos(t.value()));
    return r;
}
