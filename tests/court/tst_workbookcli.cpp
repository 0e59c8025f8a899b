// `lumar-cli workbook` on the demo folder: March read back from the file and
// held against the database's own sums; refusals that write nothing.

#include "ExecucaoCli.h"
#include "LeitorXlsx.h"
#include "court/PlanilhaExecucaoDespesa.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Every slot drives the CLI through executa against one demo folder built in initTestCase. The
// folder sits inside m_pasta, so it lasts exactly as long as the test object.
class TesteWorkbookCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // The demo sits in its own subfolder, so the workbooks written through arquivo land beside it
    // rather than inside it.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    QString arquivo(const QString &nome) const { return m_pasta.path() + u'/' + nome; }
    Execucao planilha(const QStringList &argumentos) const
    {
        // "--home" and the demo path go before the subcommand, so each case passes only the
        // workbook options, and every run reads the same demo.
        return executa(QStringList{QStringLiteral("--home"), demo(), QStringLiteral("workbook")} + argumentos);
    }

    // The first column of a query on the demo's year database.
    QVariantList coluna(const QString &sql) const
    {
        // A fresh connection per call, on the 2015 year database that every date range in the SQL
        // below falls in.
        ConexaoFirebird c;
        c.parametros.banco = demo() + QStringLiteral("/ARQ2015/VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        Consulta q(c, sql);
        q.abre();
        QVariantList l;
        // Only column 0 of each row is kept. An empty result gives an empty list, so a caller's
        // value(0) then yields an invalid QVariant.
        while (q.proximo())
            l << q.valor(0);
        // The query is closed while the connection it was opened on is still alive.
        q.fecha();
        return l;
    }

private slots:
    void initTestCase()
    {
        // Later slots all read this folder. A failed verify in initTestCase stops the whole run,
        // not just this slot.
        const Execucao d = executa({QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
    }

    // March of every entity: the titles, a heading per entity that
    // committed, and the sums of columns T and V equal to the database's.
    void marco()
    {
        const QString xlsx = arquivo(QStringLiteral("marco.xlsx"));
        const Execucao e = planilha({QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--xlsx"), xlsx});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        // Standard output must begin with the written path followed by a tab. Nothing after the
        // tab is checked.
        QVERIFY(e.saida.startsWith(xlsx + u'\t'));
        const LeitorXlsx x(xlsx);
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        QCOMPARE(x.folhas().size(), 1);
        // Row 1 of the only sheet, across 32 columns, holds exactly the workbook's titles.
        QCOMPARE(x.linha(0, 1, 32), PlanilhaExecucaoDespesa::titulos());

        Moeda empenhado, pago;
        QStringList entidades;
        bool quebra = false, deducao = false, anulado = false;
        // Data starts at row 2. Heading rows give the entity name after the 10 characters of
        // "ENTIDADE: " and are kept out of the sums.
        for (int linha = 2; linha <= x.ultimaLinha(0); ++linha) {
            const QString a = x.celula(0, QStringLiteral("A%1").arg(linha)).valor;
            if (a.startsWith(QStringLiteral("ENTIDADE: "))) {
                entidades << a.mid(10);
                continue;
            }
            const auto valor = [&](const char *c) {
                // An empty cell reads as 0.0 and so adds nothing to the sums.
                return Moeda::deDouble(x.celula(0, QLatin1String(c) + QString::number(linha)).valor.toDouble());
            };
            empenhado += valor("T");
            pago += valor("V");
            // Set once any event row carries a nonzero AB.
            deducao = deducao || !valor("AB").zero();
            // Set by a row whose V is nonzero and whose AC differs from V while AB is zero, so the
            // gap cannot come from a deduction.
            anulado = anulado || (!valor("V").zero() && valor("AC") != valor("V") && valor("AB").zero());
            quebra = quebra || x.celula(0, QStringLiteral("O%1").arg(linha)).valor.contains(QLatin1Char('\n'));
        }
        // First row, first column of the query, as Moeda. SUM over no rows would give a null, so
        // the check below guards against it.
        const auto soma = [&](const QString &sql) { return coluna(sql).value(0).value<Moeda>(); };
        // Column T is matched against VADEM of March commitments on budgetary lines, EXTRA = 'N'.
        const Moeda vadem = soma(QStringLiteral(
            "SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "WHERE A.VADEM > 0 AND A.DATAE BETWEEN '01.03.2015' AND '31.03.2015' AND B.EXTRA = 'N'"));
        // Column V is matched against the March payment shares on budgetary lines, dated by DTLAN
        // rather than by the commitment date.
        const Moeda valor = soma(QStringLiteral(
            "SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "WHERE R.VALOR > 0 AND R.DTLAN BETWEEN '01.03.2015' AND '31.03.2015' AND B.EXTRA = 'N'"));
        // Without this, an empty month would pass with both sides at zero.
        QVERIFY(vadem > Moeda(0));
        // Both sides are compared as text at two decimals, so the sheet's double values cannot
        // fail the test by a rounding trail.
        QCOMPARE(empenhado.texto(2), vadem.texto(2));
        QCOMPARE(pago.texto(2), valor.texto(2));
        QStringList comprometidas;
        // This list has no EXTRA filter and is ordered by company code. The headings must come out
        // in this same order.
        for (const QVariant &v : coluna(QStringLiteral(
                 "SELECT DISTINCT E.NOME FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                 "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                 "WHERE A.VADEM > 0 AND A.DATAE BETWEEN '01.03.2015' AND '31.03.2015' ORDER BY E.EMPRESA")))
            comprometidas << v.toString();
        // At least three entities, so that both the order and the count of headings mean
        // something.
        QVERIFY(comprometidas.size() >= 3);
        QCOMPARE(entidades, comprometidas);
        // What the demo has for the workbook: a deduction, an annulled part,
        // a history that had line breaks (none left).
        QVERIFY(deducao);
        QVERIFY(anulado);
        QVERIFY(!quebra);
        // Exactly one March commitment in the database has a line feed in PRODU. This makes the
        // break-free column O a result of the run, not just of the data.
        QCOMPARE(coluna(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE PRODU CONTAINING ASCII_CHAR(10) "
                                       "AND DATAE BETWEEN '01.03.2015' AND '31.03.2015' AND CATEC_ANT IS NOT NULL")).value(0).toInt(),
                 1);
    }

    // The options reach the run: one entity; only the payments, and with
    // --carried-over those of the carried-over commitments too.
    void opcoes()
    {
        // Runs March with the given options into opcoes.xlsx, overwritten on each call. It returns
        // the count of non-heading rows, or -1 on a failed run. Headings are appended to
        // *cabecalhos without clearing it.
        const auto eventos = [&](const QStringList &argumentos, QStringList *cabecalhos, bool *somentePagamentos) {
            const QString xlsx = arquivo(QStringLiteral("opcoes.xlsx"));
            const Execucao e = planilha(QStringList{QStringLiteral("--month"), QStringLiteral("03")} + argumentos
                                        + QStringList{QStringLiteral("--xlsx"), xlsx});
            if (e.status != 0)
                return -1;
            const LeitorXlsx x(xlsx);
            int n = 0;
            *somentePagamentos = true;
            for (int linha = 2; linha <= x.ultimaLinha(0); ++linha) {
                const QString a = x.celula(0, QStringLiteral("A%1").arg(linha)).valor;
                if (a.startsWith(QStringLiteral("ENTIDADE: "))) {
                    *cabecalhos << a;
                    continue;
                }
                ++n;
                *somentePagamentos = *somentePagamentos && !x.celula(0, QStringLiteral("E%1").arg(linha)).valor.isEmpty();
            }
            return n;
        };
        QStringList cabecalhos;
        bool pagamentos = false;
        // Entity 5 alone must give rows and one single heading. The list is compared before the
        // later calls add to it.
        QVERIFY(eventos({QStringLiteral("--entity"), QStringLiteral("5")}, &cabecalhos, &pagamentos) > 0);
        QCOMPARE(cabecalhos, QStringList{QStringLiteral("ENTIDADE: SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE")});
        // Without --only-payments, some row lacks E, so commitments are listed too.
        QVERIFY(!pagamentos);
        const int orcamentarios = eventos({QStringLiteral("--only-payments")}, &cabecalhos, &pagamentos);
        QVERIFY(orcamentarios > 0);
        QVERIFY(pagamentos);
        const int comRestos = eventos({QStringLiteral("--only-payments"), QStringLiteral("--carried-over")}, &cabecalhos, &pagamentos);
        QVERIFY(pagamentos);
        // Counts the March payment shares on extra lines, EXTRA = 'S', whose BALCO starts with
        // 3211.
        const int restos = coluna(QStringLiteral(
            "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE R.VALOR > 0 AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%' "
            "AND R.DTLAN BETWEEN '01.03.2015' AND '31.03.2015'")).value(0).toInt();
        QVERIFY(restos > 0);
        // The carried-over rows add exactly, for example 40 budgetary rows plus 6 carried-over
        // rows must give 46.
        QCOMPARE(comRestos, orcamentarios + restos);
    }

    // Refused lines: exit 2, no file.
    void recusas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        // The entity text is echoed in quotes in the refusal.
        QTest::newRow("entidade com SQL") << QStringList{"--month", "03", "--entity", "1) OR (1=1"}
                                          << "lumar-cli: Entidade Contábil \"1) OR (1=1\" inválida!";
        // Month and period given together are refused, even when they name the same days.
        QTest::newRow("mês e período") << QStringList{"--month", "03", "--from", "01/03/2015", "--to", "31/03/2015"}
                                       << "lumar-cli: use --month ou --from/--to, não os dois";
        QTest::newRow("sem período") << QStringList{} << "lumar-cli: Escolha o Mês de Referência ou Informe um Período !";
        // Dates in 2014 fall outside the 2015 exercise of the demo.
        QTest::newRow("fora do exercício") << QStringList{"--from", "01/01/2014", "--to", "31/01/2014"}
                                           << "lumar-cli: O período (01/01/2014 a 31/01/2014) está fora do exercício de 2015!";
        QTest::newRow("mês inválido") << QStringList{"--month", "13"} << "lumar-cli: --month precisa de um mês de 01 a 12";
    }

    void recusas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const QString xlsx = arquivo(QStringLiteral("recusada.xlsx"));
        // --xlsx goes after each row's arguments, so every refusal has a target it must not
        // create.
        const Execucao e = planilha(argumentos + QStringList{QStringLiteral("--xlsx"), xlsx});
        QCOMPARE(e.status, 2);
        // Only the start is compared, so any trailing newline or later text does not matter.
        QVERIFY2(e.erros.startsWith(mensagem), qPrintable(e.erros));
        QVERIFY(e.saida.isEmpty());
        QVERIFY(!QFileInfo::exists(xlsx));
        // Neither the target nor a name with ".parcial" appended may be left behind.
        QVERIFY(!QFileInfo::exists(xlsx + QStringLiteral(".parcial")));
    }

    // A folder that cannot take the file: exit 3, the cause, nothing left.
    void falha()
    {
        // The parent folder "nao-existe" is never created, so the file cannot be opened.
        const QString xlsx = arquivo(QStringLiteral("nao-existe/planilha.xlsx"));
        const Execucao e = planilha({QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--xlsx"), xlsx});
        // Exit 3 for a failed write, apart from the 2 used for refused arguments.
        QCOMPARE(e.status, 3);
        // The message itself holds the backslashes. The C++ literal doubles them.
        QVERIFY2(e.erros.startsWith(QStringLiteral("lumar-cli: \\Ocorreu erro ao executar a transferência\\\n")), qPrintable(e.erros));
        // The run does not create the missing folder.
        QVERIFY(!QFileInfo::exists(arquivo(QStringLiteral("nao-existe"))));
    }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TesteWorkbookCli)
#include "tst_workbookcli.moc"
