#pragma once

#include "pcasp/IPCASP.h"
#include "pcasp/IPCASPDataAccess.h"
#include "pcasp/TPCASPUF.h"

#include <memory>

// The PCASP engine. Its state rules are read once, at construction, from the
// definitions database (ESTADOS_PCASP) and the client register (CADCLI); a
// change of either takes effect at the next start of the program.
class TPCASP final : public IPCASP
{
public:
    // `estado` must be one of the 27 state codes (in any case; it is kept as
    // the code of ListaUF); otherwise ErroLumar with MensagemEstadoInvalido.
    // `exercicio` is the financial year ("2015"). The statements that fail
    // raise to the caller.
    TPCASP(const QString &estado, const QString &exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess);
    static std::shared_ptr<IPCASP> Create(const QString &estado, const QString &exercicio,
                                          std::shared_ptr<IPCASPDataAccess> dataAccess);

    std::shared_ptr<IPCASPDespesaResult> ConsultaDespesa(const QString &catec) override;
    std::shared_ptr<IPCASPReceitaResult> ConsultaReceita(const QString &codre) override;
    bool UtilizaPcasp() override;
    bool UtilizaCodigoEstadual() override;
    bool UtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString UFReceita() const override { return F_UF_RECEITA; }
    QString UFDespesa() const override { return F_UF_DESPESA; }
    QString UFPlano() const override { return F_UF_PLANO; }
    int NumeroEstado() const override;
    int TamanhoSubdesdobro(const QString &uf) const override;
    QString ContrapartidaGrupo(const QString &conta) override;
    std::optional<EntradaCC> EntradaContaCorrente(int codigo, const QString &formato) const override;
    std::optional<QByteArray> DadosArquivoAuxiliar(const QString &nome) override;

    // The refusals, for the person to read.
    static QString MensagemEstadoInvalido(const QString &estado);
    static QString MensagemExercicioInvalido(const QString &exercicio);
    static QString MensagemUFInvalida(const QString &uf);
    static QString MensagemCodigoInvalido(const QString &codigo);

private:
    void ResolveRegrasEstado();
    // The year as a number; ErroConversao when the client register's year is
    // not one.
    int Ano() const;
    // The year as it goes into a statement: digits only, checked.
    QString ExercicioSql() const;
    static void ExigeCodigo(const QString &codigo);

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
    TPCASPUF FUF = TPCASPUF::ufAC;
};
