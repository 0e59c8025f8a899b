// The LC 101 reports: the current net revenue's slots, FUNDEF deduction,
// totals and indirect mode; the personnel expense's columns, power rule,
// header and totals; both through `lumar-cli report` on the demo folder,
// read back from their PDFs and their result files.

#include "reports/DefinicoesLc101.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/RelatorioDtp.h"
#include "reports/RelatorioRcl.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"
#include "shell/PacoteDados.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Parses an amount from ASCII text through Moeda::deTexto, so data rows can write values as
// literals such as "100", "-60" or "12.34".
Moeda m(const char *t)
{
    return Moeda::deTexto(QString::fromLatin1(t));
}

// The outcome of one lumar-cli run: the exit code, or -1 when the process did not end with a
// normal exit, and its standard output and error decoded as UTF-8.
struct Execucao
{
    int status = -1;
    QString saida, erros;
};

// Runs lumar-cli from the folder named by the LUMAR_BIN environment variable and blocks until it
// ends, so a report run is over before the test reads its PDF or opens the same database.
Execucao executa(const QStringList &argumentos)
{
    QProcess p;
    p.start(qEnvironmentVariable("LUMAR_BIN") + QStringLiteral("/lumar-cli"), argumentos);
    // Waits up to 300000 ms, five minutes, since a run may open the demo database and render a
    // PDF.
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Extracts a PDF's text with pdftotext to standard output ("-"); -layout keeps each printed row on
// one line, which the readers below need when they split a row into fields. If pdftotext is
// missing the result is empty, and the later contains() checks fail.
QString textoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "1.234,56" as printed.
QString impresso(Moeda v)
{
    // Uses the report's own formatter, so a figure queried from the database can be compared with
    // the PDF text character for character.
    return Relatorio::formataMoeda(v);
}

// Builds a row with its id and title and fills slots from 0 in the given order; the rest keep
// Moeda's default. For example, linha("00050", "VA", {4, 40}) sets valor[0] = 4 and valor[1] = 40.
RelatorioRcl::Linha linha(const char *id, const char *titulo, std::initializer_list<int> valores = {})
{
    RelatorioRcl::Linha l;
    l.id = QString::fromLatin1(id);
    l.titulo = QString::fromLatin1(titulo);
    int s = 0;
    for (int v : valores)
        l.valor[s++] = Moeda(v);
    return l;
}

}

namespace {

// The sum a statement gives on the demo's year database (0 when null).
Moeda somaNaDemo(const QString &banco, const QString &sql)
{
    ConexaoFirebird c;
    c.parametros.banco = banco;
    c.parametros.usuario = QStringLiteral("SYSDBA");
    c.parametros.charset = QStringLiteral("WIN1252");
    c.conecta();
    // Stays at the default when the query yields no row or a NULL sum.
    Moeda soma;
    {
        // The query lives in its own block, so it is destroyed before the connection is closed
        // below.
        Consulta q(c, sql);
        q.abre();
        if (q.proximo() && !q.nulo(0))
            soma = q.moeda(0);
        q.fecha();
    }
    c.desconecta(); // the embedded database opens in one process at a time
    return soma;
}

// The figure printed `doFim` places before the end of the line that holds
// `rotulo`.
QString figuraDaLinha(const QString &texto, const QString &rotulo, int doFim)
{
    // Takes the first line that contains the label, collapses its whitespace and counts fields
    // from the end, with doFim 0 as the last. For "Autarquias 1.234,56 10,00 20,00" and doFim 2 it
    // returns "1.234,56". It returns an empty string when no line matches or the line has too few
    // fields.
    for (const QString &l : texto.split(u'\n'))
        if (l.contains(rotulo)) {
            const QStringList campos = l.simplified().split(u' ');
            return campos.size() > doFim ? campos[campos.size() - 1 - doFim] : QString();
        }
    return QString();
}

}

