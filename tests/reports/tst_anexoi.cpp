// The financial balance sheet on a small accounting year whose every amount
// is known: the ledger rules (column by code length, nature by the second
// character, 243/244 and 233/234 on one side only, entries of kind 36 out of
// the period's movement but in the cash balances), the two "Empenhos a
// Pagar" amounts with a month and with a typed period, the extra-budgetary
// group totals, and the execution forms by function and by group.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoI.h"
#include "shell/ConexaoFirebird.h"

#include <QtTest>

#include <memory>

namespace {

// March 2015: ledger, commitments with sub-commitments, revenue, payments
// and the cash book.
const char *const DADOS = R"(
UPDATE CADCLI SET CONN = 'ANA CONTADORA', CON = 'CONTADORA', PREN = 'JOSÉ PREFEITO', PRE = 'PREFEITO', TESN = 'RITA', TES = 'TESOUREIRA';
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '15.03.2015', '221101', 1, 0, 500);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '10.03.2015', '221101', 1, 20, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '15.02.2015', '221101', 1, 0, 999);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '16.03.2015', '221101', 36, 0, 7777);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '20.03.2015', '221107', 1, 0, 300);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '11.03.2015', '221201', 1, 0, 100);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '12.03.2015', '221901', 1, 50, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '31.03.2015', '241101', 1, 0, 40);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '05.03.2015', '242101', 1, 0, 9999);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '05.03.2015', '232101', 1, 8888, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '10.03.2015', '243001', 1, 0, 200);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '25.03.2015', '243001', 1, 150, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '12.03.2015', '233001', 1, 60, 30);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '10.03.2015', '244001', 1, 10, 70);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '05.03.2015', '211110', 1, 400, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '20.03.2015', '211110', 1, 0, 100);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '20.03.2015', '211112', 1, 50, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '15.03.2015', '231101', 1, 25, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '01.01.2015', '251101', 36, 1000, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '10.02.2015', '251101', 1, 100, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '15.03.2015', '251101', 1, 0, 300);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '01.04.2015', '251101', 1, 5, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '01.01.2015', '251102', 36, 2000, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '20.03.2015', '251102', 36, 500, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '02.03.2015', '251103', 1, 10, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '28.02.2015', '251105', 1, 300, 0);
INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '10.03.2015', '212101', 1, 0, 6666);
INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0102001', '01', '02', '001', 'FUNDO MUNICIPAL DE SAÚDE');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCAÇÃO');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('0', 'NÃO SE APLICA');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('4', 'INVESTIMENTOS');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, GRUPO, EXTRA) VALUES (10, 1, '0102001', '10', '3', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, GRUPO, EXTRA) VALUES (11, 1, '0102001', '12', '4', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (20, 1, '0102001', 'S', '243001');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (21, 1, '9999999', 'S', '244001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) VALUES (1, 1, 10, '05.02.2015', 300, 0, '15.03.2015', 300);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) VALUES (2, 2, 10, '10.03.2015', 400, 0, '20.03.2015', 100);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (3, 3, 11, '12.03.2015', 250, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (3, 1, '13.03.2015', 150, '25.03.2015', 150);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (3, 2, '28.02.2015', 50, '30.03.2015', 50);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (4, 4, 11, '20.02.2015', 80, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 1, '20.02.2015', 80, '05.03.2015', 80);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) VALUES (5, 5, 20, '10.03.2015', 70, 0, '10.03.2015', 70);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) VALUES (6, 6, 21, '11.03.2015', 30, 0, '12.03.2015', 30);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (7, 7, 10, '05.04.2015', 999, 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, '1112.02.00.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (2, 1, '1721.01.00.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (3, 1, '9510.00.00.01', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (4, 1, '2210.00.00.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (5, 1, '7112.00.00.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO) VALUES (6, 1, '5001.00.00.00', 'S', '243001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO) VALUES (7, 1, '5002.00.00.00', 'S', '244001');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('5001.00.00.00', 'CONSIGNAÇÕES - INSS');
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.03.2015', 300);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (2, 1, '10.02.2015', 100);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (3, 2, '15.03.2015', 600);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (4, 3, '15.03.2015', -60);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (5, 4, '16.03.2015', 100);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (6, 5, '17.03.2015', 40);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (7, 6, '18.03.2015', 70);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (8, 7, '19.03.2015', 20);
INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('C1', 1, '311101');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('B1', 1, '311201');
INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('V1', 1, '312101');
INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('X1', 1);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, 'C1', '01.01.2015', 0, 1000);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, 'C1', '10.03.2015', 200, 0);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (3, 'B1', '01.01.2015', 0, 2000);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (4, 'B1', '15.03.2015', 0, 500);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (5, 'B1', '01.04.2015', 0, 9);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (6, 'V1', '28.02.2015', 0, 300);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI) VALUES (7, 'X1', '05.01.2015', 0, 5555);
)";

