#include "shell/ConversaoValor.h"

#include "shell/ErroLumar.h"
#include "shell/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

bool ehMoeda(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Moeda>();
}

bool ehNumeroInteiro(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool ehReal(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

bool ehCadeia(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray;
}

bool ehLogico(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Bool;
}

// Amounts in a data packet are written with as many decimals as they have.
QString textoMoedaArquivo(const Moeda &m)
{
    QString s = m.texto(Moeda::CASAS);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

QDate dataDoTexto(const QString &texto)
{
    for (const char *formato : {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(texto, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime dataHoraDoTexto(const QString &texto)
{
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime d = QDateTime::fromString(texto, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    QDateTime d = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (d.isValid() && texto.contains(u'T'))
        return d;
    d = DataHoraCompacta(texto);
    if (d.isValid())
        return d;
    const QDate dia = dataDoTexto(texto);
    return dia.isValid() ? dia.startOfDay() : QDateTime();
}

[[noreturn]] void recusa(const QVariant &v, const char *oQue, FormaTexto forma, const QString &campo)
{
    const QString valor = ehCadeia(v) ? v.toString().trimmed() : TextoDoValor(v, forma);
    QString texto = QStringLiteral("'%1' is not a valid %2").arg(valor, QLatin1String(oQue));
    if (!campo.isEmpty())
        texto += QStringLiteral(" for field '%1'").arg(campo);
    throw ErroConversao(texto);
}

qlonglong inteiro(const QVariant &v, const QString &texto, FormaTexto forma, const QString &campo)
{
    if (ehNumeroInteiro(v)) {
        if (v.metaType().id() == QMetaType::ULongLong && v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            recusa(v, "integer value", forma, campo);
        return v.toLongLong();
    }
    if (ehLogico(v))
        return v.toBool() ? 1 : 0;
    if (ehReal(v)) {
        const double d = v.toDouble();
        // 2^63 is the first double past the range.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            recusa(v, "integer value", forma, campo);
        return qlonglong(d);
    }
    if (ehMoeda(v)) {
        const Moeda m = v.value<Moeda>();
        if (m.escalado() % Moeda::ESCALA != 0)
            recusa(v, "integer value", forma, campo);
        return m.escalado() / Moeda::ESCALA;
    }
    if (ehCadeia(v)) {
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        if (ok)
            return n;
    }
    recusa(v, "integer value", forma, campo);
}

double real(const QVariant &v, const QString &texto, FormaTexto forma, const QString &campo)
{
    if (ehMoeda(v))
        return v.value<Moeda>().paraDouble();
    if (ehReal(v) || ehNumeroInteiro(v))
        return v.toDouble();
    if (ehCadeia(v)) {
        bool ok = false;
        const double d = QString(texto).replace(u',', u'.').toDouble(&ok);
        if (ok)
            return d;
    }
    recusa(v, "floating point value", forma, campo);
}

Moeda moeda(const QVariant &v, const QString &texto, FormaTexto forma, const QString &campo)
{
    if (ehMoeda(v))
        return v.value<Moeda>();
    if (ehNumeroInteiro(v))
        return Moeda::deNumerico(v.toLongLong(), 0);
    if (ehReal(v) && std::isfinite(v.toDouble()))
        return Moeda::deDouble(v.toDouble());
    if (ehCadeia(v)) {
        bool ok = false;
        const Moeda m = Moeda::deTexto(texto, &ok);
        if (ok)
            return m;
    }
    recusa(v, "floating point value", forma, campo);
}

QDate data(const QVariant &v, const QString &texto, FormaTexto forma, const QString &campo)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (ehCadeia(v)) {
        const QDate d = dataDoTexto(texto);
        if (d.isValid())
            return d;
    }
    recusa(v, "date", forma, campo);
}

QDateTime dataHora(const QVariant &v, const QString &texto, FormaTexto forma, const QString &campo)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (ehCadeia(v)) {
        const QDateTime d = dataHoraDoTexto(texto);
        if (d.isValid())
            return d;
    }
    recusa(v, "date and time", forma, campo);
}

bool logico(const QVariant &v, const QString &texto, FormaTexto forma, const QString &campo)
{
    if (ehLogico(v))
        return v.toBool();
    if (ehNumeroInteiro(v))
        return v.toLongLong() != 0;
    if (ehCadeia(v)) {
        if (texto.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (texto.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return false;
    }
    recusa(v, "boolean value", forma, campo);
}

} // namespace

QString TextoDoValor(const QVariant &v, FormaTexto forma)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (forma == FormaTexto::Arquivo)
        return ehMoeda(v) ? textoMoedaArquivo(v.value<Moeda>()) : v.toString();
    if (ehMoeda(v)) {
        const Moeda m = v.value<Moeda>();
        return m.texto(m.escalado() % 100 == 0 ? 2 : Moeda::CASAS, u',');
    }
    if (ehReal(v))
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QVariant ConverteValor(const QVariant &v, TipoValor tipo, FormaTexto forma, const QString &campo)
{
    if (!v.isValid())
        return {};
    if (tipo == TipoValor::Texto) {
        if (v.metaType().id() == QMetaType::QString)
            return v;
        if (v.isNull())
            return {};
        if (!ehMoeda(v) && !v.canConvert<QString>())
            recusa(v, "text", forma, campo);
        return TextoDoValor(v, forma);
    }
    // Qt holds "no date" as an invalid QDate.
    if (v.isNull() || (v.metaType().id() == QMetaType::QDate && !v.toDate().isValid())
        || (v.metaType().id() == QMetaType::QDateTime && !v.toDateTime().isValid()))
        return {};
    const QString texto = ehCadeia(v) ? v.toString().trimmed() : QString();
    if (ehCadeia(v) && texto.isEmpty())
        return {};

    switch (tipo) {
    case TipoValor::Texto:
        break;
    case TipoValor::Inteiro:
        return inteiro(v, texto, forma, campo);
    case TipoValor::Real:
        return real(v, texto, forma, campo);
    case TipoValor::Moeda:
        return QVariant::fromValue(moeda(v, texto, forma, campo));
    case TipoValor::Data:
        return data(v, texto, forma, campo);
    case TipoValor::DataHora:
        return dataHora(v, texto, forma, campo);
    case TipoValor::Logico:
        return logico(v, texto, forma, campo);
    }
    return v;
}

QDateTime DataHoraCompacta(const QString &t)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(\\d{0,3})$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (!m.captured(7).isEmpty())
        ms = m.captured(7).leftJustified(3, u'0').toInt();
    const QTime h(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!d.isValid() || !h.isValid())
        return {};
    return QDateTime(d, h);
}
