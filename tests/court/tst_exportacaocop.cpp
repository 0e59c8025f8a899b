// The COP layout file on a small year: one appropriation of each kind of
// credit, their movements in March, a carried-over commitment paid in March,
// accounts of the own chart inserted in January and in March, the daily
// ledger, revenue and its forecast. Whole records are checked byte for byte,
// one per record type, then the rules of the run one by one.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "court/ExportacaoCOP.h"
#include "court/LayoutsCOP.h"
#include "shell/ArquivoTexto.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Seed data on top of the test system. Entity 1 gets a CNPJ and entity 3 (TIPO '3') is added.
// Appropriation 10 is ordinary with DOTAC 10000, 11 is credit EX on an earmarked source, and 12 is
// credit ES with no movement. Appropriation 13 belongs to entity 3, and 20 is extra-budgetary with
// a 2014 commitment paid on 20/03/2015. Ledger rows fall only in March, and revenue is 300 in
// January and 800 in March.
const char BASE[] = R"(
UPDATE TABEMPRESA SET CGC = '12.345.678/0001-95' WHERE EMPRESA = 1;
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (3, 'CAMARA MUNICIPAL', '98.765.432/0001-10', '3');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('99', '01', 'RESERVA');
INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0201001', '02', '01', '001', 'Secretaria de Administração');
INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('9901001', '99', '01', '001', 'RESERVA DE CONTINGENCIA');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR) VALUES ('2001', 'Manutenção do Gabinete', '2', 'Atendimentos realizados');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'CONSTRUCAO DE PRACA', '1');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'GESTAO ADMINISTRATIVA', 'Manter a administração');
INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('100', 'RECURSOS ORDINÁRIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('100', '001', 'ORDINARIOS', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('200', '001', 'CONVENIO', 'U');
INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) VALUES ('3.3.90.30.00', '3', '3', '90', '30', '00', 'MATERIAL DE CONSUMO');
INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, CREDITO, EXTRA) VALUES (10, 1, '01', '001', '04', '122', '0001', '2001', '2001', '3.3.90.30.00', '3', '3', '90', '30', '00', '100', '001', '100', 10000, NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, CREDITO, EXTRA) VALUES (11, 1, '01', '001', '04', '122', '0001', '1001', '1001', '3.3.90.30.00', '3', '3', '90', '30', '00', '200', '001', '100', 0, 'EX', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, CREDITO, EXTRA) VALUES (12, 1, '01', '001', '04', '122', '0001', '2001', '2001', '3.3.90.30.00', '3', '3', '90', '30', '00', '100', '001', '100', 0, 'ES', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, EXTRA) VALUES (13, 3, '01', '001', '01', '031', '0001', '2001', '2001', '3.3.90.30.00', '3', '3', '90', '30', '00', '100', '001', '100', 500, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, VINGRUPO, VINCODIGO, DOTAC, EXTRA, BALCO) VALUES (20, 1, '01', '001', '100', '001', 0, 'S', '321101');
INSERT INTO DESALD (ID, FICHA, DTLAN, VALOR) VALUES (1, 10, '05.03.2015', 500);
INSERT INTO DESALD (ID, FICHA, DTLAN, VALOR) VALUES (2, 10, '06.03.2015', -200);
INSERT INTO DESALD (ID, FICHA, DTLAN, VALOR) VALUES (3, 11, '10.03.2015', 1000);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (1, NULL, 10, '05.03.2015', 1500.50);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (2, 1, 10, '10.03.2015', -200);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (3, NULL, 11, '11.03.2015', 700);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (4, NULL, 20, '10.12.2014', 1000);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '15.03.2015', 1000);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 2, 1, '18.03.2015', -100);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '16.03.2015', 700);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, EMPRESA, PKEMP, DTLAN, VALOR) VALUES (1, 1, 1, '20.03.2015', 950);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, EMPRESA, PKEMP, DTLAN, VALOR) VALUES (2, 1, 1, '28.03.2015', -50);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, EMPRESA, PKEMP, DTLAN, VALOR) VALUES (3, 1, 3, '20.03.2015', 700);
INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, EMPRESA, PKEMP, DTLAN, VALOR) VALUES (4, 1, 4, '20.03.2015', 1000);
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311100', 'DISPONIVEL', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311101', 'CAIXA', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('110000', 'ATIVO CIRCULANTE', 'D');
INSERT INTO CONPLA_VORA (ID, EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, 1, '311101', 'CAIXA', 'D', '02.01.2015');
INSERT INTO CONPLA_VORA (ID, EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (2, 1, '311203', 'Bancos - Convênios', 'D', '10.03.2015');
INSERT INTO CONPLA_VORA (ID, EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (3, 1, '311200', 'BANCOS', 'D', '10.03.2015');
INSERT INTO CONPLA_VORA (ID, EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (4, 3, '311204', 'BANCOS DA CAMARA', 'D', '10.03.2015');
INSERT INTO CONDIA (ID, EMPRESA, DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES (1, 1, '05.03.2015', '311101', 'CAIXA', 100, 0);
INSERT INTO CONDIA (ID, EMPRESA, DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES (2, 1, '06.03.2015', '311101', 'CAIXA', 0, 40.25);
INSERT INTO CONDIA (ID, EMPRESA, DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES (3, 1, '05.03.2015', '110000', 'ATIVO CIRCULANTE', 10, 0);
INSERT INTO CONDIA (ID, EMPRESA, DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES (4, 3, '05.03.2015', '311101', 'CAIXA', 5, 0);
INSERT INTO RECTAB (CODRE, NOMRE, FONGRUPO) VALUES ('1112.04.31.00', 'Imposto de Renda Retido', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (50, 1, '1112.04.31.00', 12000, 'N');
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (1, 50, '10.03.2015', 800);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (2, 50, '10.01.2015', 300);
INSERT INTO PREREC (ID, CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES (1, '1112.04.31.00', 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000);
)";

// Pads on the right to exactly largura characters, cutting longer text because the third argument
// is true. For example, f("50", 5) gives "50   ".
QString f(const QString &s, int largura)
{
    return s.leftJustified(largura, QLatin1Char(' '), true);
}

// n spaces, for blank fields of the layout.
QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}

// ValorSinal of an amount written as its digits ("150050" for 1500.50).
QString v(const char *digitos, bool negativo = false)
{
    // Always 18 characters: a sign and 17 zero-padded digits. For example, v("200", true) gives
    // "-00000000000000200".
    return (negativo ? QStringLiteral("-") : QStringLiteral("+")) + QString::fromLatin1(digitos).rightJustified(17, QLatin1Char('0'));
}

// The zero amount, "+00000000000000000".
const QString Z = v("0");

}

// Seeds a 2015 test database once, runs ExportacaoCOP on it with a DialogoGravador that records
// the dialogs shown, and compares the written file, the section status list and the refusals with
// expected values.
class TesteExportacaoCOP : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Points at the year database seeded in initTestCase, and is shared by every test.
    ConexaoFirebird m_conexao;
    // Holds the generated file and the recusas subfolders, which are removed with the test object.
    QTemporaryDir m_saida;

    QString arquivo() const { return m_saida.path() + QStringLiteral("/Lei4320.txt"); }

    // Runs the file; its lines (Latin-1), each checked to end in CR LF.
    QStringList gera(const OpcoesCOP &o, DialogoGravador &d)
    {
        // Each call builds a new exporter, so no status or period is carried over between runs.
        ExportacaoCOP cop(m_conexao, d);
        // Failures come back as a one-element marker list, so the caller's QCOMPARE shows why the
        // file is unusable instead of a plain mismatch.
        if (!cop.executa(o))
            return {QStringLiteral("<recusado>")};
        QFile arq(o.caminho);
        if (!arq.open(QIODevice::ReadOnly))
            return {QStringLiteral("<ausente>")};
        const QByteArray bytes = arq.readAll();
        // The last record must end in CR LF as well.
        if (!bytes.endsWith("\r\n"))
            return {QStringLiteral("<sem CR LF no fim>")};
        // Latin-1 maps each byte to one character, so a string's length equals the record's width
        // in bytes. chopped(2) removes the final CR LF so the split leaves no empty tail.
        QStringList linhas = QString::fromLatin1(bytes.chopped(2)).split(QStringLiteral("\r\n"));
        // Any CR or LF left after splitting on CR LF is a break inside a record.
        for (const QString &l : linhas)
            if (l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')))
                return {QStringLiteral("<quebra dentro de um registro>")};
        return linhas;
    }

    // OpcoesCOP is filled in order as entity, month, start date, end date and path, always for
    // entity 1 and the shared output file.
    OpcoesCOP opcoes(const QString &mes, const QString &ini = {}, const QString &fim = {}) const
    {
        return {QStringLiteral("1"), mes, ini, fim, arquivo()};
    }

    // Both the type prefix and the width are needed. Organs and projects both start with "1", and
    // only the width tells them apart; for example, ("1", 494) keeps projects only.
    static QStringList doTipo(const QStringList &linhas, const QString &tipo, int largura)
    {
        QStringList r;
        for (const QString &l : linhas)
            if (l.startsWith(tipo) && l.size() == largura)
                r << l;
        return r;
    }

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        // BASE contains accented text, so it is decoded as UTF-8 before it is executed.
        m_sistema->executa(QString::fromUtf8(BASE));
        m_conexao.parametros.banco = m_sistema->bancoAno();
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
    }

    // One whole record of every type, March of the appropriations' movements.
    void registrosDeMarco()
    {
        DialogoGravador d;
        const QStringList l = gera(opcoes(QStringLiteral("03")), d);
        const QString nome = SistemaContabilTeste::cliente();
        // One record per line in file order, each built field by field. In E, each month is the
        // forecast of 1000 less that month's revenue: January 1000 − 300 = 700 and March 1000 −
        // 800 = 200, after the yearly total 12000. In C, T and M the account 311101 shows only
        // entity 1's debit of 100 and credit of 40.25, and entity 3's debit of 5 is left out. The
        // O record carries the 1000 paid in March on commitment 4, which dates from 2014.
        const QStringList esperadas = {
            // identification
            b(1) + QStringLiteral("2015") + QStringLiteral("03") + QStringLiteral("03") + f(nome, 80)
                + f(QStringLiteral("12345678000195"), 18) + QStringLiteral("1") + QStringLiteral("00000"),
            // R
            QStringLiteral("R") + f(QStringLiteral("50"), 5) + f(QStringLiteral("11120431"), 10)
                + f(QStringLiteral("IMPOSTO DE RENDA RETIDO"), 80) + QStringLiteral("03") + v("12000") + v("800")
                + QStringLiteral("1") + b(15) + QStringLiteral("00000") + f(QStringLiteral("100"), 5),
            // D: the ordinary appropriation, then the extraordinary credit;
            // the special credit without movement is left out in March
            QStringLiteral("D") + f(QStringLiteral("10"), 5) + f(QStringLiteral("01"), 5) + f(QStringLiteral("01001"), 5)
                + f(QStringLiteral("04"), 5) + f(QStringLiteral("122"), 5) + f(QStringLiteral("0001"), 5) + QStringLiteral("2")
                + f(QStringLiteral("2001"), 6) + f(QStringLiteral("2001"), 6) + f(QStringLiteral("33903000"), 10)
                + f(QStringLiteral("100"), 5) + QStringLiteral("1") + f(QStringLiteral("MATERIAL DE CONSUMO"), 80)
                + QStringLiteral("03") + v("10000") + v("500") + v("200", true) + v("15005") + v("200", true) + Z
                + v("1000") + v("100", true) + v("950") + v("50", true) + v("1000") + v("100", true) + QStringLiteral("1")
                + f(QStringLiteral("33903000"), 15) + Z + QStringLiteral("00000") + Z + QStringLiteral("N") + b(15),
            QStringLiteral("D") + f(QStringLiteral("11"), 5) + f(QStringLiteral("01"), 5) + f(QStringLiteral("01001"), 5)
                + f(QStringLiteral("04"), 5) + f(QStringLiteral("122"), 5) + f(QStringLiteral("0001"), 5) + QStringLiteral("1")
                + f(QStringLiteral("1001"), 6) + f(QStringLiteral("1001"), 6) + f(QStringLiteral("33903000"), 10)
                + f(QStringLiteral("100"), 5) + QStringLiteral("3") + f(QStringLiteral("MATERIAL DE CONSUMO"), 80)
                + QStringLiteral("03") + Z + v("1000") + Z + v("700") + Z + Z + v("700") + Z + v("700") + Z + v("700") + Z
                + QStringLiteral("1") + f(QStringLiteral("33903000"), 15) + Z + QStringLiteral("00000") + Z
                + QStringLiteral("N") + b(15),
            // U: ordinary and earmarked totals of the group
            QStringLiteral("U") + f(QStringLiteral("04"), 5) + f(QStringLiteral("122"), 5) + f(QStringLiteral("0001"), 5)
                + QStringLiteral("03") + v("13005") + v("700") + v("900") + v("700") + v("900") + v("700")
                + f(QStringLiteral("33903000"), 15),
            // B: the analytic account inserted in March twice, the synthetic once
            QStringLiteral("B") + f(QStringLiteral("311200"), 10) + f(QStringLiteral("BANCOS"), 80) + QStringLiteral("DS1")
                + b(15) + QStringLiteral("P"),
            QStringLiteral("B") + f(QStringLiteral("311203"), 10) + f(QStringLiteral("BANCOS CONVENIOS"), 80)
                + QStringLiteral("DA1") + b(15) + QStringLiteral("P"),
            QStringLiteral("B") + f(QStringLiteral("311203"), 10) + f(QStringLiteral("BANCOS CONVENIOS"), 80)
                + QStringLiteral("DS1") + b(15) + QStringLiteral("P"),
            // C
            QStringLiteral("C") + QStringLiteral("110000") + f(QStringLiteral("2"), 10) + f(QStringLiteral("ATIVO CIRCULANTE"), 80)
                + QStringLiteral("03") + Z + v("10") + Z + QStringLiteral("1") + b(15) + Z + b(5) + b(10) + Z + Z + Z
                + Z + Z + b(3) + QStringLiteral("Re") + b(22) + Z + Z + b(5) + Z + Z + QStringLiteral("Ou") + b(28),
            QStringLiteral("C") + QStringLiteral("311101") + f(QStringLiteral("6"), 10) + f(QStringLiteral("CAIXA"), 80)
                + QStringLiteral("03") + Z + v("100") + v("4025") + QStringLiteral("1") + b(15) + Z + b(5) + b(10) + Z
                + Z + Z + Z + Z + b(3) + QStringLiteral("Re") + b(22) + Z + Z + b(5) + Z + Z + QStringLiteral("Ou") + b(28),
            // T
            QStringLiteral("T") + QStringLiteral("110000") + f(QStringLiteral("2"), 10) + f(QStringLiteral("ATIVO CIRCULANTE"), 80)
                + QStringLiteral("03") + Z + v("10") + Z + QStringLiteral("1") + b(15) + Z + b(6) + b(10),
            QStringLiteral("T") + QStringLiteral("311101") + f(QStringLiteral("6"), 10) + f(QStringLiteral("CAIXA"), 80)
                + QStringLiteral("03") + Z + v("100") + v("4025") + QStringLiteral("1") + b(15) + Z + b(6) + b(10),
            // organs and units (the reserve's branch 99 left out)
            QStringLiteral("1") + f(QStringLiteral("01"), 5) + f(QStringLiteral("GABINETE DO PREFEITO"), 80)
                + f(QStringLiteral("01001"), 5) + f(QStringLiteral("SECRETARIA DE ADMINISTRACAO"), 80),
            // projects and activities, typed "1" as the organs
            QStringLiteral("1") + QStringLiteral("2") + f(QStringLiteral("2001"), 6) + f(QStringLiteral("MANUTENCAO DO GABINETE"), 80)
                + b(6) + b(80) + f(QStringLiteral("ATENDIMENTOS REALIZADOS"), 320),
            QStringLiteral("1") + QStringLiteral("1") + f(QStringLiteral("1001"), 6) + f(QStringLiteral("CONSTRUCAO DE PRACA"), 80)
                + b(6) + b(80) + b(320),
            // programmes, funding sources
            QStringLiteral("3") + f(QStringLiteral("0001"), 5) + f(QStringLiteral("GESTAO ADMINISTRATIVA"), 80)
                + f(QStringLiteral("MANTER A ADMINISTRACAO"), 320),
            QStringLiteral("4") + f(QStringLiteral("100"), 5) + f(QStringLiteral("RECURSOS ORDINARIOS"), 80) + b(15),
            // E: each month's forecast less what was collected in it up to 31 March
            QStringLiteral("E2015") + v("12000") + v("700") + v("1000") + v("200") + v("1000") + v("1000") + v("1000")
                + v("1000") + v("1000") + v("1000") + v("1000") + v("1000") + v("1000"),
            // M
            QStringLiteral("M") + f(QStringLiteral("110000"), 10) + f(QStringLiteral("2"), 15)
                + f(QStringLiteral("ATIVO CIRCULANTE"), 80) + QStringLiteral("2015") + QStringLiteral("03") + b(36)
                + QStringLiteral("Ou") + b(28) + Z + v("10") + Z + Z + Z,
            QStringLiteral("M") + f(QStringLiteral("311101"), 10) + f(QStringLiteral("6"), 15) + f(QStringLiteral("CAIXA"), 80)
                + QStringLiteral("2015") + QStringLiteral("03") + b(36) + QStringLiteral("Ou") + b(28) + Z + v("100")
                + v("4025") + Z + Z,
            // O: the carried-over commitment paid in March
            QStringLiteral("O03") + v("1000"),
        };
        // Compares the whole list, so an extra, missing or reordered record fails here.
        QCOMPARE(l, esperadas);
        // The widths of the court's layout.
        const QList<int> larguras = {113, 160, 431, 431, 141, 110, 110, 110, 426, 426, 203, 203, 171, 494, 494, 406, 101, 239, 268, 268, 21};
        for (int i = 0; i < l.size(); ++i)
            QCOMPARE(l.at(i).size(), larguras.value(i));
        // The success text is the message, then '\r', then the path with native separators.
        QVERIFY(d.textos().contains(QStringLiteral("Arquivo Gerado Com Sucesso!\r") + QDir::toNativeSeparators(arquivo())));
    }

    // The status list: type and name of each section, its state and the
    // rows read (skipped rows included).
    void status()
    {
        DialogoGravador d;
        ExportacaoCOP cop(m_conexao, d);
        // A successful run fills status() with one entry per section, whether or not it wrote
        // lines.
        QVERIFY(cop.executa(opcoes(QStringLiteral("03"))));
        QStringList linhas;
        for (const StatusCOP &s : cop.status())
            linhas << QStringLiteral("%1|%2|%3|%4").arg(int(s.estado)).arg(s.linhas).arg(s.texto).arg(s.erros);
        // D reports 3 rows read but writes only 2 D lines in March, because appropriation 12,
        // which has no movement, is read and skipped. State 1 is the one janeiro compares with
        // EstadoSecao::Gerado.
        QCOMPARE(linhas, (QStringList{
                             QStringLiteral("1|1|Identificação da Entidade|0"),
                             QStringLiteral("1|1|R - Registro de Receitas|0"),
                             QStringLiteral("1|3|D - Registro de Despesas|0"),
                             QStringLiteral("1|1|U - Despesas - Total por Recurso Ordinário/Vinculado|0"),
                             QStringLiteral("1|3|B - Registro de Plano de Contas|0"),
                             QStringLiteral("1|2|C - Registro Contábeis|0"),
                             QStringLiteral("1|2|T - Registro de Contas Contábeis (TC01 Balancete do Razão)|0"),
                             QStringLiteral("1|1|1 - Registro Orgão/Unidade|0"),
                             QStringLiteral("1|2|1 - Registro Projetos/Atividades/Operações|0"),
                             QStringLiteral("1|1|3 - Registro SubPrograma|0"),
                             QStringLiteral("1|1|4 - Registro Fonte de Recursos|0"),
                             QStringLiteral("1|1|E - Registro Excesso de Arrecadação|0"),
                             QStringLiteral("1|2|M - Registro Movimentação Contábil|0"),
                             QStringLiteral("1|1|O - Registro de Baixa de Empenhos de Restos a Pagar|0"),
                         }));
        // Each section is stamped with the day of the run, in dd/MM/yyyy.
        for (const StatusCOP &s : cop.status())
            QCOMPARE(s.data, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }

    // January: every appropriation (movement or not) and every synthetic
    // account of the chart; a section without rows writes nothing and ends
    // in state "3".
    void janeiro()
    {
        DialogoGravador d;
        ExportacaoCOP cop(m_conexao, d);
        QVERIFY(cop.executa(opcoes(QStringLiteral("01"))));
        QFile arq(arquivo());
        QVERIFY(arq.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the last CR LF.
        const QStringList l = QString::fromLatin1(arq.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(l.first().startsWith(QStringLiteral(" 20150101")));
        QStringList d10;
        for (const QString &r : doTipo(l, QStringLiteral("D"), 431))
            d10 << r.mid(1, 5).trimmed() + QLatin1Char('|') + r.mid(59, 1);
        // All three entity-1 budget appropriations appear, including 12, which has no movement.
        // Entity 3's appropriation 13 and the extra-budgetary 20 do not.
        QCOMPARE(d10, (QStringList{QStringLiteral("10|1"), QStringLiteral("11|3"), QStringLiteral("12|2")}));
        QStringList contas;
        for (const QString &r : doTipo(l, QStringLiteral("B"), 110))
            contas << r.mid(1, 6) + r.mid(92, 1);
        // The own chart's CONPLA accounts appear as S. 311101, inserted on 02/01 in CONPLA_VORA,
        // also appears as A. The accounts inserted in March are absent.
        QCOMPARE(contas, (QStringList{QStringLiteral("110000S"), QStringLiteral("311100S"), QStringLiteral("311101A"),
                                      QStringLiteral("311101S")}));
        // Nothing of the ledger in January.
        for (const StatusCOP &s : cop.status())
            if (s.texto.startsWith(u'C') || s.texto.startsWith(u'T') || s.texto.startsWith(u'M') || s.texto.startsWith(u'O')) {
                // Every seeded ledger row and payment falls in March, so these sections read
                // nothing.
                QCOMPARE(int(s.estado), int(EstadoSecao::Vazio));
                QCOMPARE(s.linhas, 0);
            }
        // A group without movement is read (state "1", one line) but not written.
        QCOMPARE(int(cop.status().at(3).estado), int(EstadoSecao::Gerado));
        QCOMPARE(cop.status().at(3).linhas, 1);
        // The U group was read but not written, as the comment above says.
        QVERIFY(doTipo(l, QStringLiteral("U"), 141).isEmpty());
        QVERIFY(doTipo(l, QStringLiteral("C"), 426).isEmpty());
        QVERIFY(doTipo(l, QStringLiteral("O"), 21).isEmpty());
    }

    // The period of the run: the month's, or the two typed dates when both
    // are filled; month fields carry the end date's month, the
    // identification both.
    void periodo_data()
    {
        // Inputs are the month and the two typed dates. Expected outputs are the computed start
        // and end and the first 9 characters of the identification.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("final");
        QTest::addColumn<QString>("abertura");
        QTest::newRow("janeiro") << "01" << "" << "" << QDate(2015, 1, 1) << QDate(2015, 1, 31) << " 20150101";
        QTest::newRow("fevereiro") << "02" << "" << "" << QDate(2015, 2, 1) << QDate(2015, 2, 28) << " 20150202";
        // Both dates filled: the month field is ignored, and the identification carries 03 then
        // 05.
        QTest::newRow("periodo sobre o mes") << "01" << "15/03/2015" << "20/05/2015" << QDate(2015, 3, 15)
                                             << QDate(2015, 5, 20) << " 20150305";
        // Blank masks such as "  /  /    " and "//" count as empty, so the month is used.
        QTest::newRow("datas apagadas: o mes") << "04" << "  /  /    " << "//" << QDate(2015, 4, 1) << QDate(2015, 4, 30)
                                               << " 20150404";
        // A start date without an end date also falls back to the month.
        QTest::newRow("uma data so: o mes") << "06" << "01/02/2015" << "" << QDate(2015, 6, 1) << QDate(2015, 6, 30)
                                            << " 20150606";
    }
    void periodo()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QDate, inicio);
        QFETCH(QDate, final);
        QFETCH(QString, abertura);
        DialogoGravador d;
        ExportacaoCOP cop(m_conexao, d);
        QVERIFY(cop.executa(opcoes(mes, ini, fim)));
        QCOMPARE(cop.inicio(), inicio);
        QCOMPARE(cop.fim(), final);
        QFile arq(arquivo());
        QVERIFY(arq.open(QIODevice::ReadOnly));
        const QStringList l = QString::fromLatin1(arq.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Space, year, start month, end month.
        QCOMPARE(l.first().left(9), abertura);
        for (const QString &r : doTipo(l, QStringLiteral("R"), 160))
            QCOMPARE(r.mid(96, 2), abertura.right(2));
    }

    // February of a leap year ends on the 29th.
    void fevereiroBissexto()
    {
        // A separate 2016 system, since February's length depends on the year of the database.
        SistemaContabilTeste s16(QStringLiteral("2016"));
        ConexaoFirebird c;
        c.parametros.banco = s16.bancoAno();
        c.parametros.usuario = QStringLiteral("SYSDBA");
        DialogoGravador d;
        ExportacaoCOP cop(c, d);
        // verifica only checks the options and sets the period, with no file written.
        QVERIFY(cop.verifica({QStringLiteral("1"), QStringLiteral("02"), {}, {}, arquivo()}));
        QCOMPARE(cop.fim(), QDate(2016, 2, 29));
    }

    // Refusals: the message says what to fix, nothing is written and no
    // earlier file is touched.
    void recusas_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("recusa");
        // "@" in a path stands for the target file inside the recusas folder. recusas replaces it
        // before the run.
        const QString a = QStringLiteral("@");
        const int E = int(ExportacaoCOP::Recusa::Entidade), P = int(ExportacaoCOP::Recusa::Periodo),
                  C = int(ExportacaoCOP::Recusa::Caminho);
        // An entity made only of spaces counts as missing.
        QTest::newRow("sem entidade") << "  " << "03" << "" << "" << a << ExportacaoCOP::SEM_ENTIDADE << E;
        // The SQL-looking value is quoted back as not registered, the same as an unknown number
        // such as 77.
        QTest::newRow("entidade com SQL") << "1) OR (1=1" << "03" << "" << "" << a
                                          << "A Entidade \"1) OR (1=1\" não está cadastrada!\rInforme o número de uma "
                                             "Entidade Contábil (Tabela de Entidades)." << E;
        QTest::newRow("entidade inexistente") << "77" << "03" << "" << "" << a
                                              << "A Entidade \"77\" não está cadastrada!\rInforme o número de uma Entidade "
                                                 "Contábil (Tabela de Entidades)." << E;
        QTest::newRow("sem mes nem periodo") << "1" << "" << "" << "" << a << ExportacaoCOP::SEM_PERIODO << P;
        // 31 February fails as a date before any other check of the period.
        QTest::newRow("data que nao existe") << "1" << "03" << "31/02/2015" << "20/03/2015" << a
                                             << "A data inicial do período (\"31/02/2015\") não é uma data válida!\r"
                                                "Informe-a como dd/mm/aaaa." << P;
        // The start comes after the end. The dates are shown without quotes here, unlike the
        // invalid-date message.
        QTest::newRow("inicio depois do fim") << "1" << "" << "20/05/2015" << "15/03/2015" << a
                                              << "A data inicial do período (20/05/2015) é posterior à data final "
                                                 "(15/03/2015)!" << P;
        // The period crosses into the previous year.
        QTest::newRow("fora do exercicio") << "1" << "" << "15/12/2014" << "20/01/2015" << a
                                           << "O período de 15/12/2014 a 20/01/2015 está fora do exercício de 2015!\r"
                                              "Informe datas de 2015." << P;
        // A blank path is refused as missing.
        QTest::newRow("sem arquivo") << "1" << "03" << "" << "" << " "
                                     << "Informe o Arquivo a Gerar (por exemplo Lei4320.txt)!" << C;
        // A path naming a folder that exists.
        QTest::newRow("pasta") << "1" << "03" << "" << "" << "@pasta"
                               << "\"@pasta\" é uma pasta!\rInforme o nome do arquivo a gerar (por exemplo Lei4320.txt)."
                               << C;
        // The file's parent folder does not exist.
        QTest::newRow("pasta inexistente") << "1" << "03" << "" << "" << "@nao/existe/x.txt"
                                           << "A pasta do arquivo \"@nao/existe/x.txt\" não existe!" << C;
    }
    void recusas()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, mes);
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QString, caminho);
        QFETCH(QString, mensagem);
        QFETCH(int, recusa);
        const QString pasta = m_saida.path() + QStringLiteral("/recusas");
        // Creates the folder that the "pasta" row must see as existing.
        QDir().mkpath(pasta + QStringLiteral("/pasta"));
        const QString alvo = pasta + QStringLiteral("/Lei4320.txt");
        // "@pasta" and "@nao" are replaced before the bare "@". Otherwise "@pasta" would become
        // the target path followed by "pasta".
        caminho.replace(QStringLiteral("@pasta"), pasta + QStringLiteral("/pasta"));
        caminho.replace(QStringLiteral("@nao"), pasta + QStringLiteral("/nao"));
        caminho.replace(QStringLiteral("@"), alvo);
        mensagem.replace(QStringLiteral("@pasta"), pasta + QStringLiteral("/pasta"));
        mensagem.replace(QStringLiteral("@nao"), pasta + QStringLiteral("/nao"));
        // Removing the target first makes the final absence check meaningful.
        QFile::remove(alvo);

        DialogoGravador d;
        ExportacaoCOP cop(m_conexao, d);
        QVERIFY(!cop.executa({empresa, mes, ini, fim, caminho}));
        // Exactly one dialog, with the full message.
        QCOMPARE(d.textos(), QStringList{mensagem});
        // Refusals are shown under the title "Atenção".
        QCOMPARE(d.registros.first().caixa.titulo, QStringLiteral("Atenção"));
        // The refusal kind (entity, period or path) matches the check that failed.
        QCOMPARE(int(cop.recusa()), recusa);
        // A refusal stops the run before any section starts.
        QVERIFY(cop.status().isEmpty());
        QVERIFY(!QFile::exists(alvo));
    }

    // A failure during the run (a full disk here, on the last write) leaves
    // the earlier file as it was and no partial one; the section being
    // written is named.
    void falha()
    {
        {
            // An earlier file whose bytes must survive the failed run.
            QFile antigo(arquivo());
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("ANTIGO\r\n");
        }
        // Arms a simulated write failure for files named Lei4320.txt. It is disarmed at the next
        // ArquivoTexto::simulaFalha call below.
        ArquivoTexto::simulaFalha(QStringLiteral("Lei4320.txt"), 100);
        DialogoGravador d;
        ExportacaoCOP cop(m_conexao, d);
        bool falhou = false;
        try {
            cop.executa(opcoes(QStringLiteral("03")));
        } catch (const std::exception &) {
            falhou = true;
        }
        // Disarmed before any check, because a failed QVERIFY returns at once and would leave the
        // failure armed for the tests that follow.
        ArquivoTexto::simulaFalha({}, 0);
        QVERIFY(falhou);
        // The section in progress when the write failed is the last one, O.
        QCOMPARE(cop.secaoAtual(), QStringLiteral("O - Registro de Baixa de Empenhos de Restos a Pagar"));
        QFile arq(arquivo());
        QVERIFY(arq.open(QIODevice::ReadOnly));
        QCOMPARE(arq.readAll(), QByteArray("ANTIGO\r\n"));
        // The temporary file used while writing must be gone too.
        QVERIFY(!QFile::exists(ArquivoTexto::caminhoTemporario(arquivo())));
        // No success message after a failed run.
        QVERIFY(!d.textos().contains(ExportacaoCOP::mensagemSucesso(QDir::toNativeSeparators(arquivo()))));
    }

    // A stop request (the window closing, Ctrl-C) ends the run at the next
    // row: nothing is written and the earlier file stays.
    void cancelamento()
    {
        {
            QFile antigo(arquivo());
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("ANTIGO\r\n");
        }
        DialogoGravador d;
        ExportacaoCOP cop(m_conexao, d);
        // Called with the run's progress. The stop is requested while section 2 is reported.
        cop.progresso = [&cop](const ProgressoCOP &p) {
            if (p.secao == 2)
                cop.para();
        };
        // verifica and gera are called separately so the callback is set before any section runs.
        QVERIFY(cop.verifica(opcoes(QStringLiteral("03"))));
        // gera ends with an exception once stopped, rather than by returning.
        QVERIFY_THROWS_EXCEPTION(std::exception, cop.gera());
        // cancelado() tells a stop request apart from a write failure.
        QVERIFY(cop.cancelado());
        QCOMPARE(cop.status().size(), 2); // stopped once the second section was done
        QFile arq(arquivo());
        QVERIFY(arq.open(QIODevice::ReadOnly));
        QCOMPARE(arq.readAll(), QByteArray("ANTIGO\r\n"));
        QVERIFY(!QFile::exists(ArquivoTexto::caminhoTemporario(arquivo())));
    }

    // Level digit of the ledger's accounts and the entity's kind code.
    void nivelConta_data()
    {
        // Inputs are the account and the entity number; the output is the expected level digit.
        QTest::addColumn<QString>("balco");
        QTest::addColumn<qint64>("empresa");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("110000") << "110000" << qint64(1) << "2";
        QTest::newRow("100000") << "100000" << qint64(1) << "1";
        QTest::newRow("111100") << "111100" << qint64(1) << "4";
        QTest::newRow("111111") << "111111" << qint64(1) << "6";
        // The same account gives 6 with entity 1 but 5 with entity 0, so the entity changes the
        // level.
        QTest::newRow("111111 entidade 0") << "111111" << qint64(0) << "5";
        QTest::newRow("111000") << "111000" << qint64(0) << "3";
    }
    void nivelConta()
    {
        QFETCH(QString, balco);
        QFETCH(qint64, empresa);
        QFETCH(QString, nivel);
        // The level is compared as text.
        QCOMPARE(NivelConta(balco, empresa), nivel);
    }

    void tipoEntidade()
    {
        // Entity kinds are paired by position with the expected codes. "1", "4", "6", "5", "2" and
        // "8" map to 1 to 6; "3", "7" and "" give a blank code; " 1" gives "1".
        const QStringList tipos = {"1", "4", "6", "5", "2", "8", "3", "7", "", " 1"};
        const QStringList codigos = {"1", "2", "3", "4", "5", "6", "", "", "", "1"};
        for (int i = 0; i < tipos.size(); ++i)
            QCOMPARE(TipoEntidadeCOP(tipos.at(i)), codigos.at(i));
        // The identification's kind of an entity of kind 3 is blank.
        DialogoGravador d;
        ExportacaoCOP cop(m_conexao, d);
        OpcoesCOP o = opcoes(QStringLiteral("03"));
        // Entity 3 is seeded with TIPO '3', whose code is blank.
        o.empresa = QStringLiteral("3");
        QVERIFY(cop.executa(o));
        QFile arq(arquivo());
        QVERIFY(arq.open(QIODevice::ReadOnly));
        const QByteArray primeira = arq.readLine();
        // Column 107 is the kind, after the space, year, two months, 80 characters of name and 18
        // of CNPJ. A blank kind is followed by "00000".
        QCOMPARE(primeira.mid(107, 6), QByteArray(" 00000"));
    }

    // An amount is never cut: a field of more digits makes the line longer.
    void valorSemCorte()
    {
        // The field lambdas ignore their query, so a connection with no statement serves.
        Consulta q(m_conexao);
        const QString longo = QStringLiteral("+12345678901234567890");
        // The middle value is 21 characters long for a field 18 wide.
        const LayoutRegistro l = {CampoLayout::fixo(1, QStringLiteral("X")),
                                  CampoLayout::semCorte(18, [longo](const Consulta &) { return longo; }),
                                  CampoLayout::fixo(1, QStringLiteral("Y"))};
        // The result is 23 characters, with the value kept whole.
        QCOMPARE(MontaRegistro(l, q), QStringLiteral("X") + longo + QStringLiteral("Y"));
        // valorSinal gives the sign and 17 digits. A semCorte value shorter than its width is
        // padded with spaces: "AB" in 4 becomes "AB  ".
        QCOMPARE(MontaRegistro({CampoLayout::valorSinal([](const Consulta &) { return Moeda(-12); }),
                                CampoLayout::semCorte(4, [](const Consulta &) { return QStringLiteral("AB"); })},
                               q),
                 QStringLiteral("-00000000000000012AB  "));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TesteExportacaoCOP)
#include "tst_exportacaocop.moc"
