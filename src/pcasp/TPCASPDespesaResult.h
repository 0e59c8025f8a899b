#pragma once

#include "pcasp/IPCASPDespesaResult.h"

class TPCASPDespesaResult final : public IPCASPDespesaResult
{
public:
    QString ContaDebito() const override { return FContaDebito; }
    QString FiltroDebito() const override { return FFiltroDebito; }
    QString ContaCredito() const override { return FContaCredito; }
    QString FiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString &valor) override { FContaDebito = valor; }
    void SetContaCredito(const QString &valor) override { FContaCredito = valor; }
    void SetFiltroDebito(const QString &valor) override { FFiltroDebito = valor; }
    void SetFiltroCredito(const QString &valor) override { FFiltroCredito = valor; }

private:
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};
