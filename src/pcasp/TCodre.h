#pragma once

#include "pcasp/TPCASPUF.h"

#include <QString>

// A revenue code ("1.1.1.2.02.00.01").
class TCodre
{
public:
    explicit TCodre(const QString &valor) : codre(valor) {}

    // Compact form for a state: the code without its points, cut to the
    // leading digits that identify it in that state (a shorter code stays
    // whole): 1.1.1.2.02.00.01 gives 11120200 for PE.
    QString ToString(TPCASPUF uf) const;

    QString codre;
};
