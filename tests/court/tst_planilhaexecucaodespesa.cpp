// The expense-execution workbook on a small fixture database, read back from
// the written file: the rows of each choice, the cells' types and formats,
// the sheets that continue a full one, refusals and failures.

#include "DialogoGravador.h"
#include "LeitorXlsx.h"
#include "SistemaContabilTeste.h"
#include "accounting/BancoContabil.h"
#include "court/DadosPlanilha.h"
#include "court/PlanilhaExecucaoDespesa.h"
#include "court/PlanilhaXlsx.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString PREFEITURA = QStringLiteral("ENTIDADE: ") + SistemaContabilTeste::cliente();
const QString CAMARA = QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL");
const QString SAUDE = QStringLiteral("ENTIDADE: FUNDO MUNICIPAL DE SAÚDE");

// Excel's day number of a date.
QString serial(const QDate &d)
{
    // Counts days from 30 December 1899, so 1 January 2015 gives 42005 and 5 March 2015 gives
    // 42068. Dates in the sheet are compared as these numbers.
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

// The kind of an event row as the sheet shows it: by the date column filled,
// a payment with an amount in AB being a deduction.
QString evento(const LeitorXlsx &x, int folha, int linha)
{
    // A heading row is returned as its column A text alone. Any other row becomes
    // "commitment/sub/kind", for example "100/0/3".
    const QString n = QString::number(linha);
    const QString a = x.celula(folha, QStringLiteral("A") + n).valor;
    if (a.startsWith(QStringLiteral("ENTIDADE: ")))
        return a;
    // Kind 0 means none of the four date columns after B is filled. Columns c = 0, 1, 2, 3 give
    // kinds 1, 2, 4, 5, so no column gives kind 3 by itself.
    int tipo = 0;
    for (int c = 0; c < 4 && !tipo; ++c)
        if (!x.celula(folha, LeitorXlsx::coluna(2 + c) + n).valor.isEmpty())
            tipo = c + 1 + (c >= 2 ? 1 : 0);
    // Row 5 of the sheet has its date in the third of those columns, giving kind 4, and 150 in AB,
    // so it becomes kind 3. A payment with 0 in AB stays kind 4.
    if (tipo == 4 && x.celula(folha, QStringLiteral("AB") + n).valor.toDouble() > 0)
        tipo = 3;
    return QStringLiteral("%1/%2/%3").arg(a, x.celula(folha, QStringLiteral("B") + n).valor).arg(tipo);
}

QStringList eventos(const LeitorXlsx &x)
{
    // Every sheet is read from row 2, so the heading that a continuation sheet repeats shows up
    // again in the list.
    QStringList l;
    for (int f = 0; f < x.folhas().size(); ++f)
        for (int linha = 2; linha <= x.ultimaLinha(f); ++linha)
            l << evento(x, f, linha);
    return l;
}

}

// Shares one fixture database, one data module and one output folder across all tests. cleanup()
// empties the folder after each test.
class TestePlanilhaExecucaoDespesa : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // The data module whose Conexao every workbook reads from. It is created only after the
    // fixture rows have been loaded.
    std::unique_ptr<Tdm> m_dm;
    // Every workbook is written here. arquivos() lists it, so a test can check that no temporary
    // or partial file is left behind.
    QTemporaryDir m_saida;

    QString arquivo(const QString &nome = QStringLiteral("planilha.xlsx")) const { return m_saida.filePath(nome); }

    // The files of the output folder.
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }

