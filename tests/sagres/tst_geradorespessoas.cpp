// The people, supplier and debt files on small fixture databases: whole
// records, the validations and their log rows, the month filters, the
// supplier register kept month by month, and the file states.

#include "AmbienteGerador.h"

#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Left-justifies a text field and cuts it at n. pad("RECIFE", 60) is 6 letters and 54 spaces, and
// a longer text loses its tail.
QString pad(const QString &s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '), true);
}

// The six zeros that open and close every record of these files.
const QString Z = QStringLiteral("000000");

// An amount as the files write it.
QString valor(const char *texto)
{
    // Right-aligns an amount in its 16 characters with zeros, so "1000,50" becomes
    // 000000001000,50.
    return QString::fromLatin1(texto).rightJustified(16, QLatin1Char('0'));
}
// A zero amount. Debt records use it for the slots of the other debt kind and for a NULL amount.
const QString ZERO = QStringLiteral("0000000000000,00");

// Two entities, the prefeitura (1, the one exported) and the council (2),
// both registered as suppliers; a unit with an appropriation of each.
const QString BASE = QStringLiteral(
    "UPDATE TABEMPRESA SET CGC = '11.222.333/0001-81' WHERE EMPRESA = 1;\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (2, 'CAMARA MUNICIPAL', '11.444.777/0001-61', '2');\n"
    "UPDATE CADCLI SET CID = 'São João';\n"
    "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'GABINETE');\n"
    "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0101001', 'CAMARA');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '0201001', 'N');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 2, '0101001', 'N');\n"
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEPCI, UF, AUDESP_NUMERO) "
    "VALUES (1, 'PREFEITURA', '11.222.333/0001-81', '02', 'SAO JOAO', 'PE', '11222333000181');\n"
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEPCI, UF, AUDESP_NUMERO) "
    "VALUES (2, 'Câmara Municipal', '11.444.777/0001-61', '02', 'SAO JOAO', 'PE', '11444777000161');\n");

// A person with a CPF, a company with a CNPJ and a person without a tax
// number.
const QString FORNECEDORES = QStringLiteral(
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF, TELEF) VALUES "
    "(10, 'José d''Ávila', '123.456.789-09', '01', 'Rua A', '12', 'Centro', '56000-000', 'Serra Talhada', 'pe', '3831');\n"
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEPCI, UF) VALUES "
    "(12, 'Papelaria Boa Esperança Ltda', '12.345.678/0001-95', '02', 'Recife', 'PE');\n"
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEPCI, UF) VALUES (13, 'Maria Sem Documento', NULL, '01', NULL, 'PE');\n");

// Supplier records: zeros (6), CPF/CNPJ (14), name (80), kind of person
// (1), state (2), city (60), zeros (6).
const QString JOSE = Z + QStringLiteral("00012345678909") + pad(QStringLiteral("JOSE D AVILA"), 80) + QStringLiteral("1PE")
                     + pad(QStringLiteral("SERRA TALHADA"), 60) + Z;
// A CNPJ keeps only its 14 digits, with person kind 2.
const QString PAPELARIA = Z + QStringLiteral("12345678000195") + pad(QStringLiteral("PAPELARIA BOA ESPERANCA LTDA"), 80)
                          + QStringLiteral("2PE") + pad(QStringLiteral("RECIFE"), 60) + Z;
// No tax number: the code zero-filled, the client's city.
const QString MARIA = Z + QStringLiteral("00000000000013") + pad(QStringLiteral("MARIA SEM DOCUMENTO"), 80)
                      + QStringLiteral("3PE") + pad(QStringLiteral("SAO JOAO"), 60) + Z;
// Found through the ledger (its number as the entry's supplier).
const QString CAMARA = Z + QStringLiteral("11444777000161") + pad(QStringLiteral("CAMARA MUNICIPAL"), 80)
                       + QStringLiteral("2PE") + pad(QStringLiteral("SAO JOAO"), 60) + Z;

// Hints shared by the rows below. erros compares SOLUCAO untrimmed, so each must match exactly,
// including the leading asterisk of SOLUCAO_FOLHA.
const QString SOLUCAO_FORNECEDOR = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString SOLUCAO_FOLHA =
    QStringLiteral("*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE");
const QString SOLUCAO_AGENTE = QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");
const QString SOLUCAO_TECNICO =
    QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL");

// Builds a log row in the same SEQ|TIPO|ID|ERRO|SOLUCAO form that erros produces, so the two can
// be compared as strings.
QString erro(int seq, const QString &tipo, const QString &id, const QString &texto, const QString &solucao)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(seq).arg(tipo, id, texto, solucao);
}

// Every supplier row is sequence 32 with type FORNECEDORES, and uses the supplier hint unless
// another is given.
QString erroFornecedor(const QString &id, const QString &texto, const QString &solucao = SOLUCAO_FORNECEDOR)
{
    return erro(32, QStringLiteral("FORNECEDORES"), id, texto, solucao);
}

} // namespace

// A fresh Ambiente per row keeps one row's supplier register, status and log from reaching the
// next.
class TesteGeradoresPessoas : public QObject
{
    Q_OBJECT

    struct Ambiente : AmbienteGerador
    {
        // Runs BASE first and then the row's script as a separate run. It then selects entity 1
        // and sets March.
        explicit Ambiente(const QString &script = {})
        {
            sistema.executa(BASE);
            // An empty script is not run at all.
            if (!script.isEmpty())
                sistema.executa(script);
            entidades({1}, true);
            mes(3);
        }

