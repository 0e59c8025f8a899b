#include "accounting/DemoAnexos.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"
#include "shell/Transacao.h"

#include <QDate>
#include <QList>
#include <QVariant>

namespace {

QVariant moeda(const Moeda &m)
{
    return QVariant::fromValue(m);
}

void executa(Transacao &t, const QString &sql, const QVariantList &parametros = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    q.executa();
}

// Names of the synthetic revenue codes the table lacks.
QString nomeNivel(const QString &codigo)
{
    if (codigo.startsWith(u"951"))
        return QStringLiteral("(-) Deduções da Receita para Formação do FUNDEB");
    if (codigo.startsWith(u"95"))
        return QStringLiteral("(-) Deduções da Receita Corrente");
    if (codigo.startsWith(u'9'))
        return QStringLiteral("(-) Deduções da Receita");
    return QStringLiteral("Receita ") + codigo;
}

}

void DemoAnexos::gera(ConexaoFirebird &conexao, int ano)
{
    Transacao t(conexao);
    const QDate inicioMarco(ano, 3, 1), fimMarco(ano, 3, 31);

    // The deduction lines forecast what the deductions of their sources add
    // up to: a negative forecast beside their negative collection.
    executa(t, QStringLiteral("UPDATE RECDIS R SET R.TOTOR = COALESCE((SELECT SUM(D.VALOR) FROM RECORC_DEDUCOES D "
                              "WHERE D.CODRE_REF = R.CODRE), 0) "
                              "WHERE R.EXTRA = 'N' AND R.CODRE LIKE '9510%' AND COALESCE(R.TOTOR, 0) = 0"));

    // Monthly goals of the codes without them (the deductions): a twelfth a
    // month, the rest in December; and the caption row.
    {
        Consulta q(t, QStringLiteral("SELECT R.CODRE, SUM(R.TOTOR) FROM RECDIS R WHERE R.EXTRA = 'N' "
                                     "AND NOT EXISTS (SELECT 1 FROM PREREC P WHERE P.CODRE = R.CODRE) "
                                     "GROUP BY R.CODRE ORDER BY R.CODRE"));
        q.abre();
        QList<QPair<QString, Moeda>> faltam;
        while (q.proximo())
            faltam.append({q.texto(0).trimmed(), q.moeda(1)});
        q.fecha();
        const QString insere = QStringLiteral(
            "INSERT INTO PREREC (CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, "
            "VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto &[codre, total] : std::as_const(faltam)) {
            QVariantList v{codre, moeda(total)};
            const Moeda mes = Moeda::deEscalado(total.escalado() / 12 / 100 * 100);
            for (int m = 1; m <= 12; ++m)
                v << moeda(m == 12 ? total - mes * 11 : mes);
            executa(t, insere, v);
        }
        QVariantList titulo{QStringLiteral("000.00.00.00")};
        for (int m = 0; m <= 12; ++m)
            titulo << moeda(Moeda());
        executa(t, insere, titulo);
        // Its name; not a code the court knows, so not valid for the export.
        executa(t, QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('000.00.00.00', "
                                  "'RECEITAS ORÇAMENTÁRIAS', 'N')"));
    }

    // A name for every level the revenue codes reach.
    {
        QString sql;
        for (int k = 1; k <= 7; ++k)
            sql += (k > 1 ? QStringLiteral(" UNION ") : QString())
                   + QStringLiteral("SELECT N%1 FROM RECEITA_NIVEL('01.01.%2', '31.12.%2') WHERE N%1 IS NOT NULL "
                                    "AND NOME%1 IS NULL")
                         .arg(k)
                         .arg(ano);
        Consulta q(t, sql);
        q.abre();
        QStringList codigos;
        while (q.proximo())
            codigos << q.texto(0).trimmed();
        q.fecha();
        for (const QString &c : std::as_const(codigos))
            executa(t, QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES (?, ?, ?)"),
                    {c, nomeNivel(c), c.startsWith(u'9') ? QStringLiteral("S") : QStringLiteral("N")});
    }

    // Two reservations of appropriation in March.
    executa(t, QStringLiteral("UPDATE DESPES SET TPEM = 'RD' WHERE PKEMP IN (SELECT FIRST 2 E.PKEMP FROM DESPES E "
                              "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND E.TPEM = 'OR' "
                              "AND E.VADEM > 0 AND E.PKEMPA IS NULL AND E.DATAE >= ? AND E.DATAE <= ? "
                              "ORDER BY E.PKEMP)"),
            {inicioMarco, fimMarco});

    // The appropriations of one project/activity carry no action: "0000"
    // in characters 18 to 21 of their functional code.
    executa(t, QStringLiteral("UPDATE DESDIS SET CFPRO = SUBSTRING(CFPRO FROM 1 FOR 17) || '0000' "
                              "WHERE EXTRA = 'N' AND CHAR_LENGTH(CFPRO) >= 21 AND PROJATIV = (SELECT FIRST 1 PROJATIV "
                              "FROM DESDIS WHERE EXTRA = 'N' AND CFPRO IS NOT NULL GROUP BY PROJATIV "
                              "HAVING COUNT(*) > 1 ORDER BY PROJATIV)"));

    // The daily ledger of the accounts of the extra-budgetary appropriations:
    // per month, on its last day, what their revenue entered (credit) and
    // what was paid or cancelled on them (debit); an account of outstanding
    // commitments opens the year on 1 January with the commitments carried
    // over to it.
    {
        Consulta q(t, QStringLiteral(
            "SELECT D.BALCO, MIN(D.EMPRESA), (SELECT FIRST 1 C.TITCO FROM CONPLA C WHERE C.BALCO = D.BALCO) "
            "FROM DESDIS D WHERE D.EXTRA = 'S' AND D.BALCO IS NOT NULL GROUP BY D.BALCO ORDER BY D.BALCO"));
        q.abre();
        struct Conta
        {
            QString balco, titco;
            int empresa;
        };
        QList<Conta> contas;
        while (q.proximo()) {
            const QString balco = q.texto(0).trimmed();
            const QString titulo = q.nulo(2) ? QString() : q.texto(2).trimmed();
            contas.append({balco, titulo.isEmpty() ? QStringLiteral("CONTA ") + balco : titulo, int(q.inteiro(1))});
        }
        q.fecha();
        const QString insere = QStringLiteral(
            "INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, TITCO, IE, DEBIT, CREDI) VALUES (?, ?, ?, ?, 0, ?, ?)");
        const QDate inicioAno(ano, 1, 1);
        for (const Conta &c : std::as_const(contas)) {
            if (c.balco.startsWith(u"3211")) {
                Consulta s(t, QStringLiteral("SELECT COALESCE(SUM(P.VADEM), 0) FROM DESPES P "
                                             "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                                             "WHERE D.EXTRA = 'S' AND D.BALCO = ? AND P.VADEM > 0 AND P.DATAE < ?"));
                s.parametro(0, c.balco);
                s.parametro(1, inicioAno);
                s.abre();
                s.proximo();
                const Moeda inscritos = s.moeda(0);
                s.fecha();
                if (!inscritos.zero())
                    executa(t, insere, {c.empresa, inicioAno, c.balco, c.titco, moeda(Moeda()), moeda(inscritos)});
            }
            for (int m = 1; m <= 12; ++m) {
                const QDate de(ano, m, 1), ate(ano, m, QDate(ano, m, 1).daysInMonth());
                Consulta s(t, QStringLiteral(
                    "SELECT COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
                    "WHERE R.EXTRA = 'S' AND R.BALCO = ? AND E.DTLAN >= ? AND E.DTLAN <= ?), 0), "
                    "COALESCE((SELECT SUM(V.VAPAG) FROM VIEWVAPAG V INNER JOIN DESDIS D ON D.FICHA = V.FICHA "
                    "WHERE D.EXTRA = 'S' AND D.BALCO = ? AND V.DTPAG >= ? AND V.DTPAG <= ?), 0) - "
                    "COALESCE((SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                    "WHERE D.EXTRA = 'S' AND D.BALCO = ? AND P.VADEM < 0 AND P.DATAE >= ? AND P.DATAE <= ?), 0) "
                    "FROM RDB$DATABASE"));
                for (int i = 0; i < 3; ++i) {
                    s.parametro(3 * i, c.balco);
                    s.parametro(3 * i + 1, de);
                    s.parametro(3 * i + 2, ate);
                }
                s.abre();
                s.proximo();
                const Moeda credito = s.moeda(0), debito = s.moeda(1);
                s.fecha();
                if (!credito.zero() || !debito.zero())
                    executa(t, insere, {c.empresa, ate, c.balco, c.titco, moeda(debito), moeda(credito)});
            }
        }
    }
    t.commit();
}
