// The files of the accounts, the cash and the balances on small fixture
// databases: whole golden records, each validation, the month filters, the
// current-account balances kept in TCEPE_SALDO_CC and what happens to them
// when the file cannot be made.

#include "AmbienteGerador.h"

#include "pcasp/IPCASP.h"
#include "pcasp/RegrasContaCorrente.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "sagres/GeradoresContas.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"
#include "shell/Tdm.h"

#include <QtTest>

#include <set>

namespace {

// Pads with spaces to n characters and, because the third argument is true, cuts anything longer
// to exactly n. For example, pad("CAIXA", 80) gives CAIXA followed by 75 spaces, which is how
// every fixed-width text field in the expected records is built.
QString pad(const QString &s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '), true);
}

// Six zeros, used as both the leading and the trailing field of every expected record.
const QString Z = QStringLiteral("000000");
// A zero amount in the 16-character form with a decimal comma. The records use it for amounts that
// are empty or always zero.
const QString ZERO16 = QStringLiteral("0000000000000,00");

// The PE rules of the engine, with a code that can be made to answer
// nothing or something else.
class PcaspTeste : public IPCASP
{
public:
    // All three UF methods return this value, and EntradaContaCorrente passes it to
    // RegrasContaCorrente::Para. Changing it after construction switches every rule lookup to
    // another state.
    QString uf = QStringLiteral("PE");
    // Codes in this set make EntradaContaCorrente return nullopt. This is checked before trocadas,
    // so a code in both sets still gets nothing.
    std::set<int> semExpressao;
    // Codes in this map return an ExpressaoChave entry carrying the mapped expression, in place of
    // the one the state's rules would give.
    QHash<int, QString> trocadas;

    // The budget lookups return empty pointers, and the flags and sizes below return fixed values.
    // Only the UF and the current-account entry carry state that the tests change.
    std::shared_ptr<IPCASPDespesaResult> ConsultaDespesa(const QString &) override { return {}; }
    std::shared_ptr<IPCASPReceitaResult> ConsultaReceita(const QString &) override { return {}; }
    bool UtilizaPcasp() override { return true; }
    bool UtilizaCodigoEstadual() override { return false; }
    bool UtilizaPlanoPadrao() const override { return false; }
    QString UFReceita() const override { return uf; }
    QString UFDespesa() const override { return uf; }
    QString UFPlano() const override { return uf; }
    int NumeroEstado() const override { return 17; }
    int TamanhoSubdesdobro(const QString &) const override { return 2; }
    QString ContrapartidaGrupo(const QString &) override { return {}; }
    // Answers in three steps: codes in semExpressao get no entry, then codes in trocadas get their
    // replacement key expression, and any other code is answered by the rules of the current uf.
    std::optional<EntradaCC> EntradaContaCorrente(int codigo, const QString &formato) const override
    {
        if (semExpressao.count(codigo))
            return std::nullopt;
        if (trocadas.contains(codigo))
            return EntradaCC{TipoEntradaCC::ExpressaoChave, trocadas.value(codigo)};
        // The rules are always taken for 2015, the same year the expected records carry.
        return RegrasContaCorrente::Para(uf, 2015).Entrada(codigo, formato);
    }
    std::optional<QByteArray> DadosArquivoAuxiliar(const QString &) override { return std::nullopt; }
};

// A generator environment that also owns a Tdm and the stub rules, so one object gives each test
// its database, its options and its PCASP answers.
struct Ambiente : AmbienteGerador
{
    Tdm dm;
    // This is created per environment, so each test starts with PE rules, an empty semExpressao
    // and an empty trocadas.
    std::shared_ptr<PcaspTeste> pcasp = std::make_shared<PcaspTeste>();

    Ambiente()
    {
        // CODAUDESP 12 is what appears as the managing unit "000012" in CadastroContas records and
        // as EMPRESA = 12 in the TCEPE_SALDO_CC rows.
        sistema.executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 12"));
        // dm holds the same shared pointer, so changes made later through pcasp, such as uf =
        // "PB", are also seen through dm.FPCASP.
        dm.FPCASP = pcasp;
        e->opcoes.unidade = QStringLiteral("12");
        // Only entity 1 is chosen. The fixtures' rows for entity or UG 2 are there to show they
        // are left out.
        entidades({1}, true);
        // Every test runs in March unless it calls mes again.
        mes(QStringLiteral("03"));
    }

    // The run's state for a reference, as the window sets it.
    void mes(const QString &m)
    {
        // referencia is set before aplicaReferencia gets the same month, and both come before the
        // period is set from it. This follows the same order as the window.
        e->opcoes.referencia = m;
        e->opcoes.aplicaReferencia(m);
        // The period uses the unit code "000012", matching CODAUDESP set above.
        periodo(m, QStringLiteral("000012"));
    }
};

} // namespace

