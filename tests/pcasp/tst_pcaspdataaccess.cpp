#include "DialogoGravador.h"
#include "SistemaTeste.h"

#include "pcasp/CriaPCASP.h"
#include "pcasp/TPCASPDataVORA.h"
#include "shell/ErroBanco.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QTest>

#include <memory>

// The engine's data sources over the data module: the definitions database is
// connected for each statement only, the accounting connection is left as it
// was found, and every failure goes on to the caller.
class TestePCASPDataAccess : public QObject
{
    Q_OBJECT

    static QString caminhoDefinicoes(const SistemaTeste &s)
    {
        return s.pasta() + QStringLiteral("dados/VORA_8/TABDEF/TCE_PCASP.FDB");
    }

private slots:
    void initTestCase() { qunsetenv("APPDATA"); }

    void consultaPCASP_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("falha");
        QTest::newRow("rows") << "select UF, EXERC_INICIAL from ESTADOS_PCASP where UF in (:A, 'PE') order by UF" << false;
        QTest::newRow("missing table") << "select * from NAO_EXISTE" << true;
        QTest::newRow("missing column") << "select NAO_EXISTE from ESTADOS_PCASP" << true;
    }
    void consultaPCASP()
    {
        QFETCH(QString, sql);
        QFETCH(bool, falha);
        SistemaTeste sistema(SistemaTeste::Ano | SistemaTeste::Pcasp);
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        dm.DataModuleCreate();
        TPCASPDataVORA dados(dm);

        // Connected by someone else before: closed all the same.
        dm.ConexaoPCASP.conecta();
        if (falha) {
            QVERIFY_THROWS_EXCEPTION(ErroBanco, dados.ConsultaPCASP(sql, {}));
        } else {
            const ResultadoConsulta r = dados.ConsultaPCASP(sql, {{QStringLiteral("A"), QStringLiteral("AC")}});
            QCOMPARE(r.colunas(), (QStringList{QStringLiteral("UF"), QStringLiteral("EXERC_INICIAL")}));
            QCOMPARE(r.registros(), 2);
            QCOMPARE(r.texto(1, QStringLiteral("uf")), QStringLiteral("PE"));
            QCOMPARE(r.texto(0, QStringLiteral("exerc_inicial")), QStringLiteral("2014"));
            QVERIFY(!dm.cdsPCASP.aberto());
        }
        QVERIFY(!dm.ConexaoPCASP.conectada());
        QVERIFY(dialogo.registros.isEmpty());

        // The dataset serves the next statement.
        QCOMPARE(dados.ConsultaPCASP(QStringLiteral("select count(*) as N from ESTADOS_PCASP"), {}).texto(0, "N"),
                 QStringLiteral("27"));
        QVERIFY(!dm.ConexaoPCASP.conectada());
    }

    void consultaContabil_data()
    {
        QTest::addColumn<bool>("conectada");
        QTest::addColumn<bool>("falha");
        QTest::newRow("connected, runs") << true << false;
        QTest::newRow("connected, fails") << true << true;
        QTest::newRow("disconnected, runs") << false << false;
        QTest::newRow("disconnected, fails") << false << true;
    }
    void consultaContabil()
    {
        QFETCH(bool, conectada);
        QFETCH(bool, falha);
        SistemaTeste sistema(SistemaTeste::Ano | SistemaTeste::Pcasp);
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        dm.DataModuleCreate();
        if (!conectada)
            dm.Conexao.desconecta();
        TPCASPDataVORA dados(dm);

        if (falha) {
            QVERIFY_THROWS_EXCEPTION(ErroBanco, dados.ConsultaContabil(QStringLiteral("select nao_existe from cadcli")));
        } else {
            const ResultadoConsulta r = dados.ConsultaContabil(QStringLiteral("select pcasp, est from cadcli"));
            QCOMPARE(r.registros(), 1);
            QCOMPARE(r.texto(0, QStringLiteral("PCASP")), QStringLiteral("S"));
            QCOMPARE(r.texto(0, QStringLiteral("EST")), QStringLiteral("PE"));
        }
        QCOMPARE(dm.Conexao.conectada(), conectada);
    }

    // Without TCE_PCASP.FDB the data module's connection ends the program
    // with its message; the engine is never made.
    void definicoesAusentes()
    {
        SistemaTeste sistema(SistemaTeste::Ano);
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        // The data module creates the engine, which reads the state rules.
        QVERIFY_THROWS_EXCEPTION(EncerrarPrograma, dm.DataModuleCreate());
        QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB"
                                                              "!!! O Sistema será finalizado.")});
        QVERIFY(!dm.ConexaoPCASP.conectada());
    }

    // A table the engine reads is missing from the definitions database.
    void tabelaAusente()
    {
        SistemaTeste sistema(SistemaTeste::Ano | SistemaTeste::Pcasp);
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        dm.DataModuleCreate();
        const std::shared_ptr<IPCASP> pcasp = CriaPCASP(dm);
        {
            ConexaoFirebird definicoes;
            definicoes.parametros.banco = caminhoDefinicoes(sistema);
            definicoes.parametros.usuario = QStringLiteral("SYSDBA");
            definicoes.executa(QStringLiteral("DROP TABLE GRUPO"));
        }
        try {
            pcasp->ContrapartidaGrupo(QStringLiteral("2.1.1"));
            QFAIL("a missing table gave an answer");
        } catch (const ErroBanco &e) {
            QVERIFY2(e.mensagem().contains(QLatin1String("GRUPO")), qPrintable(e.mensagem()));
        }
        QVERIFY(!dm.ConexaoPCASP.conectada());
        QVERIFY(dialogo.registros.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestePCASPDataAccess)
#include "tst_pcaspdataaccess.moc"
