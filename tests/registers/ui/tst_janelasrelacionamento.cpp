/*
 * Drives the relationship and correction windows through Qt Test against a test database, which
 * initTestCase seeds once from FIXTURE and cleanupTestCase releases. Each slot builds its window,
 * waits until it is exposed, then acts on its widgets or grid model. Results are checked three
 * ways: through the window's record sets, through the database via m_sistema->valor, and through
 * the message texts a DialogoGravador collects. When a step opens a nested modal window,
 * quandoAbrir is armed first, because the opening call only returns once that window is closed.
 * Pictures are saved only when LUMAR_FOTOS names a folder.
 */
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "app/ui/TFrmPrincipalPE2015.h"
#include "registers/TabelaTribunal.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/TFLista.h"
#include "registers/ui/TFM9.h"
#include "registers/ui/TFSagreEntidade.h"
#include "registers/ui/TFrmRelacionarFonte.h"
#include "registers/ui/TfrmAcertaFornecedorPI.h"
#include "registers/ui/TfrmAcerto.h"
#include "registers/ui/TfrmCaminhoNotas.h"
#include "registers/ui/TfrmContaCorrentePI.h"
#include "registers/ui/TfrmCosulta.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using Relacionamentos::Pagina;

namespace {

// Runs `acao` on the modal window of that class once it is up (a backdrop
// may come first).
void quandoAbrir(const QString &classe, std::function<void(QDialog &)> acao, int tentativas = 150)
{
    // Captures by value because quandoAbrir returns before the timer fires. The caller arms this
    // before the call that opens the window, so the check runs from the event loop while that
    // window is up.
    QTimer::singleShot(20, [classe, acao, tentativas] {
        // A null result, with no modal window or one that is not a QDialog, counts as not yet
        // open.
        auto *janela = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Matching the exact runtime class name skips any backdrop modal of another class and
        // keeps polling.
        if (!janela || QLatin1String(janela->metaObject()->className()) != classe) {
            // Attempts count down to zero; at zero this fails and returns, so at most tentativas +
            // 1 checks run. With the default 150 at 20 ms each, that is roughly three seconds.
            QVERIFY2(tentativas > 0, qPrintable(classe));
            quandoAbrir(classe, acao, tentativas - 1);
            return;
        }
        // The action must close the dialog itself (reject or OK), or the call that opened it never
        // returns.
        acao(*janela);
    });
}

// A picture of the window, to look at when its layout changes.
void fotografa(QWidget &janela, const QString &nome)
{
    // Unset or empty means no pictures are taken.
    const QString pasta = qEnvironmentVariable("LUMAR_FOTOS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    // For example, nome "lista" is saved as "<folder>/lista.png".
    janela.grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

// The counts asserted below come from these rows: two VINCODIGO rows, one SAGRES_FORNECEDOR row,
// one DESCON row, one TABPROGRAMA row with code 0001, and RECDIS ficha 2 holding COD_TCE 10000065.
const char *FIXTURE = R"(INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL', '2', NULL);
INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'GABINETE DO PREFEITO');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112020000', 'IPTU', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9510000000', 'DEDUÇÃO FUNDEB', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('7000000001', 'CONSIGNAÇÃO INSS', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('7000000003', 'DEPÓSITOS SEM CONTA', 'S');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 1, '218810101');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 2, NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, '1112020000', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (2, 1, '7000000001', 'S', 1, '212101', '218810101', '10000065', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA, BALCO, EXP_TCE) VALUES (4, 1, '7000000003', 'S', 2, '212101', 'N');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (1, '9510000000', '9510000000');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA, BALCO, COD_TCE, EXP_TCE) VALUES (10, 1, '0201001', 'S', 1, '212101', '20000065', 'S');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('100', '001', 'RECURSOS ORDINÁRIOS', '13');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '029', 'SAÚDE');
INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, CIDADE) VALUES ('12345678000195', '01.2015', 'PAPELARIA BOA ESPERANÇA', 'RECIFE');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, DT_INSERIR) VALUES ('12345-6', 1, '001', '1234-5', 'BB MOVIMENTO', '111101', '2015-01-02');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'GESTÃO');
)";

}

