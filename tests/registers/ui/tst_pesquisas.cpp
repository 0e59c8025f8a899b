/*
 * Exercises the company, link and account search windows, and the FiltroPesquisa and FiltroContas
 * filters behind them, against rows seeded once in initTestCase. The helpers at the top read grid
 * columns and headers by their titles and answer modal windows from a zero-delay timer. Each test
 * builds its own window and waits for it to be exposed. It then acts on the window with QTest
 * mouse and key events and checks the dialog result, the dataset row an opener would read, and the
 * message boxes DialogoGravador recorded. The chosen account is shared between windows, so init
 * clears it before every test.
 */
#include "DialogoGravador.h"
#include "SistemaTeste.h"

#include "registers/FiltroContas.h"
#include "registers/FiltroPesquisa.h"
#include "registers/ui/TFrmPesquisaEmpresa.h"
#include "registers/ui/TFrmPesquisaVinculo.h"
#include "registers/ui/TFrmpesqconta.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Title that every expected warning box carries, compared through Caixa in nenhumVinculoEscolhido
// and grupoECodigoInexistentes.
const QString ATENCAO = QStringLiteral("Atenção");

// Texts of the rows a grid shows in one column, top to bottom.
QStringList coluna(const QTableView &grade, const QString &titulo)
{
    const QAbstractItemModel *m = grade.model();
    // Finds the column by its header text, not by position, so the check still holds if columns
    // move or are hidden; the first match stops the loop.
    int c = 0;
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString() != titulo)
        ++c;
    QStringList r;
    // Reads through the model, not the view, so rows scrolled out of sight are still read; rows
    // come in model order, which the sort and filter checks rely on.
    for (int l = 0; l < m->rowCount(); ++l)
        r << m->index(l, c).data().toString();
    return r;
}

// Titles of the visible columns, in the order the grid shows them.
QStringList titulosVisiveis(const QTableView &grade)
{
    const QHeaderView *h = grade.horizontalHeader();
    QStringList r;
    // count() includes hidden sections. logicalIndex maps visual position v back to the model
    // column, so a moved section is listed where it is shown, and hidden ones are skipped.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c))
            r << grade.model()->headerData(c, Qt::Horizontal).toString();
    }
    return r;
}

// Answers the next modal window with `acao` once it is up.
template<typename Janela>
void responde(std::function<void(Janela &)> acao)
{
    // A zero-delay single shot runs on the next pass of the event loop. When the call that follows
    // opens a modal window with its own loop, that pass happens inside it, so activeModalWidget is
    // the new window. The lambda copies acao because it outlives this call.
    QTimer::singleShot(0, [acao] {
        auto *janela = qobject_cast<Janela *>(QApplication::activeModalWidget());
        // On failure QVERIFY records it and returns from the lambda only, so acao is skipped and
        // the test goes on to its own checks.
        QVERIFY(janela);
        acao(*janela);
    });
}

}

// Qt Test runs the private slots in declaration order: initTestCase once first, init before each
// test, and each _data slot feeds rows to the test of the same name.
class TestePesquisas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaTeste> m_sistema;
    // Owns the data module whose Conexao receives the seeded rows and serves the search windows;
    // it is created after m_sistema and released before it.
    std::unique_ptr<Tdm> m_dm;

