// The three annual workbooks on a small fixture database, read back from the
// written files: titles, rows and cells, the revenue and expense columns
// derived from other rows, the sheets that continue a full one, refusals
// and failures (no file left).

#include "DialogoGravador.h"
#include "LeitorXlsx.h"
#include "SistemaContabilTeste.h"
#include "court/PlanilhaXlsx.h"
#include "court/PlanilhasAnuais.h"
#include "reports/DadosListas.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Registered so that SituacaoEmpenhos::Tipo can serve as a data column in filtros_data.
Q_DECLARE_METATYPE(SituacaoEmpenhos::Tipo)

namespace {

// The whole 2015 year is used as the period by every test except the refusals.
const QDate INICIO(2015, 1, 1), FIM(2015, 12, 31);

QString serial(const QDate &d)
{
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

// The rows of every sheet from row 2, columns A to `colunas`.
QList<QStringList> linhas(const LeitorXlsx &x, int colunas)
{
    // Sheets are joined in order from row 2. Continuation sheets repeat only row 1, so each data
    // row appears once.
    QList<QStringList> l;
    for (int f = 0; f < x.folhas().size(); ++f)
        for (int n = 2; n <= x.ultimaLinha(f); ++n)
            l << x.linha(f, n, colunas);
    return l;
}

}

class TestePlanilhasAnuais : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;
    QTemporaryDir m_saida;

    QString arquivo(const QString &nome = QStringLiteral("anuais.xlsx")) const { return m_saida.filePath(nome); }
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }

