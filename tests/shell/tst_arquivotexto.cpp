#include "shell/ArquivoTexto.h"
#include "shell/ErroLumar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<não abriu>");
    return f.readAll();
}

}

class TesteArquivoTexto : public QObject
{
    Q_OBJECT
private slots:
    void bytesNoDisco()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString caminho = dir.filePath(QStringLiteral("TESTE.TXT"));
        {
            QFile antigo(caminho);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write(QByteArray(500, 'x'));
        }
        ArquivoTexto arquivo(caminho);
        QCOMPARE(conteudo(caminho).size(), qsizetype(500)); // the previous copy stays until fecha()
        arquivo.escreveRegistro(QString::fromUtf8("000000AÇÃO 1º 2ª €"));
        arquivo.escreveRegistro(QString());
        arquivo.escreveRegistro(QString::fromUtf8("ā😀Z"));
        arquivo.fecha();
        arquivo.fecha(); // a second close does nothing
        QVERIFY(!arquivo.aberto());
        const QByteArray esperado("000000A\xC7\xC3O 1\xBA 2\xAA \x80\r\n"
                                  "\r\n"
                                  "??Z\r\n");
        QCOMPARE(conteudo(caminho), esperado);
        QVERIFY(!QFileInfo::exists(ArquivoTexto::caminhoTemporario(caminho)));
        QCOMPARE(arquivo.linhas(), qint64(3));
        QCOMPARE(arquivo.bytes(), qint64(esperado.size()));
        QCOMPARE(arquivo.caminho(), QDir::toNativeSeparators(caminho));
    }

    // Large files go to disk in blocks while they are written, under the
    // temporary name; a writer stopped without fecha() leaves no file.
    void escreveEmBlocos()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("GRANDE.TXT"));
        const QString temporario = ArquivoTexto::caminhoTemporario(caminho);
        QCOMPARE(temporario, caminho + QStringLiteral(".parcial"));
        const QString registro(98, QLatin1Char('9'));
        const int registros = 2000; // 200 000 bytes, three blocks and a rest
        {
            std::optional<ArquivoTexto> arquivo(std::in_place, caminho);
            for (int i = 0; i < registros; ++i)
                arquivo->escreveRegistro(registro);
            const qint64 noDisco = QFileInfo(temporario).size();
            QVERIFY(noDisco >= 3 * ArquivoTexto::TAMANHO_BLOCO);
            QVERIFY(noDisco < arquivo->bytes());
            QCOMPARE(noDisco % 100, 0); // whole records only
            QVERIFY(!QFileInfo::exists(caminho));
            arquivo.reset(); // stopped without fecha()
        }
        QVERIFY(!QFileInfo::exists(caminho));
        QVERIFY(!QFileInfo::exists(temporario));

        ArquivoTexto completo(caminho);
        for (int i = 0; i < registros; ++i)
            completo.escreveRegistro(registro);
        completo.fecha();
        const QByteArray bytes = conteudo(caminho);
        QCOMPARE(bytes.size(), qsizetype(registros) * 100);
        QCOMPARE(bytes.count("\r\n"), qsizetype(registros));
        QVERIFY(!QFileInfo::exists(temporario));
    }

    void pastaInexistente()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("NAO_EXISTE/ARQ.TXT"));
        try {
            ArquivoTexto arquivo(caminho);
            QFAIL("opened a file in a folder that does not exist");
        } catch (const ErroArquivo &e) {
            const QString nativo = QDir::toNativeSeparators(caminho);
            QCOMPARE(e.caminho(), nativo);
            QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível criar o arquivo: ") + nativo + u'\n'),
                     qPrintable(e.mensagem()));
        }
        QVERIFY(!QFileInfo::exists(caminho));
    }

    // A full disk (simulated after N bytes): the write that reaches the disk
    // fails with the path named; the previous copy stays whole and the
    // temporary file goes.
    void discoCheio_data()
    {
        QTest::addColumn<int>("registros");
        QTest::addColumn<qint64>("limite");
        QTest::newRow("no fecha") << 3 << qint64(10);
        QTest::newRow("num bloco") << 2000 << qint64(100000);
        QTest::newRow("sem espaco algum") << 1 << qint64(0);
    }
    void discoCheio()
    {
        QFETCH(int, registros);
        QFETCH(qint64, limite);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("000001032015Empenhos.txt"));
        {
            QFile antigo(caminho);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("anterior\r\n");
        }
        ArquivoTexto::simulaFalha(QStringLiteral("Empenhos.txt"), limite);
        struct Desliga
        {
            ~Desliga() { ArquivoTexto::simulaFalha({}, -1); }
        } desliga;
        try {
            ArquivoTexto arquivo(caminho);
            for (int i = 0; i < registros; ++i)
                arquivo.escreveRegistro(QString(98, QLatin1Char('x')));
            arquivo.fecha();
            QFAIL("a write to a full disk went unnoticed");
        } catch (const ErroArquivo &e) {
            const QString nativo = QDir::toNativeSeparators(caminho);
            QCOMPARE(e.caminho(), nativo);
            QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo: ") + nativo + u'\n'),
                     qPrintable(e.mensagem()));
        }
        QCOMPARE(conteudo(caminho), QByteArray("anterior\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("000001032015Empenhos.txt")});
    }
};

QTEST_GUILESS_MAIN(TesteArquivoTexto)
#include "tst_arquivotexto.moc"
