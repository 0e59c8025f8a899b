#include "shell/ArquivoIni.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}

class TestePastas : public QObject
{
    Q_OBJECT
private slots:
    void resolvedor_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("so");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("diretorio");
        QTest::addColumn<QString>("caminhoTabdef");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado");

        const QString semServ;
        QTest::newRow("local D") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "D" << "C:\\VORA_8\\ARQ2015\\";
        QTest::newRow("local B is D") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "B" << "C:\\VORA_8\\ARQ2015\\";
        QTest::newRow("local TD") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "TD" << "C:\\VORA_8\\TABDEF\\";
        QTest::newRow("local td lower case") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "td" << "C:\\VORA_8\\TABDEF\\";
        QTest::newRow("local TB cut") << semServ << "" << "C:\\vora_8\\cid\\" << "" << "" << "TB" << "C:\\VORA_8\\TABDEF\\";
        QTest::newRow("local DA") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "DA" << "C:\\VORA_8\\ARQ2014\\";
        QTest::newRow("local DA2") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "DA2" << "C:\\VORA_8\\ARQ2013\\";
        QTest::newRow("local BA3") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "ba3" << "C:\\VORA_8\\ARQ2012\\";
        QTest::newRow("unknown kind") << semServ << "" << "C:\\VORA_8\\" << "" << "" << "X" << "";
        QTest::newRow("linux B") << "srv" << "LINUX" << "/dados/vora_8/x/" << "" << "" << "B" << "srv:/dados/vora_8/x/ARQ2015/";
        QTest::newRow("linux TB") << "srv" << "LINUX" << "/dados/vora_8/x/" << "" << "" << "TB" << "srv:/dados/VORA_8/TABDEF/";
        QTest::newRow("linux BA") << "srv/3051" << "LINUX" << "/dados/vora_8/x/" << "" << "" << "BA" << "srv/3051:/dados/vora_8/x/ARQ2014/";
        QTest::newRow("linux only exactly") << "srv" << "Linux" << "D:\\VORA_8\\X\\" << "" << "" << "B" << "srv:D:\\VORA_8\\X\\ARQ2015\\";
        QTest::newRow("windows TB") << "srv" << "" << "D:\\VORA_8\\CIDADES\\X\\" << "" << "" << "TB" << "srv:D:\\VORA_8\\TABDEF\\";
        QTest::newRow("TB given is not cut") << "srv" << "LINUX" << "/d/vora_8/x/" << "" << "/tab/vora_8/y" << "TB" << "srv:/tab/vora_8/y/TABDEF/";
        QTest::newRow("server D workstation side") << "srv" << "LINUX" << "/d/" << "\\\\srv\\vora_8\\x\\" << "" << "D" << "\\\\srv\\vora_8\\x\\ARQ2015\\";
        QTest::newRow("server DA1") << "srv" << "" << "/d/" << "M:\\VORA_8\\X\\" << "" << "DA1" << "M:\\VORA_8\\X\\ARQ2014\\";
    }
    void resolvedor()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, so);
        QFETCH(QString, caminho);
        QFETCH(QString, diretorio);
        QFETCH(QString, caminhoTabdef);
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        ChavesVora c;
        c.ano = QStringLiteral("2015");
        c.servidor = servidor;
        c.soServidor = so.isEmpty() ? QStringLiteral("WINDOWS") : so;
        c.caminhoBaseDados = caminho;
        c.diretorioServidor = diretorio;
        c.caminhoBaseDadosTabdef = caminhoTabdef;
        // The Windows workstation's separator, so that the rules read as they are written.
        QCOMPARE(ResolvedorPastas(c, QLatin1Char('\\')).pasta(tipo, false), esperado);
    }

    void pastasCriadasEErro()
    {
        QTemporaryDir tmp;
        ChavesVora c;
        c.ano = QStringLiteral("2015");
        c.servidor = QStringLiteral("srv");
        c.caminhoBaseDados = QStringLiteral("/x/");
        c.diretorioServidor = tmp.path() + QStringLiteral("/mapa/vora_8/cid/");
        c.diretorioServidorTabdef = QStringLiteral("   ");
        ResolvedorPastas r(c, QLatin1Char('/'));
        // TD is made with its parents; blank TABDEF folder key takes Diretorio_Servidor.
        const QString td = r.pasta(QStringLiteral("TD"));
        QCOMPARE(td, tmp.path() + QStringLiteral("/mapa/VORA_8/TABDEF/"));
        QVERIFY(QFileInfo(td).isDir());
        // RTM is made one level only: its parent does not exist yet.
        try {
            r.pasta(QStringLiteral("RTM"));
            QFAIL("criou");
        } catch (const ErroArquivo &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Não é possível criar o diretório: ") + c.diretorioServidor + QStringLiteral("RTM/"));
        }
        ChavesVora semAno = c;
        semAno.ano = QStringLiteral("20a5");
        QVERIFY_THROWS_EXCEPTION(ErroConversao, ResolvedorPastas(semAno).pasta(QStringLiteral("DA")));
    }

    void arquivoIni()
    {
        QTemporaryDir tmp;
        const QString caminho = tmp.filePath(QStringLiteral("VORA.INI"));
        escreve(caminho, Win1252::codifica(QString::fromUtf8(
                             "; comentário\r\n[vora]\r\nano = 2015 \r\nCaminho_Base_Dados=/dados/São João/\r\n\r\n"
                             "[TCEPE_2014]\r\nBLOCO_NOTAS=gedit\r\n")));
        ArquivoIni ini(caminho);
        QVERIFY(ini.existe());
        QCOMPARE(ini.valor(QStringLiteral("VORA"), QStringLiteral("Ano")), QStringLiteral("2015"));
        QCOMPARE(ini.valor(QStringLiteral("Vora"), QStringLiteral("CAMINHO_BASE_DADOS")), QString::fromUtf8("/dados/São João/"));
        QCOMPARE(ini.valor(QStringLiteral("VORA"), QStringLiteral("BLOCO_NOTAS"), QStringLiteral("x")), QStringLiteral("x"));

        ini.defineValor(QStringLiteral("VORA"), QStringLiteral("Servidor"), QString::fromUtf8("máquina"));
        ini.defineValor(QStringLiteral("TCEPE_2014"), QStringLiteral("bloco_notas"), QStringLiteral("kate"));
        ini.defineValor(QStringLiteral("NOVA"), QStringLiteral("K"), QStringLiteral("v"));
        ini.grava();
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Win1252::codifica(QString::fromUtf8(
                                  "; comentário\r\n[vora]\r\nano = 2015 \r\nCaminho_Base_Dados=/dados/São João/\r\n"
                                  "Servidor=máquina\r\n\r\n[TCEPE_2014]\r\nBLOCO_NOTAS=kate\r\n\r\n[NOVA]\r\nK=v\r\n")));

        // A file saved as UTF-8 on a Linux workstation reads the same.
        escreve(caminho, QString::fromUtf8("[VORA]\nCaminho_Base_Dados=/dados/São João/\n").toUtf8());
        QCOMPARE(ArquivoIni(caminho).valor(QStringLiteral("VORA"), QStringLiteral("caminho_base_dados")),
                 QString::fromUtf8("/dados/São João/"));
        QVERIFY(!ArquivoIni(tmp.filePath(QStringLiteral("NAO.INI"))).existe());
    }

    void pastaConfiguracaoPorUsuario_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<bool>("porUsuario");
        QTest::newRow("S between blanks") << QByteArray("  S  ") << true;
        QTest::newRow("lower-case s") << QByteArray("s") << false;
        QTest::newRow("N") << QByteArray("N") << false;
        QTest::newRow("absent") << QByteArray() << false;
    }
    void pastaConfiguracaoPorUsuario()
    {
        QFETCH(QByteArray, valor);
        QFETCH(bool, porUsuario);
        QTemporaryDir programa, appData;
        escreve(programa.filePath(QStringLiteral("vora.ini")),
                "[VORA]\r\nAno=2015\r\n" + (valor.isNull() ? QByteArray() : "TERMINAL_SERVICES=" + valor + "\r\n"));
        DefinePastaPrograma(programa.path());
        qputenv("APPDATA", "  " + appData.path().toUtf8() + " ");
        const QString usuario = appData.path() + QStringLiteral("/Norvane/VORA_8/");
        QCOMPARE(PastaConfiguracao(QStringLiteral("VORA.INI")), porUsuario ? usuario : PastaPrograma());
        QCOMPARE(QFileInfo::exists(usuario + QStringLiteral("VORA.INI")), porUsuario);
        if (porUsuario) {
            // An existing copy is never overwritten.
            escreve(usuario + QStringLiteral("VORA.INI"), "[VORA]\r\nAno=2016\r\nTERMINAL_SERVICES=S\r\n");
            PastaConfiguracao(QStringLiteral("VORA.INI"));
            QCOMPARE(ArquivoIni(ArquivoVora()).valor(QStringLiteral("VORA"), QStringLiteral("Ano")), QStringLiteral("2016"));
        }
        QCOMPARE(ArquivoNaPasta(PastaPrograma(), QStringLiteral("VORA.INI")), programa.filePath(QStringLiteral("vora.ini")));
        qunsetenv("APPDATA");
    }
};

QTEST_GUILESS_MAIN(TestePastas)
#include "tst_pastas.moc"
