#include "pcasp/ConsultaContaCorrente.h"

#include <QRegularExpression>

namespace {

QString origem(const QString &texto)
{
    QString de = QStringLiteral(
        " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON (CONPLA_TCE.BALCO = CONDIA_TCE.BALCO) "
        "LEFT JOIN TABUNIDADE ON (TABUNIDADE.CODLO = CONDIA_TCE.CODLO) "
        "LEFT JOIN VINCODIGO ON (VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO) ");
    const auto nomeia = [&texto](const char *tabela) {
        return texto.contains(QRegularExpression(QStringLiteral("(^|[^A-Z0-9_$])") + QLatin1String(tabela)
                                                     + QStringLiteral("\\s*\\."),
                                                 QRegularExpression::CaseInsensitiveOption));
    };
    if (nomeia("DESFOR"))
        de += QStringLiteral("LEFT JOIN DESFOR ON (DESFOR.CODIF = CONDIA_TCE.CODIF) ");
    if (nomeia("RECTAB"))
        de += QStringLiteral("LEFT JOIN RECTAB ON (RECTAB.CODRE = CONDIA_TCE.CODRE) ");
    return de;
}

const QString SOMAS = QStringLiteral(", SUM(CONDIA_TCE.DEBIT) AS DEBIT, SUM(CONDIA_TCE.CREDI) AS CREDI");

// The columns a query that groups by position puts before the key columns.
const QString INICIAIS = QStringLiteral(
    "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.MES, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
    "CONDIA_TCE.CDORGAO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
    "CONDIA_TCE.NDOC, CONDIA_TCE.CODRE");

} // namespace

std::optional<QString> ConsultaContaCorrente(const RegrasContaCorrente &regras, int codigo, const QString &formato)
{
    const std::optional<EntradaCC> e = regras.Entrada(codigo, formato);
    if (!e)
        return std::nullopt;
    const QString texto = e->valor.toString();
    switch (e->tipo) {
    case TipoEntradaCC::Nomes: {
        QStringList aliases;
        if (const auto s = regras.Entrada(codigo, QStringLiteral("S"))) {
            static const QRegularExpression alias(QStringLiteral("\\sAS\\s+([A-Z0-9_$]+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
            for (auto m = alias.globalMatch(s->valor.toString()); m.hasNext();)
                aliases << m.next().captured(1).toUpper();
        }
        QStringList colunas;
        for (const QString &nome : e->valor.toStringList())
            if (!nome.isEmpty() && !aliases.contains(nome.toUpper()))
                colunas << QStringLiteral("CONDIA_TCE.") + nome;
        if (colunas.isEmpty())
            colunas << QStringLiteral("CONDIA_TCE.BALCO");
        return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM CONDIA_TCE");
    }
    case TipoEntradaCC::ListaSelecao:
        return QStringLiteral("SELECT ") + texto + origem(texto);
    case TipoEntradaCC::ListaAgrupamento:
        return QStringLiteral("SELECT ") + texto + SOMAS + origem(texto) + QStringLiteral("GROUP BY ") + texto;
    case TipoEntradaCC::ExpressaoChave:
        return QStringLiteral("SELECT CONDIA_TCE.BALCO, COALESCE((") + texto + QStringLiteral("), '99') AS CONTACORRENTE")
               + SOMAS + origem(texto) + QStringLiteral("GROUP BY 1, 2");
    case TipoEntradaCC::ClausulaAgrupamento: {
        const std::optional<EntradaCC> chaves = regras.Entrada(codigo, QStringLiteral("G"));
        const QString lista = chaves ? chaves->valor.toString() : QString();
        return QStringLiteral("SELECT ") + INICIAIS + (lista.isEmpty() ? QString() : QStringLiteral(", ") + lista) + SOMAS
               + origem(lista) + texto;
    }
    }
    return std::nullopt;
}
