/*
 * Budget annex helpers: month names and labels, dotted-date parsing, and the year taken from the
 * launch or the client. Somas::le runs a grouped statement and accumulates each row's measures
 * into m_valores under a key built from its first columns. Quebras compares each row's nested keys
 * with the previous row's and calls the close and open callbacks for the levels that changed. abre
 * opens a statement and, in benchmark mode, drains it.
 */
#include "reports/AnexoOrcamentario.h"

#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"

namespace AnexoOrcamentario {

QString nomeMes(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(nomes[mes - 1]);
}

QString mesRef(int mes, int exercicio)
{
    return nomeMes(mes) + QLatin1Char('/') + QString::number(exercicio);
}

QDate data(const QString &texto)
{
    // Only the dotted format parses. The error shows the text with dots turned into slashes, so
    // "aa.bb" is reported as 'aa/bb'.
    const QDate d = QDate::fromString(texto, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw ErroLumar(QStringLiteral("'%1' não é uma data válida").arg(QString(texto).replace(u'.', u'/')));
    return d;
}

int exercicio(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros)
{
    // A positive year in the parameters wins; zero or negative falls back to the client's year.
    return parametros.exercicio > 0 ? parametros.exercicio : exercicioDoCliente(conexao);
}

void Somas::le(ConexaoFirebird &conexao, Dialogo &dialogo, const QString &sql, const QVariantList &parametros,
              int chaves)
{
    Consulta q(conexao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    abre(q, dialogo);
    // Columns after the key columns are measures: with chaves 1 and three columns there are two
    // measures.
    const int medidas = q.colunas() - chaves;
    while (q.proximo()) {
        QString k;
        for (int c = 0; c < chaves; ++c) {
            // Key parts are joined with 0x1f, the same separator Somas::chave uses, so chave(a, b)
            // finds a two-column key. A null key part becomes an empty string.
            if (c > 0)
                k += QChar(0x1f);
            k += q.nulo(c) ? QString() : q.texto(c).trimmed();
        }
        // Rows with the same key add up: two rows keyed "A" with 10 and 5 give 15. A null measure
        // adds zero.
        QList<Moeda> &v = m_valores[k];
        if (v.isEmpty())
            v.resize(medidas);
        for (int m = 0; m < medidas; ++m)
            v[m] += q.nulo(chaves + m) ? Moeda() : q.moeda(chaves + m);
    }
    q.fecha();
}

void Quebras::linha(const QStringList &chaves)
{
    int k = 0;
    // k counts the leading levels equal to the previous row's; when every level matches, nothing
    // is called.
    if (!m_atuais.isEmpty()) {
        while (k < m_niveis && chaves.value(k) == m_atuais.value(k))
            ++k;
        if (k == m_niveis)
            return;
        // Closes from the innermost level out to the first changed one, then opens back inward.
        // Example: 3 levels, previous {a,b,c}, new {a,x,y}: k=1, so fecha(2), fecha(1), then
        // abre(1), abre(2). On the first row every level is opened from 0.
        for (int n = m_niveis - 1; n >= k; --n)
            m_fecha(n);
    }
    m_atuais = chaves;
    for (int n = k; n < m_niveis; ++n)
        m_abre(n);
}

void Quebras::termina()
{
    if (m_atuais.isEmpty())
        return;
    for (int n = m_niveis - 1; n >= 0; --n)
        m_fecha(n);
    // Cleared so the next linha opens every level again rather than comparing with finished
    // groups.
    m_atuais.clear();
}

void abre(Consulta &consulta, Dialogo &dialogo)
{
    GeradorRelatorio::abre(consulta, dialogo);
    if (!somenteConsultas)
        return;
    // Fetches and drops every row; the statement is then closed, so the annex's own reading
    // produces nothing.
    while (consulta.proximo()) {
    }
    consulta.fecha();
}

QString parametroTexto(const QString &valor)
{
    // Casts to the text's own length, clamped to 1..32765: "ABC" gives CAST(? AS VARCHAR(3)), and
    // an empty text gives VARCHAR(1).
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(qBound(qsizetype(1), valor.size(), qsizetype(32765)));
}

}
