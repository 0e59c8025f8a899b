#pragma once

#include "accounting/DemoAleatorio.h"
#include "accounting/DemoDiario.h"
#include "accounting/DemoMunicipio.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <map>
#include <tuple>

class DemoGravador;

// What the parts of one demo year share while they write it: the registers,
// the writer, the journal (none for the previous year, whose database keeps
// only the modules' tables), the numbering of documents, and the treasury
// routines that every receipt and payment goes through.
class DemoEstado
{
public:
    DemoEstado(DemoGravador &g, Demo::Municipio &m, DemoDiario *diario);

    DemoGravador &g;
    Demo::Municipio &m;
    DemoDiario *diario; // null for the previous year
    const int ano;
    const int escala;
    const bool anterior;

    // Document numbers.
    int pkemp = 1, nempg = 1, ordpg = 1, cheqord = 1, pagamento = 1, nlanc = 1, transferencia = 1, obra = 1;

    // A withholding of a payment: the revenue appropriation that receives it.
    struct Retencao
    {
        int fichaReceita;
        Moeda valor;
    };

    // What one payment is about, for its order, its split and its entries.
    struct Pagamento
    {
        int entidade;
        int pkemp, nempg, numsub, codif;
        QDate data;
        Moeda valor; // gross
        QList<Retencao> retencoes;
        const Demo::ContaDemo *conta;
        QString historico;
        // The journal's accounts: the liability paid and the pair of budget
        // or carried-over control accounts that the payment moves.
        const char *passivo;
        const char *controleDe, *controlePara;
        const char *controle2De = nullptr, *controle2Para = nullptr;
        const DemoDiario::Atributos *atributos;
        int ie = 7;
    };
    // A payment made: its identifier (RATEIO_PAGAMENTO.ID), order and cheque.
    struct Pago
    {
        int id = 0;
        int ordem = 0;
        QString cheque;
    };
    // Writes the payment order, its cheque and split rows, the cash book, the
    // withholdings (revenue, DESCSUB) and the journal. A negative value
    // reverses the payment `estornado`, which was made without withholdings.
    // The control accounts are optional (null for extra-budgetary payments).
    Pago paga(const Pagamento &p, const Pago *estornado = nullptr);

    // A receipt of revenue: RECEIT, the cash book and the journal.
    void recebe(const Demo::FichaReceita &r, QDate data, Moeda valor, const Demo::ContaDemo &conta,
                const QString &historico, int empenho = 0, int numsub = 0, int fichaDeduz = 0);

    // A row of the cash and bank book (money in is credi).
    void caixa(const QString &conta, QDate data, const QString &nome, Moeda debit, Moeda credi, int cheque = 0,
               int ordcre = 0, int ntransf = 0);

    // Journal entry; nothing for the previous year.
    void lanca(int ug, QDate data, int ie, const QString &historico,
               const QList<DemoDiario::Partida> &partidas);

    // The attributes of a journal line on a bank account.
    static DemoDiario::Atributos atributosConta(const Demo::ContaDemo &c);
    static QString digitos(const QString &s);
    // The court's eight-digit code of a revenue, as the journal keeps it
    // (a FUNDEB deduction: the deducted code with a 9 in front).
    static QString codigoReceita(const Demo::FichaReceita &r);

    // Amounts the year adds up as it goes.
    // Withheld per extra-budgetary revenue appropriation and month.
    std::map<std::pair<int, int>, Moeda> retido;
    // Control of the availability of resources per entity, source and month:
    // collected, committed, liquidated, paid.
    std::map<std::tuple<int, QString, int>, std::array<Moeda, 4>> ddr;
    // Payments to the pension fund that are its revenue: date, code, amount.
    struct Repasse
    {
        QDate data;
        QString codre;
        Moeda valor;
    };
    QList<Repasse> repassesPrevidencia;
    // Liquidated principal of the funded debt per creditor.
    std::map<int, Moeda> amortizado;
    // What came into (and went out of) each cash account per month.
    std::map<std::pair<QString, int>, Moeda> caixaDoMes;
    // First month in which each supplier was a creditor.
    std::map<int, int> primeiroMes;

    // Bank-reconciliation items: cheques paid in the last days of a month
    // that the bank clears only in the next one.
    void conciliacao(const QString &conta, int grupo, QDate data, const QString &nome, const QString &cheque,
                     Moeda valor, QDate baixa);

    QString proximoCheque(const QString &conta);

private:
    std::map<QString, int> m_cheques;
    std::map<int, int> m_ordemEntidade;
};
