// The monthly budget annexes on the demo, March 2015: each written to PDF by
// `lumar-cli report`, its text holding its heading and title; and the
// totals the court checks against the raw tables, computed here with SQL.

#include "ExecucaoCli.h"
#include "DialogoGravador.h"

#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoII.h"
#include "reports/RelatorioAnexoIII.h"
#include "reports/RelatorioAnexoIV.h"
#include "reports/RelatorioAnexoIX.h"
#include "reports/RelatorioAnexoV.h"
#include "reports/RelatorioAnexoVI.h"
#include "reports/RelatorioAnexoVIII.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The printed text of cell `coluna` of the `depois`-th row after the row
// labelled (or beginning with) `rotulo`.
QString celula(const Relatorio &r, const QString &rotulo, int depois, int coluna)
{
    const auto &itens = r.itens();
    for (size_t i = 0; i < itens.size(); ++i) {
        const Relatorio::Item &it = itens[i];
        const bool achou = it.tipo == Relatorio::TipoItem::Rotulada
                               ? it.texto == rotulo
                               : it.tipo == Relatorio::TipoItem::Detalhe && it.valores.value(0).toString() == rotulo;
        // The loop returns at the first hit, so a label that appears more than once always yields
        // the cell under its first occurrence. The result goes through the report's own formatter,
        // so it is the same kind of text that soma returns. If no row matches, the result is a
        // marker naming the label rather than an empty string, so a failing QCOMPARE shows which
        // label was not found.
        if (achou)
            return r.formata(itens[i + size_t(depois)].valores.value(coluna), coluna);
    }
    return QStringLiteral("<sem %1>").arg(rotulo);
}

}

