#include "shell/FuncoesTce.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Blank as the court's files understand it: any character at or below the
// space, control characters included (not Unicode white space in general).
bool branco(QChar c)
{
    return c.unicode() <= 0x20;
}


// A decimal number as digit text: value = 0.digitos x 10^expoente, with no
// leading or trailing zero in `digitos` (empty for zero). Formatting works on
// this text so that rounding is decimal and exact.
struct Decimal
{
    bool negativo = false;
    std::string digitos;
    int expoente = 0;
};

void normaliza(Decimal &d)
{
    std::size_t zerosFrente = 0;
    while (zerosFrente < d.digitos.size() && d.digitos[zerosFrente] == '0')
        ++zerosFrente;
    d.digitos.erase(0, zerosFrente);
    d.expoente -= int(zerosFrente);
    while (!d.digitos.empty() && d.digitos.back() == '0')
        d.digitos.pop_back();
    if (d.digitos.empty())
        d.expoente = 0;
}

Decimal decimalDe(const Moeda &x)
{
    // Four decimals are exact; the digits and the point position come from
    // the scaled integer.
    const QString texto = x.abs().texto(Moeda::CASAS, QLatin1Char('.'));
    Decimal d;
    d.negativo = x.negativo();
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    d.digitos = (texto.left(ponto) + texto.mid(ponto + 1)).toStdString();
    d.expoente = int(ponto);
    normaliza(d);
    return d;
}

// The shortest decimal text that reads back as the same double.
Decimal decimalDe(double x)
{
    Decimal d;
    if (!std::isfinite(x) || x == 0)
        return d;
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, std::fabs(x), std::chars_format::scientific);
    const std::string_view s(texto, r.ptr - texto);
    const std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.')
            d.digitos += c;
    d.negativo = x < 0;
    d.expoente = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
    normaliza(d);
    return d;
}

// Keeps the first `manter` significant digits, rounding half away from zero
// on the next one.
void arredondaDigitos(Decimal &d, int manter)
{
    if (manter >= int(d.digitos.size()))
        return;
    if (manter < 0) {
        d.digitos.clear();
        normaliza(d);
        return;
    }
    const bool sobe = d.digitos[std::size_t(manter)] >= '5';
    d.digitos.resize(std::size_t(manter));
    if (sobe) {
        int i = manter - 1;
        while (i >= 0 && d.digitos[std::size_t(i)] == '9') {
            d.digitos[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digitos[std::size_t(i)];
        } else {
            d.digitos.insert(d.digitos.begin(), '1');
            ++d.expoente;
        }
    }
    normaliza(d);
}

QString textoFixo(Decimal d, int casas, QChar separador)
{
    if (casas < 0)
        casas = 0;
    arredondaDigitos(d, d.expoente + casas);
    const auto digito = [&d](int posicao) {
        return posicao >= 0 && posicao < int(d.digitos.size()) ? QLatin1Char(d.digitos[std::size_t(posicao)])
                                                                 : QLatin1Char('0');
    };
    QString s;
    if (d.negativo && !d.digitos.empty())
        s += QLatin1Char('-');
    if (d.expoente <= 0) {
        s += QLatin1Char('0');
    } else {
        for (int i = 0; i < d.expoente; ++i)
            s += digito(i);
    }
    if (casas > 0) {
        s += separador;
        for (int i = 0; i < casas; ++i)
            s += digito(d.expoente + i);
    }
    return s;
}

// General notation with at most 15 significant digits: fixed while the value
// has at most 15 integer digits and is not below 0.00001, else mantissa and
// exponent ("1.5E20", "1E-6").
QString textoGeral(Decimal d)
{
    constexpr int PRECISAO = 15;
    arredondaDigitos(d, PRECISAO);
    if (d.digitos.empty())
        return QStringLiteral("0");
    const QString digitos = QString::fromStdString(d.digitos);
    const int n = int(digitos.size());
    const int expoenteCientifico = d.expoente - 1;
    QString s;
    if (d.negativo)
        s += QLatin1Char('-');
    if (expoenteCientifico >= PRECISAO || expoenteCientifico < -5) {
        s += digitos.front();
        if (n > 1)
            s += QLatin1Char('.') + digitos.mid(1);
        s += QLatin1Char('E') + QString::number(expoenteCientifico);
    } else if (d.expoente <= 0) {
        s += QStringLiteral("0.") + QString(-d.expoente, QLatin1Char('0')) + digitos;
    } else if (n <= d.expoente) {
        s += digitos + QString(d.expoente - n, QLatin1Char('0'));
    } else {
        s += digitos.left(d.expoente) + QLatin1Char('.') + digitos.mid(d.expoente);
    }
    return s;
}

QString valorSinal(const Decimal &d)
{
    const QString sinal = d.negativo && !d.digitos.empty() ? QStringLiteral("-") : QStringLiteral("+");
    QString s = textoGeral(d);
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char(','));
    s = LimpaTexto(s);
    s.remove(QLatin1Char(' '));
    return sinal + CompletaZeros(s, 17);
}

QChar semAcento(QChar c)
{
    switch (c.unicode()) {
    case u'á': case u'â': case u'ã': case u'à': case u'ä': case u'å': return u'a';
    case u'Á': case u'Â': case u'Ã': case u'À': case u'Ä': case u'Å': return u'A';
    case u'é': case u'ê': case u'è': case u'ë': return u'e';
    case u'É': case u'Ê': case u'È': case u'Ë': return u'E';
    case u'í': case u'î': case u'ì': case u'ï': return u'i';
    case u'Í': case u'Î': case u'Ì': case u'Ï': return u'I';
    case u'ó': case u'ô': case u'õ': case u'ò': case u'ö': return u'o';
    case u'Ó': case u'Ô': case u'Õ': case u'Ò': case u'Ö': return u'O';
    case u'ú': case u'û': case u'ù': case u'ü': return u'u';
    case u'Ú': case u'Û': case u'Ù': case u'Ü': return u'U';
    case u'ç': return u'c';
    case u'Ç': return u'C';
    case u'ñ': return u'n';
    case u'Ñ': return u'N';
    case u'ý': case u'ÿ': return u'y';
    case u'Ý': return u'Y';
    default: return c;
    }
}

}

