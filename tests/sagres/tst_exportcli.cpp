// `lumar-cli export` on the demo folder: messages on standard error, the
// status lines on standard output and the exit status.

#include "ExecucaoCli.h"
#include "DialogoGravador.h"

#include "shell/CampoLayout.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/TabelaArquivos.h"
#include "shell/ConexaoFirebird.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the lumar-cli binary through executa against a demo home that initTestCase builds once,
// then checks each export's status lines on standard output, messages on standard error and exit
// status. initTestCase must run first: every export passes that demo folder as --home, and
// exportaMarco, finalAnualRodaSeisArquivos and the invalid-input rows write into the shared saida
// folder it creates. larguraDosRegistros also builds each generator in-process from the reference
// table and measures every written record against that generator's layout width. soConsultas and
// larguraDosRegistros write into their own subfolders, so their file checks see only their own
// run.
class TesteExportCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // All paths lie under m_pasta, a temporary directory that lives as long as the test object;
    // the demo folder itself is written by the demo subcommand in initTestCase.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    QString saida() const { return m_pasta.path() + QStringLiteral("/saida"); }
    QString pdfErros() const { return m_pasta.path() + QStringLiteral("/erros.pdf"); }

private slots:
    void initTestCase()
    {
        // Fails early when the binary is absent, so the later tests don't report misleading exit
        // statuses.
        QVERIFY(QFileInfo::exists(lumarCli()));
        const Execucao d = executa({QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
        // Exports are run with --out pointing here, and a missing output folder is rejected with
        // status 2, as the "pasta inexistente" row checks.
        QVERIFY(QDir().mkpath(saida()));
    }

    void exportaMarco()
    {
        const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("export"), QStringLiteral("--month"),
                                    QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1"),
                                    QStringLiteral("--out"), saida(), QStringLiteral("--errors-pdf"), pdfErros()});
        // Every file written is listed with its state; the rows without a
        // generator are named as not generated.
        const QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        int semGerador = 0;
        for (const QString &l : linhas)
            semGerador += l.endsWith(QStringLiteral("(sem gerador: não gerado)")) ? 1 : 0;
        // Error lines are subtracted so only file lines count; for example 50 lines of which 6
        // hold "ERRO\t" leave the 44 rows of the March reference.
        QCOMPARE(linhas.size() - e.saida.count(QStringLiteral("ERRO\t")), 44);
        // All 44 rows lacking a generator means nothing could be exported, which the CLI reports
        // as status 2.
        if (semGerador == 44) {
            // No generator has landed: nothing to export, the run stopped.
            QCOMPARE(e.status, 2);
            QVERIFY2(e.erros.contains(QStringLiteral("[Resultado] Nenhum Arquivo para Ser Exportado!")), qPrintable(e.erros));
        } else {
            QVERIFY2(e.status == 0 || e.status == 1, qPrintable(e.erros));
            // Status 1 is expected exactly when some error line was printed, status 0 when none
            // was.
            QCOMPARE(e.status == 1, e.saida.contains(QStringLiteral("ERRO\t")));
            // The error report goes to the PDF named, whatever the log holds.
            QVERIFY(QFileInfo(pdfErros()).size() > 0);
            // pdftotext must be on the PATH; if it cannot start, waitForFinished returns false and
            // the test fails.
            QProcess texto;
            texto.start(QStringLiteral("pdftotext"), {pdfErros(), QStringLiteral("-")});
            QVERIFY(texto.waitForFinished(60000));
            QVERIFY(QString::fromUtf8(texto.readAllStandardOutput()).contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES")));
        }
    }

    void finalAnualRodaSeisArquivos()
    {
        const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("export"), QStringLiteral("--month"),
                                    QStringLiteral("13"), QStringLiteral("--entity"), QStringLiteral("1"),
                                    QStringLiteral("--out"), saida()});
        const QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Month 13 selects the final annual reference, whose six files come out in a fixed order,
        // checked by the first and last line.
        QCOMPARE(linhas.size() - e.saida.count(QStringLiteral("ERRO\t")), 6);
        QVERIFY(linhas.first().contains(QStringLiteral("SaldosContasContabeis.txt")));
        QVERIFY(linhas.last().contains(QStringLiteral("DividaFundadaOutraOperacaoCredito.txt")));
    }

    void larguraDosRegistros_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::newRow("janeiro") << "01";
        QTest::newRow("março") << "03";
        QTest::newRow("final anual") << "13";
    }

    // Every record of every file a generator writes on the demo has exactly
    // its layout's width; every line but the last of a one-record file ends
    // with CR LF, and no record holds a line break of its own.
    void larguraDosRegistros()
    {
        QFETCH(QString, mes);
        // Each month writes into its own folder, so a file found by name belongs to that month's
        // run only.
        const QString pasta = m_pasta.path() + QStringLiteral("/larguras") + mes;
        QVERIFY(QDir().mkpath(pasta));
        const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("export"), QStringLiteral("--month"), mes,
                                    QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--answer"),
                                    QStringLiteral("continue"), QStringLiteral("--out"), pasta});
        // Status 1 (errors) and 2 (nothing to export) are accepted as well: only the widths matter
        // here, and --answer continue keeps the run going past errors.
        QVERIFY2(e.status >= 0 && e.status <= 2, qPrintable(e.erros));

        // The factories only state the generator; the run's state is not needed for the widths.
        ConexaoFirebird semBanco;
        DialogoGravador dialogo;
        ExportacaoSagres exportacao(semBanco, dialogo);
        for (const LinhaArquivo &l : ArquivosDaReferencia(mes)) {
            if (!l.fabrica)
                continue;
            const Gerador g = l.fabrica(exportacao);
            const int largura = LarguraRegistro(g.layout);
            // The run's prefix is the unit (6), the month (2) and the year (4).
            QStringList achados;
            // mid(12) drops the 12-character run prefix, so a name made of a 6-character unit, the
            // month "03", a 4-digit year and then l.arquivo matches.
            for (const QString &nome : QDir(pasta).entryList(QDir::Files))
                if (nome.mid(12) == l.arquivo)
                    achados << nome;
            QVERIFY2(achados.size() == 1, qPrintable(l.arquivo + QStringLiteral(" não gerado")));
            QFile f(pasta + QLatin1Char('/') + achados.first());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray dados = f.readAll();
            // An empty file has no records to measure.
            if (dados.isEmpty())
                continue;
            // With line ends, "AB\r\nCD\r\n" splits into "AB\r", "CD\r" and a trailing empty
            // element, which removeLast drops; without them, the whole file must be one record
            // with no '\n'.
            QList<QByteArray> linhas = dados.split('\n');
            if (g.fimDeLinha) {
                QVERIFY2(dados.endsWith("\r\n"), qPrintable(l.arquivo));
                linhas.removeLast();
            } else {
                QVERIFY2(linhas.size() == 1, qPrintable(l.arquivo));
            }
            for (int i = 0; i < linhas.size(); ++i) {
                QByteArray registro = linhas.at(i);
                if (g.fimDeLinha) {
                    QVERIFY2(registro.endsWith('\r'), qPrintable(l.arquivo));
                    registro.chop(1);
                }
                // After the one closing CR is chopped, any CR left means a record carries a line
                // break of its own.
                QVERIFY2(!registro.contains('\r'), qPrintable(l.arquivo));
                // registro.size() counts bytes of the raw file, and that count is what is compared
                // with the layout width.
                QVERIFY2(registro.size() == largura,
                         qPrintable(QStringLiteral("%1, linha %2: %3 caracteres, o leiaute tem %4")
                                        .arg(l.arquivo).arg(i + 1).arg(registro.size()).arg(largura)));
            }
        }
    }

    // The benchmark's floor: the same run with only the generators' queries,
    // every row fetched and no file written.
    void soConsultas()
    {
        // A folder of its own keeps the emptiness check below free of files from other tests.
        const QString pasta = m_pasta.path() + QStringLiteral("/consultas");
        QVERIFY(QDir().mkpath(pasta));
        const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("export"), QStringLiteral("--month"),
                                    QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1"),
                                    QStringLiteral("--answer"), QStringLiteral("continue"), QStringLiteral("--out"), pasta,
                                    QStringLiteral("--bare-queries")});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line per reference row of March; the second tab-separated field is parsed as an
        // integer and summed, so "CONSULTA\t120" adds 120, and a non-numeric field adds 0.
        QCOMPARE(linhas.size(), 44);
        qint64 total = 0;
        for (const QString &l : linhas) {
            QVERIFY2(l.startsWith(QStringLiteral("CONSULTA\t")), qPrintable(l));
            total += l.section(QLatin1Char('\t'), 1, 1).toLongLong();
        }
        QVERIFY(total > 0);
        // --bare-queries must fetch without writing any file into the output folder.
        QVERIFY(QDir(pasta).entryList(QDir::Files).isEmpty());
    }

    void entradasInvalidas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        const QString d = demo();
        const QString s = saida();
        // Each row gives the arguments, the expected exit status and a text that standard error
        // must contain.
        QTest::newRow("mês inválido") << QStringList{"--home", d, "export", "--month", "14", "--entity", "1", "--out", s} << 2
                                      << "--month precisa de um mês de 01 a 13";
        // Values with non-digit characters, such as "1;DROP" and "1' OR '1", must be rejected with
        // status 2 and the message shown.
        QTest::newRow("entidade não numérica")
            << QStringList{"--home", d, "export", "--month", "03", "--entity", "1;DROP", "--out", s} << 2
            << "[Atenção] Entidade Contábil Inválida! Informe o código numérico da entidade.";
        QTest::newRow("unidade inválida")
            << QStringList{"--home", d, "export", "--month", "03", "--entity", "1", "--unit", "1' OR '1", "--out", s} << 2
            << "[Atenção] Unidade Gestora Inválida! Informe o código da unidade gestora com 1 a 6 dígitos.";
        QTest::newRow("pasta inexistente")
            << QStringList{"--home", d, "export", "--month", "03", "--entity", "1", "--out", s + "/nao/existe"} << 2
            << "[Atenção] Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!";
        QTest::newRow("resposta inválida")
            << QStringList{"--home", d, "export", "--month", "03", "--entity", "1", "--answer", "talvez", "--out", s} << 2
            << "--answer aceita stop ou continue";
        QTest::newRow("entidade inexistente")
            << QStringList{"--home", d, "export", "--month", "03", "--entity", "999", "--out", s} << 2
            << "[Atenção] Entidade Contábil 999 não encontrada!";
        // The "vazia" home is never created, so no database is found; the empty message always
        // matches, so only status 3 is checked.
        QTest::newRow("sem banco")
            << QStringList{"--home", m_pasta.path() + "/vazia", "export", "--month", "03", "--entity", "1", "--out", s}
            << 3 << "";
    }

    void entradasInvalidas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        const Execucao e = executa(argumentos);
        // On a mismatch the captured standard error is printed to help locate the cause.
        QVERIFY2(e.status == status, qPrintable(e.erros));
        QVERIFY2(e.erros.contains(mensagem), qPrintable(e.erros));
    }
};

// Runs the tests under a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TesteExportCli)
#include "tst_exportcli.moc"