// The relationship and correction windows: opened from their menu entries,
// each page with its caption, the court's list and the grid's colours.
class TesteJanelasRelacionamento : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Created after m_sistema and destroyed before it, as initTestCase and cleanupTestCase order
    // them.
    std::unique_ptr<Tdm> m_dm;

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        // The program folder is set before the data module is created.
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
        // The fixture runs once, so each slot sees the changes earlier slots saved.
        m_sistema->executa(QString::fromUtf8(FIXTURE));
        // Removes the court table files of types 08, 03, 01 and 15, so slots start without them
        // and can check when one gets written.
        for (const char *tipo : {"08", "03", "01", "15"})
            QFile::remove(TabelaTribunal::caminho(QLatin1String(tipo)));
    }

    void cleanupTestCase()
    {
        // Reverse order of creation: the data module goes first, then the test system.
        m_dm.reset();
        m_sistema.reset();
    }

    // Every entry of the two menus opens its window (over the backdrop but
    // the deductions').
    void abertosPeloMenu_data()
    {
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        using C = TFrmPrincipalPE2015::Comando;
        // Each row pairs a menu command with the dialog class expected to open and its exact
        // window title.
        QTest::newRow("entities") << int(C::EntidadesSagres) << "TFSagreEntidade"
                                  << "Entidades VORA para Unidade Jurisdicionada do Sagres";
        QTest::newRow("funding sources") << int(C::VinculosAplicacao) << "TFrmRelacionarFonte"
                                         << "Relacionamento dos Vinculos de Aplicação";
        QTest::newRow("deductions") << int(C::ReceitasDeducao) << "TFM9" << "Relacionamento das Receitas de Dedução";
        QTest::newRow("extra revenue") << int(C::ReceitasExtra) << "TFM9" << "Relacionamento da Receita Extra Orçamentária";
        QTest::newRow("extra expense") << int(C::DespesasExtra) << "TFM9" << "Relacionamento da Despesa Extra Orçamentária";
        QTest::newRow("suppliers") << int(C::AcertaFornecedor) << "TfrmAcertaFornecedorPI"
                                   << "Acertar Referência de Envio do Fornecedor";
        QTest::newRow("bank accounts") << int(C::AcertaContasCorrentes) << "TfrmContaCorrentePI"
                                       << "Acertar Referência de Envio das Contas Correntes";
        QTest::newRow("general") << int(C::AcertaInformacoesGerais) << "TfrmAcerto"
                                 << "Acerta Informações Gerais para Importação";
        QTest::newRow("editor") << int(C::CaminhoEditor) << "TfrmCaminhoNotas" << "Caminho do Editor de Texto (Bloco de Notas)";
    }
    void abertosPeloMenu()
    {
        QFETCH(int, comando);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        // Created per row, so its texts hold only this row's messages.
        DialogoGravador dialogo;
        TFrmPrincipalPE2015 principal;
        QString visto;
        // Armed before the trigger, since the trigger blocks while the modal window is open. If
        // the window never opens, visto stays empty and the title comparison fails.
        quandoAbrir(classe, [&](QDialog &j) {
            // Gives the window a moment before its title and picture are taken.
            QTest::qWait(50);
            visto = j.windowTitle();
            // The data tag names the picture, with spaces as underscores, e.g. "funding sources"
            // becomes "funding_sources".
            fotografa(j, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
            j.reject();
        });
        // Checked first, so a disabled action cannot pass by silently doing nothing.
        QVERIFY(principal.acao(TFrmPrincipalPE2015::Comando(comando))->isEnabled());
        principal.acao(TFrmPrincipalPE2015::Comando(comando))->trigger();
        QCOMPARE(visto, titulo);
        // An empty list means no message was shown while opening or closing.
        QCOMPARE(dialogo.textos(), QStringList());
    }

    // One page per entry, with its title; the deduction page has no marking.
    void paginas_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("titulo");
        // The expected captions begin with three spaces.
        QTest::newRow("deductions") << int(Pagina::Deducao) << "tabDeducao" << "   Relacionamento das Receitas de Deduções";
        QTest::newRow("revenue") << int(Pagina::ReceitaExtra) << "tReceita" << "   Relacionamento da Receita Extra";
        QTest::newRow("expense") << int(Pagina::DespesaExtra) << "tDespesa" << "   Relacionamento da Despesa Extra";
    }
    void paginas()
    {
        QFETCH(int, pagina);
        QFETCH(QString, aba);
        QFETCH(QString, titulo);
        DialogoGravador dialogo;
        TFM9 j{Pagina(pagina)};
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.pNome->text(), titulo);
        int visiveis = 0;
        // Exactly one tab may stay visible: the one for the page the window was built with.
        for (int i = 0; i < j.pcPaginas->count(); ++i)
            visiveis += j.pcPaginas->isTabVisible(i);
        QCOMPARE(visiveis, 1);
        QCOMPARE(j.pcPaginas->currentWidget()->objectName(), aba);
        // The panel is hidden only on the deduction page.
        QCOMPARE(j.Panel1->isVisible(), Pagina(pagina) != Pagina::Deducao);
        QCOMPARE(j.cboEnt->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
        QCOMPARE(j.cboEnt->count(), 3);
        // The first column header depends on the page: deductions show "PLANO TCE [F2]", the
        // others "TCE".
        QCOMPARE(j.grade()->model()->headerData(0, Qt::Horizontal).toString(),
                 Pagina(pagina) == Pagina::Deducao ? QStringLiteral("PLANO TCE [F2]") : QStringLiteral("TCE"));
        fotografa(j, aba);
        j.reject();
    }

    // "00 - CONSOLIDADO" and "Filtrar" bring the sheets without a court account.
    void filtrarConsolidado()
    {
        DialogoGravador dialogo;
        TFM9 j(Pagina::ReceitaExtra);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // The window opens already filtered to one row. Choosing "00 - CONSOLIDADO" and Filtrar
        // widens it to two, the two extra revenue rows of the fixture.
        QCOMPARE(j.dados().registros(), 1);
        j.cboEnt->setCurrentIndex(0);
        j.btnFiltrar->click();
        QCOMPARE(j.dados().registros(), 2);
        // An entity item that is not two digits is refused.
        j.cboEnt->setEditable(true);
        j.cboEnt->setEditText(QStringLiteral("x - NADA"));
        j.btnFiltrar->click();
        // The refusal shows one message and leaves the previous two rows in place.
        QCOMPARE(dialogo.textos(), QStringList{Relacionamentos::mensagemSelecioneEntidade()});
        QCOMPARE(j.dados().registros(), 2);
    }

    // F2 opens the court's list (written with its default rows when
    // missing); the code chosen is written into the row and stays pending.
    void f2EscreveCodigo()
    {
        DialogoGravador dialogo;
        // Removed again so the list must write its default rows here, whatever ran earlier.
        QFile::remove(TabelaTribunal::caminho(QStringLiteral("08")));
        TFM9 j(Pagina::ReceitaExtra);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QVERIFY(!j.tabelaCarregada());
        QString status;
        // Armed before the F2 key, which opens the list modally. The default list has 26 rows, and
        // searching "cauções" leaves one.
        quandoAbrir(QStringLiteral("TFLista"), [&](QDialog &d) {
            auto &lista = static_cast<TFLista &>(d);
            status = lista.lblStatus->text();
            QCOMPARE(lista.windowTitle(), QStringLiteral("LISTA"));
            QCOMPARE(lista.linhas().size(), 26);
            lista.edDescricao->setText(QStringLiteral("cauções"));
            lista.btnPesquisa->click();
            QCOMPARE(lista.linhas().size(), 1);
            fotografa(lista, QStringLiteral("lista"));
            lista.btnOK->click();
        });
        QTest::keyClick(j.grade(), Qt::Key_F2);
        // The status shows the code and name of the grid row F2 was pressed on.
        QCOMPARE(status, QStringLiteral("7000000001 - CONSIGNAÇÃO INSS"));
        QVERIFY(QFile::exists(TabelaTribunal::caminho(QStringLiteral("08"))));
        QVERIFY(j.tabelaCarregada());
        // The new code lands in the record set only. The database keeps 10000065 until a save, so
        // exactly one change is pending.
        QCOMPARE(j.dados().texto(QStringLiteral("COD_TCE")), QStringLiteral("10000079"));
        QCOMPARE(j.dados().alteracoesPendentes(), 1);
        QCOMPARE(m_sistema->valor(QStringLiteral("SELECT COD_TCE FROM RECDIS WHERE FICHA = 2")), QStringLiteral("10000065"));
        // The bar text is the code and description padded by 17 leading spaces.
        QCOMPARE(j.textoBarra(), QString(17, u' ') + QStringLiteral("10000079  Cauções"));
        j.reject();
        QCOMPARE(dialogo.textos(), QStringList());
    }

    // A code typed with dots is found by its digits: described, not coloured;
    // an unknown one is coloured.
    void codigoComPontos()
    {
        DialogoGravador dialogo;
        // The package is a temporary that ends with this statement, so nothing of it is kept by
        // the test.
        TabelaTribunal::carrega(*std::make_unique<PacoteDados>(), QStringLiteral("03"));
        TFM9 j(Pagina::DespesaExtra);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        GradeRelacionamento *m = j.modelo();
        const QModelIndex codigo = m->index(0, m->colunaDoCampo(QStringLiteral("COD_TCE")));
        // "2000.0052" is looked up by its digits, 20000052, and gets the described, uncoloured
        // C5-toned background.
        QVERIFY(m->setData(codigo, QStringLiteral("2000.0052"), Qt::EditRole));
        // Moving the current cell refreshes the bar for row 0.
        j.grade()->setCurrentIndex(m->index(0, 3));
        QCOMPARE(j.textoBarra(), QString(17, u' ') + QStringLiteral("20000052  Débitos de Tesouraria"));
        QCOMPARE(codigo.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xDA, 0xDA, 0xC5));
        // A code missing from the table is pink, FF8080, and turns full red when its cell is
        // current.
        QVERIFY(m->setData(codigo, QStringLiteral("2000.0099"), Qt::EditRole));
        QCOMPARE(codigo.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0x80, 0x80));
        j.grade()->setCurrentIndex(codigo);
        QCOMPARE(codigo.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0x00, 0x00));
        j.reject();
    }

    // The deduction list shows only codes beginning with 9 and cannot be
    // left while a synthetic code is current.
    void listaSintetica()
    {
        DialogoGravador dialogo;
        // Starts from the default package, adds a one-character TIPO field, and writes three rows
        // as table 15. The "S" row is the one the list later refuses to leave on.
        PacoteDados t = TabelaTribunal::padrao(QString());
        t.adicionaCampo(QStringLiteral("TIPO"), PacoteDados::Tipo::Texto, 1);
        t.acrescenta({QStringLiteral("9510"), QStringLiteral("Deduções FUNDEB"), QStringLiteral("S")});
        t.acrescenta({QStringLiteral("95101"), QStringLiteral("Dedução FUNDEB - FPM"), QStringLiteral("A")});
        t.acrescenta({QStringLiteral("1112"), QStringLiteral("Impostos"), QStringLiteral("A")});
        t.grava(TabelaTribunal::caminho(QStringLiteral("15")));
        TFLista lista;
        lista.TipoLista = QStringLiteral("15");
        // A fixed, disabled prefix "9" limits the list to rows 0 and 1. "1112" is filtered out.
        lista.edCodigo->setText(QStringLiteral("9"));
        lista.edCodigo->setEnabled(false);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        QCOMPARE(lista.linhas(), (QList<int>{0, 1}));
        QCOMPARE(lista.codigo(), QStringLiteral("9510"));
        // Both OK and Voltar are refused while the "S" row is current; each shows the same
        // message, hence two identical texts.
        lista.btnOK->click();
        QVERIFY(lista.isVisible());
        lista.btnVoltar->click();
        QVERIFY(lista.isVisible());
        QCOMPARE(dialogo.textos(), QStringList(2, TabelaTribunal::mensagemSintetica()));
        // Row 1, the "A" code 95101, is accepted: the list closes as Accepted with that code.
        lista.grdDados->setCurrentIndex(lista.grdDados->model()->index(1, 0));
        lista.btnOK->click();
        QVERIFY(!lista.isVisible());
        QCOMPARE(lista.result(), int(QDialog::Accepted));
        QCOMPARE(lista.codigo(), QStringLiteral("95101"));
    }

    // The entity window: the code cell refuses what is not 1 to 6 digits.
    void entidades()
    {
        DialogoGravador dialogo;
        TFSagreEntidade j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        fotografa(j, QStringLiteral("entidades"));
        GradeRelacionamento *m = j.modelo;
        // Row 1, column 2 is the code cell. It starts pink as a code needing attention.
        const QModelIndex codigo = m->index(1, 2);
        QCOMPARE(codigo.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0x80, 0x80));
        // Seven digits is over the limit of six, so the edit is refused with validaCodAudesp's
        // message for that text.
        QVERIFY(!m->setData(codigo, QStringLiteral("1234567"), Qt::EditRole));
        QCOMPARE(dialogo.textos(), QStringList{Relacionamentos::validaCodAudesp(QStringLiteral("1234567"))});
        QVERIFY(m->setData(codigo, QStringLiteral("1102"), Qt::EditRole));
        // Salvar writes the accepted 1102 to TABEMPRESA for company 2, and its success message is
        // the last text.
        QVERIFY(j.Salvar());
        QCOMPARE(m_sistema->valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2")), QStringLiteral("1102"));
        QCOMPARE(dialogo.textos().last(), Relacionamentos::mensagemSalvoEntidades());
    }

    // The general correction's lookup fills the identifier box; the
    // search text is only ever a value.
    void acertoComConsulta()
    {
        DialogoGravador dialogo;
        TfrmAcerto j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        fotografa(j, QStringLiteral("acerto"));
        // Three tabs; the first caption is padded by three spaces on each side.
        QCOMPARE(j.pcPaginas->count(), 3);
        QCOMPARE(j.pcPaginas->tabText(0), QStringLiteral("   ORÇAMENTO   "));
        // Consulta opens the lookup modally. The injection-shaped text matches nothing, so the
        // search text is compared as a value. "1" matches program 0001, and OK copies it into the
        // identifier box.
        quandoAbrir(QStringLiteral("TfrmCosulta"), [&](QDialog &d) {
            auto &c = static_cast<TfrmCosulta &>(d);
            QCOMPARE(c.windowTitle(), QStringLiteral("Consulta - PROGRAMA"));
            QCOMPARE(c.cds.registros(), 1);
            c.edPesquisa->setText(QStringLiteral("' OR 1=1 --"));
            c.btnPesquisar->click();
            QCOMPARE(c.cds.registros(), 0);
            c.edPesquisa->setText(QStringLiteral("1"));
            c.btnPesquisar->click();
            QCOMPARE(c.cds.registros(), 1);
            c.btnOK->click();
        });
        QVERIFY(j.Consulta(QStringLiteral("program")));
        const TfrmAcerto::Secao *s = j.secao(QStringLiteral("program"));
        QCOMPARE(s->edIdentificador->text(), QStringLiteral("0001"));
        // Twelve references. Choosing index 2 and executing sets DT_INSERIR to 2015-03-01.
        QCOMPARE(s->cboReferencia->count(), 12);
        s->cboReferencia->setCurrentIndex(2);
        s->btnExecutar->click();
        QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Operação Efetuada Com Sucesso!")});
        QCOMPARE(m_sistema->valor(QStringLiteral("SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = '0001'")),
                 QStringLiteral("2015-03-01"));
    }

    // The supplier and bank-account windows: the lists, "Alterar Todas"
    // without a reference or a date, and the save.
    void fornecedoresEContas()
    {
        // Shared by both windows; its records are cleared between them so each block's comparisons
        // start empty.
        DialogoGravador dialogo;
        {
            TfrmAcertaFornecedorPI j;
            j.show();
            QVERIFY(QTest::qWaitForWindowExposed(&j));
            fotografa(j, QStringLiteral("fornecedores"));
            QCOMPARE(j.cdsFOR.registros(), 1);
            // The lower-case name finds nothing while the upper-case one finds the row, so the
            // filter is case-sensitive against the stored NOME.
            j.edNome->setText(QStringLiteral("esperança"));
            j.btnFiltrar->click();
            QCOMPARE(j.cdsFOR.registros(), 0);
            j.edNome->setText(QStringLiteral("ESPERANÇA"));
            j.btnFiltrar->click();
            QCOMPARE(j.cdsFOR.registros(), 1);
            // With no reference chosen, the only text is "Referência Inválida!". After choosing
            // year index 1 and saving, REF becomes 02.2015.
            j.AlterarTodas();
            QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Referência Inválida!")});
            j.cboAno->setCurrentIndex(1);
            j.AlterarTodas();
            QVERIFY(j.Salvar());
            QCOMPARE(m_sistema->valor(QStringLiteral("SELECT REF FROM SAGRES_FORNECEDOR")), QStringLiteral("02.2015"));
        }
        dialogo.registros.clear();
        {
            TfrmContaCorrentePI j;
            j.show();
            QVERIFY(QTest::qWaitForWindowExposed(&j));
            fotografa(j, QStringLiteral("contas"));
            QCOMPARE(j.cdsConta.registros(), 1);
            // "Alterar Todas" before a date is set gives "Data Inválida!".
            j.AlterarTodas();
            QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Data Inválida!")});
            // Entity index 2 leaves no accounts and index 1 brings back the single DESCON row of
            // company 1.
            j.cboEnt->setCurrentIndex(2);
            j.btnAplicar->click();
            QCOMPARE(j.cdsConta.registros(), 0);
            j.cboEnt->setCurrentIndex(1);
            j.btnAplicar->click();
            QCOMPARE(j.cdsConta.registros(), 1);
            // The date chosen here is what the save writes to DT_INSERIR.
            j.edData->setDate(QDate(2015, 4, 1));
            j.AlterarTodas();
            QVERIFY(j.Salvar());
            QCOMPARE(m_sistema->valor(QStringLiteral("SELECT DT_INSERIR FROM DESCON")), QStringLiteral("2015-04-01"));
        }
    }

    void fontes()
    {
        DialogoGravador dialogo;
        TFrmRelacionarFonte j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        fotografa(j, QStringLiteral("fontes"));
        // Two rows, one per fixture VINCODIGO row. The third column header carries the F2 hint.
        QCOMPARE(j.cdsFonte.registros(), 2);
        QCOMPARE(j.modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Fonte TCE [F2]"));
    }
};

// QTEST_MAIN supplies main and the QApplication. The moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TesteJanelasRelacionamento)
#include "tst_janelasrelacionamento.moc"
