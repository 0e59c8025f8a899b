#include "accounting/DemoRegionais.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"
#include "shell/PacoteDados.h"
#include "shell/Transacao.h"

#include <QDate>
#include <QDir>

namespace {

// Losing bidders, as a town's tenders have them.
const char *const CONCORRENTES[] = {"CONSTRUTORA SÃO JOSÉ LTDA", "COMERCIAL AÇO FORTE EIRELI",
                                    "DISTRIBUIDORA JOÃO & MARIA ME", "SERVIÇOS GERAIS CONCEIÇÃO LTDA"};

}

void DemoRegionais::gera(ConexaoFirebird &conexao, int ano, const QString &pastaAno)
{
    Transacao t(conexao);
    {
        Consulta q(t, QStringLiteral("SELECT FIRST 4 PKEMP FROM DESPES "
                                     "WHERE ELEMENTO LIKE '3%' AND LICIT = ? AND DATAE <= ? AND PKEMPA IS NULL "
                                     "ORDER BY PKEMP"));
        q.parametro(0, QStringLiteral("DISPENSA DE LICITAÇÃO"));
        q.parametro(1, QDate(ano, 3, 31));
        q.abre();
        QList<qint64> empenhos;
        while (q.proximo())
            empenhos << q.inteiro(0);
        q.fecha();
        for (qint64 pkemp : empenhos) {
            Consulta u(t, QStringLiteral("UPDATE DESPES SET LICIT = 'DISPENSA' WHERE PKEMP = ?"));
            u.parametro(0, pkemp);
            u.executa();
        }
    }

    // The three tenders with most current-expense commitments, with the
    // suppliers that won them and what they committed.
    PacoteDados p(QStringLiteral("cdsLicitacao"));
    p.adicionaCampo(QStringLiteral("PROCESSO"), PacoteDados::Tipo::Texto, 256);
    p.adicionaCampo(QStringLiteral("MODALIDADE"), PacoteDados::Tipo::Texto, 256);
    p.adicionaCampo(QStringLiteral("PARTICIPANTES"), PacoteDados::Tipo::Memo);
    p.adicionaCampo(QStringLiteral("VENCEDORA"), PacoteDados::Tipo::Memo);
    p.adicionaCampo(QStringLiteral("INICIAL"), PacoteDados::Tipo::Dinheiro);
    p.adicionaCampo(QStringLiteral("ADITIVOS"), PacoteDados::Tipo::Dinheiro);
    Consulta q(t, QStringLiteral("SELECT FIRST 3 PROCLIC, MIN(LICIT), SUM(VADEM) FROM DESPES "
                                 "WHERE ELEMENTO LIKE '3%' AND COALESCE(PROCLIC, '') <> '' AND DATAE <= ? "
                                 "GROUP BY PROCLIC ORDER BY COUNT(*) DESC, PROCLIC"));
    q.parametro(0, QDate(ano, 3, 31));
    q.abre();
    int n = 0;
    while (q.proximo()) {
        const QString processo = q.texto(0).trimmed();
        Consulta v(t, QStringLiteral("SELECT FIRST 2 F.NOME FROM DESPES D JOIN DESFOR F ON F.CODIF = D.CODIF "
                                     "WHERE D.PROCLIC = ? AND D.ELEMENTO LIKE '3%' "
                                     "GROUP BY F.NOME ORDER BY F.NOME"));
        v.parametro(0, processo);
        v.abre();
        QStringList vencedoras;
        while (v.proximo())
            vencedoras << v.texto(0).trimmed();
        v.fecha();
        QStringList participantes = vencedoras;
        participantes << QString::fromUtf8(CONCORRENTES[n % 4]) << QString::fromUtf8(CONCORRENTES[(n + 1) % 4]);
        const Moeda inicial = q.moeda(2);
        // The first process had an addendum of a quarter of its amount.
        const Moeda aditivos = n == 0 ? Moeda::deEscalado(inicial.escalado() / 4 / 100 * 100) : Moeda();
        p.acrescenta(QVariantList{processo, q.texto(1).trimmed(), participantes.join(QStringLiteral("\r\n")),
                                  vencedoras.join(QStringLiteral("\r\n")), QVariant::fromValue(inicial),
                                  QVariant::fromValue(aditivos)});
        ++n;
    }
    q.fecha();
    t.commit();
    QDir().mkpath(pastaAno);
    p.grava(QDir(pastaAno).filePath(QStringLiteral("TCEPELICITPROCESSO.XML")), PacoteDados::Forma::Xml);
}
