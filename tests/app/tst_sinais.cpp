// Ctrl-C and SIGTERM on both programs, once the embedded database engine
// (which installs handlers of its own) is in use: `lumar-cli export` stops
// as "Cancelar" does; `lumar` closes at once.

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QString programa(const QString &nome)
{
    return qEnvironmentVariable("LUMAR_BIN") + QLatin1Char('/') + nome;
}

} // namespace

class TesteSinais : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }

    QString travaDiario()
    {
        ConexaoFirebird c;
        c.parametros.banco = demo() + QStringLiteral("/ARQ2015/VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        c.parametros.senha = QStringLiteral("masterkey");
        Consulta q(c, QStringLiteral("SELECT TRAVADIARIO FROM CADCLI"));
        q.abre();
        const QString t = q.proximo() ? q.texto(0) : QStringLiteral("<sem linha>");
        q.fecha();
        return t;
    }

private slots:
    void initTestCase()
    {
        QProcess p;
        p.start(programa(QStringLiteral("lumar-cli")),
                {QStringLiteral("demo"), QStringLiteral("--dir"), demo(), QStringLiteral("--scale"), QStringLiteral("5")});
        QVERIFY(p.waitForFinished(600000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    // SIGINT while the files are being written: the file being written is
    // finished (or, when the signal comes first, none is started), the run
    // ends with "Cancelar"'s message and status 2, and no file is left
    // half-written under any name; the journal lock does not move.
    void exportInterrompido_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }
    void exportInterrompido()
    {
        QFETCH(int, sinal);
        const QString saida = m_pasta.path() + QStringLiteral("/saida%1").arg(sinal);
        QVERIFY(QDir().mkpath(saida));
        const QString trava = travaDiario();
        QProcess p;
        p.start(programa(QStringLiteral("lumar-cli")),
                {QStringLiteral("--home"), demo(), QStringLiteral("export"), QStringLiteral("--month"), QStringLiteral("03"),
                 QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--answer"), QStringLiteral("continue"),
                 QStringLiteral("--out"), saida});
        QVERIFY(p.waitForStarted());
        // Mid-run: once the first file has been started.
        QElapsedTimer relogio;
        relogio.start();
        while (QDir(saida).entryList(QDir::Files).isEmpty() && p.state() == QProcess::Running && relogio.elapsed() < 120000)
            QTest::qWait(5);
        QVERIFY2(p.state() == QProcess::Running, "the run ended before the signal");
        ::kill(pid_t(p.processId()), sinal);
        QVERIFY(p.waitForFinished(120000));
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 2, qPrintable(erros));
        QVERIFY2(erros.contains(QStringLiteral("Operação Cancelada")), qPrintable(erros));
        QVERIFY2(!erros.contains(QStringLiteral("shutdown")), qPrintable(erros));
        const QStringList arquivos = QDir(saida).entryList(QDir::Files);
        QVERIFY(arquivos.size() < 44);
        for (const QString &a : arquivos)
            QVERIFY2(!a.endsWith(QStringLiteral(".parcial")), qPrintable(a));
        QCOMPARE(travaDiario(), trava);
    }

    // The desktop program under a display ends on SIGTERM within a second,
    // as "Sair" closes it, without asking anything.
    void desktopEncerraComSigterm()
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")))
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(ambiente);
        p.start(programa(QStringLiteral("lumar")), {QStringLiteral("--home"), demo()});
        QVERIFY(p.waitForStarted());
        // Up and connected: the main window's first display has run.
        QTest::qWait(3000);
        QCOMPARE(p.state(), QProcess::Running);
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(5000));
        QVERIFY2(relogio.elapsed() < 1000, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TesteSinais)
#include "tst_sinais.moc"