class TesteGeradoresContas : public QObject
{
    Q_OBJECT

private slots:
    // ---- 6. ElencoContas ------------------------------------------------

    void elencoContas()
    {
        // Two plan accounts. One is analytic, with a CR LF inside FUNCAO. The other is synthetic,
        // with NULL nature and NULL function.
        Ambiente a;
        a.sistema.executa(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESCRITURACAO, ESPECIFIC, FUNCAO) VALUES "
            "('111110100', 'Caixa', 'D', 'A', 'P', NULL, '(1) Conta corrente', 'Registra o caixa ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'do município.');\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESCRITURACAO, ESPECIFIC, FUNCAO) VALUES "
            "('521000000', 'Previsão da receita', NULL, 'S', 'O', 'N', NULL, NULL);\n"));
        // With this option off, elencoContasSemMarcar gets no records and state "3".
        a.e->opcoes.exportarElenco = true;
        const QStringList l = a.registros(QStringLiteral("ElencoContas"));
        // The CR LF is dropped and the text upper-cased without accents. "Registra o caixa \r\ndo
        // município." becomes "REGISTRA O CAIXA DO MUNICIPIO.", and the same text fills both
        // function fields.
        const QString f1 = QStringLiteral("REGISTRA O CAIXA DO MUNICIPIO.");
        // A NULL FUNCAO is written as this text. In the same record, a NULL D_C gives nature "2"
        // against "0" for 'D', and ESPECIFIC "(1) Conta corrente" gives code "01" against "99" for
        // NULL.
        const QString f2 = QStringLiteral("SEM DESCRICAO INFORMADA");
        // Records: zeros (6), year (4), account (20), title (80), account cut
        // to 8 (8), function (120), nature (1), function (200), bookkeeping
        // S/N (1), system (1), class (1), superior account (20), level (2),
        // current-account code (2), zeros (6).
        QCOMPARE(l, QStringList({
                        Z + "2015" + "11111010000000000000" + pad("CAIXA", 80) + "11111010" + pad(f1, 120) + "0"
                            + pad(f1, 200) + "S" + "3" + "1" + "11111000000000000000" + "06" + "01" + Z,
                        Z + "2015" + "52100000000000000000" + pad("PREVISAO DA RECEITA", 80) + "52100000" + pad(f2, 120)
                            + "2" + pad(f2, 200) + "N" + "1" + "5" + "52000000000000000000" + "03" + "99" + Z,
                    }));
        // In these tests, state "1" follows a file written without errors, "3" a file not
        // exported, and "0" a file whose validation logged errors.
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    void elencoContasSemMarcar()
    {
        Ambiente a;
        // Only BALCO and TITCO are filled, which is enough to show that the unchecked option alone
        // yields an empty file.
        a.sistema.executa(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('111110100', 'Caixa');"));
        a.e->opcoes.exportarElenco = false;
        QCOMPARE(a.registros(QStringLiteral("ElencoContas")), QStringList());
        QCOMPARE(a.estado(), QStringLiteral("3"));
    }

    void nivelDaConta_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("superior");
        // The nine digits form seven groups: one digit each for groups 1 to 5, then two digits
        // each for groups 6 and 7. The level is the position of the last non-zero group minus the
        // zero groups before it. For example, 211100101 ends at group 7 with group 5 zero, giving
        // level 6 and superior 211100100.
        QTest::newRow("nível 6") << "111110100" << 6 << "111110000";
        QTest::newRow("classe") << "100000000" << 1 << "0000000000";
        // The groups are 2, 1, 0, 1: the last non-zero group is the fourth, and one zero group
        // comes before it, so the level is 3.
        QTest::newRow("nível 4 com o terceiro dígito zero") << "210100000" << 3 << "210000000";
        QTest::newRow("nível 3 com o segundo dígito zero") << "501000000" << 2 << "500000000";
        QTest::newRow("nível 5") << "111110000" << 5 << "1111000000";
        QTest::newRow("nível 6 com o quinto dígito zero") << "111101000" << 5 << "111100000";
        QTest::newRow("nível 7") << "111110101" << 7 << "111110100";
        QTest::newRow("nível 7 com o quinto dígito zero") << "211100101" << 6 << "211100100";
        QTest::newRow("nível 6 com o quarto dígito zero") << "218010100" << 5 << "218010000";
    }

    void nivelDaConta()
    {
        QFETCH(QString, conta);
        QFETCH(int, nivel);
        QFETCH(QString, superior);
        // NivelDaConta is called directly, with no environment or database.
        const NivelConta n = NivelDaConta(conta);
        QCOMPARE(n.nivel, nivel);
        QCOMPARE(n.superior, superior);
    }

    // ---- 7. CadastroContas ----------------------------------------------

    void cadastroContas()
    {
        Ambiente a;
        // January is chosen because in that month every account is taken, whatever its DT_INSERIR
        // (see cadastroContasPorMes).
        a.mes(QStringLiteral("01"));
        // A bank account and a cash account (no bank or agency, RECUR 'CAIXA'). Only the bank
        // account appears in the file. Its CONTA '23871-x' loses the dash, is upper-cased and is
        // zero-padded to twelve characters: "00000023871X". Its bank '1' becomes "001".
        a.sistema.executa(QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, DT_INSERIR) VALUES "
            "('23871-x', 1, '1', '1234-5', 'Movimento Geral', '311201', '111111900', '1', '2015-01-02');\n"
            "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, DT_INSERIR) VALUES "
            "('CAIXA-1', 1, NULL, NULL, 'CAIXA', '311101', '111110100', '1', '2015-01-02');\n"));
        // Record: zeros (6), account (12), bank (3), agency (6), title (60),
        // court account (20), classification (1), managing unit (6), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("CadastroContas")),
                 QStringList({Z + "00000023871X" + "001" + "012340" + pad("MOVIMENTO GERAL", 60) + "11111190000000000000"
                              + "1" + "000012" + Z}));
        // The cash account's blank bank and agency log nothing, since the state stays "1".
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    void cadastroContasValidacoes_data()
    {
        // Each row breaks one field, and the others stay valid.
        QTest::addColumn<QString>("valores"); // CONTA, BANCO, AGENCIA, RECUR, CLASSPI
        QTest::addColumn<QString>("erro");
        QTest::newRow("banco zero") << "'4455-1', '000', '1234-5', 'MOVIMENTO', '1'" << "NUMERO DO BANCO INVALIDO";
        // The message shows the account without its dash: '1-2' gives "12", which is under three
        // characters.
        QTest::newRow("conta curta") << "'1-2', '001', '1234-5', 'MOVIMENTO', '1'"
                                     << "NÚMERO DA CONTA INVALIDO 12(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!";
        QTest::newRow("sem agência") << "'4455-1', '001', '  ', 'MOVIMENTO', '1'" << "NUMERO DA AGENCIA INVALIDO";
        QTest::newRow("título curto") << "'4455-1', '001', '1234-5', 'BB', '1'" << "TITULO DA CONTA INVALIDO";
        QTest::newRow("sem título") << "'4455-1', '001', '1234-5', NULL, '1'" << "TITULO DA CONTA INVALIDO";
        QTest::newRow("sem classificação") << "'4455-1', '001', '1234-5', 'MOVIMENTO', ''" << "CLASSIF. PE NÃO INFORMADA";
        // CLASSPI must be a digit from 1 to 6. An empty value gets its own message, while '7' and
        // 'A' share the invalid-value message.
        QTest::newRow("classificação fora de 1 a 6") << "'4455-1', '001', '1234-5', 'MOVIMENTO', '7'" << "CLASSIF. PE INVÁLIDA";
        QTest::newRow("classificação não numérica") << "'4455-1', '001', '1234-5', 'MOVIMENTO', 'A'" << "CLASSIF. PE INVÁLIDA";
    }

    void cadastroContasValidacoes()
    {
        QFETCH(QString, valores);
        QFETCH(QString, erro);
        Ambiente a;
        a.mes(QStringLiteral("01"));
        // The row has no DT_INSERIR. In January it still reaches the file, which is why a single
        // record is expected next.
        a.sistema.executa(QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, CLASSPI, EMPRESA, BALCO, "
                                         "BALCO_TCE) VALUES (%1, 1, '311201', '111111900');")
                              .arg(valores));
        // The record is written all the same.
        QCOMPARE(a.registros(QStringLiteral("CadastroContas")).size(), 1);
        // A logged validation error turns the state to "0" even though the record was written.
        QCOMPARE(a.estado(), QStringLiteral("0"));
        const PacoteDados &log = a.e->erros();
        QCOMPARE(log.registros(), 1);
        // SEQ is the file's number, the same 7 as in its section heading.
        QCOMPARE(log.texto(0, QStringLiteral("SEQ")), QStringLiteral("7"));
        QCOMPARE(log.texto(0, QStringLiteral("TIPO")), QStringLiteral("CADASTRO DE CONTA BANCARIA"));
        // The ID is the raw CONTA text between the first pair of quotes in valores, followed by
        // the entity. For example, "4455-1 ENTIDADE = 1".
        QCOMPARE(log.texto(0, QStringLiteral("ID")), valores.section(QLatin1Char('\''), 1, 1) + QStringLiteral(" ENTIDADE = 1"));
        QCOMPARE(log.texto(0, QStringLiteral("ERRO")), erro);
        QCOMPARE(log.texto(0, QStringLiteral("SOLUCAO")),
                 QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
    }

    void cadastroContasPorMes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("contas");
        // Each CONTA loses its dash and is zero-padded to twelve characters: "100-1" becomes
        // "000000001001".
        QTest::newRow("janeiro: todas") << "01" << QStringList{"000000001001", "000000001002", "000000001003"};
        QTest::newRow("março: as abertas em março") << "03" << QStringList{"000000001002"};
    }

    void cadastroContasPorMes()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, contas);
        Ambiente a;
        a.mes(mes);
        // Accounts opened on 2 January, 10 March and 1 April. January takes all three, even
        // April's. March takes only the one opened in March.
        for (const auto &[conta, data] : {std::pair{"100-1", "2015-01-02"}, {"100-2", "2015-03-10"}, {"100-3", "2015-04-01"}})
            a.sistema.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, "
                                             "CLASSPI, DT_INSERIR) VALUES ('%1', 1, '001', '1234-5', 'MOVIMENTO', '311201', "
                                             "'111111900', '1', '%2');")
                                  .arg(QLatin1String(conta), QLatin1String(data)));
        QStringList achadas;
        for (const QString &l : a.registros(QStringLiteral("CadastroContas")))
            achadas << l.mid(6, 12);
        QCOMPARE(achadas, contas);
    }

    // ---- 29. ConciliacaoBancaria ----------------------------------------

    void conciliacaoBancaria()
    {
        Ambiente a;
        // Three records never appear in the file: the February entry (outside the month), the
        // zero-value entry, and the cash account's entry. Within 111-1, the 5 March entry comes
        // before the 10 March one. Within 222-2, both entries fall on 7 March, and group 4 is
        // written before group 2.
        a.sistema.executa(QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('111-1', 1, '311202', '2');\n"
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('222-2', 1, '311201', '1');\n"
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('CAIXA-1', 1, '311101', '1');\n"
            "INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('111-1', 1, '2015-03-10', 'Tarifa', NULL, 5.5);\n"
            "INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('111-1', 3, '2015-03-05', 'Cheque a compensar', '000123', 100);\n"
            "INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('111-1', 2, '2015-02-20', 'De fevereiro', NULL, 7);\n"
            "INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('111-1', 4, '2015-03-11', 'Valor zero', NULL, 0);\n"
            "INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('222-2', 4, '2015-03-07', '', 'DEP', 200);\n"
            "INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('222-2', 2, '2015-03-07', 'Débito', NULL, 3);\n"
            "INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('CAIXA-1', 1, '2015-03-07', 'Caixa', NULL, 9);\n"));
        // The eleven-zero field between the date and the amount.
        const QString zero11 = QStringLiteral("00000000000");
        // One sequence over the whole file, items by account, date and
        // group (the higher group number first).
        // Records: zeros (6), account (12, zeros for the cash), sequence (8),
        // group (1), description (150), date ddMMyyyy (8), zeros (11), amount
        // (16, decimal comma), classification (1), cheque (1: with a number,
        // 4: without), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("ConciliacaoBancaria")),
                 QStringList({
                     Z + "000000001111" + "00000001" + "3" + pad("CHEQUE A COMPENSAR", 150) + "05032015" + zero11
                         + "0000000000100,00" + "2" + "1" + Z,
                     Z + "000000001111" + "00000002" + "2" + pad("TARIFA", 150) + "10032015" + zero11
                         + "0000000000005,50" + "2" + "4" + Z,
                     Z + "000000002222" + "00000003" + "4" + pad("SEM DESCRICAO", 150) + "07032015" + zero11
                         + "0000000000200,00" + "1" + "4" + Z,
                     Z + "000000002222" + "00000004" + "5" + pad("DEBITO", 150) + "07032015" + zero11
                         + "0000000000003,00" + "1" + "4" + Z,
                 }));
        // The stored groups are written transformed: 1 is written as 2, 2 as 5, while 3 and 4
        // stay. An empty NOME becomes "SEM DESCRICAO". The cheque field is "1" for '000123' but
        // "4" for 'DEP', which is not a number.
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    // ---- 30. SaldoInicial -----------------------------------------------

    void saldoInicial_data()
    {
        QTest::addColumn<bool>("naoExportarIniciais");
        QTest::newRow("exportando os iniciais") << false;
        QTest::newRow("sem os iniciais") << true;
    }

    void saldoInicial()
    {
        QFETCH(bool, naoExportarIniciais);
        Ambiente a;
        // When the option is set, the file is skipped entirely and the state is "3", as the early
        // return below checks.
        a.e->opcoes.naoExportarIniciais = naoExportarIniciais;
        // The bank account 23871-4 (class 3) gives its own record. The cash accounts give one
        // record of 300 + 200 = 500 with a zero account. Entity 2, with account 999-9, is not
        // chosen, so it appears nowhere.
        a.sistema.executa(QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI, SALDOINICIAL) VALUES ('23871-4', 1, '311201', '3', 1500.25);\n"
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI, SALDOINICIAL) VALUES ('CAIXA-1', 1, '311101', '1', 300);\n"
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI, SALDOINICIAL) VALUES ('CAIXA-2', 1, '311101', '1', 200);\n"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'OUTRA', '2', 13);\n"
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI, SALDOINICIAL) VALUES ('999-9', 2, '311201', '1', 1);\n"));
        const QStringList l = a.registros(QStringLiteral("SaldoInicial"));
        if (naoExportarIniciais) {
            QCOMPARE(l, QStringList());
            QCOMPARE(a.estado(), QStringLiteral("3"));
            return;
        }
        // Records: zeros (6), account (12, zeros for the cash total), amount
        // (16, decimal comma), classification (1), zeros (6).
        QCOMPARE(l, QStringList({Z + "000000238714" + "0000000001500,25" + "3" + Z,
                                 Z + "000000000000" + "0000000000500,00" + "1" + Z}));
    }

    // ---- 31. SaldoMensal ------------------------------------------------

    void saldoMensal_data()
    {
        // The number of cash accounts registered in DESCON before the file runs.
        QTest::addColumn<int>("caixas");
        QTest::addColumn<QStringList>("linhas");
        // Records: zeros (6), account (12, zeros for the cash total), balance
        // (16, decimal comma; signed for the cash total), classification (1),
        // zeros (6).
        const QStringList bancos{Z + "000000238714" + "0000000000749,50" + "1" + Z,
                                 Z + "000000005555" + "0000000000000,00" + "2" + Z};
        // With no cash account in DESCON, the CAIXA-n ledger entries produce no cash record.
        QTest::newRow("sem conta caixa") << 0 << bancos;
        // A cash account with credits and no debit counts its credits.
        QTest::newRow("três contas caixa") << 3 << (bancos + QStringList{Z + "000000000000" + "-000000000150,00" + "1" + Z});
    }

    void saldoMensal()
    {
        // Bank 23871-4: February credit 1000 minus March debit 250.50 gives 749.50. April's 99
        // comes after March, so it is left out. Account 555-5 has no entries but is still written
        // with a zero balance.
        QFETCH(int, caixas);
        QFETCH(QStringList, linhas);
        Ambiente a;
        a.sistema.executa(QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('23871-4', 1, '311201', '1');\n"
            "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('555-5', 1, '311202', '2');\n"
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('23871-4', '2015-02-02', 0, 1000);\n"
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('23871-4', '2015-03-20', 250.5, 0);\n"
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('23871-4', '2015-04-01', 0, 99);\n"
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('CAIXA-1', '2015-03-01', NULL, 100);\n"
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('CAIXA-2', '2015-03-01', 300, 0);\n"
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI) VALUES ('CAIXA-3', '2015-01-05', 0, 50);\n"));
        // With three cash accounts, credits 100 + 50 minus debits 300 give -150. CAIXA-1's NULL
        // debit counts as nothing, and CAIXA-3's January credit counts toward the March balance.
        for (int i = 1; i <= caixas; ++i)
            a.sistema.executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CLASSPI) VALUES ('CAIXA-%1', 1, '311101', '1');").arg(i));
        QCOMPARE(a.registros(QStringLiteral("SaldoMensal")), linhas);
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    // ---- 45. SaldosContasContabeis ----------------------------------------

    void saldosContasContabeis_data()
    {
        QTest::addColumn<QString>("credito");
        QTest::addColumn<bool>("erro");
        // The opening balance is 100 and the closing is 40. Credits of 60 give 100 - 60 = 40,
        // which matches. Credits of 50 give 50, which does not, so the error is logged.
        QTest::newRow("de 100 a 40 com 60 de créditos") << "60" << false;
        QTest::newRow("de 100 a 40 com 50 de créditos") << "50" << true;
    }

    void saldosContasContabeis()
    {
        QFETCH(QString, credito);
        QFETCH(bool, erro);
        Ambiente a;
        // The synthetic account 211000000 (ESCRITURACAO 'N') and the February row of 111111900
        // give no record. 211110100 has no nature and zero balances, so its sides come out as "1".
        a.sistema.executa(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO) VALUES ('111111900', 'Bancos', 'D', 'S');\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO) VALUES ('211110100', 'Pessoal', NULL, 'S');\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO) VALUES ('211000000', 'Sintética', 'C', 'N');\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '03', '111111900', 100, 0, %1, 40);\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '03', '211110100', 0, 10, 10, 0);\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '03', '211000000', 0, 10, 10, 0);\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '02', '111111900', 7, 0, 0, 7);\n")
                              .arg(credito));
        // A zero balance of an account without nature is sided by its class.
        // Records: zeros (6), account (20), opening balance (16, decimal
        // comma), its side (1), debits (16), credits (16), closing balance
        // (16), its side (1), zero amounts (16, 16), zeros (6).
        QCOMPARE(a.registros(QStringLiteral("SaldosContasContabeis")),
                 QStringList({Z + "11111190000000000000" + "0000000000100,00" + "0" + ZERO16 + pad(CodigoNumerico(credito + ",00", 16), 16)
                                  + "0000000000040,00" + "0" + ZERO16 + ZERO16 + Z,
                              Z + "21111010000000000000" + ZERO16 + "1" + "0000000000010,00" + "0000000000010,00" + ZERO16
                                  + "1" + ZERO16 + ZERO16 + Z}));
        // The failing balance is still written. Only the state and the error log change.
        QCOMPARE(a.estado(), erro ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(a.e->erros().registros(), erro ? 1 : 0);
        if (erro) {
            const PacoteDados &log = a.e->erros();
            QCOMPARE(log.texto(0, QStringLiteral("SEQ")), QStringLiteral("45"));
            QCOMPARE(log.texto(0, QStringLiteral("TIPO")), QStringLiteral("SALDOS DAS CONTAS CONTÁBEIS"));
            // The ID names the account in its nine-digit plan form, not the 20-digit field.
            QCOMPARE(log.texto(0, QStringLiteral("ID")), QStringLiteral("CONTA: 111111900"));
            QCOMPARE(log.texto(0, QStringLiteral("ERRO")), QStringLiteral("SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT"));
            // The solution text lists the chosen entities, here only 1.
            QCOMPARE(log.texto(0, QStringLiteral("SOLUCAO")), QStringLiteral("VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( 1 )"));
        }
    }

    void saldosContasContabeisAnual()
    {
        Ambiente a;
        // Month 13 requests the yearly file.
        a.mes(QStringLiteral("13"));
        // Record as in saldosContasContabeis: zeros (6), account (20), opening
        // balance (16), its side (1), debits (16), credits (16), closing
        // balance (16), its side (1), zero amounts (16, 16), zeros (6).
        a.sistema.executa(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO) VALUES ('311110100', 'Vencimentos', 'D', 'S');\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO) VALUES ('111111900', 'Bancos', 'D', 'S');\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '12', '311110100', 400, 100, 0, 500);\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '13', '311110100', 500, 0, 0, 500);\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '14', '311110100', 500, 20, 520, 0);\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, '13', '111111900', 0, 0, 0, 0);\n"));
        // The single record carries opening 500, debits 20, credits 520 and closing 0, which are
        // the amounts stored under "14". The December row's 400 and 100 do not appear. 111111900,
        // which has only an all-zero row under "13", gives no record.
        QCOMPARE(a.registros(QStringLiteral("SaldosContasContabeis")),
                 QStringList({Z + "31111010000000000000" + "0000000000500,00" + "0" + "0000000000020,00" + "0000000000520,00"
                              + ZERO16 + "0" + ZERO16 + ZERO16 + Z}));
        QCOMPARE(a.estado(), QStringLiteral("1"));
    }

    // ---- 46. SaldosContasCorrentes ----------------------------------------

    void saldosContasCorrentes_data()
    {
        // mesGravado is the month whose TCEPE_SALDO_CC rows the run is expected to write.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mesGravado");
        // Records: zeros (6), account (20), current account (30), opening
        // balance (16), its side (1), debits (16), credits (16), closing
        // balance (16), its side (1), zero amounts (16, 16), zeros (6).
        const auto r = [](const QString &balco, const QString &cc, const QString &ini, const QString &ladoIni,
                          const QString &deb, const QString &cre, const QString &fim, const QString &ladoFim) {
            // ZerosDireita pads the plan account to 20 characters, and pad fills the
            // current-account key to 30 with spaces.
            return Z + ZerosDireita(balco, 20) + pad(cc, 30) + ini + ladoIni + deb + cre + fim + ladoFim + ZERO16 + ZERO16 + Z;
        };
        // A current account that moves for the first time opens at 0, sided
        // by its account's nature.
        QTest::newRow("março")
            << "03"
            << QStringList{r("111111900", "100001", "0000000000800,00", "0", "0000000000050,00", ZERO16, "0000000000850,00", "0"),
                           r("111111900", "100005", ZERO16, "0", ZERO16, "0000000000030,00", "0000000000030,00", "1"),
                           r("211110100", "99", ZERO16, "1", ZERO16, "0000000000070,00", "0000000000070,00", "1")}
            << "03";
        // January opens with the entries of the 1st.
        QTest::newRow("janeiro")
            << "01"
            << QStringList{r("111111900", "100001", "0000000001000,00", "0", "0000000000010,00", ZERO16, "0000000001010,00", "0")}
            << "01";
        // The closing moves only by its own entries, kept under "14".
        QTest::newRow("final anual")
            << "13"
            << QStringList{r("111111900", "100001", "0000000000870,00", "0", ZERO16, "0000000000870,00", ZERO16, "0"),
                           r("211110100", "99", "0000000000070,00", "1", "0000000000070,00", ZERO16, ZERO16, "1")}
            << "14";
    }

    void saldosContasCorrentes()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, linhas);
        QFETCH(QString, mesGravado);
        Ambiente a;
        a.mes(mes);
        // lancamentos also stores old 'VELHO' rows under 02, 03 and 12. These show what the run
        // replaces.
        lancamentos(a);
        QCOMPARE(a.registros(QStringLiteral("SaldosContasCorrentes")), linhas);
        QCOMPARE(a.estado(), QStringLiteral("1"));
        // The month's rows replaced; the other months' kept.
        QCOMPARE(a.sistema.coluna(QStringLiteral("SELECT MES || ':' || BALCO || ':' || CONTACORRENTE || ':' || SALDO_FINAL || "
                                                 "':' || COALESCE(SALDO_FINAL_DC, '-') FROM TCEPE_SALDO_CC WHERE EMPRESA = 12 "
                                                 "AND EXERCICIO = '2015' AND MES = '%1' ORDER BY BALCO, CONTACORRENTE")
                                      .arg(mesGravado))
                     .size(),
                 linhas.size());
        // Only March removes the old 'VELHO' row, leaving 2 of the 3. January and the yearly close
        // write under 01 and 14, where no old row exists, so all 3 remain.
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT COUNT(*) FROM TCEPE_SALDO_CC WHERE BALCO = 'VELHO'")),
                 mesGravado == u"03" ? QStringLiteral("2") : QStringLiteral("3"));
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT COUNT(*) FROM TCEPE_SALDO_CC WHERE MES = '%1' AND BALCO = 'VELHO'")
                                     .arg(mesGravado)),
                 QStringLiteral("0"));
    }

    void saldosContasCorrentesGravados()
    {
        Ambiente a;
        lancamentos(a);
        a.registros(QStringLiteral("SaldosContasCorrentes"));
        // Stored final balances are signed: a credit side is stored negative, as in -30.00 and
        // -70.00, while the DC columns keep 0 or 1. The closing columns are zero in March.
        QCOMPARE(a.sistema.coluna(QStringLiteral(
                     "SELECT EMPRESA || ':' || BALCO || ':' || CONTACORRENTE || ':' || SALDO_INICIAL || ':' || "
                     "SALDO_INICIAL_DC || ':' || DEBITO || ':' || CREDITO || ':' || SALDO_FINAL || ':' || SALDO_FINAL_DC || "
                     "':' || DEBITO_ENCER || ':' || CREDITO_ENCER FROM TCEPE_SALDO_CC WHERE MES = '03' ORDER BY BALCO, CONTACORRENTE")),
                 QVariantList({"12:111111900:100001:800.00:0:50.00:0.00:850.00:0:0.00:0.00",
                               "12:111111900:100005:0.00:0:0.00:30.00:-30.00:1:0.00:0.00",
                               "12:211110100:99:0.00:1:0.00:70.00:-70.00:1:0.00:0.00"}));
    }

    // A failure while the balances are stored leaves the month's old rows
    // as they were; an information code the plan's rules do not answer
    // stops the file before the database is touched.
    void saldosContasCorrentesFalhas_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("semExpressao");
        QTest::addColumn<QString>("mensagem");
        // Builds the expected message: two sentences joined by a carriage return, with the state
        // and the information code filled in.
        const auto semG = [](const char *uf, int codigo) {
            return QStringLiteral("As regras do PCASP da UF %1 não têm a expressão da conta corrente (formato \"G\") do "
                                  "tipo de informação %2.\rO arquivo SaldosContasCorrentes.txt não pode ser gerado.")
                .arg(QLatin1String(uf))
                .arg(codigo);
        };
        // Code 7's key is replaced by an expression padded to 70 characters. This row requires
        // only that some error is thrown, not any particular message.
        QTest::newRow("chave que não cabe na tabela") << "PE" << 7 << false << QString();
        // Code 4 gets no expression, and the message names the state and that code.
        QTest::newRow("código sem expressão") << "PE" << 4 << true << semG("PE", 4);
        // These rows change no code (codigo 0), so the state's own rules are used, and the message
        // always names information type 1.
        QTest::newRow("regras padrão: sem G") << "SP" << 0 << false << semG("SP", 1);
        // The "G" of these states is a list of columns, not one key: it never
        // reaches the database.
        QTest::newRow("AM: lista de colunas") << "AM" << 0 << false << semG("AM", 1);
        QTest::newRow("MG: sem G no código 1") << "MG" << 0 << false << semG("MG", 1);
        QTest::newRow("AC: lista de colunas") << "AC" << 0 << false << semG("AC", 1);
        QTest::newRow("PR: sem G no código 1") << "PR" << 0 << false << semG("PR", 1);
    }

    void saldosContasCorrentesFalhas()
    {
        QFETCH(QString, uf);
        QFETCH(int, codigo);
        QFETCH(bool, semExpressao);
        QFETCH(QString, mensagem);
        Ambiente a;
        lancamentos(a);
        // The UF is set after the fixtures are inserted. The change is seen through the shared
        // rules object before the file runs.
        a.pcasp->uf = uf;
        if (semExpressao)
            a.pcasp->semExpressao.insert(codigo);
        else if (codigo > 0)
            a.pcasp->trocadas.insert(codigo, QStringLiteral("RPAD(CONDIA_TCE.VINGRUPO, 70, 'X')"));
        QString erro;
        // The error is expected to arrive as an ErroLumar, whose message is kept for the checks
        // below.
        try {
            a.registros(QStringLiteral("SaldosContasCorrentes"));
        } catch (const ErroLumar &e) {
            erro = e.mensagem();
        }
        QVERIFY(!erro.isEmpty());
        if (!mensagem.isEmpty())
            QCOMPARE(erro, mensagem);
        // All three old rows remain, including March's. No failing case leaves the month without
        // its previous balances.
        QCOMPARE(a.sistema.coluna(QStringLiteral("SELECT MES || BALCO FROM TCEPE_SALDO_CC ORDER BY MES")),
                 QVariantList({"02VELHO", "03VELHO", "12VELHO"}));
    }

    // PB keys its current accounts by its own expressions.
    void saldosContasCorrentesPB()
    {
        Ambiente a;
        lancamentos(a);
        // Only the entry with VINCODIGO '005' gets a supplier identifier and ISF.
        a.sistema.executa(QStringLiteral("UPDATE CONDIA_TCE SET FORN_IDENT = '12345678000190', ISF = 'F' WHERE VINCODIGO = '005'"));
        a.pcasp->uf = QStringLiteral("PB");
        // Under PB the key of that entry becomes the identifier followed by ISF
        // ("12345678000190F"). The '001' entries and the account without VIN columns all key as
        // "99".
        a.registros(QStringLiteral("SaldosContasCorrentes"));
        QCOMPARE(a.estado(), QStringLiteral("1"));
        QCOMPARE(a.sistema.coluna(QStringLiteral("SELECT BALCO || ':' || CONTACORRENTE || ':' || SALDO_FINAL FROM TCEPE_SALDO_CC "
                                                 "WHERE MES = '03' ORDER BY BALCO, CONTACORRENTE")),
                 QVariantList({"111111900:12345678000190F:-30.00", "111111900:99:850.00", "211110100:99:-70.00"}));
    }

