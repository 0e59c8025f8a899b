#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// An exact amount of money: an integer count of ten-thousandths, like the
// currency type of the accounting system (four decimals). NUMERIC columns are
// read into it without passing through a binary double; rounding happens only
// where a value is formatted or where it is asked for explicitly.
//
// The range is that of the 64-bit count: -922337203685477.5808 to
// 922337203685477.5807. A conversion or an operation whose result lies
// outside it throws ErroConversao naming the value; nothing wraps around.
class Moeda
{
public:
    static constexpr int CASAS = 4;
    static constexpr int64_t ESCALA = 10000;

    constexpr Moeda() = default;
    constexpr Moeda(int inteiro) : m_valor(int64_t(inteiro) * ESCALA) {}

    static constexpr Moeda deEscalado(int64_t dezMilesimos)
    {
        Moeda m;
        m.m_valor = dezMilesimos;
        return m;
    }
    // An integer scaled by 10^escala (as a NUMERIC column carries it), brought
    // to four decimals; extra decimals are rounded half away from zero.
    static Moeda deNumerico(int64_t valor, int escala);
    // A binary floating-point value (a DOUBLE PRECISION column, a computed
    // ratio), rounded half away from zero to four decimals.
    static Moeda deDouble(double valor);
    // Text such as "1234.5", "-0,05" or "12": a point or a comma separates the
    // decimals; anything else makes ok false. A number beyond the range
    // throws (see above).
    static Moeda deTexto(QStringView texto, bool *ok = nullptr);

    constexpr int64_t escalado() const { return m_valor; }
    double paraDouble() const { return double(m_valor) / ESCALA; }

    // Rounded half away from zero to `casas` decimals (0 to 4).
    Moeda arredondado(int casas) const;
    // Fixed-point text with exactly `casas` decimals (0 to 4), rounded half
    // away from zero, the given decimal separator, no thousands separators.
    QString texto(int casas, QChar separador = QLatin1Char('.')) const;

    constexpr bool zero() const { return m_valor == 0; }
    constexpr bool negativo() const { return m_valor < 0; }
    constexpr Moeda abs() const { return m_valor < 0 ? -*this : *this; }

    constexpr Moeda operator-() const { return *this * -1; }
    constexpr Moeda operator+(Moeda o) const
    {
        int64_t r = 0;
        if (__builtin_add_overflow(m_valor, o.m_valor, &r))
            foraDaFaixa(__int128(m_valor) + o.m_valor);
        return deEscalado(r);
    }
    constexpr Moeda operator-(Moeda o) const
    {
        int64_t r = 0;
        if (__builtin_sub_overflow(m_valor, o.m_valor, &r))
            foraDaFaixa(__int128(m_valor) - o.m_valor);
        return deEscalado(r);
    }
    Moeda &operator+=(Moeda o) { return *this = *this + o; }
    Moeda &operator-=(Moeda o) { return *this = *this - o; }
    constexpr Moeda operator*(int64_t fator) const
    {
        int64_t r = 0;
        if (__builtin_mul_overflow(m_valor, fator, &r))
            foraDaFaixa(__int128(m_valor) * fator);
        return deEscalado(r);
    }
    // Product of two amounts (a rate times a value), rounded half away from zero.
    Moeda operator*(Moeda o) const;
    // Quotient rounded half away from zero; a zero divisor gives zero.
    Moeda operator/(Moeda o) const;

    constexpr auto operator<=>(const Moeda &) const = default;

private:
    // Throws the conversion error for a count of ten-thousandths that does
    // not fit.
    [[noreturn]] static void foraDaFaixa(__int128 dezMilesimos);
    // The count, or the conversion error naming `valor` when it does not fit.
    static Moeda daFaixa(__int128 dezMilesimos, const QString &valor = {});

    int64_t m_valor = 0;
};
