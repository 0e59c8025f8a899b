#pragma once

#include "shell/Moeda.h"

#include <QString>
#include <QVariant>

// Parameter values of the demo's INSERTs: an empty text or a zero code is
// stored as NULL, as the accounting system leaves unfilled columns.
namespace Demo {

inline QVariant texto(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

inline QVariant moeda(Moeda v)
{
    return QVariant::fromValue(v);
}

inline QVariant inteiro(int v, int nulo = 0)
{
    return v == nulo ? QVariant() : QVariant(v);
}

}
