/*
 * Spells an amount in Portuguese words: ate999 names one group of three digits, inteiro joins the
 * groups with their scale words, and ValorExtenso splits the amount into reais and centavos and
 * adds the currency words.
 */
#include "reports/ValorExtenso.h"

#include <QStringList>

namespace {

const char *const UNIDADES[] = {"",     "um",    "dois",    "três",     "quatro",    "cinco",    "seis",
                                "sete", "oito",  "nove",    "dez",      "onze",      "doze",     "treze",
                                "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const DEZENAS[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                               "noventa"};
const char *const CENTENAS[] = {"",           "cento",      "duzentos",  "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString ate999(int n)
{
    // Only 100 by itself is "cem"; 101 to 199 use "cento", so 101 is "cento e um".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(CENTENAS[n / 100]);
    const int resto = n % 100;
    // The parts are joined with "e": 235 gives "duzentos", "trinta" and "cinco", so "duzentos e
    // trinta e cinco". Values from 1 to 19 come whole from UNIDADES.
    if (resto >= 20) {
        partes << QString::fromUtf8(DEZENAS[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(UNIDADES[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(UNIDADES[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// 1 to 999.999.999.999, in groups of three digits.
QString inteiro(qint64 n)
{
    struct Grupo
    {
        qint64 divisor;
        const char *singular;
        const char *plural;
    };
    static const Grupo grupos[] = {{1000000000LL, "bilhão", "bilhões"},
                                   {1000000LL, "milhão", "milhões"},
                                   {1000LL, "mil", "mil"},
                                   {1LL, "", ""}};
    QStringList textos;
    QList<int> valores;
    for (const Grupo &g : grupos) {
        // Each group's three digits: for 2.500.000 the millions group is 2 and the thousands group
        // is 500. Zero groups are skipped.
        const int v = int((n / g.divisor) % 1000);
        if (v == 0)
            continue;
        QString t;
        // A thousand alone is "mil", never "um mil"; the units group takes no scale word.
        if (g.divisor == 1000 && v == 1)
            t = QStringLiteral("mil");
        else if (g.divisor == 1)
            t = ate999(v);
        else
            t = ate999(v) + u' ' + QString::fromUtf8(v == 1 ? g.singular : g.plural);
        textos << t;
        valores << v;
    }
    QString r;
    for (int i = 0; i < textos.size(); ++i) {
        if (i > 0) {
            // "e" before the last group when it is under a hundred or a
            // round hundred: "mil e um", "mil e cem", "dois milhões e
            // quinhentos mil"; otherwise a plain blank: "mil duzentos e
            // cinquenta".
            const int v = valores.at(i);
            const bool ultimo = i == textos.size() - 1;
            r += ultimo && (v < 100 || v % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        r += textos.at(i);
    }
    return r;
}

}

QString ValorExtenso(const Moeda &valor)
{
    // The amount becomes whole cents: the sign is dropped, the value is rounded to two places,
    // then the Moeda scale is reduced to hundredths.
    const qint64 centavosTotais = valor.abs().arredondado(2).escalado() / (Moeda::ESCALA / 100);
    const qint64 reais = centavosTotais / 100;
    const int centavos = int(centavosTotais % 100);
    // inteiro has no group above the billions, hence the limit of 10^12 reais.
    if (centavosTotais == 0 || reais >= 1000000000000LL)
        return {};
    QString r;
    if (reais > 0) {
        r = inteiro(reais);
        // Whole millions and billions take "de" before the currency word, so 1.000.000 gives "um
        // milhão de reais", while 1.500.000 gives "um milhão e quinhentos mil reais".
        if (reais % 1000000 == 0)
            r += QStringLiteral(" de");
        r += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        // With no reais, 0,35 is only "trinta e cinco centavos".
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        r += ate999(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return r;
}
