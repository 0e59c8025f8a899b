#pragma once

#include <QString>
#include <QDateTime>
#include <QVariant>

// The conversion of a value into the kind of a field: one rule for the
// datasets (ConjuntoDados) and the data packets (PacoteDados) alike.
//
// - An invalid QVariant is null in every kind. Into a kind other than text, an
//   empty text, a text of blanks and an invalid date are null too; into text,
//   a text is kept as it is (an empty one stays an empty text).
// - Texts are read trimmed. Integers: digits with an optional sign. Reals and
//   amounts: a comma or a point as the decimal separator, no thousands
//   separator. Dates: dd/MM/yyyy, dd.MM.yyyy, yyyy-MM-dd or yyyymmdd. Dates
//   with time: dd/MM/yyyy HH:mm[:ss], dd.MM.yyyy HH:mm:ss,
//   yyyy-MM-ddTHH:mm:ss[.zzz], yyyymmddTHH:mm:ss[zzz], or a date alone
//   (midnight). Logical values: TRUE or FALSE in any case.
// - An integer takes whole numbers only: a fractional real, amount or text is
//   refused, never rounded (rounding would change an amount or a code).
// - An amount (Moeda) takes integers, reals (to four decimals) and texts; a
//   real takes integers, amounts and texts; neither takes a date or a truth
//   value. A date takes the date of a date-time; a date-time takes a date at
//   midnight. A logical value takes integers (0 is false).
// - Anything else raises ErroConversao: "'2.5' is not a valid integer value",
//   followed by " for field 'SEQ'" when the field is named.
enum class TipoValor {
    Texto,    // QString
    Inteiro,  // qlonglong
    Real,     // double
    Moeda,    // Moeda (exact, four decimals)
    Data,     // QDate
    DataHora, // QDateTime
    Logico,   // bool
};

// How a value that is not a text is written as one.
enum class FormaTexto {
    Tela,    // as a grid shows it: dd/MM/yyyy, decimal comma, amounts with at
             // least two decimals, True/False (ConjuntoDados)
    Arquivo, // as a data packet holds it: yyyy-MM-dd, decimal point, amounts
             // with the decimals they have, true/false (PacoteDados)
};

QVariant ConverteValor(const QVariant &valor, TipoValor tipo, FormaTexto forma = FormaTexto::Tela,
                       const QString &campo = {});

// The text of a value in the given form; null gives an empty text.
QString TextoDoValor(const QVariant &valor, FormaTexto forma);

// "yyyymmddThh:nn:ss" followed by the milliseconds (three digits, which some
// writers leave out), as data packets hold a date and time; invalid otherwise.
QDateTime DataHoraCompacta(const QString &texto);
