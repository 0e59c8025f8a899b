#include "shell/TEvCheckCPF.h"

#include "shell/DigitosVerificadores.h"

void TEvCheckCPF::setCPF(const QString &numero)
{
    if (numero == m_numero)
        return;
    m_numero = numero;
    m_valido = verifica(numero);
}

bool TEvCheckCPF::valido(const QString &numero)
{
    return DigitosVerificadores::documentoValido(numero, 11);
}
