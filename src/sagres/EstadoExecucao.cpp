/*
 * Works out a run's period and the SQL fragments built from it. The constructor turns a year and a
 * reference into the first and last days. The with-methods return changed copies, so the checks
 * build the state step by step and generators only read it. Date literals, the period condition,
 * the file prefix and the entity filter are all derived from these same fields.
 */
#include "sagres/EstadoExecucao.h"

#include "shell/FuncoesTce.h"

#include <QStringList>

namespace {

QString literalData(const QDate &d)
{
    // For example, 1 March 2015 gives '01.03.2015', quotes included.
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

} // namespace

void OpcoesExportacao::aplicaReferencia(const QString &mes)
{
    // "==" leaves both boxes as they were.
    if (mes == u"==")
        return;
    const bool janeiro = mes == u"01";
    naoExportarIniciais = !janeiro;
    exportarElenco = janeiro;
}

EstadoExecucao::EstadoExecucao(int ano, const QString &referencia) : m_ano(ano), m_referencia(referencia)
{
    // For example, "02" of 2016 gives 01.02.2016 to 29.02.2016: the first of the next month, one
    // day back. "13" gives 31 December for both ends.
    const int mes = referencia.toInt();
    if (mes == 13) {
        m_inicio = m_fim = QDate(ano, 12, 31);
    } else {
        m_inicio = QDate(ano, mes, 1);
        m_fim = m_inicio.addMonths(1).addDays(-1);
    }
}

EstadoExecucao EstadoExecucao::comUnidade(const QString &unidade) const
{
    EstadoExecucao e = *this;
    e.m_unidade = unidade;
    return e;
}

EstadoExecucao EstadoExecucao::comEntidades(const QList<qint64> &entidades, bool comSemEntidade) const
{
    EstadoExecucao e = *this;
    e.m_entidades = entidades;
    e.m_comSemEntidade = comSemEntidade;
    return e;
}

EstadoExecucao EstadoExecucao::comFormatoEmpenho(const QString &formato) const
{
    EstadoExecucao e = *this;
    e.m_formatoEmpenho = formato;
    return e;
}

QString EstadoExecucao::ano() const
{
    return QString::number(m_ano);
}

QString EstadoExecucao::literalInicio() const
{
    return literalData(m_inicio);
}

QString EstadoExecucao::literalFim() const
{
    return literalData(m_fim);
}

QString EstadoExecucao::periodo(const QString &coluna) const
{
    // %1 appears twice, so the column is used in both bounds: "(C >= '01.03.2015' AND C <=
    // '31.03.2015')".
    return QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(coluna, literalInicio(), literalFim());
}

QString EstadoExecucao::mes() const
{
    // The month is zero-padded to two digits. For "13" the first day is 31 December, so this gives
    // "12".
    return QStringLiteral("%1").arg(m_inicio.month(), 2, 10, QLatin1Char('0'));
}

QString EstadoExecucao::prefixo() const
{
    return CompletaZeros(m_unidade, 6) + m_referencia + ano();
}

QString EstadoExecucao::codigosEntidades() const
{
    QStringList codigos;
    for (qint64 e : m_entidades)
        codigos << QString::number(e);
    return codigos.join(QLatin1Char(','));
}

QString EstadoExecucao::listaEntidades() const
{
    return QLatin1Char('(') + codigosEntidades() + QLatin1Char(')');
}

QString EstadoExecucao::filtroNaColuna(const QString &coluna) const
{
    // With no entities, no condition is added and the query is not restricted.
    if (m_entidades.isEmpty())
        return QString();
    // With comSemEntidade, rows whose column is null pass as well as the listed entities.
    if (m_comSemEntidade)
        return QStringLiteral(" AND (%1 IN %2 OR %1 IS NULL) ").arg(coluna, listaEntidades());
    return QStringLiteral(" AND (%1 IN %2) ").arg(coluna, listaEntidades());
}
