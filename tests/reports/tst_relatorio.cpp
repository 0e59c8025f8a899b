/*
 * Checks the report model and its PDF printing: how a cell is formatted by its column's format,
 * how group subtotals and the grand total are summed, how the client header is built, and how
 * pages come out. Reports are built by hand or taken from RelatorioExemplo, written with gravaPdf,
 * or with RenderizadorRelatorio for a page range, and then read back as text through pdftotext,
 * one string per page. Expected sums are recomputed from the report's items instead of being read
 * from its own totals. The whole case is skipped when pdftotext is not on the PATH.
 */
#include "reports/Relatorio.h"
#include "reports/RelatorioExemplo.h"
#include "reports/RenderizadorRelatorio.h"
#include "shell/ErroLumar.h"

#include <QDate>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Formato = Relatorio::Formato;
using TipoItem = Relatorio::TipoItem;

namespace {

// The text of a PDF as pdftotext reads it, one entry per page.
QStringList paginasDoPdf(const QString &caminho)
{
    // -layout keeps each printed line on one text line and -enc UTF-8 keeps the accents; output
    // goes to standard output.
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), caminho, QStringLiteral("-")});
    // A run that takes more than 60 seconds or exits non-zero gives an empty list, which then
    // fails the callers' page-count comparisons.
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0)
        return {};
    // pdftotext ends every page with a form feed, so three pages split into four pieces; the empty
    // last piece is dropped.
    QStringList paginas = QString::fromUtf8(processo.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The lines of the text that contain `trecho`, spaces squeezed.
QStringList linhasCom(const QString &texto, const QString &trecho)
{
    QStringList achadas;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        // simplified squeezes the runs of spaces that the layout puts between columns, so "Total
        // 1,00" compares as "Total 1,00".
        if (linha.contains(trecho))
            achadas.append(linha.simplified());
    }
    return achadas;
}

}

