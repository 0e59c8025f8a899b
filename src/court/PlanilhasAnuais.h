#pragma once

#include "court/PlanilhaAnual.h"
#include "reports/SituacaoEmpenhos.h"
#include "shell/Moeda.h"

#include <QHash>
#include <QSet>

// "ANUAIS": every commitment movement of the period (the situation of the
// commitments at the end date) with its creditor, appropriation, bidding,
// contract and one payment split's cheque and bank account. Dates are date
// cells, amounts numbers.
class PlanilhaEmpenhosAnual : public PlanilhaAnual
{
public:
    SituacaoEmpenhos::Tipo tipo = SituacaoEmpenhos::Tipo::Todos;
    // As typed in the mask "9.9.99.99.99" (blanks where nothing was typed).
    QString categoria;

    static const QStringList &cabecalhos();

protected:
    QStringList titulos() const override { return cabecalhos(); }
    bool verificaOpcoes(Dialogo &dialogo) override;
    void leOpcoes(const ParametrosRelatorio &parametros) override;
    void prepara(ConexaoFirebird &, Dialogo &, const QDate &, const QDate &) override {}
    QString sql() const override;
    QVariantList parametros(const QDate &inicio, const QDate &fim) const override;
    void escreve(Consulta &q, PlanilhaXlsx &planilha, int linha) override;

private:
    QString m_padrao;
};

// "ANUAIS II" ("Relação da Receita"): every revenue entry of the period but
// the deductions ('9510...'), with its annulment date, the FUNDEB deducted
// from it, the health share of its day, the net amount, its bank account and
// source. Dates and amounts are text.
class PlanilhaReceitaAnual : public PlanilhaAnual
{
public:
    static const QStringList &cabecalhos();

protected:
    QStringList titulos() const override { return cabecalhos(); }
    void prepara(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim) override;
    QString sql() const override;
    QVariantList parametros(const QDate &inicio, const QDate &fim) const override;
    void escreve(Consulta &q, PlanilhaXlsx &planilha, int linha) override;

private:
    // Read once per run from grouped statements.
    QHash<qint64, QDate> m_anulacoes;          // NLANC -> date of its negative entry
    QHash<QString, Moeda> m_fundeb;            // ficha, day, account -> deductions
    QHash<QDate, Moeda> m_saude;               // day -> health revenue (1721.01.02...)
    QSet<QString> m_deducoes;                  // codes of RECORC_DEDUCOES
};

// "ANUAIS III" ("Relação da Despesa"): every movement of the commitments of
// the period (carried-over ones left out) with its creditor, history,
// appropriation, amounts and the withholdings of its commitment and
// sub-commitment split by the accounts' marks. Dates and amounts are text.
class PlanilhaDespesaAnual : public PlanilhaAnual
{
public:
    static const QStringList &cabecalhos();

    // "TIPO_EMPENHO" of a movement of kind `lanc` of a commitment of kind
    // `tpem`.
    static QString tipoEmpenho(const QString &lanc, const QString &tpem);

protected:
    QStringList titulos() const override { return cabecalhos(); }
    void prepara(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim) override;
    QString sql() const override;
    QVariantList parametros(const QDate &inicio, const QDate &fim) const override;
    void escreve(Consulta &q, PlanilhaXlsx &planilha, int linha) override;

private:
    struct Retencoes
    {
        Moeda irrf, issqn, inss, rpps, outros, compensado;
    };
    static qint64 chave(qint64 pkemp, qint64 numsub) { return (pkemp << 32) | quint32(numsub); }
    QHash<qint64, Retencoes> m_retencoes;      // commitment and sub-commitment -> withheld
    QHash<qint64, QString> m_historicosLiq;    // commitment -> its first liquidation's history, when other
};

// Makes the three annual workbooks ("anuais", "anuais-ii", "anuais-iii")
// available to the report lists and `lumar-cli report`.
void registraPlanilhasAnuais();
