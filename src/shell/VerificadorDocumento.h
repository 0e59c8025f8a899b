#pragma once

#include <QString>

// What the CPF and CNPJ checkers share: set a number, then read Valid().
// Before any number is set, and for a number with no digits (a blank or
// unfilled mask), Valid() is true; whether the number is required is the
// caller's concern. Setting the same text again does not check it again.
class VerificadorDocumento
{
public:
    virtual ~VerificadorDocumento() = default;
    bool Valid() const { return m_valido; }

protected:
    explicit VerificadorDocumento(int digitos) : m_digitos(digitos) {}
    void defineNumero(const QString &numero);
    const QString &numero() const { return m_numero; }
    // Computes the validity of a newly set number.
    virtual bool verifica(const QString &numero) const;

private:
    QString m_numero;
    bool m_valido = true;
    int m_digitos;
};
