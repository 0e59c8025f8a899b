#pragma once

#include "shell/Moeda.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

// The small pure functions with which the generators turn database values
// into the fixed-width fields of the court's text files. None of them keeps
// state; widths and positions count characters.

// The first n characters of s, then spaces on the right up to exactly n.
QString PreencheTexto(int n, const QString &s);
// The first n characters of s; a shorter s gets "0" in front up to exactly n.
QString ZerosEsquerda(const QString &s, int n);
// The first n characters of s; a shorter s gets "0" after it up to exactly n.
QString ZerosDireita(const QString &s, int n);
// "0" in front of s up to length n; a longer s comes back whole (never cut).
QString CompletaZeros(const QString &s, int n);

// Numeric code: points removed, LimpaTexto (which also drops hyphens, so a
// minus sign goes; a comma stays), every space removed, then CompletaZeros to
// n. A longer value comes back longer: pass it through PreencheTexto.
QString CodigoNumerico(const QString &s, int n);
// As CodigoNumerico, but a text holding a "-" anywhere comes back as "-"
// followed by its cleaned digits zero-filled to n - 1.
QString CodigoComSinal(const QString &s, int n);

// Text as the court accepts it: quotes, slashes, backslashes and carriage
// returns become spaces; hyphens, grave and acute accents, en dashes,
// underscores and bullets go; pairs of spaces are collapsed twice (a run of k
// spaces becomes ceil(k/4)); accents are removed; "a" to "z" are upper-cased
// (other letters stay); blanks are trimmed from both ends. Line feeds stay.
QString LimpaTexto(const QString &s);
// Accented Latin letters (and ç, ñ, ý, ÿ) replaced by their plain letter.
QString TiraAcentos(const QString &s);
// s without any carriage return or line feed.
QString TiraQuebras(const QString &s);

// s without the blanks at both ends: any character at or below the space,
// control characters included.
QString TiraBrancos(const QString &s);
// Only the characters "0" to "9" of s, in order.
QString SoNumeros(const QString &s);

// "ddmmyyyy". An unset (null) date is written as "30121899", the day zero of
// the date type the court's files were first produced with.
QString DataSagres(const QDate &d);
// True when d is set, is a real calendar date and its year is 1 to 9999.
bool DataValida(const QDate &d);
// Day number (28 to 31) of the last day of month m of year a; 0 when m is not
// a month (1 to 12) or a is not a year the calendar holds.
int UltimoDiaMes(int m, int a);

// Fixed-point text with exactly `casas` decimals, rounded half away from
// zero, no thousands separators, a leading "-" when negative (a value that
// rounds to zero carries no sign). The court's files use the decimal comma.
QString ValorTexto(const Moeda &x, int casas, QChar separador = QLatin1Char(','));
// For values that are not money (ratios, percentages): the double's shortest
// round-trip decimal text, rounded half away from zero on its decimal digits,
// so 2.675 gives "2,68". NaN and infinities, which have no fixed-point text,
// are written as zero.
QString ValorTexto(double x, int casas, QChar separador = QLatin1Char(','));

// x rounded half away from zero to `casas` decimals.
Moeda Arredonda(const Moeda &x, int casas);
// x rounded as ValorTexto rounds it, read back as a number.
double Arredonda(double x, int casas);

// Signed amount of the COP layout: "+" (x >= 0) or "-", then the digits of x
// in general notation (shortest text with at most 15 significant digits, no
// trailing zeros, no decimal separator) zero-filled to 17. 1234.5 gives
// "+00000000000012345". Doubles of 1e15 and above or below 1e-5 fall into
// exponent notation (such as "1.5E20"), whose letter stays in the field.
QString ValorSinal(const Moeda &x);
QString ValorSinal(double x);

// The last character of s in upper case; empty for an empty s.
QString UltimoCaractereMaiusculo(const QString &s);
// Bank account: the digits of all but the last character, then the last
// character upper-cased (a letter check digit stays); empty when that last
// character is blank. "12.345-x" gives "12345X".
QString FormataConta(const QString &s);
// Bank branch: of d = SoNumeros(s), the first four digits zero-filled on the
// left to five, then the sixth digit (or "0"). "01234-5" gives "001235".
QString FormataAgencia(const QString &s);

// Debit ("0") or credit ("1") indicator of a balance: a non-zero value decides
// by its sign (negative is credit); a zero value by the account's nature when
// one is given ("C" is credit, anything else debit), else by the class of the
// chart of accounts in the first character of `conta` (odd classes 1, 3, 5, 7
// debit; even classes 2, 4, 6, 8 credit). Any other class, or an empty
// account, gives no value (std::nullopt): the caller keeps the result it had,
// normally an empty text (`NaturezaSaldo(...).value_or(QString())`).
std::optional<QString> NaturezaSaldo(const QString &natureza, const QString &conta, const Moeda &valor);

// An amount in a field of width w: two decimals, decimal comma, zero-filled on
// the left, no sign. 1234.5 in 16 gives "0000000001234,50".
QString CampoValor(int w, const Moeda &x);
// The same keeping the minus sign in front: -7 in 16 gives "-000000000007,00".
QString CampoValorComSinal(int w, const Moeda &x);
