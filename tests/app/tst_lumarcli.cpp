#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString programa()
{
    return qEnvironmentVariable("LUMAR_BIN") + QStringLiteral("/lumar-cli");
}

// A database made the way an administrator makes one: with isql-fb.
bool criaComIsql(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.write(QStringLiteral("CREATE DATABASE '%1' DEFAULT CHARACTER SET WIN1252; COMMIT; QUIT;\n").arg(caminho).toUtf8());
    isql.closeWriteChannel();
    return isql.waitForFinished(20000) && isql.exitCode() == 0;
}

struct Resultado
{
    int codigo;
    QString saida;
};

Resultado executa(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa(), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

}

class TesteLumarCli : public QObject
{
    Q_OBJECT
private slots:
    void ajudaEVersao()
    {
        const Resultado ajuda = executa({QStringLiteral("--help")});
        QCOMPARE(ajuda.codigo, 0);
        QVERIFY(ajuda.saida.contains(QLatin1String("settings")));
        QVERIFY(ajuda.saida.contains(QLatin1String("--home")));
        const Resultado versao = executa({QStringLiteral("--version")});
        QCOMPARE(versao.codigo, 0);
        QVERIFY(versao.saida.contains(QLatin1String(LUMAR_VERSAO)));
        QCOMPARE(executa({QStringLiteral("nao-existe")}).codigo, 2);
    }

    // `lumar-cli --help` lists the commands; a command's --help shows its
    // own options alone; an option of another command is refused naming the
    // command; Qt's own parser messages come in Portuguese.
    void comandosESuasOpcoes()
    {
        const Resultado geral = executa({QStringLiteral("--help")});
        QCOMPARE(geral.codigo, 0);
        QVERIFY2(geral.saida.startsWith(QStringLiteral("Uso: lumar-cli [--home DIR] COMANDO [opções]\n")), qPrintable(geral.saida));
        for (const char *linha : {"  settings ", "  demo ", "  report-sample ", "  export ", "  --home <DIR> "})
            QVERIFY2(geral.saida.contains(QLatin1String(linha)), linha);
        QVERIFY(!geral.saida.contains(QLatin1String("--month")));

        const Resultado exportar = executa({QStringLiteral("export"), QStringLiteral("--help")});
        QCOMPARE(exportar.codigo, 0);
        QVERIFY2(exportar.saida.startsWith(QStringLiteral("Uso: lumar-cli [--home DIR] export [opções]\n")),
                 qPrintable(exportar.saida));
        for (const char *opcao : {"--month <MM>", "--entity <N>", "--out <DIR>", "--errors-pdf <ARQUIVO>", "--bare-queries"})
            QVERIFY2(exportar.saida.contains(QLatin1String(opcao)), opcao);
        for (const char *alheia : {"--dir", "--scale", "--pdf", "--year"})
            QVERIFY2(!exportar.saida.contains(QLatin1String(alheia)), alheia);

        const Resultado alheia = executa({QStringLiteral("export"), QStringLiteral("--month"), QStringLiteral("03"),
                                          QStringLiteral("--dir"), QStringLiteral("x")});
        QCOMPARE(alheia.codigo, 2);
        QVERIFY2(alheia.saida.startsWith(QStringLiteral("lumar-cli: a opção --dir não é do comando export (é do comando demo)\n")),
                 qPrintable(alheia.saida));
        const Resultado desconhecida = executa({QStringLiteral("settings"), QStringLiteral("--nada")});
        QCOMPARE(desconhecida.codigo, 2);
        QVERIFY2(desconhecida.saida.startsWith(QStringLiteral("lumar-cli: opção desconhecida: --nada\n")), qPrintable(desconhecida.saida));
        const Resultado semValor = executa({QStringLiteral("export"), QStringLiteral("--month")});
        QCOMPARE(semValor.codigo, 2);
        QVERIFY2(semValor.saida.contains(QLatin1String("'--month'")) && !semValor.saida.contains(QLatin1String("Missing")),
                 qPrintable(semValor.saida));
        const Resultado sobra = executa({QStringLiteral("settings"), QStringLiteral("demais")});
        QCOMPARE(sobra.codigo, 2);
        QVERIFY2(sobra.saida.contains(QLatin1String("demais")), qPrintable(sobra.saida));
        const Resultado escala = executa({QStringLiteral("demo"), QStringLiteral("--scale"), QStringLiteral("0")});
        QCOMPARE(escala.codigo, 2);
        QCOMPARE(escala.saida, QStringLiteral("lumar-cli: --scale precisa de um número inteiro entre 1 e 1000\n"));
    }