private:
    // Ledger entries of entity 1 (and one of entity 2, left out), and a
    // stored balance in February, March and December.
    static void lancamentos(Ambiente &a)
    {
        // Entity 2 gets CODAUDESP 13 so that its UG 2 entry is not confused with unit 12. IE 1 on
        // 1 January, and IE 33 and 34 on 31 December, are the opening and closing entries the
        // monthly and yearly cases rely on. The 'VELHO' rows use EMPRESA 12 and exercise '2015',
        // the same keys the run writes.
        a.sistema.executa(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'OUTRA', '2', 13);\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, ESPECIFIC) VALUES ('111111900', 'Bancos', 'D', 'S', '(7) Fonte');\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, ESPECIFIC) VALUES ('211110100', 'Pessoal', 'C', 'S', NULL);\n"
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, ESPECIFIC) VALUES ('211000000', 'Sintética', 'C', 'N', NULL);\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (1, '2015-01-01', 1, '111111900', 1000, 0, '100', '001');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (1, '2015-01-15', 5, '111111900', 10, 0, '100', '001');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (1, '2015-02-10', 5, '111111900', 0, 210, '100', '001');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (1, '2015-03-05', 5, '111111900', 50, 0, '100', '001');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (1, '2015-03-06', 5, '111111900', 0, 30, '100', '005');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (1, '2015-03-07', 5, '211110100', 0, 70);\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (1, '2015-03-08', 5, '211000000', 0, 70);\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (2, '2015-03-05', 5, '111111900', 999, 0, '100', '001');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (1, '2015-04-02', 5, '111111900', 20, 0, '100', '001');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (1, '2015-12-31', 33, '111111900', 0, 870, '100', '001');\n"
            "INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (1, '2015-12-31', 34, '211110100', 70, 0);\n"
            "INSERT INTO TCEPE_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) VALUES (12, '2015', '02', 'VELHO', 'X');\n"
            "INSERT INTO TCEPE_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) VALUES (12, '2015', '03', 'VELHO', 'X');\n"
            "INSERT INTO TCEPE_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) VALUES (12, '2015', '12', 'VELHO', 'X');\n"));
    }
};

// Runs the test class without a GUI application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TesteGeradoresContas)
#include "tst_geradorescontas.moc"
