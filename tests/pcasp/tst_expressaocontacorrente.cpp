#include "DialogoGravador.h"
#include "SistemaTeste.h"

#include "pcasp/RegrasContaCorrente.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVORA.h"
#include "shell/Consulta.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QTest>

#include <memory>

namespace {

const QString ANTES = QStringLiteral("<valor do chamador>");

// The ledger lines of the fixture, each with its information code: the
// account's ESPECIFIC begins with "(code)".
struct Linha
{
    QString balco;
    QVariantHash colunas;
    double debito = 0;
    double credito = 0;
};

// Accounts: code, account, default financial-surplus attribute.
const struct
{
    int codigo;
    const char *balco;
    const char *isf;
} CONTAS[] = {
    {1, "111110100", "P"}, {1, "111110200", nullptr}, {2, "522920101", nullptr}, {3, "621200000", nullptr},
    {4, "522130100", nullptr}, {5, "631100000", nullptr}, {6, "111111901", "F"}, {7, "821110100", nullptr},
};

QVariantHash fonte(const char *grupo, const char *codigo)
{
    return {{QStringLiteral("VINGRUPO"), QLatin1String(grupo)}, {QStringLiteral("VINCODIGO"), QLatin1String(codigo)}};
}

QVariantHash une(QVariantHash a, const QVariantHash &b)
{
    a.insert(b);
    return a;
}

QList<Linha> linhas()
{
    const QVariantHash dotacao{{QStringLiteral("CDFUNCAO"), QStringLiteral("10")},
                               {QStringLiteral("CDSUBFUNCAO"), QStringLiteral("301")},
                               {QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.30.01")}};
    const QVariantHash restos{{QStringLiteral("ANO_DOC"), QStringLiteral("2014")},
                              {QStringLiteral("CDFUNCAO"), QStringLiteral("12")},
                              {QStringLiteral("CDSUBFUNCAO"), QStringLiteral("361")},
                              {QStringLiteral("CDCATEC"), QStringLiteral("3.1.90.11.01")}};
    const auto isf = [](const char *v) { return QVariantHash{{QStringLiteral("ISF"), v ? QVariant(QLatin1String(v)) : QVariant()}}; };
    const auto banco = [](const char *b, const char *ag, const QVariant &dvag, const char *conta, const QVariant &dvconta,
                          const QVariant &fonte) {
        return QVariantHash{{QStringLiteral("BANCO"), QLatin1String(b)},     {QStringLiteral("AGENCIA"), QLatin1String(ag)},
                            {QStringLiteral("DVAGENCIA"), dvag},             {QStringLiteral("CONTA_XML"), QLatin1String(conta)},
                            {QStringLiteral("DVCONTA_XML"), dvconta},        {QStringLiteral("ISF"), fonte}};
    };
    return {
        // 1: the line's attribute, else the account's.
        {"111110100", isf("F"), 100, 0},
        {"111110100", isf("F"), 0, 30},
        {"111110100", isf(nullptr), 50, 0},
        {"111110100", isf("X"), 10, 0},
        {"111110200", isf(nullptr), 5, 0},
        // 2: function, subfunction, category, source.
        {"522920101", une(dotacao, fonte("001", "102")), 200, 0},
        {"522920101", une(dotacao, fonte("001", "102")), 0, 20},
        {"522920101", une(une(dotacao, {{QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.39.05")}}), fonte("001", "102")), 7, 0},
        {"522920101", une(dotacao, fonte("009", "999")), 3, 0}, // a source the court has no code for
        {"522920101", une(une(dotacao, {{QStringLiteral("CDFUNCAO"), QVariant()}}), fonte("001", "102")), 1, 0},
        // 3: revenue and source.
        {"621200000", une({{QStringLiteral("CODRE"), QStringLiteral("11120200")}}, fonte("001", "102")), 0, 80},
        {"621200000", une({{QStringLiteral("CODRE"), QStringLiteral("1112.02.00.01")}}, fonte("002", "200")), 0, 9},
        // 4 and 5: document year with the appropriation.
        {"522130100", une(restos, fonte("002", "200")), 40, 0},
        {"631100000", une(restos, fonte("002", "200")), 60, 0},
        // 6: bank account.
        {"111111901", banco("1", "1234", QStringLiteral(""), "123456789012", QStringLiteral("X"), QVariant()), 300, 0},
        {"111111901", banco("237", "654321", QStringLiteral("7"), "98765", QStringLiteral("0"), QStringLiteral("P")), 0, 45},
        {"111111901", banco("1", "1234", QStringLiteral("5"), "77", QVariant(), QStringLiteral("F")), 2, 0},
        // 7: source.
        {"821110100", fonte("001", "102"), 11, 0},
        {"821110100", fonte("009", "999"), 12, 0},
        {"821110100", {{QStringLiteral("VINGRUPO"), QVariant()}, {QStringLiteral("VINCODIGO"), QStringLiteral("102")}}, 13, 0},
        // An account without an information code.
        {"999999999", fonte("001", "102"), 4, 0},
    };
}

// BALCO|CONTACORRENTE|SALDO of each group of the balance query, per code and
// year; keys as the rules build them.
QStringList esperado(int codigo, int ano)
{
    const bool proprio = ano > 2014;
    switch (codigo) {
    case 1:
        // "1" and "2" come from a CHAR(2) CASE: blank-padded.
        return {"111110100|1 |70", "111110100|2 |50", "111110100|99|10", "111110200|99|5"};
    case 2:
        return proprio ? QStringList{"522920101|10301339030001102|180", "522920101|10301339030009999|3",
                                     "522920101|10301339039001102|7", "522920101|99|1"}
                       : QStringList{"522920101|103013390300102|180", "522920101|103013390390102|7", "522920101|99|4"};
    case 3:
        // A dotted revenue code is cut to its last 11 characters before the
        // points go.
        return proprio ? QStringList{"621200000|020001000002200|-9", "621200000|11120200000001102|-80"}
                       : QStringList{"621200000|0200010000200|-9", "621200000|111202000000102|-80"};
    case 4:
        return {proprio ? "522130100|201412361319011002200|40" : "522130100|2014123613190110200|40"};
    case 5:
        return {proprio ? "631100000|123613190110022002014|60" : "631100000|1236131901102002014|60"};
    case 6:
        // The attribute's CASE is CHAR(2) in Firebird: "1" and "2" carry a
        // blank, here at the end of the key (the balance file trims it).
        return {"111111901|00101234023456789012X1 |300", "111111901|2375432170000009876502 |-45", "111111901|99|2"};
    case 7:
        return proprio ? QStringList{"821110100|001102|11", "821110100|009999|12", "821110100|99|13"}
                       : QStringList{"821110100|0102|11", "821110100|99|25"};
    }
    return {};
}

}

// The current-account key expressions: the entries of the rules, and the PE
// "G" expressions run inside the current-account balance query over ledger
// lines of a year database.
class TesteExpressaoContaCorrente : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaTeste> m_sistema;
    std::unique_ptr<DialogoGravador> m_dialogo;
    std::unique_ptr<Tdm> m_dm;

    // One selection of the balance query for the accounts of information code
    // `tipo`, keyed by `chave`, as the current-account balance file builds it.
    static QString selecao(const QString &chave, const QString &tipo)
    {
        return QStringLiteral("SELECT CONDIA_TCE.BALCO, ") + chave
               + QStringLiteral("TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) AS TIPO, CONPLA_TCE.D_C, "
                                " (CAST(SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) AS DOUBLE PRECISION) - "
                                "CAST(SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS DOUBLE PRECISION)) AS SALDO "
                                "FROM CONDIA_TCE "
                                "INNER JOIN CONPLA_TCE ON (CONPLA_TCE.BALCO = CONDIA_TCE.BALCO) "
                                "LEFT JOIN TABUNIDADE ON (TABUNIDADE.CODLO = CONDIA_TCE.CODLO) "
                                "LEFT JOIN VINCODIGO ON (VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO "
                                "AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO) "
                                "WHERE (CONPLA_TCE.ESCRITURACAO = 'S') AND ")
               + tipo
               + QStringLiteral(" AND (CONDIA_TCE.UG IN (1)) AND (CONDIA_TCE.DATAE < '01.02.2015') "
                                "GROUP BY 1, 2, 3, 4");
    }

    static QString selecaoDoCodigo(int codigo, const QString &expressao)
    {
        return selecao(QStringLiteral("COALESCE((") + expressao + QStringLiteral("), '99') AS CONTACORRENTE, "),
                       QStringLiteral("(TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(%1)')").arg(codigo));
    }

    // BALCO|CONTACORRENTE|SALDO per row, or TIPO first with `comTipo`.
    QStringList executa(const QString &sql, bool comTipo = false)
    {
        Consulta q(m_dm->Conexao, sql);
        q.abre();
        QStringList r;
        while (q.proximo())
            r << (comTipo ? q.texto(QStringLiteral("TIPO")) + QLatin1Char('|') : QString())
                     + q.texto(QStringLiteral("BALCO")) + QLatin1Char('|') + q.texto(QStringLiteral("CONTACORRENTE"))
                     + QLatin1Char('|') + QString::number(q.real(QStringLiteral("SALDO")));
        return r;
    }

    std::shared_ptr<IPCASP> motorPE(int ano)
    {
        return TPCASP::Create(QStringLiteral("PE"), QString::number(ano), std::make_shared<TPCASPDataVORA>(*m_dm));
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

        ConexaoFirebird &c = m_dm->Conexao;
        c.executa(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
                                 "VALUES ('001', '102', 'RECURSOS PROPRIOS', '0102')"));
        c.executa(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
                                 "VALUES ('002', '200', 'FUNDEB', '0200')"));
        for (const auto &conta : CONTAS)
            c.executa(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, ESPECIFIC, "
                                     "IDENTIFICADOR_SUP_FINAN) VALUES (?, 'CONTA', 'D', 'S', ?, ?)"),
                      {QLatin1String(conta.balco), QStringLiteral("(%1) CC").arg(conta.codigo),
                       conta.isf ? QVariant(QLatin1String(conta.isf)) : QVariant()});
        c.executa(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO) "
                                 "VALUES ('999999999', 'SEM CONTA CORRENTE', 'D', 'S')"));

        int id = 0;
        for (const Linha &l : linhas()) {
            QStringList nomes{QStringLiteral("ID"), QStringLiteral("UG"), QStringLiteral("DATAE"), QStringLiteral("IE"),
                              QStringLiteral("BALCO"), QStringLiteral("DEBIT"), QStringLiteral("CREDI")};
            QVariantList valores{++id, 1, QDate(2015, 1, 10), 5, l.balco, l.debito, l.credito};
            for (auto v = l.colunas.cbegin(); v != l.colunas.cend(); ++v) {
                nomes << v.key();
                valores << v.value();
            }
            c.executa(QStringLiteral("INSERT INTO CONDIA_TCE (%1) VALUES (%2)")
                          .arg(nomes.join(QLatin1Char(',')), QStringList(nomes.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                      valores);
        }
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        QVERIFY2(m_dialogo->registros.isEmpty(), qPrintable(m_dialogo->textos().join(QLatin1Char('\n'))));
    }

    void entradas_data()
    {
        QTest::addColumn<QString>("ufPlano");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QVariant>("esperado"); // ANTES when the caller's value stays
        const QVariant antes(ANTES);
        const QString PE = QStringLiteral("PE");
        QTest::newRow("PE 2015 source") << PE << 2015 << 7 << "G" << QVariant(QStringLiteral("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "));
        QTest::newRow("PE 2014 source") << PE << 2014 << 7 << "G" << QVariant(QStringLiteral("VINCODIGO.VINCODIGO_TCE "));
        QTest::newRow("PE bank columns")
            << PE << 2015 << 6 << "A"
            << QVariant(QStringList{"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"});
        QTest::newRow("PE code 0 select")
            << PE << 2015 << 0 << "S"
            << QVariant(QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "));
        QTest::newRow("PE code 0 group carries an alias")
            << PE << 2015 << 0 << "G"
            << QVariant(QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE   WHEN coalesce(CONDIA_TCE.ISF, "
                                       "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, "
                                       "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END  AS ISF "));
        QTest::newRow("PE 2014 revenue")
            << PE << 2014 << 3 << "G"
            << QVariant(QStringLiteral("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"));
        QTest::newRow("PE code 5 columns as code 4")
            << PE << 2015 << 5 << "A"
            << QVariant(QStringList{"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"});
        QTest::newRow("PE code 8") << PE << 2015 << 8 << "G" << antes;
        QTest::newRow("PE code 8 columns") << PE << 2015 << 8 << "A" << antes;
        QTest::newRow("PE negative code") << PE << 2015 << -1 << "S" << antes;
        QTest::newRow("PE format in lower case") << PE << 2015 << 1 << "g" << antes;
        QTest::newRow("PE format of other states") << PE << 2015 << 1 << "TCEG" << antes;
        QTest::newRow("standard rules have no G") << "SP" << 2015 << 3 << "G" << antes;
        QTest::newRow("common entry, columns") << "CE" << 2015 << 12 << "A" << QVariant(QStringList{"UG", "BALCO", "ISF"});
        QTest::newRow("common entry, any code")
            << "RS" << 2015 << 40 << "G"
            << QVariant(QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"));
        QTest::newRow("common entry, select")
            << "SC" << 2013 << 0 << "S"
            << QVariant(QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "));
        QTest::newRow("common entry, other format") << "SC" << 2015 << 1 << "TCES" << antes;
    }
    void entradas()
    {
        QFETCH(QString, ufPlano);
        QFETCH(int, ano);
        QFETCH(int, codigo);
        QFETCH(QString, formato);
        QFETCH(QVariant, esperado);
        QVariant resultado(ANTES);
        const bool escreveu = RegrasContaCorrente::Para(ufPlano, ano).Expressao(codigo, formato, resultado);
        QCOMPARE(escreveu, esperado != QVariant(ANTES));
        QCOMPARE(resultado.metaType(), esperado.metaType());
        QCOMPARE(resultado, esperado);
    }

    // The engine answers by its plan UF: PE's own chart, or the standard one.
    void pelaUFDoPlano()
    {
        ConexaoFirebird definicoes;
        definicoes.parametros.banco = m_sistema->pasta() + QStringLiteral("dados/VORA_8/TABDEF/TCE_PCASP.FDB");
        definicoes.parametros.usuario = QStringLiteral("SYSDBA");
        QVariant resultado(ANTES);
        QVERIFY(motorPE(2015)->ExpressaoContaCorrente(7, QStringLiteral("G"), resultado));
        QCOMPARE(resultado, QVariant(QStringLiteral("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ")));

        definicoes.executa(QStringLiteral("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'S' WHERE UF = 'PE'"));
        const auto restaura = qScopeGuard([&definicoes] {
            definicoes.executa(QStringLiteral("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'N' WHERE UF = 'PE'"));
        });
        const std::shared_ptr<IPCASP> padrao = motorPE(2015);
        QCOMPARE(padrao->UFPlano(), QStringLiteral("SP"));
        QVERIFY(!padrao->ExpressaoContaCorrente(7, QStringLiteral("G"), resultado));
        QCOMPARE(resultado, QVariant(QStringLiteral("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ")));
    }

    void chavesNoBalancete_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("ano");
        for (int ano : {2014, 2015})
            for (int codigo = 1; codigo <= 7; ++codigo)
                QTest::addRow("code %d, %d", codigo, ano) << codigo << ano;
    }
    void chavesNoBalancete()
    {
        QFETCH(int, codigo);
        QFETCH(int, ano);
        QVariant expressao;
        QVERIFY(motorPE(ano)->ExpressaoContaCorrente(codigo, QStringLiteral("G"), expressao));
        QCOMPARE(expressao.metaType(), QMetaType::fromType<QString>());
        QCOMPARE(executa(selecaoDoCodigo(codigo, expressao.toString()) + QStringLiteral(" ORDER BY 1, 2")),
                 esperado(codigo, ano));
    }

    // The seven expressions and the selection of the accounts without an
    // information code in one UNION, as the balance file sends them.
    void balanceteCompleto_data()
    {
        QTest::addColumn<int>("ano");
        QTest::newRow("2014") << 2014;
        QTest::newRow("2015") << 2015;
    }
    void balanceteCompleto()
    {
        QFETCH(int, ano);
        const std::shared_ptr<IPCASP> pcasp = motorPE(ano);
        QStringList selecoes;
        QStringList linhasEsperadas;
        QVariant expressao;
        for (int codigo = 1; codigo <= 7; ++codigo) {
            QVERIFY(pcasp->ExpressaoContaCorrente(codigo, QStringLiteral("G"), expressao));
            selecoes << selecaoDoCodigo(codigo, expressao.toString());
            for (const QString &l : esperado(codigo, ano))
                linhasEsperadas << QStringLiteral("(%1)|").arg(codigo) + l;
        }
        selecoes << selecao(QStringLiteral("  '99' AS CONTACORRENTE, "),
                            QStringLiteral("((CONPLA_TCE.ESPECIFIC = '') OR (CONPLA_TCE.ESPECIFIC IS NULL))"))
                        .replace(QStringLiteral("TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) AS TIPO"),
                                 QStringLiteral("  '(99)' AS TIPO"));
        linhasEsperadas << QStringLiteral("(99)|999999999|99|4");

        QStringList obtidas = executa(selecoes.join(QStringLiteral(" UNION ")), true);
        obtidas.sort();
        linhasEsperadas.sort();
        QCOMPARE(obtidas, linhasEsperadas);
    }
};

QTEST_GUILESS_MAIN(TesteExpressaoContaCorrente)
#include "tst_expressaocontacorrente.moc"
