#pragma once

#include "pcasp/TPCASPUF.h"

#include <QString>
#include <QStringList>
#include <optional>

// The two-letter codes of TPCASPUF, in its order: the list through which a
// state's text becomes an index of the per-state tables. Built on first use,
// never changed afterwards.
class ListaUF
{
public:
    static const QStringList &Textos();
    // Position of the code, compared without regard to case; -1 when the
    // text is not a state code.
    static int IndexOf(const QString &uf);
    // The state of the code; nullopt when the text is not a state code.
    static std::optional<TPCASPUF> Estado(const QString &uf);
    static QString Texto(TPCASPUF uf);
};
