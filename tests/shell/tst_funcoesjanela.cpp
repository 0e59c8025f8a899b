#include "BancoTeste.h"

#include "shell/Ajuda.h"
#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"
#include "shell/FuncoesJanela.h"
#include "shell/OrdenacaoConjunto.h"
#include "shell/Pastas.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

class TesteFuncoesJanela : public QObject
{
    Q_OBJECT
private slots:
    void filtroLike_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("condicao");
        QTest::newRow("one piece") << "ana" << " (Upper(NOME) like 'ANA%')";
        QTest::newRow("two pieces")
            << "jo;silva" << " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%SILVA%')";
        QTest::newRow("empty last piece") << "ana;" << " (Upper(NOME) like 'ANA%') AND  (Upper(NOME) like '%%')";
        QTest::newRow("empty text") << "" << " (Upper(NOME) like '%')";
        QTest::newRow("pieces before ; trimmed, last as typed")
            << " jo ; da silva " << " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '% DA SILVA %')";
        QTest::newRow("only a-z upper-cased") << "joão" << " (Upper(NOME) like 'JOãO%')";
        QTest::newRow("quote doubled") << "d'avila" << " (Upper(NOME) like 'D''AVILA%')";
        QTest::newRow("quote cannot close the string")
            << "x') or (1=1" << " (Upper(NOME) like 'X'') OR (1=1%')";
    }
    void filtroLike()
    {
        QFETCH(QString, texto);
        QTEST(FiltroLike(QStringLiteral("NOME"), texto), "condicao");
    }

    void condicaoLista_data()
    {
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<QString>("condicao");
        QTest::newRow("two") << QStringList{"FM", "FO"} << "(  DESCON.TIPO = 'FM' or   DESCON.TIPO = 'FO')";
        QTest::newRow("empty item") << QStringList{""} << "(  DESCON.TIPO IS NULL)";
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("quote doubled") << QStringList{"O'", "FM"} << "(  DESCON.TIPO = 'O''' or   DESCON.TIPO = 'FM')";
    }
    void condicaoLista()
    {
        QFETCH(QStringList, marcados);
        QTEST(CondicaoLista(marcados, QStringLiteral("DESCON.TIPO")), "condicao");
    }

    // The conditions run as they are built: a quote typed by the person is
    // searched for, and cannot change the statement.
    void condicoesNoBanco()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral("CREATE TABLE PESSOA (NOME VARCHAR(40), TIPO VARCHAR(2));\n"
                                     "INSERT INTO PESSOA VALUES ('JOANA D''AVILA', 'FM');\n"
                                     "INSERT INTO PESSOA VALUES ('JOSE DA SILVA', 'FO');\n"
                                     "INSERT INTO PESSOA VALUES ('MARIA', NULL);\n"));
        const auto conta = [&](const QString &condicao) {
            Consulta q(banco.conexao, QStringLiteral("SELECT COUNT(*) FROM PESSOA WHERE ") + condicao);
            q.abre();
            q.proximo();
            return q.inteiro(0);
        };
        QCOMPARE(conta(FiltroLike(QStringLiteral("NOME"), QStringLiteral("jo"))), 2);
        QCOMPARE(conta(FiltroLike(QStringLiteral("NOME"), QStringLiteral("jo;d'avila"))), 1);
        QCOMPARE(conta(FiltroLike(QStringLiteral("NOME"), QStringLiteral("x') or (1=1"))), 0);
        QCOMPARE(conta(CondicaoLista({QStringLiteral("FO"), QString()}, QStringLiteral("TIPO"))), 2);
        QCOMPARE(conta(CondicaoLista({QStringLiteral("x' or '1'='1")}, QStringLiteral("TIPO"))), 0);
    }

    void textos_data()
    {
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("ZerosDigitos fills") << "ZerosDigitos" << "12.345-6" << 10 << "0000123456";
        QTest::newRow("ZerosDigitos keeps the last n") << "ZerosDigitos" << "1234567" << 4 << "4567";
        QTest::newRow("ZerosDigitos without digits") << "ZerosDigitos" << "abc" << 3 << "000";
        QTest::newRow("TiraPontos") << "TiraPontos" << "1.2.3.4" << 0 << "1234";
        QTest::newRow("TrocaEspacos") << "TrocaEspacos" << " a b  c" << 0 << "_a_b__c";
        QTest::newRow("EmBranco empty") << "EmBranco" << "" << 0 << "true";
        QTest::newRow("EmBranco spaces") << "EmBranco" << "   " << 0 << "true";
        QTest::newRow("EmBranco text") << "EmBranco" << "  a " << 0 << "false";
        QTest::newRow("EmBranco tab is not a space") << "EmBranco" << "\t" << 0 << "false";
    }
    void textos()
    {
        QFETCH(QString, funcao);
        QFETCH(QString, texto);
        QFETCH(int, n);
        QString r;
        if (funcao == QLatin1String("ZerosDigitos"))
            r = ZerosDigitos(texto, n);
        else if (funcao == QLatin1String("TiraPontos"))
            r = TiraPontos(texto);
        else if (funcao == QLatin1String("TrocaEspacos"))
            r = TrocaEspacos(texto);
        else
            r = EmBranco(texto) ? QStringLiteral("true") : QStringLiteral("false");
        QTEST(r, "resultado");
    }

    void versao()
    {
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(VersaoPrograma()).hasMatch());
        QVERIFY((VersaoPrograma() + QLatin1Char('.')).startsWith(QStringLiteral(LUMAR_VERSAO) + QLatin1Char('.')));
    }

    // A list sorted by its code: the name title sorts by name ascending,
    // then descending, then ascending again; amounts sort as numbers; the
    // first row of the new order becomes the current one.
    void ordenaPelaColuna()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral("CREATE TABLE T (CODIGO INTEGER, NOME VARCHAR(20), VALOR NUMERIC(18,2));\n"
                                     "INSERT INTO T VALUES (1, 'BRUNO', 100);\n"
                                     "INSERT INTO T VALUES (2, 'ANA', 9.5);\n"
                                     "INSERT INTO T VALUES (3, 'CARLA', 20);\n"));
        ConjuntoDados cds(QStringLiteral("cds"), banco.conexao, QStringLiteral("SELECT CODIGO, NOME, VALOR FROM T"));
        cds.defineCampos({{QStringLiteral("CODIGO"), TipoCampo::Inteiro},
                          {QStringLiteral("NOME"), TipoCampo::Texto, 20},
                          {QStringLiteral("VALOR"), TipoCampo::Moeda}});
        OrdenacaoConjunto fonte(cds);
        const auto coluna = [&](int c) {
            QStringList v;
            for (int r = 0; r < fonte.rowCount(); ++r)
                v << fonte.index(r, c).data().toString();
            return v;
        };

        OrdenaPelaColuna(fonte, 1); // closed: nothing
        QCOMPARE(fonte.sortColumn(), -1);

        cds.abre();
        fonte.sort(0);
        QCOMPARE(coluna(1), (QStringList{"BRUNO", "ANA", "CARLA"}));
        OrdenaPelaColuna(fonte, 1);
        QCOMPARE(coluna(1), (QStringList{"ANA", "BRUNO", "CARLA"}));
        QCOMPARE(cds.texto(QStringLiteral("NOME")), QStringLiteral("ANA"));
        OrdenaPelaColuna(fonte, 1);
        QCOMPARE(coluna(1), (QStringList{"CARLA", "BRUNO", "ANA"}));
        QCOMPARE(cds.texto(QStringLiteral("NOME")), QStringLiteral("CARLA"));
        OrdenaPelaColuna(fonte, 1);
        QCOMPARE(coluna(1), (QStringList{"ANA", "BRUNO", "CARLA"}));

        OrdenaPelaColuna(fonte, 2);
        QCOMPARE(coluna(1), (QStringList{"ANA", "CARLA", "BRUNO"}));
        fonte.sort(0); // sorted by code beforehand: its title sorts descending
        OrdenaPelaColuna(fonte, 0);
        QCOMPARE(coluna(0), (QStringList{"3", "2", "1"}));
    }

    // Every topic a window opens has its page in docs/help, with a title,
    // and the pages lead nowhere outside the help folder.
    void paginasDeAjuda()
    {
        const QString fontes = qEnvironmentVariable("LUMAR_FONTES");
        if (fontes.isEmpty())
            QSKIP("LUMAR_FONTES not set");
        DefinePastaPrograma(fontes + QStringLiteral("/docs"));
        QCOMPARE(Ajuda::pasta(), fontes + QStringLiteral("/docs/help/"));
        for (const Ajuda::Topico &t : Ajuda::topicos()) {
            const QString arquivo = Ajuda::arquivo(t.topico);
            QVERIFY2(!arquivo.isEmpty(), qPrintable(t.topico));
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            QVERIFY2(html.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))), qPrintable(arquivo));
        }
        QCOMPARE(Ajuda::topico(QStringLiteral("TFrmTecnicoResponsavel")), QStringLiteral("::/IDH_Topic40.htm"));
        QCOMPARE(Ajuda::topico(QStringLiteral("TFM9"), QStringLiteral("tabDeducao")), QStringLiteral("::/IDH_Topic100.htm"));
        QCOMPARE(Ajuda::topico(QStringLiteral("TfrmCaminhoNotas")), QString());
        QCOMPARE(Ajuda::arquivo(QStringLiteral("::/../help/IDH_Topic30.htm")), QString());
        QCOMPARE(Ajuda::arquivo(QStringLiteral("::/IDH_Topic999.htm")), QString());
    }
};

QTEST_GUILESS_MAIN(TesteFuncoesJanela)
#include "tst_funcoesjanela.moc"