class TesteRelatorio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase skips every test function in the class.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void formata_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("esperado");
        const int moeda = int(Formato::Moeda);
        auto m = [](const char *t) { return QVariant::fromValue(Moeda::deTexto(QString::fromLatin1(t))); };
        // Money columns group thousands with '.' and use ',' for decimals, with casas giving the
        // number of decimal places.
        QTest::newRow("thousands dot, decimal comma") << m("1234.56") << moeda << 2 << "1.234,56";
        QTest::newRow("millions, negative") << m("-1234567.891") << moeda << 2 << "-1.234.567,89";
        // Halves round away from zero, and the carry can add a group: 999.995 becomes 1.000,00.
        QTest::newRow("rounds half away from zero into a new group") << m("999.995") << moeda << 2 << "1.000,00";
        // A negative value that rounds to zero prints without a minus sign.
        QTest::newRow("negative that rounds to zero has no sign") << m("-0.004") << moeda << 2 << "0,00";
        QTest::newRow("zero") << m("0") << moeda << 2 << "0,00";
        QTest::newRow("three digits, no dot") << m("-999.5") << moeda << 2 << "-999,50";
        QTest::newRow("four decimals") << m("1234.5678") << moeda << 4 << "1.234,5678";
        // Integers, doubles and numeric text in a money column are printed as money; other text
        // passes through unchanged, and a null cell prints nothing.
        QTest::newRow("integer in a money column") << QVariant(1500000) << moeda << 2 << "1.500.000,00";
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet it prints 0,30 at two places.
        QTest::newRow("double in a money column") << QVariant(0.1 + 0.2) << moeda << 2 << "0,30";
        QTest::newRow("numeric text in a money column") << QVariant(QStringLiteral("1234.5")) << moeda << 2 << "1.234,50";
        QTest::newRow("other text in a money column") << QVariant(QStringLiteral("isento")) << moeda << 2 << "isento";
        QTest::newRow("null money cell") << QVariant() << moeda << 2 << "";
        // Integer columns get no thousands dot, even for a 14-digit number.
        QTest::newRow("integer: no thousands dot (years, codes)") << QVariant(2023) << int(Formato::Inteiro) << 0 << "2023";
        QTest::newRow("big integer") << QVariant(qlonglong(11222333000181)) << int(Formato::Inteiro) << 0 << "11222333000181";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << int(Formato::Data) << 0 << "05/03/2024";
        // A date-time prints only its date, and an invalid date prints nothing.
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59))) << int(Formato::Data) << 0 << "31/12/2024";
        QTest::newRow("invalid date") << QVariant(QDate()) << int(Formato::Data) << 0 << "";
        QTest::newRow("accented text") << QVariant(QStringLiteral("Secretaria de Saúde")) << int(Formato::Texto) << 0 << "Secretaria de Saúde";
        // A money value in a text column is still printed as money, with the column's decimal
        // places.
        QTest::newRow("money in a text column") << m("-42.1") << int(Formato::Texto) << 2 << "-42,10";
    }
    void formata()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, formato);
        QFETCH(int, casas);
        QFETCH(QString, esperado);
        Relatorio::Coluna coluna;
        coluna.formato = Formato(formato);
        coluna.casas = casas;
        // The static formata takes a Coluna directly; the member overload used elsewhere takes a
        // column index of the report.
        QCOMPARE(Relatorio::formata(valor, coluna), esperado);
    }

    // Subtotals per nested group and the grand total: only the totalled
    // columns, only counted rows, exactly.
    void totaisDeGrupos()
    {
        Relatorio r;
        r.adicionaColuna(QStringLiteral("Conta"), 2);
        // adicionaColuna returns the new column's index. The last argument, true, makes Débito and
        // Crédito totalled; Saldo is money but not totalled, so its group sums stay a default
        // Moeda and its footer cells print empty.
        const int debito = r.adicionaColuna(QStringLiteral("Débito"), 1, Formato::Moeda, true);
        const int credito = r.adicionaColuna(QStringLiteral("Crédito"), 1, Formato::Moeda, true);
        const int saldo = r.adicionaColuna(QStringLiteral("Saldo"), 1, Formato::Moeda);
        auto m = [](const char *t) { return QVariant::fromValue(Moeda::deTexto(QString::fromLatin1(t))); };

        r.iniciaGrupo(QStringLiteral("Banco: 001"));
        r.iniciaGrupo(QStringLiteral("Conta: 1234-5"));
        // The opening balance is printed but not summed, so account 1's debit is 0.1 + 0.2 = 0.3,
        // not 5000.3.
        r.adicionaLinha({QStringLiteral("Saldo Anterior"), m("5000"), QVariant(), m("5000")},
                        Relatorio::OpcaoLinha::ForaDoTotal);
        r.adicionaLinha({QStringLiteral("a"), m("0.1"), QVariant(), m("1")});
        r.adicionaLinha({QStringLiteral("b"), m("0.2"), m("1234.56"), m("2")});
        // fechaGrupo returns the closed group's sums, one per column index.
        const QList<Moeda> conta1 = r.fechaGrupo(QStringLiteral("Total . ."));
        r.iniciaGrupo(QStringLiteral("Conta: 9876-0"));
        // The integer 7 is summed as money, while text in the credit column adds nothing, so the
        // bank's credit stays 1234.56.
        r.adicionaLinha({QStringLiteral("c"), QVariant(7), QStringLiteral("não é número"), m("3")});
        const QList<Moeda> conta2 = r.fechaGrupo(QStringLiteral("Total . ."));
        // Closing the outer group adds both accounts: 0.3 + 7 = 7.3 debit.
        const QList<Moeda> banco = r.fechaGrupo(QStringLiteral("Total do Banco"));
        r.adicionaTotalGeral(QStringLiteral("Total Geral . ."));

        QCOMPARE(conta1.value(debito), Moeda::deTexto(u"0.3"));
        QCOMPARE(conta1.value(credito), Moeda::deTexto(u"1234.56"));
        QCOMPARE(conta1.value(saldo), Moeda());
        QCOMPARE(conta2.value(debito), Moeda(7));
        QCOMPARE(banco.value(debito), Moeda::deTexto(u"7.3"));
        QCOMPARE(banco.value(credito), Moeda::deTexto(u"1234.56"));
        QCOMPARE(r.totalGeral(debito), Moeda::deTexto(u"7.3"));
        // After every group is closed, another fechaGrupo returns an empty list.
        QCOMPARE(r.gruposAbertos(), 0);
        QVERIFY(r.fechaGrupo().isEmpty());

        // The footer rows carry the label and the sums, inside their group.
        QStringList rotulos;
        QStringList totaisDebito;
        // Rotulada items are the footers, in the order their groups closed, with the grand total
        // last.
        for (const Relatorio::Item &item : r.itens()) {
            if (item.tipo != TipoItem::Rotulada)
                continue;
            rotulos << item.texto;
            totaisDebito << r.formata(item.valores.value(debito), debito);
            QVERIFY(r.formata(item.valores.value(saldo), saldo).isEmpty());
        }
        QCOMPARE(rotulos, (QStringList{"Total . .", "Total . .", "Total do Banco", "Total Geral . ."}));
        QCOMPARE(totaisDebito, (QStringList{"0,30", "7,00", "7,30", "7,30"}));
        // The bank's footer comes before its FimGrupo item, so a footer belongs to its group, and
        // the grand total follows all groups.
        QCOMPARE(r.itens().back().tipo, TipoItem::Rotulada);
        QCOMPARE(r.itens().at(r.itens().size() - 2).tipo, TipoItem::FimGrupo);
    }

    void cabecalhoCliente_data()
    {
        QTest::addColumn<QStringList>("dados");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("complete") << QStringList{"2024", "PREFEITURA MUNICIPAL DE X", "Rua A, 1", "11.222.333/0001-81"}
                                  << QStringList{"Exercício: 2024", "PREFEITURA MUNICIPAL DE X", "Rua A, 1", "11.222.333/0001-81"};
        QTest::newRow("no address, padded name") << QStringList{"2023", "  CAMARA MUNICIPAL  ", "", "12.345.678/0001-95"}
                                                 << QStringList{"Exercício: 2023", "CAMARA MUNICIPAL", "12.345.678/0001-95"};
    }
    void cabecalhoCliente()
    {
        QFETCH(QStringList, dados);
        QFETCH(QStringList, linhas);
        Relatorio r;
        // Arguments are the year, the name, the address and the tax number; the year gets an
        // "Exercício: " prefix, the name is trimmed, and an empty address adds no line.
        r.adicionaCabecalhoCliente(dados[0], dados[1], dados[2], dados[3]);
        QStringList lidas;
        for (const Relatorio::LinhaCabecalho &l : r.linhasCabecalho()) {
            lidas << l.texto;
            // Only the name line, compared after trimming, is marked as highlighted.
            QCOMPARE(l.destaque, l.texto == dados[1].trimmed());
        }
        QCOMPARE(lidas, linhas);
    }

    // The example report printed to PDF: every page has the page header, the
    // column captions and its number; groups, subtotals and the grand total
    // are there with the values summed here, and groups go on over page
    // breaks under their captions.
    void pdfDoExemplo()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("exemplo.pdf"));
        const Relatorio r = RelatorioExemplo();
        // gravaPdf returns the number of pages written; the example report must fill at least
        // three.
        const int paginas = gravaPdf(r, caminho);
        QVERIFY2(paginas >= 3, qPrintable(QString::number(paginas)));

        const QStringList texto = paginasDoPdf(caminho);
        QCOMPARE(texto.size(), paginas);
        const QString tudo = texto.join(QLatin1Char('\n'));

        for (int i = 0; i < paginas; ++i) {
            const QString &pagina = texto.at(i);
            for (const char *trecho : {"DEMONSTRATIVO DE DESPESAS EMPENHADAS POR UNIDADE", "ESTADO DE PERNAMBUCO",
                                       "Exercício: 2024", "PREFEITURA MUNICIPAL DE VILA ESPERANÇA DO AGRESTE",
                                       "Rua da Conceição, 123 - Centro", "11.222.333/0001-81",
                                       "Período: 01/01/2024 até 31/03/2024", "Histórico", "Empenhado", "Execução"})
                QVERIFY2(pagina.contains(QString::fromUtf8(trecho)), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(QString::fromUtf8(trecho))));
            // Each page has one page-number line, such as "Página 2 de 3" on the second of three
            // pages.
            QCOMPARE(linhasCom(pagina, QStringLiteral("Página ")).size(), 1);
            QVERIFY2(pagina.contains(Relatorio::textoPagina(i + 1, paginas)), qPrintable(pagina.right(200)));
        }
        QVERIFY(texto.first().contains(QStringLiteral("Página 1 de %1").arg(paginas)));
        QVERIFY(texto.last().contains(QStringLiteral("Página %1 de %1").arg(paginas)));

        // Sums computed from the rows, apart from the report's own counters.
        const int empenhado = 4;
        // The example report's Empenhado and Pago columns are at indexes 4 and 5.
        const int pago = 5;
        QStringList legendas;
        QList<std::pair<Moeda, Moeda>> somasGrupos;
        Moeda geralEmpenhado;
        Moeda geralPago;
        for (const Relatorio::Item &item : r.itens()) {
            // An InicioGrupo item carries its caption in its first value; each one opens a new
            // pair of sums, which the detail rows that follow add into.
            if (item.tipo == TipoItem::InicioGrupo) {
                legendas << item.valores.value(0).toString();
                somasGrupos.append({Moeda(), Moeda()});
            } else if (item.tipo == TipoItem::Detalhe) {
                const Moeda e = Relatorio::paraMoeda(item.valores.value(empenhado));
                const Moeda p = Relatorio::paraMoeda(item.valores.value(pago));
                somasGrupos.last().first += e;
                somasGrupos.last().second += p;
                geralEmpenhado += e;
                geralPago += p;
            }
        }
        QCOMPARE(legendas.size(), 3);
        for (const QString &legenda : legendas)
            QVERIFY2(tudo.contains(legenda), qPrintable(legenda));
        QVERIFY(tudo.contains(QStringLiteral("Secretaria de Saúde")));

        const QStringList subtotais = linhasCom(tudo, QStringLiteral("Total da Unidade"));
        // The subtotal lines, in page order, must match the per-group sums in the order the groups
        // began.
        QCOMPARE(subtotais.size(), 3);
        for (int g = 0; g < 3; ++g) {
            const QString esperado = QStringLiteral("Total da Unidade %1 %2")
                    .arg(Relatorio::formataMoeda(somasGrupos[g].first), Relatorio::formataMoeda(somasGrupos[g].second));
            QCOMPARE(subtotais[g], esperado);
        }
        QVERIFY(geralEmpenhado > Moeda(1000000)); // thousands dots are exercised
        // The grand total appears only on the last page, once, with both column sums.
        QCOMPARE(linhasCom(texto.last(), QStringLiteral("Total Geral")),
                 QStringList{QStringLiteral("Total Geral %1 %2").arg(Relatorio::formataMoeda(geralEmpenhado),
                                                                    Relatorio::formataMoeda(geralPago))});
        QVERIFY(texto.last().contains(QStringLiteral("Ana Beatriz Figueirôa")));
        // No page holds a subtotal without one of the rows it sums.
        for (const QString &pagina : texto) {
            const qsizetype total = pagina.indexOf(QStringLiteral("Total da Unidade"));
            if (total >= 0)
                QVERIFY(pagina.left(total).contains(QRegularExpression(QStringLiteral("\\d{5}/2024"))));
        }

        // A group that runs over a page break: its caption, marked as a
        // continuation, heads the next page right under the column captions.
        int continuacoes = 0;
        // The first page cannot hold a continuation, so the search starts at the second.
        for (int i = 1; i < paginas; ++i) {
            const QStringList linhas = texto.at(i).split(QLatin1Char('\n'));
            const qsizetype posContinuacao = linhas.indexOf(QRegularExpression(QStringLiteral(".*\\(continuação\\).*")));
            if (posContinuacao < 0)
                continue;
            ++continuacoes;
            const QString linha = linhas.at(posContinuacao).trimmed();
            const QString legenda = linha.left(linha.indexOf(QStringLiteral(" (continuação)")));
            QVERIFY2(legendas.contains(legenda), qPrintable(linha));
            // The caption before " (continuação)" must be one of the three groups and must already
            // appear on the previous page.
            QVERIFY2(texto.at(i - 1).contains(legenda), "the group began on an earlier page");
            const qsizetype posTitulos = linhas.indexOf(QRegularExpression(QStringLiteral(".*Histórico.*")));
            // The column captions line comes first, and no line with "/2024" (a detail row) may
            // sit between it and the continuation caption.
            QVERIFY(posTitulos >= 0 && posTitulos < posContinuacao);
            for (qsizetype j = posTitulos + 1; j < posContinuacao; ++j)
                QVERIFY2(!linhas.at(j).contains(QStringLiteral("/2024")), "no row between captions and continuation");
        }
        QVERIFY(continuacoes >= 2);
    }

    // Each group on a page of its own when asked; an explicit page break.
    void quebraDePagina()
    {
        Relatorio r;
        r.setTitulo(QStringLiteral("EXTRATO DE CONTAS CORRENTES"));
        r.adicionaColuna(QStringLiteral("Histórico"), 3);
        r.adicionaColuna(QStringLiteral("Valor"), 1, Formato::Moeda, true);
        for (const char *conta : {"Conta: 1111-1", "Conta: 2222-2"}) {
            // The second argument, true, starts each group on a new page; a group started this way
            // is not marked as a continuation.
            r.iniciaGrupo(QString::fromLatin1(conta), true);
            r.adicionaLinha({QStringLiteral("Depósito"), QVariant(10)});
            r.fechaGrupo(QStringLiteral("Total . ."));
        }
        // The explicit break puts the grand total alone on page 3: two rows of 10 give 20,00.
        r.adicionaQuebraPagina();
        r.adicionaTotalGeral(QStringLiteral("Total Geral . ."));

        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("contas.pdf"));
        QCOMPARE(gravaPdf(r, caminho), 3);
        const QStringList texto = paginasDoPdf(caminho);
        QCOMPARE(texto.size(), 3);
        QVERIFY(texto[0].contains(QStringLiteral("Conta: 1111-1")) && !texto[0].contains(QStringLiteral("2222-2")));
        QVERIFY(texto[1].contains(QStringLiteral("Conta: 2222-2")) && !texto[1].contains(QStringLiteral("(continuação)")));
        QCOMPARE(linhasCom(texto[2], QStringLiteral("Total Geral")), QStringList{QStringLiteral("Total Geral . . 20,00")});
    }

    // Printing a range of pages: the pages asked for, numbered as in the
    // whole report.
    void intervaloDePaginas()
    {
        const Relatorio r = RelatorioExemplo();
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("intervalo.pdf"));
        int total = 0;
        {
            // The inner block ends the writer before pdftotext reads the file. The page is set up
            // on the writer before drawing.
            QPdfWriter escritor(caminho);
            escritor.setResolution(300);
            RenderizadorRelatorio renderizador(r);
            renderizador.configuraPagina(escritor);
            // Only pages 2 and 3 are drawn, but the return value is the whole report's page count,
            // so their numbers read "Página 2 de N" and "Página 3 de N".
            total = renderizador.desenha(escritor, 2, 3);
        }
        QVERIFY(total >= 3);
        const QStringList texto = paginasDoPdf(caminho);
        QCOMPARE(texto.size(), 2);
        QVERIFY(texto[0].contains(Relatorio::textoPagina(2, total)));
        QVERIFY(texto[1].contains(Relatorio::textoPagina(3, total)));
    }

    // A closing note longer than a page goes on over the next pages, whole.
    void textoLongo()
    {
        Relatorio r;
        r.setTitulo(QStringLiteral("NOTA"));
        QStringList frases;
        // Zero-padding to three digits gives every sentence a unique number, from 001 to 400;
        // joining them makes one paragraph long enough to span pages.
        for (int i = 1; i <= 400; ++i)
            frases << QStringLiteral("Frase número %1 da nota de encerramento.").arg(i, 3, 10, QLatin1Char('0'));
        r.adicionaTexto(frases.join(QLatin1Char(' ')));

        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("nota.pdf"));
        const int paginas = gravaPdf(r, caminho);
        QVERIFY(paginas >= 2);
        // Joining the pages and squeezing whitespace keeps line and page breaks from splitting the
        // phrases searched for; finding sentence 400 whole shows that nothing was cut.
        const QString tudo = paginasDoPdf(caminho).join(QLatin1Char(' ')).simplified();
        QVERIFY(tudo.contains(QStringLiteral("Frase número 001")));
        QVERIFY(tudo.contains(QStringLiteral("Frase número 400 da nota de encerramento.")));
        QVERIFY(tudo.contains(Relatorio::textoPagina(paginas, paginas)));
    }

    // An amount wider than its column prints whole on one line.
    void numeroLargoNumaLinha()
    {
        Relatorio r;
        // The description takes most of the width and the amount column is narrow, so the
        // 19-character amount is wider than its column.
        r.adicionaColuna(QStringLiteral("Descrição"), 12);
        r.adicionaColuna(QStringLiteral("Valor"), 1, Formato::Moeda);
        r.adicionaColuna(QStringLiteral("Data"), 1, Formato::Data);
        r.adicionaLinha({QStringLiteral("Dívida fundada"), QVariant::fromValue(Moeda::deTexto(u"-123456789012.34")),
                         QDate(2024, 2, 29)});
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("largo.pdf"));
        QCOMPARE(gravaPdf(r, caminho), 1);
        QCOMPARE(linhasCom(paginasDoPdf(caminho).value(0), QStringLiteral("Dívida")),
                 QStringList{QStringLiteral("Dívida fundada -123.456.789.012,34 29/02/2024")});
    }

    // Two row lists beside each other: row i of each on line i, the shorter
    // side blank below its last row; the right side's rows take the columns
    // after the left side's, whatever the left rows hold.
    void ladoALado()
    {
        Relatorio r;
        for (const char *lado : {"Receita", "Despesa"}) {
            r.adicionaColuna(QString::fromLatin1(lado), 3);
            r.adicionaColuna(QStringLiteral("R$"), 1, Formato::Moeda, true);
        }
        // Columns 0 and 1 form the left side and columns 2 and 3 the right side.
        r.setDivisoria(2);
        const auto moeda = [](int v) { return QVariant::fromValue(Moeda(v)); };
        r.adicionaLadoALado({{QStringLiteral("Tributária"), moeda(10)}, {QStringLiteral("Patrimonial")}},
                            {{QStringLiteral("Saúde"), moeda(7)}, {QStringLiteral("Educação"), moeda(5)},
                             {QStringLiteral("Cultura"), moeda(1)}},
                            2);
        // Three items, as many as the longer side; the short left row "Patrimonial" gets a null
        // amount and the third line's left side is empty.
        QCOMPARE(r.itens().size(), size_t(3));
        QCOMPARE(r.itens()[1].valores, (QVariantList{QStringLiteral("Patrimonial"), QVariant(), QStringLiteral("Educação"),
                                                     moeda(5)}));
        QCOMPARE(r.itens()[2].valores.mid(0, 3), (QVariantList{QVariant(), QVariant(), QStringLiteral("Cultura")}));
        // Each side's amount column is totalled on its own: 10 on the left and 7 + 5 + 1 = 13 on
        // the right.
        QCOMPARE(r.totalGeral(1), Moeda(10));
        QCOMPARE(r.totalGeral(3), Moeda(13));
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("lados.pdf"));
        QCOMPARE(gravaPdf(r, caminho), 1);
        const QString pagina = paginasDoPdf(caminho).value(0);
        // Row 1 of each side shares one printed line; the third line holds only the right side's
        // row.
        QCOMPARE(linhasCom(pagina, QStringLiteral("Saúde")), QStringList{QStringLiteral("Tributária 10,00 Saúde 7,00")});
        QCOMPARE(linhasCom(pagina, QStringLiteral("Cultura")), QStringList{QStringLiteral("Cultura 1,00")});
    }

    // An empty report prints one page with its header.
    void relatorioVazio()
    {
        Relatorio r;
        r.setTitulo(QStringLiteral("RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES"));
        r.adicionaColuna(QStringLiteral("Conta"), 1);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("vazio.pdf"));
        // Even with no rows, one page is printed with the title and "Página 1 de 1".
        QCOMPARE(gravaPdf(r, caminho), 1);
        const QStringList texto = paginasDoPdf(caminho);
        QCOMPARE(texto.size(), 1);
        QVERIFY(texto[0].contains(r.titulo()));
        QVERIFY(texto[0].contains(QStringLiteral("Página 1 de 1")));
    }

    // A file that cannot be written is an error that names it.
    void arquivoQueNaoPodeSerGravado()
    {
        QTemporaryDir pasta;
        // The "nao/existe" folders are never created, so the write cannot succeed.
        const QString caminho = pasta.filePath(QStringLiteral("nao/existe/relatorio.pdf"));
        try {
            gravaPdf(RelatorioExemplo(1, 2), caminho);
            QFAIL("no error");
        } catch (const ErroArquivo &e) {
            // The error carries the exact path asked for, and its message begins with the fixed
            // "could not write" text.
            QCOMPARE(e.caminho(), caminho);
            QVERIFY(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
        }
        // A failed write leaves no file behind.
        QVERIFY(!QFile::exists(caminho));
    }
};

QTEST_MAIN(TesteRelatorio)
#include "tst_relatorio.moc"
