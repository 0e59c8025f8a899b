#pragma once

#include "shell/Moeda.h"

#include <QString>

// An amount of money in Portuguese words, masculine, with the currency words
// "real"/"reais" and "centavo"/"centavos": 2,35 is "dois reais e trinta e
// cinco centavos", 1.000.000,00 "um milhão de reais". The amount is rounded
// to cents and its sign is ignored (the caller says what a negative amount
// is). Zero, and amounts of a trillion (10^12) or more, give an empty text.
QString ValorExtenso(const Moeda &valor);
