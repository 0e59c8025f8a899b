/*
 * Checks what ConsultasCadastro's agent, technician and unit lists and lookups return on a test
 * year database. initTestCase loads agents, responsible technicians, units, appropriations and one
 * commitment. Each test fills a ConjuntoDados through one ConsultasCadastro function and reads one
 * column back with coluna. Option numbers in the data rows are cast to Opcao. anoInvalido checks
 * that an ill-formed year raises ErroLumar instead of running a query.
 */
#include "SistemaContabilTeste.h"

#include "registers/ConsultasCadastro.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QTest>

#include <memory>

using ConsultasCadastro::Opcao;

namespace {

// One column of every row of a dataset, as text.
QStringList coluna(ConjuntoDados &cds, const QString &campo)
{
    QStringList r;
    // Opens the dataset, then walks from the first row until eof, in the order the query returns.
    cds.abre();
    for (cds.primeiro(); !cds.eof(); cds.proximo())
        r << cds.texto(campo);
    return r;
}

}

// The lists and lookups of the registers on a year database: what they find
// for each option and text, and that a typed text is only ever a value.
class TesteConsultasCadastro : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Created after the program folder is set; every dataset below runs on its Conexao.
    std::unique_ptr<Tdm> m_dm;

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        // Agent TIPO codes '1', '3', '6' and '5' are the offices read in tipoDoAgente. Agent 4's
        // name holds a quote (doubled in the SQL) and "%" for the literal-text cases.
        m_sistema->executa(QStringLiteral(
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (1, 'JOÃO DA SILVA', '1');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (2, 'JOSÉ SILVEIRA', '3');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (3, 'MARIA JO SILVA', '6');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (4, 'ANA D''ÁVILA 100%', '5');\n"
            "INSERT INTO TCEPI_RESPOSANVEL (CODIGO, NOME, TIPO) VALUES (1, 'JOSEFA CONTADORA', '1');\n"
            "INSERT INTO TCEPI_RESPOSANVEL (CODIGO, NOME, TIPO) VALUES (2, 'PEDRO TÉCNICO', '2');\n"
            // units: two with appropriations, one only with extra ones, one of
            // previous-year commitments, one of PODER 99
            "INSERT INTO TABUNIDADE (CODLO, PODER, NOME) VALUES ('0201001', '02', 'GABINETE DO PREFEITO');\n"
            "INSERT INTO TABUNIDADE (CODLO, PODER, NOME) VALUES ('0202001', '02', 'SECRETARIA DE SAÚDE');\n"
            "INSERT INTO TABUNIDADE (CODLO, PODER, NOME) VALUES ('0203001', '02', 'SÓ EXTRA');\n"
            "INSERT INTO TABUNIDADE (CODLO, PODER, NOME) VALUES ('0101001', '01', 'CÂMARA MUNICIPAL');\n"
            "INSERT INTO TABUNIDADE (CODLO, PODER, NOME) VALUES ('9901001', '99', 'INTRA-ORÇAMENTÁRIA');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '0201001', 'N');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 1, '0202001', 'N');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, '0202001', 'N');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (4, 1, '0203001', 'S');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (5, 1, '9901001', 'N');\n"
            "INSERT INTO DESPES (PKEMP, FICHA, VADEM, CODLO_ANT) VALUES (1, 1, 10, '0101001');\n"));
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        m_sistema.reset();
    }

    // The agent lookup: option 1 by code (digits only), 2 by the beginning of
    // the name with ";" pieces that must also occur, 3 anywhere in the name;
    // case does not matter and a quote, "%" or "_" typed is looked for as it is.
    void pesquisaAgentes_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        // With option 2, an empty text lists all four agents.
        QTest::newRow("blank lists all") << 2 << QString() << QStringList{"1", "2", "3", "4"};
        QTest::newRow("code") << 1 << QStringLiteral("3") << QStringList{"3"};
        // Option 1 takes digits only, so "3 OR 1=1" returns nothing instead of every row.
        QTest::newRow("code not a number") << 1 << QStringLiteral("3 OR 1=1") << QStringList{};
        // Only JOÃO DA SILVA both begins with JO and contains SILVA. JOSÉ SILVEIRA lacks SILVA,
        // and MARIA JO SILVA does not begin with JO.
        QTest::newRow("begins JO;SILVA") << 2 << QStringLiteral("JO;SILVA") << QStringList{"1"};
        QTest::newRow("begins lower case") << 2 << QStringLiteral("jo") << QStringList{"1", "2"};
        QTest::newRow("contains") << 3 << QStringLiteral("jo") << QStringList{"1", "2", "3"};
        QTest::newRow("contains quote") << 3 << QStringLiteral("d'á") << QStringList{"4"};
        // "0%" matches only "100%" in agent 4's name, and "_" matches no name, so neither acts as
        // a wildcard.
        QTest::newRow("percent is literal") << 3 << QStringLiteral("0%") << QStringList{"4"};
        QTest::newRow("underscore is literal") << 3 << QStringLiteral("_") << QStringList{};
    }
    void pesquisaAgentes()
    {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        ConjuntoDados q(QStringLiteral("Query1"), m_dm->Conexao);
        ConsultasCadastro::pesquisaAgentes(q, Opcao(opcao), texto);
        QCOMPARE(coluna(q, QStringLiteral("CODIGO")), codigos);
    }

    // The office as text: the lookup names '6' OUTROS, the window's list leaves it empty.
    void tipoDoAgente()
    {
        ConjuntoDados q(QStringLiteral("Query1"), m_dm->Conexao);
        // Rows come in CODIGO order: codes '1' PREFEITO, '3' VEREADOR, '6' and '5' SECRETARIO
        // MUNICIPAL. Only code '6' differs: OUTROS here, empty in listaAgentes.
        ConsultasCadastro::pesquisaAgentes(q, Opcao::ComecaCom, {});
        QCOMPARE(coluna(q, QStringLiteral("TIPO")),
                 (QStringList{"PREFEITO", "VEREADOR", "OUTROS", "SECRETARIO MUNICIPAL"}));
        ConjuntoDados lista(QStringLiteral("cdsLista"), m_dm->Conexao);
        ConsultasCadastro::listaAgentes(lista, false, {});
        QCOMPARE(coluna(lista, QStringLiteral("TIPO")), (QStringList{"PREFEITO", "VEREADOR", "", "SECRETARIO MUNICIPAL"}));
        ConjuntoDados tecnicos(QStringLiteral("cdsLista"), m_dm->Conexao);
        ConsultasCadastro::listaTecnicos(tecnicos, false, {});
        // Technician codes '1' and '2' read as CONTADOR and TÉCNICO DE CONTABILIDADE.
        QCOMPARE(coluna(tecnicos, QStringLiteral("TIPO")), (QStringList{"CONTADOR", "TÉCNICO DE CONTABILIDADE"}));
    }

    // The " Visualizar " search: by code, or a name containing the text as typed.
    void listaAgentes_data()
    {
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("name") << false << QStringLiteral("SILVA") << QStringList{"1", "3"};
        // Unlike pesquisaAgentes, this name search is case-sensitive, so "silva" finds nothing.
        QTest::newRow("name case as typed") << false << QStringLiteral("silva") << QStringList{};
        QTest::newRow("quote") << false << QStringLiteral("D'ÁVILA") << QStringList{"4"};
        QTest::newRow("code") << true << QStringLiteral("2") << QStringList{"2"};
        QTest::newRow("code not a number") << true << QStringLiteral("2; DELETE") << QStringList{};
        // A blank code lists every agent, and a code with non-digits returns nothing.
        QTest::newRow("blank") << true << QStringLiteral(" ") << QStringList{"1", "2", "3", "4"};
    }
    void listaAgentes()
    {
        QFETCH(bool, porCodigo);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        ConjuntoDados lista(QStringLiteral("cdsLista"), m_dm->Conexao);
        ConsultasCadastro::listaAgentes(lista, porCodigo, texto);
        QCOMPARE(coluna(lista, QStringLiteral("CODIGO")), codigos);
    }

    // The units of the year: appropriations that are not extra and the
    // previous-year units of commitments, without repeats, by PODER.
    void pesquisaUnidades_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("unidades");
        // 0101001 comes from the commitment's CODLO_ANT, 0203001 is left out because its only
        // appropriation is extra, and 0202001 appears once despite two appropriations. The order
        // follows PODER: 01, 02, 02, 99.
        QTest::newRow("all") << 1 << QString() << QStringList{"0101001", "0201001", "0202001", "9901001"};
        QTest::newRow("code prefix") << 1 << QStringLiteral("0201") << QStringList{"0201001"};
        // The code is matched as a plain prefix, so "_" is not a one-character wildcard.
        QTest::newRow("code is not a pattern") << 1 << QStringLiteral("02_1") << QStringList{};
        QTest::newRow("name begins") << 2 << QStringLiteral("sec") << QStringList{"0202001"};
        QTest::newRow("name contains") << 3 << QStringLiteral("municipal") << QStringList{"0101001"};
    }
    void pesquisaUnidades()
    {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(QStringList, unidades);
        ConjuntoDados q(QStringLiteral("Query1"), m_dm->Conexao);
        ConsultasCadastro::pesquisaUnidades(q, QStringLiteral("2015"), Opcao(opcao), texto);
        QCOMPARE(coluna(q, QStringLiteral("CODLO")), unidades);
    }

    void anoInvalido()
    {
        ConjuntoDados q(QStringLiteral("Query1"), m_dm->Conexao);
        // A year that is not plain digits raises ErroLumar instead of running the query.
        QVERIFY_THROWS_EXCEPTION(ErroLumar, ConsultasCadastro::pesquisaUnidades(q, QStringLiteral("15'"), Opcao::Codigo, {}));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TesteConsultasCadastro)
#include "tst_consultascadastro.moc"
