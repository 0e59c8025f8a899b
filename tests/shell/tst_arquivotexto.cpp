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
        QCOMPARE(conteudo(caminho), QByteArray()); // truncated on creation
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
        QCOMPARE(arquivo.linhas(), qint64(3));
        QCOMPARE(arquivo.bytes(), qint64(esperado.size()));
        QCOMPARE(arquivo.caminho(), QDir::toNativeSeparators(caminho));
    }

    // Large files go to disk in blocks while they are written, and what was
    // written before a run stopped stays on disk even without fecha().
    void escreveEmBlocos()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("GRANDE.TXT"));
        const QString registro(98, QLatin1Char('9'));
        const int registros = 2000; // 200 000 bytes, three blocks and a rest
        {
            std::optional<ArquivoTexto> arquivo(std::in_place, caminho);
            for (int i = 0; i < registros; ++i)
                arquivo->escreveRegistro(registro);
            const qint64 noDisco = QFileInfo(caminho).size();
            QVERIFY(noDisco >= 3 * ArquivoTexto::TAMANHO_BLOCO);
            QVERIFY(noDisco < arquivo->bytes());
            QCOMPARE(noDisco % 100, 0); // whole records only
            arquivo.reset(); // stopped without fecha()
        }
        const QByteArray bytes = conteudo(caminho);
        QCOMPARE(bytes.size(), qsizetype(registros) * 100);
        QCOMPARE(bytes.count("\r\n"), qsizetype(registros));
        QVERIFY(bytes.endsWith(registro.toLatin1() + "\r\n"));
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

    // A full disk: the write that reaches the disk fails with the path named.
    void discoCheio()
    {
        const QString caminho = QStringLiteral("/dev/full");
        if (!QFileInfo::exists(caminho))
            QSKIP("no /dev/full on this system");
        ArquivoTexto arquivo(caminho);
        arquivo.escreveRegistro(QStringLiteral("000000"));
        try {
            arquivo.fecha();
            QFAIL("a write to a full disk went unnoticed");
        } catch (const ErroArquivo &e) {
            QCOMPARE(e.caminho(), caminho);
            QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo: /dev/full\n")),
                     qPrintable(e.mensagem()));
        }
        QVERIFY(!arquivo.aberto());

        ArquivoTexto grande(caminho);
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, {
            for (int i = 0; i < 1000; ++i)
                grande.escreveRegistro(QString(100, QLatin1Char('x')));
        });
    }
};

QTEST_GUILESS_MAIN(TesteArquivoTexto)
#include "tst_arquivotexto.moc"
