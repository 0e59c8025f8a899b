#pragma once

#include "shell/Moeda.h"

#include <QDate>
#include <QString>

#include <array>
#include <QList>
#include <map>
#include <tuple>

class DemoGravador;

// The PCASP journal of the demo year (CONDIA_TCE): every entry posted by the
// demo's movements, the closing entries of 31 December, and the monthly
// balance sheets (CONPLA_TCE_MES) that add the journal up.
//
// Kinds of entry (IE): 1 opening balances of 1 January; 2 opening and
// changes of the budget; 3 monthly routine entries (depreciation, the
// control of the availability of resources); 4 revenue; 5 commitments;
// 6 liquidations; 7 payments; 8 carried-over commitments; 9 extra-budgetary
// movements; 10 transfers between entities; 33 closing of the budget and
// control accounts and 34 closing of the result, both on 31 December.
//
// Balance sheets: month "01" opens with the balances of the entries of kind
// 1 and moves with every other entry of January; months "02" to "12" with
// the entries dated in them; "13" holds the entries of kind 33 and "14" those
// of kind 34. Balances are debit-positive: SALDO_FINAL = SALDO_INICIAL +
// DEBIT - CREDI.
class DemoDiario
{
public:
    // The attributes of a journal line that make up its current account
    // and what the court's files read from it.
    struct Atributos
    {
        QString isf, codlo, funcao, subfuncao, programa, projativ, acao, catec, vingrupo, vincodigo, codre, anoDoc,
            ndoc, banco, agencia, dvAgencia, conta, contaXml, dvContaXml, fornIdent, decreto;
        int ficha = 0;
        int codif = -1;
        int numliq = 0;
        int ordpgseq = 0;
    };

    // One side of an entry. A negative value is posted on the other side.
    struct Partida
    {
        const char *conta;
        bool debito;
        Moeda valor;
        const Atributos *atributos = nullptr;
    };

    DemoDiario(DemoGravador &g, int ano);

    // Posts an entry of the entity `ug`; its debits must equal its credits.
    void lanca(int ug, QDate data, int ie, const QString &historico, const QList<Partida> &partidas);
    // The closing entries of 31 December (kinds 33 and 34).
    void encerra();
    // Writes CONPLA_TCE_MES; after encerra().
    void gravaBalancetes();

private:
    struct Corrente
    {
        Moeda saldo; // debit-positive
        Atributos atributos;
    };
    void linha(int ug, QDate data, int ie, const QString &historico, const QString &conta, bool debito, Moeda valor,
               const Atributos *a);
    static QString chave(int informacao, const Atributos &a);

    DemoGravador &m_g;
    int m_ano;
    // Per entity and account: debits and credits by period (0 the opening
    // entries, 1 to 12 the months, 13 and 14 the closing entries).
    std::map<std::pair<int, QString>, std::array<Moeda, 15>> m_debito, m_credito;
    // Per entity, account of classes 3 to 8 and current account: the balance,
    // for the closing entries.
    std::map<std::tuple<int, QString, QString>, Corrente> m_correntes;
};
