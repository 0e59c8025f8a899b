#pragma once

#include <QString>

// The accounts of an expense code's commitment: the debit and credit
// accounts and the filters (SQL conditions over the column BALCO) that select
// them.
class IPCASPDespesaResult
{
public:
    virtual ~IPCASPDespesaResult() = default;

    virtual QString ContaDebito() const = 0;
    virtual QString FiltroDebito() const = 0;
    virtual QString ContaCredito() const = 0;
    virtual QString FiltroCredito() const = 0;
    virtual void SetContaDebito(const QString &valor) = 0;
    virtual void SetContaCredito(const QString &valor) = 0;
    virtual void SetFiltroDebito(const QString &valor) = 0;
    virtual void SetFiltroCredito(const QString &valor) = 0;
};
