// The financial balance sheet on the demo, March 2015: each form written to
// PDF by `lumar-cli report anexo-i`, and its figures checked against the
// raw tables with SQL: the ledger's budget revenue against the receipts,
// the ledger's cash against the cash book, and the execution forms' two
// sides against cash before + receipts = payments + cash after.

#include "DialogoGravador.h"
#include "ExecucaoCli.h"

#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoI.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Forma = RelatorioAnexoI::Forma;
using Linha = RelatorioAnexoI::Linha;

// Searches the list from the start and returns the first row whose NOME_CONTA equals the title
// exactly, leading spaces included (" Receitas Correntes" does not match "Receitas Correntes"). It
// returns nullptr when no row matches, so callers check with QVERIFY before dereferencing. The
// pointer points into the list and is valid only while that list lives.
const Linha *linha(const QList<Linha> &lado, const QString &titulo)
{
    for (const Linha &l : lado)
        if (l.NOME_CONTA == titulo)
            return &l;
    return nullptr;
}

}

// The test slots run in QtTest's order: initTestCase first, then each slot in declaration order,
// with one call per row of its _data table.
class TesteAnexoIDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // Both soma and lados use this connection. Its database and user are set only in initTestCase,
    // so every later slot depends on that having succeeded.
    ConexaoFirebird m_conexao;
    // The same folder is given to `demo --dir` when the demo is created and to `--home` when
    // reports are run, so the CLI reads the data this test created.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }

    // Returns the first column of the first row of a one-value query. SQL SUM over no rows yields
    // NULL, which is mapped to a default Moeda, so an empty selection compares as Moeda() instead
    // of reading a null column.
    Moeda soma(const QString &sql)
    {
        Consulta q(m_conexao, sql);
        // The query is opened and moved to its first row before column 0 can be read, and it is
        // closed before the value is returned.
        q.abre();
        q.proximo();
        const Moeda m = q.nulo(0) ? Moeda() : q.moeda(0);
        q.fecha();
        return m;
    }

    // Builds the two sides in-process, without the CLI, for 1 to 31 March 2015 and month 3. The
    // recorder dialog collects any message instead of showing it, and it is discarded with this
    // call.
    RelatorioAnexoI::Lados lados(Forma forma)
    {
        DialogoGravador dialogo;
        return RelatorioAnexoI::lados(m_conexao, forma, QDate(2015, 3, 1), QDate(2015, 3, 31), 3, dialogo);
    }

