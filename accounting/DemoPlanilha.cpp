#include "accounting/DemoPlanilha.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"
#include "shell/Transacao.h"

#include <QDate>

namespace {

QString literal(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

}

void DemoPlanilha::gera(ConexaoFirebird &conexao, int ano)
{
    const QDate inicio(ano, 3, 1), fim(ano, 3, 31);
    const QString marco = QStringLiteral(" BETWEEN ") + literal(inicio) + QStringLiteral(" AND ") + literal(fim);
    Transacao t(conexao);

    // The prefeitura's first two net payments of March on budget
    // appropriations: a tenth of the first deducted, a twentieth of the
    // second annulled.
    {
        // A payment (ID) has one net row and one row per withholding
        // ("DESCONTO").
        Consulta q(t, QStringLiteral("SELECT FIRST 2 R.ID, R.VALOR FROM RATEIO_PAGAMENTO R "
                                     "INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
                                     "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                     "WHERE R.EMPRESA = 1 AND B.EXTRA = 'N' AND R.VALOR > 0 AND R.CHEQN <> 'DESCONTO' "
                                     "AND R.DTLAN") + marco + QStringLiteral(" ORDER BY R.ID"));
        q.abre();
        QList<std::pair<qint64, Moeda>> pagamentos;
        while (q.proximo())
            pagamentos.append({q.inteiro(0), q.moeda(1)});
        q.fecha();
        for (int i = 0; i < pagamentos.size(); ++i) {
            const Moeda parte = (pagamentos.at(i).second / Moeda(i == 0 ? 10 : 20)).arredondado(2);
            Consulta u(t, QStringLiteral("UPDATE RATEIO_PAGAMENTO SET %1 = ? WHERE ID = ? AND CHEQN <> 'DESCONTO'")
                              .arg(i == 0 ? QStringLiteral("DESCO") : QStringLiteral("ANULA")));
            u.parametro(0, QVariant::fromValue(parte));
            u.parametro(1, pagamentos.at(i).first);
            u.executa();
        }
    }

    // The prefeitura's first commitment of March on a budget appropriation
    // of elements other than payroll: its history broken in two lines after
    // a space (the export, which joins the lines, reads the same text), and
    // the former codes of another appropriation of the prefeitura.
    Consulta q(t, QStringLiteral("SELECT FIRST 1 A.PKEMP, A.PRODU, B.CODLO, B.CATEC FROM DESPES A "
                                 "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                 "WHERE B.EMPRESA = 1 AND B.EXTRA = 'N' AND A.VADEM > 0 AND A.PKEMPA IS NULL "
                                 "AND B.CATEC STARTING WITH '3.3.90.30' AND CHAR_LENGTH(A.PRODU) > 60 AND A.DATAE")
                      + marco + QStringLiteral(" ORDER BY A.PKEMP"));
    q.abre();
    if (!q.proximo()) {
        q.fecha();
        t.commit();
        return;
    }
    const qint64 pkemp = q.inteiro(0);
    QString produ = q.texto(1);
    const QString codlo = q.texto(2), catec = q.texto(3);
    q.fecha();
    const qsizetype espaco = produ.indexOf(QLatin1Char(' '), 30);
    if (espaco > 0 && produ.size() + 2 <= 1000)
        produ.insert(espaco + 1, QStringLiteral("\r\n"));

    Consulta outra(t, QStringLiteral("SELECT FIRST 1 B.CODLO, B.CFPRO, B.CATEC FROM DESDIS B "
                                     "WHERE B.EMPRESA = 1 AND B.EXTRA = 'N' AND B.CODLO <> ? AND B.CATEC <> ? "
                                     "AND B.CATEC STARTING WITH '3.3.90.3' ORDER BY B.FICHA"));
    outra.parametro(0, codlo);
    outra.parametro(1, catec);
    outra.abre();
    QVariant codloAnt, cfproAnt, catecAnt;
    if (outra.proximo()) {
        codloAnt = outra.texto(0);
        cfproAnt = outra.texto(1);
        catecAnt = outra.texto(2);
    }
    outra.fecha();
    Consulta u(t, QStringLiteral("UPDATE DESPES SET PRODU = ?, CODLO_ANT = ?, CFPRO_ANT = ?, CATEC_ANT = ? WHERE PKEMP = ?"));
    u.parametro(0, produ);
    u.parametro(1, codloAnt);
    u.parametro(2, cfproAnt);
    u.parametro(3, catecAnt);
    u.parametro(4, pkemp);
    u.executa();
    t.commit();
}
