/*
 * Checks AcertoEnvio's send-month corrections, its lookups and the editor-path setting against one
 * test database shared by every test function. initTestCase builds the system, sets the program
 * folder, opens a Tdm and loads FIXTURE. Each executa row runs one correction and compares the
 * returned status, message, title and row count. It then diffs the kind's table, read through
 * estado before and after the call, to see exactly which rows changed. Changes made by earlier
 * rows stay in the database, but each row compares only against the state just before its own
 * call.
 */
#include "SistemaContabilTeste.h"

#include "registers/AcertoEnvio.h"
#include "registers/CaminhoEditor.h"
#include "shell/ArquivoIni.h"
#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QTest>

#include <memory>

using Situacao = AcertoEnvio::Resultado::Situacao;

namespace {

// Gives each kind one or more rows with DT_INSERIR at 2015-01-01, and gives suppliers REF values
// 01.2015 and 02.2015, so a correction shows up as a new value in estado. Link code '029' sits
// under two groups, so one code can match several rows.
const char *FIXTURE = R"(INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'GESTÃO', '2015-01-01');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', 'SAÚDE', '2015-01-01');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('2001', 'MANUTENÇÃO', '2015-01-01');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('2002', 'OBRAS', '2015-01-01');
INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0201001', 'GABINETE', '2015-01-01');
INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0202001', 'SAÚDE', '2015-01-01');
INSERT INTO DESORC (CODLO, PROJATIV) VALUES ('0201001', '2001');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, CATEC, DT_INSERIR) VALUES (10, 1, '0201001', 'N', '33903000', '2015-01-01');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, CATEC, DT_INSERIR) VALUES (11, 1, '0201001', 'N', '33903900', '2015-01-01');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('100', '029', 'SAÚDE 15%', '2015-01-01');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('200', '029', 'SAÚDE 15%', '2015-01-01');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('100', '001', 'ORDINÁRIOS', '2015-01-01');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, DT_INSERIR) VALUES (20, 1, '1112020000', 'N', '2015-01-01');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, DT_INSERIR) VALUES (21, 1, '1112040000', 'N', '2015-01-01');
INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('12345678000195', '01.2015', 'PAPELARIA');
INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('98765432000198', '02.2015', 'OFICINA');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, DT_INSERIR) VALUES ('12345-6', 1, '001', '2015-01-01');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, DT_INSERIR) VALUES ('99999-0', 1, '001', '2015-01-01');
)";

// Table, column and key of each kind, to read what changed.
struct Alvo
{
    // tabela is the kind's table and coluna the value a correction rewrites (REF for suppliers).
    // chave is an SQL expression naming each row; for links it joins VINGRUPO and VINCODIGO
    // because the code alone repeats across groups.
    const char *tabela, *coluna, *chave;
};
// Keyed by the same kind names that AcertoEnvio::tipos returns, as referencias checks.
const QHash<QString, Alvo> ALVOS{
    {"program", {"TABPROGRAMA", "DT_INSERIR", "PROGRAMA"}},
    {"action", {"TABPROJATIV", "DT_INSERIR", "PROJATIV"}},
    {"unit", {"TABUNIDADE", "DT_INSERIR", "CODLO"}},
    {"appropriation", {"DESDIS", "DT_INSERIR", "FICHA"}},
    {"link", {"VINCODIGO", "DT_INSERIR", "VINGRUPO||VINCODIGO"}},
    {"revenue", {"RECDIS", "DT_INSERIR", "FICHA"}},
    {"supplier", {"SAGRES_FORNECEDOR", "REF", "CPFCNPJ"}},
    {"account", {"DESCON", "DT_INSERIR", "CONTA"}},
};

}