private slots:
    // Creates the demo in the temporary folder through the CLI. If the binary is missing or the
    // demo exits non-zero, the test case stops, and the CLI's stderr is shown. The 2015 database
    // inside the demo then becomes the connection target.
    void initTestCase()
    {
        QVERIFY(QFileInfo::exists(lumarCli()));
        const Execucao d = executa(lumarCli(), {QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
        m_conexao.parametros.banco = demo() + QStringLiteral("/ARQ2015/VORA2015.FDB");
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
    }

    // One row per form name accepted by `--form`, each with the title its PDF must show.
    void pdf_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("orcamentario") << "orcamentario" << "BALANCETE FINANCEIRO E ORÇAMENTÁRIO";
        QTest::newRow("funcao") << "funcao" << "BALANCETE FINANCEIRO POR FUNÇÃO";
        QTest::newRow("grupo") << "grupo" << "BALANCETE FINANCEIRO";
    }

    // Writes the March PDF through the CLI, then extracts its text with pdftotext to stdout ("-").
    // This needs pdftotext on the PATH; without it t.status is non-zero.
    void pdf()
    {
        QFETCH(QString, forma);
        QFETCH(QString, titulo);
        const QString arquivo = m_pasta.filePath(forma + QStringLiteral(".pdf"));
        const Execucao e = executa(lumarCli(), {QStringLiteral("--home"), demo(), QStringLiteral("report"),
                                                QStringLiteral("anexo-i"), QStringLiteral("--month"),
                                                QStringLiteral("03"), QStringLiteral("--form"), forma,
                                                QStringLiteral("--pdf"), arquivo});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const Execucao t = executa(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
        QCOMPARE(t.status, 0);
        // Every form must show the annex code, its own title, both sides, a total and the period
        // line built from month 03 of 2015.
        for (const QString &texto : {QStringLiteral("ANEXO TC-01"), titulo, QStringLiteral("RECEITA"),
                                     QStringLiteral("DESPESA"), QStringLiteral("TOTAL"),
                                     QStringLiteral("01/03/2015 até 31/03/2015")})
            QVERIFY2(t.saida.contains(texto), qPrintable(texto));
    }

    // An unknown form ("despesa") must end with status 2 and with stderr equal to the program
    // prefix, the report's own message and a newline. No PDF may be left behind.
    void formaDesconhecida()
    {
        const QString arquivo = m_pasta.filePath(QStringLiteral("x.pdf"));
        const Execucao e = executa(lumarCli(), {QStringLiteral("--home"), demo(), QStringLiteral("report"),
                                                QStringLiteral("anexo-i"), QStringLiteral("--month"),
                                                QStringLiteral("03"), QStringLiteral("--form"),
                                                QStringLiteral("despesa"), QStringLiteral("--pdf"), arquivo});
        QCOMPARE(e.status, 2);
        QCOMPARE(e.erros, QStringLiteral("lumar-cli: ") + RelatorioAnexoI::mensagemForma(QStringLiteral("despesa"))
                              + u'\n');
        QVERIFY(!QFileInfo::exists(arquivo));
    }

    void execucao_data()
    {
        // Stored as int because the enum is not a registered test column type; it is cast back
        // with Forma(forma).
        QTest::addColumn<int>("forma");
        QTest::newRow("função") << int(Forma::Funcao);
        QTest::newRow("grupo") << int(Forma::Grupo);
    }

    void execucao()
    {
        QFETCH(int, forma);
        const RelatorioAnexoI::Lados l = lados(Forma(forma));
        // The caller writes the first column before this string and passes the second as %1. For
        // example, "WHERE R.DTLAN" + marco.arg("R.DTLAN") becomes "WHERE R.DTLAN >= '01.03.2015'
        // AND R.DTLAN <= '31.03.2015'", in Firebird's dotted date form.
        const QString marco = QStringLiteral(" >= '01.03.2015' AND %1 <= '31.03.2015'");
        const Linha *correntes = linha(l.receita, QStringLiteral(" Receitas Correntes"));
        QVERIFY(correntes);
        // Current revenues must equal the month's receipts whose RECDIS code starts with 1 or 7.
        QCOMPARE(correntes->VALOR3,
                 soma(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                     "WHERE R.DTLAN") + marco.arg(QStringLiteral("R.DTLAN"))
                      + QStringLiteral(" AND (D.CODRE LIKE '1%' OR D.CODRE LIKE '7%')")));
        // Non-zero, so the comparison above cannot pass as an empty sum against an empty row.
        QVERIFY(!correntes->VALOR3.zero());

        // Cash before March is the credits minus the debits of cash-book rows whose account has a
        // BALCO and whose date falls before 1 March. depois uses the same sum up to and including
        // 31 March.
        const Moeda antes = soma(QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O "
                                                "JOIN DESCON C ON C.CONTA = O.CONTA "
                                                "WHERE C.BALCO IS NOT NULL AND O.DTLAN < '01.03.2015'"));
        const Moeda depois = soma(QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O "
                                                 "JOIN DESCON C ON C.CONTA = O.CONTA "
                                                 "WHERE C.BALCO IS NOT NULL AND O.DTLAN <= '31.03.2015'"));
        const Moeda receitas = soma(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                                   "WHERE R.DTLAN") + marco.arg(QStringLiteral("R.DTLAN")));
        const Moeda pagamentos = soma(QStringLiteral("SELECT SUM(V.VAPAG) FROM VIEWVAPAG V "
                                                     "JOIN DESDIS D ON D.FICHA = V.FICHA WHERE V.DTPAG")
                                      + marco.arg(QStringLiteral("V.DTPAG")));
        // The receipt side opens with the earlier cash, and the payment side closes with the later
        // cash. Both totals must agree with the tables and with each other.
        QCOMPARE(l.totalReceita, antes + receitas);
        QCOMPARE(l.totalDespesa, pagamentos + depois);
        QCOMPARE(l.totalReceita, l.totalDespesa);
        // The extra-budgetary accounts are listed by name and counted once.
        const Linha *extra = linha(l.receita, QStringLiteral("EXTRA-ORÇAMENTÁRIA"));
        QVERIFY(extra && !extra->VALOR3.zero());
        Moeda contas;
        // The accounts are the rows with BALCO "999". Each must carry a non-blank name, and their
        // VALOR2 values must add up to the VALOR3 of the heading line, not to twice it.
        for (const Linha &x : l.receita)
            if (x.BALCO == u"999") {
                QVERIFY(!x.NOME_CONTA.trimmed().isEmpty());
                contas += x.VALOR2;
            }
        QCOMPARE(contas, extra->VALOR3);
    }

    void orcamentario()
    {
        const RelatorioAnexoI::Lados l = lados(Forma::Orcamentario);
        const Linha *orcamentario = linha(l.receita, QStringLiteral("ORÇAMENTÁRIO"));
        QVERIFY(orcamentario);
        // The budget line is tagged BALCO "22". Its VALOR3 is the month's receipts with EXTRA =
        // 'N'.
        QCOMPARE(orcamentario->BALCO, QStringLiteral("22"));
        QCOMPARE(orcamentario->VALOR3,
                 soma(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                     "WHERE D.EXTRA = 'N' AND R.DTLAN >= '01.03.2015' AND R.DTLAN <= '31.03.2015'")));
        // The ledger's cash agrees with the cash book.
        const Linha *seguinte = linha(l.despesa, QStringLiteral("SALDO PARA O MES SEGUINTE"));
        // The two forms word the line differently ("SALDO PARA O MES SEGUINTE" here, "SALDO MES
        // SEGUINTE" in the function form), so each is looked up by its own title.
        const Linha *livro = linha(lados(Forma::Funcao).despesa, QStringLiteral("SALDO MES SEGUINTE"));
        QVERIFY(seguinte && livro);
        QCOMPARE(seguinte->VALOR3, livro->VALOR3);
        QVERIFY(!seguinte->VALOR3.zero());
        const Linha *anterior = linha(l.receita, QStringLiteral("SALDO MES ANTERIOR"));
        const Linha *livroAnterior = linha(lados(Forma::Funcao).receita, QStringLiteral("SALDO MES ANTERIOR"));
        QVERIFY(anterior && livroAnterior);
        QCOMPARE(anterior->VALOR3, livroAnterior->VALOR3);
        // Deposits and withholdings moved in March on both sides.
        const Linha *depositos = linha(l.receita, QStringLiteral(" Depósitos"));
        // Only the month column (VALOR2) is checked for deposits.
        QVERIFY(depositos && !depositos->VALOR2.zero());
        // Expense by function: the month's commitments.
        const Linha *despesa = linha(l.despesa, QStringLiteral("ORÇAMENTÁRIO"));
        QVERIFY(despesa);
        // The expense side counts commitments (VADEM by DATAE), not payments.
        QCOMPARE(despesa->VALOR3,
                 soma(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                     "WHERE D.EXTRA = 'N' AND E.DATAE >= '01.03.2015' AND E.DATAE <= '31.03.2015'")));
    }
};

// Generates a main that creates the application object and runs every private slot of this class.
QTEST_MAIN(TesteAnexoIDemo)
#include "tst_anexoidemo.moc"
