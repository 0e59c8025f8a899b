/*
 * Exercises the relationship registers against a seeded test database. It covers the court code
 * tables, read from files or built from defaults, and the list filter and code lookup over them.
 * It also covers the rows each page query returns, the entity items, and the saves. FIXTURE seeds
 * entities, units, revenue and expense sheets, deductions and funding links. The tests reach the
 * database through the Tdm connection that backs every ConjuntoDados, and also through separate
 * ConexaoFirebird transactions in travas and in the conflict case. The save tests require that a
 * refused or failing save writes nothing, keeps its edits pending, and writes them when retried.
 */
#include "SistemaContabilTeste.h"

#include "registers/Relacionamentos.h"
#include "registers/TabelaTribunal.h"
#include "shell/ConexaoFirebird.h"
#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/PacoteDados.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"
#include "shell/Transacao.h"

#include <QFile>
#include <QTest>

#include <memory>

using Relacionamentos::Pagina;

namespace {

// Opens the data set and walks it from first to eof, collecting one field as text. The order is
// that of the data set's query, so the comparisons also check the page's sort.
QStringList coluna(ConjuntoDados &cds, const QString &campo)
{
    QStringList r;
    cds.abre();
    for (cds.primeiro(); !cds.eof(); cds.proximo())
        r << cds.texto(campo);
    return r;
}

// Entity 1 ends with CODAUDESP 1101 and entity 2 with 1102, which codigos() later expects as "1101
// 1102". EXTRA sheets 1 and 3 carry a court account and sheet 2 has none. The RECDIS and DESDIS
// rows point at these sheets through FICHA_EXTRA, and the page tests depend on that.
const char *FIXTURE = R"(INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL', '2', 1102);
UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 1;
INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'GABINETE');
INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0101001', 'CÂMARA');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112020000', 'IPTU', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9510000000', 'DEDUÇÃO FUNDEB', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9520000000', 'OUTRA DEDUÇÃO', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('7000000001', 'CONSIGNAÇÃO INSS', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('7000000002', 'RETENÇÃO 3237', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('7000000003', 'SEM CONTA', 'S');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 1, '218810101');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 2, NULL);
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (2, 3, '218810199');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, '1112020000', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (7, 2, '1112020000', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (2, 1, '7000000001', 'S', 1, '212101', '218810101', '10000065', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, BALCO, EXP_TCE) VALUES (3, 1, '7000000002', 'S', 1, '323701', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, BALCO, EXP_TCE) VALUES (4, 1, '7000000003', 'S', 2, '212101', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, EXP_TCE) VALUES (5, 2, '7000000001', 'S', 3, '212101', '218810199', 'S');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (1, '9510000000', '9510000000');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (1, '9520000000', '9520000000', '9.5.2');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (7, '9510000000', '9510000000');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (10, 1, '0201001', 'S', 1, '212101', NULL, '20000065', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA, BALCO, EXP_TCE) VALUES (11, 1, '0201001', 'S', 1, '323701', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA, BALCO, RPROC, EXP_TCE) VALUES (12, 1, '0201001', 'S', 1, '321101', 'S', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA, BALCO, RPROC, EXP_TCE) VALUES (13, 1, '0201001', 'S', 1, '321102', 'N', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA, BALCO, EXP_TCE) VALUES (14, 1, '0201001', 'S', 2, '212101', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA, BALCO, EXP_TCE) VALUES (15, 2, '0101001', 'S', 3, '212101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (16, 1, '0201001', 'N');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('100', '001', 'RECURSOS ORDINÁRIOS', '13');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '029', 'SAÚDE');
)";

}