// The send-month corrections: a typed code finds exactly its rows or
// nothing, whatever it holds, and the message says which.
class TesteAcertoEnvio : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Created once in initTestCase; its Conexao serves every AcertoEnvio call and every Consulta
    // here.
    std::unique_ptr<Tdm> m_dm;

    // Every row of the kind's table as "key=value", in key order.
    QStringList estado(const QString &tipo) const
    {
        const Alvo a = ALVOS.value(tipo);
        QStringList r;
        // The SQL is built only from the fixed ALVOS strings, never from a row's typed id. For
        // example, the link row of group 100 reads "100029=2015-01-01". ORDER BY 1 sorts by that
        // text, so a row's mudou list must be given in this key order.
        for (const QVariant &v : m_sistema->coluna(QStringLiteral("SELECT %1 || '=' || %2 FROM %3 ORDER BY 1")
                                                       .arg(QLatin1String(a.chave), QLatin1String(a.coluna),
                                                            QLatin1String(a.tabela))))
            r << v.toString();
        return r;
    }

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        // The program folder is set before the Tdm is created, and the fixture is run last on the
        // system built just above.
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_sistema->executa(QString::fromUtf8(FIXTURE));
    }

    void cleanupTestCase()
    {
        // Released in the reverse order of creation: the connection first, then the system.
        m_dm.reset();
        m_sistema.reset();
    }

    void referencias()
    {
        // The client year read from the connection is the year of the fixture. referencias turns
        // it into twelve "MM.YYYY" texts, from 01.2015 to 12.2015.
        QCOMPARE(AcertoEnvio::anoCliente(m_dm->Conexao), QStringLiteral("2015"));
        const QStringList r = AcertoEnvio::referencias(QStringLiteral("2015"));
        QCOMPARE(r.size(), 12);
        QCOMPARE(r.first(), QStringLiteral("01.2015"));
        QCOMPARE(r.last(), QStringLiteral("12.2015"));
        QCOMPARE(AcertoEnvio::tipos(), (QStringList{"program", "action", "unit", "appropriation", "link", "revenue",
                                                    "supplier", "account"}));
    }

    // Each kind with a known code, codes that are not there (a quote, SQL
    // text, "29" for "029", letters in a FICHA, a text longer than the
    // column), a blank code and a bad reference.
    void executa_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("mensagem");
        // Each entry is a whole estado line that must be new after the call, e.g.
        // "0002=2015-03-01".
        QTest::addColumn<QStringList>("mudou"); // the rows changed, as key=value

        // The expected messages come from the kind's own Secao: naoEncontrado when a code matches
        // nothing, prompt when the code is refused outright.
        const auto secao = [](const char *t) { return *AcertoEnvio::secao(QLatin1String(t)); };
        const QString ok = AcertoEnvio::mensagemSucesso();
        // Recusado means the input was refused before any lookup (blank code, non-digits for a
        // FICHA, a reference outside the year). NaoEncontrado means the lookup ran and matched
        // nothing.
        const int alterado = int(Situacao::Alterado), recusado = int(Situacao::Recusado),
                  nao = int(Situacao::NaoEncontrado);
        const QString naoPrograma = secao("program").naoEncontrado;
        // A successful correction writes the first day of the reference month: "03.2015" becomes
        // 2015-03-01 in DT_INSERIR of program 0002, one row.
        QTest::newRow("program") << "program" << "0002" << "03.2015" << alterado << ok << QStringList{"0002=2015-03-01"};
        // A quote or SQL text is not refused; it is looked up as a literal code, finds nothing and
        // changes no row.
        QTest::newRow("program with a quote") << "program" << "0002'" << "03.2015" << nao << naoPrograma << QStringList{};
        QTest::newRow("program as SQL") << "program" << "0002' OR '1'='1" << "03.2015" << nao << naoPrograma
                                        << QStringList{};
        QTest::newRow("program unknown") << "program" << "0099" << "03.2015" << nao << naoPrograma << QStringList{};
        // A single space counts as blank, so the code is refused with the section's prompt.
        QTest::newRow("program blank") << "program" << " " << "03.2015" << recusado << secao("program").prompt
                                       << QStringList{};
        // "13.2015" is not among referencias("2015"), and "03.2014" is outside the year 2015 that
        // executa receives, so both are refused with the same message.
        QTest::newRow("bad reference") << "program" << "0002" << "13.2015" << recusado
                                       << AcertoEnvio::mensagemSemReferencia() << QStringList{};
        QTest::newRow("reference of another year") << "program" << "0002" << "03.2014" << recusado
                                                   << AcertoEnvio::mensagemSemReferencia() << QStringList{};
        QTest::newRow("reference as SQL") << "program" << "0002" << "03.2015' WHERE 1=1 --" << recusado
                                          << AcertoEnvio::mensagemSemReferencia() << QStringList{};
        QTest::newRow("action") << "action" << "2002" << "12.2015" << alterado << ok << QStringList{"2002=2015-12-01"};
        // A code longer than the PROJATIV column is simply not found rather than raising an error.
        QTest::newRow("action too long") << "action" << "2002000000000" << "12.2015" << nao
                                         << secao("action").naoEncontrado << QStringList{};
        QTest::newRow("unit") << "unit" << "0202001" << "05.2015" << alterado << ok << QStringList{"0202001=2015-05-01"};
        // "%" is matched as itself, not as a wildcard that would reach 0202001.
        QTest::newRow("unit with percent") << "unit" << "0202%" << "05.2015" << nao << secao("unit").naoEncontrado
                                           << QStringList{};
        QTest::newRow("appropriation") << "appropriation" << "11" << "02.2015" << alterado << ok
                                       << QStringList{"11=2015-02-01"};
        // FICHA codes must be digits, so letters or SQL are refused. A 20-digit number still
        // passes that check and is merely not found.
        QTest::newRow("appropriation with letters") << "appropriation" << "11A" << "02.2015" << recusado
                                                    << secao("appropriation").prompt << QStringList{};
        QTest::newRow("appropriation as SQL") << "appropriation" << "11 OR 1=1" << "02.2015" << recusado
                                              << secao("appropriation").prompt << QStringList{};
        QTest::newRow("appropriation unknown") << "appropriation" << "99" << "02.2015" << nao
                                               << secao("appropriation").naoEncontrado << QStringList{};
        QTest::newRow("appropriation huge") << "appropriation" << "99999999999999999999" << "02.2015" << nao
                                            << secao("appropriation").naoEncontrado << QStringList{};
        // One link code updates its rows in every group, two here; "29" is not padded to "029" and
        // finds nothing.
        QTest::newRow("link, every group") << "link" << "029" << "04.2015" << alterado << ok
                                           << QStringList{"100029=2015-04-01", "200029=2015-04-01"};
        QTest::newRow("link 29 for 029") << "link" << "29" << "04.2015" << nao << secao("link").naoEncontrado
                                         << QStringList{};
        QTest::newRow("link blank") << "link" << "" << "04.2015" << recusado << secao("link").prompt << QStringList{};
        QTest::newRow("revenue") << "revenue" << "21" << "06.2015" << alterado << ok << QStringList{"21=2015-06-01"};
        // Revenue uses a numeric FICHA like appropriations, so a quote is refused instead of
        // looked up.
        QTest::newRow("revenue with a quote") << "revenue" << "21'" << "06.2015" << recusado << secao("revenue").prompt
                                              << QStringList{};
        // For suppliers, REF receives the reference text itself ("03.2015"), not a date. Only the
        // whole CPFCNPJ matches, so a prefix finds nothing.
        QTest::newRow("supplier") << "supplier" << "98765432000198" << "03.2015" << alterado << ok
                                  << QStringList{"98765432000198=03.2015"};
        QTest::newRow("supplier in part") << "supplier" << "98765432" << "03.2015" << nao
                                          << secao("supplier").naoEncontrado << QStringList{};
        QTest::newRow("account") << "account" << "99999-0" << "07.2015" << alterado << ok
                                 << QStringList{"99999-0=2015-07-01"};
        QTest::newRow("account as SQL") << "account" << "x' OR CONTA LIKE '%" << "07.2015" << nao
                                        << secao("account").naoEncontrado << QStringList{};
    }
    void executa()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, id);
        QFETCH(QString, referencia);
        QFETCH(int, situacao);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, mudou);
        // Snapshot taken just before the call, because earlier rows may already have changed this
        // table.
        const QStringList antes = estado(tipo);
        const AcertoEnvio::Resultado r =
            AcertoEnvio::executa(m_dm->Conexao, *AcertoEnvio::secao(tipo), id, referencia, QStringLiteral("2015"));
        QCOMPARE(int(r.situacao), situacao);
        QCOMPARE(r.caixa.texto, mensagem);
        QCOMPARE(r.caixa.titulo, QStringLiteral("ATENÇÃO"));
        // The reported row count must equal the number of rows found changed, e.g. 2 for the link
        // code 029.
        QCOMPARE(r.linhas, qint64(mudou.size()));
        const QStringList depois = estado(tipo);
        QStringList diferentes;
        // Keeps each line present after the call but absent before, which yields each changed row
        // with its new value in estado's order.
        for (const QString &linha : depois)
            if (!antes.contains(linha))
                diferentes << linha;
        QCOMPARE(diferentes, mudou);
        // The table keeps its row count, so a correction only rewrites existing rows.
        QCOMPARE(depois.size(), antes.size());
    }

    // The lookups: the base query alone, or with the section's condition
    // and the typed text as a bound pattern ("%" and "_" literal).
    void consultas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        // copiados holds the colunaCopiada values the lookup returns, sorted.
        QTest::addColumn<QStringList>("copiados");
        QTest::newRow("programs, all") << "program" << "" << QStringList{"0001", "0002"};
        // "2" finds only 0002; "200" finds both actions. "3903900" finds appropriation 11 through
        // its CATEC 33903900.
        QTest::newRow("programs") << "program" << "2" << QStringList{"0002"};
        QTest::newRow("actions") << "action" << "200" << QStringList{"2001", "2002"};
        QTest::newRow("units") << "unit" << "0201" << QStringList{"0201001"};
        QTest::newRow("units, percent literal") << "unit" << "%" << QStringList{};
        QTest::newRow("appropriations by element") << "appropriation" << "3903900" << QStringList{"11"};
        // Lower-case "saúde", accent included, finds both SAÚDE 15% rows. A quote or "_" matches
        // nothing.
        QTest::newRow("links by name") << "link" << "saúde" << QStringList{"029", "029"};
        QTest::newRow("links, quote") << "link" << "'" << QStringList{};
        QTest::newRow("links, underscore literal") << "link" << "_" << QStringList{};
        QTest::newRow("revenue") << "revenue" << "11120400" << QStringList{"21"};
    }
    void consultas()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(QStringList, copiados);
        const AcertoEnvio::Secao &s = *AcertoEnvio::secao(tipo);
        // consulta returns the SQL plus an optional pattern, and the pattern is present exactly
        // when the text is not empty.
        const AcertoEnvio::ComandoConsulta c = AcertoEnvio::consulta(s, texto);
        QCOMPARE(c.padrao.has_value(), !texto.isEmpty());
        Consulta q(m_dm->Conexao, c.sql);
        // The typed text reaches the query only as the bound PESQUISA value, never inside the SQL
        // string.
        if (c.padrao)
            q.parametro(QStringLiteral("PESQUISA"), *c.padrao);
        q.abre();
        QStringList r;
        while (q.proximo())
            r << q.texto(s.colunaCopiada);
        // Sorted because only the set of values is checked, not the query's row order.
        r.sort();
        QCOMPARE(r, copiados);
    }

    // BLOCO_NOTAS of [TCEPE_2014] in VORA.INI: written and read back, the
    // other lines kept; only an executable is accepted as the editor.
    void caminhoEditor()
    {
        // ANO of section VORA is read first to show that writing the editor leaves other keys of
        // the same file as they were.
        const QString antes = ArquivoIni(ArquivoVora()).valor(QStringLiteral("VORA"), QStringLiteral("ANO"));
        // Nothing is stored until grava runs, so le returns an empty string.
        QCOMPARE(CaminhoEditor::le(), QString());
        CaminhoEditor::grava(QStringLiteral("/usr/bin/mousepad"));
        QCOMPARE(CaminhoEditor::le(), QStringLiteral("/usr/bin/mousepad"));
        QCOMPARE(ArquivoIni(ArquivoVora()).valor(QStringLiteral("VORA"), QStringLiteral("ANO")), antes);
        // validaPrograma returns an empty text for an acceptable program and a message otherwise.
        // The INI file (not executable) and a directory both get a message.
        QVERIFY(CaminhoEditor::validaPrograma(QStringLiteral("/bin/sh")).isEmpty());
        QVERIFY(!CaminhoEditor::validaPrograma(ArquivoVora()).isEmpty());
        QVERIFY(!CaminhoEditor::validaPrograma(QStringLiteral("/tmp")).isEmpty());
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TesteAcertoEnvio)
#include "tst_acertoenvio.moc"
