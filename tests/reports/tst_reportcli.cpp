// `lumar-cli report` on the demo folder: the list, refusals, and the
// unit-and-entity report of the demo's deliberate fault read back from its PDF.

#include "ExecucaoCli.h"
#include "accounting/DemoRestos.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built lumar-cli binary as a child process against a demo folder made once in a
// temporary directory. Each test checks the exit status, standard output, standard error and which
// files appear. The codes these tests expect are 0 on success, 2 when arguments are refused and 3
// when the PDF cannot be written.
class TesteReportCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // The demo folder lives inside m_pasta, so it is removed with the temporary directory when the
    // test object is destroyed.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    // Every report call is pointed at the demo through --home, placed before the command name, and
    // the caller's arguments follow "report". For example, {"--list"} runs "lumar-cli --home
    // <tmp>/demo report --list".
    Execucao relatorio(const QStringList &argumentos) const
    {
        return executa(lumarCli(), QStringList{QStringLiteral("--home"), demo(), QStringLiteral("report")} + argumentos);
    }

private slots:
    void initTestCase()
    {
        // Stops the whole test case at once if the binary is not built, before any test relies on
        // it.
        QVERIFY(QFileInfo::exists(lumarCli()));
        // Creates the demo folder once with the CLI's own demo command, and every later test reads
        // it. A failure here prints the CLI's stderr.
        const Execucao d = executa(lumarCli(), {QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
    }

    void lista()
    {
        const Execucao e = relatorio({QStringLiteral("--list")});
        QCOMPARE(e.status, 0);
        QStringList nomes;
        // Each output line is "name<TAB>…", and only the text before the first tab is kept. The
        // whole ordered list is compared, so a new, missing or reordered report fails the test.
        for (const QString &linha : e.saida.split(u'\n', Qt::SkipEmptyParts))
            nomes << linha.section(u'\t', 0, 0);
        QCOMPARE(nomes, (QStringList{"anexo-i", "anexo-ii", "anexo-iii", "anexo-iv", "anexo-v", "anexo-vi", "anexo-vii",
                                     "anexo-viii", "anexo-ix", "anexo-x", "anexo-xi", "anexo-xii", "anexo-xiii",
                                     "anexo-xiv", "anexo-xv", "anexo-xvi", "anexo-xvii", "oficio", "funprev-i",
                                     "funprev-ii", "extrato-bancario", "anexo-tc5a", "anexo-tc5b", "anexo-tc6",
                                     "tabela-i", "tabela-ii", "tabela-iii", "anexo-extra", "anuais", "anuais-ii",
                                     "anuais-iii", "rcl", "dtp", "unidades-entidades"}));
    }

    void ajuda()
    {
        // --help given before any command must mention the report command. "report --help" must
        // begin with its own usage line and name each option in the loop below.
        const Execucao geral = executa(lumarCli(), {QStringLiteral("--help")});
        QCOMPARE(geral.status, 0);
        QVERIFY(geral.saida.contains(QStringLiteral("report")));
        const Execucao e = executa(lumarCli(), {QStringLiteral("report"), QStringLiteral("--help")});
        QCOMPARE(e.status, 0);
        QVERIFY(e.saida.startsWith(QStringLiteral("Uso: lumar-cli [--home DIR] report [NOME] [opções]")));
        for (const char *opcao : {"--list", "--month", "--from", "--to", "--entity", "--pdf", "--xlsx", "--unit"})
            QVERIFY2(e.saida.contains(QLatin1String(opcao)), opcao);
        // Two report names, or an option of another command, are refused.
        QCOMPARE(relatorio({QStringLiteral("anexo-ii"), QStringLiteral("anexo-iv")}).status, 2);
        // --out belongs to another command and is refused with the same status 2 as two report
        // names.
        QCOMPARE(relatorio({QStringLiteral("anexo-ii"), QStringLiteral("--out"), QStringLiteral("x")}).status, 2);
    }

    void recusas()
    {
        // One PDF path is shared by all three calls. The existence check runs after the last one,
        // so none of them may have created the file.
        const QString pdf = m_pasta.filePath(QStringLiteral("recusa.pdf"));
        // An unknown report name exits with 2.
        Execucao e = relatorio({QStringLiteral("nada"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(e.status, 2);
        e = relatorio({QStringLiteral("anexo-iii"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(e.status, 2);
        QCOMPARE(e.erros, QStringLiteral("lumar-cli: É Necessário Escolher o Mês de Referência para Esse Relatório!\n"));
        // A --unit value holding quotes and an OR clause must be refused with status 2. Nothing
        // may be printed on stdout and no PDF may be created.
        e = relatorio({QStringLiteral("unidades-entidades"), QStringLiteral("--unit"), QStringLiteral("0' OR '1'='1"),
                       QStringLiteral("--pdf"), pdf});
        QCOMPARE(e.status, 2);
        QVERIFY(e.saida.isEmpty());
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void unidadesEntidades()
    {
        // The commitment of the fault: the SAAE's carried-over commitment
        // whose former unit is the prefeitura's.
        ConexaoFirebird c;
        c.parametros.banco = demo() + QStringLiteral("/ARQ2015/VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        // The unit is bound as parameter 0, and the query keeps entity 5's commitments that have
        // no PKEMPA. Exactly one row is required: the first proximo() must succeed and the second
        // must fail.
        Consulta q(c, QStringLiteral("SELECT P.NEMPG FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                                     "WHERE P.CODLO_ANT = ? AND D.EMPRESA = 5 AND P.PKEMPA IS NULL"));
        // UNIDADE_TROCADA is the same value later passed to the CLI as --unit.
        q.parametro(0, QString::fromLatin1(DemoRestos::UNIDADE_TROCADA));
        q.abre();
        QVERIFY(q.proximo());
        const QString empenho = q.texto(0);
        QVERIFY(!q.proximo());
        // The query and the connection are closed before the CLI opens the same database file.
        q.fecha();
        c.desconecta();

        const QString pdf = m_pasta.filePath(QStringLiteral("unidades.pdf"));
        const Execucao e = relatorio({QStringLiteral("unidades-entidades"), QStringLiteral("--unit"),
                                      QString::fromLatin1(DemoRestos::UNIDADE_TROCADA), QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        // Stdout must be exactly one line: the PDF path, a tab and 1.
        QCOMPARE(e.saida, pdf + QStringLiteral("\t1\n"));
        // -layout keeps each table row on one line. That lets the regex require entity 5, the
        // commitment number found above, then 02, 20700 and 1104, in that order with only
        // whitespace between. The \b stops the 5 from matching the tail of a longer number.
        const Execucao texto = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QCOMPARE(texto.status, 0);
        QVERIFY(texto.saida.contains(QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual")));
        QVERIFY2(texto.saida.contains(QRegularExpression(QStringLiteral("\\b5\\s+") + empenho + QStringLiteral("\\s+02\\s+20700\\s+1104"))),
                 qPrintable(texto.saida));
    }

    void anexosCaixaRecusas_data()
    {
        // Each row pairs the arguments given before --pdf with the exact message expected after
        // "lumar-cli: " on stderr.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ofício sem mês") << QStringList{"oficio", "--from", "01/03/2015", "--number", "1"}
                                        << "É Necessário Escolher o Mês de Referência para Esse Relatório!";
        QTest::newRow("sem mês nem período") << QStringList{"anexo-vii"}
                                             << "Especifique um Periodo ou Escolha o Mês de Referência!";
        QTest::newRow("entidade") << QStringList{"anexo-xv", "--month", "03", "--entity", "1"}
                                  << "--entity não se aplica ao relatório anexo-xv";
        QTest::newRow("modo") << QStringList{"anexo-xvii", "--month", "03", "--mode", "baixa"}
                              << "--mode precisa ser inscricao (Só Inscrição) ou inscricao-baixa (Inscrição e Baixa)";
        // The date is in dd/mm/aaaa form but names a day that does not exist.
        QTest::newRow("data") << QStringList{"oficio", "--month", "03", "--number", "1", "--date", "31/02/2015"}
                              << "Data do ofício inválida: \"31/02/2015\". Digite no campo Data um dia que exista, "
                                 "no formato dd/mm/aaaa.";
        QTest::newRow("sem número") << QStringList{"oficio", "--month", "03"} << "Informe o Nº do Ofício (--number).";
    }

    void anexosCaixaRecusas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const QString pdf = m_pasta.filePath(QStringLiteral("caixa-recusa.pdf"));
        const Execucao e = relatorio(argumentos + QStringList{QStringLiteral("--pdf"), pdf});
        QCOMPARE(e.status, 2);
        // The whole of stderr must match, prefix and trailing newline included. Every row must
        // also exit with 2 and leave no PDF.
        QCOMPARE(e.erros, QStringLiteral("lumar-cli: ") + mensagem + u'\n');
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void anexosCaixaArquivos()
    {
        // An addressee file that cannot be read, a PDF that cannot be written:
        // each named, nothing left behind.
        const QString pdf = m_pasta.filePath(QStringLiteral("oficio.pdf"));
        // This file is never created, so reading it must fail.
        const QString ausente = m_pasta.filePath(QStringLiteral("nao-existe.txt"));
        Execucao e = relatorio({QStringLiteral("oficio"), QStringLiteral("--month"), QStringLiteral("03"),
                                QStringLiteral("--number"), QStringLiteral("1"), QStringLiteral("--addressee-file"),
                                ausente, QStringLiteral("--pdf"), pdf});
        // An unreadable addressee file counts as a refusal (status 2), and its path must appear in
        // stderr.
        QCOMPARE(e.status, 2);
        QVERIFY2(e.erros.contains(ausente), qPrintable(e.erros));
        QVERIFY(!QFileInfo::exists(pdf));
        // sem-pasta is never created, so writing a PDF inside it fails. This exits with 3, not 2,
        // and stderr must name the path.
        const QString bloqueado = m_pasta.filePath(QStringLiteral("sem-pasta/anexo15.pdf"));
        e = relatorio({QStringLiteral("anexo-xv"), QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--pdf"),
                       bloqueado});
        QCOMPARE(e.status, 3);
        QVERIFY2(e.erros.contains(bloqueado), qPrintable(e.erros));
        // QDir::isEmpty is also true for a folder that does not exist. So this passes whether the
        // CLI never made sem-pasta or made it and left it empty.
        QVERIFY(QDir(m_pasta.filePath(QStringLiteral("sem-pasta"))).isEmpty());
    }

    void anexosCaixaPdf_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("textos");
        // Each row lists texts that must all appear in the text extracted from the PDF.
        QTest::newRow("VII") << QStringList{"anexo-vii", "--month", "03"}
                             << QStringList{"ANEXO TC-07", "RAZÃO DE BANCO/CAIXA", "Resumo:", "Saldo Atual ="};
        QTest::newRow("XV") << QStringList{"anexo-xv", "--month", "03"}
                            << QStringList{"ANEXO TC-15", "QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA", "TOTAL GERAL",
                                           "TERMO DE CONFERÊNCIA DE SALDO", "Tesoureiro(a)", "PREFEITO MUNICIPAL"};
        QTest::newRow("ofício") << QStringList{"oficio", "--month", "03", "--number", "012/2015"}
                                << QStringList{"Ofício GP Nº 012/2015", "Março do ano em curso."};
    }

    void anexosCaixaPdf()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, textos);
        // The PDF is named after the report, e.g. anexo-vii.pdf, so the rows do not overwrite each
        // other's file.
        const QString pdf = m_pasta.filePath(argumentos.first() + QStringLiteral(".pdf"));
        const Execucao e = relatorio(argumentos + QStringList{QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        // Plain pdftotext without -layout is enough here, because only substrings are searched.
        const Execucao texto = executa(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QCOMPARE(texto.status, 0);
        for (const QString &t : textos)
            QVERIFY2(texto.saida.contains(t), qPrintable(t));
        // The ofício PDF must not also carry an ANEXO TC-18 page.
        if (argumentos.first() == u"oficio")
            QVERIFY(!texto.saida.contains(QStringLiteral("ANEXO TC-18")));
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TesteReportCli)
#include "tst_reportcli.moc"
