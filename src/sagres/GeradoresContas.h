#pragma once

#include <QString>

class IPCASP;

// Level of an account of the court's chart and the account above it, as
// ElencoContas.txt writes them, from the digits of its code (normally the
// nine digits of a PCASP account).
struct NivelConta
{
    int nivel = 0;
    QString superior;
};
NivelConta NivelDaConta(const QString &digitos);

// The current-account key expression ("G" format) of one information code
// (1 to 7) for the plan UF of the engine. Raises ErroLumar naming the UF and
// the code when the rules give no single SQL expression for it, so that a
// wrong statement never reaches the database.
QString ExpressaoContaCorrenteG(const IPCASP &pcasp, int codigo);