        // The run's state for a reference month, 13 for the annual closing.
        void mes(int m)
        {
            // Two digits, zero-filled: 3 gives "03", and 13, the annual closing, gives "13".
            const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            // The reference is set directly, and before the period, so the generators see both for
            // the same month.
            e->opcoes.referencia = mm;
            periodo(mm, QStringLiteral("000012"));
        }

        // Runs a generator by its row's name; its lines (the file read as
        // Windows-1252), each checked to be exactly as wide as the layout
        // and ended by CR LF.
        QStringList gera(const QString &nome)
        {
            // Runs the named generator and reads back the file it wrote in the export folder.
            const Gerador g = gerador(nome);
            e->executaGerador(g);
            const bool existe = QFile::exists(e->CaminhoTXT() + g.arquivo);
            // QVERIFY returns from the function it sits in, and gera returns a list, so each check
            // runs inside a lambda that returns void. A failure ends only the lambda, which is why
            // a missing file also returns an empty list below.
            [&] { QVERIFY2(existe, qPrintable(QStringLiteral("sem arquivo ") + g.arquivo)); }();
            if (!existe)
                return {};
            // The file is decoded as Windows-1252, so characters such as º compare equal to the
            // expected QStrings.
            const QString texto = Win1252::decodifica(arquivo(g));
            // A non-empty file must end with CR LF. An empty file passes.
            [&] {
                QVERIFY2(texto.isEmpty() || texto.endsWith(QStringLiteral("\r\n")),
                         qPrintable(QStringLiteral("registro sem fim de linha em ") + g.arquivo));
            }();
            // The final CR LF leaves an empty piece, which is dropped here, so an empty file gives
            // no lines.
            QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            [&] {
                // Every record must be as wide as the layout, so an overflowing field or a line
                // break inside a name fails here.
                for (const QString &l : linhas)
                    QVERIFY2(l.size() == LarguraRegistro(g.layout),
                             qPrintable(QStringLiteral("registro de %1 caracteres em %2").arg(l.size()).arg(g.arquivo)));
            }();
            return linhas;
        }

        // The error log with TIPO, ID and ERRO trimmed.
        QStringList erros() const
        {
            // TIPO, ID and ERRO come padded from the log and are trimmed. SEQ and SOLUCAO are used
            // as they stand.
            QStringList r;
            const PacoteDados &log = e->erros();
            for (int i = 0; i < log.registros(); ++i)
                r << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(log.texto(i, QStringLiteral("SEQ")), log.texto(i, QStringLiteral("TIPO")).trimmed(),
                              log.texto(i, QStringLiteral("ID")).trimmed(), log.texto(i, QStringLiteral("ERRO")).trimmed(),
                              log.texto(i, QStringLiteral("SOLUCAO")));
            return r;
        }

        // Returns the supplier register as "CPFCNPJ REF" pairs, sorted so the check does not
        // depend on the query's order.
        QStringList registro() const
        {
            QStringList r;
            for (const QVariant &v : sistema.coluna(QStringLiteral("SELECT CPFCNPJ || ' ' || REF FROM SAGRES_FORNECEDOR")))
                r << v.toString();
            r.sort();
            return r;
        }
    };

    // Returns a sorted copy, for files whose record order is not part of the check.
    static QStringList ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }

