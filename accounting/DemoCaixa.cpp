#include "accounting/DemoCaixa.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Transacao.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariant>

namespace {

void executa(Transacao &t, const QString &sql, const QVariantList &parametros = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    q.executa();
}

qint64 inteiro(Transacao &t, const QString &sql, const QVariantList &parametros = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    q.abre();
    const qint64 v = q.proximo() && !q.nulo(0) ? q.inteiro(0) : 0;
    q.fecha();
    return v;
}

const char *const DEPOSITO = "DEPÓSITO NO BANCO DA ARRECADAÇÃO EM ESPÉCIE DO MÊS";

// The deposits of the cash in the bank: each pair (the cash account's debit
// and the bank's credit, written one after the other) gets the next transfer
// number of the year.
void numeraDepositos(Transacao &t)
{
    qint64 proximo = inteiro(t, QStringLiteral("SELECT MAX(NTRANSF) FROM ORDCAI")) + 1;
    Consulta q(t, QStringLiteral("SELECT REG, DEBIT, CREDI, DTLAN FROM ORDCAI WHERE NOME = ? AND NTRANSF IS NULL "
                                 "ORDER BY REG"));
    q.parametro(0, QString::fromUtf8(DEPOSITO));
    q.abre();
    struct Linha
    {
        qint64 reg;
        bool saida;
        QDate data;
    };
    QList<Linha> linhas;
    while (q.proximo())
        linhas.append({q.inteiro(0), q.moeda(1) > q.moeda(2), q.data(3)});
    q.fecha();
    for (int i = 0; i + 1 < linhas.size(); ++i) {
        const Linha &caixa = linhas.at(i), &banco = linhas.at(i + 1);
        if (!caixa.saida || banco.saida || caixa.data != banco.data)
            continue;
        executa(t, QStringLiteral("UPDATE ORDCAI SET NTRANSF = ? WHERE REG IN (?, ?)"), {proximo++, caixa.reg, banco.reg});
        ++i;
    }
}

// Two payment orders of March of one creditor and entity, each paying one
// commitment with one cheque, from different accounts: the second's cheque
// and split go to the first, which then pays both commitments from two
// accounts. The orders are read once, in order, and paired in memory.
void juntaOrdens(Transacao &t, int ano)
{
    Consulta q(t, QStringLiteral(
        "SELECT O.ORDPG, O.EMPRESA, O.CODIF, MIN(C.CONTA), MIN(R.PKEMP) FROM ORDPAG O "
        "INNER JOIN CHEQORD C ON C.ORDPG = O.ORDPG "
        "INNER JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG "
        "WHERE O.DTPAG >= ? AND O.DTPAG <= ? AND R.VALOR > 0 "
        "GROUP BY O.ORDPG, O.EMPRESA, O.CODIF HAVING COUNT(*) = 1 "
        "ORDER BY O.ORDPG"));
    q.parametro(0, QDate(ano, 3, 1));
    q.parametro(1, QDate(ano, 3, 31));
    q.abre();
    struct Ordem
    {
        qint64 ordpg;
        QString conta;
        qint64 pkemp;
    };
    QHash<QString, Ordem> primeira;
    qint64 a = 0, b = 0;
    while (q.proximo()) {
        const Ordem o{q.inteiro(0), q.texto(3), q.inteiro(4)};
        const QString chave = q.texto(1) + u'|' + q.texto(2);
        const auto it = primeira.constFind(chave);
        if (it == primeira.cend()) {
            primeira.insert(chave, o);
            continue;
        }
        if (it->conta != o.conta && it->pkemp != o.pkemp) {
            a = it->ordpg;
            b = o.ordpg;
            break;
        }
    }
    q.fecha();
    if (!a)
        return;
    executa(t, QStringLiteral("UPDATE CHEQORD SET ORDPG = ? WHERE ORDPG = ?"), {a, b});
    executa(t, QStringLiteral("UPDATE RATEIO_PAGAMENTO SET ORDPG = ? WHERE ORDPG = ?"), {a, b});
    executa(t, QStringLiteral("DELETE FROM ORDPAG WHERE ORDPG = ?"), {b});
}

}

