#pragma once

#include <QString>

// The accounts of a revenue code: the accounts of its equity variation (V)
// and of its accrual (C), and the filters (SQL conditions over the column
// BALCO) that select them.
class IPCASPReceitaResult
{
public:
    virtual ~IPCASPReceitaResult() = default;

    virtual QString CONTA_BALCO_PATRIM_V() const = 0;
    virtual QString CONTA_BALCO_PATRIM_C() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString &valor) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString &valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString &valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString &valor) = 0;
};
