// `lumar-cli report` for the commitment list and the annual workbooks on the
// demo folder: the PDF's text and total, each workbook's rows and sums
// against the database, and the refusals that write nothing.

#include "ExecucaoCli.h"
#include "LeitorXlsx.h"
#include "reports/Relatorio.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "1.234,56" as an amount.
Moeda valorTexto(const QString &texto)
{
    // Strips every dot and turns the comma into a point, so "1.234,56" reaches Moeda::deTexto as
    // "1234.56"; a blank cell is not parsed and yields a default Moeda.
    QString t = texto.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.isEmpty() ? Moeda() : Moeda::deTexto(t);
}

}

// Runs the built lumar-cli as a child process against a demo folder made once in initTestCase,
// then checks what it wrote or printed against queries run straight on the demo's 2015 database.
class TesteListasCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // The demo folder and every output file live inside the temporary directory, so they go away
    // with the test object.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    QString arquivo(const QString &nome) const { return m_pasta.filePath(nome); }
    // Every call is prefixed with "--home <demo> report", so callers pass only the report name and
    // its options.
    Execucao relatorio(const QStringList &argumentos) const
    {
        return executa(lumarCli(), QStringList{QStringLiteral("--home"), demo(), QStringLiteral("report")} + argumentos);
    }
    // The first column of the first row of a query on the demo year.
    QString valor(const QString &sql) const
    {
        // Opens a fresh connection to the 2015 database file on each call, so nothing stays open
        // while the next CLI run uses the same file.
        ConexaoFirebird c;
        c.parametros.banco = demo() + QStringLiteral("/ARQ2015/VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        Consulta q(c, sql);
        q.abre();
        // A query with no row and a NULL first column both come back as an empty string.
        const QString v = q.proximo() && !q.nulo(0) ? q.texto(0).trimmed() : QString();
        q.fecha();
        // The query is closed before the connection that owns it is dropped.
        c.desconecta();
        return v;
    }

private slots:
    void initTestCase()
    {
        // Checking the binary first makes a missing build fail here rather than in every later
        // test; the demo folder that all tests read is created next and must exit with status 0.
        QVERIFY(QFileInfo::exists(lumarCli()));
        const Execucao d = executa(lumarCli(), {QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
    }

    void lista()
    {
        const Execucao e = relatorio({QStringLiteral("--list")});
        QCOMPARE(e.status, 0);
        for (const char *nome : {"anexo-extra", "anuais", "anuais-ii", "anuais-iii"}) {
            // Each listed report is one tab-separated line with its name first and "disponível"
            // last; MultilineOption lets ^ and $ match at every line of the output.
            const QRegularExpression linha(QStringLiteral("^") + QLatin1String(nome) + QStringLiteral("\t.*\tdisponível$"),
                                           QRegularExpression::MultilineOption);
            QVERIFY2(e.saida.contains(linha), nome);
        }
    }

    void anexoExtra()
    {
        const QString pdf = arquivo(QStringLiteral("extra.pdf"));
        const Execucao e = relatorio({QStringLiteral("anexo-extra"), QStringLiteral("--month"), QStringLiteral("03"),
                                      QStringLiteral("--kind"), QStringLiteral("orcamentarios"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        // pdftotext writes to "-", its standard output, so the page text lands in texto.saida.
        const Execucao texto = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QCOMPARE(texto.status, 0);
        for (const char *t : {"ANEXO EXTRA", "RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS", "03 - Março"})
            QVERIFY2(texto.saida.contains(QString::fromUtf8(t)), t);
        // The expected total is VADEM summed over the situation as of 31 March, limited to
        // commitments dated from 1 March and to appropriations with EXTRA = 'N', which is what the
        // "orcamentarios" kind selects.
        const QString soma = valor(QStringLiteral(
            "SELECT SUM(A.VADEM) FROM CALCULA_SITUACAO('31.03.2015') A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
            "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE A.DATAE >= '01.03.2015' AND DESDIS.EXTRA = 'N'"));
        // Captures the amount after TOTAL in the printed format, minus sign optional, so "TOTAL
        // 1.234,56" yields "1.234,56"; comparing it with formataMoeda of the query sum checks the
        // formatting as well as the value.
        const QRegularExpressionMatch total =
            QRegularExpression(QStringLiteral("TOTAL\\s+(-?[0-9.]+,\\d\\d)")).match(texto.saida);
        QVERIFY(total.hasMatch());
        QCOMPARE(total.captured(1), Relatorio::formataMoeda(Moeda::deTexto(soma)));
    }

    void anuais()
    {
        const QString xlsx = arquivo(QStringLiteral("anuais.xls"));
        const Execucao e = relatorio({QStringLiteral("anuais"), QStringLiteral("--xlsx"), xlsx});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        // Given "anuais.xls", the CLI writes "anuais.xlsx" and prints that path with a newline, so
        // the reader opens the name with the x appended.
        QCOMPARE(e.saida, xlsx + QStringLiteral("x\n"));
        const LeitorXlsx x(xlsx + u'x');
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        QCOMPARE(x.linha(0, 1, 3), (QStringList{"EMPENHO", "SUB", "TIPO"}));
        // One row per group of commitment, number, sub-commitment and date over the year's
        // situation; COUNT(*) of it is the expected row count and SUM(V) the expected committed
        // amount.
        const QString situacao = QStringLiteral(
            "FROM (SELECT A.PKEMP, SUM(A.VADEM) V FROM CALCULA_SITUACAO('31.12.2015') A "
            "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
            "WHERE A.DATAE >= '01.01.2015' GROUP BY A.PKEMP, DESPES.NEMPG, A.NUMSUB, A.DATAE)");
        qint64 linhas = 0;
        Moeda empenhado;
        // Rows are read from row 2 to the last row of every sheet and added together, so the count
        // covers the whole workbook; column S is summed with Moeda::deTexto.
        for (int f = 0; f < x.folhas().size(); ++f)
            for (int n = 2; n <= x.ultimaLinha(f); ++n, ++linhas)
                empenhado += Moeda::deTexto(x.celula(f, QStringLiteral("S%1").arg(n)).valor);
        QCOMPARE(QString::number(linhas), valor(QStringLiteral("SELECT COUNT(*) ") + situacao));
        QCOMPARE(empenhado, Moeda::deTexto(valor(QStringLiteral("SELECT SUM(V) ") + situacao)));
    }

    void receita()
    {
        const QString xlsx = arquivo(QStringLiteral("receita.xlsx"));
        const Execucao e = relatorio({QStringLiteral("anuais-ii"), QStringLiteral("--xlsx"), xlsx});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const LeitorXlsx x(xlsx);
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        // Revenue entries dated in 2015 whose revenue code does not start with 9510. Column F
        // holds printed amounts, so they go through valorTexto.
        const QString filtro = QStringLiteral("FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                              "WHERE R.DTLAN BETWEEN '01.01.2015' AND '31.12.2015' "
                                              "AND D.CODRE NOT LIKE '9510%'");
        qint64 linhas = 0;
        Moeda arrecadado;
        for (int f = 0; f < x.folhas().size(); ++f)
            for (int n = 2; n <= x.ultimaLinha(f); ++n, ++linhas)
                arrecadado += valorTexto(x.celula(f, QStringLiteral("F%1").arg(n)).valor);
        QCOMPARE(QString::number(linhas), valor(QStringLiteral("SELECT COUNT(*) ") + filtro));
        QCOMPARE(arrecadado, Moeda::deTexto(valor(QStringLiteral("SELECT SUM(R.VAREC) ") + filtro)));
    }

    void despesa()
    {
        const QString xlsx = arquivo(QStringLiteral("despesa.xlsx"));
        const Execucao e = relatorio({QStringLiteral("anuais-iii"), QStringLiteral("--xlsx"), xlsx});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const LeitorXlsx x(xlsx);
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        Moeda pago, retido;
        for (int f = 0; f < x.folhas().size(); ++f)
            for (int n = 2; n <= x.ultimaLinha(f); ++n) {
                // Only rows with something in column E are summed; every other row is skipped.
                if (x.celula(f, QStringLiteral("E%1").arg(n)).valor.isEmpty())
                    continue;
                pago += valorTexto(x.celula(f, QStringLiteral("Q%1").arg(n)).valor);
                // The withholdings are the five columns S to W of each row, all added into one
                // sum.
                for (const char *c : {"S", "T", "U", "V", "W"})
                    retido += valorTexto(x.celula(f, QLatin1String(c) + QString::number(n)).valor);
            }
        // Payment entries of the year-end situation, leaving out TPEM 'EX', for commitments dated
        // in 2015.
        const QString pagamentos = QStringLiteral(
            "FROM CALCULA_SITUACAO('31.12.2015') C INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
            "WHERE C.LANC = 'PAGAMENTO' AND C.TPEM <> 'EX' AND P.DATAE >= '01.01.2015'");
        QCOMPARE(pago, Moeda::deTexto(valor(QStringLiteral("SELECT SUM(C.VAPAG) ") + pagamentos)));
        // For each payment row, the DESCSUB values of the same commitment and sub-commitment;
        // COALESCE makes a year with no withholdings compare as 0 instead of NULL.
        QCOMPARE(retido, Moeda::deTexto(valor(QStringLiteral("SELECT COALESCE(SUM((SELECT SUM(S.VALOR) FROM DESCSUB S "
                                                            "WHERE S.PKEMP = C.PKEMP AND S.NUMSUB = C.NUMSUB)), 0) ")
                                              + pagamentos)));
        // A non-zero sum keeps the withholding comparison from passing on zero against zero.
        QVERIFY(!retido.zero());
    }

    void recusas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("categoria") << QStringList{"anuais", "--category", "3.1'"} << "Categoria Econômica";
        QTest::newRow("início após o fim") << QStringList{"anuais-iii", "--from", "01/06/2015", "--to", "01/05/2015"}
                                           << "A Data Inicial não deve ser posterior a Data Final";
        QTest::newRow("tipo") << QStringList{"anexo-extra", "--month", "03", "--kind", "todos"} << "--kind";
    }

    void recusas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        // anexo-extra is written as a PDF and the annual lists as workbooks, so the output option
        // is chosen from the report name.
        const bool pdf = argumentos.first() == u"anexo-extra";
        const QString saida = arquivo(pdf ? QStringLiteral("recusa.pdf") : QStringLiteral("recusa.xlsx"));
        const Execucao e = relatorio(argumentos + QStringList{pdf ? QStringLiteral("--pdf") : QStringLiteral("--xlsx"), saida});
        // Status 2 is what a refused option gives; the message fragment must appear on standard
        // error.
        QCOMPARE(e.status, 2);
        QVERIFY2(e.erros.contains(mensagem), qPrintable(e.erros));
        QVERIFY(!QFileInfo::exists(saida));
        // No file starting with "recusa" may exist in the folder, which also rules out any partial
        // or temporary file left by the refused run.
        QCOMPARE(QDir(m_pasta.path()).entryList({QStringLiteral("recusa*")}, QDir::Files), QStringList());
    }

    // A folder that does not exist: the path named, exit 3, nothing left.
    void falha()
    {
        // The "nao" subfolder is never created, so the write has nowhere to go.
        const QString saida = arquivo(QStringLiteral("nao/existe.xlsx"));
        const Execucao e = relatorio({QStringLiteral("anuais-ii"), QStringLiteral("--xlsx"), saida});
        QCOMPARE(e.status, 3);
        QVERIFY2(e.erros.contains(saida), qPrintable(e.erros));
    }
};

QTEST_GUILESS_MAIN(TesteListasCli)
#include "tst_listascli.moc"
