// `lumar-cli report` in process: its refusals and exit statuses, the
// parameters a report receives from the command line, and the unit-and-entity
// report on a fixture database.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/ComandoRelatorio.h"
#include "reports/GeradorRelatorio.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelatorioUnidades.h"
#include "shell/ConexaoFirebird.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one in-process run of the report command. The status stays -1 until the command
// returns, and it is -2 when the parser itself rejects the arguments. In that case the parser's
// error text goes into erros and saida stays empty.
struct Execucao
{
    int status = -1;
    QString saida;
    QString erros;
};

// Runs the report command the way lumar-cli would, without starting a process. The parser gets the
// top-level --home and --out options plus the report command's own options, then sees "lumar-cli
// report" followed by the arguments. Everything after "report" goes to ComandoRelatorio::le, and
// the command writes into the two captured strings.
Execucao executa(const QStringList &argumentos)
{
    QCommandLineParser parser;
    // --home and --out are registered here so they parse cleanly. This is what lets the "opção de
    // outro comando" row reach the report command and be refused there with status 2, rather than
    // failing as a parse error with -2.
    parser.addOption({QStringLiteral("home"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("out"), QString(), QStringLiteral("DIR")});
    parser.addOptions(ComandoRelatorio::opcoes());
    if (!parser.parse(QStringList{QStringLiteral("lumar-cli"), QStringLiteral("report")} + argumentos))
        return {-2, {}, parser.errorText()};
    Execucao e;
    QTextStream saida(&e.saida), erros(&e.erros);
    // positionalArguments() starts with "report", so mid(1) leaves only the report name and
    // anything after it; an empty command line leaves an empty list, the "sem nome" case.
    e.status = ComandoRelatorio::executa(ComandoRelatorio::le(parser, parser.positionalArguments().mid(1)), saida, erros);
    // QTextStream buffers its output, so both streams are flushed before the strings are read;
    // without this a captured message could be missing or cut short.
    saida.flush();
    erros.flush();
    return e;
}

// A report for the tests: keeps what it received, prints one page.
struct Recebido
{
    // Holds the last parameters gera received. concluidos counts calls to conclui, and falha makes
    // gera throw after recording the parameters.
    ParametrosRelatorio parametros;
    int concluidos = 0;
    bool falha = false;
};

// Report registered in place of anexo-ii through RegistroRelatorios::Substituicao. It stores what
// the command passed in and yields one row showing the period it received.
class RelatorioTeste : public GeradorRelatorio
{
public:
    explicit RelatorioTeste(Recebido &r) : m_r(r) {}
    ResultadoRelatorio gera(Tdm &, const ParametrosRelatorio &p, Dialogo &) override
    {
        // Recorded before the possible throw, so the parameters can still be inspected when gera
        // fails.
        m_r.parametros = p;
        if (m_r.falha)
            throw ErroArquivo(QStringLiteral("Falha de teste ao ler a conta 999"), QStringLiteral("/tmp"));
        Relatorio r;
        r.setTitulo(QStringLiteral("RELATÓRIO DE TESTE"));
        r.adicionaColuna(QStringLiteral("Período"), 1);
        r.adicionaLinha({p.DTAINICIO + QStringLiteral(" a ") + p.DTAFIM});
        ResultadoRelatorio res;
        // The same page is appended twice, so two reports go into one PDF. The command then prints
        // the path followed by "\t2".
        res.relatorios << r << r;
        return res;
    }
    // Runs after the output is written; a successful run must leave concluidos at exactly 1.
    void conclui(Tdm &, const ParametrosRelatorio &, Dialogo &) override { ++m_r.concluidos; }

private:
    Recebido &m_r;
};

// Fixture rows, traced by unidadesEntidades. Ficha 10 belongs to entity 1 (CODAUDESP 1101) and
// ficha 20 to entity 5, the SAAE (1104). Commitment 77 uses ficha 20 but has CODLO_ANT 0201001, so
// for unit 0201001 it is the only commitment whose entity differs. Commitment 78 is entity 1 on
// its own unit, and 79 is the SAAE on the SAAE unit.
const char *const DADOS = R"(
UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 1;
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'SAAE', '2', 1104);
INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0201001', '02', '01', '001', 'Gabinete do Prefeito');
INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0211001', '02', '11', '001', 'SAAE');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (10, 1, '0201001', '331900');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (20, 5, '0211001', '321100');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (1, 77, 20, '2014-11-10', 100, '0201001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (2, 78, 10, '2015-03-10', 50, '0201001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (3, 79, 20, '2015-03-11', 60, '0211001');
INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '12345678909', 'JOSÉ');
INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '20100');
)";

} // namespace

