#pragma once

#include "shell/DigitosVerificadores.h"
#include "shell/VerificadorDocumento.h"

// Checks the taxpayer number of a person (CPF, 11 digits) as the registers
// and the export use it: setCPF, then Valid().
class TEvCheckCPF : public VerificadorDocumento
{
public:
    TEvCheckCPF() : VerificadorDocumento(11) {}
    void setCPF(const QString &numero) { defineNumero(numero); }
    const QString &CPF() const { return numero(); }

    // The check itself, for callers that only need the answer.
    static bool valido(const QString &numero) { return DigitosVerificadores::documentoValido(numero, 11); }
};
