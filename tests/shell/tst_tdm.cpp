#include "DialogoGravador.h"
#include "ServidorFirebird.h"
#include "SistemaTeste.h"

#include "shell/Consulta.h"
#include "shell/ErroBanco.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QTest>

namespace {

const Caixa ANO_AUSENTE{QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                        QStringLiteral("Erro na Base de Dados"), Icone::Erro};
const Caixa ANTERIOR_AUSENTE{QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios "
                                            "ficarão incompletos sem essas informações!"),
                             QStringLiteral("Atençao"), Icone::Aviso};
const Caixa PCASP_AUSENTE{QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."),
                          QStringLiteral("Erro na Base de Dados"), Icone::Erro};

QList<Caixa> caixas(const DialogoGravador &d)
{
    QList<Caixa> r;
    for (const auto &reg : d.registros)
        r << reg.caixa;
    return r;
}

}

class TesteTdm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qunsetenv("APPDATA"); }

    void abreOsTresBancos()
    {
        SistemaTeste sistema;
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        dm.DataModuleCreate();
        dm.ConexaoAnt.conecta();
        dm.ConexaoPCASP.conecta();
        QVERIFY(dm.Conexao.conectada() && dm.ConexaoAnt.conectada() && dm.ConexaoPCASP.conectada());
        QCOMPARE(dm.Conexao.parametros.banco, sistema.dados() + QStringLiteral("ARQ2015/VORA2015.FDB"));
        QCOMPARE(dm.ConexaoAnt.parametros.banco, sistema.dados() + QStringLiteral("ARQ2014/VORA2014.FDB"));
        QCOMPARE(dm.ConexaoPCASP.parametros.banco, sistema.pasta() + QStringLiteral("dados/VORA_8/TABDEF/TCE_PCASP.FDB"));
        QVERIFY(dialogo.registros.isEmpty());
    }

    void bancoAusente_data()
    {
        QTest::addColumn<int>("bancos");
        QTest::addColumn<QString>("vora");
        QTest::addColumn<int>("conexao");
        QTest::addColumn<bool>("encerra");
        QTest::addColumn<QList<Caixa>>("esperadas");
        const QString normal = QStringLiteral("<normal>");
        QTest::newRow("year") << int(SistemaTeste::Anterior | SistemaTeste::Pcasp) << normal << 0 << true << QList<Caixa>{ANO_AUSENTE};
        QTest::newRow("no VORA.INI") << int(SistemaTeste::Todos) << QString() << 0 << true << QList<Caixa>{ANO_AUSENTE};
        QTest::newRow("Ano not a number") << int(SistemaTeste::Todos) << QStringLiteral("Ano=20x5\r\n") << 0 << true << QList<Caixa>{ANO_AUSENTE};
        QTest::newRow("server does not answer")
            << int(SistemaTeste::Todos) << QStringLiteral("<normal>Servidor=127.0.0.1/1\r\n") << 0 << true << QList<Caixa>{ANO_AUSENTE};
        QTest::newRow("previous year") << int(SistemaTeste::Ano | SistemaTeste::Pcasp) << normal << 1 << false << QList<Caixa>{ANTERIOR_AUSENTE};
        QTest::newRow("previous, Ano not a number") << int(SistemaTeste::Todos) << QStringLiteral("Ano=abc\r\n") << 1 << false << QList<Caixa>{ANTERIOR_AUSENTE};
        QTest::newRow("definitions") << int(SistemaTeste::Ano | SistemaTeste::Anterior) << normal << 2 << true << QList<Caixa>{PCASP_AUSENTE};
        QTest::newRow("client library")
            << int(SistemaTeste::Todos) << QStringLiteral("<normal>DLL=libnaoexiste.so.9\r\n") << 2 << true
            << QList<Caixa>{{Tdm::mensagemBibliotecaAusente(QStringLiteral("libnaoexiste.so.9")),
                             QStringLiteral("Erro na Base de Dados"), Icone::Erro}};
    }
    void bancoAusente()
    {
        QFETCH(int, bancos);
        QFETCH(QString, vora);
        QFETCH(int, conexao);
        QFETCH(bool, encerra);
        QFETCH(QList<Caixa>, esperadas);
        SistemaTeste sistema(bancos);
        if (vora.isNull())
            QFile::remove(sistema.programa() + QStringLiteral("VORA.INI"));
        else if (vora.startsWith(QLatin1String("<normal>")))
            sistema.escreveVora(QStringLiteral("Ano=2015\r\nCaminho_Base_Dados=%1\r\n").arg(sistema.dados()) + vora.mid(8));
        else
            sistema.escreveVora(vora + QStringLiteral("Caminho_Base_Dados=%1\r\n").arg(sistema.dados()));
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        ConexaoFirebird *c[] = {&dm.Conexao, &dm.ConexaoAnt, &dm.ConexaoPCASP};
        if (encerra) {
            QVERIFY_THROWS_EXCEPTION(EncerrarPrograma, c[conexao]->conecta());
        } else {
            // The warning is shown and the connection goes on: its own error follows.
            QVERIFY_THROWS_EXCEPTION(ErroBanco, c[conexao]->conecta());
        }
        QCOMPARE(caixas(dialogo), esperadas);
        QVERIFY(!c[conexao]->conectada());
    }

    void conjuntosDosCadastros()
    {
        SistemaTeste sistema;
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        dm.DataModuleCreate();
        QCOMPARE(dm.qrCliente().texto(QStringLiteral("MEXER")), QStringLiteral("2015"));

        // A new register row gets CODIGO 0; the database gives the real code.
        dm.cdsAGENTE.parametro(QStringLiteral("CODIGO"), 0);
        dm.cdsAGENTE.abre();
        dm.cdsAGENTE.insere();
        QCOMPARE(dm.cdsAGENTE.inteiro(QStringLiteral("CODIGO")), 0);
        dm.cdsAGENTE.defineValor(QStringLiteral("NOME"), QString::fromUtf8("JOSÉ D'ÁVILA"));
        dm.cdsAGENTE.aplica();
        Consulta q(dm.Conexao, QStringLiteral("SELECT CODIGO FROM TCEPI_AGENTEPOLITICO"));
        q.abre();
        QVERIFY(q.proximo());
        const qint64 codigo = q.inteiro(0);
        QVERIFY(codigo > 0);
        q.fecha();
        dm.Conexao.executa(QStringLiteral("INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, ?, '02001')"),
                           {codigo});

        // A refused deletion (the agent has an authoriser) is shown, fails,
        // and the row comes back.
        dm.cdsAGENTE.fecha();
        dm.cdsAGENTE.parametro(QStringLiteral("CODIGO"), codigo);
        dm.cdsAGENTE.abre();
        dm.cdsAGENTE.exclui();
        QVERIFY_THROWS_EXCEPTION(ErroBanco, dm.cdsAGENTE.aplica());
        QCOMPARE(dm.cdsAGENTE.registros(), 1);
        QCOMPARE(dm.cdsAGENTE.alteracoesPendentes(), 0);
        QCOMPARE(dialogo.registros.size(), 1);
        QVERIFY(dialogo.registros[0].caixa.texto.startsWith(
            QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro")));

        // A post without a required field is shown in its readable form and fails.
        dm.cdsLANC.abre();
        dm.cdsLANC.insere();
        dm.cdsLANC.defineValor(QStringLiteral("EMPRESA"), 1);
        QVERIFY_THROWS_EXCEPTION(ErroConjuntoDados, dm.cdsLANC.posta());
        QCOMPARE(dialogo.registros.size(), 2);
        QCOMPARE(dialogo.registros[1].caixa.texto,
                 QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
    }

    void bloqueioNaTraducaoDeErro()
    {
        SistemaTeste sistema;
        DefinePastaPrograma(sistema.programa());
        ConexaoFirebird c;
        c.parametros.banco = sistema.dados() + QStringLiteral("ARQ2015/VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        c.executa(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'MARIA', BLOQMSG = 'Fechamento do mês'"));
        c.desconecta();
        DialogoGravador dialogo;
        Tdm dm;
        const QString m = QString::fromUtf8("Operação não permitida, banco de dados bloqueado!");
        dm.TrataErroBanco(m);
        const QList<Caixa> esperadas{{QString::fromUtf8("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                                 "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                                 "bloqueio: MARIA\rMensagem do usuário: Fechamento do mês\r\rErro: ")
                                   + m,
                               QStringLiteral("Erro"), Icone::Erro}};
        QCOMPARE(caixas(dialogo), esperadas);
        QVERIFY_THROWS_EXCEPTION(EncerrarPrograma, dm.TrataErroBanco(QStringLiteral("lock conflict: deadlock")));
    }

    void tresBancosPeloServidor()
    {
        ServidorFirebird servidor;
        QVERIFY2(servidor.iniciado(), qPrintable(servidor.erro()));
        SistemaTeste sistema;
        sistema.escreveVora(QStringLiteral("Ano=2015\r\nServidor=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n"
                                           "Diretorio_Servidor=%2\r\nUsuario_Banco=%3\r\nSenha_Banco=%4\r\n")
                                .arg(servidor.endereco(), sistema.dados(), servidor.usuario(), servidor.senha()));
        DefinePastaPrograma(sistema.programa());
        DialogoGravador dialogo;
        Tdm dm;
        dm.DataModuleCreate();
        dm.ConexaoAnt.conecta();
        dm.ConexaoPCASP.conecta();
        QVERIFY(dialogo.registros.isEmpty());
        QCOMPARE(dm.Conexao.parametros.banco,
                 servidor.endereco() + QLatin1Char(':') + sistema.dados() + QStringLiteral("ARQ2015/VORA2015.FDB"));
        QVERIFY(!dm.Conexao.parametros.local());
        Consulta q(dm.Conexao, QStringLiteral("SELECT MON$REMOTE_PROTOCOL, CLNT1 FROM MON$ATTACHMENTS, CADCLI "
                                              "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        q.abre();
        QVERIFY(q.proximo());
        QCOMPARE(q.texto(0).trimmed(), QStringLiteral("TCPv4"));
        QCOMPARE(q.texto(1), QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO"));

        // A wrong password: the database does not "exist" for the program.
        sistema.escreveVora(QStringLiteral("Ano=2015\r\nServidor=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n"
                                           "Diretorio_Servidor=%2\r\nUsuario_Banco=SYSDBA\r\nSenha_Banco=errada\r\n")
                                .arg(servidor.endereco(), sistema.dados()));
        QVERIFY(!BaseExiste(QStringLiteral("VORA2015.FDB"), QStringLiteral("D")));
    }
};

QTEST_GUILESS_MAIN(TesteTdm)
#include "tst_tdm.moc"
