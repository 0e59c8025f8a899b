// The files of the carried-over commitments (restos a pagar) on a small
// fixture: a commitment of 2014 carried over by entity 1, with a reversal, a
// liquidation, its payment and payment reversal in January and in March,
// beside a carried-over commitment of another entity and a commitment of the
// year that must stay out.

#include "AmbienteGerador.h"

#include "accounting/TabelasTribunal.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/ConexaoFirebird.h"
#include "shell/FuncoesTce.h"
#include "shell/Pastas.h"

#include <QFile>
#include <QtTest>

namespace {

// Checks the fixed-width files written for commitments carried over from earlier years: the
// January inscription of each one, and its monthly reversals, liquidations, liquidation reversals,
// payments, payment items, withholdings and payment reversals. The nested environment loads this
// fixture into a fresh database and runs an optional script that changes it. It then selects
// entity 1 and sets the month, and each test asks it for one generator's records, the file's state
// and the logged errors. Expected records are built field by field, so each width and padding rule
// sits beside its value. The data rows change one column at a time and read back a single field.
const char *BASE = R"(INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA MUNICIPAL', '3');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('100', '001', 'RECURSOS ORDINARIOS', '0001');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENCAO DAS ESCOLAS', '2');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'PAPELARIA CENTRAL LTDA', '12.345.678/0001-95');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, VINGRUPO, VINCODIGO, EXTRA, BALCO) VALUES (900, 1, '0201001', '100', '001', 'S', '321101');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, VINGRUPO, VINCODIGO, EXTRA, BALCO) VALUES (901, 2, '0101001', '100', '001', 'S', '321101');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, VINGRUPO, VINCODIGO, EXTRA, BALCO) VALUES (100, 1, '0201001', '100', '001', 'N', '331101');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('12.345-6', 1, '311201', '2');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('CAIXA', 1, '311101', '1');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (500, 1, '1113.05.01.00', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (501, 1, '1112.04.31.00', 'S');
INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.222.333-44', 'JOSE DA SILVA');
INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '0201001', '01.01.2013', '31.12.2016');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, LICIT, PROCLIC, DOCUM, SUBEM, VINGRUPO, VINCODIGO, CODLO_ANT, CFPRO_ANT, CATEC_ANT) VALUES (1, 345, 900, 7, '10.06.2014', 1000, 'OR', 'Aquisição de material de expediente para as escolas da rede municipal', 'PREGAO PRESENCIAL', '12/14', 'NF 77', 2, '100', '001', '0201001', '12.361.0012.2001.0001', '3.3.90.30.16');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (1, 1, '15.07.2014', 600, 'NF 10');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DTPAG, VAPAG) VALUES (1, 2, 1, '20.07.2014', 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, SUBEM, VINGRUPO, VINCODIGO, CODLO_ANT, CFPRO_ANT, CATEC_ANT) VALUES (10, 12, 901, 7, '05.05.2014', 300, 'OR', 'MANUTENCAO DO PREDIO DA CAMARA MUNICIPAL E DE SUAS INSTALACOES ELETRICAS', 0, '100', '001', '0101001', '01.031.0001.2001.0001', '3.3.90.30.16');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 1, '10.03.2015', 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, SUBEM, VINGRUPO, VINCODIGO) VALUES (20, 1, 100, 7, '05.01.2015', 500, 'OR', 'COMPRA DE MATERIAL DE LIMPEZA PARA AS UNIDADES DE SAUDE DO MUNICIPIO', 1, '100', '001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (20, 1, '10.03.2015', 500);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, VINGRUPO, VINCODIGO, CODLO_ANT) VALUES (3, 1, 9000, 900, 7, '20.01.2015', -10, 'OR', 'CANCELAMENTO DE SALDO', '100', '001', '0201001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 7, '10.01.2015', 10);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DTPAG, VAPAG) VALUES (1, 8, 7, '15.01.2015', 10);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (1, 60, 1, 1, 1, 1, 345, 8, '12.345-6', '000120', '15.01.2015', 10);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, VINGRUPO, VINCODIGO, CODLO_ANT) VALUES (2, 1, 9001, 900, 7, '12.03.2015', -150, 'OR', 'Cancelamento parcial do saldo', '100', '001', '0201001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (1, 3, '06.03.2015', 300, 'NF 11');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 4, 3, '13.03.2015', -50);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DTPAG, VAPAG, RETIDO) VALUES (1, 5, 3, '20.03.2015', 250, 20);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (2, 70, 1, 2, 1, 1, 345, 5, '12.345-6', '000123', '20.03.2015', 230);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (3, 70, 1, 2, 1, 1, 345, 5, '12.345-6', 'DESCONTO', '20.03.2015', 15);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (4, 70, 1, 2, 1, 1, 345, 5, '12.345-6', 'DESCONTO', '20.03.2015', 5);
INSERT INTO RECEIT (ID, NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (1, 1, 500, '20.03.2015', 15, 1, 5);
INSERT INTO RECEIT (ID, NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (2, 2, 501, '20.03.2015', 5, 1, 5);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DTPAG, VAPAG) VALUES (1, 6, 3, '21.03.2015', 10);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (5, 71, 1, 3, 1, 1, 345, 6, 'CAIXA', '000124', '21.03.2015', 10);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DTPAG, VAPAG) VALUES (1, 9, 5, '25.03.2015', -40);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (6, 72, 1, 2, 1, 1, 345, 9, '12.345-6', '000123', '25.03.2015', -40);
)";