    void settingsNumaPastaReal()
    {
        QTemporaryDir tmp;
        // An accented folder name, and VORA.INI written in Windows-1252.
        const QString sistema = tmp.path() + QString::fromUtf8("/São Bento/");
        const QString home = tmp.path() + QStringLiteral("/programa");
        QDir().mkpath(home);
        QFile ini(home + QStringLiteral("/vora.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[VORA]\r\nAno=2015\r\nCaminho_Base_Dados=" + sistema.toLatin1() + "\r\nSenha_Banco=segredo-nao-mostrado\r\n");
        ini.close();
        QVERIFY(criaComIsql(sistema + QStringLiteral("ARQ2015/VORA2015.FDB")));
        QVERIFY(criaComIsql(sistema + QStringLiteral("TABDEF/TCE_PCASP.FDB")));

        Resultado r = executa({QStringLiteral("--home"), home, QStringLiteral("settings")});
        QCOMPARE(r.codigo, 1); // the previous year's database is missing
        const QStringList linhas = r.saida.split(QLatin1Char('\n'));
        QVERIFY2(linhas.contains(QStringLiteral("  D   ") + sistema + QStringLiteral("ARQ2015/")), qPrintable(r.saida));
        QVERIFY(linhas.contains(QStringLiteral("  DA  ") + sistema + QStringLiteral("ARQ2014/")));
        QVERIFY(linhas.contains(QStringLiteral("  TB  ") + sistema + QStringLiteral("TABDEF/")));
        const qsizetype conexao = linhas.indexOf(QStringLiteral("  Conexao      ") + sistema + QStringLiteral("ARQ2015/VORA2015.FDB"));
        QVERIFY2(conexao > 0, qPrintable(r.saida));
        QCOMPARE(linhas[conexao + 1], QStringLiteral("      abre"));
        QCOMPARE(linhas[conexao + 3], QStringLiteral("      não abre: I/O error during \"open\" operation for file \"")
                                          + sistema + QStringLiteral("ARQ2014/VORA2014.FDB\" -Error while trying to open "
                                                                     "file -No such file or directory"));
        QCOMPARE(linhas[conexao + 5], QStringLiteral("      abre"));
        QVERIFY(!r.saida.contains(QLatin1String("segredo")));

        QVERIFY(criaComIsql(sistema + QStringLiteral("ARQ2014/VORA2014.FDB")));
        QCOMPARE(executa({QStringLiteral("--home"), home, QStringLiteral("settings")}).codigo, 0);
    }

    void relatorioDeExemploEmPdf()
    {
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(QStringLiteral("exemplo.pdf"));
        QCOMPARE(executa({QStringLiteral("report-sample"), QStringLiteral("--pdf"), pdf}).codigo, 0);
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(texto.waitForFinished(30000));
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        QVERIFY(t.contains(QStringLiteral("DEMONSTRATIVO DE DESPESAS EMPENHADAS POR UNIDADE")));
        QVERIFY(t.contains(QStringLiteral("Página 1 de")));
        QCOMPARE(executa({QStringLiteral("report-sample")}).codigo, 2);
    }

    void semArquivoDeConfiguracao()
    {
        QTemporaryDir tmp;
        const Resultado r = executa({QStringLiteral("--home"), tmp.path(), QStringLiteral("settings")});
        QCOMPARE(r.codigo, 1);
        QVERIFY(r.saida.contains(QStringLiteral("VORA.INI (não encontrado)")));
        QVERIFY(r.saida.contains(QStringLiteral("Ano: (ausente)")));
    }
};

QTEST_GUILESS_MAIN(TesteLumarCli)
#include "tst_lumarcli.moc"