// The slots share one temporary folder that holds the generated demo and one Firebird connection
// to that demo's 2015 database. initTestCase has to fill both before pdf, filtroComAspas or totais
// can run.
class TesteAnexosDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // initTestCase sets the parameters (database file and user) and nothing more. soma runs its
    // queries through this object, and totais passes it to every gera call.
    ConexaoFirebird m_conexao;
    // The demo is generated inside the QTemporaryDir. The directory's contents are removed when
    // the test object is destroyed, so each run starts from a freshly generated demo.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }

    // Runs a query that is expected to return one aggregate. It reads only column 0 of the first
    // row, as currency, and formats it with the formatter the reports use. That way both sides of
    // each QCOMPARE in totais are texts in the same number format.
    QString soma(const QString &sql)
    {
        Consulta q(m_conexao, sql);
        q.abre();
        // The cursor has to be moved to the first row before q.moeda(0) can read it.
        q.proximo();
        const QString t = Relatorio::formataMoeda(q.moeda(0));
        q.fecha();
        return t;
    }

    // The March 2015 period for the annexes that take a ParametrosRelatorio. The dates use the
    // dd.MM.yyyy form that the SQL in totais also uses, and mes and Tag are both 3.
    static ParametrosRelatorio marco()
    {
        ParametrosRelatorio p;
        p.DTAINICIO = QStringLiteral("01.03.2015");
        p.DTAFIM = QStringLiteral("31.03.2015");
        p.Tag = 3;
        p.mes = 3;
        p.exercicio = 2015;
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo::exists(lumarCli()));
        // Generates the demo with the command-line tool's demo command. A non-zero exit fails the
        // whole test case and shows the tool's error text.
        const Execucao d = executa(lumarCli(), {QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
        m_conexao.parametros.banco = demo() + QStringLiteral("/ARQ2015/VORA2015.FDB");
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
    }

    void pdf_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("II") << "anexo-ii" << "ANEXO TC-02" << "BALANCETE ORÇAMENTÁRIO DAS RECEITAS";
        QTest::newRow("III") << "anexo-iii" << "ANEXO TC-03" << "BALANCETE DE METAS DE ARRECADAÇÃO";
        QTest::newRow("IV") << "anexo-iv" << "ANEXO TC-04" << "BALANCETE EXTRA ORÇAMENTARIO";
        QTest::newRow("V") << "anexo-v" << "ANEXO TC-05" << "DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA";
        QTest::newRow("VI") << "anexo-vi" << "ANEXO TC-06" << "BALANCETE DA DESPESA";
        QTest::newRow("VIII") << "anexo-viii" << "ANEXO TC-08" << "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA";
        QTest::newRow("IX") << "anexo-ix" << "ANEXO TC-09" << "COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA";
        QTest::newRow("XI") << "anexo-xi" << "ANEXO TC-11" << "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA";
    }

    // Each row runs the tool's report command for month 03 with the PDF written into the temporary
    // folder. It then extracts the PDF's text with pdftotext; the "-" argument sends the text to
    // standard output.
    void pdf()
    {
        QFETCH(QString, nome);
        QFETCH(QString, rotulo);
        QFETCH(QString, titulo);
        const QString arquivo = m_pasta.filePath(nome + QStringLiteral(".pdf"));
        const Execucao e = executa(lumarCli(), {QStringLiteral("--home"), demo(), QStringLiteral("report"), nome,
                                                QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--pdf"),
                                                arquivo});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const Execucao t = executa(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
        QCOMPARE(t.status, 0);
        QVERIFY(t.saida.contains(rotulo));
        QVERIFY(t.saida.contains(titulo));
        // The period check accepts any of three forms because the annexes print their period
        // differently: the month name, a date range, or the bimester (March falls in the second).
        QVERIFY(t.saida.contains(QStringLiteral("Março/2015")) || t.saida.contains(QStringLiteral("01/03/2015 até 31/03/2015"))
                || t.saida.contains(QStringLiteral("2º Bimestre de 2015")));
    }

    // The group filter holds quotes and an OR clause. The tool must treat it as a plain prefix
    // that matches no funding source. It must exit with status 2, print the message with the value
    // quoted verbatim, and write no PDF.
    void filtroComAspas()
    {
        const QString arquivo = m_pasta.filePath(QStringLiteral("aspas.pdf"));
        const Execucao e = executa(lumarCli(), {QStringLiteral("--home"), demo(), QStringLiteral("report"),
                                                QStringLiteral("anexo-ii"), QStringLiteral("--month"), QStringLiteral("03"),
                                                QStringLiteral("--vingrupo"), QStringLiteral("1' OR '1'='1"),
                                                QStringLiteral("--pdf"), arquivo});
        QCOMPARE(e.status, 2);
        QCOMPARE(e.erros, QStringLiteral("lumar-cli: Não existem vinculos iniciando com 1' OR '1'='1\n"));
        QVERIFY(!QFileInfo::exists(arquivo));
    }

    void totais()
    {
        DialogoGravador dialogo;
        // This shared FROM/WHERE part selects budget revenue entries (EXTRA = 'N') from 1 March.
        // Each caller appends the upper date bound: the end of March for Annex II and the end of
        // April for the second bimester of Annex III.
        const QString budgetRevenue = QStringLiteral("FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
                                                     "WHERE R.EXTRA = 'N' AND E.DTLAN >= '01.03.2015' ");

        const Relatorio ii = RelatorioAnexoII::gera(m_conexao, marco(), dialogo).relatorios.first();
        QCOMPARE(celula(ii, QStringLiteral("TOTAIS"), 0, 3),
                 soma(QStringLiteral("SELECT SUM(E.VAREC) ") + budgetRevenue + QStringLiteral("AND E.DTLAN <= '31.03.2015'")));

        // Annex III returns two reports, and index 1 is the bimester summary. Column 1 is the
        // bimester's goal, the March plus April forecasts. Column 2 is the amount collected from 1
        // March to 30 April.
        const Relatorio resumo = RelatorioAnexoIII::gera(m_conexao, 2, 2015, dialogo).relatorios.at(1);
        QCOMPARE(celula(resumo, QStringLiteral("2º Bimestre"), 0, 1),
                 soma(QStringLiteral("SELECT SUM(VMARCO) + SUM(VABRIL) FROM PREREC")));
        QCOMPARE(celula(resumo, QStringLiteral("2º Bimestre"), 0, 2),
                 soma(QStringLiteral("SELECT SUM(E.VAREC) ") + budgetRevenue + QStringLiteral("AND E.DTLAN <= '30.04.2015'")));

        const Relatorio iv = RelatorioAnexoIV::gera(m_conexao, marco(), dialogo).relatorios.first();
        // Column 3 of the total row is compared with the March credits on CONDIA whose BALCO
        // appears in the extra-budgetary rows of DESDIS.
        QCOMPARE(celula(iv, QStringLiteral("Total Geral"), 0, 3),
                 soma(QStringLiteral("SELECT SUM(C.CREDI) FROM CONDIA C WHERE C.DATAE >= '01.03.2015' "
                                     "AND C.DATAE <= '31.03.2015' AND C.BALCO IN "
                                     "(SELECT BALCO FROM DESDIS WHERE EXTRA = 'S')")));

        const Relatorio v = RelatorioAnexoV::gera(m_conexao, 3, 2015, dialogo).relatorios.first();
        // The amount is budget appropriations plus DESALD movements up to the end of March. The
        // two subqueries are selected FROM RDB$DATABASE, Firebird's one-row system table, so their
        // sum comes back as a single row.
        QCOMPARE(celula(v, QStringLiteral("TOTAL GERAL"), 0, 2),
                 soma(QStringLiteral("SELECT (SELECT SUM(DOTAC) FROM DESDIS WHERE EXTRA = 'N') + "
                                     "(SELECT SUM(A.VALOR) FROM DESALD A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                     "WHERE D.EXTRA = 'N' AND A.DTLAN <= '31.03.2015') FROM RDB$DATABASE")));

        const Relatorio vi = RelatorioAnexoVI::gera(m_conexao, 3, 2015, dialogo).relatorios.first();
        // Annex VI prints its total over several rows. The amount checked sits two rows below the
        // label, in column 1, and is compared with positive March commitments that carry both
        // CFPRO and CATEC.
        QCOMPARE(celula(vi, QStringLiteral("TOTAL GERAL"), 2, 1),
                 soma(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                                     "WHERE E.VADEM > 0 AND E.DATAE >= '01.03.2015' AND E.DATAE <= '31.03.2015' "
                                     "AND D.CFPRO IS NOT NULL AND D.CATEC IS NOT NULL")));

        const Relatorio viii = RelatorioAnexoVIII::gera(m_conexao, marco(), dialogo).relatorios.first();
        QCOMPARE(celula(viii, QStringLiteral("TOTAIS"), 0, 1),
                 soma(QStringLiteral("SELECT SUM(TOTOR) FROM RECDIS WHERE EXTRA = 'N'")));

        const Relatorio ix = RelatorioAnexoIX::gera(m_conexao, marco(), dialogo).relatorios.first();
        QCOMPARE(celula(ix, QStringLiteral("Total Orçamentário"), 0, 5),
                 soma(QStringLiteral("SELECT SUM(E.VADEM) FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                                     "WHERE E.DATAE <= '31.03.2015' AND D.CFPRO IS NOT NULL")));

        // Annex XI also takes the date it prints on its signature line. Column 12 is compared with
        // payments up to the end of March. These come from two sources: commitments without a
        // sub-commitment (SUBEM null or 0) and sub-commitment payments. Each sum is wrapped in
        // COALESCE so an empty source counts as 0 instead of making the whole sum null.
        const Relatorio xi = RelatorioAnexoXI::gera(m_conexao, 3, 2015, QDate(2015, 4, 6), dialogo).relatorios.first();
        QCOMPARE(celula(xi, QStringLiteral("TOTAL GERAL"), 0, 12),
                 soma(QStringLiteral("SELECT COALESCE((SELECT SUM(E.VAPAG) FROM DESPES E "
                                     "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                                     "WHERE COALESCE(E.SUBEM, 0) = 0 AND E.DTPAG <= '31.03.2015' AND D.EXTRA = 'N' "
                                     "AND D.CFPRO IS NOT NULL), 0) + "
                                     "COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP "
                                     "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE S.DTPAG <= '31.03.2015' "
                                     "AND D.EXTRA = 'N' AND D.CFPRO IS NOT NULL), 0) FROM RDB$DATABASE")));
        // Each annex has amounts in March.
        for (const QString &t : {celula(ii, QStringLiteral("TOTAIS"), 0, 3), celula(iv, QStringLiteral("Total Geral"), 0, 3),
                                 celula(vi, QStringLiteral("TOTAL GERAL"), 2, 1), celula(xi, QStringLiteral("TOTAL GERAL"), 0, 12)})
            QVERIFY2(t != u"0,00", qPrintable(t));
        // The recorder collects any dialog text a report produced. Across all the gera calls
        // above, none may have been produced.
        QVERIFY(dialogo.textos().isEmpty());
    }
};

QTEST_MAIN(TesteAnexosDemo)
#include "tst_anexosdemo.moc"
