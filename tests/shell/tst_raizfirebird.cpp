#include "shell/FbCliente.h"
#include "shell/RaizFirebird.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

class TesteRaizFirebird : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The private root goes to the cache folder: keep it inside the test.
        QVERIFY(m_cache.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    }

    void defineLimite_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<bool>("define");
        QTest::newRow("vazio") << QByteArray() << false;
        QTest::newRow("comentado") << QByteArray("# x\n#TempCacheLimit = 64M\n") << false;
        QTest::newRow("outra chave") << QByteArray("TempBlockSize = 1M\n") << false;
        QTest::newRow("definido") << QByteArray("# x\nTempCacheLimit = 32M\n") << true;
        QTest::newRow("recuado, sem espacos") << QByteArray("DefaultDbCachePages = 2K\n  tempcachelimit=1M") << true;
    }
    void defineLimite()
    {
        QFETCH(QByteArray, conf);
        QFETCH(bool, define);
        QCOMPARE(RaizFirebird::defineLimite(conf), define);
    }

    // A root of the installed files, linked, with the intl folder copied and
    // the configuration's own text kept ahead of the cap; made once, found
    // again, and made anew when the installed configuration changes.
    void criaRaiz()
    {
        QTemporaryDir instalada;
        const QString inst = instalada.path();
        QVERIFY(QDir(inst).mkpath(QStringLiteral("plugins")));
        QVERIFY(QDir(inst).mkpath(QStringLiteral("intl")));
        escreve(inst + QStringLiteral("/plugins/libEngine12.so"), "motor");
        escreve(inst + QStringLiteral("/intl/fbintl.conf"), "intl");
        escreve(inst + QStringLiteral("/databases.conf"), "bases");
        escreve(inst + QStringLiteral("/firebird.conf"), "DefaultDbCachePages = 4K");
        QTemporaryDir cache;

        const QString raiz = RaizFirebird::criaRaiz(inst, cache.path());
        QVERIFY(!raiz.isEmpty());
        QVERIFY(QFileInfo(raiz + QStringLiteral("/plugins")).isSymLink());
        QCOMPARE(QFileInfo(raiz + QStringLiteral("/databases.conf")).symLinkTarget(), inst + QStringLiteral("/databases.conf"));
        QVERIFY(!QFileInfo(raiz + QStringLiteral("/intl")).isSymLink());
        QVERIFY(!QFileInfo(raiz + QStringLiteral("/intl/fbintl.conf")).isSymLink());
        QCOMPARE(le(raiz + QStringLiteral("/intl/fbintl.conf")), QByteArray("intl"));
        const QByteArray conf = le(raiz + QStringLiteral("/firebird.conf"));
        QVERIFY(conf.startsWith("DefaultDbCachePages = 4K\n"));
        QVERIFY(conf.endsWith(QByteArray("TempCacheLimit = ") + RaizFirebird::LIMITE_ORDENACAO + '\n'));
        QVERIFY(RaizFirebird::defineLimite(conf));
        // The installed text sets the page cache: ours is not added.
        QCOMPARE(conf.count("DefaultDbCachePages"), 1);

        QCOMPARE(RaizFirebird::criaRaiz(inst, cache.path()), raiz);
        QCOMPARE(QDir(cache.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1); // nothing left half made

        escreve(inst + QStringLiteral("/firebird.conf"), "DefaultDbCachePages = 8K\n");
        const QString nova = RaizFirebird::criaRaiz(inst, cache.path());
        QVERIFY(!nova.isEmpty());
        QVERIFY(nova != raiz);
        QVERIFY(le(nova + QStringLiteral("/firebird.conf")).startsWith("DefaultDbCachePages = 8K\n"));
    }

    // The client library, once loaded, reads the private root and its cap.
    void clienteUsaARaiz()
    {
        if (!RaizFirebird::defineLimite(le(RaizFirebird::raizInstalada() + QStringLiteral("/firebird.conf")))) {
            auto *master = FbCliente::master();
            const QString raiz = RaizFirebird::prepara();
            QVERIFY(raiz.startsWith(m_cache.path()));
            auto *config = master->getConfigManager();
            QCOMPARE(QDir(QString::fromLocal8Bit(config->getRootDirectory())).canonicalPath(), QDir(raiz).canonicalPath());
            auto *fbConf = config->getFirebirdConf();
            QCOMPARE(fbConf->asInteger(fbConf->getKey("TempCacheLimit")), qint64(8) * 1024 * 1024);
            if (!RaizFirebird::definePaginas(le(RaizFirebird::raizInstalada() + QStringLiteral("/firebird.conf"))))
                QCOMPARE(fbConf->asInteger(fbConf->getKey("DefaultDbCachePages")), qint64(1024));
            fbConf->release();
        } else {
            QSKIP("the installed configuration sets the cap itself");
        }
    }

private:
    QTemporaryDir m_cache;
};

QTEST_GUILESS_MAIN(TesteRaizFirebird)
#include "tst_raizfirebird.moc"
