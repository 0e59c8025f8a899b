// `lumar-cli export` on the demo folder: messages on standard error, the
// status lines on standard output and the exit status.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString lumarCli()
{
    return qEnvironmentVariable("LUMAR_BIN") + QStringLiteral("/lumar-cli");
}

struct Execucao
{
    int status = -1;
    QString saida;
    QString erros;
};

Execucao executa(const QStringList &argumentos)
{
    QProcess p;
    p.start(lumarCli(), argumentos);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TesteExportCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    QString saida() const { return m_pasta.path() + QStringLiteral("/saida"); }
    QString pdfErros() const { return m_pasta.path() + QStringLiteral("/erros.pdf"); }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo::exists(lumarCli()));
        const Execucao d = executa({QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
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
        QCOMPARE(linhas.size() - e.saida.count(QStringLiteral("ERRO\t")), 44);
        if (semGerador == 44) {
            // No generator has landed: nothing to export, the run stopped.
            QCOMPARE(e.status, 2);
            QVERIFY2(e.erros.contains(QStringLiteral("[Resultado] Nenhum Arquivo para Ser Exportado!")), qPrintable(e.erros));
        } else {
            QVERIFY2(e.status == 0 || e.status == 1, qPrintable(e.erros));
            QCOMPARE(e.status == 1, e.saida.contains(QStringLiteral("ERRO\t")));
            // The error report goes to the PDF named, whatever the log holds.
            QVERIFY(QFileInfo(pdfErros()).size() > 0);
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
        QCOMPARE(linhas.size() - e.saida.count(QStringLiteral("ERRO\t")), 6);
        QVERIFY(linhas.first().contains(QStringLiteral("SaldosContasContabeis.txt")));
        QVERIFY(linhas.last().contains(QStringLiteral("DividaFundadaOutraOperacaoCredito.txt")));
    }

    void entradasInvalidas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        const QString d = demo();
        const QString s = saida();
        QTest::newRow("mês inválido") << QStringList{"--home", d, "export", "--month", "14", "--entity", "1", "--out", s} << 2
                                      << "--month precisa de um mês de 01 a 13";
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
        QVERIFY2(e.status == status, qPrintable(e.erros));
        QVERIFY2(e.erros.contains(mensagem), qPrintable(e.erros));
    }
};

QTEST_GUILESS_MAIN(TesteExportCli)
#include "tst_exportcli.moc"
