#pragma once

#include "shell/DigitosVerificadores.h"
#include "shell/VerificadorDocumento.h"

// Checks the taxpayer number of a company (CNPJ, 14 digits) as the export
// uses it for suppliers: setCNPJ, then Valid().
class TEvCheckCNPJ : public VerificadorDocumento
{
public:
    TEvCheckCNPJ() : VerificadorDocumento(14) {}
    void setCNPJ(const QString &numero) { defineNumero(numero); }
    const QString &CNPJ() const { return numero(); }

    // The check itself, for callers that only need the answer.
    static bool valido(const QString &numero) { return DigitosVerificadores::documentoValido(numero, 14); }
};