using Forma = RelatorioAnexoI::Forma;
using Linha = RelatorioAnexoI::Linha;

// A zero amount becomes an empty string, so expected lists write a blank column as "". Any nonzero
// amount is compared in the report's own money format, e.g. "1.100,00".
QString v(const Moeda &m)
{
    return m.zero() ? QString() : Relatorio::formataMoeda(m);
}

// The three values of the row of a side with this code (the n-th such row).
QStringList valores(const QList<Linha> &lado, const QString &codigo, int n = 0)
{
    // n is decremented only when the code matches, because && skips n-- otherwise. So n = 1
    // returns the second row carrying that code, not the second row of the side.
    for (const Linha &l : lado)
        if (l.BALCO == codigo && n-- == 0)
            return {v(l.VALOR1), v(l.VALOR2), v(l.VALOR3)};
    // A miss yields a one-element list naming the code. A QCOMPARE against three values then fails
    // with a readable difference, and callers that expect absence compare first() with this text.
    return {QStringLiteral("<sem %1>").arg(codigo)};
}

// The title must match exactly, leading spaces included, since the report indents titles by level
// (" Saúde", "  Exatores"). Only the first matching row is returned.
QStringList valoresPorTitulo(const QList<Linha> &lado, const QString &titulo)
{
    for (const Linha &l : lado)
        if (l.NOME_CONTA == titulo)
            return {v(l.VALOR1), v(l.VALOR2), v(l.VALOR3)};
    return {QStringLiteral("<sem %1>").arg(titulo)};
}

}

// Every slot reads, through m_conexao, the database that initTestCase fills from DADOS once before
// the first slot.
class TesteAnexoI : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // initTestCase sets its database and user, and every report call in the slots goes through it.
    ConexaoFirebird m_conexao;

    // The period is always 1 to 31 March 2015. mes = 3 selects March for the "Empenhos a Pagar"
    // amounts, and mes = 0 reproduces a typed period, as periodoDigitado uses it. The recorder
    // collects any message the report would show, and none is expected.
    RelatorioAnexoI::Lados lados(Forma forma, int mes = 3)
    {
        DialogoGravador dialogo;
        const RelatorioAnexoI::Lados l =
            RelatorioAnexoI::lados(m_conexao, forma, QDate(2015, 3, 1), QDate(2015, 3, 31), mes, dialogo);
        // QVERIFY returns from the enclosing function on failure, which cannot compile in a
        // function returning Lados. The immediately called lambda gives it a void scope, so a
        // failure is recorded and the result is still returned.
        [&] { QVERIFY(dialogo.textos().isEmpty()); }();
        return l;
    }

