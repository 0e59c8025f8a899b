// `lumar-cli cop` on the demo folder: a status line per section on standard
// output, messages on standard error, the file whole with every line of its
// type's width in Windows-1252, and the refusals that write nothing.

#include "ExecucaoCli.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The width of each record type; "1" has two (organs, projects).
const QHash<char, QList<int>> LARGURAS = {{' ', {113}}, {'R', {160}}, {'D', {431}}, {'U', {141}}, {'B', {110}},
                                          {'C', {426}}, {'T', {203}}, {'1', {171, 494}}, {'3', {406}}, {'4', {101}},
                                          {'E', {239}}, {'M', {268}}, {'O', {21}}};

} // namespace

// Runs the built lumar-cli binary through executa against a demo folder made once in initTestCase,
// and checks what the cop command prints and writes.
class TesteCopCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // Every run passes this folder as --home, and every database query reads the year database
    // inside it.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    // The output file sits beside the demo folder, not inside it, so the recusas check for
    // COP4320.ini under demo never sees it.
    QString arquivo() const { return m_pasta.path() + QStringLiteral("/Lei4320.txt"); }

    // Opens its own connection to the demo's 2015 database and returns the first column of the
    // first row. It is meant for COUNT(*) queries whose result is compared with the line counts of
    // the file.
    qint64 conta(const QString &sql)
    {
        ConexaoFirebird c;
        c.parametros.banco = demo() + QStringLiteral("/ARQ2015/VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        Consulta q(c, sql);
        q.abre();
        q.proximo();
        const qint64 n = q.inteiro(0);
        q.fecha();
        return n;
    }

    // Runs the command; the file's lines by type and width, each checked.
    QHash<QString, int> gera(const QStringList &periodo, QByteArray &primeira)
    {
        // Removing the file first means a file left by an earlier run cannot pass the checks
        // below.
        QFile::remove(arquivo());
        const Execucao e = executa(QStringList{QStringLiteral("--home"), demo(), QStringLiteral("cop"),
                                               QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--txt"),
                                               arquivo()}
                                   + periodo);
        // QCOMPARE and QVERIFY end with a plain return on failure, so they are wrapped in a lambda
        // returning void; a failed check ends only the lambda, and gera can still return its map.
        [&] {
            QCOMPARE(e.status, 0);
            QVERIFY(e.erros.contains(QStringLiteral("Arquivo Gerado Com Sucesso!")));
            const QStringList status = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Non-empty lines only, one per section of the run.
            QCOMPARE(status.size(), 14);
            // Fields are tab-separated: state, rows read, section name.
            QCOMPARE(status.first(), QStringLiteral("1\t1\tIdentificação da Entidade"));
        }();
        QHash<QString, int> tipos;
        QFile f(arquivo());
        // When there is no file the map comes back empty, so the callers' per-type counts all read
        // as zero.
        if (!f.open(QIODevice::ReadOnly))
            return tipos;
        const QByteArray bytes = f.readAll();
        [&] { QVERIFY(bytes.endsWith("\r\n")); }();
        // Dropping only the final '\n' keeps split from producing an empty last element, and each
        // element keeps its own '\r'. For example, "A\r\nB\r\n" becomes ["A\r", "B\r"].
        const QList<QByteArray> linhas = bytes.chopped(1).split('\n');
        primeira = linhas.first();
        for (const QByteArray &l : linhas) {
            const QByteArray r = l.chopped(1);
            [&] {
                // The only CR allowed is the one closing the record, so a break inside a record
                // fails here.
                QVERIFY2(l.endsWith('\r') && !r.contains('\r'), l.constData());
                // The first byte picks the type. A type missing from LARGURAS gives an empty list,
                // so an unknown type fails as surely as a wrong width.
                QVERIFY2(LARGURAS.value(r.at(0)).contains(int(r.size())), r.left(20).constData());
            }();
            // The key is the type byte followed by the width, for example "D431". This keeps
            // organs ("1171") apart from projects ("1494").
            ++tipos[QString::fromLatin1(r.left(1)) + QString::number(r.size())];
        }
        return tipos;
    }

private slots:
    void initTestCase()
    {
        // Without the built binary every later test would fail for an unrelated reason.
        QVERIFY(QFileInfo::exists(lumarCli()));
        // Builds the demo folder that every test reads.
        const Execucao d = executa({QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
    }

    void janeiro()
    {
        QByteArray primeira;
        const QHash<QString, int> t = gera({QStringLiteral("--month"), QStringLiteral("01")}, primeira);
        // The entity's name with its accents, one Windows-1252 byte each.
        QVERIFY(primeira.startsWith(" 20150101PREFEITURA MUNICIPAL DE S\xC3O JO\xC3O D'ALDEIA "));
        // One D line per entity-1 appropriation with EXTRA 'N'. In January even appropriations
        // with no movement are written.
        QCOMPARE(t.value(QStringLiteral("D431")),
                 conta(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N'")));
        // Programmes, funding sources and projects are written whole, so each count matches its
        // full table.
        QCOMPARE(t.value(QStringLiteral("3406")), conta(QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA")));
        QCOMPARE(t.value(QStringLiteral("4101")), conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO")));
        QCOMPARE(t.value(QStringLiteral("1494")), conta(QStringLiteral("SELECT COUNT(*) FROM TABPROJATIV")));
        QCOMPARE(t.value(QStringLiteral("E239")), 1);
        // Every section has rows for the prefeitura.
        for (const char *tipo : {"R160", "U141", "B110", "C426", "T203", "1171", "M268", "O21"})
            QVERIFY2(t.value(QString::fromLatin1(tipo)) > 0, tipo);
    }

    void marcoEPeriodo()
    {
        QByteArray primeira;
        QHash<QString, int> t = gera({QStringLiteral("--month"), QStringLiteral("03")}, primeira);
        // The identification carries the year, then the start month twice for a single month.
        QVERIFY(primeira.startsWith(" 20150303"));
        for (const char *tipo : {"R160", "D431", "U141", "B110", "C426", "T203", "1171", "M268", "O21"})
            QVERIFY2(t.value(QString::fromLatin1(tipo)) > 0, tipo);
        // A --from/--to range overrides the month. The identification then shows the start month
        // 03 and the end month 05.
        t = gera({QStringLiteral("--from"), QStringLiteral("15/03/2015"), QStringLiteral("--to"), QStringLiteral("20/05/2015")},
                 primeira);
        QVERIFY(primeira.startsWith(" 20150305"));
    }

    // Refused before any file: exit 2, the message on standard error, no
    // file, and the window's settings left alone.
    void recusas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        // The SQL-looking entity value must come back verbatim in the "not registered" message, so
        // it is handled as a literal value.
        QTest::newRow("entidade com SQL") << QStringList{"--entity", "1) OR (1=1", "--month", "03"}
                                          << "A Entidade \"1) OR (1=1\" não está cadastrada!";
        // Neither --month nor --from is given.
        QTest::newRow("sem periodo") << QStringList{"--entity", "1"} << "cop precisa de --month MM ou de --from";
        // Only --from is given.
        QTest::newRow("so o inicio") << QStringList{"--entity", "1", "--from", "01/03/2015"} << "--from e --to vão juntos";
        // The range starts in 2014.
        QTest::newRow("fora do ano") << QStringList{"--entity", "1", "--from", "01/12/2014", "--to", "31/01/2015"}
                                     << "fora do exercício de 2015";
    }
    void recusas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        // Removed first so that its absence afterwards shows the refusal wrote nothing.
        QFile::remove(arquivo());
        const Execucao e = executa(QStringList{QStringLiteral("--home"), demo(), QStringLiteral("cop"),
                                               QStringLiteral("--txt"), arquivo()}
                                   + argumentos);
        // Exit status 2 marks a refusal, while a successful run returns 0 in gera.
        QCOMPARE(e.status, 2);
        QVERIFY2(e.erros.contains(mensagem), qPrintable(e.erros));
        QVERIFY(e.saida.isEmpty());
        QVERIFY(!QFileInfo::exists(arquivo()));
        // No COP4320.ini may appear anywhere under the demo folder, at any depth.
        QVERIFY(!QDirIterator(demo(), {QStringLiteral("COP4320.ini")}, QDir::Files, QDirIterator::Subdirectories).hasNext());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TesteCopCli)
#include "tst_copcli.moc"
