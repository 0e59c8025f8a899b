#include "shell/FuncoesJanela.h"

#include "shell/FuncoesTce.h"

namespace {

// Only "a" to "z" change; accented letters stay as typed.
QString maiusculasAscii(QString s)
{
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

QString aspasDobradas(QString texto)
{
    return texto.replace(QLatin1Char('\''), QLatin1String("''"));
}

}

QString LiteralSql(const QString &texto)
{
    return QLatin1Char('\'') + aspasDobradas(texto) + QLatin1Char('\'');
}

QString FiltroLike(const QString &campo, const QString &texto)
{
    QStringList pedacos = texto.split(QLatin1Char(';'));
    for (qsizetype i = 0; i + 1 < pedacos.size(); ++i)
        pedacos[i] = TiraBrancos(pedacos[i]);

    QStringList condicoes;
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        const QString p = maiusculasAscii(pedacos[i]);
        const QString padrao = i == 0 ? p + QLatin1Char('%') : QLatin1Char('%') + p + QLatin1Char('%');
        condicoes << QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ") + LiteralSql(padrao)
                         + QLatin1Char(')');
    }
    return condicoes.join(QStringLiteral(" AND "));
}

QString CondicaoLista(const QStringList &marcados, const QString &campo)
{
    if (marcados.isEmpty())
        return {};
    QStringList itens;
    for (const QString &item : marcados) {
        const QString condicao = item.isEmpty() ? QLatin1Char(' ') + campo + QStringLiteral(" IS NULL")
                                                : QLatin1Char(' ') + campo + QStringLiteral(" = ") + LiteralSql(item);
        itens << QLatin1Char(' ') + condicao;
    }
    return QLatin1Char('(') + itens.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString ZerosDigitos(const QString &texto, int n)
{
    if (n <= 0)
        return {};
    QString digitos;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    if (digitos.size() < n)
        digitos.prepend(QString(n - digitos.size(), QLatin1Char('0')));
    return digitos.right(n);
}

QString TiraPontos(const QString &texto)
{
    return QString(texto).remove(QLatin1Char('.'));
}

QString TrocaEspacos(const QString &texto)
{
    return QString(texto).replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool EmBranco(const QString &texto)
{
    for (QChar c : texto)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString VersaoPrograma()
{
    QStringList partes = QStringLiteral(LUMAR_VERSAO).split(QLatin1Char('.'));
    QStringList numeros;
    for (const QString &p : partes) {
        bool ok = false;
        const uint n = p.toUInt(&ok);
        if (!ok || numeros.size() == 4)
            break;
        numeros << QString::number(n);
    }
    while (numeros.size() < 4)
        numeros << QStringLiteral("0");
    return numeros.join(QLatin1Char('.'));
}
