// The files of commitments, liquidations and payments on a small year: one
// commitment of March with its reversal, reinforcement, liquidation (and its
// reversal), payment (and its reversal) and withholdings; one of January paid
// in cash; one of another entity; and a carried-over commitment paid in
// March. Whole records are checked byte for byte, then each validation and
// the rules of the commitment record one by one.

#include "AmbienteGerador.h"

#include "accounting/TabelasTribunal.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "sagres/GeradoresEmpenhos.h"
#include "shell/Pastas.h"

#include <QFile>
#include <QtTest>

namespace {

// Seed rows run in every Ambiente before its own script. Commitment PKEMP 1 (NEMPG 123) has a
// reversal PKEMP 2 and a reinforcement PKEMP 3 that point back through PKEMPA. PKEMP 4 is
// January's, paid from CAIXA. PKEMP 5 uses ficha 12, which is of EMPRESA 2. PKEMP 6 is dated 2014.
// In DESSUB, NUMSUBA links a sub-entry to the one it reverses. RATEIO_PAGAMENTO rows whose CHEQN
// is 'DESCONTO' and the RECEIT rows supply the withholdings.
const char BASE[] = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 1234, '3');
INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'GABINETE DO PREFEITO');
INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0202001', 'SECRETARIA DE ADMINISTRACAO');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENCAO DO GABINETE', '2');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('100', 'RECURSOS ORDINARIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('100', '001', 'RECURSOS ORDINARIOS', '0001');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'PAPELARIA CENTRAL LTDA', '12.345.678/0001-95');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'JOSE SEM DOCUMENTO', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, EXTRA, BALCO) VALUES (10, 1, '0201001', '04', '122', '0001', '2001', '3', '3', '90', '30', '100', '001', 'N', '331000');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, EXTRA, BALCO) VALUES (11, 1, '0201001', '04', '122', '0001', '2001', '3', '3', '90', '30', '100', '001', 'N', '321100');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, EXTRA, BALCO) VALUES (12, 2, '0201001', '04', '122', '0001', '2001', '3', '3', '90', '30', '100', '001', 'N', '331000');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (50, 1, '1113.05.00.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (51, 1, '1112.04.31.00', 'N');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, CLASSPI) VALUES ('12.345-6', 1, '001', '1234-5', '311201', '1');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('CAIXA', 1, '311101', '1');
INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.789-09', 'PREFEITO');
INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '987.654.321-00', 'SECRETARIO');
INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '0201001', '01.01.2015', '31.12.2015');
INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (2, 2, '0201001', '01.03.2015', '31.12.2015');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, PROCLIC) VALUES (1, NULL, 123, 10, 1, '05.03.2015', 1500.50, 'OR', NULL, '3', '3', '90', '30', '01', '100', '001', 'Aquisição de material de expediente para a Secretaria de Administração', 'PREGÃO PRESENCIAL', '15/14');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, PROCLIC) VALUES (2, 1, 124, 10, 1, '10.03.2015', -200, 'OR', NULL, '3', '3', '90', '30', '01', '100', '001', 'Anulação parcial do empenho', 'PREGÃO PRESENCIAL', '15/14');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, PROCLIC) VALUES (3, 1, 125, 10, 1, '12.03.2015', 300, 'OR', 'S', '3', '3', '90', '30', '01', '100', '001', 'Reforço do empenho', 'PREGÃO PRESENCIAL', '15/14');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, PROCLIC) VALUES (4, NULL, 101, 10, 1, '15.01.2015', 800, 'OR', NULL, '3', '3', '90', '30', '01', '100', '001', 'Aquisição de material de expediente para a Secretaria de Administração', 'DISPENSA DE LICITAÇÃO', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, PROCLIC) VALUES (5, NULL, 130, 12, 1, '06.03.2015', 700, 'OR', NULL, '3', '3', '90', '30', '01', '100', '001', 'Aquisição de material de expediente para a Câmara Municipal de Vereadores', 'CONVITE', '7/15');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, PROCLIC) VALUES (6, NULL, 90, 11, 1, '10.12.2014', 1000, 'OR', NULL, '3', '3', '90', '30', '01', '100', '001', 'Aquisição de material de expediente do exercício anterior', 'CONVITE', '3/14');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DTPAG, VAPAG) VALUES (1, 1, NULL, '15.03.2015', 1000, '20.03.2015', 1000);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DTPAG, VAPAG) VALUES (1, 2, 1, NULL, 0, '28.03.2015', -1000);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 3, 1, '18.03.2015', -100);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 1, NULL, '20.01.2015', 800, '25.01.2015', 800);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DTPAG, VAPAG) VALUES (5, 1, NULL, '16.03.2015', 700, '20.03.2015', 700);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DTPAG, VAPAG) VALUES (6, 1, NULL, '17.03.2015', 1000, '20.03.2015', 1000);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (6, 2, 1, '19.03.2015', -50);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (1, 1, 1, 1, 1, 1, 123, 1, '12.345-6', '000101', '20.03.2015', 950);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (2, 1, 1, 1, 1, 1, 123, 1, '12.345-6', 'DESCONTO', '20.03.2015', 50);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (3, 2, 1, 1, 1, 1, 123, 2, '12.345-6', '000101', '28.03.2015', -950);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (4, 2, 1, 1, 1, 1, 123, 2, '12.345-6', 'DESCONTO', '28.03.2015', -50);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (5, 3, 1, 2, 1, 4, 101, 1, 'CAIXA', '000001', '25.01.2015', 800);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (6, 4, 2, 3, 1, 5, 130, 1, '12.345-6', '000102', '20.03.2015', 700);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (7, 5, 1, 4, 1, 6, 90, 1, '12.345-6', '000103', '20.03.2015', 1000);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (8, 6, 1, 4, 1, 6, 90, 1, '12.345-6', '000103', '22.03.2015', -100);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (1, 1, 50, 50, 'S');
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (1, 1, 51, 30, 'S');
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (6, 1, 50, 20, 'S');
INSERT INTO RECEIT (ID, NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (1, 1, 50, '20.03.2015', 50, 1, 1);
INSERT INTO RECEIT (ID, NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (2, 2, 51, '20.03.2015', 30, 1, 1);
INSERT INTO RECEIT (ID, NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (3, 3, 51, '26.03.2015', -40, 1, 1);
INSERT INTO RECEIT (ID, NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (4, 4, 50, '20.03.2015', 20, 6, 1);
)";

// The unit field is ten characters wide, so the seven-character CODLO is padded on the left with
// zeros.
const QString U = QStringLiteral("0000201001"); // unit 0201001
// Six zeros, which every record expected in this file starts and ends with.
const QString Z = QStringLiteral("000000");
// PKEMP 1's PRODU with accents removed and in upper case, which is the form the records are
// expected to carry.
const QString HIST = QStringLiteral("AQUISICAO DE MATERIAL DE EXPEDIENTE PARA A SECRETARIA DE ADMINISTRACAO");

// Pads with blanks or cuts to exactly largura characters. For example, campo("REFORCO DO EMPENHO",
// 150) gives the 18 letters followed by 132 blanks.
QString campo(const QString &s, int largura)
{
    return s.leftJustified(largura, QLatin1Char(' '), true);
}

// Offsets of the commitment record's fields (first character 0).
enum PosicaoEmpenho {
    // Each offset is the sum of the widths before it. Here 6+4+10+2+3+4+6 = 35. Adding the widths
    // up to CpfOrdenador, then 11+2+6, gives the 643 that larguras checks. Modalidade is the
    // bidding modality at 51, not the modality of application at 44.
    TipoAcao = 35,
    ElementoDotacao = 46,
    Subelemento = 48,
    Modalidade = 51,
    TipoEmpenho = 60,
    Credor = 595,
    Licitacao = 609,
    CpfOrdenador = 624,
};

// Builds the whole environment for one generator run, ready for registros, estado and the log.
struct Ambiente : AmbienteGerador
{
    // Month defaults to March. The script is appended after BASE, so its UPDATE, DELETE and INSERT
    // statements act on the seeded rows.
    explicit Ambiente(const QString &mes = QStringLiteral("03"), const QString &script = {})
    {
        // The program folder has to be set first, because PastaSistema on the next line is
        // resolved under it.
        DefinePastaPrograma(sistema.programa());
        // Writes the tables into TD. This includes TCEPE_SUBELEMDESP_2015.XML, which empenho later
        // deletes for one row.
        TabelasTribunal::grava(PastaSistema(QStringLiteral("TD")));
        sistema.executa(QString::fromUtf8(BASE) + script);
        periodo(mes, QStringLiteral("001234"));
        // Only entity 1 is selected, so ficha 12 (EMPRESA 2) and commitment 130 never reach any
        // record.
        entidades({1}, false);
        // The element table the Empenhos validation checks against, which is why ELEMENTO '80' is
        // rejected in validacoes.
        e->cdsElemXML = TabelasTribunal::pacote(QStringLiteral("TCEPE_ELEMENTODESP_2015.XML"));
    }
};

} // namespace

// Each test slot runs once per row added by its _data slot of the same name, with a fresh
// Ambiente.
class TesteGeradoresEmpenhos : public QObject
{
    Q_OBJECT

private slots:
    // Clears APPDATA for the whole process before any Ambiente is built.
    void initTestCase() { qunsetenv("APPDATA"); }

    // Every file in March and in January, record by record; the lines are
    // compared sorted where the query orders only part of the key.
    void registros_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("esperado");

        // Every record here refers to sub-entry 1 of its commitment, written as seven digits.
        const QString numeroSub = QStringLiteral("0000001");
        const QString historico510 = campo(HIST, 510);
        // 1 + 20 + 5 + 2 = 28 characters, which sit between the amount and the description.
        const QString zerosLiq = QStringLiteral("9") + QString(20, QLatin1Char('0')) + QStringLiteral("00000") + QStringLiteral("00");

        // Records: zeros (6), year (4), unit (10), function (2), subfunction
        // (3), programme (4), action (6), kind of action (1), zeros (6),
        // category (1), group (1), modality of application (2), element of
        // the appropriation (2), sub-element (3), bidding modality (2),
        // commitment number (7), kind of commitment (1), date ddMMyyyy (8),
        // amount (16, decimal comma), description (510), creditor's CNPJ/CPF
        // (14), bidding number and year (9), source of resources (6),
        // authoriser's CPF (11), element (2), zeros (6).
        // The authoriser whose term started last answers for a date two terms cover.
        QTest::newRow("Empenhos março") << "Empenhos" << "03" << QStringList{
            Z + "2015" + U + "04" + "122" + "0001" + "002001" + "2" + Z + "3" + "3" + "90" + "30" + "001" + "00" + "0000123"
            + "1" + "05032015" + "0000000001500,50" + historico510 + "12345678000195" + "000152014" + "100001"
            + "98765432100" + "30" + Z};
        // In January only the first authoriser's term (from 01.01) covers 15.01. The dispensa
        // without PROCLIC gives modality 09 and nine blanks. The amount 800 is written as
        // 0000000000800,00.
        QTest::newRow("Empenhos janeiro") << "Empenhos" << "01" << QStringList{
            Z + "2015" + U + "04" + "122" + "0001" + "002001" + "2" + Z + "3" + "3" + "90" + "30" + "001" + "09" + "0000101"
            + "1" + "15012015" + "0000000000800,00" + historico510 + "12345678000195" + "         " + "100001"
            + "12345678909" + "30" + Z};
        // Records of the reversal and the reinforcement: zeros (6), year (4),
        // unit (10), number of the commitment changed (7), its own number
        // (7), date ddMMyyyy (8), amount (16, decimal comma), description
        // (150), zeros (6).
        QTest::newRow("EmpenhoEstorno março") << "EmpenhoEstorno" << "03" << QStringList{
            Z + "2015" + U + "0000123" + "0000124" + "10032015" + "0000000000200,00" + campo("ANULACAO PARCIAL DO EMPENHO", 150) + Z};
        // Both the reversal and the reinforcement are dated in March, so January has no lines and
        // registros expects estado "3".
        QTest::newRow("EmpenhoEstorno janeiro") << "EmpenhoEstorno" << "01" << QStringList{};
        // The reinforcement is PKEMP 3 (REFORCO 'S'). In the reversal row above, the -200 is
        // written without its sign as 0000000000200,00.
        QTest::newRow("EmpenhoReforco março") << "EmpenhoReforco" << "03" << QStringList{
            Z + "2015" + U + "0000123" + "0000125" + "12032015" + "0000000000300,00" + campo("REFORCO DO EMPENHO", 150) + Z};
        QTest::newRow("EmpenhoReforco janeiro") << "EmpenhoReforco" << "01" << QStringList{};
        // Records: zeros (6), year (4), unit (10), commitment number (7),
        // liquidation (7), date ddMMyyyy (8), amount (16, decimal comma), "9"
        // and zeros (1, 20, 5, 2) in zerosLiq, description (510), source of
        // resources (6), zeros (6).
        // The carried-over commitment's liquidation and the other entity's are left out.
        QTest::newRow("Liquidacao março") << "Liquidacao" << "03" << QStringList{
            Z + "2015" + U + "0000123" + numeroSub + "15032015" + "0000000001000,00" + zerosLiq + historico510 + "100001" + Z};
        // PKEMP 4's single sub-entry of 20.01. Its source 100/001 is written as 100001.
        QTest::newRow("Liquidacao janeiro") << "Liquidacao" << "01" << QStringList{
            Z + "2015" + U + "0000101" + numeroSub + "20012015" + "0000000000800,00" + zerosLiq + historico510 + "100001" + Z};
        // The carried-over commitment's payment is here; so is the day of a
        // withholding reversed (negative) in a compensated liquidation.
        // Records: zeros (6), year (4), unit (10), commitment number (7),
        // sub-entry number (7), payment date ddMMyyyy (8), zeros (6).
        QTest::newRow("Pagamentos março") << "Pagamentos" << "03" << QStringList{
            Z + "2015" + U + "0000090" + numeroSub + "20032015" + Z,
            Z + "2015" + U + "0000123" + numeroSub + "20032015" + Z,
            Z + "2015" + U + "0000123" + numeroSub + "26032015" + Z};
        // Cash payment of 25.01 taken from RATEIO row 5.
        QTest::newRow("Pagamentos janeiro") << "Pagamentos" << "01" << QStringList{
            Z + "2015" + U + "0000101" + numeroSub + "25012015" + Z};
        // No "DESCONTO" row, no carried-over commitment; cash has no account number.
        // Records: zeros (6), year (4), unit (10), commitment number (7),
        // sub-entry number (7), amount (16, decimal comma), bank account (12),
        // cheque (6), zeros (11, 3, 6, 12), source of resources (6),
        // classification (1), row of the payment (7), zeros (6).
        QTest::newRow("ItemPagamento março") << "ItemPagamento" << "03" << QStringList{
            Z + "2015" + U + "0000123" + numeroSub + "0000000000950,00" + "000000123456" + "000101" + "00000000000" + "000"
            + Z + "000000000000" + "100001" + "1" + "0000001" + Z};
        // The account CAIXA has no digits, so it gives twelve zeros. In March, "12.345-6" keeps
        // only its digits, 123456, padded to twelve.
        QTest::newRow("ItemPagamento janeiro") << "ItemPagamento" << "01" << QStringList{
            Z + "2015" + U + "0000101" + numeroSub + "0000000000800,00" + "000000000000" + "000001" + "00000000000" + "000"
            + Z + "000000000000" + "100001" + "1" + "0000001" + Z};
        // Every sign, the negative sum with its "-"; the carried-over one too.
        // Records: zeros (6), year (4), unit (10), commitment number (7),
        // sub-entry number (7), withheld amount (16, decimal comma, signed),
        // kind of withholding (2), zeros (6).
        QTest::newRow("Retencao março") << "Retencao" << "03" << QStringList{
            Z + "2015" + U + "0000090" + numeroSub + "0000000000020,00" + "01" + Z,
            Z + "2015" + U + "0000123" + numeroSub + "-000000000010,00" + "02" + Z,
            Z + "2015" + U + "0000123" + numeroSub + "0000000000050,00" + "01" + Z};
        // No DESCSUB or RECEIT row falls in January. For 123 in March, ficha 51 sums 30 + (-40) =
        // -10, and the minus takes the first of the sixteen places. Ficha 50 gives 50 with kind
        // 01.
        QTest::newRow("Retencao janeiro") << "Retencao" << "01" << QStringList{};
        // Neither the "DESCONTO" reversal nor the carried-over one.
        // Records of both reversals: zeros (6), year of the commitment (4),
        // unit (10), commitment number (7), number of the reversal (7), date
        // ddMMyyyy (8), amount (16, decimal comma), description (150), zeros
        // (6).
        QTest::newRow("PagamentoEstorno março") << "PagamentoEstorno" << "03" << QStringList{
            Z + "2015" + U + "0000123" + "0000002" + "28032015" + "0000000000950,00" + campo("NADA INFORMADO", 150) + Z};
        // The 28.03 reversal of RATEIO rows 3 and 4 gives -950 written unsigned. The -50 of its
        // DESCONTO row adds nothing. The sub-entry has no text, so the description is NADA
        // INFORMADO.
        QTest::newRow("PagamentoEstorno janeiro") << "PagamentoEstorno" << "01" << QStringList{};
        // DESSUB NUMSUB 3 of PKEMP 1: -100 on 18.03, written unsigned, with the sub-entry number
        // 0000003 as the reversal's number.
        QTest::newRow("LiquidacaoEstorno março") << "LiquidacaoEstorno" << "03" << QStringList{
            Z + "2015" + U + "0000123" + "0000003" + "18032015" + "0000000000100,00" + campo("NADA INFORMADO", 150) + Z};
        QTest::newRow("LiquidacaoEstorno janeiro") << "LiquidacaoEstorno" << "01" << QStringList{};
    }

    // Every run must leave the log empty. estado is "1" with lines and "3" without, and
    // ARQUIVOEXPORTAR follows whether any line was produced.
    void registros()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, mes);
        QFETCH(QStringList, esperado);
        Ambiente a(mes);
        QStringList linhas = a.registros(gerador);
        // Sorting both sides makes the comparison independent of row order within the same key.
        linhas.sort();
        esperado.sort();
        QCOMPARE(linhas, esperado);
        QCOMPARE(a.estado(), esperado.isEmpty() ? QStringLiteral("3") : QStringLiteral("1"));
        QCOMPARE(a.e->erros().registros(), 0);
        QCOMPARE(a.e->ARQUIVOEXPORTAR, !esperado.isEmpty());
    }

    // A reversal that is itself reversed twice is still sent once, with its
    // own amount: the later rows neither repeat nor multiply it.
    void estornoDeEstornoNaoMultiplica()
    {
        // Sub-entries 4 and 5 (60 on 20.03 and 40 on 21.03) both point at NUMSUB 3. Only sub-entry
        // 3's own record, with 100,00, is expected.
        Ambiente a(QStringLiteral("03"),
                   QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 4, 3, '20.03.2015', 60);\n"
                                  "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 5, 3, '21.03.2015', 40);"));
        // Record: zeros (6), year of the commitment (4), unit (10),
        // commitment number (7), number of the reversal (7), date ddMMyyyy
        // (8), amount (16, decimal comma), description (150), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("LiquidacaoEstorno")),
                 QStringList{Z + "2015" + U + "0000123" + "0000003" + "18032015" + "0000000000100,00"
                             + campo("NADA INFORMADO", 150) + Z});
    }

    // Checks the declared layout widths without running a query.
    void larguras()
    {
        Ambiente a;
        // Each width is the sum of the record's field widths. For example, a reversal is
        // 6+4+10+7+7+8+16+150+6 = 214. Pagamentos is 6+4+10+7+7+8+6 = 48.
        const QList<QPair<QString, int>> larguras = {
            {"Empenhos", 643}, {"EmpenhoEstorno", 214}, {"EmpenhoReforco", 214}, {"Liquidacao", 608}, {"Pagamentos", 48},
            {"ItemPagamento", 120}, {"Retencao", 58}, {"PagamentoEstorno", 214}, {"LiquidacaoEstorno", 214}};
        for (const auto &[nome, largura] : larguras) {
            const LinhaArquivo *linha = LinhaDoGerador(nome);
            // A generator name missing from the table, or one without a factory, fails here before
            // its layout is read.
            QVERIFY(linha && linha->fabrica);
            QCOMPARE(LarguraRegistro(linha->gerador(*a.e).layout), largura);
        }
    }

    // Each validation once: its log row, the file "0", and the record
    // written all the same (except for a reversal or reinforcement that does
    // not name its commitment).
    void validacoes_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("erro"); // TIPO, ID, ERRO, SOLUCAO
        // Number of lines the generator still writes in spite of the error.
        QTest::addColumn<int>("linhas");

        const QString ajudaEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
        // The ID carries the "EMPENHO: " prefix here, unlike the other Empenhos errors, whose ID
        // is a bare code.
        QTest::newRow("elemento") << "Empenhos" << "UPDATE DESPES SET ELEMENTO = '80', DESDOBRO = NULL WHERE PKEMP = 1;\n"
                                  << QStringList{"EMPENHOS", "EMPENHO: 123", "ELEMENTO DE DESPESA INVÁLIDO",
                                                 "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O ELEMENTO DE DESPESA"}
                                  << 1;
        // CODIF 2 has a NULL INSMF. The ID is the creditor's code, not the commitment number.
        QTest::newRow("credor") << "Empenhos" << "UPDATE DESPES SET CODIF = 2 WHERE PKEMP = 1;\n"
                                << QStringList{"EMPENHOS", "2", "CPF/CNPJ DO CREDOR INVALIDO",
                                               "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"}
                                << 1;
        // Unit 0202001 has no TCEPI_ORDENADOR row, so the ID is the unit and the record is still
        // written with one line.
        QTest::newRow("ordenador") << "Empenhos" << "UPDATE DESDIS SET CODLO = '0202001' WHERE FICHA = 10;\n"
                                   << QStringList{"EMPENHOS", "0202001", "UNIDADE ORÇ. SEM ORDENADOR DE DESPESA",
                                                  "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\""}
                                   << 1;
        QTest::newRow("histórico vazio") << "Empenhos" << "UPDATE DESPES SET PRODU = NULL WHERE NEMPG = 123;\n"
                                         << QStringList{"EMPENHOS", "123", "HISTÓRIO MENOR QUE 50 CARACTERES", ajudaEmpenho} << 1;
        // DESDOBRO '77' shows up zero-padded as 077 in the message.
        QTest::newRow("subelemento") << "Empenhos" << "UPDATE DESPES SET DESDOBRO = '77' WHERE PKEMP = 1;\n"
                                     << QStringList{"EMPENHOS", "123",
                                                    "SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (077) ] NÃO É VÁLIDO", ajudaEmpenho}
                                     << 1;
        // The reversal without its link writes no line; the other one does.
        QTest::newRow("estorno sem vínculo")
            << "EmpenhoEstorno"
            << "UPDATE DESPES SET PKEMPA = NULL WHERE PKEMP = 2;\n"
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (7, 1, 126, 10, 1, '11.03.2015', -50);\n"
            << QStringList{"EMPENHO ESTORNO ", "EMPENHO: 124  - UNIDADE: 0201001",
                           "EMPENHO DE ESTORNO SEM VINCULAÇÃO COM EMPENHO ORIGIANL",
                           "VERIFIQUE E CORRIJA ANTES DE ENVIAR A PRESTAÇÃO DE CONTAS"}
            << 1;
        // PKEMP 3 loses its link. The inserted PKEMP 7 (NEMPG 126) is linked to PKEMP 1, so it
        // supplies the single line. Its other DESPES columns are left NULL.
        QTest::newRow("reforço sem vínculo")
            << "EmpenhoReforco"
            << "UPDATE DESPES SET PKEMPA = NULL WHERE PKEMP = 3;\n"
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) VALUES (7, 1, 126, 10, 1, '11.03.2015', 50, 'S');\n"
            << QStringList{"EMPENHO REFORÇO", "EMPENHO: 125  - UNIDADE: 0201001",
                           "EMPENHO DE REFORÇO SEM VINCULAÇÃO COM EMPENHO ORIGINAL",
                           "VERIFIQUE E CORRIJA ANTES DE ENVIAR A PRESTAÇÃO DE CONTAS"}
            << 1;
    }

    // Each row must produce exactly one log row and estado "0". Its SEQ must be the number of the
    // generator that raised it.
    void validacoes()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, script);
        QFETCH(QStringList, erro);
        QFETCH(int, linhas);
        Ambiente a(QStringLiteral("03"), script);
        QCOMPARE(a.registros(gerador).size(), linhas);
        QCOMPARE(a.estado(), QStringLiteral("0"));
        QCOMPARE(a.e->erros().registros(), 1);
        const PacoteDados &log = a.e->erros();
        QCOMPARE(log.texto(0, QStringLiteral("SEQ")), QString::number(a.gerador(gerador).numero));
        QCOMPARE((QStringList{log.texto(0, QStringLiteral("TIPO")), log.texto(0, QStringLiteral("ID")),
                              log.texto(0, QStringLiteral("ERRO")), log.texto(0, QStringLiteral("SOLUCAO"))}),
                 erro);
    }

    // One field of the March commitment's record, after a change of its row.
    void empenho_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<bool>("semSubelementos");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("esperado");
        // Log rows expected after the run. Most cases expect none.
        QTest::addColumn<int>("erros");

        // Every change in this table applies to commitment PKEMP 1 only.
        const auto despes = [](const QString &sets) { return QStringLiteral("UPDATE DESPES SET %1 WHERE PKEMP = 1;\n").arg(sets); };
        QTest::newRow("licitação 15/2014") << despes("PROCLIC = '15/2014'") << "2015" << false << int(Licitacao) << "000000015" << 0;
        // Nine characters: the number in five digits, then a four-digit year. For '123456/98', the
        // number keeps its last five digits, 23456, and 98 becomes 1998, giving 234561998.
        QTest::newRow("licitação 123456/98") << despes("PROCLIC = '123456/98', LICIT = 'CONCORRÊNCIA PÚBLICA'") << "2015" << false
                                             << int(Licitacao) << "234561998" << 0;
        // With no slash, the whole text is the number and no year is added.
        QTest::newRow("licitação sem barra") << despes("PROCLIC = '31'") << "2015" << false << int(Licitacao) << "000000031" << 0;
        QTest::newRow("licitação vazia em pregão") << despes("PROCLIC = NULL") << "2015" << false << int(Licitacao) << "000000000" << 0;
        QTest::newRow("dispensa") << despes("LICIT = 'DISPENSA DE LICITAÇÃO'") << "2015" << false << int(Licitacao) << "         " << 0;
        QTest::newRow("inexigibilidade") << despes("LICIT = 'INEXIGIBILIDADE'") << "2015" << false << int(Licitacao) << "         " << 0;
        // The seed's PREGÃO PRESENCIAL gives 00 at this offset, and the January dispensa gives 09.
        QTest::newRow("modalidade convite") << despes("LICIT = 'CONVITE'") << "2015" << false << int(Modalidade) << "03" << 0;
        QTest::newRow("modalidade leilão") << despes("LICIT = 'LEILÃO'") << "2015" << false << int(Modalidade) << "05" << 0;
        QTest::newRow("modalidade inexigibilidade") << despes("LICIT = 'INEXIGIBILIDADE'") << "2015" << false << int(Modalidade) << "09" << 0;
        // Element 11 of group 1 writes fourteen zeros as creditor. The next row shows this holds
        // even for a creditor without a document, and logs no error.
        QTest::newRow("folha") << despes("GRUPO = '1', ELEMENTO = '11', DESDOBRO = '01'") << "2015" << false << int(Credor)
                               << "00000000000000" << 0;
        QTest::newRow("folha sem credor") << despes("CODIF = 2, GRUPO = '1', ELEMENTO = '11', DESDOBRO = '01'") << "2015" << false
                                          << int(Credor) << "00000000000000" << 0;
        // Runs of 2010 and 2011: the commitment moved into their March.
        const QString ordenadores = QStringLiteral("UPDATE TCEPI_ORDENADOR SET DTINI = '01.01.2010';\n");
        // The update makes both authorisers' terms start in 2010, so March of 2010 and 2011 is
        // covered. Up to 2010 the missing document becomes fourteen nines with no error. From 2011
        // on, CODIF 2 is written padded, as 00000000000002, and one error is logged.
        QTest::newRow("sem CNPJ até 2010") << despes("CODIF = 2, DATAE = '05.03.2010'") + ordenadores << "2010" << false << int(Credor) << "99999999999999" << 0;
        QTest::newRow("sem CNPJ desde 2011") << despes("CODIF = 2, DATAE = '05.03.2011'") + ordenadores << "2011" << false << int(Credor) << "00000000000002" << 1;
        // The seed's TPEM 'OR' writes 1. EX, GL and ES give blank, 3 and 2.
        QTest::newRow("tipo EX") << despes("TPEM = 'EX'") << "2015" << false << int(TipoEmpenho) << " " << 0;
        QTest::newRow("tipo GL") << despes("TPEM = 'GL'") << "2015" << false << int(TipoEmpenho) << "3" << 0;
        QTest::newRow("tipo ES") << despes("TPEM = 'ES'") << "2015" << false << int(TipoEmpenho) << "2" << 0;
        // With no DESDOBRO the sub-element field is 999.
        QTest::newRow("sem desdobro") << despes("DESDOBRO = NULL, ELEMENTO = '30'") << "2015" << false << int(Subelemento) << "999" << 0;
        // "1" is looked up as 001 and written as the commitment has it.
        QTest::newRow("desdobro de um dígito") << despes("DESDOBRO = '1'") << "2015" << false << int(Subelemento) << "01 " << 0;
        // Element 31 has no sub-element list, and 999 is accepted there without error.
        QTest::newRow("desdobro sem tabela, 999 válido") << despes("ELEMENTO = '31', DESDOBRO = '05'") << "2015" << false
                                                        << int(Subelemento) << "999" << 0;
        // Without the sub-element file, 77 is written as 077 and not checked.
        QTest::newRow("sem arquivo de subelementos") << despes("DESDOBRO = '77'") << "2015" << true << int(Subelemento) << "077" << 0;
        // Dotation element 00 is written as 99.
        QTest::newRow("elemento da dotação 00") << "UPDATE DESDIS SET ELEMENTO = '00' WHERE FICHA = 10;\n" << "2015" << false
                                                << int(ElementoDotacao) << "99" << 0;
        // Action kind 3 writes 9 and the unknown kind 5 writes 0. The seed's kind 2 writes 2, as
        // registros shows.
        QTest::newRow("ação especial") << "UPDATE TABPROJATIV SET TIPO = '3';\n" << "2015" << false << int(TipoAcao) << "9" << 0;
        QTest::newRow("ação sem tipo") << "UPDATE TABPROJATIV SET TIPO = '5';\n" << "2015" << false << int(TipoAcao) << "0" << 0;
        // With only the first term left, its agent's CPF answers for 05.03.
        QTest::newRow("ordenador do único mandato") << "DELETE FROM TCEPI_ORDENADOR WHERE CODIGO = 2;\n" << "2015" << false
                                                    << int(CpfOrdenador) << "12345678909" << 0;
    }

    void empenho()
    {
        QFETCH(QString, script);
        QFETCH(QString, ano);
        QFETCH(bool, semSubelementos);
        QFETCH(int, posicao);
        QFETCH(QString, esperado);
        QFETCH(int, erros);
        Ambiente a(QStringLiteral("03"), script);
        // Runs the period again with the row's year, keeping the unit the constructor set, so the
        // 2010 and 2011 rows are generated in their own year.
        a.periodo(QStringLiteral("03"), a.e->execucao().unidade(), ano.toInt());
        // The file must exist for QVERIFY to pass. This confirms that the constructor wrote it.
        if (semSubelementos)
            QVERIFY(QFile::remove(ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), QStringLiteral("TCEPE_SUBELEMDESP_2015.XML"))));
        const QStringList linhas = a.registros(QStringLiteral("Empenhos"));
        QCOMPARE(linhas.size(), 1);
        // Only the field under test is compared, from its offset and for the length of the
        // expected text.
        QCOMPARE(linhas.first().mid(posicao, esperado.size()), esperado);
        QCOMPARE(a.e->erros().registros(), erros);
    }

    // The bidding number by modality, as RestosInscritos.txt writes it: nine
    // digits under a competitive modality (zeros when there is none), nine
    // blanks without bidding.
    void licitacao_data()
    {
        QTest::addColumn<QString>("licit");
        QTest::addColumn<QString>("proclic");
        QTest::addColumn<QString>("esperado");
        // The same three PROCLIC values are crossed with three modalities, giving nine rows. An
        // empty string stands for NULL.
        const QStringList numeros = {QString(), QStringLiteral("12/14"), QStringLiteral("45/2014")};
        // '12/14' becomes 00012 then 2014. '45/2014' keeps only 45, and a NULL gives nine zeros.
        const QStringList competitiva = {QStringLiteral("000000000"), QStringLiteral("000122014"), QStringLiteral("000000045")};
        const QString brancos(9, QLatin1Char(' '));
        for (int i = 0; i < numeros.size(); ++i) {
            // Gives the NULL case a readable row name.
            const QByteArray n = numeros.at(i).isEmpty() ? QByteArray("vazio") : numeros.at(i).toUtf8();
            QTest::newRow("pregão, " + n) << QStringLiteral("PREGÃO PRESENCIAL") << numeros.at(i) << competitiva.at(i);
            QTest::newRow("dispensa, " + n) << QStringLiteral("DISPENSA DE LICITAÇÃO") << numeros.at(i) << brancos;
            QTest::newRow("sem modalidade, " + n) << QString() << numeros.at(i) << brancos;
        }
    }

    void licitacao()
    {
        QFETCH(QString, licit);
        QFETCH(QString, proclic);
        QFETCH(QString, esperado);
        Ambiente a;
        // Empty strings are bound as NULL QVariants, so the columns become NULL rather than ''.
        a.conexao.executa(QStringLiteral("UPDATE DESPES SET LICIT = ?, PROCLIC = ? WHERE PKEMP = 1"),
                          {licit.isEmpty() ? QVariant() : QVariant(licit), proclic.isEmpty() ? QVariant() : QVariant(proclic)});
        const QStringList linhas = a.registros(QStringLiteral("Empenhos"));
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.first().mid(int(Licitacao), 9), esperado);
    }

    // The commitment number as the entity numbers them.
    void formatoDoNumero()
    {
        // NEMPG 201501 and 201502 are six digits each, to see how they fill the seven-digit
        // fields.
        Ambiente a(QStringLiteral("03"), QStringLiteral("UPDATE DESPES SET NEMPG = 201501 WHERE PKEMP = 1;\n"
                                                         "UPDATE DESPES SET NEMPG = 201502 WHERE PKEMP = 2;\n"));
        a.formatoEmpenho(QStringLiteral("M"));
        // Offset 20 follows the 6 zeros, 4 for the year and 10 for the unit. The fourteen
        // characters are the changed and the own number, 0201501 and 0201502.
        QCOMPARE(a.registros(QStringLiteral("EmpenhoEstorno")).first().mid(20, 14), QStringLiteral("02015010201502"));
    }
};

// Builds main with a QCoreApplication, and the .moc include compiles the Q_OBJECT class declared
// in this .cpp.
QTEST_GUILESS_MAIN(TesteGeradoresEmpenhos)
#include "tst_geradoresempenhos.moc"
