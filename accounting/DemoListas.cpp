#include "accounting/DemoListas.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"
#include "shell/Transacao.h"

#include <QDate>
#include <QVariant>

namespace {

bool existe(Transacao &t, const QString &sql)
{
    Consulta q(t, sql);
    q.abre();
    const bool achou = q.proximo();
    q.fecha();
    return achou;
}

void executa(Transacao &t, const QString &sql, const QVariantList &parametros = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    q.executa();
}

}

void DemoListas::gera(ConexaoFirebird &conexao, int ano)
{
    Transacao t(conexao);

    executa(t, QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) "
                              "SELECT DISTINCT PKEMP, COALESCE(NUMSUB, 0), ORDPG FROM RATEIO_PAGAMENTO "
                              "WHERE PKEMP IS NOT NULL AND ORDPG IS NOT NULL AND COALESCE(ITEM, 0) <> 99999"));

    // Two FPM entries on one day: the first of March split 70/30.
    if (!existe(t, QStringLiteral("SELECT R.DTLAN FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                  "WHERE D.CODRE LIKE '1721.01.02%' AND R.VAREC > 0 "
                                  "GROUP BY R.DTLAN HAVING COUNT(*) > 1"))) {
        Consulta q(t, QStringLiteral("SELECT FIRST 1 R.NLANC, R.VAREC, R.FICHA, R.DTLAN, R.DTREC, R.CONTA, R.HISTO "
                                     "FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                     "WHERE D.CODRE LIKE '1721.01.02%' AND R.VAREC > 0 AND R.DTLAN >= ? "
                                     "ORDER BY R.DTLAN, R.NLANC"));
        q.parametro(0, QDate(ano, 3, 1));
        q.abre();
        if (q.proximo()) {
            const qint64 nlanc = q.inteiro(0);
            const Moeda parte = (q.moeda(1) * Moeda::deEscalado(3000)).arredondado(2);
            const QVariantList novo{q.valor(2), q.valor(3), q.valor(4), QVariant::fromValue(parte), q.valor(5),
                                    q.texto(6).left(480) + QStringLiteral(" (COMPLEMENTO)")};
            q.fecha();
            executa(t, QStringLiteral("UPDATE RECEIT SET VAREC = VAREC - ? WHERE NLANC = ?"),
                    {QVariant::fromValue(parte), nlanc});
            executa(t, QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, CONTA, HISTO) "
                                      "SELECT COALESCE(MAX(NLANC), 0) + 1, ?, ?, ?, ?, ?, ? FROM RECEIT"),
                    novo);
        } else {
            q.fecha();
        }
    }

    // An annulment that carries the number of the entry it annuls.
    if (!existe(t, QStringLiteral("SELECT FIRST 1 1 FROM RECEIT A INNER JOIN RECEIT B ON B.NLANC = A.NLANC "
                                  "WHERE A.VAREC < 0 AND B.VAREC > 0"))) {
        Consulta q(t, QStringLiteral(
            "SELECT FIRST 1 N.NLANC, (SELECT FIRST 1 P.NLANC FROM RECEIT P WHERE P.FICHA = N.FICHA "
            "AND P.CONTA = N.CONTA AND P.VAREC > 0 AND P.DTLAN <= N.DTLAN ORDER BY P.DTLAN DESC, P.NLANC DESC) "
            "FROM RECEIT N WHERE N.VAREC < 0 AND N.FICHADEDUZ IS NULL AND N.PKEMP IS NULL "
            "AND N.HISTO STARTING WITH 'RESTITUI' ORDER BY N.DTLAN, N.NLANC"));
        q.abre();
        if (q.proximo() && !q.nulo(1)) {
            const qint64 propria = q.inteiro(0), nlanc = q.inteiro(1);
            q.fecha();
            executa(t, QStringLiteral("UPDATE RECEIT SET NLANC = ? WHERE NLANC = ? AND VAREC < 0"), {nlanc, propria});
        } else {
            q.fecha();
        }
    }
    t.commit();
}