// The start of every record of commitment 345: zeros (6), its year (4), its
// unit (10) and its number (10).
const QString EMPENHO = QStringLiteral("000000") + QStringLiteral("2014") + QStringLiteral("0000201001")
                        + QStringLiteral("0000000345");
// The upper-cased PRODU of commitment 345. The inscription and the liquidation both pad it to 510
// columns, so any change to that PRODU in the fixture must be made here too.
const QString HISTORICO = QStringLiteral("AQUISICAO DE MATERIAL DE EXPEDIENTE PARA AS ESCOLAS DA REDE MUNICIPAL");

// Widths of the fields of RestosInscritos.txt, in order.
const QList<int> CAMPOS_INSCRITOS = {6, 4, 10, 2, 3, 4, 6, 1, 6, 1, 1, 2, 2, 3, 2, 10, 1, 8, 16, 510, 14, 6, 16, 16, 11, 9, 2, 8, 6};

// Returns field campo, counted from 1, of an inscription record by adding up the widths before it.
// For field 21, the creditor's document, the first twenty widths add up to 598, so it reads 14
// characters from offset 598. All 29 widths add up to 686, the width larguras expects for
// RestosInscritos.
QString campoInscrito(const QString &linha, int campo)
{
    int inicio = 0;
    for (int i = 0; i < campo - 1; ++i)
        inicio += CAMPOS_INSCRITOS.at(i);
    // QString::mid gives a shorter or empty string when the record ends early, so a truncated
    // record fails the comparison instead of reading past its end.
    return linha.mid(inicio, CAMPOS_INSCRITOS.at(campo - 1));
}

// Text fields left without a value are filled with blanks, such as the nine-character bidding
// number under a waiver or the 14-character creditor document of a unit 99.
QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

// Each slot builds the environment it needs, so a row's script only changes the database of that
// row.
class TesteGeradoresRestos : public QObject
{
    Q_OBJECT

    struct Ambiente : AmbienteGerador
    {
        // The month defaults to March, which holds most of the fixture's movements. The
        // inscription tests pass "01" because RestosInscritos is written only in January.
        explicit Ambiente(const QString &script = {}, const QString &mes = QStringLiteral("03"))
        {
            DefinePastaPrograma(sistema.programa());
            // Writes the court tables into the TD folder. restosInscritosCampos later deletes the
            // sub-element table from there to test the case without it.
            TabelasTribunal::grava(PastaSistema(QStringLiteral("TD")));
            sistema.executa(QString::fromUtf8(BASE));
            // The row's script runs after BASE, so it can UPDATE or DELETE fixture rows. An empty
            // script leaves the fixture as it is.
            if (!script.isEmpty())
                sistema.executa(script);
            // Only entity 1 is selected, so commitment 10, whose ficha 901 belongs to entity 2,
            // must stay out of every file.
            entidades({1}, false);
            // The element table of 2015 is the one the element checks use. Against it,
            // '3.3.90.40.00' in the validation rows is reported invalid.
            e->cdsElemXML = TabelasTribunal::pacote(QStringLiteral("TCEPE_ELEMENTODESP_2015.XML"));
            defineMes(mes);
        }
        // Changes only the month and keeps the second argument fixed. restosInscritosCampos calls
        // periodo directly so it can change the year as well.
        void defineMes(const QString &mes) { periodo(mes, QStringLiteral("001234")); }
        // "ERRO | ID" of every logged error, with TIPO and SEQ checked.
        QStringList erros(const QString &tipo, int seq) const
        {
            QStringList r;
            // The log of the generator that ran last. Its entries are read in the order they were
            // logged.
            const PacoteDados &log = e->erros();
            for (int i = 0; i < log.registros(); ++i) {
                // When an entry's TIPO or SEQ is not the expected pair, a marker naming the actual
                // TIPO goes before its message. The list comparison then fails and shows which
                // file type logged it.
                if (log.texto(i, QStringLiteral("TIPO")) != tipo || log.texto(i, QStringLiteral("SEQ")).toInt() != seq)
                    r << QStringLiteral("<tipo ou arquivo errado> ") + log.texto(i, QStringLiteral("TIPO"));
                // The part after " | " is the entry's ID column: the commitment key, the creditor
                // code, the unit, or empty when the unit itself is null.
                r << log.texto(i, QStringLiteral("ERRO")) + QStringLiteral(" | ") + log.texto(i, QStringLiteral("ID"));
            }
            return r;
        }
    };

private slots:
    // Runs once, before any row, so no test sees the variable.
    void initTestCase() { qunsetenv("APPDATA"); }