// Shares one fixture system across all slots. m_saida is the temporary folder that receives every
// output file.
class TesteComandoRelatorio : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    QTemporaryDir m_saida;
    QString arquivo(const QString &nome) const { return m_saida.filePath(nome); }

private slots:
    // APPDATA is cleared and the fixture SQL runs before DefinePastaPrograma points the program
    // folder at the fixture system.
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS));
        DefinePastaPrograma(m_sistema->programa());
    }

    // Each row is a command line the command must refuse, and the exact message it prints. Early
    // rows cover argument checks: the month must be two digits from 01 to 12, dates must be real
    // dates in dd/mm/yyyy, --from must not follow --to, and an option is refused when the chosen
    // report does not take it. The last rows come from the reports' own refusals, which use the
    // same status and prefix.
    void recusas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        // Every row that names an output file uses this one path, so recusas can check that no
        // refusal ever creates it.
        const QString pdf = QStringLiteral("--pdf"), f = m_saida.filePath(QStringLiteral("recusado.pdf"));
        const auto a = [](std::initializer_list<QString> l) { return QStringList(l); };

        QTest::newRow("sem nome") << QStringList() << "report precisa do nome de um relatório (report --list mostra os nomes)";
        QTest::newRow("desconhecido") << a({"nada", pdf, f}) << "relatório desconhecido: nada (report --list mostra os nomes)";
        QTest::newRow("anexo III sem mês")
            << a({"anexo-iii", pdf, f}) << "É Necessário Escolher o Mês de Referência para Esse Relatório!";
        QTest::newRow("anexo III com período")
            << a({"anexo-iii", "--from", "01/03/2015", pdf, f}) << "É Necessário Escolher o Mês de Referência para Esse Relatório!";
        QTest::newRow("anexo II sem mês nem período")
            << a({"anexo-ii", pdf, f}) << "Especifique um Periodo ou Escolha o Mês de Referência!";
        QTest::newRow("regional sem mês") << a({"tabela-i", pdf, f}) << "Escolha o Mês de Referência !";
        QTest::newRow("LC 101 sem mês") << a({"dtp", pdf, f}) << "Escolha o Mês de Referência !";
        QTest::newRow("mês 13") << a({"anexo-ii", "--month", "13", pdf, f}) << "--month precisa de um mês de 01 a 12";
        QTest::newRow("mês de um dígito") << a({"anexo-ii", "--month", "3", pdf, f}) << "--month precisa de um mês de 01 a 12";
        QTest::newRow("data inexistente")
            << a({"anexo-ii", "--from", "31/02/2015", pdf, f}) << "--from precisa de uma data válida no formato dd/mm/aaaa";
        QTest::newRow("data em outra forma")
            << a({"anexo-ii", "--from", "2015-03-01", pdf, f}) << "--from precisa de uma data válida no formato dd/mm/aaaa";
        QTest::newRow("início depois do fim")
            << a({"anexo-ii", "--from", "20/04/2015", "--to", "15/03/2015", pdf, f}) << "--from precisa ser anterior ou igual a --to";
        QTest::newRow("--to sem --from")
            << a({"anexo-ii", "--to", "15/03/2015", pdf, f}) << "--to precisa de --from (o início do período)";
        QTest::newRow("mês e período")
            << a({"anexo-ii", "--month", "03", "--from", "01/03/2015", pdf, f}) << "use --month ou --from/--to, não os dois";
        QTest::newRow("sem saída") << a({"anexo-ii", "--month", "03"}) << "report anexo-ii precisa de --pdf ARQUIVO";
        QTest::newRow("planilha de relatório em PDF")
            << a({"anexo-ii", "--month", "03", "--xlsx", f}) << "o relatório anexo-ii grava PDF: use --pdf ARQUIVO";
        QTest::newRow("PDF de relatório em planilha")
            << a({"anuais-ii", pdf, f}) << "o relatório anuais-ii grava planilha: use --xlsx ARQUIVO";
        QTest::newRow("as duas saídas")
            << a({"anexo-ii", "--month", "03", pdf, f, "--xlsx", f}) << "use --pdf ou --xlsx, não os dois";
        QTest::newRow("mês em relatório anual") << a({"anuais", "--month", "03", "--xlsx", f}) << "--month não se aplica ao relatório anuais";
        QTest::newRow("período em regional")
            << a({"tabela-i", "--from", "01/03/2015", pdf, f}) << "--from não se aplica ao relatório tabela-i: escolha o mês com --month";
        QTest::newRow("entidade sem filtro")
            << a({"anexo-ii", "--month", "03", "--entity", "1", pdf, f}) << "--entity não se aplica ao relatório anexo-ii";
        QTest::newRow("opção de outro relatório")
            << a({"anexo-ii", "--month", "03", "--unit", "0201001", pdf, f}) << "--unit não se aplica ao relatório anexo-ii";
        QTest::newRow("opção de outro comando")
            << a({"anexo-ii", "--month", "03", "--out", "/tmp", pdf, f}) << "--out não se aplica ao relatório anexo-ii";
        // Text containing quotes is neither rejected by the command nor matched by the report. The
        // report quotes it back in its "no entity" message, exactly like the plain "0'1" row
        // below.
        QTest::newRow("unidade com aspas")
            << a({"unidades-entidades", "--unit", "0' OR '1'='1", pdf, f})
            << "Nenhuma Entidade Localizada para o Código ( 0' OR '1'='1 )";
        // The annual workbooks reach the table from the court's layer, which
        // this test does not register: they stand for an entry without one.
        QTest::newRow("não disponível") << a({"anuais-ii", "--xlsx", f})
                                        << "o relatório anuais-ii ainda não está disponível";
        QTest::newRow("Informe a unidade (recusa do relatório)")
            << a({"unidades-entidades", pdf, f}) << "Informe o Código da Unidade Orçamentária Conforme SAGRES!";
        QTest::newRow("unidade sem entidade (recusa do relatório)")
            << a({"unidades-entidades", "--unit", "0'1", pdf, f}) << "Nenhuma Entidade Localizada para o Código ( 0'1 )";
    }

    // A refusal means exit status 2, exactly one stderr line prefixed "lumar-cli: ", nothing on
    // stdout and no output file.
    void recusas()
    {
        QFETCH(QStringList, argumentos);
        const Execucao e = executa(argumentos);
        QCOMPARE(e.status, 2);
        QFETCH(QString, mensagem);
        QCOMPARE(e.erros, QStringLiteral("lumar-cli: ") + mensagem + u'\n');
        QVERIFY(e.saida.isEmpty());
        QVERIFY(!QFileInfo::exists(m_saida.filePath(QStringLiteral("recusado.pdf"))));
    }

    // --list prints one tab-separated line for each of 34 reports: name, short title, description,
    // period kind, accepted options and availability. The list starts with anexo-i and ends with
    // unidades-entidades.
    void lista()
    {
        const Execucao e = executa({QStringLiteral("--list")});
        QCOMPARE(e.status, 0);
        const QStringList linhas = e.saida.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 34);
        QCOMPARE(linhas.first(), QStringLiteral("anexo-i\tANEXO I\tBalancete Financeiro\tmês ou período\t"
                                               "--form orcamentario|funcao|grupo --pdf\tdisponível"));
        QVERIFY(linhas.contains(QStringLiteral("anexo-iii\tANEXO III\tBalancete de Metas de Arrecadação\tmês\t--pdf\tdisponível")));
        QVERIFY(linhas.contains(QStringLiteral("extrato-bancario\tExtrato Bancário\tExtrato de Conta Corrente\tmês ou período\t"
                                               "--account CONTA --bank CODIGO --order cheque|valor --page-per-account "
                                               "--no-cash --no-discounts --pdf\tdisponível")));
        QVERIFY(linhas.contains(QStringLiteral("anuais-ii\tANUAIS II\tRelação da Receita\tnenhum\t--xlsx\tnão disponível")));
        QCOMPARE(linhas.last(), QStringLiteral("unidades-entidades\tUnidades Orçamentárias\tRelatório para Localizar Unidades "
                                               "Orçamentárias com Entidades Diferentes\tnenhum\t--unit CODIGO --pdf\tdisponível"));
    }

    // The report receives the parameters of its list; several reports go
    // into one PDF; the step after the output runs once.
    void parametrosDaLinhaDeComando_data()
    {
        // Each row pairs command-line period options with the dates and Tag the report receives.
        // Dates arrive as dd.mm.yyyy. --month 01 gives 02.01.2015 to 31.01.2015 with Tag 1, a
        // typed period gives Tag 0, and --from 15/03/2015 without --to ends at 31.03.2015, the
        // last day of that month.
        QTest::addColumn<QStringList>("periodo");
        QTest::addColumn<QString>("dtaInicio");
        QTest::addColumn<QString>("dtaFim");
        QTest::addColumn<int>("tag");
        QTest::newRow("janeiro") << QStringList{"--month", "01"} << "02.01.2015" << "31.01.2015" << 1;
        QTest::newRow("período") << QStringList{"--from", "15/03/2015", "--to", "20/04/2015"} << "15.03.2015" << "20.04.2015" << 0;
        QTest::newRow("sem --to") << QStringList{"--from", "15/03/2015"} << "15.03.2015" << "31.03.2015" << 0;
    }

    void parametrosDaLinhaDeComando()
    {
        QFETCH(QStringList, periodo);
        Recebido recebido;
        // The replacement is a local object, so anexo-ii resolves to RelatorioTeste for the body
        // of this test.
        RegistroRelatorios::Substituicao teste(QStringLiteral("anexo-ii"),
                                               [&recebido] { return std::make_unique<RelatorioTeste>(recebido); });
        const QString pdf = arquivo(QStringLiteral("anexo2.pdf"));
        const Execucao e = executa(QStringList{QStringLiteral("anexo-ii")} + periodo + QStringList{QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        // On success stdout is the PDF path, a tab and a count. The count is 2 here because
        // RelatorioTeste returned two reports.
        QCOMPARE(e.saida, pdf + QStringLiteral("\t2\n"));
        QTEST(recebido.parametros.DTAINICIO, "dtaInicio");
        QTEST(recebido.parametros.DTAFIM, "dtaFim");
        QTEST(recebido.parametros.Tag, "tag");
        QCOMPARE(recebido.concluidos, 1);
        // Removing the file also confirms that it was actually written.
        QVERIFY(QFile::remove(pdf));
        // The template folder is resolved (made when missing).
        QVERIFY(QFileInfo(PastaSistema(QStringLiteral("RTM"))).isDir());
    }

    void falhaNaoDeixaArquivo()
    {
        Recebido recebido;
        recebido.falha = true;
        RegistroRelatorios::Substituicao teste(QStringLiteral("anexo-ii"),
                                               [&recebido] { return std::make_unique<RelatorioTeste>(recebido); });
        const QString pdf = arquivo(QStringLiteral("falha.pdf"));
        const Execucao e = executa({QStringLiteral("anexo-ii"), QStringLiteral("--month"), QStringLiteral("03"),
                                    QStringLiteral("--pdf"), pdf});
        // A failure inside gera gives status 3, which is distinct from the status 2 of a refusal.
        QCOMPARE(e.status, 3);
        QVERIFY2(e.erros.startsWith(QStringLiteral("lumar-cli: ")) && e.erros.contains(QStringLiteral("Falha de teste ao ler a conta 999")),
                 qPrintable(e.erros));
        QVERIFY(e.saida.isEmpty());
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(recebido.concluidos, 0);
    }

    // Writing into a folder that does not exist also gives status 3, with a message saying the
    // file could not be written.
    void arquivoQueNaoGrava()
    {
        const Execucao e = executa({QStringLiteral("unidades-entidades"), QStringLiteral("--unit"), QStringLiteral("0201001"),
                                    QStringLiteral("--pdf"), arquivo(QStringLiteral("nao/existe/f.pdf"))});
        QCOMPARE(e.status, 3);
        QVERIFY2(e.erros.startsWith(QStringLiteral("lumar-cli: ")) && e.erros.contains(QStringLiteral("Não foi possível gravar o arquivo")),
                 qPrintable(e.erros));
    }

    // Calls the report directly, connected as SYSDBA to the fixture's year database. With unit
    // 0201001 the one row is commitment 77 of entity 5, SAGRES code 1104. It also carries the
    // gestor unit 20100 and the agent's CPF from the fixture.
    void unidadesEntidades()
    {
        ConexaoFirebird c;
        c.parametros.banco = m_sistema->bancoAno();
        c.parametros.usuario = QStringLiteral("SYSDBA");
        DialogoGravador dialogo;
        const ResultadoRelatorio r = RelatorioUnidades::gera(c, QStringLiteral("0201001"), dialogo);
        // A successful run shows no dialog at all; refusals appear as dialog texts and set
        // recusado.
        QVERIFY(!r.recusado && dialogo.registros.isEmpty());
        QCOMPARE(r.relatorios.size(), 1);
        const Relatorio &rel = r.relatorios.first();
        QCOMPARE(rel.titulo(), QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual"));
        QStringList titulos;
        for (const Relatorio::Coluna &col : rel.colunas())
            titulos << col.titulo;
        QCOMPARE(titulos, (QStringList{"Entidadae", "Empenho", "Poder", "Unidade Orc.", "SAGRES", "Descrição", "CPF Agente"}));
        QVERIFY(rel.sombreamentoAlternado());
        QCOMPARE(rel.itens().size(), size_t(1));
        QCOMPARE(rel.itens().front().valores,
                 (QVariantList{"5", "77", "02", "20100", "1104", "Gabinete do Prefeito", "12345678909"}));

        // A unit of the SAAE itself: its commitments share its entity.
        const ResultadoRelatorio vazio = RelatorioUnidades::gera(c, QStringLiteral("0211001"), dialogo);
        QVERIFY(!vazio.recusado);
        QVERIFY(vazio.relatorios.first().itens().empty());

        // Typed text is bound: quotes and a longer text find nothing.
        for (const QString &u : {QStringLiteral("0' OR '1'='1"), QStringLiteral("02010019999")}) {
            dialogo.registros.clear();
            QVERIFY(RelatorioUnidades::gera(c, u, dialogo).recusado);
            QCOMPARE(dialogo.textos(), QStringList{RelatorioUnidades::mensagemSemEntidade(u)});
        }
    }

    // End to end through the command with the real report: one report, so the count printed after
    // the path is 1 and the PDF is not empty.
    void unidadesEntidadesPdf()
    {
        const QString pdf = arquivo(QStringLiteral("unidades.pdf"));
        const Execucao e = executa({QStringLiteral("unidades-entidades"), QStringLiteral("--unit"), QStringLiteral("0201001"),
                                    QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        QCOMPARE(e.saida, pdf + QStringLiteral("\t1\n"));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

QTEST_MAIN(TesteComandoRelatorio)
#include "tst_comandorelatorio.moc"