private slots:
    void initTestCase()
    {
        // The program folder comes from the test system and is set before Tdm is made;
        // DataModuleCreate runs before Conexao is used.
        m_sistema = std::make_unique<SistemaTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
        ConexaoFirebird &c = m_dm->Conexao;
        // Companies go in out of key order (2, 1, 3), so the 1, 2, 3 order the empresas test
        // expects comes from the window, not from insertion. Company 3 has a null CODAUDESP, which
        // shows as an empty SAGRES cell.
        c.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (?, ?, ?, ?)"),
                  {2, QStringLiteral("FUNDO MUNICIPAL D'ÁGUA"), QStringLiteral("2"), 102});
        c.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (?, ?, ?, ?)"),
                  {1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("1"), 101});
        c.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (?, ?, ?, ?)"),
                  {3, QStringLiteral("CÂMARA MUNICIPAL"), QStringLiteral("1"), QVariant()});

        const QString grupo = QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)");
        // Groups and links also go in out of order. Link 500 names group 005, which VINGRUPO
        // lacks, so the tree gets a group node with no name.
        c.executa(grupo, {QStringLiteral("002"), QStringLiteral("SAÚDE")});
        c.executa(grupo, {QStringLiteral("001"), QStringLiteral("RECURSOS ORDINÁRIOS")});
        const QString vinculo = QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
        c.executa(vinculo, {QStringLiteral("002"), QStringLiteral("101"), QStringLiteral("FARMÁCIA D'ÁGUA")});
        c.executa(vinculo, {QStringLiteral("001"), QStringLiteral("000"), QStringLiteral("LIVRE")});
        c.executa(vinculo, {QStringLiteral("002"), QStringLiteral("100"), QStringLiteral("ATENÇÃO BÁSICA")});
        c.executa(vinculo, {QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("ICMS")});
        c.executa(vinculo, {QStringLiteral("005"), QStringLiteral("500"), QStringLiteral("SEM GRUPO")});

        const QString conta = QStringLiteral(
            "INSERT INTO DESCON (CONTA, BANCO, RECUR, BALCO, TIPO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SALDO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // m turns a decimal text written with a dot into a Moeda value wrapped in a QVariant for
        // DEBIT, CREDI and SALDO.
        const auto m = [](const char *v) { return QVariant::fromValue(Moeda::deTexto(QString::fromLatin1(v))); };
        // 12345-6 has a seven-digit debit to show thousands separators, and 12399-0 has a negative
        // balance. CAIXA has a null bank, group and code, so an empty bank sorts first. 12_45-9,
        // with BALCO 31%204, holds the literal _ and % that typed text must match as characters.
        // By RECUR they sort CONCEIÇÃO ESCOLA, FUNDO D'ÁGUA, MOVIMENTO GERAL, SAÚDE 15% ICMS,
        // SAÚDE 15X ICMS, TESOURARIA.
        c.executa(conta, {QStringLiteral("12345-6"), QStringLiteral("001"), QStringLiteral("MOVIMENTO GERAL"),
                          QStringLiteral("311201"), QStringLiteral("FM"), QStringLiteral("001"), QStringLiteral("000"),
                          m("1234567.50"), m("250"), m("1234317.50")});
        c.executa(conta, {QStringLiteral("12399-0"), QStringLiteral("104"), QStringLiteral("FUNDO D'ÁGUA"),
                          QStringLiteral("311202"), QStringLiteral("FO"), QStringLiteral("001"), QStringLiteral("001"),
                          m("0"), m("0.75"), m("-0.75")});
        c.executa(conta, {QStringLiteral("77001-2"), QStringLiteral("237"), QStringLiteral("SAÚDE 15% ICMS"),
                          QStringLiteral("311203"), QStringLiteral("FM"), QStringLiteral("002"), QStringLiteral("100"),
                          m("10"), m("0"), m("10")});
        c.executa(conta, {QStringLiteral("88000-1"), QStringLiteral("001"), QStringLiteral("CONCEIÇÃO ESCOLA"),
                          QStringLiteral("311101"), QStringLiteral("EI"), QStringLiteral("002"), QStringLiteral("101"),
                          m("0"), m("0"), m("0")});
        c.executa(conta, {QStringLiteral("CAIXA"), QVariant(), QStringLiteral("TESOURARIA"), QStringLiteral("311100"),
                          QStringLiteral("EF"), QVariant(), QVariant(), m("5"), m("5"), m("0")});
        c.executa(conta, {QStringLiteral("12_45-9"), QStringLiteral("001"), QStringLiteral("SAÚDE 15X ICMS"),
                          QStringLiteral("31%204"), QStringLiteral("FM"), QStringLiteral("002"), QStringLiteral("100"),
                          m("1"), m("2"), m("-1")});
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation: the data module goes before the system it was set
        // up on.
        m_dm.reset();
        m_sistema.reset();
    }

    // The chosen account outlives each window, so every test starts with none;
    // lembraAContaEscolhida sets its own.
    void init() { TFrmpesqconta::defineContaEscolhida({}); }

    // What a person typed goes to the statement as a parameter: the
    // statement text never holds it, and LIKE patterns are escaped.
    void filtroNaoPoeTextoNoSql_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("padroes"); // like(): one per piece
        QTest::addColumn<QString>("prefixo");     // comecaCom() with blanks as "_"
        // Each row checks both builders with the same text. For d'avila, comecaCom gives d'avila%,
        // 8 characters, while igual keeps the text's 7. The expected where therefore holds
        // VARCHAR(8) and then VARCHAR(7).
        QTest::newRow("quote") << QStringLiteral("d'avila") << QStringList{QStringLiteral("d'avila%")}
                               << QStringLiteral("d'avila%");
        // %, _ and the backslash itself each get a backslash in front, matching ESCAPE '\\', and
        // then the closing % is added.
        QTest::newRow("wildcards") << QStringLiteral("15%_\\") << QStringList{QStringLiteral("15\\%\\_\\\\%")}
                                   << QStringLiteral("15\\%\\_\\\\%");
        // like splits the text at ';'. The first piece, trimmed to jo, must begin the value (jo%),
        // and later pieces may appear anywhere (%s a%). comecaCom with true keeps the ';' and
        // turns each blank into '_', giving _jo_;s_a%, 9 characters.
        QTest::newRow("pieces") << QStringLiteral(" jo ;s a") << QStringList{QStringLiteral("jo%"), QStringLiteral("%s a%")}
                                << QStringLiteral("_jo_;s_a%");
        QTest::newRow("injection") << QStringLiteral("x') OR (1=1") << QStringList{QStringLiteral("x') OR (1=1%")}
                                   << QStringLiteral("x')_OR_(1=1%");
    }
    void filtroNaoPoeTextoNoSql()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, padroes);
        QFETCH(QString, prefixo);

        FiltroPesquisa like;
        like.like(QStringLiteral("T.NOME"), texto);
        // The typed text never appears in the statement. Parameters are named F1, F2 and so on in
        // the order the conditions are added, as the loop below and the F1 and F2 pair of comeca
        // show.
        QVERIFY(!like.where().contains(texto));
        QVERIFY(like.where().startsWith(QStringLiteral(" WHERE  (Upper(T.NOME) like Upper(CAST(:F1 AS VARCHAR(")));
        QCOMPARE(like.parametros().size(), padroes.size());
        for (int i = 0; i < padroes.size(); ++i)
            QCOMPARE(like.parametros().value(QStringLiteral("F%1").arg(i + 1)).toString(), padroes[i]);

        FiltroPesquisa comeca;
        comeca.comecaCom(QStringLiteral("T.COD"), texto, true);
        comeca.igual(QStringLiteral("T.BANCO"), texto);
        // Each cast length is that parameter's own length, so the cast always fits the value it
        // carries.
        QCOMPARE(comeca.where(), QStringLiteral(" WHERE T.COD LIKE CAST(:F1 AS VARCHAR(%1)) ESCAPE '\\' AND "
                                                "T.BANCO = CAST(:F2 AS VARCHAR(%2))")
                                     .arg(prefixo.size())
                                     .arg(texto.size()));
        QCOMPARE(comeca.parametros().value(QStringLiteral("F1")).toString(), prefixo);
        QCOMPARE(comeca.parametros().value(QStringLiteral("F2")).toString(), texto);
    }

    void empresas_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("resultado");
        // Every way out of the window is tried; only Voltar rejects.
        QTest::newRow("Ok") << QStringLiteral("ok") << int(QDialog::Accepted);
        QTest::newRow("double click") << QStringLiteral("duplo") << int(QDialog::Accepted);
        QTest::newRow("Enter") << QStringLiteral("enter") << int(QDialog::Accepted);
        QTest::newRow("Voltar") << QStringLiteral("voltar") << int(QDialog::Rejected);
    }
    void empresas()
    {
        QFETCH(QString, fim);
        QFETCH(int, resultado);
        TFrmPesquisaEmpresa janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
        QCOMPARE(titulosVisiveis(*janela.grdEmpresa),
                 (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("SAGRES")}));
        QCOMPARE(coluna(*janela.grdEmpresa, QStringLiteral("NOME")),
                 (QStringList{QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("FUNDO MUNICIPAL D'ÁGUA"),
                              QStringLiteral("CÂMARA MUNICIPAL")}));
        QCOMPARE(coluna(*janela.grdEmpresa, QStringLiteral("SAGRES")),
                 (QStringList{QStringLiteral("101"), QStringLiteral("102"), QString()}));

        QTableView &grade = *janela.grdEmpresa;
        // In display order row 1 is company 2, since the grid lists 1, 2, 3; column 1 is NOME.
        const QModelIndex segunda = grade.model()->index(1, 1);
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(segunda).center());
        // Every exit is taken after the single click has made row 1 current, so all four rows read
        // the same record.
        if (fim == QStringLiteral("ok"))
            janela.btnOk->click();
        else if (fim == QStringLiteral("duplo"))
            QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(segunda).center());
        else if (fim == QStringLiteral("enter"))
            QTest::keyClick(&grade, Qt::Key_Return);
        else
            janela.btnVoltar->click();
        QCOMPARE(janela.result(), resultado);
        // Even after Voltar the dataset stays on the clicked row, so company 2 is read whatever
        // the result.
        QCOMPARE(janela.cdsEmpresa.inteiro(QStringLiteral("EMPRESA")), 2);
        QCOMPARE(janela.cdsEmpresa.texto(QStringLiteral("NOME")), QStringLiteral("FUNDO MUNICIPAL D'ÁGUA"));
        QCOMPARE(janela.cdsEmpresa.inteiro(QStringLiteral("CODAUDESP")), 102);
    }

    // In a wide window the names are not cut: the codes are as wide as
    // they are, the name takes the rest.
    void empresasNomesInteiros()
    {
        TFrmPesquisaEmpresa janela;
        // 900 pixels leaves room for the longest name. When LUMAR_CAPTURAS is set, it names a
        // folder for a screenshot of the window.
        janela.resize(900, 400);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        if (!qEnvironmentVariableIsEmpty("LUMAR_CAPTURAS"))
            janela.grab().save(qEnvironmentVariable("LUMAR_CAPTURAS") + QStringLiteral("/pesquisa-empresa.png"));
        const QTableView &grade = *janela.grdEmpresa;
        const QHeaderView *h = grade.horizontalHeader();
        int nome = -1;
        // The last header equal to NOME wins; with one such column, that is the column found.
        for (int c = 0; c < h->count(); ++c)
            if (grade.model()->headerData(c, Qt::Horizontal).toString() == u"NOME")
                nome = c;
        QVERIFY(nome >= 0);
        // The name column must be wider than the pixels the longest seeded name needs in the
        // grid's font; on failure the width is printed.
        const int texto = grade.fontMetrics().horizontalAdvance(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
        QVERIFY2(grade.columnWidth(nome) > texto, qPrintable(QString::number(grade.columnWidth(nome))));
        // The name ends where the grid does.
        int soma = 0;
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c))
                soma += grade.columnWidth(c);
        // The visible widths must add up to the viewport width within 2 pixels, so the name column
        // takes the space the codes leave.
        QVERIFY(qAbs(soma - grade.viewport()->width()) <= 2);
    }

    // The groups with their links, all expanded; a link whose group is
    // missing from VINGRUPO has a group node without a name.
    void arvoreDeVinculos()
    {
        TFrmPesquisaVinculo janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.windowTitle(), QStringLiteral("LUMAR"));
        QCOMPARE(janela.lblTitulo->text(), QStringLiteral("  Pesquisa de Vínculos"));

        QStringList arvore;
        const QTreeWidget &tv = *janela.tvVinculos;
        // Walks two levels only, groups at the top and links as their children. Every group must
        // be expanded and drawn bold, white on the given background.
        for (int g = 0; g < tv.topLevelItemCount(); ++g) {
            const QTreeWidgetItem *grupo = tv.topLevelItem(g);
            QVERIFY(grupo->isExpanded());
            QCOMPARE(grupo->background(0).color(), QColor(0x33, 0x62, 0x73));
            QCOMPARE(grupo->foreground(0).color(), QColor(Qt::white));
            QVERIFY(grupo->font(0).bold());
            arvore << grupo->text(0);
            for (int v = 0; v < grupo->childCount(); ++v)
                arvore << QStringLiteral("  ") + grupo->child(v)->text(0);
        }
        // Sorted by group and code despite the insert order. A group reads its code, three blanks
        // and its name; a link reads group, a blank, code, three blanks and name. Group 005 ends
        // in three blanks because VINGRUPO has no name for it.
        QCOMPARE(arvore, (QStringList{
                             QStringLiteral("001   RECURSOS ORDINÁRIOS"),
                             QStringLiteral("  001 000   LIVRE"),
                             QStringLiteral("  001 001   ICMS"),
                             QStringLiteral("002   SAÚDE"),
                             QStringLiteral("  002 100   ATENÇÃO BÁSICA"),
                             QStringLiteral("  002 101   FARMÁCIA D'ÁGUA"),
                             QStringLiteral("005   "),
                             QStringLiteral("  005 500   SEM GRUPO"),
                         }));
        // Building the tree leaves nothing current, which is why a rebuild in
        // nenhumVinculoEscolhido raises no box.
        QVERIFY(!tv.currentItem());
    }

    // A click on a group picks its first link; a click on a link picks it;
    // the dataset the opener reads follows.
    void escolheVinculo_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("vinculo"); // -1: the group node itself
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("lido"); // VINGRUPO, VINCODIGO, VINGRUPONOME, VINCODIGONOME
        // Group 1 is 002 SAÚDE and its first link is 100 ATENÇÃO BÁSICA, so a click on the group
        // and the Cancelar row both end on this record.
        const QStringList saude100{QStringLiteral("002"), QStringLiteral("100"), QStringLiteral("SAÚDE"),
                                   QStringLiteral("ATENÇÃO BÁSICA")};
        QTest::newRow("group node: its first link") << 1 << -1 << QStringLiteral("ok") << int(QDialog::Accepted) << saude100;
        QTest::newRow("second link, Enter")
            << 1 << 1 << QStringLiteral("enter") << int(QDialog::Accepted)
            << QStringList{QStringLiteral("002"), QStringLiteral("101"), QStringLiteral("SAÚDE"),
                           QStringLiteral("FARMÁCIA D'ÁGUA")};
        // Group 2 is 005; its VINGRUPONOME reads as a null string because VINGRUPO has no row for
        // it.
        QTest::newRow("link of a group without name, double click")
            << 2 << 0 << QStringLiteral("duplo") << int(QDialog::Accepted)
            << QStringList{QStringLiteral("005"), QStringLiteral("500"), QString(), QStringLiteral("SEM GRUPO")};
        QTest::newRow("Cancelar") << 1 << -1 << QStringLiteral("cancelar") << int(QDialog::Rejected) << saude100;
    }
    void escolheVinculo()
    {
        QFETCH(int, grupo);
        QFETCH(int, vinculo);
        QFETCH(QString, fim);
        QFETCH(int, resultado);
        QFETCH(QStringList, lido);
        DialogoGravador dialogo;
        TFrmPesquisaVinculo janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTreeWidget &tv = *janela.tvVinculos;
        // A vinculo of -1 clicks the group node itself; otherwise the click goes to the child at
        // that position.
        QTreeWidgetItem *no = tv.topLevelItem(grupo);
        if (vinculo >= 0)
            no = no->child(vinculo);
        const QPoint ponto = tv.visualItemRect(no).center();
        QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, ponto);
        // A click on a group moves the current item to the group's first child, so a link is
        // current before any exit.
        QCOMPARE(tv.currentItem(), vinculo >= 0 ? no : no->child(0));
        if (fim == QStringLiteral("ok"))
            janela.btnOk->click();
        else if (fim == QStringLiteral("enter"))
            QTest::keyClick(&tv, Qt::Key_Return);
        else if (fim == QStringLiteral("duplo"))
            QTest::mouseDClick(tv.viewport(), Qt::LeftButton, {}, ponto);
        else
            janela.btnCancelar->click();
        QCOMPARE(janela.result(), resultado);
        const ConjuntoDados &v = janela.cdsLocVinculo;
        QCOMPARE((QStringList{v.texto(QStringLiteral("VINGRUPO")), v.texto(QStringLiteral("VINCODIGO")),
                              v.texto(QStringLiteral("VINGRUPONOME")), v.texto(QStringLiteral("VINCODIGONOME"))}),
                 lido);
        // No exit raises a box, since a link is current on every path here.
        QVERIFY(dialogo.registros.isEmpty());
    }

    // Leaving the tree with nothing chosen says how to choose; building the
    // tree (nothing chosen yet) says nothing.
    void nenhumVinculoEscolhido()
    {
        DialogoGravador dialogo;
        TFrmPesquisaVinculo janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // CarregaArvore is run again on a window already shown, and it must raise no box.
        janela.CarregaArvore();
        QVERIFY(dialogo.registros.isEmpty());
        // Group 0's second child is 001 001 ICMS, so VINCODIGO becomes 001.
        janela.tvVinculos->setCurrentItem(janela.tvVinculos->topLevelItem(0)->child(1));
        QCOMPARE(janela.cdsLocVinculo.texto(QStringLiteral("VINCODIGO")), QStringLiteral("001"));
        // Going from a chosen link to no current item must raise exactly one warning, with the
        // wording below.
        janela.tvVinculos->setCurrentItem(nullptr);
        QCOMPARE(dialogo.registros.size(), 1);
        QCOMPARE(dialogo.registros[0].caixa,
                 (Caixa{QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"), ATENCAO, Icone::Aviso}));
    }

    // Each box typed in and confirmed with Enter; every box filled in must
    // match; the list is ordered by RECUR.
    void filtrosDasContas_data()
    {
        QTest::addColumn<QStringList>("caixas"); // "objectName=text"
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QStringList>("contas");
        // Every account in RECUR order; each row expects a subset in this same order.
        const QStringList todas{QStringLiteral("88000-1"), QStringLiteral("12399-0"), QStringLiteral("12345-6"),
                                QStringLiteral("77001-2"), QStringLiteral("12_45-9"), QStringLiteral("CAIXA")};
        auto linha = [](const char *nome, QStringList caixas, QStringList tipos, QStringList contas) {
            QTest::newRow(nome) << caixas << tipos << contas;
        };
        // Blanks alone in a box filter nothing.
        linha("every box blank", {QStringLiteral("edConta=  ")}, {}, todas);
        // 123 begins 12399-0 and 12345-6, listed FUNDO D'ÁGUA before MOVIMENTO GERAL.
        linha("account prefix", {QStringLiteral("edConta=123")}, {}, {QStringLiteral("12399-0"), QStringLiteral("12345-6")});
        // If _ were a wildcard, 12345-6 and 12399-0 would match too, as each is 12 followed by one
        // character.
        linha("account: _ typed is a character", {QStringLiteral("edConta=12_")}, {}, {QStringLiteral("12_45-9")});
        // Prefix 12 plus a 9 anywhere: 12399-0 and 12_45-9 qualify, while 12345-6 has no 9.
        linha("account: prefix and part", {QStringLiteral("edConta=12;9")}, {},
              {QStringLiteral("12399-0"), QStringLiteral("12_45-9")});
        linha("title with a quote", {QStringLiteral("edRecurso=fundo d'")}, {}, {QStringLiteral("12399-0")});
        // If % were a wildcard, SAÚDE 15X ICMS would match too.
        linha("title: % typed is a character", {QStringLiteral("edRecurso=saúde 15%")}, {}, {QStringLiteral("77001-2")});
        // Both pieces are typed in lower case with ç and ã and still match the upper-case
        // CONCEIÇÃO ESCOLA.
        linha("title: accented letters in any case", {QStringLiteral("edRecurso=conceição;ção")}, {},
              {QStringLiteral("88000-1")});
        linha("title: prefix and part", {QStringLiteral("edRecurso=s;icms")}, {},
              {QStringLiteral("77001-2"), QStringLiteral("12_45-9")});
        // Typed SQL is only a pattern, and no title contains it, so the list is empty.
        linha("title: SQL typed finds nothing", {QStringLiteral("edRecurso=x') OR (1=1")}, {}, {});
        linha("bank", {QStringLiteral("edBanco=001")}, {},
              {QStringLiteral("88000-1"), QStringLiteral("12345-6"), QStringLiteral("12_45-9")});
        // The quote is compared as a character and no bank matches 0'1; the search does not fail.
        linha("bank with a quote", {QStringLiteral("edBanco=0'1")}, {}, {});
        // The ticked types combine as alternatives: FM gives three accounts and EF gives CAIXA.
        linha("types", {}, {QStringLiteral("FM"), QStringLiteral("EF")},
              {QStringLiteral("12345-6"), QStringLiteral("77001-2"), QStringLiteral("12_45-9"), QStringLiteral("CAIXA")});
        linha("group", {QStringLiteral("edVingrupo=002")}, {},
              {QStringLiteral("88000-1"), QStringLiteral("77001-2"), QStringLiteral("12_45-9")});
        // The blank in 0 2 stands for any one character, so 002 still matches.
        linha("group: a blank is any character", {QStringLiteral("edVingrupo=0 2")}, {},
              {QStringLiteral("88000-1"), QStringLiteral("77001-2"), QStringLiteral("12_45-9")});
        linha("group and code", {QStringLiteral("edVingrupo=002"), QStringLiteral("edVinCodigo=101")}, {},
              {QStringLiteral("88000-1")});
        // 3111 begins only 311101 and 311100.
        linha("ledger account prefix", {QStringLiteral("edBalco=3111")}, {},
              {QStringLiteral("88000-1"), QStringLiteral("CAIXA")});
        // Only BALCO 31%204 begins with the characters 31%; if % were a wildcard, every account
        // would match.
        linha("ledger account: % typed is a character", {QStringLiteral("edBalco=31%")}, {}, {QStringLiteral("12_45-9")});
        // Boxes combine with AND. Account 1 leaves 12345-6, 12399-0 and 12_45-9. Title s keeps
        // only 12_45-9 of those, and bank 001, group 002, code 1, ledger 31 and type FM all hold
        // for it.
        linha("every kind at once",
              {QStringLiteral("edConta=1"), QStringLiteral("edRecurso=s"), QStringLiteral("edBanco=001"),
               QStringLiteral("edVingrupo=002"), QStringLiteral("edVinCodigo=1"), QStringLiteral("edBalco=31")},
              {QStringLiteral("FM")}, {QStringLiteral("12_45-9")});
    }
    void filtrosDasContas()
    {
        QFETCH(QStringList, caixas);
        QFETCH(QStringList, tipos);
        QFETCH(QStringList, contas);
        DialogoGravador dialogo;
        TFrmpesqconta janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Types are ticked before the boxes are filled; the Enter below then searches with every
        // box set.
        for (int i = 0; i < janela.lstTipo->count(); ++i)
            if (tipos.contains(janela.lstTipo->item(i)->text()))
                janela.lstTipo->item(i)->setCheckState(Qt::Checked); // each tick searches at once
        QLineEdit *ultima = nullptr;
        for (const QString &caixa : caixas) {
            // Each entry is split at the first '=' into the object name and the text, which may
            // itself be blank.
            ultima = janela.findChild<QLineEdit *>(caixa.section(u'=', 0, 0));
            QVERIFY(ultima);
            ultima->setText(caixa.section(u'=', 1));
        }
        // Enter goes only to the last box filled; a row with no box relies on the ticks alone.
        if (ultima)
            QTest::keyClick(ultima, Qt::Key_Return);
        // The grid, not the dataset, is read, so the view must show the filtered rows.
        QCOMPARE(coluna(*janela.grdContas, QStringLiteral("CONTA")), contas);
        QCOMPARE(janela.result(), int(QDialog::Rejected)); // Enter in a box does not end the window
        QVERIFY(janela.isVisible());
        QVERIFY(dialogo.registros.isEmpty());
    }

    // A text longer than the column it is compared with finds nothing, as
    // it would written in the statement, instead of failing.
    void textoMaiorQueAColuna()
    {
        FiltroContas filtro;
        // As the comment above says, these texts are longer than their columns. Because each cast
        // takes the text's own length, opening does not fail, and the set comes back empty.
        filtro.banco = QStringLiteral("0011");
        filtro.patrimonio = QStringLiteral("311201-ABCDEF");
        ConjuntoDados cds(QStringLiteral("cds"), m_dm->Conexao);
        filtro.aplica(cds);
        cds.abre();
        QVERIFY(cds.vazio());
    }

    // The list before any search: every account, ordered by RECUR, the
    // columns the window shows and amounts as #,0.00.
    void gradeDeContas()
    {
        TFrmpesqconta janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Pesquisa de contas"));
        // Visible titles in display order; since the lists must be equal, any other model column
        // must be hidden.
        QCOMPARE(titulosVisiveis(*janela.grdContas),
                 (QStringList{QStringLiteral("BANCO"), QStringLiteral("CONTA"), QStringLiteral("RECUR"),
                              QStringLiteral("DEBIT"), QStringLiteral("CREDI"), QStringLiteral("SALDO"),
                              QStringLiteral("BALCO"), QStringLiteral("TIPO"), QStringLiteral("VINGRUPO"),
                              QStringLiteral("VINCODIGO")}));
        // Before any search, the first row is CONCEIÇÃO ESCOLA and the dataset sits on it.
        QCOMPARE(coluna(*janela.grdContas, QStringLiteral("RECUR")).first(), QStringLiteral("CONCEIÇÃO ESCOLA"));
        QCOMPARE(janela.cdsLocDescon.texto(QStringLiteral("CONTA")), QStringLiteral("88000-1"));

        QTableView &g = *janela.grdContas;
        const QAbstractItemModel &m = *g.model();
        const int conta = janela.cdsLocDescon.indiceCampo(QStringLiteral("CONTA"));
        // Finds an account's row by its CONTA cell and returns what that column's delegate shows
        // through displayText with the default QLocale, not the raw value. indiceCampo is used as
        // the grid column.
        auto mostrado = [&](const QString &numero, const char *campo) {
            const int c = janela.cdsLocDescon.indiceCampo(QLatin1String(campo));
            for (int l = 0; l < m.rowCount(); ++l)
                if (m.index(l, conta).data().toString() == numero)
                    return qobject_cast<QStyledItemDelegate *>(g.itemDelegateForIndex(m.index(l, c)))->displayText(m.index(l, c).data(), QLocale());
            return QString();
        };
        // 1234567.50 must show as 1.234.567,50, with dots grouping thousands and a comma before
        // two decimals; 250 gains ,00 and zero shows as 0,00.
        QCOMPARE(mostrado(QStringLiteral("12345-6"), "DEBIT"), QStringLiteral("1.234.567,50"));
        QCOMPARE(mostrado(QStringLiteral("12345-6"), "CREDI"), QStringLiteral("250,00"));
        QCOMPARE(mostrado(QStringLiteral("12399-0"), "SALDO"), QStringLiteral("-0,75"));
        QCOMPARE(mostrado(QStringLiteral("88000-1"), "SALDO"), QStringLiteral("0,00"));
    }

    // A click on a column title orders by it, a second one reverses the
    // order; the first row of the new order becomes the current one.
    void ordenaPeloTitulo()
    {
        TFrmpesqconta janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QHeaderView *h = janela.grdContas->horizontalHeader();
        // Clicks the middle of a section's header, in the header viewport's coordinates.
        auto clica = [&](int coluna) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
        };
        const QStringList passos{QStringLiteral("RECUR"), QStringLiteral("BANCO"), QStringLiteral("BANCO"),
                                 QStringLiteral("RECUR")};
        // Already ordered by RECUR, so its first click reverses; an empty
        // bank comes first.
        const QStringList primeiras{QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), QStringLiteral("77001-2"),
                                    QStringLiteral("88000-1")};
        // Each step reads both the grid's first CONTA and the dataset's current row. Reversing
        // RECUR starts with TESOURARIA (CAIXA). BANCO ascending puts CAIXA's null bank first, and
        // BANCO again puts 237 (77001-2) first. A click on RECUR coming from another column sorts
        // ascending, starting at CONCEIÇÃO ESCOLA (88000-1).
        for (int i = 0; i < passos.size(); ++i) {
            // The dataset field index serves as the header section, so field order must match the
            // grid columns.
            clica(janela.cdsLocDescon.indiceCampo(passos[i]));
            QCOMPARE(coluna(*janela.grdContas, QStringLiteral("CONTA")).first(), primeiras[i]);
            QCOMPARE(janela.cdsLocDescon.texto(QStringLiteral("CONTA")), primeiras[i]);
        }
    }

    // The account confirmed is the one the opener reads and the one the
    // next search starts on; leaving with "&Voltar" forgets nothing.
    void lembraAContaEscolhida_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("lembrada");
        QTest::newRow("Ok") << QStringLiteral("ok") << int(QDialog::Accepted) << QStringLiteral("77001-2");
        QTest::newRow("Enter in the grid") << QStringLiteral("enter") << int(QDialog::Accepted) << QStringLiteral("77001-2");
        QTest::newRow("double click") << QStringLiteral("duplo") << int(QDialog::Accepted) << QStringLiteral("77001-2");
        QTest::newRow("Voltar") << QStringLiteral("voltar") << int(QDialog::Rejected) << QStringLiteral("12399-0");
    }
    void lembraAContaEscolhida()
    {
        QFETCH(QString, fim);
        QFETCH(int, resultado);
        QFETCH(QString, lembrada);
        // Set before the window is built, since the window starts on the remembered account.
        TFrmpesqconta::defineContaEscolhida(QStringLiteral("12399-0"));
        {
            TFrmpesqconta janela;
            janela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            QCOMPARE(janela.cdsLocDescon.texto(QStringLiteral("CONTA")), QStringLiteral("12399-0"));
            QTableView &g = *janela.grdContas;
            // The grid's current row must hold that account too, not only the dataset.
            QCOMPARE(g.model()->index(g.currentIndex().row(), janela.cdsLocDescon.indiceCampo(QStringLiteral("CONTA")))
                         .data()
                         .toString(),
                     QStringLiteral("12399-0"));
            // Row 3 in RECUR order is SAÚDE 15% ICMS, account 77001-2.
            const QModelIndex quarta = g.model()->index(3, janela.cdsLocDescon.indiceCampo(QStringLiteral("RECUR")));
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(quarta).center());
            QCOMPARE(janela.cdsLocDescon.texto(QStringLiteral("CONTA")), QStringLiteral("77001-2"));
            if (fim == QStringLiteral("ok"))
                janela.btnOk->click();
            else if (fim == QStringLiteral("enter"))
                QTest::keyClick(&g, Qt::Key_Return);
            else if (fim == QStringLiteral("duplo"))
                QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(quarta).center());
            else
                janela.btnVoltar->click();
            QCOMPARE(janela.result(), resultado);
            // Whatever the exit, the dataset stays on 77001-2; only the remembered account
            // differs.
            QCOMPARE(janela.cdsLocDescon.texto(QStringLiteral("CONTA")), QStringLiteral("77001-2"));
        }
        // Read after the window is destroyed: Ok, Enter and double click remember 77001-2, and
        // Voltar keeps 12399-0.
        QCOMPARE(TFrmpesqconta::contaEscolhida(), lembrada);
        TFrmpesqconta outra;
        outra.show();
        // A new window opens on whatever is remembered.
        QCOMPARE(outra.cdsLocDescon.texto(QStringLiteral("CONTA")), lembrada);
    }

    // Leaving the group or code box with a text no link begins with says so
    // and opens the tree; the tree's choice fills both boxes and the names
    // beside them, its cancel leaves them as typed.
    void grupoECodigoInexistentes_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("sai");       // the box left
        QTest::addColumn<QString>("mensagem");  // empty: no message, no tree
        QTest::addColumn<bool>("escolhe");      // Ok in the tree (else Cancelar)
        // 00 begins both 001 and 002, so no box and no tree appear.
        QTest::newRow("group exists") << QStringLiteral("00") << QString() << QStringLiteral("edVingrupo") << QString()
                                      << false;
        // Taken literally, % begins no group; the message repeats the text as typed.
        QTest::newRow("group: % typed is a character")
            << QStringLiteral("%") << QString() << QStringLiteral("edVingrupo")
            << QStringLiteral("Não existem vinculos iniciando com %") << false;
        // The quote reaches the message unchanged, and the search does not fail.
        QTest::newRow("group missing, chosen in the tree")
            << QStringLiteral("9'") << QString() << QStringLiteral("edVingrupo")
            << QStringLiteral("Não existem vinculos iniciando com 9'") << true;
        QTest::newRow("code exists") << QStringLiteral("002") << QStringLiteral("10") << QStringLiteral("edVinCodigo")
                                     << QString() << false;
        // Cancel in the tree leaves 001 and 1_ in the boxes and both names empty.
        QTest::newRow("code missing, tree cancelled")
            << QStringLiteral("001") << QStringLiteral("1_") << QStringLiteral("edVinCodigo")
            << QStringLiteral("Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"1_\"") << false;
        // No code of 002 begins with 5; Ok in the tree replaces both boxes.
        QTest::newRow("code missing, chosen in the tree")
            << QStringLiteral("002") << QStringLiteral("5") << QStringLiteral("edVinCodigo")
            << QStringLiteral("Não existem vinculos iniciando com grupo \"002\" and subgrupo iniciando com \"5\"") << true;
    }
    void grupoECodigoInexistentes()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, sai);
        QFETCH(QString, mensagem);
        QFETCH(bool, escolhe);
        DialogoGravador dialogo;
        TFrmpesqconta janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Leaving a box by a focus change is what triggers the check, so the window is made active
        // first.
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        janela.edVingrupo->setText(grupo);
        janela.edVinCodigo->setText(codigo);
        QLineEdit *caixa = janela.findChild<QLineEdit *>(sai);
        // Focus starts in the box under test, so moving it to edBalco leaves that box.
        caixa->setFocus(Qt::OtherFocusReason);
        bool abriu = false;
        // The answer is queued only when a tree is expected; otherwise abriu stays false.
        if (!mensagem.isEmpty())
            responde<TFrmPesquisaVinculo>([&](TFrmPesquisaVinculo &arvore) {
                abriu = true;
                if (escolhe) {
                    // Group 1, child 1, is 002 101 FARMÁCIA D'ÁGUA.
                    arvore.tvVinculos->setCurrentItem(arvore.tvVinculos->topLevelItem(1)->child(1));
                    arvore.btnOk->click();
                } else {
                    arvore.btnCancelar->click();
                }
            });
        janela.edBalco->setFocus(Qt::TabFocusReason); // the tree, when it opens, is answered before this returns
        // abriu proves the tree opened exactly when a message was expected.
        QCOMPARE(abriu, !mensagem.isEmpty());
        if (mensagem.isEmpty()) {
            QVERIFY(dialogo.registros.isEmpty());
            return;
        }
        QCOMPARE(dialogo.registros.size(), 1);
        QCOMPARE(dialogo.registros[0].caixa, (Caixa{mensagem, ATENCAO, Icone::Aviso}));
        // Ok fills both boxes and the LGRUPO and LCODIGO labels from the chosen link; Cancelar
        // leaves the typed texts and empty labels.
        const QStringList esperado = escolhe ? QStringList{QStringLiteral("002"), QStringLiteral("101"), QStringLiteral("SAÚDE"),
                                                           QStringLiteral("FARMÁCIA D'ÁGUA")}
                                             : QStringList{grupo, codigo, QString(), QString()};
        QCOMPARE((QStringList{janela.edVingrupo->text(), janela.edVinCodigo->text(), janela.LGRUPO->text(),
                              janela.LCODIGO->text()}),
                 esperado);
    }

    // The tree button: its hint, and the chosen link in the boxes.
    void botaoDaArvore()
    {
        TFrmpesqconta janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.btnconsultaPre->toolTip(), QStringLiteral("Consulta tabela de Vinculos"));
        // Queued before the click, because the click returns only after the modal tree has closed.
        responde<TFrmPesquisaVinculo>([](TFrmPesquisaVinculo &arvore) {
            QTreeWidget &tv = *arvore.tvVinculos;
            // A click on group 0 makes its first link, 001 000 LIVRE, current, and Enter confirms
            // it.
            QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, tv.visualItemRect(tv.topLevelItem(0)).center());
            QTest::keyClick(&tv, Qt::Key_Return);
        });
        janela.btnconsultaPre->click();
        // Both boxes take the chosen link, and both labels take its group's name and its own.
        QCOMPARE((QStringList{janela.edVingrupo->text(), janela.edVinCodigo->text(), janela.LGRUPO->text(),
                              janela.LCODIGO->text()}),
                 (QStringList{QStringLiteral("001"), QStringLiteral("000"), QStringLiteral("RECURSOS ORDINÁRIOS"),
                              QStringLiteral("LIVRE")}));
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot.
QTEST_MAIN(TestePesquisas)
#include "tst_pesquisas.moc"
