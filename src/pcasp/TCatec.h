#pragma once

#include "pcasp/TPCASPUF.h"

#include <QString>

// An expense economic-category code taken apart at its points:
// category.group.modality.element.detail.sub-detail ("3.3.90.30.01.05").
class TCatec
{
public:
    // Pieces 1 to 5 go to categoria ... desdobro; the pieces from the sixth
    // on are joined, without separator, into subdesdobro; missing pieces
    // stay empty.
    explicit TCatec(const QString &valor);

    // Dotted form: categoria.grupo.modalidade.elemento, then ".desdobro" and
    // ".subdesdobro" when they are not empty.
    QString ToString() const;
    // Compact form for a state: the pieces without separators, with the
    // state's default sub-detail when the code has none
    // (3.3.90.30.01 gives 3390300100 for PE, 3390300100000000 for AL).
    QString ToString(TPCASPUF uf) const;

    QString categoria;
    QString grupo;
    QString modalidade;
    QString elemento;
    QString desdobro;
    QString subdesdobro;
};
