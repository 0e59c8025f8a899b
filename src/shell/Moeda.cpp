#include "shell/Moeda.h"

#include "shell/ErroLumar.h"

#include <cmath>
#include <limits>

namespace {

constexpr int64_t potencia10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b rounded half away from zero (b > 0).
__int128 divideArredondando(__int128 a, __int128 b)
{
    const __int128 q = a / b;
    const __int128 r = a % b;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro >= b)
        return a < 0 ? q - 1 : q + 1;
    return q;
}

// An integer scaled by 10^casas as exact decimal text ("-12.3400").
QString textoEscalado(__int128 valor, int casas)
{
    const bool negativo = valor < 0;
    unsigned __int128 v = negativo ? -static_cast<unsigned __int128>(valor) : static_cast<unsigned __int128>(valor);
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    if (casas > 0) {
        if (digitos.size() <= casas)
            digitos = QString(casas + 1 - digitos.size(), QLatin1Char('0')) + digitos;
        digitos.insert(digitos.size() - casas, QLatin1Char('.'));
    }
    return negativo ? QLatin1Char('-') + digitos : digitos;
}

ErroConversao erroFaixa(const QString &valor)
{
    return ErroConversao(QStringLiteral("O valor %1 está fora da faixa dos valores monetários (%2 a %3).")
                             .arg(valor, textoEscalado(std::numeric_limits<int64_t>::min(), Moeda::CASAS),
                                  textoEscalado(std::numeric_limits<int64_t>::max(), Moeda::CASAS)));
}

}

void Moeda::foraDaFaixa(__int128 dezMilesimos)
{
    throw erroFaixa(textoEscalado(dezMilesimos, CASAS));
}

Moeda Moeda::daFaixa(__int128 dezMilesimos, const QString &valor)
{
    if (dezMilesimos < std::numeric_limits<int64_t>::min() || dezMilesimos > std::numeric_limits<int64_t>::max())
        throw erroFaixa(valor.isEmpty() ? textoEscalado(dezMilesimos, CASAS) : valor);
    return deEscalado(int64_t(dezMilesimos));
}

Moeda Moeda::deNumerico(int64_t valor, int escala)
{
    if (escala <= CASAS)
        return daFaixa(__int128(valor) * potencia10(CASAS - escala), textoEscalado(valor, escala));
    return deEscalado(int64_t(divideArredondando(valor, potencia10(escala - CASAS))));
}

Moeda Moeda::deDouble(double valor)
{
    if (!std::isfinite(valor))
        return Moeda();
    const double escalado = std::round(valor * ESCALA);
    // 2^63, exactly representable: a double at or beyond it does not fit.
    constexpr double limite = 9223372036854775808.0;
    if (escalado >= limite || escalado < -limite)
        throw erroFaixa(QString::number(valor, 'f', CASAS));
    return deEscalado(int64_t(escalado));
}

Moeda Moeda::deTexto(QStringView texto, bool *ok)
{
    QStringView t = texto.trimmed();
    bool negativo = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negativo = t.front() == u'-';
        t = t.mid(1);
    }
    __int128 inteiro = 0;
    __int128 fracao = 0;
    int casasLidas = 0;
    bool viuDigito = false;
    bool naFracao = false;
    bool extraArredonda = false;
    for (QChar c : t) {
        if (c == u'.' || c == u',') {
            if (naFracao) {
                if (ok) *ok = false;
                return Moeda();
            }
            naFracao = true;
            continue;
        }
        if (c < u'0' || c > u'9') {
            if (ok) *ok = false;
            return Moeda();
        }
        viuDigito = true;
        const int d = c.unicode() - u'0';
        if (!naFracao) {
            // Beyond 10^18 the count is out of range whatever follows; the
            // cap keeps the sum from growing without end.
            if (inteiro <= potencia10(18))
                inteiro = inteiro * 10 + d;
        } else if (casasLidas < CASAS) {
            fracao = fracao * 10 + d;
            ++casasLidas;
        } else if (casasLidas == CASAS) {
            extraArredonda = d >= 5;
            ++casasLidas;
        }
    }
    if (!viuDigito) {
        if (ok) *ok = false;
        return Moeda();
    }
    while (casasLidas < CASAS) {
        fracao *= 10;
        ++casasLidas;
    }
    const __int128 total = inteiro * ESCALA + fracao + (extraArredonda ? 1 : 0);
    const Moeda m = daFaixa(negativo ? -total : total, texto.trimmed().toString());
    if (ok) *ok = true;
    return m;
}

Moeda Moeda::arredondado(int casas) const
{
    if (casas >= CASAS)
        return *this;
    if (casas < 0)
        casas = 0;
    const int64_t passo = potencia10(CASAS - casas);
    return daFaixa(divideArredondando(m_valor, passo) * passo);
}

QString Moeda::texto(int casas, QChar separador) const
{
    if (casas > CASAS)
        casas = CASAS;
    if (casas < 0)
        casas = 0;
    const int64_t passo = potencia10(CASAS - casas);
    __int128 v = divideArredondando(m_valor, passo);
    const bool neg = v < 0;
    if (neg)
        v = -v;
    const int64_t base = potencia10(casas);
    const auto parteInteira = static_cast<unsigned long long>(v / base);
    const auto parteFracao = static_cast<unsigned long long>(v % base);
    QString s;
    if (neg)
        s += QLatin1Char('-');
    s += QString::number(parteInteira);
    if (casas > 0) {
        s += separador;
        s += QStringLiteral("%1").arg(parteFracao, casas, 10, QLatin1Char('0'));
    }
    return s;
}

Moeda Moeda::operator*(Moeda o) const
{
    const __int128 p = __int128(m_valor) * o.m_valor;
    return daFaixa(divideArredondando(p, ESCALA));
}

Moeda Moeda::operator/(Moeda o) const
{
    if (o.m_valor == 0)
        return Moeda();
    __int128 num = __int128(m_valor) * ESCALA;
    __int128 den = o.m_valor;
    if (den < 0) {
        den = -den;
        num = -num;
    }
    return daFaixa(divideArredondando(num, den));
}
