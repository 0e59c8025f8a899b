#include "registers/FiltroPesquisa.h"

#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"

#include "shell/FuncoesTce.h"

namespace {

const QString ESCAPE = QStringLiteral(" ESCAPE '\\'");

}

QString FiltroPesquisa::EscapaLike(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

QString FiltroPesquisa::parametro(const QString &valor)
{
    const QString nome = QStringLiteral("F%1").arg(m_parametros.size() + 1);
    m_parametros.insert(nome, valor);
    // A bare parameter takes the width of the column it is compared with,
    // and a longer text ("001%" against a VARCHAR(3)) fails with a string
    // truncation error; cast to the value's own width it just finds nothing.
    // 32765 is the widest VARCHAR: a longer text fails as the database says.
    const qsizetype largura = qBound(qsizetype(1), valor.size(), qsizetype(32765));
    return QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(nome).arg(largura);
}

void FiltroPesquisa::like(const QString &campo, const QString &texto)
{
    QStringList pedacos = texto.split(u';');
    for (qsizetype i = 0; i + 1 < pedacos.size(); ++i)
        pedacos[i] = TiraBrancos(pedacos[i]);
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        const QString escapado = EscapaLike(pedacos[i]);
        const QString padrao = i == 0 ? escapado + u'%' : u'%' + escapado + u'%';
        m_condicoes << QStringLiteral(" (Upper(") + campo + QStringLiteral(") like Upper(") + parametro(padrao) + u')'
                           + ESCAPE + u')';
    }
}

void FiltroPesquisa::comecaCom(const QString &campo, const QString &texto, bool espacosCuringa)
{
    QString padrao = EscapaLike(texto);
    if (espacosCuringa)
        padrao.replace(u' ', u'_');
    m_condicoes << campo + QStringLiteral(" LIKE ") + parametro(padrao + u'%') + ESCAPE;
}

void FiltroPesquisa::contem(const QString &campo, const QString &texto)
{
    m_condicoes << campo + QStringLiteral(" LIKE ") + parametro(u'%' + EscapaLike(texto) + u'%') + ESCAPE;
}

void FiltroPesquisa::igualNumero(const QString &campo, const QString &texto)
{
    const QString t = texto.trimmed();
    bool digitos = !t.isEmpty() && t.size() <= 9;
    for (QChar c : t)
        digitos = digitos && c >= u'0' && c <= u'9';
    if (!digitos) {
        m_condicoes << QStringLiteral("1 = 0");
        return;
    }
    // Checked to be digits only (and within an INTEGER): written as a number.
    m_condicoes << campo + QStringLiteral(" = ") + QString::number(t.toLongLong());
}

void FiltroPesquisa::igual(const QString &campo, const QString &texto)
{
    m_condicoes << campo + QStringLiteral(" = ") + parametro(texto);
}

void FiltroPesquisa::condicao(const QString &sql)
{
    if (!sql.isEmpty())
        m_condicoes << sql;
}

QString FiltroPesquisa::where() const
{
    if (m_condicoes.isEmpty())
        return {};
    return QStringLiteral(" WHERE ") + m_condicoes.join(QStringLiteral(" AND "));
}

void FiltroPesquisa::aplica(ConjuntoDados &cds, const QString &base) const
{
    cds.defineComando(base + where());
    for (auto p = m_parametros.cbegin(); p != m_parametros.cend(); ++p)
        cds.parametro(p.key(), p.value());
}

void FiltroPesquisa::vincula(Consulta &consulta) const
{
    for (auto p = m_parametros.cbegin(); p != m_parametros.cend(); ++p)
        consulta.parametro(p.key(), p.value());
}
