#pragma once

#include "pcasp/IPCASPDespesaResult.h"
#include "pcasp/IPCASPReceitaResult.h"
#include "pcasp/RegrasContaCorrente.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The PCASP engine: the answers that depend on the state whose audit court
// the municipality reports to and on the financial year.
class IPCASP
{
public:
    virtual ~IPCASP() = default;

    // The accounts of an expense code (dotted, "3.3.90.30.01"); four empty
    // texts when the definitions database has no row for it.
    virtual std::shared_ptr<IPCASPDespesaResult> ConsultaDespesa(const QString &catec) = 0;
    // The accounts of a revenue code; four empty texts when there is no row.
    virtual std::shared_ptr<IPCASPReceitaResult> ConsultaReceita(const QString &codre) = 0;
    // Whether the state uses the PCASP in the year; worked out on the first
    // call, then kept.
    virtual bool UtilizaPcasp() = 0;
    // UtilizaPcasp and the state uses revenue and expense codes of its own.
    virtual bool UtilizaCodigoEstadual() = 0;
    virtual bool UtilizaPlanoPadrao() const = 0;
    // The UF whose revenue, expense and chart-of-accounts rules apply ("SP"
    // stands for the standard rules).
    virtual QString UFReceita() const = 0;
    virtual QString UFDespesa() const = 0;
    virtual QString UFPlano() const = 0;
    virtual int NumeroEstado() const = 0;
    virtual int TamanhoSubdesdobro(const QString &uf) const = 0;
    // The account that balances `conta` in the closing group of the previous
    // year; empty when there is none.
    virtual QString ContrapartidaGrupo(const QString &conta) = 0;
    // The SQL pieces that key one kind of current account (information code)
    // in one format, with their kind: "A" a QStringList of column names; "S",
    // "G" (and the variants some states define) a QString. nullopt when the
    // plan UF's rules have no entry for the code and format.
    virtual std::optional<EntradaCC> EntradaContaCorrente(int codigo, const QString &formato) const = 0;
    // The entry's value written into `resultado` (the return is then true);
    // without an entry `resultado` is left as the caller passed it.
    bool ExpressaoContaCorrente(int codigo, const QString &formato, QVariant &resultado) const
    {
        const std::optional<EntradaCC> e = EntradaContaCorrente(codigo, formato);
        if (e)
            resultado = e->valor;
        return e.has_value();
    }
    // The data of an auxiliary file kept in the definitions database by
    // name; nullopt when there is no such file.
    virtual std::optional<QByteArray> DadosArquivoAuxiliar(const QString &nome) = 0;
};
