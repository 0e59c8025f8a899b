#include "shell/Moeda.h"

#include <cmath>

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

}

Moeda Moeda::deNumerico(int64_t valor, int escala)
{
    if (escala <= CASAS)
        return deEscalado(valor * potencia10(CASAS - escala));
    return deEscalado(int64_t(divideArredondando(valor, potencia10(escala - CASAS))));
}

Moeda Moeda::deDouble(double valor)
{
    if (!std::isfinite(valor))
        return Moeda();
    return deEscalado(int64_t(std::llround(valor * ESCALA)));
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
            inteiro = inteiro * 10 + d;
            if (inteiro > potencia10(18)) {
                if (ok) *ok = false;
                return Moeda();
            }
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
    __int128 total = inteiro * ESCALA + fracao + (extraArredonda ? 1 : 0);
    if (ok) *ok = true;
    return deEscalado(int64_t(negativo ? -total : total));
}

Moeda Moeda::arredondado(int casas) const
{
    if (casas >= CASAS)
        return *this;
    if (casas < 0)
        casas = 0;
    const int64_t passo = potencia10(CASAS - casas);
    return deEscalado(int64_t(divideArredondando(m_valor, passo) * passo));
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
    return deEscalado(int64_t(divideArredondando(p, ESCALA)));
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
    return deEscalado(int64_t(divideArredondando(num, den)));
}