private slots:
    // The system must exist and DADOS be executed before the connection is pointed at bancoAno().
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS));
        m_conexao.parametros.banco = m_sistema->bancoAno();
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
    }

    void regras_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("debito");
        QTest::addColumn<int>("credito");
        QTest::addColumn<int>("valor");
        // The column follows the code's length: two characters go to column 3, three or four to
        // column 2, and six characters or the empty code to column 1.
        QTest::newRow("22") << "22" << 3 << 10 << 50 << 40;
        QTest::newRow("2211") << "2211" << 2 << 10 << 50 << 40;
        QTest::newRow("221101") << "221101" << 1 << 10 << 50 << 40;
        QTest::newRow("vazio") << "" << 1 << 10 << 50 << -40;
        // With debit 10 and credit 50, "22" and "241" give credit minus debit, 40, while "21",
        // "232" and the empty code give debit minus credit, -40.
        QTest::newRow("21 devedora") << "21" << 3 << 10 << 50 << -40;
        QTest::newRow("241 credora") << "241" << 2 << 10 << 50 << 40;
        // 243 and 244 count only the credit, 50, and 233 and 234 only the debit, 10, whatever the
        // other side holds.
        QTest::newRow("243 só créditos") << "243" << 2 << 10 << 50 << 50;
        QTest::newRow("244 só créditos") << "244" << 2 << 10 << 50 << 50;
        QTest::newRow("233 só débitos") << "233" << 2 << 10 << 50 << 10;
        QTest::newRow("234 só débitos") << "234" << 2 << 10 << 50 << 10;
        QTest::newRow("232 devedora") << "232" << 2 << 10 << 50 << -40;
        // Cash code 251102 gives debit minus credit, 50 - 10 = 40.
        QTest::newRow("251102 caixa") << "251102" << 1 << 50 << 10 << 40;
    }

    // No database is needed here: coluna and valor depend only on the code and the two amounts.
    void regras()
    {
        QFETCH(QString, codigo);
        QFETCH(int, coluna);
        QFETCH(int, debito);
        QFETCH(int, credito);
        QFETCH(int, valor);
        QCOMPARE(RelatorioAnexoI::coluna(codigo), coluna);
        QCOMPARE(RelatorioAnexoI::valor(codigo, Moeda(debito), Moeda(credito)), Moeda(valor));
    }

    // padroes splits a fragment written as a chain of "balco like" conditions into its quoted
    // patterns. casa matches a code against them: "%" stands for any tail, and a pattern without
    // it needs the exact code, which is why "2511030" fails against "251103".
    void padroes()
    {
        const QStringList p = RelatorioAnexoI::padroes(QStringLiteral("251102' or balco like '251103' or balco like '24%"));
        QCOMPARE(p, (QStringList{"251102", "251103", "24%"}));
        QVERIFY(RelatorioAnexoI::casa(QStringLiteral("251103"), p));
        QVERIFY(RelatorioAnexoI::casa(QStringLiteral("241101"), p));
        QVERIFY(!RelatorioAnexoI::casa(QStringLiteral("2511030"), p));
        QVERIFY(!RelatorioAnexoI::casa(QStringLiteral("251101"), p));
    }

    void orcamentario()
    {
        // Every expected amount below can be traced from DADOS. For example, 221101 in March is
        // credit 500 less debit 20 = 480, with February's 999 and the 7777 of kind 36 left out.
        const RelatorioAnexoI::Lados l = lados(Forma::Orcamentario);
        const QList<Linha> &r = l.receita, &d = l.despesa;
        // Movement of March, the entry of kind 36 and February's left out.
        QCOMPARE(valores(r, "221101"), (QStringList{"480,00", "", ""}));
        // 2211 adds 221107's credit 300 to 221101's 480, giving 780.
        QCOMPARE(valores(r, "2211"), (QStringList{"", "780,00", ""}));
        QCOMPARE(valores(r, "2212"), (QStringList{"", "100,00", ""}));
        QCOMPARE(valores(r, "2219"), (QStringList{"", "-50,00", ""}));
        // 22 is 780 + 100 - 50 = 830: 2219 holds only a debit, so its nature makes it negative.
        QCOMPARE(valores(r, "22"), (QStringList{"", "", "830,00"}));
        // Deposits: credits of 243 and 233 on the left, debits of both on the right.
        QCOMPARE(valores(r, "243"), (QStringList{"", "230,00", ""}));
        // 233 on the right is 243001's debit 150 plus 233001's debit 60 = 210; 243 on the left is
        // 200 + 30 credits = 230.
        QCOMPARE(valores(d, "233"), (QStringList{"", "210,00", ""}));
        // 244001 pairs the same way: its credit 70 on the left under 244 and its debit 10 on the
        // right under 234.
        QCOMPARE(valores(r, "244"), (QStringList{"", "70,00", ""}));
        QCOMPARE(valores(d, "234"), (QStringList{"", "10,00", ""}));
        // "Empenhos a Pagar" from the commitments of March: 400 + 250
        // committed less 100 paid and the instalments 150 + 50 (by the
        // commitment's date); on the right 300 and the instalments 80 + 50
        // (by the instalment's date).
        QCOMPARE(valores(r, "242"), (QStringList{"", "350,00", ""}));
        // Neither amount uses the ledger: the 9999 on 242101 and the 8888 on 232101 appear in
        // neither. Commitment 7, dated April, is outside the period.
        QCOMPARE(valores(d, "232"), (QStringList{"", "430,00", ""}));
        // The extra-budgetary groups add up their sub-groups.
        QCOMPARE(valores(r, "24"), (QStringList{"", "", "690,00"}));
        // 24 = 40 (241 credit) + 350 + 230 + 70 = 690; 23 = 25 (231 debit) + 430 + 210 + 10 = 675.
        QCOMPARE(valores(d, "23"), (QStringList{"", "", "675,00"}));
        // Cash: before 1 March on the left, up to 31 March on the right,
        // entries of kind 36 included.
        QCOMPARE(valores(r, "251101"), (QStringList{"1.100,00", "", ""}));
        // 251101: 1000 of kind 36 plus February's 100 give 1100 before March. Less March's credit
        // 300 that gives 800, and the April debit of 5 falls past the end.
        QCOMPARE(valores(d, "251101"), (QStringList{"800,00", "", ""}));
        QCOMPARE(valores(r, "251102"), (QStringList{"2.000,00", "", ""}));
        // 2510 is 2000 + 500 of 251102, both of kind 36, plus the March debit 10 of 251103. The
        // left side's 2000 has no March entries in it.
        QCOMPARE(valores(d, "251102"), (QStringList{"2.510,00", "", ""}));
        QCOMPARE(valores(r, "251105"), (QStringList{"300,00", "", ""}));
        // 25 on the left = 1100 + 2000 + 300; on the right = 800 + 2510 + 300 = 3610, the same
        // figure shown in column 2 for 251.
        QCOMPARE(valores(r, "25"), (QStringList{"", "", "3.400,00"}));
        QCOMPARE(valores(d, "25"), (QStringList{"", "", "3.610,00"}));
        QCOMPARE(valores(d, "251"), (QStringList{"", "3.610,00", ""}));
        // Expense by function.
        QCOMPARE(valores(d, "21"), (QStringList{"", "", "350,00"}));
        // 21 = 350, from 211110 (debit 400 less credit 100 = 300) and 211112 (debit 50). The
        // credit 6666 on 212101 stays out of that total.
        QCOMPARE(valores(d, "211110"), (QStringList{"300,00", "", ""}));
        QCOMPARE(valoresPorTitulo(d, " Saúde"), (QStringList{"300,00", "", ""}));
        QCOMPARE(valoresPorTitulo(d, " Educação"), (QStringList{"50,00", "", ""}));
        // 211101 has no entries, yet its row is present with all three columns blank.
        QCOMPARE(valores(d, "211101"), (QStringList{"", "", ""}));
        // Captions print no amount; the totals sum the group column.
        QCOMPARE(valoresPorTitulo(r, "  Exatores"), (QStringList{"", "", ""}));
        // 4920 = 830 + 690 + 3400 and 4635 = 350 + 675 + 3610, the column-3 group values of each
        // side.
        QCOMPARE(Relatorio::formataMoeda(l.totalReceita), QStringLiteral("4.920,00"));
        QCOMPARE(Relatorio::formataMoeda(l.totalDespesa), QStringLiteral("4.635,00"));
        // The row counts are fixed by the layout. The expense side is 16 rows longer, so in
        // relatorio its last row stands beside an empty revenue cell.
        QCOMPARE(r.size(), 27);
        QCOMPARE(d.size(), 1 + 28 + 14);
    }

    void periodoDigitado()
    {
        // Without a month both "Empenhos a Pagar" amounts are zero, and the
        // groups add up without them.
        const RelatorioAnexoI::Lados l = lados(Forma::Orcamentario, 0);
        QCOMPARE(valores(l.receita, "242"), (QStringList{"", "", ""}));
        QCOMPARE(valores(l.despesa, "232"), (QStringList{"", "", ""}));
        // 340 = 690 - 350 and 245 = 675 - 430. Only the commitment-based amounts drop out; 241,
        // 243, 244 and their counterparts keep their values.
        QCOMPARE(valores(l.receita, "24"), (QStringList{"", "", "340,00"}));
        QCOMPARE(valores(l.despesa, "23"), (QStringList{"", "", "245,00"}));
    }

    // detalhe holds the title and column-2 value of each detail row under 0000. brancos counts the
    // blank rows between them and the 99 group.
    void execucao_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<QStringList>("detalhe");
        QTest::addColumn<int>("brancos");
        // The function form lists ADMINISTRAÇÃO with no amount, though no ficha uses function 04.
        // The group form lists no row for group 0.
        QTest::newRow("função") << int(Forma::Funcao)
                                << QStringList{"  ADMINISTRAÇÃO", "", "  SAÚDE", "400,00", "  EDUCAÇÃO", "280,00"} << 1;
        QTest::newRow("grupo") << int(Forma::Grupo)
                               << QStringList{"  OUTRAS DESPESAS CORRENTES", "400,00", "  INVESTIMENTOS", "280,00"} << 10;
    }

    // The revenue side is checked the same way for both forms; only the expense detail differs.
    void execucao()
    {
        QFETCH(int, forma);
        QFETCH(QStringList, detalhe);
        QFETCH(int, brancos);
        const RelatorioAnexoI::Lados l = lados(Forma(forma));
        const QList<Linha> &r = l.receita, &d = l.despesa;
        // Receitas Correntes 940 = Tributária 340 (300 from 1112 in March plus 40 from 7112,
        // February's 100 out) + Transferências 600 from 1721.
        QCOMPARE(valoresPorTitulo(r, " Receitas Correntes"), (QStringList{"", "", "940,00"}));
        QCOMPARE(valoresPorTitulo(r, "  Receita Tributária"), (QStringList{"", "340,00", ""}));
        QCOMPARE(valoresPorTitulo(r, "  Transferências Correntes"), (QStringList{"", "600,00", ""}));
        QCOMPARE(valoresPorTitulo(r, " Receita de Capital"), (QStringList{"", "", "100,00"}));
        QCOMPARE(valoresPorTitulo(r, "  Alienação de Bens"), (QStringList{"", "100,00", ""}));
        // Deductions keep their sign: the -60 received on 9510.
        QCOMPARE(valoresPorTitulo(r, " Deduções da Receita Corrente"), (QStringList{"", "", "-60,00"}));
        // The extra-budgetary revenue: all of it in the group, each account
        // with a name in the revenue table on a row of its own.
        QCOMPARE(valores(r, "99"), (QStringList{"", "", "90,00"}));
        // 99 = 70 + 20 from fichas 6 and 7. Only 5001 has a name in RECTAB and gets a row of its
        // own; the next check expects no second row coded 999.
        QCOMPARE(valoresPorTitulo(r, "  CONSIGNAÇÕES - INSS"), (QStringList{"", "70,00", ""}));
        QCOMPARE(valores(r, "999", 1).first(), QStringLiteral("<sem 999>"));
        // Cash of the accounts with a ledger account, before and at the end.
        QCOMPARE(valores(r, "31"), (QStringList{"", "", "3.300,00"}));
        // 311101 is C1's 1000 credit before March and 312101 is V1's 300, so 3300 = 1000 + 2000 +
        // 300. X1 has no ledger account, so its 5555 appears nowhere.
        QCOMPARE(valores(r, "311101"), (QStringList{"", "1.000,00", ""}));
        QCOMPARE(valores(r, "311102"), (QStringList{"", "2.000,00", ""}));
        QCOMPARE(valores(r, "312101"), (QStringList{"", "300,00", ""}));
        QCOMPARE(valores(d, "31"), (QStringList{"", "", "3.600,00"}));
        // 311101 closes at 1000 - 200 = 800, and 311102 at 2000 + 500 with April's 9 excluded;
        // 3600 = 800 + 2500 + 300.
        QCOMPARE(valores(d, "311101"), (QStringList{"", "800,00", ""}));
        QCOMPARE(valores(d, "311102"), (QStringList{"", "2.500,00", ""}));

        // 680 sums amounts paid in March: 300 + 100 on ficha 10 (400) and instalments 150 + 50 +
        // 80 on ficha 11 (280). Commitment 3's 250 committed is not counted.
        QCOMPARE(valores(d, "0000"), (QStringList{"", "", "680,00"}));
        QStringList achados;
        int i = 1;
        // The scan starts at row 1 and walks the contiguous detail rows whose code begins with
        // 0000, collecting each title and column-2 value.
        for (; i < d.size() && d.at(i).BALCO.startsWith(u"0000"); ++i)
            achados << d.at(i).NOME_CONTA << v(d.at(i).VALOR2);
        QCOMPARE(achados, detalhe);
        int vazias = 0;
        // The scan then counts the filler rows, empty in both code and title, that pad the block
        // before 99.
        for (; i < d.size() && d.at(i).BALCO.isEmpty() && d.at(i).NOME_CONTA.isEmpty(); ++i)
            ++vazias;
        QCOMPARE(vazias, brancos);
        // The padding must end exactly at the extra-budgetary group; a wrong brancos count leaves
        // i on another row.
        QCOMPARE(d.at(i).BALCO, QStringLiteral("99"));
        // 100 = 70 + 30 paid in March on the extra-budgetary fichas 20 and 21.
        QCOMPARE(valores(d, "99"), (QStringList{"", "", "100,00"}));
        // Only the extra-budgetary account whose unit exists is listed.
        QCOMPARE(d.at(i + 1).NOME_CONTA, QStringLiteral("  FUNDO MUNICIPAL DE SAÚDE"));
        QCOMPARE(v(d.at(i + 1).VALOR2), QStringLiteral("70,00"));
        // The next row has an empty code. Ficha 21, whose unit 9999999 is missing from TABUNIDADE,
        // gets no row of its own even though its 30 counts in the group.
        QCOMPARE(d.at(i + 2).BALCO, QString());

        // 4370 = 940 + 100 - 60 + 90 + 3300; 4380 = 680 + 100 + 3600.
        QCOMPARE(Relatorio::formataMoeda(l.totalReceita), QStringLiteral("4.370,00"));
        QCOMPARE(Relatorio::formataMoeda(l.totalDespesa), QStringLiteral("4.380,00"));
    }

    // One recorder is shared by all forms, so its messages are checked once, after the loop.
    void relatorio()
    {
        ParametrosRelatorio p;
        p.DTAINICIO = QStringLiteral("01.03.2015");
        p.DTAFIM = QStringLiteral("31.03.2015");
        p.Tag = 3;
        DialogoGravador dialogo;
        for (const QString &forma : RelatorioAnexoI::nomesFormas()) {
            // insert replaces the previous form's value, so each pass generates exactly one form.
            p.opcoes.insert(QStringLiteral("form"), forma);
            const ResultadoRelatorio res = RelatorioAnexoI::gera(m_conexao, p, dialogo);
            QCOMPARE(res.relatorios.size(), 1);
            const Relatorio &r = res.relatorios.first();
            Forma f;
            QVERIFY(RelatorioAnexoI::forma(forma, &f));
            QCOMPARE(r.titulo(), RelatorioAnexoI::titulo(f));
            QCOMPARE(r.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC-01"));
            QCOMPARE(r.subtitulos(), QStringList{"01/03/2015 até 31/03/2015"});
            QCOMPARE(r.assinaturas().size(), 3);
            // There are eight columns, four per side: a title and three value columns. Revenue
            // takes columns 0 to 3 and expense 4 to 7, so the totals sit at 3 and 7.
            QCOMPARE(r.colunas().size(), 8);
            QCOMPARE(r.colunas().at(1).titulo, f == Forma::Orcamentario ? QStringLiteral("R$") : QString());
            // Revenue row i beside expense row i; the shorter side blank.
            const auto &itens = r.itens();
            const Relatorio::Item &primeira = itens.front();
            QCOMPARE(primeira.valores.value(0).toString(), QStringLiteral("ORÇAMENTÁRIO"));
            QCOMPARE(primeira.valores.value(4).toString(), QStringLiteral("ORÇAMENTÁRIO"));
            const Relatorio::Item &total = itens.back();
            QCOMPARE(total.texto, QStringLiteral("TOTAL"));
            // This is the row before TOTAL. The orçamentário revenue side has 27 rows and the
            // expense side 43, so here the revenue cell is empty and the expense side shows its
            // last title.
            const Relatorio::Item &ultima = itens[itens.size() - 2];
            if (f == Forma::Orcamentario) {
                QCOMPARE(ultima.valores.value(0), QVariant());
                QCOMPARE(ultima.valores.value(4).toString(), QStringLiteral("  Exatores"));
                QCOMPARE(r.formata(total.valores.value(3), 3), QStringLiteral("4.920,00"));
                QCOMPARE(r.formata(total.valores.value(7), 7), QStringLiteral("4.635,00"));
            }
        }
        QVERIFY(dialogo.textos().isEmpty());
    }
};

QTEST_MAIN(TesteAnexoI)
#include "tst_anexoi.moc"
