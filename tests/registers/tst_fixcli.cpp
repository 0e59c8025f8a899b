/*
 * Runs the accounting command-line tool's send-month subcommand against a seeded test system and
 * checks three things for each data row: the exit status, the exact standard output, and a
 * snapshot of the stored dates and references. initTestCase seeds two programs, one link and one
 * supplier. Before each row, fix resets those values so no row depends on the ones before it. It
 * then runs the tool, and estado() renders the three tables as one string for comparison.
 */
#include "ExecucaoCli.h"
#include "SistemaContabilTeste.h"

#include <QTest>

#include <memory>

// `lumar-cli fix send-month`: the row asked for and nothing else, the
// message and the rows changed on standard output, the exit status.
class TesteFixCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;

    // Renders every row as a table letter, its key columns and its stored date or reference, for
    // example "P0002=2015-03-01". ORDER BY 1 sorts the whole union, so the expected strings can be
    // written as literals.
    QString estado() const
    {
        QStringList r;
        for (const QVariant &v : m_sistema->coluna(QStringLiteral(
                 "SELECT 'P' || PROGRAMA || '=' || DT_INSERIR FROM TABPROGRAMA UNION ALL "
                 "SELECT 'V' || VINGRUPO || VINCODIGO || '=' || DT_INSERIR FROM VINCODIGO UNION ALL "
                 "SELECT 'F' || CPFCNPJ || '=' || REF FROM SAGRES_FORNECEDOR ORDER BY 1")))
            r << v.toString();
        return r.join(u' ');
    }

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QStringLiteral(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'GESTÃO', '2015-01-02');\n"
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', 'SAÚDE', '2015-01-02');\n"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('100', '029', 'CIDE', '2015-01-02');\n"
            "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('12345678000195', '01.2015', 'PAPELARIA');\n"));
    }

    void cleanupTestCase() { m_sistema.reset(); }

    void fix_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("depois");
        // The snapshot with nothing changed. Every refused row expects it, which shows that a
        // refused request writes to none of the three tables.
        const QString antes = QStringLiteral("F12345678000195=01.2015 P0001=2015-01-02 P0002=2015-01-02 V100029=2015-01-02");
        QTest::newRow("program") << QStringList{"--kind", "program", "--id", "0002", "--month", "03"} << 0
                                 << "Operação Efetuada Com Sucesso!\nLinhas alteradas: 1\n"
                                 << QStringLiteral("F12345678000195=01.2015 P0001=2015-01-02 P0002=2015-03-01 V100029=2015-01-02");
        // The id is text containing quotes and OR. The not-found message and zero rows changed
        // show that it is matched as a literal id.
        QTest::newRow("program as SQL") << QStringList{"--kind", "program", "--id", "0002' OR '1'='1", "--month", "03"} << 2
                                        << "Programa Não Encontrada, Verifique a Existencia dessa Conta\nLinhas alteradas: 0\n"
                                        << antes;
        QTest::newRow("unknown") << QStringList{"--kind", "program", "--id", "0099", "--month", "03"} << 2
                                 << "Programa Não Encontrada, Verifique a Existencia dessa Conta\nLinhas alteradas: 0\n"
                                 << antes;
        // Link codes are matched as stored text, so "29" does not find the stored "029".
        QTest::newRow("29 for 029") << QStringList{"--kind", "link", "--id", "29", "--month", "03"} << 2
                                    << "Vinculo Não Encontrada, Verifique a Existencia dessa Ficha\nLinhas alteradas: 0\n"
                                    << antes;
        // A supplier's REF keeps its year and only the month changes: "01.2015" with month 12
        // becomes "12.2015". A program instead gets a date such as 2015-03-01.
        QTest::newRow("supplier") << QStringList{"--kind", "supplier", "--id", "12345678000195", "--month", "12"} << 0
                                  << "Operação Efetuada Com Sucesso!\nLinhas alteradas: 1\n"
                                  << QStringLiteral("F12345678000195=12.2015 P0001=2015-01-02 P0002=2015-01-02 V100029=2015-01-02");
        // A month out of range, or an unknown kind, gives status 2 and empty standard output, so
        // neither row reaches the lookup that prints a message.
        QTest::newRow("month 13") << QStringList{"--kind", "program", "--id", "0002", "--month", "13"} << 2 << "" << antes;
        QTest::newRow("unknown kind") << QStringList{"--kind", "bank", "--id", "1", "--month", "03"} << 2 << "" << antes;
    }
    void fix()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, saida);
        QFETCH(QString, depois);
        // Each row starts from the fixture's dates.
        m_sistema->executa(QStringLiteral("UPDATE TABPROGRAMA SET DT_INSERIR = '2015-01-02';\n"
                                          "UPDATE VINCODIGO SET DT_INSERIR = '2015-01-02';\n"
                                          "UPDATE SAGRES_FORNECEDOR SET REF = '01.2015';\n"));
        // --home points the tool at this test system's program folder, and the row's own arguments
        // follow the subcommand.
        const Execucao e = executa(QStringList{QStringLiteral("--home"), m_sistema->programa(), QStringLiteral("fix"),
                                               QStringLiteral("send-month")}
                                   + argumentos);
        // On a status mismatch, the captured standard error is printed as the failure message.
        QVERIFY2(e.status == status, qPrintable(e.erros));
        QCOMPARE(e.saida, saida);
        QCOMPARE(estado(), depois);
    }
};

QTEST_GUILESS_MAIN(TesteFixCli)
#include "tst_fixcli.moc"
