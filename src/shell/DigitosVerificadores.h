#pragma once

#include <QString>

// Check digits of the Brazilian taxpayer numbers (CPF, 11 digits; CNPJ, 14
// digits). One rule serves both; the CPF and CNPJ checkers call it with their
// own length.
namespace DigitosVerificadores {

// Validity of a number as typed, formatting characters allowed:
// - only digits, spaces, "-", ".", "/" and "_" may appear;
// - no digit at all (a blank or unfilled mask) is valid: whether the number
//   is required is for the caller to decide;
// - otherwise there must be exactly `digitos` digits, not all equal, whose
//   last two are the modulus-11 check digits of the federal revenue.
bool documentoValido(const QString &texto, int digitos);

} // namespace DigitosVerificadores