private slots:
    // The expected layout widths. For suppliers, 169 is 6 + 14 + 80 + 1 + 2 + 60 + 6.
    void larguras_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<int>("largura");
        QTest::newRow("Fornecedores") << "Fornecedores" << 169;
        QTest::newRow("AgentePolitico") << "AgentePolitico" << 217;
        QTest::newRow("Ordenador") << "Ordenador" << 42;
        QTest::newRow("Gestor") << "Gestor" << 42;
        QTest::newRow("TecnicoResponsavel") << "TecnicoResponsavel" << 520;
        QTest::newRow("DividaFundadaOperacaoCredito") << "DividaFundadaOperacaoCredito" << 139;
        QTest::newRow("DividaFundadaOutraOperacaoCredito") << "DividaFundadaOutraOperacaoCredito" << 171;
    }

    // Only the layout is read, so no fixture is needed. A bare connection and dialog build an
    // export for March 2015, and the registry's factory for the name yields the generator.
    void larguras()
    {
        QFETCH(QString, gerador);
        QFETCH(int, largura);
        ConexaoFirebird c;
        DialogoGravador d;
        ExportacaoSagres e(c, d);
        e.defineExecucao(EstadoExecucao(2015, QStringLiteral("03")));
        QCOMPARE(LarguraRegistro(Geradores().value(gerador)(e).layout), largura);
    }

    // January empties the register and sends every supplier of the period;
    // a later month sends those not stored under an earlier reference, and
    // builds the January reference first when it is missing.
    void fornecedoresPorMes_data()
    {
        // The month, the script added to the supplier data, the expected records in any order, and
        // the sorted register after the run.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("registro");
        // Commitments of January for suppliers 10 and 13, and of March for supplier 12, plus the
        // March ledger entry that identifies the council.
        const QString movimento = FORNECEDORES + QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, 10, '2015-01-10', 100);\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (2, 2, 1, 13, '2015-01-12', 50);\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (3, 3, 1, 12, '2015-03-05', 70);\n"
            // Another entity's commitment and a zero one are not the period's.
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (4, 4, 2, 2, '2015-01-05', 10);\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (5, 5, 1, 2, '2015-01-05', 0);\n"
            // The council identified in the prefeitura's ledger in March.
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, FORN_IDENT) VALUES (1, 1, '2015-03-20', 5, '11444777000161');\n");
        // Supplier 10 was stored under 05.2014. January empties the register and stores and sends
        // 10 and 13 under 01.2015, while supplier 12's March commitment and the council's March
        // ledger entry are left out.
        QTest::newRow("janeiro")
            << 1 << movimento + QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('12345678909', '05.2014');")
            << QStringList{JOSE, MARIA} << QStringList{"00000000000013 01.2015", "12345678909 01.2015"};
        // Suppliers 10 and 13, stored under 01.2015 and 02.2015, are neither sent nor restamped.
        // The row stored under 03.2015 disappears, and supplier 12 and the council, brought in by
        // March, are sent and stored under 03.2015.
        QTest::newRow("março depois de janeiro")
            << 3
            << movimento + QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('12345678909', '01.2015');\n"
                                          "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('00000000000013', '02.2015');\n"
                                          "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('99999999999', '03.2015');")
            << QStringList{PAPELARIA, CAMARA}
            << QStringList{"00000000000013 02.2015", "11444777000161 03.2015", "12345678000195 03.2015",
                           "12345678909 01.2015"};
        // January is built first, from March's data: it takes them all.
        QTest::newRow("março sem janeiro")
            << 3 << movimento << QStringList{}
            << QStringList{"00000000000013 01.2015", "11444777000161 01.2015", "12345678000195 01.2015",
                           "12345678909 01.2015"};
        // In the row above, the missing January is built from all the data, so the March file
        // itself is empty. In April everything is already stored: nothing is sent, the register
        // stays as it was, and the council, identified only in March, is not added.
        QTest::newRow("abril sem nada novo")
            << 4
            << movimento + QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('12345678909', '01.2015');\n"
                                          "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('00000000000013', '01.2015');\n"
                                          "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('12345678000195', '03.2015');")
            << QStringList{} << QStringList{"00000000000013 01.2015", "12345678000195 03.2015", "12345678909 01.2015"};
    }

    void fornecedoresPorMes()
    {
        QFETCH(int, mes);
        QFETCH(QString, script);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, registro);
        Ambiente a(script);
        a.mes(mes);
        // The order of the file's records is not pinned.
        QCOMPARE(ordenadas(a.gera(QStringLiteral("Fornecedores"))), ordenadas(linhas));
        QCOMPARE(a.registro(), registro);
        // Maria has no tax number: logged, so the file is "0" when it has lines.
        QCOMPARE(a.estado(), linhas.isEmpty() ? QStringLiteral("3") : QStringLiteral("0"));
        // The row for supplier 13 is logged even in the cases where supplier 13 is not in the
        // file.
        QVERIFY(a.erros().contains(erroFornecedor(QStringLiteral("13"), QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"))));
    }

    // The register keeps what the file needs and what the address fields hold.
    void fornecedorGravado()
    {
        // One January commitment of supplier 10 and nothing else.
        Ambiente a(FORNECEDORES
                   + QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, 10, "
                                    "'2015-01-10', 100);"));
        a.mes(1);
        QCOMPARE(a.gera(QStringLiteral("Fornecedores")), QStringList{JOSE});
        // The register keeps the name in the file's form (uppercase, no accents, apostrophe as a
        // space) and the CPF as digits. The address fields stay as typed, and the state is
        // uppercased from "pe".
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT REF || '|' || CPFCNPJ || '|' || NOME || '|' || ENDERECO || '|' || "
                                                "NUMERO || '|' || BAIRRO || '|' || CEP || '|' || FONE || '|' || TIPO || '|' "
                                                "|| UF || '|' || CIDADE FROM SAGRES_FORNECEDOR")),
                 QStringLiteral("01.2015|12345678909|JOSE D AVILA|Rua A|12|Centro|56000-000|3831|1|PE|SERRA TALHADA"));
        // Nothing is logged, so the state is "1".
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    // Once payroll commitments exist, the commitments bring only the
    // suppliers that are people of the payroll (CODTIP 01 and 02).
    void fornecedoresComFolha_data()
    {
        QTest::addColumn<QString>("folha");
        QTest::addColumn<QStringList>("linhas");
        // Without a payroll commitment, both suppliers come. A 3.1.90.11.00 commitment keeps only
        // supplier 10, whether in the year's classification or, with the ANT: prefix, in the
        // previous year's. 3.1.90.13.00 does not count as payroll.
        QTest::newRow("sem folha") << "" << QStringList{JOSE, MARIA};
        QTest::newRow("folha no ano") << "3.1.90.11.00" << QStringList{JOSE};
        QTest::newRow("obrigação patronal") << "3.1.90.13.00" << QStringList{JOSE, MARIA};
        QTest::newRow("folha de restos") << "ANT:3.3.90.46.00" << QStringList{JOSE};
    }

    void fornecedoresComFolha()
    {
        QFETCH(QString, folha);
        QFETCH(QStringList, linhas);
        // Supplier 13 becomes type 03, so it is the one that a payroll commitment filters out.
        QString script = FORNECEDORES
                         + QStringLiteral("UPDATE DESFOR SET CODTIP = '03' WHERE CODIF = 13;\n"
                                          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, 10, "
                                          "'2015-01-10', 100);\n"
                                          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (2, 2, 1, 13, "
                                          "'2015-01-12', 50);\n");
        // The ANT: prefix sends the classification to CATEC_ANT, and mid(4) strips the prefix. The
        // payroll commitment belongs to supplier 10 itself.
        if (folha.startsWith(QLatin1String("ANT:")))
            script += QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC_ANT) VALUES "
                                     "(3, 3, 1, 10, '2015-01-05', 9, '%1');")
                          .arg(folha.mid(4));
        else if (!folha.isEmpty())
            script += QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC) VALUES "
                                     "(3, 3, 1, 10, '2015-01-05', 9, '%1');")
                          .arg(folha);
        Ambiente a(script);
        a.mes(1);
        QCOMPARE(ordenadas(a.gera(QStringLiteral("Fornecedores"))), ordenadas(linhas));
    }

    // Each check logs its own row; the record is written all the same.
    void validacoesFornecedores_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("erros");
        // One supplier, the first value its code, with a commitment.
        const auto fornecedor = [](const char *valores) {
            const QString v = QString::fromUtf8(valores);
            return QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEPCI, UF) VALUES (%1);\n"
                                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (2, 2, 1, %2, "
                                  "'2015-01-02', 5);")
                .arg(v, v.section(QLatin1Char(','), 0, 0));
        };
        const QString invalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");
        QTest::newRow("tudo certo") << QString() << QStringList{};
        QTest::newRow("sem CPF/CNPJ") << fornecedor("20, 'A', NULL, '01', 'X', 'PE'")
                                      << QStringList{erroFornecedor("20", invalido)};
        // A blank name counts as missing.
        QTest::newRow("sem nome") << fornecedor("20, ' ', '111.444.777-35', '01', 'X', 'PE'")
                                  << QStringList{erroFornecedor("20", "NOME DO FORNECEDOR INVALIDO")};
        // Seven digits are too short for either kind of tax number.
        QTest::newRow("CPF/CNPJ curto") << fornecedor("20, 'A', '1234567', '01', 'X', 'PE'")
                                        << QStringList{erroFornecedor("20", invalido)};
        QTest::newRow("sem cidade") << fornecedor("20, 'A', '111.444.777-35', '01', '', 'PE'")
                                    << QStringList{erroFornecedor("20", "CIDADE DO FORNECEDOR INVALIDO")};
        // Supplier code 0 is keyed as FOLHA (INTERNO) and gets the entity-information hint instead
        // of the supplier one.
        QTest::newRow("sem cidade, folha") << fornecedor("0, 'FOLHA', '111.444.777-35', '01', '', 'PE'")
                                           << QStringList{erroFornecedor("FOLHA (INTERNO)", "CIDADE DO FORNECEDOR INVALIDO",
                                                                         SOLUCAO_FOLHA)};
        QTest::newRow("sem UF") << fornecedor("20, 'A', '111.444.777-35', '01', 'X', ''")
                                << QStringList{erroFornecedor("20", "UF DO FORNECEDOR INVALIDO")};
        QTest::newRow("sem UF, folha") << fornecedor("0, 'FOLHA', '111.444.777-35', '01', 'X', ''")
                                       << QStringList{erroFornecedor("FOLHA (INTERNO)", "UF DO FORNECEDOR INVALIDO",
                                                                     SOLUCAO_FOLHA)};
        // The check digit is off by one (36 for 35, and 62 for 61 in the next row), and both are
        // refused.
        QTest::newRow("CPF errado") << fornecedor("20, 'A', '111.444.777-36', '01', 'X', 'PE'")
                                    << QStringList{erroFornecedor("20", invalido)};
        QTest::newRow("CNPJ errado") << fornecedor("20, 'A', '11.444.777/0001-62', '02', 'X', 'PE'")
                                     << QStringList{erroFornecedor("20", invalido)};
        // Code 0 skips the check-digit test, so the same wrong CPF passes.
        QTest::newRow("folha sem verificação de dígitos") << fornecedor("0, 'FOLHA', '111.444.777-36', '01', 'X', 'PE'")
                                                          << QStringList{};
        // Entity 1 is matched to a supplier through AUDESP_NUMERO. Without it, the row is keyed by
        // the entity's CNPJ, and the message names the client in brackets.
        QTest::newRow("entidade sem fornecedor")
            << QStringLiteral("UPDATE DESFOR SET AUDESP_NUMERO = NULL WHERE CODIF = 1;")
            << QStringList{erroFornecedor("11.222.333/0001-81",
                                          QStringLiteral("FORNECEDOR NÃO CADASTRADO [") + SistemaContabilTeste::cliente() + ']',
                                          "FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES")};
        // A blank entity type does not stop the check (it is text, not a number).
        QTest::newRow("entidade de tipo em branco")
            << QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (3, 'FUNDO', '11.222.333/0001-81', '');")
            << QStringList{};
        // A second supplier with the same CPF, without a commitment, is keyed by the formatted CPF
        // and has its own hint.
        QTest::newRow("duplicado")
            << QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (30, 'JOSE', '123.456.789-09');")
            << QStringList{erroFornecedor("123.456.789-09", "FORNECEDOR EM DUPLICIDADE",
                                          "INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS")};
        QTest::newRow("CNPJ zerado repetido não é duplicidade")
            << QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (30, 'A', '00.000.000/0000-00');\n"
                              "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (31, 'B', '00.000.000/0000-00');")
            << QStringList{};
    }

    // Supplier 10, with its January commitment, is always in the file, and the row's script adds
    // the case under test.
    void validacoesFornecedores()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, erros);
        Ambiente a(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, CEPCI, UF) VALUES "
                                  "(10, 'José d''Ávila', '123.456.789-09', '01', 'Serra Talhada', 'PE');\n"
                                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, 10, "
                                  "'2015-01-10', 100);\n")
                    + script);
        a.mes(1);
        const QStringList linhas = a.gera(QStringLiteral("Fornecedores"));
        QCOMPARE(a.erros(), erros);
        QVERIFY(linhas.contains(JOSE));
        // Two records when the row adds a committed supplier, else one. The duplicate, which has
        // no commitment, is not sent.
        QCOMPARE(linhas.size(), script.contains(QLatin1String("DESPES")) ? 2 : 1);
        // Any log row turns the state from "1" to "0".
        QCOMPARE(a.estado(), erros.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A supplier the register refuses is logged (the file is "0") instead of
    // silently left unsent; the others are stored.
    void fornecedorRecusadoPeloRegistro()
    {
        // The check constraint makes the register refuse supplier 10's CPF when it is inserted.
        Ambiente a(FORNECEDORES
                   + QStringLiteral("ALTER TABLE SAGRES_FORNECEDOR ADD CONSTRAINT CK_TESTE CHECK (CPFCNPJ <> '12345678909');\n"
                                    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, 10, "
                                    "'2015-01-10', 100);\n"
                                    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (2, 2, 1, 12, "
                                    "'2015-01-10', 100);\n"));
        a.mes(1);
        // The refused supplier is left out of the file as well as the register, while supplier 12
        // goes through.
        QCOMPARE(a.gera(QStringLiteral("Fornecedores")), QStringList{PAPELARIA});
        QCOMPARE(a.registro(), QStringList{"12345678000195 01.2015"});
        QCOMPARE(a.erros().size(), 1);
        // Only the fixed start of the message is compared. The database's text after the colon is
        // not pinned.
        QVERIFY2(a.erros().first().startsWith(
                     QStringLiteral("32|FORNECEDORES|12345678909|FORNECEDOR NÃO GRAVADO NO CADASTRO DO SAGRES [JOSE D AVILA]: ")),
                 qPrintable(a.erros().first()));
        QCOMPARE(a.estado(), QStringLiteral("0"));
        // The run's error flag is raised too, not just the file state.
        QVERIFY(a.e->houveErro());
    }

    // January empties the register and rebuilds it in one transaction: a
    // rebuild that fails leaves the register as it was.
    void janeiroRefazOCadastroTudoOuNada()
    {
        // The register holds one 12.2014 row. Dropping DESFOR.TELEF, which fills the register's
        // FONE as fornecedorGravado shows, makes the January rebuild throw.
        Ambiente a(FORNECEDORES
                   + QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, 10, "
                                    "'2015-01-10', 100);\n"
                                    "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('99999999999', '12.2014');\n"
                                    "ALTER TABLE DESFOR DROP TELEF;\n"));
        a.mes(1);
        QVERIFY_THROWS_EXCEPTION(std::exception, a.gera(QStringLiteral("Fornecedores")));
        // The emptying was undone together with the failed rebuild, so the old row survives.
        QCOMPARE(a.registro(), QStringList{"99999999999 12.2014"});
    }

    // Agents registered in the reference month, of any year.
    void agentePolitico()
    {
        // Agents dated March 2015, March 2013 and April 2015.
        Ambiente a(QStringLiteral(
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
            "(1, '123.456.789-09', '1.234.567', 'SDS/PE', 'Antônio Cícero', 'São João', 'PE', 'prefeito@sj.pe.gov.br', '1', "
            "'2015-03-05');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
            "(2, '111.444.777-35', '99', 'SSP', 'Vereador', 'São João', 'PE', 'v@sj', '3', '2013-03-01');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
            "(3, '529.982.247-25', '98', 'SSP', 'Outro', 'São João', 'PE', 'o@sj', '5', '2015-04-01');\n"));
        // Records: zeros (6), CPF (11), RG (11), issuing body (10), name (60),
        // municipality (60), state (2), e-mail (50), kind of agent (1), zeros
        // (6).
        const QString antonio = Z + QStringLiteral("12345678909") + QStringLiteral("00001234567") + pad(QStringLiteral("SDS PE"), 10)
                                + pad(QStringLiteral("ANTONIO CICERO"), 60) + pad(QStringLiteral("SAO JOAO"), 60)
                                + QStringLiteral("PE") + pad(QStringLiteral("PREFEITO@SJ.PE.GOV.BR"), 50) + QStringLiteral("1") + Z;
        // The two March agents come whatever their year, and the April one does not.
        const QStringList linhas = a.gera(QStringLiteral("AgentePolitico"));
        QCOMPARE(linhas.size(), 2);
        QVERIFY(linhas.contains(antonio));
        // The RG is zero-filled to 11 digits, the slash of SDS/PE becomes a space, and the e-mail
        // is uppercased.
        QVERIFY(linhas.contains(Z + QStringLiteral("11144477735") + QStringLiteral("00000000099") + pad(QStringLiteral("SSP"), 10)
                                + pad(QStringLiteral("VEREADOR"), 60) + pad(QStringLiteral("SAO JOAO"), 60) + QStringLiteral("PE")
                                + pad(QStringLiteral("V@SJ"), 50) + QStringLiteral("3") + Z));
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    void validacoesAgente_data()
    {
        QTest::addColumn<QString>("campos"); // column = value of the faulty field
        QTest::addColumn<QString>("erro");
        QTest::newRow("tipo") << "TIPO = NULL" << "TIPO INVÁLIDO OU NÃO INFORMADO";
        QTest::newRow("email") << "EMAIL = ''" << "EMAIL NO CADASTRO INVALIDA";
        QTest::newRow("CPF") << "CPF = '123.456.789-08'" << "CPF AGENTE POLITICO INVALIDO";
        QTest::newRow("RG") << "RG = NULL" << "RG NO CADASTRO INVALIDA";
        QTest::newRow("órgão") << "ORGAO = ' '" << "ORGAO EXPEDITOR NO CADASTRO INVALIDA";
    }

    void validacoesAgente()
    {
        QFETCH(QString, campos);
        QFETCH(QString, erro);
        // One valid agent is inserted, then the row's UPDATE breaks one field.
        Ambiente a(QStringLiteral(
                       "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) "
                       "VALUES (1, '123.456.789-09', '1', 'SSP', 'A', 'B', 'PE', 'a@b', '1', '2015-03-05');\n"
                       "UPDATE TCEPI_AGENTEPOLITICO SET %1;")
                       .arg(campos));
        // The faulty agent is still sent.
        QCOMPARE(a.gera(QStringLiteral("AgentePolitico")).size(), 1);
        // The key is the CPF as stored. It is read back because the CPF row changes it.
        const QString cpf = a.sistema.valor(QStringLiteral("SELECT CPF FROM TCEPI_AGENTEPOLITICO"));
        // The :: reaches the namespace function, because the slot's local QString erro hides it.
        QCOMPARE(a.erros(), QStringList{::erro(36, QStringLiteral("AGENTE POLITICO"), cpf, erro, SOLUCAO_AGENTE)});
        QCOMPARE(a.estado(), QStringLiteral("0"));
    }

    // January without an agent of January is logged; the file stays "3".
    // Other months without agents are not reported.
    void semAgenteNoMes_data()
    {
        // The only agent is dated March, so January and February have none.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("erros");
        QTest::newRow("janeiro") << 1
                                 << QStringList{erro(36, QStringLiteral("AGENTE POLITICO"), QStringLiteral("VÁZIO"),
                                                     QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"),
                                                     SOLUCAO_AGENTE)};
        QTest::newRow("fevereiro") << 2 << QStringList{};
    }

    void semAgenteNoMes()
    {
        QFETCH(int, mes);
        QFETCH(QStringList, erros);
        Ambiente a(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, "
                                  "DATA) VALUES (1, '123.456.789-09', '1', 'SSP', 'A', 'B', 'PE', 'a@b', '1', '2015-03-05');"));
        a.mes(mes);
        QCOMPARE(a.gera(QStringLiteral("AgentePolitico")), QStringList{});
        QCOMPARE(a.erros(), erros);
        // Neither month writes a record, so both end in "3", and only January logs it.
        QCOMPARE(a.estado(), QStringLiteral("3"));
    }

    // Terms that start (type 1) or end (type 2) in the month, for the units
    // of the exported entities' appropriations and of their commitments'
    // previous-year units. The authoriser's date is the one of the event,
    // the manager's always the start.
    void mandatos_data()
    {
        // The generator, the month, and the expected records in any order.
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("linhas");
        const QString cpf = QStringLiteral("12345678909");
        // Authoriser records: zeros (6), CPF (11), unit (10), date ddMMyyyy
        // (8), event (1: start, 2: end), zeros (6). Manager records: zeros
        // (6), CPF (11), date ddMMyyyy (8), event (1), unit (10), zeros (6).
        QTest::newRow("ordenador março") << "Ordenador" << 3
                                         << QStringList{Z + cpf + "0000201001" + "10032015" + "1" + Z,
                                                        Z + cpf + "0000101001" + "31032015" + "2" + Z};
        // Above, March holds term 1's start on 10/03 in unit 0201001 and term 2's end on 31/03.
        // Term 2 is in the council's unit, reached only through the commitment's previous-year
        // unit. December holds term 1's end, and June has no event.
        QTest::newRow("ordenador dezembro") << "Ordenador" << 12 << QStringList{Z + cpf + "0000201001" + "31122015" + "2" + Z};
        QTest::newRow("ordenador junho") << "Ordenador" << 6 << QStringList{};
        // The manager records carry the start date even for the end event, so term 2's end in
        // March shows 01012015.
        QTest::newRow("gestor março") << "Gestor" << 3
                                      << QStringList{Z + cpf + "10032015" + "1" + "0000201001" + Z,
                                                     Z + cpf + "01012015" + "2" + "0000101001" + Z};
        QTest::newRow("gestor dezembro") << "Gestor" << 12 << QStringList{Z + cpf + "10032015" + "2" + "0000201001" + Z};
        // January holds term 2's start, dated 01/01.
        QTest::newRow("gestor janeiro") << "Gestor" << 1 << QStringList{Z + cpf + "01012015" + "1" + "0000101001" + Z};
    }

    void mandatos()
    {
        QFETCH(QString, gerador);
        QFETCH(int, mes);
        QFETCH(QStringList, linhas);
        // Unit 0301001 is used only by entity 2's sheet 3, so its term starting on 01/03 is never
        // sent.
        QString script = QStringLiteral(
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.789-09', 'A');\n"
            // A commitment of the prefeitura whose previous-year unit is the
            // council's.
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT) VALUES "
            "(1, 1, 1, 1, '2014-12-01', 50, '0101001');\n"
            // A unit only another entity uses.
            "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0301001', 'OUTRA');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 2, '0301001', 'N');\n");
        // The same three terms go into whichever table the generator reads.
        const QString tabela = gerador == u"Ordenador" ? QStringLiteral("TCEPI_ORDENADOR") : QStringLiteral("TCEPI_GESTOR");
        script += QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES "
                                 "(1, 1, '0201001', '2015-03-10', '2015-12-31');\n"
                                 "INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES "
                                 "(2, 1, '0101001', '2015-01-01', '2015-03-31');\n"
                                 "INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES "
                                 "(3, 1, '0301001', '2015-03-01', NULL);\n")
                      .arg(tabela);
        Ambiente a(script);
        a.mes(mes);
        QCOMPARE(ordenadas(a.gera(gerador)), ordenadas(linhas));
        // Any record gives "1" here, and no record gives "3".
        QCOMPARE(a.estado(), linhas.isEmpty() ? QStringLiteral("3") : QStringLiteral("1"));
    }

    void tecnicoResponsavel()
    {
        // One technician with every field filled, including accents, a slash, an ampersand and a
        // hyphenated CRC.
        Ambiente a(QStringLiteral(
            "INSERT INTO TCEPI_RESPOSANVEL (CODIGO, CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, "
            "ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP) VALUES (1, '12345678909', 'PE-018273', "
            "'Josefa Bezerra', '1', 'Albuquerque & Lins S/S', '11222333000181', '87', '38311234', '99654321', "
            "'contab@al.com.br', 'Rua Coronel Zé Dantas', '245', '1º andar', 'Centro', 'Serra Talhada', 'PE', '56903410');"));
        // Record: zeros (6), CPF (11), name (60), firm (70), fixed text (70),
        // e-mail (50), address (50), number (4), complement (50), district
        // (30), municipality (60), state (2), postcode (8), area code (2),
        // phone (8), mobile (8), firm's CNPJ (14), CRC (10), kind (1), zeros
        // (6).
        const QString esperado = Z + QStringLiteral("12345678909") + pad(QStringLiteral("JOSEFA BEZERRA"), 60)
                                 + pad(QStringLiteral("ALBUQUERQUE & LINS S S"), 70)
                                 + pad(QStringLiteral("NORVANE SOC. CIVIL LTDA. - SOFTWARE"), 70)
                                 + pad(QStringLiteral("CONTAB@AL.COM.BR"), 50) + pad(QStringLiteral("RUA CORONEL ZE DANTAS"), 50)
                                 + QStringLiteral("245 ") + pad(QStringLiteral("1º ANDAR"), 50) + pad(QStringLiteral("CENTRO"), 30)
                                 + pad(QStringLiteral("SERRA TALHADA"), 60) + QStringLiteral("PE")
                                 + QStringLiteral("56903410") + QStringLiteral("87") + QStringLiteral("38311234")
                                 + QStringLiteral("99654321") + QStringLiteral("11222333000181") + QStringLiteral("00PE018273")
                                 + QStringLiteral("1") + Z;
        // The slash becomes a space while & stays, Zé becomes ZE, 245 is padded to 4, º is kept,
        // and the CRC PE-018273 loses its hyphen and is zero-filled to 00PE018273.
        QCOMPARE(a.gera(QStringLiteral("TecnicoResponsavel")), QStringList{esperado});
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    // The technician the user switched off ('N') is not sent.
    void tecnicoAtivo_data()
    {
        QTest::addColumn<QString>("ativo");
        QTest::addColumn<int>("linhas");
        // A NULL flag counts as active, and only 'N' drops the technician.
        QTest::newRow("nunca marcado") << "NULL" << 1;
        QTest::newRow("ativo") << "'S'" << 1;
        QTest::newRow("desativado") << "'N'" << 0;
    }

    void tecnicoAtivo()
    {
        QFETCH(QString, ativo);
        QFETCH(int, linhas);
        Ambiente a(QStringLiteral("INSERT INTO TCEPI_RESPOSANVEL (CODIGO, CPF, NOME, TIPO, EMAIL, ATIVO) VALUES "
                                  "(1, '12345678909', 'A', '1', 'a@b', %1);")
                       .arg(ativo));
        QCOMPARE(a.gera(QStringLiteral("TecnicoResponsavel")).size(), linhas);
        QCOMPARE(a.estado(), linhas ? QStringLiteral("1") : QStringLiteral("3"));
        // Leaving out a switched-off technician in March logs nothing.
        QCOMPARE(a.erros(), QStringList{});
    }

    void validacoesTecnico_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("erro");
        // The CPF's check digits are wrong.
        QTest::newRow("CPF") << "CPF = '12345678900'" << "CPF DO TÉCNICO INVALIDO";
        QTest::newRow("tipo vazio") << "TIPO = NULL" << "TIPO INVÁLIDO OU NÃO INFORMADO";
        // A kind of '6' is refused in the same way as a missing kind.
        QTest::newRow("tipo 6") << "TIPO = '6'" << "TIPO INVÁLIDO OU NÃO INFORMADO";
        QTest::newRow("email") << "EMAIL = NULL" << "EMAIL NO CADASTRO INVALIDA";
    }

    void validacoesTecnico()
    {
        QFETCH(QString, campos);
        QFETCH(QString, erro);
        Ambiente a(QStringLiteral("INSERT INTO TCEPI_RESPOSANVEL (CODIGO, CPF, NOME, TIPO, EMAIL) VALUES "
                                  "(1, '12345678909', 'A', '1', 'a@b');\nUPDATE TCEPI_RESPOSANVEL SET %1;")
                       .arg(campos));
        QCOMPARE(a.gera(QStringLiteral("TecnicoResponsavel")).size(), 1);
        const QString cpf = a.sistema.valor(QStringLiteral("SELECT CPF FROM TCEPI_RESPOSANVEL"));
        // Technician rows are sequence 39, keyed by the CPF as stored.
        QCOMPARE(a.erros(), QStringList{::erro(39, QStringLiteral("TÉCNICO RESPONSÁVEL"), cpf, erro, SOLUCAO_TECNICO)});
        QCOMPARE(a.estado(), QStringLiteral("0"));
    }

    void semTecnico_data()
    {
        // The only technician is switched off. January logs that none is registered, while March
        // logs nothing, and both end in "3".
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("erros");
        QTest::newRow("janeiro") << 1
                                 << QStringList{erro(39, QStringLiteral("TÉCNICO RESPONSÁVEL"), QStringLiteral("VÁZIO"),
                                                     QStringLiteral("NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!"), SOLUCAO_TECNICO)};
        QTest::newRow("março") << 3 << QStringList{};
    }

    void semTecnico()
    {
        QFETCH(int, mes);
        QFETCH(QStringList, erros);
        Ambiente a(QStringLiteral("INSERT INTO TCEPI_RESPOSANVEL (CODIGO, CPF, NOME, TIPO, EMAIL, ATIVO) VALUES "
                                  "(1, '12345678909', 'A', '1', 'a@b', 'N');"));
        a.mes(mes);
        QCOMPARE(a.gera(QStringLiteral("TecnicoResponsavel")), QStringList{});
        QCOMPARE(a.erros(), erros);
        QCOMPARE(a.estado(), QStringLiteral("3"));
    }

    // Debts of the financial year and of the exported entities; a type "2"
    // credit operation fills the second three amounts.
    void dividas_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QStringList>("linhas");
        // Both files start with zeros (6), year (4), kind of debt (1), law
        // number (9), law's date ddMMyyyy (8), contract (9). Credit
        // operations go on with balance, inscription and write-off (16 each,
        // decimal comma) of a kind 1 debt, the same three of a kind 2 debt,
        // zeros (6); the other operations with creditor (80), balance,
        // inscription and write-off (16 each), zeros (6).
        QTest::newRow("operações de crédito")
            << "DividaFundadaOperacaoCredito"
            << QStringList{Z + "2015" + "1" + "11022012 " + "10052012" + "40001234 " + valor("1000,50") + valor("200,00")
                               + valor("300,25") + ZERO + ZERO + ZERO + Z,
                           Z + "2015" + "2" + "11502013 " + "02092013" + "2013077  " + ZERO + ZERO + ZERO + valor("900,00")
                               + ZERO + valor("100,00") + Z};
        // In the credit row above, law and contract keep only their digits, left-justified in 9:
        // '1.102/2012' gives 11022012, 'Lei 1.150/2013' gives 11502013, and 'AGF-2013/077' gives
        // 2013077. Kind 1 fills the first three amounts, and kind 2 fills the second, with its
        // NULL inscription as zeros.
        QTest::newRow("outras operações")
            << "DividaFundadaOutraOperacaoCredito"
            << QStringList{Z + "2015" + "3" + "11882014 " + "20032014" + "201415   "
                           + pad(QStringLiteral("INSS (parcelamento d'Ávila) - débitos previdenciários de 2010 a 2013, "
                                                "com garantia do FPM"),
                                 80)
                           + valor("1300,00") + ZERO + valor("50,00") + Z};
    }

    void dividas()
    {
        QFETCH(QString, gerador);
        QFETCH(QStringList, linhas);
        // The creditor of the kind 3 debt keeps its case, accents and apostrophe in the expected
        // record, and is cut to 80.
        Ambiente a(QStringLiteral(
            "INSERT INTO SAGRES_DIVIDA (SEQUENCIAL, EMPRESA, ANO, TIPO, SUBTIPO, LEI, DTLEI, CONTRATO, CREDOR, VLR_SALDO, "
            "VLR_INSCRICAO, VLR_BAIXA) VALUES (1, 1, '2015', '1', '01', '1.102/2012', '2012-05-10', '40/00123-4', 'BNB', "
            "1000.50, 200, 300.25);\n"
            "INSERT INTO SAGRES_DIVIDA (SEQUENCIAL, EMPRESA, ANO, TIPO, SUBTIPO, LEI, DTLEI, CONTRATO, CREDOR, VLR_SALDO, "
            "VLR_INSCRICAO, VLR_BAIXA) VALUES (2, 1, '2015', '2', '02', 'Lei 1.150/2013', '2013-09-02', 'AGF-2013/077', "
            "'AGEFEPE', 900, NULL, 100);\n"
            "INSERT INTO SAGRES_DIVIDA (SEQUENCIAL, EMPRESA, ANO, TIPO, SUBTIPO, LEI, DTLEI, CONTRATO, CREDOR, VLR_SALDO, "
            "VLR_INSCRICAO, VLR_BAIXA) VALUES (3, 1, '2015', '3', '03', '1.188/2014', '2014-03-20', 'PARC-2014/15', "
            "'INSS (parcelamento d''Ávila) - débitos previdenciários de 2010 a 2013, com garantia do FPM', 1300, 0, 50);\n"
            // Another year's and another entity's debts.
            "INSERT INTO SAGRES_DIVIDA (SEQUENCIAL, EMPRESA, ANO, TIPO, VLR_SALDO) VALUES (4, 1, '2014', '1', 1);\n"
            "INSERT INTO SAGRES_DIVIDA (SEQUENCIAL, EMPRESA, ANO, TIPO, VLR_SALDO) VALUES (5, 2, '2015', '3', 1);\n"));
        // 13 is the annual closing. Debt 4, of 2014, and debt 5, of entity 2, are left out.
        a.mes(13);
        QCOMPARE(ordenadas(a.gera(gerador)), ordenadas(linhas));
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    // No record layout: both annual files go empty, without data.
    void anuaisSemRegistros_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::newRow("RemuneracaoAgentesEletivos") << "RemuneracaoAgentesEletivos";
        QTest::newRow("ContribuicaoPrevidenciaria") << "ContribuicaoPrevidenciaria";
    }

    // gera still requires the file to exist, so each file is written empty. The state is "3", and
    // ARQUIVOEXPORTAR ends up cleared.
    void anuaisSemRegistros()
    {
        QFETCH(QString, gerador);
        Ambiente a;
        a.mes(13);
        QCOMPARE(a.gera(gerador), QStringList{});
        QCOMPARE(a.estado(), QStringLiteral("3"));
        QVERIFY(!a.e->ARQUIVOEXPORTAR);
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TesteGeradoresPessoas)
#include "tst_geradorespessoas.moc"
