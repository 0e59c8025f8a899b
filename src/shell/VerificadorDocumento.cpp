#include "shell/VerificadorDocumento.h"

#include "shell/DigitosVerificadores.h"

void VerificadorDocumento::defineNumero(const QString &numero)
{
    if (numero == m_numero)
        return;
    m_numero = numero;
    m_valido = verifica(numero);
}

bool VerificadorDocumento::verifica(const QString &numero) const
{
    return DigitosVerificadores::documentoValido(numero, m_digitos);
}
