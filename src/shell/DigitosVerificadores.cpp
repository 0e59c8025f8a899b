#include "shell/DigitosVerificadores.h"

#include <QList>

namespace DigitosVerificadores {

namespace {

// Check digit of the first `quantos` digits: weights 2, 3, ... from the
// rightmost digit leftwards, starting again at 2 after `pesoMaximo`
// (9 for the CNPJ; the CPF never wraps). A remainder of 0 or 1 gives 0.
int digitoVerificador(const QList<int> &d, int quantos, int pesoMaximo)
{
    int soma = 0;
    for (int j = 0; j < quantos; ++j)
        soma += d[quantos - 1 - j] * (2 + j % (pesoMaximo - 1));
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool documentoValido(const QString &texto, int digitos)
{
    QList<int> d;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            d.append(c.unicode() - u'0');
        else if (c != u' ' && c != u'-' && c != u'.' && c != u'/' && c != u'_')
            return false;
    }
    if (d.isEmpty())
        return true;
    if (d.size() != digitos || d.count(d.first()) == d.size())
        return false;

    const int pesoMaximo = digitos == 14 ? 9 : digitos;
    return digitoVerificador(d, digitos - 2, pesoMaximo) == d[digitos - 2]
        && digitoVerificador(d, digitos - 1, pesoMaximo) == d[digitos - 1];
}

} // namespace DigitosVerificadores