private slots:
    // Same order as the other test: folder and fixture first, then the data module, here on the
    // list fixture.
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_sistema->executa(QString::fromUtf8(DADOS_LISTAS));
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        m_sistema.reset();
    }

    void cleanup()
    {
        PlanilhaXlsx::simulaFalha(false);
        for (const QString &f : arquivos())
            QFile::remove(m_saida.filePath(f));
    }

    void empenhos()
    {
        DialogoGravador d;
        PlanilhaEmpenhosAnual p;
        QCOMPARE(p.grava(m_dm->Conexao, d, INICIO, FIM, arquivo()), PlanilhaAnual::Resultado::Gravada);
        const LeitorXlsx x(arquivo());
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        QCOMPARE(x.linha(0, 1, 29), PlanilhaEmpenhosAnual::cabecalhos());
        QCOMPARE(PlanilhaEmpenhosAnual::cabecalhos().size(), 29);
        // Column 17 of the 29 has an empty title.
        QVERIFY(PlanilhaEmpenhosAnual::cabecalhos().at(17).isEmpty());
        const QList<QStringList> l = linhas(x, 29);
        QCOMPARE(l.size(), 11);
        QStringList ordem;
        double empenhado = 0;
        for (const QStringList &r : l) {
            ordem << r.at(0);
            // Column 18 (S) carries the committed amount. The 11 rows add up to 1700.
            empenhado += r.at(18).toDouble();
        }
        QCOMPARE(ordem, (QStringList{"90", "95", "95", "100", "100", "100", "100", "200", "201", "201", "201"}));
        QCOMPARE(empenhado, 1700.0);

        // Commitment 100 as emitted: every column.
        QCOMPARE(l.at(3), (QStringList{"100", "0", "OR", serial(QDate(2015, 3, 5)), "", "", "11.222.333/0001-81",
                                       "PAPELARIA CENTRAL LTDA", "02", "01", "04", "122", "0002", "2001", "30", "01",
                                       "001", "100", "1000", "0", "0", " 15/2015 ", " 7/2015 ", "000101", "001", "1234",
                                       "12345-6", "0012345-6", "Material de expediente"}));
        // l.at(3) is sheet row 5. The commitment number is text, the date is a serial with a date
        // format, and the amount is numeric.
        QVERIFY(x.celula(0, QStringLiteral("A5")).texto());
        QCOMPARE(x.celula(0, QStringLiteral("D5")).formato, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(x.celula(0, QStringLiteral("S5")).tipo, QStringLiteral("n"));
        // Only the date of the amount that moved; CPF formatted, 13 digits empty.
        QCOMPARE(l.at(0).mid(3, 5), (QStringList{"", "", serial(QDate(2015, 3, 22)), "11.222.333/0001-81", "PAPELARIA CENTRAL LTDA"}));
        // Row 8's document is formatted as a CPF.
        QCOMPARE(l.at(7).at(6), QStringLiteral("123.456.789-01"));
        QCOMPARE(l.at(8).at(6), QString());
        // Row 9 also has empty fields in columns 21 and 22, which row 5 shows padded with spaces.
        QCOMPARE(l.at(8).mid(21, 2), (QStringList{"", ""}));
    }

    void filtros_data()
    {
        QTest::addColumn<SituacaoEmpenhos::Tipo>("tipo");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QStringList>("empenhos");
        // Budgetary commitments only, so 90 and 95 drop out.
        QTest::newRow("orçamentários") << SituacaoEmpenhos::Tipo::Orcamentarios << ""
                                       << QStringList{"100", "100", "100", "100", "200", "201", "201", "201"};
        QTest::newRow("restos") << SituacaoEmpenhos::Tipo::Restos << "" << QStringList{"90"};
        QTest::newRow("categoria 3.1.90") << SituacaoEmpenhos::Tipo::Todos << "3.1.90"
                                          << QStringList{"200", "201", "201", "201"};
        // The carried-over commitment's category is the former one.
        QTest::newRow("categoria 3.3.90.30") << SituacaoEmpenhos::Tipo::Todos << "3.3.90.30.  "
                                             << QStringList{"90", "100", "100", "100", "100"};
    }

    void filtros()
    {
        QFETCH(SituacaoEmpenhos::Tipo, tipo);
        QFETCH(QString, categoria);
        QFETCH(QStringList, empenhos);
        DialogoGravador d;
        PlanilhaEmpenhosAnual p;
        p.tipo = tipo;
        p.categoria = categoria;
        QCOMPARE(p.grava(m_dm->Conexao, d, INICIO, FIM, arquivo()), PlanilhaAnual::Resultado::Gravada);
        QStringList l;
        // Column A alone is enough to list the commitment numbers.
        for (const QStringList &r : linhas(LeitorXlsx(arquivo()), 1))
            l << r.at(0);
        QCOMPARE(l, empenhos);
    }

    void receita()
    {
        DialogoGravador d;
        PlanilhaReceitaAnual p;
        // With a progress, the rows are counted first.
        QList<int> passos;
        p.progresso = [&passos](int feitas, int total) { passos << feitas << total; };
        QCOMPARE(p.grava(m_dm->Conexao, d, INICIO, FIM, arquivo()), PlanilhaAnual::Resultado::Gravada);
        // The progress receives (0, 5) once the 5 rows are counted, then (5, 5) at the end.
        QCOMPARE(passos, (QList<int>{0, 5, 5, 5}));
        const LeitorXlsx x(arquivo());
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        QCOMPARE(x.linha(0, 1, 15), PlanilhaReceitaAnual::cabecalhos());
        const QList<QStringList> l = linhas(x, 15);
        QCOMPARE(l.size(), 5);
        // An entry and its annulment (same NLANC): the annulment's date on
        // both, its amount negated under VALOR_ANULADO.
        QCOMPARE(l.at(0), (QStringList{"1112.02.00.00", " 05/03/2015", " 05/03/2015", " 09/03/2015", "IPTU", "500,00",
                                       "0,00", "0,00", "0,00", "500,00", "001", "1234", "12345-6", "1_01_0001", "1"}));
        // The annulment row keeps the entry's date columns. Its -100 shows under VALOR_ANULADO and
        // again as the net amount.
        QCOMPARE(l.at(1).mid(3, 7), (QStringList{" 09/03/2015", "Anulação do IPTU", "-100,00", "100,00", "0,00", "0,00", "-100,00"}));
        // FPM: the day's FUNDEB on each entry, 15 % of the day's FPM for
        // health, and the net amount less 20 % and the health share.
        QCOMPARE(l.at(2).mid(3, 7), (QStringList{"", "FPM 1", "600,00", "0,00", "120,00", "150,00", "330,00"}));
        // The day's FPM is 600 + 400 = 1000, so health takes 150 on both rows. Net: 600 - 120 -
        // 150 = 330 and 400 - 80 - 150 = 170.
        QCOMPARE(l.at(3).mid(1, 9), (QStringList{" 11/03/2015", " 10/03/2015", "", "FPM 2", "400,00", "0,00", "120,00",
                                                "150,00", "170,00"}));
        // 1000 - 200 - 150 = 650.
        QCOMPARE(l.at(4).mid(5, 5), (QStringList{"1.000,00", "0,00", "0,00", "150,00", "650,00"}));
        // Every cell of sheet row 2 is text, except column index 3.
        for (int c = 0; c < 15; ++c)
            QVERIFY(x.celula(0, LeitorXlsx::coluna(c) + QStringLiteral("2")).texto() || c == 3);
    }

    void tipoEmpenho_data()
    {
        QTest::addColumn<QString>("lanc");
        QTest::addColumn<QString>("tpem");
        QTest::addColumn<QString>("tipo");
        // With OR, every event gives O.
        QTest::newRow("empenho ordinário") << "EMPENHO" << "OR" << "O";
        QTest::newRow("liquidação ordinário") << "LIQUIDACAO" << "OR" << "O";
        QTest::newRow("empenho global") << "EMPENHO" << "GL" << "G";
        // GL gives G on the commitment but S on a payment. ES likewise gives E and then S.
        QTest::newRow("pagamento global") << "PAGAMENTO" << "GL" << "S";
        QTest::newRow("empenho estimativo") << "EMPENHO" << "ES" << "E";
        QTest::newRow("anulação estimativo") << "ANULAÇÃO" << "ES" << "S";
        // An unknown commitment type passes through unchanged.
        QTest::newRow("outro tipo") << "EMPENHO" << "AD" << "AD";
    }

    void tipoEmpenho()
    {
        QFETCH(QString, lanc);
        QFETCH(QString, tpem);
        QFETCH(QString, tipo);
        QCOMPARE(PlanilhaDespesaAnual::tipoEmpenho(lanc, tpem), tipo);
    }

    void despesa()
    {
        DialogoGravador d;
        PlanilhaDespesaAnual p;
        // An empty progress still takes the path where a callback is set.
        p.progresso = [](int, int) {};
        QCOMPARE(p.grava(m_dm->Conexao, d, INICIO, FIM, arquivo()), PlanilhaAnual::Resultado::Gravada);
        const LeitorXlsx x(arquivo());
        QVERIFY2(x.ok(), qPrintable(x.erro()));
        QCOMPARE(x.linha(0, 1, 25), PlanilhaDespesaAnual::cabecalhos());
        const QList<QStringList> l = linhas(x, 25);
        QStringList chaves;
        for (const QStringList &r : l)
            chaves << r.at(0) + u'/' + r.at(1) + u'/' + r.at(6);
        // The carried-over commitment 90 is left out.
        QCOMPARE(chaves, (QStringList{"95/0/O", "95/0/O", "95/0/O", "100/0/O", "100/0/O", "100/1/O", "100/1/O",
                                      "200/0/G", "201/0/E", "201/0/S", "201/0/S"}));
        // Returns the first row of the commitment whose given column is filled. The event is
        // picked by its date column: 3 for the commitment, 4 for the payment, 5 for the annulment.
        const auto linha = [&](const QString &empenho, int coluna) {
            for (const QStringList &r : l)
                if (r.at(0) == empenho && !r.at(coluna).isEmpty())
                    return r;
            return QStringList();
        };
        // The payment of sub-commitment 1: its order's history, the IRRF
        // account under IRRF and the unmarked one under OUTROS, net of the
        // compensated withholdings.
        const QStringList pagamento = linha(QStringLiteral("100"), 4);
        QCOMPARE(pagamento.mid(2, 4), (QStringList{"", "", " 20/03/2015", ""}));
        QCOMPARE(pagamento.at(7), QStringLiteral("PAPELARIA CENTRAL LTDA"));
        QCOMPARE(pagamento.at(9), QStringLiteral("RUA DO SOL, 12, CENTRO, RECIFE, PE"));
        QCOMPARE(pagamento.at(10), QStringLiteral("Pagamento da nota fiscal 123"));
        QCOMPARE(pagamento.mid(11, 3), (QStringList{"0201001", "04.122.0002.2001", "3.3.90.30.00"}));
        // Gross 800, less 50 under IRRF and 50 under OUTROS, gives 700 net.
        QCOMPARE(pagamento.mid(14, 11), (QStringList{"0,00", "0,00", "800,00", "0,00", "50,00", "0,00", "0,00", "0,00",
                                                     "50,00", "700,00", "1"}));
        // The last column, Y, is numeric.
        QCOMPARE(x.celula(0, QStringLiteral("Y2")).tipo, QStringLiteral("n"));
        const QStringList anulacao = linha(QStringLiteral("100"), 5);
        QCOMPARE(anulacao.at(5), QStringLiteral(" 12/03/2015"));
        QCOMPARE(anulacao.at(10), QStringLiteral("Material de expediente"));
        // The annulment amount is negative, in column 17.
        QCOMPARE(anulacao.at(17), QStringLiteral("-200,00"));
        QCOMPARE(linha(QStringLiteral("100"), 3).at(10), QStringLiteral("Material de expediente"));
        // INSS and RPPS of the extra-budgetary commitment; only the
        // compensated one reduces the net payment.
        const QStringList extra = linha(QStringLiteral("95"), 4);
        // 100 gross with 10 and 5 withheld gives 95 net, so only the 5 reduces the payment.
        QCOMPARE(extra.mid(16, 8), (QStringList{"100,00", "0,00", "0,00", "0,00", "10,00", "5,00", "0,00", "95,00"}));
        QCOMPARE(extra.at(10), QString());
    }

    // A full sheet goes on in the next one under the same titles.
    void folhas()
    {
        DialogoGravador d;
        PlanilhaEmpenhosAnual p;
        // Three data rows per sheet: 11 rows fill 3 + 3 + 3 + 2, giving four sheets.
        p.linhasPorFolha = 4;
        QCOMPARE(p.grava(m_dm->Conexao, d, INICIO, FIM, arquivo()), PlanilhaAnual::Resultado::Gravada);
        const LeitorXlsx x(arquivo());
        QCOMPARE(x.folhas(), (QStringList{"Plan1", "Plan2", "Plan3", "Plan4"}));
        QCOMPARE(p.folhas(), 4);
        QCOMPARE(p.linhas(), 11);
        for (int f = 0; f < 4; ++f) {
            QCOMPARE(x.linha(f, 1, 29), PlanilhaEmpenhosAnual::cabecalhos());
            QVERIFY(x.ultimaLinha(f) <= 4);
        }
        QCOMPARE(linhas(x, 1).size(), 11);
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        const QString f = QStringLiteral("x.xlsx");
        using F = PlanilhaAnual::Foco;
        // An empty path is refused first and gets the path focus.
        QTest::newRow("sem caminho") << "" << QDate() << QDate() << "" << PlanilhaAnual::mensagemCaminho() << int(F::Caminho);
        QTest::newRow("sem início") << f << QDate() << FIM << "" << PlanilhaAnual::mensagemInicio() << int(F::Inicio);
        QTest::newRow("sem fim") << f << INICIO << QDate() << "" << PlanilhaAnual::mensagemFim() << int(F::Fim);
        QTest::newRow("início após o fim") << f << FIM << INICIO << "" << PlanilhaAnual::mensagemInicioAposFim()
                                           << int(F::Inicio);
        // A category containing a quote is refused with the message that quotes it back.
        QTest::newRow("categoria") << f << INICIO << FIM << "3.1'" << SituacaoEmpenhos::mensagemCategoria("3.1'")
                                   << int(F::Categoria);
    }

    void recusas()
    {
        QFETCH(QString, caminho);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QString, categoria);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        DialogoGravador d;
        PlanilhaEmpenhosAnual p;
        p.categoria = categoria;
        // The empty path is passed as it is, so it is not turned into a file name inside the
        // folder.
        QCOMPARE(p.grava(m_dm->Conexao, d, inicio, fim, caminho.isEmpty() ? caminho : arquivo(caminho)),
                 PlanilhaAnual::Resultado::Recusada);
        QCOMPARE(d.textos(), QStringList{mensagem});
        QCOMPARE(int(p.foco()), foco);
        // A refusal leaves no file at all.
        QCOMPARE(arquivos(), QStringList());
    }

    // ".xls" is written as ".xlsx"; a folder that does not exist and a
    // failing close leave nothing behind.
    void arquivosGravados()
    {
        // ".xls" gains an "x", a name without an extension gains ".xlsx", and ".XLSX" is kept in
        // its own case.
        QCOMPARE(PlanilhaAnual::caminhoXlsx(QStringLiteral("/a/b.xls")), QStringLiteral("/a/b.xlsx"));
        QCOMPARE(PlanilhaAnual::caminhoXlsx(QStringLiteral("/a/b")), QStringLiteral("/a/b.xlsx"));
        QCOMPARE(PlanilhaAnual::caminhoXlsx(QStringLiteral("/a/b.XLSX")), QStringLiteral("/a/b.XLSX"));
        DialogoGravador d;
        PlanilhaReceitaAnual p;
        QCOMPARE(p.grava(m_dm->Conexao, d, INICIO, FIM, arquivo(QStringLiteral("receita.xls"))),
                 PlanilhaAnual::Resultado::Gravada);
        QCOMPARE(arquivos(), QStringList{"receita.xlsx"});
        QFile::remove(arquivo(QStringLiteral("receita.xlsx")));

        const QString semPasta = m_saida.filePath(QStringLiteral("nao/existe.xlsx"));
        // A folder that does not exist throws ErroArquivo instead of returning a result.
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, p.grava(m_dm->Conexao, d, INICIO, FIM, semPasta));
        PlanilhaXlsx::simulaFalha(true);
        PlanilhaDespesaAnual despesa;
        // With the simulated failure at close, the despesa workbook throws too, and no file is
        // left behind.
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, despesa.grava(m_dm->Conexao, d, INICIO, FIM, arquivo()));
        QCOMPARE(arquivos(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestePlanilhasAnuais)
#include "tst_planilhasanuais.moc"