void DemoCaixa::gera(ConexaoFirebird &conexao, int ano)
{
    Transacao t(conexao);

    // The receipt orders of the receipts the cash book already names.
    executa(t, QStringLiteral(
        "INSERT INTO ORDCRE (ORDCRE, EMPRESA, VALOR) "
        "SELECT O.ORDCRE, MIN(D.EMPRESA), SUM(O.CREDI - O.DEBIT) FROM ORDCAI O "
        "LEFT JOIN DESCON D ON D.CONTA = O.CONTA "
        "WHERE O.ORDCRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ORDCRE R WHERE R.ORDCRE = O.ORDCRE) "
        "GROUP BY O.ORDCRE"));
    numeraDepositos(t);
    juntaOrdens(t, ano);

    // The old plan's extra-budgetary accounts.
    const QList<QStringList> plano{{"313100", "CONSIGNAÇÕES", "C"},
                                   {"313101", "CONSIGNAÇÕES E RETENÇÕES NA FONTE", "C"},
                                   {"322100", "DEPÓSITOS DE DIVERSAS ORIGENS", "C"},
                                   {"322101", "DEPÓSITOS E CAUÇÕES DE TERCEIROS", "C"}};
    for (const QStringList &c : plano)
        executa(t, QStringLiteral("UPDATE OR INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES (?, ?, ?) MATCHING (BALCO)"),
                {c.at(0), c.at(1), c.at(2)});

    // Per entity and month, on its last day: the withholdings of the
    // payments (credit) and what the extra-budgetary appropriations paid
    // (debit) on 313101; the other extra-budgetary receipts, deposits of
    // third parties, on 322101.
    for (int m = 1; m <= 12; ++m) {
        const QDate de(ano, m, 1), ate(ano, m, de.daysInMonth());
        executa(t, QStringLiteral(
            "INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, TITCO, IE, DEBIT, CREDI) "
            "SELECT X.EMPRESA, CAST(? AS DATE), '313101', (SELECT TITCO FROM CONPLA WHERE BALCO = '313101'), 0, "
            "SUM(X.DEBIT), SUM(X.CREDI) FROM ("
            "SELECT R.EMPRESA, CAST(0 AS NUMERIC(18,2)) AS DEBIT, A.VAREC AS CREDI FROM RECEIT A "
            "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "WHERE R.EXTRA = 'S' AND A.PKEMP IS NOT NULL AND A.DTLAN >= ? AND A.DTLAN <= ? "
            "UNION ALL "
            "SELECT D.EMPRESA, V.VAPAG, CAST(0 AS NUMERIC(18,2)) FROM VIEWVAPAG V "
            "INNER JOIN DESDIS D ON D.FICHA = V.FICHA "
            "WHERE D.EXTRA = 'S' AND COALESCE(D.BALCO, '') NOT LIKE '3%' AND V.DTPAG >= ? AND V.DTPAG <= ?"
            ") X GROUP BY X.EMPRESA HAVING SUM(X.DEBIT) <> 0 OR SUM(X.CREDI) <> 0"),
                {ate, de, ate, de, ate});
        executa(t, QStringLiteral(
            "INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, TITCO, IE, DEBIT, CREDI) "
            "SELECT R.EMPRESA, CAST(? AS DATE), '322101', (SELECT TITCO FROM CONPLA WHERE BALCO = '322101'), 0, "
            "0, SUM(A.VAREC) FROM RECEIT A "
            "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "WHERE R.EXTRA = 'S' AND A.PKEMP IS NULL AND A.DTLAN >= ? AND A.DTLAN <= ? "
            "GROUP BY R.EMPRESA HAVING SUM(A.VAREC) <> 0"),
                {ate, de, ate});
    }
    t.commit();
}
