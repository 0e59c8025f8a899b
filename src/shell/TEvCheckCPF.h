#pragma once

#include <QString>

// Checks the taxpayer number of a person (CPF, 11 digits) as the registers
// and the export use it: set the number, then read Valid(). Before any number
// is set, and for a number with no digits (a blank or unfilled mask), Valid()
// is true; whether the number is required is the caller's concern.
class TEvCheckCPF
{
public:
    virtual ~TEvCheckCPF() = default;

    // Stores the text and recomputes Valid() only when it differs from the
    // stored one; setting the same text again changes nothing.
    void setCPF(const QString &numero);
    const QString &CPF() const { return m_numero; }
    bool Valid() const { return m_valido; }

    // The check itself, for callers that only need the answer.
    static bool valido(const QString &numero);

protected:
    // Computes the validity of a newly set number.
    virtual bool verifica(const QString &numero) const { return valido(numero); }

private:
    QString m_numero;
    bool m_valido = true;
};