private slots:
    // The program folder is set and the fixture is executed before the data module is created, so
    // the module opens on a database that already holds the test rows.
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_sistema->executa(QString::fromUtf8(DADOS_PLANILHA));
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    void cleanupTestCase()
    {
        // The data module is released before the system it connects to, the reverse of the order
        // in initTestCase.
        m_dm.reset();
        m_sistema.reset();
    }

    void cleanup()
    {
        // The simulated disk-full failure is switched off, so a failing row of falhas does not
        // carry into the next test.
        PlanilhaXlsx::simulaFalha(false);
        for (const QString &f : arquivos())
            QFile::remove(m_saida.filePath(f));
    }

    // Each choice's rows, in entity order, each entity under its heading;
    // a payment with a deduction gives kind 3 before kind 4.
    void escolhas_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<bool>("pagamentos");
        QTest::addColumn<bool>("restos");
        QTest::addColumn<QStringList>("esperado");

        // An empty string stands for a field left blank on the form.
        const QString nada;
        // With no entity chosen, the three entities come in turn, each under its heading. The
        // prefeitura's carried-over commitment 90 is absent because restos is off.
        QTest::newRow("todas as entidades") << 3 << nada << nada << nada << false << false
                                            << QStringList{PREFEITURA, "100/0/1", "100/0/2", "100/0/3", "100/0/4", "101/0/5",
                                                           CAMARA, "200/0/1", "200/1/4", SAUDE, "300/0/1"};
        // Spaces around the entity number are tolerated: " 2 " selects the câmara alone.
        QTest::newRow("uma entidade") << 3 << nada << nada << " 2 " << false << false
                                      << QStringList{CAMARA, "200/0/1", "200/1/4"};
        // Restos adds the carried-over commitment 90, which sorts before 100.
        QTest::newRow("restos") << 3 << nada << nada << "1" << false << true
                                << QStringList{PREFEITURA, "90/0/4", "100/0/1", "100/0/2", "100/0/3", "100/0/4", "101/0/5"};
        // Only kinds 3 and 4 remain. The saúde entity has no payment, so its heading is dropped as
        // well.
        QTest::newRow("somente pagamentos") << 3 << nada << nada << nada << true << false
                                            << QStringList{PREFEITURA, "100/0/3", "100/0/4", CAMARA, "200/1/4"};
        QTest::newRow("pagamentos e restos") << 3 << nada << nada << nada << true << true
                                             << QStringList{PREFEITURA, "90/0/4", "100/0/3", "100/0/4", CAMARA, "200/1/4"};
        // Both dates typed: the period from 1 to 10 March replaces month 4.
        QTest::newRow("período digitado") << 4 << "01/03/2015" << "10/03/2015" << nada << false << false
                                          << QStringList{PREFEITURA, "100/0/1", "100/0/2", CAMARA, "200/0/1", SAUDE, "300/0/1"};
        // One date typed: the month shown stands.
        QTest::newRow("uma data só") << 4 << "01/03/2015" << "  /  /    " << nada << false << false
                                     << QStringList{PREFEITURA, "100/0/4", "102/0/1"};
    }

    void escolhas()
    {
        QFETCH(int, mes);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, empresa);
        QFETCH(bool, pagamentos);
        QFETCH(bool, restos);
        QFETCH(QStringList, esperado);

        // The recorder keeps the messages instead of showing them. An empty registros means the
        // write raised no message.
        DialogoGravador d;
        PlanilhaExecucaoDespesa p(m_dm->Conexao, d);
        // The fields are month, start, end, entity, payments only, and carried-over commitments.
        OpcoesPlanilha o{mes, inicio, fim, empresa, pagamentos, restos};
        QCOMPARE(p.grava(o, arquivo()), PlanilhaExecucaoDespesa::Resultado::Gravada);
        QVERIFY2(d.registros.isEmpty(), qPrintable(d.textos().join(u'|')));
        const LeitorXlsx x(arquivo());
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        QCOMPARE(x.folhas(), QStringList{QStringLiteral("Plan1")});
        QCOMPARE(eventos(x), esperado);
        // eventos() counts event rows only. For all entities that is 11 rows less 3 headings,
        // giving 8, the same total that falhas expects from the progress.
        QCOMPARE(p.eventos(), qint64(esperado.size() - esperado.filter(QStringLiteral("ENTIDADE: ")).size()));
        // Only the workbook is left; no temporary file remains beside it.
        QCOMPARE(arquivos(), QStringList{QStringLiteral("planilha.xlsx")});
    }

    // Row 1, the headings and the cells of each kind: text, dates, amounts.
    void celulas()
    {
        DialogoGravador d;
        PlanilhaExecucaoDespesa p(m_dm->Conexao, d);
        QCOMPARE(p.grava(OpcoesPlanilha{3, {}, {}, {}, false, false}, arquivo()), PlanilhaExecucaoDespesa::Resultado::Gravada);
        const LeitorXlsx x(arquivo());
        QVERIFY2(x.ok(), qPrintable(x.erro()));

        // Row 1 holds the 32 titles, columns A to AF, and every sheet gets the same column widths.
        QCOMPARE(x.linha(0, 1, 32), PlanilhaExecucaoDespesa::titulos());
        QCOMPARE(x.larguras(0), PlanilhaExecucaoDespesa::larguras());
        QCOMPARE(x.celula(0, QStringLiteral("A1")).valor, QStringLiteral("EMPENHO"));
        QCOMPARE(x.celula(0, QStringLiteral("AF1")).valor, QStringLiteral("CONTA BANCÁRIA"));
        for (int c = 0; c < 32; ++c)
            QVERIFY(x.celula(0, LeitorXlsx::coluna(c) + QStringLiteral("1")).negrito);
        // With all entities, the headings fall on rows 2, 8 and 11: five prefeitura events on rows
        // 3 to 7 and two câmara events on rows 9 and 10.
        for (const char *ref : {"A2", "A8", "A11"}) {
            QVERIFY2(x.celula(0, QLatin1String(ref)).negrito, ref);
            QVERIFY2(x.celula(0, QLatin1String(ref)).valor.startsWith(QStringLiteral("ENTIDADE: ")), ref);
        }
        QVERIFY(!x.celula(0, QStringLiteral("A3")).negrito);

        // The commitment of row 3: every column as the sheet holds it.
        QCOMPARE(x.linha(0, 3, 32),
                 (QStringList{"100", "0", serial(QDate(2015, 3, 5)), "", "", "", "O", "PAPELARIA CENTRAL LTDA",
                              "11.222.333/0001-81", "RUA DO SOL", "12", "CENTRO", "RECIFE", "PE", "Linha umLinha dois",
                              "0202002", "04.122", "04.122.0003.2002", "33903900", "1000", "0", "0", "0", "0", "0", "0", "0",
                              "0", "0", "15/2015", "", ""}));
        const auto tipo = [&](const QString &ref) { return x.celula(0, ref).tipo; };
        // Codes are stored as text, so leading zeros such as those of "0202002" survive.
        for (const char *ref : {"A3", "B3", "G3", "H3", "O3", "P3", "Q3", "R3", "S3", "AD3"})
            QVERIFY2(x.celula(0, QLatin1String(ref)).texto(), ref);
        // The date is a numeric serial shown through a day/month/year format, not a text date.
        QCOMPARE(tipo(QStringLiteral("C3")), QStringLiteral("n"));
        QCOMPARE(x.celula(0, QStringLiteral("C3")).formato, QStringLiteral("dd/mm/yyyy"));
        // Columns T to AC (indexes 19 to 28) are numbers in the real currency format, even where
        // the value is 0.
        for (int c = 19; c <= 28; ++c) {
            const LeitorXlsx::Celula v = x.celula(0, LeitorXlsx::coluna(c) + QStringLiteral("3"));
            QCOMPARE(v.tipo, QStringLiteral("n"));
            QCOMPARE(v.formato, QStringLiteral("[$R$-416] #,##0.00"));
        }

        // Liquidation, deduction, payment, annulment of the same commitment.
        QCOMPARE(x.celula(0, QStringLiteral("D4")).valor, serial(QDate(2015, 3, 10)));
        QCOMPARE(x.celula(0, QStringLiteral("U4")).valor, QStringLiteral("1000"));
        // Row 5 is the deduction. It has its date in E and 150 in AB, which is why evento reads it
        // as kind 3.
        QCOMPARE(x.linha(0, 5, 32).mid(0, 6), (QStringList{"100", "0", "", "", serial(QDate(2015, 3, 20)), ""}));
        QCOMPARE(x.linha(0, 5, 32).mid(19, 13), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "150", "0", "15/2015", "55", "12345-6"}));
        // Row 6 is the payment: 1000 gross in V and 850 net in AC, that is 1000 less the 150
        // deduction.
        QCOMPARE(x.linha(0, 6, 32).mid(19, 10), (QStringList{"0", "0", "1000", "0", "0", "0", "0", "0", "0", "850"}));
        // Row 7 is the annulment: its date is in F and its amount is negative in W.
        QCOMPARE(x.celula(0, QStringLiteral("F7")).valor, serial(QDate(2015, 3, 12)));
        QCOMPARE(x.celula(0, QStringLiteral("W7")).valor, QStringLiteral("-200"));
        // The appropriation's codes when the commitment has no former ones.
        QCOMPARE(x.linha(0, 7, 19).mid(15), (QStringList{"0201001", "04.122", "04.122.0002.2001", "33903000"}));
        // A payment with an annulled part: net = gross - annulled - deduction.
        QCOMPARE(x.linha(0, 10, 32).mid(19, 10), (QStringList{"0", "0", "500", "0", "0", "0", "0", "0", "0", "450"}));
        // The commitment-kind column G holds a letter per commitment: O on row 3, E on row 9, G on
        // row 12.
        QCOMPARE(x.celula(0, QStringLiteral("G9")).valor, QStringLiteral("E"));
        QCOMPARE(x.celula(0, QStringLiteral("G12")).valor, QStringLiteral("G"));
    }

    // A full sheet goes on in the next, which repeats row 1 and the heading
    // of the entity in course; a heading never ends a sheet.
    void folhas()
    {
        DialogoGravador d;
        PlanilhaExecucaoDespesa p(m_dm->Conexao, d);
        // Four rows per sheet leave the titles plus at most three rows below them.
        p.linhasPorFolha = 4;
        QCOMPARE(p.grava(OpcoesPlanilha{3, {}, {}, {}, false, false}, arquivo()), PlanilhaExecucaoDespesa::Resultado::Gravada);
        const LeitorXlsx x(arquivo());
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        // Sheet 3 holds the heading and 101/0/5. The câmara heading would then land on row 4, the
        // last row, so it opens sheet 4 instead. That gives five sheets rather than four.
        QCOMPARE(x.folhas(), (QStringList{"Plan1", "Plan2", "Plan3", "Plan4", "Plan5"}));
        QCOMPARE(p.folhas(), 5);
        QStringList porFolha;
        for (int f = 0; f < 5; ++f) {
            QCOMPARE(x.linha(f, 1, 32), PlanilhaExecucaoDespesa::titulos());
            QVERIFY(x.celula(f, QStringLiteral("A2")).negrito);
            QVERIFY(x.ultimaLinha(f) <= 4);
            QCOMPARE(x.larguras(f), PlanilhaExecucaoDespesa::larguras());
            QStringList l;
            for (int linha = 2; linha <= x.ultimaLinha(f); ++linha)
                l << evento(x, f, linha);
            porFolha << l.join(u' ');
        }
        QCOMPARE(porFolha, (QStringList{PREFEITURA + " 100/0/1 100/0/2", PREFEITURA + " 100/0/3 100/0/4",
                                        PREFEITURA + " 101/0/5", CAMARA + " 200/0/1 200/1/4", SAUDE + " 300/0/1"}));
    }

    // Refusals and an empty period: the message, the focus, and no file.
    void recusas_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");

        using F = VerificacaoPlanilha::Foco;
        // Month 0 with both date masks blank gives no period at all, and the focus goes to the
        // month.
        QTest::newRow("sem mês nem período") << 0 << "  /  /    " << "  /  /    " << "" << PlanilhaExecucaoDespesa::mensagemPeriodo() << int(F::Mes);
        // 31/02/2015 has the right shape but is not a real date, so the start date gets the focus.
        QTest::newRow("data que não existe") << 3 << "31/02/2015" << "10/03/2015" << ""
                                             << "A data inicial do período (31/02/2015) não é uma data válida!\rDigite a data como dd/mm/aaaa." << int(F::Inicio);
        // A partly typed mask is quoted with its trailing blanks trimmed.
        QTest::newRow("data incompleta") << 0 << "01/03/2015" << "1 /03/    " << ""
                                         << "A data final do período (1 /03/) não é uma data válida!\rDigite a data como dd/mm/aaaa." << int(F::Fim);
        QTest::newRow("início depois do fim") << 0 << "20/03/2015" << "10/03/2015" << ""
                                              << "A data inicial do período (20/03/2015) é posterior à data final (10/03/2015)!" << int(F::Inicio);
        // Only dates inside the 2015 fiscal year are accepted.
        QTest::newRow("fora do exercício") << 0 << "01/12/2014" << "31/03/2015" << ""
                                           << "O período (01/12/2014 a 31/03/2015) está fora do exercício de 2015!\rInforme datas de 01/01/2015 a 31/12/2015." << int(F::Inicio);
        // Text that is not a number is refused and quoted before any query runs. The entity
        // reaches the statement only as a bound parameter, as consulta checks.
        QTest::newRow("entidade que não é número") << 3 << "" << "" << "1) OR (1=1"
                                                   << "Entidade Contábil \"1) OR (1=1\" inválida!\rDigite o número da entidade ou deixe em branco para consolidar todas." << int(F::Empresa);
        QTest::newRow("entidade inexistente") << 3 << "" << "" << "9" << "Entidade Contábil 9 não encontrada!" << int(F::Empresa);
        // Month 6 passes the checks but has no rows. That case gives SemDados with no focus,
        // instead of Recusada.
        QTest::newRow("sem dados") << 6 << "" << "" << "" << PlanilhaExecucaoDespesa::mensagemSemDados() << int(F::Nenhum);
    }

    void recusas()
    {
        QFETCH(int, mes);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, empresa);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);

        // A workbook already at the path stays as it was.
        {
            // A previous file at the path shows that neither a refusal nor an empty period
            // overwrites or deletes it.
            QFile f(arquivo());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        DialogoGravador d;
        PlanilhaExecucaoDespesa p(m_dm->Conexao, d);
        bool mostrou = false;
        // The flag records whether the progress was ever shown. A refusal has to fail before the
        // progress appears.
        p.mostra = [&](bool v) { mostrou = mostrou || v; };
        const OpcoesPlanilha o{mes, inicio, fim, empresa, false, false};
        // verifica returns the same focus without writing anything.
        QCOMPARE(int(p.verifica(o).foco), foco);
        const PlanilhaExecucaoDespesa::Resultado r = p.grava(o, arquivo());
        QCOMPARE(r, foco == int(VerificacaoPlanilha::Foco::Nenhum) ? PlanilhaExecucaoDespesa::Resultado::SemDados
                                                                   : PlanilhaExecucaoDespesa::Resultado::Recusada);
        QCOMPARE(d.textos(), QStringList{mensagem});
        // Every refusal and the empty-period notice use the box titled "Atenção".
        QCOMPARE(d.registros.first().caixa.titulo, QStringLiteral("Atenção"));
        QVERIFY(!mostrou);
        QCOMPARE(arquivos(), QStringList{QStringLiteral("planilha.xlsx")});
        QFile f(arquivo());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
    }

    // A path that cannot be written, a disk full at the end, a stop: the
    // error names the cause, no file and no temporary file are left, a
    // previous workbook stays, the progress is hidden again.
    void falhas_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("discoCheio");
        QTest::addColumn<bool>("parar");
        QTest::addColumn<QString>("causa");
        // The folder does not exist inside the output folder, so the write fails when the file is
        // opened.
        QTest::newRow("pasta inexistente") << "nao-existe/planilha.xlsx" << false << false << "não existe";
        // The simulated failure makes the write fail at the end, and the system's text for a full
        // disk is expected in the error.
        QTest::newRow("disco cheio") << "planilha.xlsx" << true << false << "Não há espaço livre no dispositivo";
        // A stop has no cause text, because it returns Parada instead of throwing.
        QTest::newRow("parada") << "planilha.xlsx" << false << true << "";
    }

    void falhas()
    {
        QFETCH(QString, caminho);
        QFETCH(bool, discoCheio);
        QFETCH(bool, parar);
        QFETCH(QString, causa);

        {
            QFile f(arquivo());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        // Set for this row only; cleanup() switches it off again.
        PlanilhaXlsx::simulaFalha(discoCheio);
        DialogoGravador d;
        PlanilhaExecucaoDespesa p(m_dm->Conexao, d);
        QList<bool> mostra;
        p.mostra = [&](bool v) { mostra << v; };
        // The total is the 8 events of March. The stop is requested from inside the first progress
        // call, before any row has been counted as done.
        p.progresso = [&](qint64 feitas, qint64 total) {
            QCOMPARE(total, qint64(8));
            if (parar && feitas == 0)
                p.para();
        };
        // A stop must return and a failure must throw. If a failing row returned, QVERIFY(parar)
        // would fail it.
        try {
            const PlanilhaExecucaoDespesa::Resultado r = p.grava(OpcoesPlanilha{3, {}, {}, {}, false, false}, arquivo(caminho));
            QVERIFY(parar);
            QCOMPARE(r, PlanilhaExecucaoDespesa::Resultado::Parada);
        } catch (const ErroArquivo &e) {
            QVERIFY(!parar);
            // The error message is the fixed error text, then "\r", then the cause.
            QVERIFY2(e.mensagem().startsWith(PlanilhaExecucaoDespesa::mensagemErro() + QStringLiteral("\r")), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(causa), qPrintable(e.mensagem()));
        }
        // In both outcomes the progress is shown once and hidden once.
        QCOMPARE(mostra, (QList<bool>{true, false}));
        QCOMPARE(arquivos(), QStringList{QStringLiteral("planilha.xlsx")});
        QFile f(arquivo());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
    }

    // The entity is bound: each select of the statement has its "?", the
    // period is made of checked dates.
    void consulta()
    {
        // With these flags the statement is five selects joined by four UNIONs, each filtering the
        // entity through one "?" placeholder.
        const QString s = PlanilhaExecucaoDespesa::sql(QDate(2015, 3, 1), QDate(2015, 3, 31), true, false, true);
        QCOMPARE(s.count(QStringLiteral("(E.EMPRESA = ?)")), 5);
        QCOMPARE(s.count(QStringLiteral(" UNION ")), 4);
        QVERIFY(s.endsWith(QStringLiteral(" ORDER BY 1, 2, 3, 4")));
        // The period enters the text only as day.month.year literals built from QDate values, once
        // per select.
        QCOMPARE(s.count(QStringLiteral("BETWEEN '01.03.2015' AND '31.03.2015'")), 5);
        QCOMPARE(s.count(QStringLiteral("(C.BALCO LIKE '3211%')")), 2);
        QCOMPARE(s.count(QStringLiteral("(B.BALCO LIKE '3211%')")), 3);
        // With these flags there are two selects and no placeholder, so no entity is filtered.
        const QString pagamentos = PlanilhaExecucaoDespesa::sql(QDate(2015, 3, 1), QDate(2015, 3, 31), false, true, false);
        QCOMPARE(pagamentos.count(QStringLiteral(" UNION ")), 1);
        QVERIFY(!pagamentos.contains(QLatin1Char('?')));
        QCOMPARE(pagamentos.count(QStringLiteral("AND (C.EXTRA = 'N')")), 2);
    }

    // The statement names only the accounting system's own columns: it runs
    // on a database that has nothing else.
    void colunasDoSistemaContabil()
    {
        const QString banco = m_saida.filePath(QStringLiteral("NOMEADO.FDB"));
        // An empty database of the AnoNomeado kind, created inside the output folder.
        BancoContabil::cria(BancoContabil::AnoNomeado, banco);
        ConexaoFirebird c;
        c.parametros.banco = banco;
        c.parametros.usuario = QStringLiteral("SYSDBA");
        for (const bool pagamentos : {false, true}) {
            Consulta q(c, PlanilhaExecucaoDespesa::sql(QDate(2015, 1, 1), QDate(2015, 12, 31), true, pagamentos, true));
            // Every placeholder is bound to 1, so the statement can open without an entity in the
            // data.
            for (int i = 0; i < q.sql().count(QLatin1Char('?')); ++i)
                q.parametro(i, 1);
            q.abre();
            // The database is empty, so success means the statement parsed and its columns
            // resolved. No row is expected, and there must be 36 columns.
            QVERIFY(!q.proximo());
            QCOMPARE(q.colunas(), 36);
            q.fecha();
        }
        // The connection is closed before the database file is deleted.
        c.desconecta();
        QFile::remove(banco);
    }
};

// The tests run without a GUI; dialogs go to the recorder.
QTEST_GUILESS_MAIN(TestePlanilhaExecucaoDespesa)
#include "tst_planilhaexecucaodespesa.moc"