// The relationship tables: the court's lists, the rows each page shows, and
// the saves, which write all of their rows or none.
class TesteRelacionamentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Owns the shared connection used by every data set in these tests. It is released before the
    // test system in cleanupTestCase.
    std::unique_ptr<Tdm> m_dm;

    // trava and diario are SQL literals such as '2015-02-28' or NULL, and they are pasted into the
    // statement without quoting. Clearing both locks first lets the two entity codes be reset to
    // 1101 and 1102 in the same commit.
    void travas(const QString &trava, const QString &diario)
    {
        // Lifted and put back in one transaction, as the accounting system does.
        ConexaoFirebird c;
        c.parametros.banco = m_sistema->bancoAno();
        Transacao t(c);
        Consulta(t, QStringLiteral("UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL")).executa();
        Consulta(t, QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 1")).executa();
        Consulta(t, QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1102 WHERE EMPRESA = 2")).executa();
        Consulta(t, QStringLiteral("UPDATE CADCLI SET TRAVA = %1, TRAVADIARIO = %2").arg(trava, diario)).executa();
        t.commit();
    }
    // Reads the lock dates as "TRAVA TRAVADIARIO", with "-" for a null, for example "2015-02-28
    // -".
    QString cadcli() const
    {
        return m_sistema->valor(QStringLiteral("SELECT COALESCE(CAST(TRAVA AS VARCHAR(10)), '-') || ' ' || "
                                               "COALESCE(CAST(TRAVADIARIO AS VARCHAR(10)), '-') FROM CADCLI"));
    }
    // The CODAUDESP of every entity in EMPRESA order, for example "1101 1102".
    QString codigos() const
    {
        QStringList r;
        for (const QVariant &v : m_sistema->coluna(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA")))
            r << v.toString();
        return r.join(u' ');
    }

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_sistema->executa(QString::fromUtf8(FIXTURE));
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation: the data module before the test system its
        // connection points at.
        m_dm.reset();
        m_sistema.reset();
    }

    // A missing table of "08", "03" or "01" is written with the default rows
    // and read back as it was written (dashes, gaps in the codes); "15" has
    // no default.
    void tabelasPadrao()
    {
        // With the files removed, carrega must build "08", "03" and "01" from their defaults. For
        // "15" it must return false and leave no file behind.
        for (const char *tipo : {"08", "03", "01", "15"})
            QFile::remove(TabelaTribunal::caminho(QLatin1String(tipo)));
        PacoteDados receita, despesa, fontes, orcamentaria;
        QVERIFY(TabelaTribunal::carrega(receita, QStringLiteral("08")));
        QVERIFY(TabelaTribunal::carrega(despesa, QStringLiteral("03")));
        QVERIFY(TabelaTribunal::carrega(fontes, QStringLiteral("01")));
        QVERIFY(!TabelaTribunal::carrega(orcamentaria, QStringLiteral("15")));
        QVERIFY(!QFile::exists(TabelaTribunal::caminho(QStringLiteral("15"))));
        QCOMPARE(orcamentaria.registros(), 0);

        PacoteDados lido;
        lido.carrega(TabelaTribunal::caminho(QStringLiteral("08")));
        // The default revenue table has 26 rows and its codes are not contiguous: row 6 is
        // 10000057 and row 7 is 10000060, so a row index cannot be worked out from a code.
        QCOMPARE(lido.registros(), 26);
        QCOMPARE(lido.campos().at(0).largura, 256);
        QCOMPARE(lido.texto(6, QStringLiteral("CODIGO")), QStringLiteral("10000057"));
        QCOMPARE(lido.texto(7, QStringLiteral("CODIGO")), QStringLiteral("10000060"));
        QCOMPARE(lido.texto(22, QStringLiteral("CODIGO")), QStringLiteral("10000076"));
        // Revenue row 14 uses an en dash and expense row 14 a plain hyphen, so descriptions must
        // survive writing and reading character for character.
        QCOMPARE(lido.texto(14, QStringLiteral("DESCRICAO")), QStringLiteral("Consignações – INSS (Educação – demais)"));
        QCOMPARE(despesa.registros(), 26);
        QCOMPARE(despesa.texto(0, QStringLiteral("CODIGO")), QStringLiteral("20000051"));
        QCOMPARE(despesa.texto(2, QStringLiteral("DESCRICAO")), QStringLiteral("Consignações – ISS"));
        QCOMPARE(despesa.texto(14, QStringLiteral("DESCRICAO")), QStringLiteral("Consignações - INSS (Educação - demais)"));
        QCOMPARE(fontes.registros(), 23);
        QCOMPARE(fontes.texto(0, QStringLiteral("CODIGO")), QStringLiteral("05"));
        QCOMPARE(fontes.texto(22, QStringLiteral("DESCRICAO")), QStringLiteral("Outras Fontes"));
        QCOMPARE(fontes.texto(11, QStringLiteral("DESCRICAO")),
                 QStringLiteral("Recursos do Programa Dinheiro Direto na Escola – PDDE"));

        // A file that exists is read as it is, never replaced by the default.
        PacoteDados curta = TabelaTribunal::padrao(QStringLiteral("08"));
        // Only the first row is kept, so the file differs from the default. Getting a one-row set
        // back proves that the existing file was read.
        while (curta.registros() > 1)
            curta.removeLinha(1);
        curta.grava(TabelaTribunal::caminho(QStringLiteral("08")));
        QVERIFY(TabelaTribunal::carrega(receita, QStringLiteral("08")));
        QCOMPARE(receita.registros(), 1);
    }

    // The list filter: "9" alone, a description with or without a code, a
    // code alone (no filter).
    void filtroLista_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QStringList>("codigos");
        // Codes match by prefix: "9" keeps 9510, 9511 and 95110 and drops 1110. Descriptions match
        // regardless of case, so "fundeb" and "FUNDEB" both find the two FUNDEB rows, and "outras"
        // finds both rows that begin with Outras.
        QTest::newRow("9 alone") << "9" << " " << QStringList{"9510", "9511", "95110"};
        QTest::newRow("9 and description") << "9" << "fundeb" << QStringList{"9510", "95110"};
        QTest::newRow("code and description") << "95" << "FUNDEB" << QStringList{"9510", "95110"};
        QTest::newRow("description alone") << "" << "outras" << QStringList{"9511", "1110"};
        QTest::newRow("code alone does not filter") << "95" << "" << QStringList{"9510", "9511", "95110", "1110"};
        QTest::newRow("nothing") << "" << "" << QStringList{"9510", "9511", "95110", "1110"};
        // The quote and the percent sign are matched as plain characters. No description contains
        // "50%'", so the result is empty and % does not act as a wildcard.
        QTest::newRow("quote and percent are text") << "" << "50%'" << QStringList{};
    }
    void filtroLista()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QStringList, codigos);
        // padrao with an empty type gives no rows, since the "nothing" row finds exactly the four
        // appended. The added TIPO column lets "S" mark a synthetic row.
        PacoteDados t = TabelaTribunal::padrao(QString());
        t.adicionaCampo(QStringLiteral("TIPO"), PacoteDados::Tipo::Texto, 1);
        t.acrescenta({QStringLiteral("9510"), QStringLiteral("Dedução FUNDEB"), QStringLiteral("S")});
        t.acrescenta({QStringLiteral("9511"), QStringLiteral("Outras deduções"), QStringLiteral("A")});
        t.acrescenta({QStringLiteral("95110"), QStringLiteral("Dedução Fundeb analítica"), QStringLiteral("A")});
        t.acrescenta({QStringLiteral("1110"), QStringLiteral("Outras receitas"), QStringLiteral("A")});
        QStringList achados;
        for (int i : TabelaTribunal::filtra(t, codigo, descricao))
            achados << t.texto(i, QStringLiteral("CODIGO"));
        QCOMPARE(achados, codigos);
        // A synthetic row is known as such.
        QVERIFY(TabelaTribunal::sintetico(t, 0));
        QVERIFY(!TabelaTribunal::sintetico(t, 1));
        QVERIFY(!TabelaTribunal::sintetico(TabelaTribunal::padrao(QStringLiteral("08")), 0));
    }

    // A code is looked up by its digits: dots and blanks do not matter.
    void localizaPorDigitos()
    {
        const PacoteDados t = TabelaTribunal::padrao(QStringLiteral("08"));
        // Dots and blanks are dropped before digits are compared, so "1.0000.051" finds row 0 and
        // "10000079 " finds the last row, 25. A code absent from the table, or text with no digits
        // at all, gives -1.
        QCOMPARE(TabelaTribunal::localiza(t, QStringLiteral("1.0000.051")), 0);
        QCOMPARE(TabelaTribunal::localiza(t, QStringLiteral("10000079 ")), 25);
        QCOMPARE(TabelaTribunal::localiza(t, QStringLiteral("10000058")), -1);
        QCOMPARE(TabelaTribunal::localiza(t, QStringLiteral("...")), -1);
        // The bar text is 17 blanks, then the code, two spaces and the description. Passing false
        // leaves the code out, and an unknown code gives an empty string.
        QCOMPARE(TabelaTribunal::barra(t, QStringLiteral("1000.0052")),
                 QString(17, u' ') + QStringLiteral("10000052  Débitos de Tesouraria"));
        QCOMPARE(TabelaTribunal::barra(TabelaTribunal::padrao(QStringLiteral("01")), QStringLiteral("13"), false),
                 QString(17, u' ') + QStringLiteral("Recursos Ordinários - (Não vinculados)"));
        QCOMPARE(TabelaTribunal::barra(t, QStringLiteral("99")), QString());
    }

    // The rows of each page, by court account (none first): on show, the
    // extra sheets with a court account (and those of 3237..., 3211...);
    // after "Filtrar", also those without, and only the entity's when one is
    // chosen.
    void paginas_data()
    {
        // fichas is the expected FICHA order. It follows the court account, with rows that have
        // none first, so sheet 4 (whose extra sheet 2 has no account) comes before 2, 5 and 3.
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<bool>("filtrado");
        QTest::addColumn<QStringList>("fichas");
        QTest::addColumn<QStringList>("balcoEmp");
        QTest::newRow("deductions") << int(Pagina::Deducao) << 0 << false << QStringList{"1", "7"} << QStringList{};
        QTest::newRow("deductions of entity 2") << int(Pagina::Deducao) << 2 << true << QStringList{"7"} << QStringList{};
        // Unfiltered, revenue leaves out sheet 4. Filtered, sheet 4 comes first with an empty
        // BALCOEMP, and entity 1 drops sheet 5, which belongs to entity 2.
        QTest::newRow("revenue on show") << int(Pagina::ReceitaExtra) << 0 << false << QStringList{"2", "5", "3"}
                                         << QStringList{"21881010100", "21881019900", "45112010000"};
        QTest::newRow("revenue consolidated") << int(Pagina::ReceitaExtra) << 0 << true << QStringList{"4", "2", "5", "3"}
                                              << QStringList{"", "21881010100", "21881019900", "45112010000"};
        QTest::newRow("revenue of entity 1") << int(Pagina::ReceitaExtra) << 1 << true << QStringList{"4", "2", "3"}
                                             << QStringList{"", "21881010100", "45112010000"};
        // Unfiltered, expense still includes sheets 11, 12 and 13, whose extra sheet is the one
        // with an account. Sheet 14, whose extra sheet 2 has none, appears only when filtered.
        // Sheet 16, with EXTRA 'N', never appears.
        QTest::newRow("expense on show") << int(Pagina::DespesaExtra) << 0 << false
                                         << QStringList{"10", "15", "11", "13", "12"}
                                         << QStringList{"21881010100", "21881019900", "35112010000", "53120000000",
                                                        "53220000000"};
        QTest::newRow("expense consolidated") << int(Pagina::DespesaExtra) << 0 << true
                                              << QStringList{"14", "10", "15", "11", "13", "12"}
                                              << QStringList{"", "21881010100", "21881019900", "35112010000",
                                                             "53120000000", "53220000000"};
        QTest::newRow("expense of entity 2") << int(Pagina::DespesaExtra) << 2 << true << QStringList{"15"}
                                             << QStringList{"21881019900"};
    }
    void paginas()
    {
        QFETCH(int, pagina);
        QFETCH(int, empresa);
        QFETCH(bool, filtrado);
        QFETCH(QStringList, fichas);
        QFETCH(QStringList, balcoEmp);
        // Each data set gets the page's table and key fields. prepara then sets its query for the
        // page, the entity (0 for all) and the filter flag.
        ConjuntoDados cds(QStringLiteral("QR"), m_dm->Conexao, {}, Relacionamentos::tabela(Pagina(pagina)),
                          Relacionamentos::chaves(Pagina(pagina)));
        Relacionamentos::prepara(cds, Pagina(pagina), empresa, filtrado);
        QCOMPARE(coluna(cds, QStringLiteral("FICHA")), fichas);
        // For deductions only the first row's CODRE is checked. The other pages compare the whole
        // BALCOEMP column, which follows the same order as FICHA.
        if (Pagina(pagina) == Pagina::Deducao)
            QCOMPARE(coluna(cds, QStringLiteral("CODRE")).first(), QStringLiteral("9510000000"));
        else
            QCOMPARE(coluna(cds, QStringLiteral("BALCOEMP")), balcoEmp);
    }

    void itensEmpresa()
    {
        // Items are "NN - name" with two digits and "00 - CONSOLIDADO" first. Item 01 carries the
        // client name of the test system.
        QCOMPARE(Relacionamentos::itensEmpresa(m_dm->Conexao),
                 (QStringList{"00 - CONSOLIDADO", "01 - " + SistemaContabilTeste::cliente(), "02 - CÂMARA MUNICIPAL"}));
        // Only the leading number is used: "02 - CÂMARA" gives 2 even though the name is cut
        // short. Text not in that form, such as "1; DELETE", or an empty item gives nullopt.
        QCOMPARE(Relacionamentos::empresaDoItem(QStringLiteral("02 - CÂMARA")), std::optional<int>(2));
        QCOMPARE(Relacionamentos::empresaDoItem(QStringLiteral("00 - CONSOLIDADO")), std::optional<int>(0));
        QCOMPARE(Relacionamentos::empresaDoItem(QStringLiteral("1; DELETE")), std::nullopt);
        QCOMPARE(Relacionamentos::empresaDoItem(QString()), std::nullopt);
    }

    // The page saves and the funding sources': a row the database refuses
    // (deleted meanwhile) leaves every change unwritten and pending.
    void salvaComRecusa_data()
    {
        QTest::addColumn<int>("pagina"); // -1: funding sources
        QTest::newRow("revenue") << int(Pagina::ReceitaExtra);
        QTest::newRow("expense") << int(Pagina::DespesaExtra);
        QTest::newRow("deductions") << int(Pagina::Deducao);
        QTest::newRow("funding sources") << -1;
    }
    void salvaComRecusa()
    {
        QFETCH(int, pagina);
        // -1 in the data selects the funding-source path; any other value is a Pagina.
        const bool fontes = pagina < 0;
        std::unique_ptr<ConjuntoDados> cds;
        QString campo, consulta, exclui, restaura;
        // Funding sources edit VINCODIGO_TCE on VINCODIGO, keyed by group and code. Their refusal
        // is a real delete of link 029, which is put back later with the fixture's values.
        if (fontes) {
            cds = std::make_unique<ConjuntoDados>(QStringLiteral("cdsFonte"), m_dm->Conexao, QString(),
                                                  QStringLiteral("VINCODIGO"),
                                                  QStringList{QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
            Relacionamentos::preparaFontes(*cds);
            campo = QStringLiteral("VINCODIGO_TCE");
            consulta = QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE VINCODIGO_TCE = '77'");
            exclui = QStringLiteral("DELETE FROM VINCODIGO WHERE VINCODIGO = '029'");
            restaura = QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '029', 'SAÚDE')");
        } else {
            const Pagina p = Pagina(pagina);
            cds = std::make_unique<ConjuntoDados>(QStringLiteral("QR"), m_dm->Conexao, QString(), Relacionamentos::tabela(p),
                                                  Relacionamentos::chaves(p));
            // The page is opened consolidated and filtered so that it has at least two rows to
            // edit.
            Relacionamentos::prepara(*cds, p, 0, true);
            campo = QStringLiteral("COD_TCE");
            consulta = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COD_TCE = '77'").arg(Relacionamentos::tabela(p));
        }
        cds->abre();
        QVERIFY(cds->registros() >= 2);
        // Both edits are only posted in the data set; nothing reaches the database until salva.
        for (int linha : {0, 1}) {
            cds->posiciona(linha);
            cds->edita();
            cds->defineValor(campo, QStringLiteral("77"));
            cds->posta();
        }
        // Row 1's key is read while the row is still in place, so the refusal hits the second of
        // the two pending changes. Deductions need CODRE_REF as well, because sheet 1 has two
        // deduction rows.
        if (!fontes) {
            cds->posiciona(1);
            const Pagina p = Pagina(pagina);
            const QString chave = p == Pagina::Deducao
                ? QStringLiteral("FICHA = %1 AND CODRE_REF = '%2'").arg(cds->texto(QStringLiteral("FICHA")), cds->texto(QStringLiteral("CODRE_REF")))
                : QStringLiteral("FICHA = %1").arg(cds->texto(QStringLiteral("FICHA")));
            // Moving the row away is the refusal; it is put back afterwards.
            exclui = QStringLiteral("UPDATE %1 SET FICHA = FICHA + 1000 WHERE %2").arg(Relacionamentos::tabela(p), chave);
            // Moving back subtracts 1000 from every FICHA above 1000. All fixture sheets are below
            // 1000, so only the moved row changes.
            restaura = QStringLiteral("UPDATE %1 SET FICHA = FICHA - 1000 WHERE FICHA > 1000").arg(Relacionamentos::tabela(p));
        }
        // The refusal is made after the edits are posted, through the test system, without the
        // data set knowing.
        m_sistema->executa(exclui + u';');
        QVERIFY_THROWS_EXCEPTION(ErroLumar, Relacionamentos::salva(*cds));
        m_sistema->executa(restaura + u';');
        // No row holds '77', not even row 0, which had nothing wrong with it, and both changes are
        // still pending. So the save kept all or nothing.
        QCOMPARE(m_sistema->valor(consulta), QStringLiteral("0"));
        QCOMPARE(cds->alteracoesPendentes(), 2);

        // Without the refusal the same save writes both.
        Relacionamentos::salva(*cds);
        QCOMPARE(m_sistema->valor(consulta), QStringLiteral("2"));
        QCOMPARE(cds->alteracoesPendentes(), 0);
        // Clears the '77' values so that later data rows start from NULL again.
        m_sistema->executa(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = '77';")
                               .arg(fontes ? QStringLiteral("VINCODIGO") : Relacionamentos::tabela(Pagina(pagina)), campo));
    }

    // The accounting database refuses a change to the entities under a lock.
    void travaRecusaEntidades()
    {
        // A TRAVA date with no diary lock is enough for the database to refuse the change to the
        // entity.
        travas(QStringLiteral("'2015-02-28'"), QStringLiteral("NULL"));
        try {
            m_sistema->executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 9 WHERE EMPRESA = 1;"));
            QFAIL("the change was accepted");
        } catch (const ErroLumar &e) {
            // The refusal text must mention the locked accounting period, and e.what() is printed
            // if it does not.
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("período contábil travado")), e.what());
        }
        // The codes stay exactly as travas left them.
        QCOMPARE(codigos(), QStringLiteral("1101 1102"));
    }

    // The entity save lifts the lock only inside its own transaction: the
    // lock dates come back as they were, no other attachment sees them
    // cleared, and the codes are written.
    void salvaEntidades_data()
    {
        QTest::addColumn<QString>("trava");
        QTest::addColumn<QString>("diario");
        QTest::addColumn<QString>("esperado");
        // Each row gives the two lock values as SQL text and their expected cadcli() rendering,
        // with "-" for NULL.
        QTest::newRow("both dates") << "'2015-02-28'" << "'2015-03-31'" << "2015-02-28 2015-03-31";
        QTest::newRow("only TRAVA") << "'2015-02-28'" << "NULL" << "2015-02-28 -";
        QTest::newRow("none") << "NULL" << "NULL" << "- -";
    }
    void salvaEntidades()
    {
        QFETCH(QString, trava);
        QFETCH(QString, diario);
        QFETCH(QString, esperado);
        travas(trava, diario);
        // CODAUDESP is among the key fields. salvaEntidadesFalha shows that a row whose code
        // changed in the database after reading makes the save fail.
        ConjuntoDados cds(QStringLiteral("cdsEntidade"), m_dm->Conexao, {}, QStringLiteral("TABEMPRESA"),
                          {QStringLiteral("EMPRESA"), QStringLiteral("CODAUDESP")});
        Relacionamentos::preparaEntidades(cds);
        cds.abre();
        // Only entity 2 is edited, to 654321, a six-digit code.
        cds.localiza(QStringLiteral("EMPRESA"), 2);
        cds.edita();
        cds.defineValor(QStringLiteral("CODAUDESP"), 654321);
        cds.posta();
        QString visto, vistoCodigos;
        // The callback runs inside the save's transaction. cadcli() and codigos() read through the
        // test system's own attachment, and the test expects them to see the locks as set and the
        // codes still 1101 1102.
        Relacionamentos::salvaEntidades(cds, [&](Transacao &) {
            visto = cadcli();
            vistoCodigos = codigos();
        });
        QCOMPARE(visto, esperado);
        QCOMPARE(vistoCodigos, QStringLiteral("1101 1102"));
        // After the commit the locks are back as they were, only entity 2's code has changed, and
        // nothing is pending.
        QCOMPARE(cadcli(), esperado);
        QCOMPARE(codigos(), QStringLiteral("1101 654321"));
        QCOMPARE(cds.alteracoesPendentes(), 0);
    }

    // A code changed by someone else after the list was read, or a failure
    // before the commit (a lost connection), rolls the whole save back: the
    // lock as it was, no code written, the rows still pending, the error raised.
    void salvaEntidadesFalha_data()
    {
        QTest::addColumn<bool>("conflito");
        QTest::newRow("changed meanwhile") << true;
        QTest::newRow("failure before commit") << false;
    }
    void salvaEntidadesFalha()
    {
        QFETCH(bool, conflito);
        // Both lock dates are set, so after the rollback cadcli() must again read "2015-02-28
        // 2015-02-28".
        travas(QStringLiteral("'2015-02-28'"), QStringLiteral("'2015-02-28'"));
        ConjuntoDados cds(QStringLiteral("cdsEntidade"), m_dm->Conexao, {}, QStringLiteral("TABEMPRESA"),
                          {QStringLiteral("EMPRESA"), QStringLiteral("CODAUDESP")});
        Relacionamentos::preparaEntidades(cds);
        cds.abre();
        for (int empresa : {1, 2}) {
            cds.localiza(QStringLiteral("EMPRESA"), empresa);
            cds.edita();
            cds.defineValor(QStringLiteral("CODAUDESP"), 5000 + empresa);
            cds.posta();
        }
        // Another attachment sets entity 2 to 7777, lifting and restoring the lock the same way
        // travas does. The 1102 the data set read no longer matches the database.
        if (conflito) {
            ConexaoFirebird c;
            c.parametros.banco = m_sistema->bancoAno();
            Transacao t(c);
            Consulta(t, QStringLiteral("UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL")).executa();
            Consulta(t, QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 7777 WHERE EMPRESA = 2")).executa();
            Consulta(t, QStringLiteral("UPDATE CADCLI SET TRAVA = '2015-02-28', TRAVADIARIO = '2015-02-28'")).executa();
            t.commit();
        }
        // Without a conflict, the callback throws from inside the save's transaction, so the
        // failure comes before the commit.
        const auto falha = [&](Transacao &) {
            if (!conflito)
                throw ErroLumar(QStringLiteral("Unable to complete network request to host"));
        };
        QVERIFY_THROWS_EXCEPTION(ErroLumar, Relacionamentos::salvaEntidades(cds, falha));
        QCOMPARE(cadcli(), QStringLiteral("2015-02-28 2015-02-28"));
        // The 7777 written by the other attachment stays, and the save's own 5001 and 5002 are
        // never written.
        QCOMPARE(codigos(), conflito ? QStringLiteral("1101 7777") : QStringLiteral("1101 1102"));
        // Both edited entities stay pending, so the same save can be tried again.
        QCOMPARE(cds.alteracoesPendentes(), 2);
    }

    void codAudesp_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        // Four-digit and six-digit codes and a blank are accepted. Seven digits, zero, a sign,
        // letters and a fraction are refused.
        QTest::newRow("four digits") << "1101" << true;
        QTest::newRow("six digits") << "999999" << true;
        QTest::newRow("blank") << " " << true;
        QTest::newRow("seven digits") << "1234567" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-5" << false;
        QTest::newRow("letters") << "11A1" << false;
        QTest::newRow("fraction") << "11.5" << false;
    }
    void codAudesp()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        // An empty result means accepted; any other text is the refusal message.
        QCOMPARE(Relacionamentos::validaCodAudesp(texto).isEmpty(), aceito);
    }
};

QTEST_GUILESS_MAIN(TesteRelacionamentos)
#include "tst_relacionamentos.moc"