    // Each width is the sum of its layout's field sizes. EstornoRestos is 6+4+10+10+7+8+16+120+1+6
    // = 188, PagamentosRestos is 30+7+8+6 = 51, and RetencaoRestos is 30+7+16+2+6 = 61.
    void larguras_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<int>("largura");
        QTest::newRow("RestosInscritos") << "RestosInscritos" << 686;
        QTest::newRow("EstornoRestos") << "EstornoRestos" << 188;
        QTest::newRow("PagamentosRestos") << "PagamentosRestos" << 51;
        QTest::newRow("ItemPagamentosRestos") << "ItemPagamentosRestos" << 123;
        QTest::newRow("RetencaoRestos") << "RetencaoRestos" << 61;
        QTest::newRow("PagamentoRestoEstorno") << "PagamentoRestoEstorno" << 217;
        QTest::newRow("LiquidacaoRestos") << "LiquidacaoRestos" << 583;
        QTest::newRow("LiquidacaoRestosEstorno") << "LiquidacaoRestosEstorno" << 217;
    }

    // Each file is plugged into its row of the file table with the layout's
    // width.
    void larguras()
    {
        QFETCH(QString, gerador);
        QFETCH(int, largura);
        DialogoGravador dialogo;
        ConexaoFirebird conexao;
        ExportacaoSagres e(conexao, dialogo);
        // January of 2015 gives the generators a period. Only the layout is read here and no
        // record is produced.
        e.defineExecucao(EstadoExecucao(2015, QStringLiteral("01")));
        const LinhaArquivo *linha = LinhaDoGerador(gerador);
        // Stops the row before the dereference when the name is not in the table or its row has no
        // factory.
        QVERIFY(linha && linha->fabrica);
        QCOMPARE(LarguraRegistro(linha->gerador(e).layout), largura);
    }

    // Commitment 345 was 1000,00, had 600 liquidated in July 2014 and 100 of that paid. The
    // record's processed balance is 600 − 100 = 500 and its unprocessed balance is 1000 − 600 =
    // 400.
    void restosInscritos()
    {
        Ambiente a({}, QStringLiteral("01"));
        const QStringList linhas = a.registros(QStringLiteral("RestosInscritos"));
        // Only entity 1's commitment: the Câmara's is left out by the entity
        // filter, the year's own commitment is not carried over.
        QCOMPARE(linhas.size(), 1);
        // Record: zeros (6), year (4), unit (10), function (2), subfunction
        // (3), programme (4), action (6), kind of action (1), zeros (6),
        // category (1), group (1), modality of application (2), element (2),
        // sub-element (3), bidding modality (2), commitment number (10), kind
        // of commitment (1), date ddMMyyyy (8), amount (16, decimal comma),
        // description (510), creditor's CNPJ/CPF (14), source of resources
        // (6), processed balance (16), unprocessed balance (16), authoriser's
        // CPF (11), bidding number and year (9), element (2), zeros (8),
        // zeros (6).
        const QString esperado = QStringLiteral("000000") + QStringLiteral("2014") + QStringLiteral("0000201001")
                                 + QStringLiteral("12") + QStringLiteral("361") + QStringLiteral("0012")
                                 + QStringLiteral("002001") + QStringLiteral("2") + QStringLiteral("000000")
                                 + QStringLiteral("3") + QStringLiteral("3") + QStringLiteral("90") + QStringLiteral("30")
                                 + QStringLiteral("016") + QStringLiteral("00") + QStringLiteral("0000000345")
                                 + QStringLiteral("1") + QStringLiteral("10062014") + QStringLiteral("0000000001000,00")
                                 + PreencheTexto(510, HISTORICO) + QStringLiteral("12345678000195")
                                 + QStringLiteral("100001") + QStringLiteral("0000000000500,00")
                                 + QStringLiteral("0000000000400,00") + QStringLiteral("11122233344")
                                 + QStringLiteral("000122014") + QStringLiteral("30") + QStringLiteral("00000000")
                                 + QStringLiteral("000000");
        // Unit '0201001' is zero-padded to "0000201001" and action 2001 to "002001". Kind "2" is
        // TABPROJATIV TIPO '2'. '3.3.90.30.16' splits into 3, 3, 90, 30 and sub-element "016".
        // PREGAO PRESENCIAL gives modality "00" and TPEM 'OR' gives "1". CNPJ and CPF lose their
        // punctuation. Source "100001" is VINGRUPO '100' followed by VINCODIGO '001'.
        QCOMPARE(linhas.first(), esperado);
        // "1" is a file written with records and no errors. The other tests expect "0" after a
        // logged error and "3" for an empty file.
        QCOMPARE(a.estado(), QStringLiteral("1"));
        QVERIFY(a.e->erros().vazio());
        QVERIFY(a.e->ARQUIVOEXPORTAR);
    }

    // After January the inscription is not sent: the file is written empty
    // and shown as having nothing to send.
    void restosInscritosSoEmJaneiro()
    {
        Ambiente a;
        // In March the generator still runs but writes nothing.
        QCOMPARE(a.registros(QStringLiteral("RestosInscritos")), QStringList());
        QCOMPARE(a.estado(), QStringLiteral("3"));
        QVERIFY(!a.e->ARQUIVOEXPORTAR);
    }

    void restosInscritosValidacoes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("erros");
        // Messages about the commitment itself are keyed by its number and entity.
        const QString empenho = QStringLiteral("EMPENHO: 345  - ENTIDADE: 1");
        const QString unidade = QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA | ") + empenho;
        // A null unit logs two messages: the invalid unit under the commitment key, and the
        // missing authoriser under an empty key, because the unit it looks up is empty.
        QTest::newRow("unidade vazia") << "UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = 1;"
                                       << QStringList{unidade, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA | ")};
        // Logged once, and no check of creditor or authoriser.
        QTest::newRow("unidade 99") << "UPDATE DESPES SET CODLO_ANT = '9901001' WHERE PKEMP = 1;\nUPDATE DESFOR SET INSMF = NULL;"
                                    << QStringList{unidade};
        // A null document is reported under the creditor's code 7, not under the commitment.
        QTest::newRow("credor sem CPF/CNPJ") << "UPDATE DESFOR SET INSMF = NULL;"
                                             << QStringList{QStringLiteral("CPF/CNPJ CREDOR INVALIDO | 7")};
        // Both rows leave 1 January 2015 without a term for unit 0201001: one deletes every term,
        // the other starts the only term on 2 January.
        QTest::newRow("sem ordenador") << "DELETE FROM TCEPI_ORDENADOR;"
                                       << QStringList{QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA | 0201001")};
        QTest::newRow("ordenador fora do mandato") << "UPDATE TCEPI_ORDENADOR SET DTINI = '02.01.2015';"
                                                   << QStringList{QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA | 0201001")};
        QTest::newRow("funcional vazia") << "UPDATE DESPES SET CFPRO_ANT = NULL WHERE PKEMP = 1;"
                                         << QStringList{QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO | ") + empenho};
        QTest::newRow("ação inexistente") << "UPDATE DESPES SET CFPRO_ANT = '12.361.0012.2999.0001' WHERE PKEMP = 1;"
                                          << QStringList{QStringLiteral("EMPENHO - PROJETO ATIVIDADE INVALIDO(2999) | ") + empenho};
        // Element 40 of group 90 is not in the table, so two messages are logged. The second is
        // keyed by the bare commitment number and shows the sub-element '.00' as "000".
        QTest::newRow("elemento inválido") << "UPDATE DESPES SET CATEC_ANT = '3.3.90.40.00' WHERE PKEMP = 1;"
                                           << QStringList{QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO | ") + empenho,
                                                          QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.40 (000) ] NÃO É VÁLIDO | 345")};
        // Two spaces count as an empty description.
        QTest::newRow("histórico vazio") << "UPDATE DESPES SET PRODU = '  ' WHERE PKEMP = 1;"
                                         << QStringList{QStringLiteral("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO | ") + empenho};
        // 'Material de expediente' has 22 characters, fewer than the 50 required.
        QTest::newRow("histórico curto") << "UPDATE DESPES SET PRODU = 'Material de expediente' WHERE PKEMP = 1;"
                                         << QStringList{QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES | ") + empenho};
        // The element is valid and only sub-element 98 is unknown, so the element message is not
        // logged.
        QTest::newRow("subelemento inválido") << "UPDATE DESPES SET CATEC_ANT = '3.3.90.30.98' WHERE PKEMP = 1;"
                                              << QStringList{QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (098) ] NÃO É VÁLIDO | 345")};
    }

    // Each check logs its message under its key, marks the file "0" and the
    // record is written all the same.
    void restosInscritosValidacoes()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, erros);
        Ambiente a(script, QStringLiteral("01"));
        const QStringList linhas = a.registros(QStringLiteral("RestosInscritos"));
        // The record is still written at its full width of 686 even though a check failed.
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.first().size(), 686);
        // Every message of the inscription must carry TIPO "RESTOS INSCRITOS" and SEQ 24.
        QCOMPARE(a.erros(QStringLiteral("RESTOS INSCRITOS"), 24), erros);
        QCOMPARE(a.estado(), QStringLiteral("0"));
    }

    void restosInscritosSolucoes()
    {
        // Unit 99, a null description and an unknown sub-element at once. Only the hints of the
        // first two logged entries are checked.
        Ambiente a(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '9901001', PRODU = NULL WHERE PKEMP = 1;\n"
                                  "UPDATE TCEPI_ORDENADOR SET UNIDADE = '9901001';\n"
                                  "UPDATE DESPES SET CATEC_ANT = '3.3.90.30.98' WHERE PKEMP = 1;"),
                   QStringLiteral("01"));
        a.registros(QStringLiteral("RestosInscritos"));
        QCOMPARE(a.e->erros().texto(0, QStringLiteral("SOLUCAO")),
                 QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA"));
        QCOMPARE(a.e->erros().texto(1, QStringLiteral("SOLUCAO")),
                 QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"));
        // 'ISENTO' has no digits, so it fails the creditor check in the same way as a null
        // document. The creditor's message is logged before the authoriser's.
        Ambiente b(QStringLiteral("DELETE FROM TCEPI_ORDENADOR;\nUPDATE DESFOR SET INSMF = 'ISENTO';"), QStringLiteral("01"));
        b.registros(QStringLiteral("RestosInscritos"));
        QCOMPARE(b.erros(QStringLiteral("RESTOS INSCRITOS"), 24),
                 (QStringList{QStringLiteral("CPF/CNPJ CREDOR INVALIDO | 7"),
                              QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA | 0201001")}));
        QCOMPARE(b.e->erros().texto(0, QStringLiteral("SOLUCAO")),
                 QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        QCOMPARE(b.e->erros().texto(1, QStringLiteral("SOLUCAO")),
                 QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA"));
    }

    void restosInscritosCampos_data()
    {
        QTest::addColumn<QString>("script");
        // The year passed to periodo after construction. The fixture's dates are not moved along
        // with it, so a row with another year also rewrites the dates it needs.
        QTest::addColumn<QString>("ano");     // the run's year
        QTest::addColumn<bool>("semTabela");  // no sub-element table in the tables folder
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("esperado");
        // The number of logged entries, whatever their TIPO.
        QTest::addColumn<int>("erros");
        const QString y = QStringLiteral("2015");
        // Limits each update to commitment 345.
        const auto despes = [](const QString &set) { return QStringLiteral("UPDATE DESPES SET %1 WHERE PKEMP = 1;").arg(set); };

        QTest::newRow("elemento da folha sem credor") << despes("CATEC_ANT = '3.1.90.11.01'") + "\nUPDATE DESFOR SET INSMF = NULL;"
                                                      << y << false << 21 << "00000000000000" << 0;
        // Under another element the creditor code 7 is zero-padded to 14 digits, and the missing
        // document is logged once.
        QTest::newRow("credor sem documento: o código") << "UPDATE DESFOR SET INSMF = NULL;" << y << false << 21 << "00000000000007" << 1;
        // A run of 2010: the commitment of 2009 carried over into it.
        QTest::newRow("até 2010, credor sem documento")
            << "UPDATE DESFOR SET INSMF = NULL;\n"
               "UPDATE DESPES SET DATAE = '10.06.2009' WHERE PKEMP = 1;\n"
               "UPDATE DESSUB SET DATAE = '15.07.2009' WHERE PKEMP = 1 AND NUMSUB = 1;\n"
               "UPDATE DESSUB SET DTPAG = '20.07.2009' WHERE PKEMP = 1 AND NUMSUB = 2;\n"
               "UPDATE TCEPI_ORDENADOR SET DTINI = '01.01.2009';" << "2010" << false << 21 << "99999999999999" << 0;
        // Unit 99 writes blanks for the creditor and logs only the unit's message.
        QTest::newRow("unidade 99 sem credor") << despes("CODLO_ANT = '9901001'") << y << false << 21 << brancos(14) << 1;
        // When the sub-element is not found, or the classification has no fifth part, field 14 is
        // "999" and no message is logged.
        QTest::newRow("subelemento ausente, elemento com 999") << despes("CATEC_ANT = '3.1.90.01.05'") << y << false << 14 << "999" << 0;
        QTest::newRow("sem desdobramento") << despes("CATEC_ANT = '3.1.90.01'") << y << false << 14 << "999" << 0;
        // With the sub-element table deleted, the given '98' is written as "098" and nothing is
        // logged. With the table present, the same value logs a message.
        QTest::newRow("sem tabela de subelementos") << despes("CATEC_ANT = '3.3.90.30.98'") << y << true << 14 << "098" << 0;
        // The expected fields pin the bidding number for each shape of PROCLIC: "123456/99" gives
        // "234561999", "45/2014" gives "000000045" and "123" gives "000000123".
        QTest::newRow("licitação 123456/99") << despes("PROCLIC = '123456/99'") << y << false << 26 << "234561999" << 0;
        QTest::newRow("licitação 45/2014") << despes("PROCLIC = '45/2014'") << y << false << 26 << "000000045" << 0;
        QTest::newRow("licitação sem barra") << despes("PROCLIC = '123'") << y << false << 26 << "000000123" << 0;
        // A waiver writes nine blanks for the number and modality "06".
        QTest::newRow("dispensa: sem número") << despes("LICIT = 'DISPENSA DE LICITACAO'") << y << false << 26 << brancos(9) << 0;
        QTest::newRow("dispensa") << despes("LICIT = 'DISPENSA DE LICITACAO'") << y << false << 15 << "06" << 0;
        QTest::newRow("concorrência") << despes("LICIT = 'CONCORRENCIA PUBLICA'") << y << false << 15 << "01" << 0;
        QTest::newRow("inexigibilidade") << despes("LICIT = 'INEXIGIBILIDADE'") << y << false << 15 << "08" << 0;
        QTest::newRow("outra modalidade") << despes("LICIT = 'ADESAO A ATA'") << y << false << 15 << "09" << 0;
        // A null LICIT is handled like a waiver for the number.
        QTest::newRow("outra modalidade: sem número") << despes("LICIT = NULL") << y << false << 26 << brancos(9) << 0;
        QTest::newRow("tipo global") << despes("TPEM = 'GL'") << y << false << 17 << "3" << 0;
        QTest::newRow("tipo estimativo") << despes("TPEM = 'ES'") << y << false << 17 << "2" << 0;
        // A TPEM with no code writes one blank.
        QTest::newRow("tipo sem código") << despes("TPEM = 'XX'") << y << false << 17 << " " << 0;
        // TABPROJATIV TIPO '1' writes "1", '3' writes "9", and a missing action writes "0" and
        // logs one message.
        QTest::newRow("projeto") << "UPDATE TABPROJATIV SET TIPO = '1';" << y << false << 8 << "1" << 0;
        QTest::newRow("operação especial") << "UPDATE TABPROJATIV SET TIPO = '3';" << y << false << 8 << "9" << 0;
        QTest::newRow("ação inexistente") << "DELETE FROM TABPROJATIV;" << y << false << 8 << "0" << 1;
        // Two terms of the unit cover 1 January: the one that started last.
        QTest::newRow("mandatos sobrepostos")
            << "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '555.666.777-88', 'MARIA');\n"
               "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (2, 2, '0201001', '01.01.2015', '31.12.2015');"
            << y << false << 25 << "55566677788" << 0;
        // With no term for the unit, the authoriser's CPF is eleven blanks and one message is
        // logged.
        QTest::newRow("sem ordenador") << "DELETE FROM TCEPI_ORDENADOR;" << y << false << 25 << brancos(11) << 1;
        // Line breaks go before the text is cleaned.
        QTest::newRow("histórico com quebras") << despes("PRODU = 'Linha um' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'linha dois, longa o bastante para os cinquenta'")
                                               << y << false << 20 << PreencheTexto(510, "LINHA UMLINHA DOIS, LONGA O BASTANTE PARA OS CINQUENTA") << 0;
    }

    void restosInscritosCampos()
    {
        QFETCH(QString, script);
        QFETCH(QString, ano);
        QFETCH(bool, semTabela);
        QFETCH(int, campo);
        QFETCH(QString, esperado);
        QFETCH(int, erros);
        // Builds the environment for January, then sets the row's year before any record is asked
        // for.
        Ambiente a(script, QStringLiteral("01"));
        a.periodo(QStringLiteral("01"), QStringLiteral("001234"), ano.toInt());
        if (semTabela)
            QVERIFY(QFile::remove(ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), QStringLiteral("TCEPE_SUBELEMDESP_2015.XML"))));
        const QStringList linhas = a.registros(QStringLiteral("RestosInscritos"));
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.first().size(), 686);
        QCOMPARE(campoInscrito(linhas.first(), campo), esperado);
        QCOMPARE(a.e->erros().registros(), erros);
    }

    // The bidding number by modality, as Empenhos.txt writes it: nine digits
    // under a competitive modality (zeros when there is none), nine blanks
    // without bidding.
    void restosInscritosLicitacao_data()
    {
        QTest::addColumn<QString>("licit");
        QTest::addColumn<QString>("proclic");
        QTest::addColumn<QString>("esperado");
        const QStringList numeros = {QString(), QStringLiteral("12/14"), QStringLiteral("45/2014")};
        const QStringList competitiva = {QStringLiteral("000000000"), QStringLiteral("000122014"), QStringLiteral("000000045")};
        for (int i = 0; i < numeros.size(); ++i) {
            // A row with no number is named "vazio", so all nine row names are distinct.
            const QByteArray n = numeros.at(i).isEmpty() ? QByteArray("vazio") : numeros.at(i).toUtf8();
            QTest::newRow("pregão, " + n) << QStringLiteral("PREGÃO PRESENCIAL") << numeros.at(i) << competitiva.at(i);
            // A waiver gives blanks for each number, even a well-formed one like "12/14".
            QTest::newRow("dispensa, " + n) << QStringLiteral("DISPENSA DE LICITAÇÃO") << numeros.at(i) << brancos(9);
            // Without a modality the number is ignored just as under a waiver.
            QTest::newRow("sem modalidade, " + n) << QString() << numeros.at(i) << brancos(9);
        }
    }

    void restosInscritosLicitacao()
    {
        QFETCH(QString, licit);
        QFETCH(QString, proclic);
        QFETCH(QString, esperado);
        Ambiente a({}, QStringLiteral("01"));
        ConexaoFirebird &c = a.conexao;
        // Empty strings are bound as a null QVariant, so the columns become NULL and not ''.
        c.executa(QStringLiteral("UPDATE DESPES SET LICIT = ?, PROCLIC = ? WHERE PKEMP = 1"),
                  {licit.isEmpty() ? QVariant() : QVariant(licit), proclic.isEmpty() ? QVariant() : QVariant(proclic)});
        const QStringList linhas = a.registros(QStringLiteral("RestosInscritos"));
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(campoInscrito(linhas.first(), 26), esperado);
    }

    // In March the commitment has reversal 9001 of −150, liquidation 3 of 300 and its reversal 4
    // of −50. It also has payment 70 of 250 with 20 withheld, cash payment 71 of 10, and a −40
    // reversal of payment 70. Negative values are written as positive amounts.
    void movimentos()
    {
        Ambiente a;
        // Record: zeros (6), year of the commitment (4), unit (10), commitment
        // number (10), reversal number (7), reversal date (8), amount (16,
        // decimal comma), description (120), zero (1), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("EstornoRestos")),
                 QStringList{QStringLiteral("000000") + QStringLiteral("2014") + QStringLiteral("0000201001")
                             + QStringLiteral("0000000345") + QStringLiteral("0009001") + QStringLiteral("12032015")
                             + QStringLiteral("0000000000150,00") + PreencheTexto(120, "CANCELAMENTO PARCIAL DO SALDO")
                             + QStringLiteral("0") + QStringLiteral("000000")});
        // Bank payments first, then the cash's.
        // Records: EMPENHO (30), payment (7), date (8), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("PagamentosRestos")),
                 (QStringList{EMPENHO + QStringLiteral("0000070") + QStringLiteral("20032015") + QStringLiteral("000000"),
                              EMPENHO + QStringLiteral("0000071") + QStringLiteral("21032015") + QStringLiteral("000000")}));
        // The rows of payment 70 are numbered 1, 2, 3; payment 71 starts at 1.
        // The withheld parts carry the word of their cheque field, cut.
        // Records: EMPENHO (30), payment (7), amount (16, decimal comma),
        // bank account (12), cheque (6), zeros (11, 3, 6, 12) and source of
        // resources (6) in zerosItem, classification of the account (1), row
        // of the payment (7), zeros (6).
        const QString zerosItem = QStringLiteral("00000000000") + QStringLiteral("000") + QStringLiteral("000000")
                                  + QStringLiteral("000000000000") + QStringLiteral("100001");
        // VAPAG 250 of payment 70 splits into 230 by cheque plus 15 and 5 withheld, and 15 + 5
        // matches RETIDO 20. Account '12.345-6' gives "000000123456". 'CAIXA' has no digits and
        // gives twelve zeros. Classifications 2 and 1 come from DESCON CLASSPI. "DESCONTO" is cut
        // to six characters.
        QCOMPARE(a.registros(QStringLiteral("ItemPagamentosRestos")),
                 (QStringList{EMPENHO + QStringLiteral("0000070") + QStringLiteral("0000000000230,00")
                                  + QStringLiteral("000000123456") + QStringLiteral("000123") + zerosItem
                                  + QStringLiteral("2") + QStringLiteral("0000001") + QStringLiteral("000000"),
                              EMPENHO + QStringLiteral("0000070") + QStringLiteral("0000000000005,00")
                                  + QStringLiteral("000000123456") + QStringLiteral("DESCON") + zerosItem
                                  + QStringLiteral("2") + QStringLiteral("0000002") + QStringLiteral("000000"),
                              EMPENHO + QStringLiteral("0000070") + QStringLiteral("0000000000015,00")
                                  + QStringLiteral("000000123456") + QStringLiteral("DESCON") + zerosItem
                                  + QStringLiteral("2") + QStringLiteral("0000003") + QStringLiteral("000000"),
                              EMPENHO + QStringLiteral("0000071") + QStringLiteral("0000000000010,00")
                                  + QStringLiteral("000000000000") + QStringLiteral("000124") + zerosItem
                                  + QStringLiteral("1") + QStringLiteral("0000001") + QStringLiteral("000000")}));
        // Record: EMPENHO (30), payment (7), withheld amount (16, decimal
        // comma), kind of withholding (2), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("RetencaoRestos")),
                 QStringList{EMPENHO + QStringLiteral("0000070") + QStringLiteral("0000000000020,00")
                             + QStringLiteral("01") + QStringLiteral("000000")});
        // Record: EMPENHO (30), payment (7), date of the reversal (8),
        // amount (16, decimal comma), description (150), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("PagamentoRestoEstorno")),
                 QStringList{EMPENHO + QStringLiteral("0000070") + QStringLiteral("25032015")
                             + QStringLiteral("0000000000040,00") + PreencheTexto(150, "NADA INFORMADO")
                             + QStringLiteral("000000")});
        // Record: EMPENHO (30), liquidation (7), date (8), amount (16,
        // decimal comma), source of resources (6), description (510), zeros
        // (6).
        QCOMPARE(a.registros(QStringLiteral("LiquidacaoRestos")),
                 QStringList{EMPENHO + QStringLiteral("0000003") + QStringLiteral("06032015")
                             + QStringLiteral("0000000000300,00") + QStringLiteral("100001") + PreencheTexto(510, HISTORICO)
                             + QStringLiteral("000000")});
        // Record: EMPENHO (30), reversing liquidation (7), date of the
        // reversal (8), amount (16, decimal comma), description (150), zeros
        // (6).
        QCOMPARE(a.registros(QStringLiteral("LiquidacaoRestosEstorno")),
                 QStringList{EMPENHO + QStringLiteral("0000004") + QStringLiteral("13032015")
                             + QStringLiteral("0000000000050,00") + PreencheTexto(150, "NADA INFORMADO")
                             + QStringLiteral("000000")});
        // Every generator run here must end in state "1".
        QVERIFY(a.e->erros().vazio());
        for (const EntradaStatus &s : a.e->status())
            QCOMPARE(TextoEstado(s.estado), QStringLiteral("1"));
    }

    void descricoesVazias()
    {
        Ambiente a(QStringLiteral("UPDATE DESPES SET PRODU = NULL WHERE PKEMP IN (1, 2);"));
        // Offset 61 is 6+4+10+10+7+8+16, the fields before the reversal's description. The null
        // PRODU of reversal 2 writes "NAO INFORMADO".
        QCOMPARE(a.registros(QStringLiteral("EstornoRestos")).value(0).mid(61, 120), PreencheTexto(120, "NAO INFORMADO"));
        // Offset 67 is 30+7+8+16+6. A null PRODU on the liquidation writes "NADA INFORMADO", a
        // different text from the reversal's.
        QCOMPARE(a.registros(QStringLiteral("LiquidacaoRestos")).value(0).mid(67, 510), PreencheTexto(510, "NADA INFORMADO"));
    }

    void periodo_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QList<int>>("linhas"); // per file, in the order below
        // RestosInscritos, EstornoRestos, PagamentosRestos, ItemPagamentosRestos, RetencaoRestos,
        // PagamentoRestoEstorno, LiquidacaoRestos, LiquidacaoRestosEstorno
        QTest::newRow("janeiro") << "01" << QList<int>{1, 1, 1, 1, 0, 0, 1, 0};
        // The fixture has nothing dated in February, so every file is empty.
        QTest::newRow("fevereiro") << "02" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("março") << "03" << QList<int>{0, 1, 2, 4, 1, 1, 1, 1};
    }

    // Each file takes the movements dated in the month; the inscription is
    // January's alone.
    void periodo()
    {
        QFETCH(QString, mes);
        QFETCH(QList<int>, linhas);
        Ambiente a({}, mes);
        const QStringList arquivos = {"RestosInscritos", "EstornoRestos", "PagamentosRestos", "ItemPagamentosRestos",
                                      "RetencaoRestos", "PagamentoRestoEstorno", "LiquidacaoRestos", "LiquidacaoRestosEstorno"};
        for (int i = 0; i < arquivos.size(); ++i) {
            // The failure message names the file, which QCOMPARE on the counts alone would not
            // show.
            const int n = int(a.registros(arquivos.at(i)).size());
            if (n != linhas.at(i))
                QFAIL(qPrintable(QStringLiteral("%1: %2 linhas, esperadas %3").arg(arquivos.at(i)).arg(n).arg(linhas.at(i))));
            // estado is read right after each file, so it is compared with that file's own count:
            // "1" with records, "3" without.
            QCOMPARE(a.estado(), linhas.at(i) ? QStringLiteral("1") : QStringLiteral("3"));
        }
    }

    void retencao_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<QString>("tipo");
        // When ficha 501 is the payment's first revenue the kind is "02". With ficha 500 first, as
        // in the fixture, it is "01".
        QTest::newRow("primeira retenção do INSS") << "UPDATE RECEIT SET FICHA = 501 WHERE ID = 1;\nUPDATE RECEIT SET FICHA = 500 WHERE ID = 2;"
                                                   << "0000070" << "02";
        // A revenue code other than those two, or a revenue with no RECDIS row, gives "05".
        QTest::newRow("outra retenção") << "UPDATE RECDIS SET CODRE = '1722.01.01.00' WHERE FICHA = 500;" << "0000070" << "05";
        QTest::newRow("receita sem ficha") << "DELETE FROM RECDIS;" << "0000070" << "05";
        // With payment 70's account renamed, only cash payment 71 remains in the items, and the
        // withholding carries its number.
        QTest::newRow("só o pagamento do caixa") << "UPDATE DESCON SET CONTA = 'X' WHERE CONTA = '12.345-6';"
                                                 << "0000071" << "01";
        // The commitment's payments are not in ItemPagamentosRestos.
        QTest::newRow("pagamento fora dos itens") << "UPDATE DESPES SET VINCODIGO = '999' WHERE PKEMP = 1;"
                                                  << "0000000" << "01";
        // With no RATEIO_PAGAMENTO rows the withholding is written the same way, with payment
        // "0000000" and kind "01".
        QTest::newRow("sem pagamento no mês") << "DELETE FROM RATEIO_PAGAMENTO;" << "0000000" << "01";
    }

    void retencao()
    {
        QFETCH(QString, script);
        QFETCH(QString, pagamento);
        QFETCH(QString, tipo);
        Ambiente a(script);
        // Record: EMPENHO (30), payment (7), withheld amount (16, decimal
        // comma), kind of withholding (2), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("RetencaoRestos")),
                 QStringList{EMPENHO + pagamento + QStringLiteral("0000000000020,00") + tipo + QStringLiteral("000000")});
    }

    void validacoesDosPagamentos_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("seq");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("solucao");
        const QString semUnidade = QStringLiteral("UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = 1;");
        // Points the commitment to a new link pair ABC/DEF, which has a TCE code.
        const QString semVinculo = QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('ABC', 'DEF', '0002');\n"
                                                  "UPDATE DESPES SET VINGRUPO = 'ABC', VINCODIGO = 'DEF' WHERE PKEMP = 1;");
        const QString unidade = QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO");
        const QString solucaoUnidade = QStringLiteral("INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"");
        const QString vinculo = QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS");
        const QString solucaoVinculo = QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"");
        // Each file logs under its own TIPO and SEQ. PagamentosRestos and ItemPagamentosRestos
        // differ in TIPO by one space, with 26 and 27.
        QTest::newRow("pagamento sem unidade") << "PagamentosRestos" << semUnidade << "PAGAMENTOSRESTOS" << 26 << unidade << solucaoUnidade;
        QTest::newRow("item sem unidade") << "ItemPagamentosRestos" << semUnidade << "PAGAMENTOS RESTOS" << 27 << unidade << solucaoUnidade;
        QTest::newRow("item sem vínculo") << "ItemPagamentosRestos" << semVinculo << "PAGAMENTOS RESTOS" << 27 << vinculo << solucaoVinculo;
        // Clears the TCE code of every link, so the payment reversal's link check fails.
        QTest::newRow("estorno sem código do vínculo") << "PagamentoRestoEstorno" << "UPDATE VINCODIGO SET VINCODIGO_TCE = NULL;"
                                                       << "ESTORNO PAGAMENTOS RESTOS" << 35 << vinculo << solucaoVinculo;
    }

    void validacoesDosPagamentos()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, script);
        QFETCH(QString, tipo);
        QFETCH(int, seq);
        QFETCH(QString, erro);
        QFETCH(QString, solucao);
        Ambiente a(script);
        const QStringList linhas = a.registros(gerador);
        // The records are still written when a check fails.
        QVERIFY(!linhas.isEmpty());
        QCOMPARE(a.erros(tipo, seq), QStringList{erro + QStringLiteral(" | EMPENHO: 345")});
        QCOMPARE(a.e->erros().texto(0, QStringLiteral("SOLUCAO")), solucao);
        // A logged error marks the file "0" even though it has records.
        QCOMPARE(a.estado(), QStringLiteral("0"));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TesteGeradoresRestos)
#include "tst_geradoresrestos.moc"
