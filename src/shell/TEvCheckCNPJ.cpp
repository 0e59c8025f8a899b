#include "shell/TEvCheckCNPJ.h"

#include "shell/DigitosVerificadores.h"

void TEvCheckCNPJ::setCNPJ(const QString &numero)
{
    if (numero == m_numero)
        return;
    m_numero = numero;
    m_valido = verifica(numero);
}

bool TEvCheckCNPJ::valido(const QString &numero)
{
    return DigitosVerificadores::documentoValido(numero, 14);
}