// Tests the static rules of RelatorioRcl and RelatorioDtp directly, then runs lumar-cli on a demo
// folder built once in a temporary directory and compares the PDFs and result files with sums
// queried straight from the demo database. The demo tests share that folder, and QtTest runs the
// slots in declaration order. rclComDefinicaoIlegivel therefore has to put back the file it
// damages before dtp runs.
class TesteLc101 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // The demo lives under the temporary directory, which is removed with the test object.
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    // The trailing slash lets file names be appended directly.
    QString arq() const { return demo() + QStringLiteral("/ARQ2015/"); }

private slots:
    // The expected bimester is (mes + 1) / 2 in integer division: April gives 5 / 2 = 2 and
    // December gives 13 / 2 = 6.
    void bimestreDoMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("bimestre");
        for (int mes = 1; mes <= 12; ++mes)
            QTest::addRow("%02d", mes) << mes << (mes + 1) / 2;
    }
    void bimestreDoMes()
    {
        QFETCH(int, mes);
        QFETCH(int, bimestre);
        QCOMPARE(PeriodoRelatorio::bimestre(mes), bimestre);
        QCOMPARE(RelatorioRcl::periodo(bimestre, 2015), QStringLiteral("%1º BIMESTRE DE 2015").arg(bimestre));
    }

    // In bimester 1, slots count backwards from its last month. Slot 0 is February and slot 1 is
    // January. Slot s from 2 to 13 is month 14 - s of the year before, so slot 2 is December and
    // slot 13 is January.
    void slotsDoPrimeiroBimestre_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("anterior");
        QTest::newRow("0 fevereiro") << 0 << 2 << false;
        QTest::newRow("1 janeiro") << 1 << 1 << false;
        for (int s = 2; s <= 13; ++s)
            QTest::addRow("%d do ano anterior", s) << s << 14 - s << true;
    }
    void slotsDoPrimeiroBimestre()
    {
        QFETCH(int, slot);
        QFETCH(int, mes);
        QFETCH(bool, anterior);
        const RelatorioRcl::MesSlot ms = RelatorioRcl::mesDoSlot(1, slot);
        QCOMPARE(ms.mes, mes);
        QCOMPARE(ms.anterior, anterior);
        // Checks the inverse mapping as well, so slot and month round-trip in both directions.
        QCOMPARE(RelatorioRcl::slotDoMes(1, mes, anterior), slot);
    }

    // Each slot s holds 2^s, so a sum shows which slots were added. 2^12 - 1 means slots 0 to 11,
    // the twelve months of the period. 2^14 - 4 is 2^14 - 1 minus slots 0 and 1 (1 + 2), so slots
    // 2 to 13.
    void apuracaoEBimestreAnterior()
    {
        RelatorioRcl::Linha l;
        for (int s = 0; s < RelatorioRcl::SLOTS; ++s)
            l.valor[s] = Moeda(1 << s);
        QCOMPARE(RelatorioRcl::apuracao(l), Moeda((1 << 12) - 1));
        QCOMPARE(RelatorioRcl::bimAnterior(l), Moeda((1 << 14) - 4));
    }

    // The first argument passed below is 7. The rows expect that, with a positive F, the deduction
    // is -D capped at F: 60 for D = -60 and 100 for D = -150. With F zero or negative, the 7 comes
    // back unchanged.
    void fundef_data()
    {
        QTest::addColumn<Moeda>("f");
        QTest::addColumn<Moeda>("d");
        QTest::addColumn<Moeda>("esperado");
        QTest::newRow("F 100, D -60") << m("100") << m("-60") << m("60");
        QTest::newRow("F 100, D -150") << m("100") << m("-150") << m("100");
        QTest::newRow("F 0 mantém") << m("0") << m("-150") << m("7");
        QTest::newRow("F negativo mantém") << m("-5") << m("-1") << m("7");
    }
    void fundef()
    {
        QFETCH(Moeda, f);
        QFETCH(Moeda, d);
        QFETCH(Moeda, esperado);
        QCOMPARE(RelatorioRcl::deducaoFundef(m("7"), f, d), esperado);
    }

    // VA rows carry values and TI rows are totals. 00020 becomes 2 + 3 + 4 = 9 in slot 0 and 40 in
    // slot 1, replacing its 99. 00060 is 00010 + 00020: 1 + 9 = 10 and 10 + 40 = 50, so 00020 must
    // be totalled before 00060. 00140 is 5 + 6 + 7 + 8 + 9 + 10 = 45. 00300 is 00060 - 00140: 10 -
    // 45 = -35 and 50 - 1 = 49.
    void totaliza()
    {
        QList<RelatorioRcl::Linha> l{linha("00010", "VA", {1, 10}),    linha("00020", "TI", {99}),
                                     linha("00030", "VA", {2}),        linha("00040", "VA", {3}),
                                     linha("00050", "VA", {4, 40}),    linha("00060", "TI"),
                                     linha("00070", "TI"),             linha("00080", "VA", {5}),
                                     linha("00090", "VA", {6}),        linha("00100", "VA", {7}),
                                     linha("00110", "VA", {8}),        linha("00120", "VA", {9}),
                                     linha("00130", "VA", {10, 1}),    linha("00140", "TI"),
                                     linha("00300", "TI")};
        RelatorioRcl::totalizaTudo(l);
        QCOMPARE(l[1].valor[0], Moeda(9));   // 00020 = 00030..00050 (its own 99 replaced)
        QCOMPARE(l[1].valor[1], Moeda(40));
        QCOMPARE(l[5].valor[0], Moeda(10));  // 00060 = 00010 + 00020
        QCOMPARE(l[5].valor[1], Moeda(50));
        QCOMPARE(l[13].valor[0], Moeda(45)); // 00140 = 00080..00130
        QCOMPARE(l[14].valor[0], Moeda(-35)); // 00300 = 00060 - 00140
        QCOMPARE(l[14].valor[1], Moeda(49));
    }

    void modoIndiretoSoDigitados()
    {
        RelatorioRcl::Entrada e;
        e.ano = 2015;
        e.bimestre = 2;
        // With indirect mode the lines come only from the typed packets, so the test needs no
        // database.
        e.indireta = true; // no connection is touched
        e.digitado = DefinicoesLc101::padraoAnexo3();
        e.digitadoAnterior = DefinicoesLc101::padraoAnexo3();
        // Both packets come from the same default, so the row index found in the current one also
        // addresses the same row in the previous year's packet.
        const int outras = e.digitado.localiza(QStringLiteral("RECEITA"), QStringLiteral("2000.00.00"));
        // Bimester 2 ends in April, so April lands in slot 0. Counting back through March,
        // February and January, December of the year before lands in slot 4, as checked below.
        e.digitado.defineValor(outras, QStringLiteral("ABRIL"), QVariant::fromValue(m("12.34")));
        e.digitadoAnterior.defineValor(outras, QStringLiteral("DEZEMBRO"), QVariant::fromValue(m("1")));
        const QList<RelatorioRcl::Linha> l = RelatorioRcl::calcula(e);
        QCOMPARE(l.size(), 15);
        // Index 12 of the 15 lines is 00130, the row fed by revenue 2000.00.00.
        const auto &o = l[12];
        QCOMPARE(o.id, QStringLiteral("00130"));
        QCOMPARE(o.mes[0], QStringLiteral("Abril"));
        QCOMPARE(o.valor[0], m("12.34"));
        QCOMPARE(o.mes[4], QStringLiteral("Dezembro"));
        QCOMPARE(o.valor[4], m("1"));
        // Only the deduction row holds a value, so 00300 = 00060 - 00140 = 0 - 12.34.
        QCOMPARE(l[14].valor[0], m("-12.34")); // the net revenue
        // 00140 and 00300 are skipped because they total 00130; every other line must stay zero.
        for (const auto &x : l)
            if (x.id != u"00130" && x.id != u"00140" && x.id != u"00300")
                for (const Moeda &v : x.valor)
                    QCOMPARE(v, Moeda());
    }

    // The expected columns run from mes + 1 to mes + 12. May gives columns 6 to 17, which the
    // header spans as June of the year before to May.
    void colunasDtp_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("primeira");
        QTest::addColumn<QString>("periodo");
        QTest::newRow("05") << 5 << 6 << "PODER EXECUTIVO MUNICIPAL - Junho/2014 a Maio/2015";
        QTest::newRow("12") << 12 << 13 << "PODER EXECUTIVO MUNICIPAL - Janeiro/2015 a Dezembro/2015";
        QTest::newRow("01") << 1 << 2 << "PODER EXECUTIVO MUNICIPAL - Fevereiro/2014 a Janeiro/2015";
    }
    void colunasDtp()
    {
        QFETCH(int, mes);
        QFETCH(int, primeira);
        QFETCH(QString, periodo);
        QList<int> esperadas;
        for (int i = primeira; i < primeira + 12; ++i)
            esperadas << i;
        QCOMPARE(RelatorioDtp::colunas(mes), esperadas);
        QCOMPARE(RelatorioDtp::periodo(QStringLiteral("PREFEITURA MUNICIPAL DE X"), mes, 2015), periodo);
    }

    // The rows expect the council to be recognised regardless of case and with or without the
    // accent, and other municipal bodies not to be.
    void poderDaCamara_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<bool>("camara");
        QTest::newRow("prefeitura") << "PREFEITURA MUNICIPAL DE IGARASSU" << false;
        QTest::newRow("CAM") << "CAMARA MUNICIPAL DE IGARASSU" << true;
        QTest::newRow("cam minúsculo") << "camara de vereadores" << true;
        QTest::newRow("CÂM") << "CÂMARA MUNICIPAL" << true;
        QTest::newRow("fundo") << "FUNDO MUNICIPAL DE SAUDE" << false;
    }
    void poderDaCamara()
    {
        QFETCH(QString, entidade);
        QFETCH(bool, camara);
        QCOMPARE(RelatorioDtp::camara(entidade), camara);
        // Only a non-council entity's expense query excludes power '01'.
        const QString sql = RelatorioDtp::sqlDespesa(RelatorioDtp::conector(entidade), QStringLiteral("X=1"));
        QCOMPARE(sql.contains(QStringLiteral("DESDIS.PODER<>'01'")), !camara);
        // Only a council's header starts with the legislative power.
        QCOMPARE(RelatorioDtp::periodo(entidade, 12, 2015).startsWith(QStringLiteral("PODER LEGISLATIVO")), camara);
    }

    void receitaQualificaCodre()
    {
        // The 00240 filter in the default packet names CODRE bare. The receipt query must qualify
        // each use with RECDIS, which the second check confirms by finding no bare " CODRE".
        const QString sql = RelatorioDtp::sqlReceita(DefinicoesLc101::filtroAnx10(QStringLiteral("00240")));
        QVERIFY(sql.contains(QStringLiteral("(RECDIS.CODRE LIKE '1210.29.07%' OR (RECDIS.CODRE LIKE '12%'")));
        QVERIFY(!sql.contains(QStringLiteral(" CODRE")));
        // The file keeps the text as the accounting system has it.
        const PacoteDados p = DefinicoesLc101::padraoAnx10();
        QVERIFY(p.texto(p.localiza(QStringLiteral("ID"), QStringLiteral("00240")), QStringLiteral("FILTRO"))
                    .startsWith(QStringLiteral("AND (CODRE LIKE")));
    }

    void totalizaDtp()
    {
        // Values go into VALOR13 and VALOR1. The expected totals work out as 00100 = 100 + 20 =
        // 120, 00160 = 7 + 3 = 10, 00170 = 120 - 10 = 110, 00044 = 50 + 5 = 55 and 00250 = 55 - 11
        // = 44.
        PacoteDados p = DefinicoesLc101::padraoAnx10();
        // Finds the row by its ID field and writes the amount into field VALOR<campo>.
        const auto poe = [&p](const char *id, int campo, int valor) {
            p.defineValor(p.localiza(QStringLiteral("ID"), QString::fromLatin1(id)), QStringLiteral("VALOR%1").arg(campo),
                          QVariant::fromValue(Moeda(valor)));
        };
        poe("00020", 13, 100);
        poe("00090", 13, 20);
        poe("00120", 13, 7);
        poe("00150", 13, 3);
        poe("00190", 13, 50);
        poe("00210", 13, 5);
        poe("00240", 13, 11);
        // A lone value in column 1 shows that each column is totalled on its own: it reaches 00100
        // and 00170 as 1.
        poe("00020", 1, 1);
        RelatorioDtp::totaliza(p);
        const auto v = [&p](const char *id, int campo) {
            return p.valor(p.localiza(QStringLiteral("ID"), QString::fromLatin1(id)), QStringLiteral("VALOR%1").arg(campo))
                .value<Moeda>();
        };
        QCOMPARE(v("00100", 13), Moeda(120));
        QCOMPARE(v("00160", 13), Moeda(10));
        QCOMPARE(v("00170", 13), Moeda(110));
        QCOMPARE(v("00044", 13), Moeda(55));
        QCOMPARE(v("00250", 13), Moeda(44));
        QCOMPARE(v("00100", 1), Moeda(1));
        QCOMPARE(v("00170", 1), Moeda(1));
    }

    // --- on the demo ----------------------------------------------------------
    void initTestCase()
    {
        // QtTest calls this before every other slot; if it fails, the remaining tests are not run.
        const Execucao d = executa({QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
    }

    // The demo writes these three definition files in binary packet form, recognised from their
    // first four bytes. The packet command still renders each of them as XML.
    void definicoesDaDemoSaoBinarias()
    {
        for (const char *nome : {"LC101_Anexo3_2015.xml", "LC101_Anexo3_2014.xml", "LC101_ANX10.XML"}) {
            QFile f(arq() + QLatin1String(nome));
            QVERIFY2(f.open(QIODevice::ReadOnly), nome);
            QVERIFY(PacoteDados::ehBinario(f.read(4)));
            const Execucao e = executa({QStringLiteral("packet"), f.fileName()});
            QCOMPARE(e.status, 0);
            QVERIFY(e.saida.contains(QStringLiteral("<DATAPACKET")));
        }
        const Execucao e = executa({QStringLiteral("packet"), arq() + QStringLiteral("LC101_Anexo3_2015.xml")});
        // The rendering keeps the row's code and the Money subtype of its fields.
        QVERIFY(e.saida.contains(QStringLiteral("RECEITA=\"0500.00.00\"")));
        QVERIFY(e.saida.contains(QStringLiteral("fieldtype=\"r8\" SUBTYPE=\"Money\"")));
    }

    void rclAbril()
    {
        const QString pdf = m_pasta.filePath(QStringLiteral("rcl.pdf"));
        const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("report"), QStringLiteral("rcl"),
                                    QStringLiteral("--month"), QStringLiteral("04"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const QString texto = textoPdf(pdf);
        QVERIFY(texto.contains(QStringLiteral("RECEITA CORRENTE LÍQUIDA")));
        QVERIFY(texto.contains(QStringLiteral("2º BIMESTRE DE 2015")));

        // Recomputes April's revenue straight from the database, leaving out the A and L classes,
        // as the figure for direct administration.
        ConexaoFirebird c;
        c.parametros.banco = arq() + QStringLiteral("VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        c.parametros.charset = QStringLiteral("WIN1252");
        c.conecta();
        Consulta q(c, QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA "
                                     "JOIN VINCODIGO V ON V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO "
                                     "WHERE F.CODRE LIKE '1%' AND V.CLASSE <> 'A' AND V.CLASSE <> 'L' "
                                     "AND EXTRACT(MONTH FROM R.DTLAN) = 4"));
        q.abre();
        QVERIFY(q.proximo());
        const Moeda abril = q.moeda(0);
        q.fecha();
        c.desconecta(); // the embedded database opens in one process at a time
        QVERIFY(abril > Moeda());
        QString linhaDireta;
        // Keeps the last line that mentions direct administration; an empty line yields one field
        // and fails the size check.
        for (const QString &l : texto.split(u'\n'))
            if (l.contains(QStringLiteral("ADMINISTRACAO DIRETA")))
                linhaDireta = l;
        // April is the last month column before the two totals.
        const QStringList campos = linhaDireta.simplified().split(u' ');
        QVERIFY2(campos.size() >= 3, qPrintable(linhaDireta));
        QCOMPARE(campos[campos.size() - 3], impresso(abril));

        PacoteDados resultado;
        // Reads back the bimester 2 result file and expects it in binary form, with April's figure
        // in field MES of its first row.
        resultado.carrega(arq() + QStringLiteral("LC101_RCL2.XML"));
        QCOMPARE(resultado.formaLida(), PacoteDados::Forma::Binaria);
        QVERIFY(resultado.indiceCampo(QStringLiteral("MES")) >= 0);
        QVERIFY(resultado.indiceCampo(QStringLiteral("MES13")) >= 0);
        QCOMPARE(resultado.valor(0, QStringLiteral("MES")).value<Moeda>(), abril);

        // The SAAE's own revenue, under its autarchy's source, in April.
        const Moeda autarquias = somaNaDemo(
            arq() + QStringLiteral("VORA2015.FDB"),
            QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA "
                           "JOIN VINCODIGO V ON V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO "
                           "WHERE F.CODRE LIKE '1%' AND V.CLASSE = 'A' AND V.TIPO = 'A' "
                           "AND EXTRACT(MONTH FROM R.DTLAN) = 4"));
        QVERIFY(autarquias > Moeda());
        QCOMPARE(figuraDaLinha(texto, QStringLiteral("Autarquias"), 2), impresso(autarquias));

        // The December run overwrites the same PDF and must switch the header to the sixth
        // bimester.
        const Execucao dez = executa({QStringLiteral("--home"), demo(), QStringLiteral("report"), QStringLiteral("rcl"),
                                      QStringLiteral("--month"), QStringLiteral("12"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(dez.status, 0);
        QVERIFY(textoPdf(pdf).contains(QStringLiteral("6º BIMESTRE DE 2015")));
    }

    // Cuts the previous year's definition file to half its size. The run must then exit with 3,
    // name the file, write no PDF and leave the file exactly as it found it.
    void rclComDefinicaoIlegivel()
    {
        const QString arquivo = arq() + QStringLiteral("LC101_Anexo3_2014.xml");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        f.close();
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original.left(original.size() / 2));
        f.close();
        const QString pdf = m_pasta.filePath(QStringLiteral("rcl-ruim.pdf"));
        const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("report"), QStringLiteral("rcl"),
                                    QStringLiteral("--month"), QStringLiteral("04"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(e.status, 3);
        QVERIFY2(e.erros.contains(QStringLiteral("LC101_Anexo3_2014.xml")), qPrintable(e.erros));
        // No PDF may be left behind when a definition cannot be read.
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), original.left(original.size() / 2));
        f.close();
        // Restores the file for the later tests; a failed check above returns from the slot before
        // this point.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
    }

    void dtp()
    {
        const QString pdf = m_pasta.filePath(QStringLiteral("dtp.pdf"));
        const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("report"), QStringLiteral("dtp"),
                                    QStringLiteral("--month"), QStringLiteral("05"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const QString texto = textoPdf(pdf);
        // The May header covers June of the year before to May, over two pages.
        QVERIFY(texto.contains(QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS")));
        QVERIFY(texto.contains(QStringLiteral("PODER EXECUTIVO MUNICIPAL - Junho/2014 a Maio/2015")));
        QVERIFY(texto.contains(QStringLiteral("Página 02 de 02")));

        ConexaoFirebird c;
        c.parametros.banco = arq() + QStringLiteral("VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        c.parametros.charset = QStringLiteral("WIN1252");
        c.conecta();
        // Active personnel in May: categories 3.1.__.11 outside power '01', with a NULL sum read
        // as zero.
        Consulta q(c, QStringLiteral("SELECT SUM(H.VADEM) FROM DESPES H JOIN DESDIS ON DESDIS.FICHA = H.FICHA "
                                     "WHERE DESDIS.PODER <> '01' AND H.CATEC LIKE '3.1.__.11%' "
                                     "AND EXTRACT(MONTH FROM H.DATAE) = 5"));
        q.abre();
        QVERIFY(q.proximo());
        const Moeda maio = q.nulo(0) ? Moeda() : q.moeda(0);
        q.fecha();
        c.desconecta();
        QString linhaAtivo;
        for (const QString &l : texto.split(u'\n'))
            if (l.contains(QStringLiteral("Despesas com Pessoal Ativo")))
                linhaAtivo = l;
        const QStringList campos = linhaAtivo.simplified().split(u' ');
        QVERIFY2(campos.size() >= 2, qPrintable(linhaAtivo));
        // The last field on the row is the totals column, so May is the one before it.
        QCOMPARE(campos[campos.size() - 2], impresso(maio)); // May, then "Totais"
        // The May run must create neither of these two files.
        QVERIFY(!QFileInfo::exists(arq() + QStringLiteral("LC101_ANX10C.XML")));
        QVERIFY(!QFileInfo::exists(arq() + QStringLiteral("LC101_DP05.XML")));
        // A deduction row: the judgments of earlier periods, in May.
        const Moeda judiciais = somaNaDemo(
            arq() + QStringLiteral("VORA2015.FDB"),
            QStringLiteral("SELECT SUM(H.VADEM) FROM DESPES H JOIN DESDIS ON DESDIS.FICHA = H.FICHA "
                           "WHERE DESDIS.PODER <> '01' AND H.CATEC LIKE '3.1.__.91%' AND DESDIS.TIPO = 'DJ' "
                           "AND EXTRACT(MONTH FROM H.DATAE) = 5"));
        QVERIFY(judiciais > Moeda());
        QCOMPARE(figuraDaLinha(texto, QStringLiteral("Decisão Judicial de Compet."), 1), impresso(judiciais));

        const Execucao dez = executa({QStringLiteral("--home"), demo(), QStringLiteral("report"), QStringLiteral("dtp"),
                                      QStringLiteral("--month"), QStringLiteral("12"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(dez.status, 0);
        QVERIFY(textoPdf(pdf).contains(QStringLiteral("Janeiro/2015 a Dezembro/2015")));

        // The April run must leave LC101_DP04.XML in binary form and still no LC101_ANX10C.XML.
        const Execucao abr = executa({QStringLiteral("--home"), demo(), QStringLiteral("report"), QStringLiteral("dtp"),
                                      QStringLiteral("--month"), QStringLiteral("04"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(abr.status, 0);
        QFile dp(arq() + QStringLiteral("LC101_DP04.XML"));
        QVERIFY(dp.open(QIODevice::ReadOnly));
        QVERIFY(PacoteDados::ehBinario(dp.read(4)));
        QVERIFY(!QFileInfo::exists(arq() + QStringLiteral("LC101_ANX10C.XML")));
    }

    // Without --month, each report exits with 2 and asks for the reference month.
    void semMes()
    {
        for (const char *nome : {"rcl", "dtp"}) {
            const Execucao e = executa({QStringLiteral("--home"), demo(), QStringLiteral("report"),
                                        QString::fromLatin1(nome), QStringLiteral("--pdf"),
                                        m_pasta.filePath(QStringLiteral("x.pdf"))});
            QCOMPARE(e.status, 2);
            QVERIFY(e.erros.contains(QStringLiteral("Escolha o Mês de Referência !")));
        }
    }
};

// Runs the tests under a QCoreApplication; no GUI is needed because PDFs are only read back as
// text.
QTEST_GUILESS_MAIN(TesteLc101)
#include "tst_lc101.moc"