QString PreencheTexto(int n, const QString &s)
{
    if (n <= 0)
        return QString();
    return s.left(n).leftJustified(n, QLatin1Char(' '));
}

QString ZerosEsquerda(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.left(n).rightJustified(n, QLatin1Char('0'));
}

QString ZerosDireita(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.left(n).leftJustified(n, QLatin1Char('0'));
}

QString CompletaZeros(const QString &s, int n)
{
    return s.rightJustified(n, QLatin1Char('0'));
}

QString CodigoNumerico(const QString &s, int n)
{
    QString t = s;
    t.remove(QLatin1Char('.'));
    t = TiraBrancos(LimpaTexto(t));
    t.remove(QLatin1Char(' '));
    return CompletaZeros(t, n);
}

QString CodigoComSinal(const QString &s, int n)
{
    QString t = s;
    t.remove(QLatin1Char('.'));
    if (!t.contains(QLatin1Char('-')))
        return CodigoNumerico(t, n);
    t = TiraBrancos(LimpaTexto(t));
    t.remove(QLatin1Char(' '));
    return QLatin1Char('-') + CompletaZeros(t, n - 1);
}

QString LimpaTexto(const QString &s)
{
    QString t;
    t.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'\'': case u'"': case u'\\': case u'/': case u'\r':
            t += QLatin1Char(' ');
            break;
        case u'-': case u'`': case u'\u00B4': case u'\u2013': case u'_':
            break;
        default:
            t += c;
        }
    }
    // Two passes of "two spaces become one", as the court's files have
    // always been cleaned: a run of k spaces ends as ceil(k/4) spaces.
    for (int passo = 0; passo < 2; ++passo)
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.remove(QChar(u'\u2022'));
    t = TiraAcentos(t);
    for (QChar &c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return TiraBrancos(t);
}

QString TiraAcentos(const QString &s)
{
    QString t = s;
    for (QChar &c : t)
        c = semAcento(c);
    return t;
}

QString TiraQuebras(const QString &s)
{
    QString t = s;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

QString SoNumeros(const QString &s)
{
    QString t;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            t += c;
    return t;
}

QString DataSagres(const QDate &d)
{
    if (!d.isValid())
        return QStringLiteral("30121899");
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

bool DataValida(const QDate &d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

int UltimoDiaMes(int m, int a)
{
    if (m < 1 || m > 12)
        return 0;
    // QDate::daysInMonth is 0 for a date the calendar does not hold.
    return QDate(a, m, 1).daysInMonth();
}

QString ValorTexto(const Moeda &x, int casas, QChar separador)
{
    return textoFixo(decimalDe(x), casas, separador);
}

QString ValorTexto(double x, int casas, QChar separador)
{
    return textoFixo(decimalDe(x), casas, separador);
}

Moeda Arredonda(const Moeda &x, int casas)
{
    return x.arredondado(casas);
}

double Arredonda(double x, int casas)
{
    return ValorTexto(x, casas, QLatin1Char('.')).toDouble();
}

QString ValorSinal(const Moeda &x)
{
    return valorSinal(decimalDe(x));
}

QString ValorSinal(double x)
{
    return valorSinal(decimalDe(x));
}

QString UltimoCaractereMaiusculo(const QString &s)
{
    if (s.isEmpty())
        return QString();
    return s.right(1).toUpper();
}

QString FormataConta(const QString &s)
{
    if (s.isEmpty() || branco(s.back()))
        return QString();
    return SoNumeros(s.chopped(1)) + UltimoCaractereMaiusculo(s);
}

QString FormataAgencia(const QString &s)
{
    const QString d = SoNumeros(s);
    return ZerosEsquerda(d.left(4), 5) + (d.size() >= 6 ? QString(d[5]) : QStringLiteral("0"));
}

std::optional<QString> NaturezaSaldo(const QString &natureza, const QString &conta, const Moeda &valor)
{
    if (valor.negativo())
        return QStringLiteral("1");
    if (!valor.zero())
        return QStringLiteral("0");
    if (!natureza.isEmpty())
        return natureza == QLatin1String("C") ? QStringLiteral("1") : QStringLiteral("0");
    if (conta.isEmpty())
        return std::nullopt;
    switch (conta.front().unicode()) {
    case u'1': case u'3': case u'5': case u'7':
        return QStringLiteral("0");
    case u'2': case u'4': case u'6': case u'8':
        return QStringLiteral("1");
    default:
        return std::nullopt;
    }
}

QString CampoValor(int w, const Moeda &x)
{
    return PreencheTexto(w, CodigoNumerico(ValorTexto(x, 2), w));
}

QString CampoValorComSinal(int w, const Moeda &x)
{
    return PreencheTexto(w, CodigoComSinal(ValorTexto(x, 2), w));
}

QString TiraBrancos(const QString &s)
{
    qsizetype inicio = 0;
    qsizetype fim = s.size();
    while (inicio < fim && branco(s[inicio]))
        ++inicio;
    while (fim > inicio && branco(s[fim - 1]))
        --fim;
    return s.mid(inicio, fim - inicio);
}
