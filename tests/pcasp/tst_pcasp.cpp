#include "DialogoGravador.h"
#include "SistemaTeste.h"

#include "pcasp/CriaPCASP.h"
#include "pcasp/ListaUF.h"
#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVORA.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QTest>

#include <memory>

namespace {

// Passes every statement on to the real data sources and keeps its text.
class GravaComandos : public IPCASPDataAccess
{
public:
    explicit GravaComandos(std::shared_ptr<IPCASPDataAccess> real) : m_real(std::move(real)) {}
    ResultadoConsulta ConsultaPCASP(const QString &sql, const QVariantHash &parametros) override
    {
        pcasp << sql;
        return m_real->ConsultaPCASP(sql, parametros);
    }
    ResultadoConsulta ConsultaContabil(const QString &sql) override
    {
        contabil << sql;
        return m_real->ConsultaContabil(sql);
    }
    QStringList pcasp;
    QStringList contabil;

private:
    std::shared_ptr<IPCASPDataAccess> m_real;
};

const QString SEM_LINHA = QStringLiteral("<sem linha>");

}

// The engine on a year database and a definitions database of the schema the
// accounting system ships, with the rows each case needs.
class TestePCASP : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaTeste> m_sistema;
    std::unique_ptr<DialogoGravador> m_dialogo;
    std::unique_ptr<Tdm> m_dm;
    ConexaoFirebird m_definicoes;
    std::shared_ptr<GravaComandos> m_comandos;

    std::shared_ptr<IPCASP> motor(const QString &uf, const QString &exercicio)
    {
        m_comandos = std::make_shared<GravaComandos>(std::make_shared<TPCASPDataVORA>(*m_dm));
        return TPCASP::Create(uf, exercicio, m_comandos);
    }

    // The state's row of ESTADOS_PCASP: the flags of revenue, expense and
    // chart ("SSN"), or no row at all for SEM_LINHA.
    void defineEstado(const QString &uf, const QString &padroes, const QString &inicial = QStringLiteral("2014"))
    {
        m_definicoes.executa(QStringLiteral("DELETE FROM ESTADOS_PCASP WHERE UF = ?"), {uf});
        if (padroes == SEM_LINHA)
            return;
        m_definicoes.executa(QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                                            "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES (?, ?, ?, ?, ?)"),
                             {uf, padroes.mid(0, 1), padroes.mid(1, 1), padroes.mid(2, 1), inicial});
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaTeste>(SistemaTeste::Ano | SistemaTeste::Pcasp);
        DefinePastaPrograma(m_sistema->programa());
        m_dialogo = std::make_unique<DialogoGravador>();
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
        m_definicoes.parametros.banco = m_sistema->pasta() + QStringLiteral("dados/VORA_8/TABDEF/TCE_PCASP.FDB");
        m_definicoes.parametros.usuario = QStringLiteral("SYSDBA");
    }

    void cleanupTestCase()
    {
        m_definicoes.desconecta();
        m_dm.reset();
        QVERIFY2(m_dialogo->registros.isEmpty(), qPrintable(m_dialogo->textos().join(QLatin1Char('\n'))));
    }

    void listaUF()
    {
        QCOMPARE(ListaUF::Textos().size(), QUANTIDADE_UF);
        QCOMPARE(ListaUF::IndexOf(QStringLiteral("AC")), 0);
        QCOMPARE(ListaUF::IndexOf(QStringLiteral("pe")), int(TPCASPUF::ufPE));
        QCOMPARE(ListaUF::IndexOf(QStringLiteral("SP")), int(TPCASPUF::ufSP));
        QCOMPARE(ListaUF::IndexOf(QStringLiteral("TO")), QUANTIDADE_UF - 1);
        for (const QString &naoUF : {QString(), QStringLiteral("XX"), QStringLiteral("P"), QStringLiteral("PEX")})
            QCOMPARE(ListaUF::IndexOf(naoUF), -1);
    }

    // The client's state reaches the engine's tables and statements only when
    // it is one of the 27 codes.
    void estadoDoCliente_data()
    {
        QTest::addColumn<QVariant>("est");
        QTest::addColumn<QString>("recusa"); // the value named by the refusal; empty when accepted
        QTest::newRow("not a state") << QVariant(QStringLiteral("XX")) << QStringLiteral("XX");
        QTest::newRow("quote") << QVariant(QStringLiteral("P'")) << QStringLiteral("P'");
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("lower case") << QVariant(QStringLiteral("pe")) << QString();
    }
    void estadoDoCliente()
    {
        QFETCH(QVariant, est);
        QFETCH(QString, recusa);
        defineEstado(QStringLiteral("PE"), QStringLiteral("SSN"));
        m_dm->Conexao.executa(QStringLiteral("UPDATE CADCLI SET EST = ?"), {est});
        const auto restaura = qScopeGuard([this] {
            m_dm->Conexao.executa(QStringLiteral("UPDATE CADCLI SET EST = 'PE'"));
            m_dm->DataModuleCreate();
        });
        // The data module creates the engine when it reads the client record.
        if (est.isNull() || !recusa.isEmpty()) {
            try {
                m_dm->DataModuleCreate();
                QFAIL("the engine took a state that is not one");
            } catch (const ErroLumar &e) {
                QCOMPARE(e.mensagem(), TPCASP::MensagemEstadoInvalido(recusa));
            }
            return;
        }
        m_dm->DataModuleCreate();
        const std::shared_ptr<IPCASP> pcasp = m_dm->FPCASP;
        QCOMPARE(pcasp->UFPlano(), QStringLiteral("PE"));
        QCOMPARE(pcasp->NumeroEstado(), 7);
    }

    void regrasDoEstado_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<QString>("padroes");
        QTest::addColumn<QStringList>("esperadas"); // revenue, expense, chart
        QTest::addColumn<bool>("planoPadrao");
        const QString PE = QStringLiteral("PE"), SP = QStringLiteral("SP");
        QTest::newRow("PE 2015 own chart") << PE << "2015" << "SSN" << QStringList{SP, SP, PE} << false;
        QTest::newRow("PE 2015 standard chart") << PE << "2015" << "SSS" << QStringList{SP, SP, SP} << true;
        QTest::newRow("PE 2015 own codes") << PE << "2015" << "NNN" << QStringList{PE, PE, PE} << false;
        QTest::newRow("PE 2013 chart is standard") << PE << "2013" << "NNN" << QStringList{PE, PE, SP} << true;
        QTest::newRow("PE 2014 is not early") << PE << "2014" << "NNN" << QStringList{PE, PE, PE} << false;
        QTest::newRow("RR 2013 all standard") << "RR" << "2013" << "NNN" << QStringList{SP, SP, SP} << true;
        QTest::newRow("PB 2014 own rules") << "PB" << "2014" << "NNN" << QStringList{"PB", "PB", "PB"} << false;
        QTest::newRow("MT 2013 not an early state") << "MT" << "2013" << "NNN" << QStringList{"MT", "MT", "MT"} << false;
        QTest::newRow("PE no row") << PE << "2015" << SEM_LINHA << QStringList{PE, PE, PE} << false;
    }
    void regrasDoEstado()
    {
        QFETCH(QString, uf);
        QFETCH(QString, exercicio);
        QFETCH(QString, padroes);
        QFETCH(QStringList, esperadas);
        QFETCH(bool, planoPadrao);
        defineEstado(uf, padroes);
        const std::shared_ptr<IPCASP> pcasp = motor(uf, exercicio);
        QCOMPARE((QStringList{pcasp->UFReceita(), pcasp->UFDespesa(), pcasp->UFPlano()}), esperadas);
        QCOMPARE(pcasp->UtilizaPlanoPadrao(), planoPadrao);
        QCOMPARE(m_comandos->contabil, QStringList{QStringLiteral("select pcasp from cadcli")});
        QCOMPARE(m_comandos->pcasp, QStringList{QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,"
                                                               "UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = '")
                                                + uf + QLatin1Char('\'')});
    }

    void utilizaPcasp_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<QString>("pcaspCliente");
        QTest::addColumn<QString>("inicial"); // EXERC_INICIAL, or SEM_LINHA
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<bool>("codigoEstadual");
        QTest::addColumn<bool>("consulta"); // the definitions database is asked
        QTest::newRow("PA 2014 client flag") << "PA" << "2014" << "S" << "2015" << true << true << false;
        QTest::newRow("PA 2014 no client flag") << "PA" << "2014" << "N" << "2015" << false << false << true;
        QTest::newRow("PA 2015 first year") << "PA" << "2015" << "N" << "2015" << true << true << true;
        QTest::newRow("PE first year") << "PE" << "2015" << "S" << "2015" << true << false << true;
        QTest::newRow("PE before first year") << "PE" << "2015" << "S" << "2016" << false << false << true;
        QTest::newRow("PE after first year") << "PE" << "2015" << "S" << "2014" << true << false << true;
        QTest::newRow("PE no row") << "PE" << "2015" << "S" << SEM_LINHA << true << false << true;
    }
    void utilizaPcasp()
    {
        QFETCH(QString, uf);
        QFETCH(QString, exercicio);
        QFETCH(QString, pcaspCliente);
        QFETCH(QString, inicial);
        QFETCH(bool, esperado);
        QFETCH(bool, codigoEstadual);
        QFETCH(bool, consulta);
        defineEstado(uf, inicial == SEM_LINHA ? SEM_LINHA : QStringLiteral("NNN"), inicial);
        m_dm->Conexao.executa(QStringLiteral("UPDATE CADCLI SET PCASP = ?"), {pcaspCliente});
        const auto restaura = qScopeGuard([this] { m_dm->Conexao.executa(QStringLiteral("UPDATE CADCLI SET PCASP = 'S'")); });
        const std::shared_ptr<IPCASP> pcasp = motor(uf, exercicio);
        const qsizetype antes = m_comandos->pcasp.size();

        QCOMPARE(pcasp->UtilizaPcasp(), esperado);
        QCOMPARE(m_comandos->pcasp.mid(antes),
                 consulta ? QStringList{QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = '") + uf
                                        + QLatin1Char('\'')}
                          : QStringList{});
        // Worked out once: later calls ask nothing.
        QCOMPARE(pcasp->UtilizaCodigoEstadual(), codigoEstadual);
        QCOMPARE(pcasp->UtilizaPcasp(), esperado);
        QCOMPARE(m_comandos->pcasp.size(), antes + (consulta ? 1 : 0));
    }

    void constantesDoEstado_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("subdesdobro");
        QTest::newRow("AC") << "AC" << 8 << 2;
        QTest::newRow("AL") << "AL" << 11 << 8;
        QTest::newRow("MT") << "MT" << 8 << 4;
        QTest::newRow("PE") << "PE" << 7 << 2;
        QTest::newRow("PR") << "PR" << 9 << 4;
        QTest::newRow("RO") << "RO" << 10 << 6;
        QTest::newRow("TO") << "TO" << 11 << 8;
    }
    void constantesDoEstado()
    {
        QFETCH(QString, uf);
        QFETCH(int, numero);
        QFETCH(int, subdesdobro);
        const std::shared_ptr<IPCASP> pcasp = motor(uf, QStringLiteral("2015"));
        QCOMPARE(pcasp->NumeroEstado(), numero);
        QCOMPARE(pcasp->TamanhoSubdesdobro(uf), subdesdobro);
        QCOMPARE(pcasp->TamanhoSubdesdobro(uf.toLower()), subdesdobro);
        try {
            pcasp->TamanhoSubdesdobro(QStringLiteral("XX"));
            QFAIL("a text that is not a state gave a size");
        } catch (const ErroLumar &e) {
            QCOMPARE(e.mensagem(), TPCASP::MensagemUFInvalida(QStringLiteral("XX")));
        }
    }

    void codigoDespesa_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("uf");
        QTest::addColumn<QString>("compacto");
        QTest::addColumn<QString>("pontuado");
        const int PE = int(TPCASPUF::ufPE);
        QTest::newRow("PE default sub-detail") << "3.3.90.30.01" << PE << "3390300100" << "3.3.90.30.01";
        QTest::newRow("AL default sub-detail") << "3.3.90.30.01" << int(TPCASPUF::ufAL) << "3390300100000000" << "3.3.90.30.01";
        QTest::newRow("with sub-detail") << "3.3.90.30.01.05" << PE << "3390300105" << "3.3.90.30.01.05";
        QTest::newRow("pieces after the sixth") << "3.3.90.30.01.05.07" << PE << "339030010507" << "3.3.90.30.01.0507";
        QTest::newRow("modality only") << "3.3.90" << PE << "339000" << "3.3.90.";
        QTest::newRow("MT element only") << "3.3.90.30" << int(TPCASPUF::ufMT) << "3390300000" << "3.3.90.30";
    }
    void codigoDespesa()
    {
        QFETCH(QString, codigo);
        QFETCH(int, uf);
        QFETCH(QString, compacto);
        QFETCH(QString, pontuado);
        const TCatec catec(codigo);
        QCOMPARE(catec.ToString(static_cast<TPCASPUF>(uf)), compacto);
        QCOMPARE(catec.ToString(), pontuado);
    }

    void codigoReceita_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("uf");
        QTest::addColumn<QString>("compacto");
        QTest::newRow("PE 8 digits") << "1.1.1.2.02.00.01" << int(TPCASPUF::ufPE) << "11120200";
        QTest::newRow("RO shorter stays whole") << "1.1.1.2.02.00.01" << int(TPCASPUF::ufRO) << "1112020001";
        QTest::newRow("RO 14 digits") << "1.1.1.2.02.00.01.99.88.77" << int(TPCASPUF::ufRO) << "11120200019988";
        QTest::newRow("PE short") << "1.1" << int(TPCASPUF::ufPE) << "11";
    }
    void codigoReceita()
    {
        QFETCH(QString, codigo);
        QFETCH(int, uf);
        QFETCH(QString, compacto);
        QCOMPARE(TCodre(codigo).ToString(static_cast<TPCASPUF>(uf)), compacto);
    }

    // The expense rules of the UF the state's row names, for the year; the
    // account column of the filters is BALCO.
    void consultaDespesa()
    {
        defineEstado(QStringLiteral("PE"), QStringLiteral("SSN"));
        m_definicoes.executa(QStringLiteral("DELETE FROM TABCATEC"));
        const QString sql = QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, "
                                           "CONTA_VARIACAO, CONTA_COMPETEN) VALUES (?, ?, ?, ?, ?, ?, ?)");
        m_definicoes.executa(sql, {"3390300105", "SP", "2015", "/*CONTA*/ LIKE '3%' AND /*CONTA*/ <> '3'",
                                   "(/*CONTA*/ = '2.1.3')", "3.3.1.1", "2.1.3.1"});
        m_definicoes.executa(sql, {"3390300105", "SP", "2014", "errado", "errado", "errado", "errado"});
        m_definicoes.executa(sql, {"3390300105", "PE", "2015", "errado", "errado", "errado", "errado"});
        const std::shared_ptr<IPCASP> pcasp = motor(QStringLiteral("PE"), QStringLiteral("2015"));

        const std::shared_ptr<IPCASPDespesaResult> achada = pcasp->ConsultaDespesa(QStringLiteral("3.3.90.30.01.05"));
        QCOMPARE(m_comandos->pcasp.last(), QStringLiteral("select * from TABCATEC where CATEC = '3390300105' "
                                                          "and uf = 'SP' and ano = '2015' "));
        QCOMPARE(achada->FiltroDebito(), QStringLiteral("BALCO LIKE '3%' AND BALCO <> '3'"));
        QCOMPARE(achada->FiltroCredito(), QStringLiteral("(BALCO = '2.1.3')"));
        QCOMPARE(achada->ContaDebito(), QStringLiteral("3.3.1.1"));
        QCOMPARE(achada->ContaCredito(), QStringLiteral("2.1.3.1"));

        const std::shared_ptr<IPCASPDespesaResult> ausente = pcasp->ConsultaDespesa(QStringLiteral("3.3.90.30.01"));
        QCOMPARE((QStringList{ausente->FiltroDebito(), ausente->FiltroCredito(), ausente->ContaDebito(),
                              ausente->ContaCredito()}),
                 QStringList(4));
        QVERIFY(ausente != achada);
    }

    void consultaReceita()
    {
        defineEstado(QStringLiteral("PE"), QStringLiteral("NNN"));
        m_definicoes.executa(QStringLiteral("DELETE FROM TABRECEITA"));
        const QString sql = QStringLiteral("INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, "
                                           "CONTA_VARIACAO, CONTA_COMPETEN) VALUES (?, ?, ?, ?, ?, ?, ?)");
        m_definicoes.executa(sql, {"11120200", "PE", "2015", "/*CONTA*/ = '4.1.1'", "/*CONTA*/ LIKE '1.1.2%'",
                                   "4.1.1.2", "1.1.2.1"});
        m_definicoes.executa(sql, {"11120200", "SP", "2015", "errado", "errado", "errado", "errado"});
        const std::shared_ptr<IPCASP> pcasp = motor(QStringLiteral("PE"), QStringLiteral("2015"));

        const std::shared_ptr<IPCASPReceitaResult> achada = pcasp->ConsultaReceita(QStringLiteral("1.1.1.2.02.00.01"));
        QCOMPARE(m_comandos->pcasp.last(), QStringLiteral("select * from tabreceita where codre = '11120200' "
                                                          "and uf = 'PE' and ano = '2015' "));
        QCOMPARE(achada->FILTRO_BALCO_PATRIM_V(), QStringLiteral("BALCO = '4.1.1'"));
        QCOMPARE(achada->FILTRO_BALCO_PATRIM_C(), QStringLiteral("BALCO LIKE '1.1.2%'"));
        QCOMPARE(achada->CONTA_BALCO_PATRIM_V(), QStringLiteral("4.1.1.2"));
        QCOMPARE(achada->CONTA_BALCO_PATRIM_C(), QStringLiteral("1.1.2.1"));

        const std::shared_ptr<IPCASPReceitaResult> ausente = pcasp->ConsultaReceita(QStringLiteral("1.7.2"));
        QCOMPARE((QStringList{ausente->FILTRO_BALCO_PATRIM_V(), ausente->FILTRO_BALCO_PATRIM_C(),
                              ausente->CONTA_BALCO_PATRIM_V(), ausente->CONTA_BALCO_PATRIM_C()}),
                 QStringList(4));
    }

    // Codes go into the statements as text, so only digits and points pass.
    void codigoInvalido_data()
    {
        QTest::addColumn<bool>("despesa");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("expense with quote") << true << "3.3.90'--";
        QTest::newRow("expense with space") << true << "3.3.90 30";
        QTest::newRow("revenue with quote") << false << "1.1' OR '1'='1";
    }
    void codigoInvalido()
    {
        QFETCH(bool, despesa);
        QFETCH(QString, codigo);
        const std::shared_ptr<IPCASP> pcasp = motor(QStringLiteral("PE"), QStringLiteral("2015"));
        const qsizetype antes = m_comandos->pcasp.size();
        try {
            if (despesa)
                pcasp->ConsultaDespesa(codigo);
            else
                pcasp->ConsultaReceita(codigo);
            QFAIL("the code was taken");
        } catch (const ErroConversao &e) {
            QCOMPARE(e.mensagem(), TPCASP::MensagemCodigoInvalido(codigo));
        }
        QCOMPARE(m_comandos->pcasp.size(), antes);
    }

    void contrapartidaGrupo_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("debit: the next row") << "2.1.1" << "2.1.2";
        QTest::newRow("credit: none") << "2.1.2" << "";
        QTest::newRow("debit in the last row: itself") << "2.1.3" << "2.1.3";
        QTest::newRow("other event") << "2.1.9" << "";
        QTest::newRow("not a liability") << "1.1.1" << "";
        QTest::newRow("current year") << "2.1.4" << "";
        QTest::newRow("other UF") << "2.1.5" << "";
        QTest::newRow("exact match only") << "2.1" << "";
    }
    void contrapartidaGrupo()
    {
        QFETCH(QString, conta);
        QFETCH(QString, esperada);
        defineEstado(QStringLiteral("PE"), QStringLiteral("SSN"));
        m_definicoes.executa(QStringLiteral("DELETE FROM GRUPO"));
        const QString sql = QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (?, ?, ?, ?, ?, ?)");
        const QString evento = QStringLiteral("8.13-22");
        // One row per group, so that the order by group is the whole order;
        // the rows the statement leaves out sort between the others.
        m_definicoes.executa(sql, {"G01", "2.1.1", "D", evento, "2014", "PE"});
        m_definicoes.executa(sql, {"G01A", "2.1.9", "D", "8.13-21", "2014", "PE"});
        m_definicoes.executa(sql, {"G01B", "1.1.1", "D", evento, "2014", "PE"});
        m_definicoes.executa(sql, {"G01C", "2.1.4", "D", evento, "2015", "PE"});
        m_definicoes.executa(sql, {"G01D", "2.1.5", "D", evento, "2014", "SP"});
        m_definicoes.executa(sql, {"G02", "2.1.2", "C", evento, "2014", "PE"});
        m_definicoes.executa(sql, {"G03", "2.1.3", "D", evento, "2014", "PE"});
        const std::shared_ptr<IPCASP> pcasp = motor(QStringLiteral("PE"), QStringLiteral("2015"));

        QCOMPARE(pcasp->ContrapartidaGrupo(conta), esperada);
        QCOMPARE(m_comandos->pcasp.last(), QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' "
                                                          "AND CONTA LIKE '2%' AND ANO='2014' AND UF = 'PE' ORDER BY GRUPO"));
    }

    void dadosArquivoAuxiliar_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QVariant>("esperado"); // QByteArray, or null for none
        const QByteArray dados("<xml>\0\x01\xff", 8);
        QTest::newRow("stored name") << "LC101_ANX10.XML" << QVariant(dados);
        QTest::newRow("any case") << "lc101_Anx10.xml" << QVariant(dados);
        QTest::newRow("no such file") << "LC101_ANX11.XML" << QVariant();
        QTest::newRow("no data") << "VAZIO.XML" << QVariant();
        QTest::newRow("quote in the name") << "O'BRIEN.XML" << QVariant(QByteArray("aspas"));
    }
    void dadosArquivoAuxiliar()
    {
        QFETCH(QString, nome);
        QFETCH(QVariant, esperado);
        m_definicoes.executa(QStringLiteral("DELETE FROM ARQ_AUX"));
        const QString sql = QStringLiteral("INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (?, ?, ?)");
        m_definicoes.executa(sql, {1, "LC101_ANX10.XML", QByteArray("<xml>\0\x01\xff", 8)});
        m_definicoes.executa(sql, {2, "VAZIO.XML", QVariant()});
        m_definicoes.executa(sql, {3, "O'BRIEN.XML", QByteArray("aspas")});
        const std::shared_ptr<IPCASP> pcasp = motor(QStringLiteral("PE"), QStringLiteral("2015"));

        const std::optional<QByteArray> dados = pcasp->DadosArquivoAuxiliar(nome);
        QCOMPARE(dados.has_value(), esperado.isValid());
        if (dados)
            QCOMPARE(*dados, esperado.toByteArray());
    }
};

QTEST_GUILESS_MAIN(TestePCASP)
#include "tst_pcasp.moc"
