// The report lists and the unit-and-entity window, offscreen, on a fixture
// database: messages, ticks and marks, automatic and dialog launches of test
// reports, a launch that fails, the funding-source checks with typed quotes
// and wildcards.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/GeradorRelatorio.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/VinculoRelatorio.h"
#include "reports/ui/JanelaAguardeRelatorio.h"
#include "reports/ui/JanelasRelatorio.h"
#include "reports/ui/TfrmPE_ANEXOS.h"
#include "reports/ui/TfrmPE_LC101.h"
#include "reports/ui/TfrmPE_REGIONAIS.h"
#include "reports/ui/TfrmRelUnidade.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The messages the list windows show when an entry needs a period or a month that has not been
// given.
const QString ESPECIFIQUE = QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!");
const QString MES_NECESSARIO = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");
const QString ESCOLHA_MES = QStringLiteral("Escolha o Mês de Referência !");

// Entity 1 and entity 5 have different audit codes. Ficha 20 belongs to entity 5 on unit 0211001,
// yet commitment 77 records 0201001 as its previous unit, and commitment 78 sits on ficha 10.
// Group '0%1' and code '0_2' contain the characters % and _, which the link checks in vinculos
// must treat as plain text.
const char *const DADOS = R"(
UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 1;
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'SAAE', '2', 1104);
INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0201001', '02', '01', '001', 'Gabinete do Prefeito');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (10, 1, '0201001', '331900');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (20, 5, '0211001', '321100');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (1, 77, 20, '2014-11-10', 100, '0201001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (2, 78, 10, '2015-03-10', 50, '0201001');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINÁRIOS');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('0%1', 'GRUPO COM PORCENTO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'PRÓPRIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '0_2', 'COM SUBLINHADO');
)";

// A test report: keeps what it received and whether its waiting window
// was on screen while it ran.
struct Registro
{
    // Parameters of each run, in order.
    QList<ParametrosRelatorio> recebidos;
    // When set, gera throws after recording its parameters, so a failing launch can be tested.
    bool falha = false;
    // Overwritten by each run of gera, so it describes the latest one.
    bool aguardeVisivel = false;
    // Window searched for the waiting window; when it is null, the check is skipped.
    QWidget *lista = nullptr;
    // Object name of the waiting window to look for.
    QString classe;
};

class RelatorioTeste : public GeradorRelatorio
{
public:
    explicit RelatorioTeste(Registro &r) : m_r(r) {}
    // Records the parameters, then checks that the waiting window named classe is visible with the
    // text "Aguarde !!!". It either throws or returns one report titled TESTE.
    ResultadoRelatorio gera(Tdm &, const ParametrosRelatorio &p, Dialogo &) override
    {
        m_r.recebidos << p;
        if (m_r.lista) {
            auto *j = m_r.lista->findChild<JanelaAguardeRelatorio *>(m_r.classe);
            m_r.aguardeVisivel = j && j->isVisible() && j->SpeedButton1->text() == u"Aguarde !!!";
        }
        if (m_r.falha)
            throw ErroLumar(QStringLiteral("Falha de teste."));
        Relatorio r;
        r.setTitulo(QStringLiteral("TESTE"));
        ResultadoRelatorio res;
        res.relatorios << r;
        return res;
    }

private:
    // Held by reference, so the Registro must outlive every generator created from it.
    Registro &m_r;
};

// A dialog of a test report: keeps its parameters and closes at once.
JanelasRelatorio::Fabrica dialogoTeste(QList<ParametrosRelatorio> &recebidos)
{
    // The list is captured by reference and must outlive the factory's registration.
    return [&recebidos](QWidget *dono, const ParametrosRelatorio &p) {
        recebidos << p;
        auto *d = new QDialog(dono);
        // Accepting on the next event-loop pass lets the caller's exec start and then return at
        // once.
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    };
}

// Saves a picture of the window under `nome` whenever the environment variable is set.
void grava(QWidget *janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("LUMAR_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    janela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

}

class TesteListasRelatorios : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;

    // A fixed size and an active window give the list windows room for their columns and a
    // definite focus widget for the tests that follow.
    static void mostra(QWidget &janela)
    {
        janela.resize(1200, 760);
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS));
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    // Releases the data module as soon as the last test ends.
    void cleanupTestCase() { m_dm.reset(); }

    void anexosPeriodo()
    {
        DialogoGravador dialogo;
        TfrmPE_ANEXOS janela;
        mostra(janela);
        // The list has 26 entries, and the month combo has 13: one blank item followed by the
        // twelve months.
        QCOMPARE(janela.lista->topLevelItemCount(), 26);
        QCOMPARE(janela.lista->headerItem()->text(0), QStringLiteral("ANEXOS"));
        QCOMPARE(janela.lista->headerItem()->text(1), QStringLiteral("DEMONSTRATIVO"));
        QCOMPARE(janela.cbMesRef->count(), 13);
        QCOMPARE(janela.btnconsultaPre->toolTip(), QStringLiteral("Consulta tabela de Vinculos"));
        // Reports not yet available show disabled; "..." entries stay live.
        QVERIFY(!(janela.lista->topLevelItem(21)->flags() & Qt::ItemIsEnabled));
        QVERIFY(janela.lista->topLevelItem(17)->flags() & Qt::ItemIsEnabled);

        janela.clicaEntrada(17);
        QCOMPARE(dialogo.textos(), QStringList{ESPECIFIQUE});
        QCOMPARE(dialogo.registros.first().caixa.titulo, QStringLiteral("Atenção"));
        QVERIFY(!janela.marcada(17));
        // After the message, the focus moves to the start date so it can be typed.
        QCOMPARE(QApplication::focusWidget(), janela.evDTINI);

        // A typed period, January start: from 2 January.
        dialogo.registros.clear();
        janela.evDTINI->setText(QStringLiteral("10/01/2015"));
        janela.evDTFIM->setText(QStringLiteral("20/02/2015"));
        janela.clicaEntrada(17);
        QVERIFY(dialogo.registros.isEmpty());
        QVERIFY(janela.marcada(17));
        // Dates are handed to reports in the dd.mm.yyyy form with dots.
        QCOMPARE(janela.DTAINICIO(), QStringLiteral("02.01.2015"));
        QCOMPARE(janela.DTAFIM(), QStringLiteral("20.02.2015"));

        // May overrides the typed dates.
        janela.cbMesRef->setCurrentIndex(5);
        janela.clicaEntrada(22);
        // Index 5 is May, so the typed period is replaced by 01/05/2015 to 31/05/2015.
        QCOMPARE(janela.evDTINI->text(), QStringLiteral("01/05/2015"));
        QCOMPARE(janela.evDTFIM->text(), QStringLiteral("31/05/2015"));
        QCOMPARE(janela.DTAINICIO(), QStringLiteral("01.05.2015"));
        QVERIFY(janela.marcada(22));
        grava(&janela, QStringLiteral("TfrmPE_ANEXOS"));

        // Leaving the start date fills the end in the financial year.
        janela.evDTINI->setText(QStringLiteral("15/02/2012"));
        janela.saiDTINI();
        // Only the month of the typed start is kept for the end date: February, closed in 2015,
        // gives 28/02/2015, because 2015 has no 29 February.
        QCOMPARE(janela.evDTFIM->text(), QStringLiteral("28/02/2015"));
        QCOMPARE(QApplication::focusWidget(), janela.evDTFIM);
    }

    void anexosLancamentos()
    {
        DialogoGravador dialogo;
        Registro automatico, falho;
        QList<ParametrosRelatorio> dialogos;
        RegistroRelatorios::Substituicao ii(QStringLiteral("anexo-ii"), [&] { return std::make_unique<RelatorioTeste>(automatico); });
        RegistroRelatorios::Substituicao iii(QStringLiteral("anexo-iii"), [&] { return std::make_unique<RelatorioTeste>(automatico); });
        RegistroRelatorios::Substituicao iv(QStringLiteral("anexo-iv"), [&] { return std::make_unique<RelatorioTeste>(falho); });
        RegistroRelatorios::Substituicao i(QStringLiteral("anexo-i"), [&] { return std::make_unique<RelatorioTeste>(automatico); });
        JanelasRelatorio::registra(QStringLiteral("TFrmAnexo_I"), dialogoTeste(dialogos));
        TfrmPE_ANEXOS janela;
        mostra(janela);
        automatico.lista = &janela;
        automatico.classe = QStringLiteral("TFrmAnexo_II");
        // Set after the window is built; falho only has to fail when entry 3 is clicked.
        falho.falha = true;

        // Annex III without a month, a period typed: refused, not marked.
        janela.evDTINI->setText(QStringLiteral("01/03/2015"));
        janela.evDTFIM->setText(QStringLiteral("31/03/2015"));
        janela.clicaEntrada(2);
        QCOMPARE(dialogo.textos(), QStringList{MES_NECESSARIO});
        QCOMPARE(QApplication::focusWidget(), janela.cbMesRef);
        QVERIFY(!janela.marcada(2));

        // Automatic: the waiting window is up while the report runs, the
        // report goes to the preview, the window is released.
        dialogo.registros.clear();
        janela.clicaEntrada(1);
        QVERIFY(dialogo.registros.isEmpty());
        QVERIFY(automatico.aguardeVisivel);
        QCOMPARE(dialogo.relatorios.size(), 1);
        QCOMPARE(automatico.recebidos.last().DTAINICIO, QStringLiteral("01.03.2015"));
        // With no month chosen, Tag is 0 and the typed period is used.
        QCOMPARE(automatico.recebidos.last().Tag, 0);
        QVERIFY(!janela.findChild<JanelaAguardeRelatorio *>());
        QVERIFY(janela.marcada(1) && janela.isEnabled());

        // Month 5: Annex III receives the bimester.
        janela.cbMesRef->setCurrentIndex(5);
        janela.clicaEntrada(2);
        // May falls in the third bimester, because months 5 and 6 make up the third pair, so Annex
        // III receives Tag 3.
        QCOMPARE(automatico.recebidos.last().Tag, 3);
        QCOMPARE(automatico.recebidos.last().DTAINICIO, QStringLiteral("01.05.2015"));

        // Dialog: opened with its parameters, closed by the person.
        janela.clicaEntrada(0);
        QCOMPARE(dialogos.size(), 1);
        // The dialog receives the month itself as Tag 5 and the month's last day as DTAFIM.
        QCOMPARE(dialogos.first().Tag, 5);
        QCOMPARE(dialogos.first().DTAFIM, QStringLiteral("31.05.2015"));
        QVERIFY(janela.marcada(0));

        // A run that fails: the exception window, no waiting window left,
        // the list still works.
        dialogo.registros.clear();
        janela.clicaEntrada(3);
        // The exception's text follows the fixed prefix "O seguinte erro ocorreu.\rErro:".
        QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("O seguinte erro ocorreu.\rErro:Falha de teste.")});
        QVERIFY(!janela.findChild<JanelaAguardeRelatorio *>());
        QVERIFY(!janela.marcada(3));
        QVERIFY(janela.isEnabled() && !janela.lancando());
        const int antes = dialogo.relatorios.size();
        janela.clicaEntrada(1);
        // The list still launches after the failure; entry 1 adds one more report.
        QCOMPARE(dialogo.relatorios.size(), antes + 1);
        // Unregisters the test dialog so later tests open the real one.
        JanelasRelatorio::remove(QStringLiteral("TFrmAnexo_I"));
    }

    void vinculos_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("grupo que existe") << "00" << "" << "";
        // '0%1' exists, so a typed % must match itself.
        QTest::newRow("% digitado é literal") << "0%" << "" << "";
        // No group starts with 0_ literally; read as a wildcard, it would have matched 001.
        QTest::newRow("_ digitado é literal") << "0_" << "" << "Não existem vinculos iniciando com 0_";
        QTest::newRow("aspas") << "0'" << "" << "Não existem vinculos iniciando com 0'";
        // Five characters, wider than any group in the fixture, match nothing.
        QTest::newRow("mais largo que a coluna") << "00100" << "" << "Não existem vinculos iniciando com 00100";
        QTest::newRow("código que existe") << "001" << "0_" << "";
        // '0_2' matches the typed 0_ literally, while 0% matches no code of group 001.
        QTest::newRow("código com % literal") << "001" << "0%"
                                              << "Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"0%\"";
        QTest::newRow("código com aspas") << "001" << "'"
                                          << "Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"'\"";
    }

    void vinculos()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        DialogoGravador dialogo;
        TfrmPE_ANEXOS janela;
        int pesquisas = 0;
        // Counts the searches opened instead of showing a window; a miss opens exactly one.
        janela.pesquisaVinculo = [&pesquisas] { ++pesquisas; };
        janela.edVingrupo->setText(grupo);
        janela.edVinCodigo->setText(codigo);
        // An empty code tests leaving the group field; otherwise the test leaves the code field.
        if (codigo.isEmpty())
            janela.saiVingrupo();
        else
            janela.saiVinCodigo();
        QCOMPARE(dialogo.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(pesquisas, mensagem.isEmpty() ? 0 : 1);
        // What was typed stays.
        QCOMPARE(janela.edVingrupo->text(), grupo);
    }

    void regionais()
    {
        DialogoGravador dialogo;
        QList<ParametrosRelatorio> tabela, anual;
        JanelasRelatorio::registra(QStringLiteral("TTabela_I"), dialogoTeste(tabela));
        JanelasRelatorio::registra(QStringLiteral("TFRMANEXO_ANUAIS_II"), dialogoTeste(anual));
        TfrmPE_REGIONAIS janela;
        mostra(janela);
        QCOMPARE(janela.lista->objectName(), QStringLiteral("ListView3"));
        QCOMPARE(janela.lista->topLevelItemCount(), 7);
        QVERIFY(!(janela.lista->topLevelItem(1)->flags() & Qt::ItemIsEnabled));

        janela.clicaEntrada(0);
        QCOMPARE(dialogo.textos(), QStringList{ESCOLHA_MES});
        // Without a month, the entry is ticked but not marked as launched.
        QVERIFY(janela.ticada(0) && !janela.marcada(0));
        QVERIFY(tabela.isEmpty());

        // The annual entries never ask for a month: ticked, launched with 99.
        dialogo.registros.clear();
        janela.clicaEntrada(5);
        QVERIFY(dialogo.registros.isEmpty());
        QVERIFY(janela.ticada(5) && janela.marcada(5));
        QCOMPARE(anual.size(), 1);
        // The annual entries receive Tag 99 whatever month is chosen.
        QCOMPARE(anual.first().Tag, 99);

        janela.cbMesRef->setCurrentIndex(12);
        janela.clicaEntrada(0);
        QCOMPARE(tabela.size(), 1);
        // Index 12 is December, which reaches the table's dialog as Tag 12.
        QCOMPARE(tabela.first().Tag, 12);
        QVERIFY(janela.marcada(0));
        grava(&janela, QStringLiteral("TfrmPE_REGIONAIS"));
        JanelasRelatorio::remove(QStringLiteral("TTabela_I"));
        JanelasRelatorio::remove(QStringLiteral("TFRMANEXO_ANUAIS_II"));
    }

    void lc101()
    {
        DialogoGravador dialogo;
        Registro rcl, dtp;
        RegistroRelatorios::Substituicao a(QStringLiteral("rcl"), [&] { return std::make_unique<RelatorioTeste>(rcl); });
        RegistroRelatorios::Substituicao b(QStringLiteral("dtp"), [&] { return std::make_unique<RelatorioTeste>(dtp); });
        QList<ParametrosRelatorio> dtpJanela;
        JanelasRelatorio::registra(QStringLiteral("TImpAnexo10"), dialogoTeste(dtpJanela));
        TfrmPE_LC101 janela;
        mostra(janela);
        QCOMPARE(janela.lista->objectName(), QStringLiteral("ListView2"));
        janela.clicaEntrada(1);
        QCOMPARE(dialogo.textos(), QStringList{ESCOLHA_MES});
        QVERIFY(!janela.marcada(1));

        janela.cbMesRef->setCurrentIndex(12);
        janela.clicaEntrada(0);
        QCOMPARE(rcl.recebidos.last().Tag, 12);
        // The personnel-expense entry opens its own window with the month.
        janela.clicaEntrada(1);
        QCOMPARE(dtpJanela.size(), 1);
        QCOMPARE(dtpJanela.last().mes, 12);
        janela.cbMesRef->setCurrentIndex(3);
        janela.clicaEntrada(1);
        QCOMPARE(dtpJanela.size(), 2);
        QCOMPARE(dtpJanela.last().mes, 3);
        QVERIFY(dtp.recebidos.isEmpty()); // the window runs the report, not the list
        QVERIFY(janela.marcada(0) && janela.marcada(1));
        grava(&janela, QStringLiteral("TfrmPE_LC101"));
        JanelasRelatorio::remove(QStringLiteral("TImpAnexo10"));
    }

    void relUnidade()
    {
        DialogoGravador dialogo;
        TfrmRelUnidade janela;
        mostra(janela);
        // Grows the window to its size hint, but never below its minimum size.
        janela.resize(janela.sizeHint().expandedTo(janela.minimumSize()));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"));
        QCOMPARE(janela.btnImprimir->text(), QStringLiteral("Imprimir"));
        QCOMPARE(janela.btnSair->text(), QStringLiteral("Sair"));
        grava(&janela, QStringLiteral("TfrmRelUnidade"));

        janela.btnImprimir->click();
        QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Informe o Código da Unidade Orçamentária Conforme SAGRES!")});
        // When the unit code is empty, the focus returns to edUO.
        QCOMPARE(QApplication::focusWidget(), janela.edUO);

        dialogo.registros.clear();
        janela.edUO->setText(QStringLiteral("0' OR '1'='1"));
        janela.btnImprimir->click();
        // The typed code, quotes included, is echoed in the message and matches no entity, so no
        // report is produced.
        QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Nenhuma Entidade Localizada para o Código ( 0' OR '1'='1 )")});
        QVERIFY(dialogo.relatorios.isEmpty());

        dialogo.registros.clear();
        janela.edUO->setText(QStringLiteral("0201001"));
        janela.btnImprimir->click();
        QVERIFY(dialogo.registros.isEmpty());
        QCOMPARE(dialogo.relatorios.size(), 1);
        // Only commitment 77 is listed for unit 0201001; it sits on entity 5's ficha with 0201001
        // as its previous unit. Commitment 78 is not listed.
        QCOMPARE(dialogo.relatorios.first().itens().size(), size_t(1));
        QCOMPARE(dialogo.relatorios.first().itens().front().valores.value(1).toString(), QStringLiteral("77"));
    }
};

QTEST_MAIN(TesteListasRelatorios)
#include "tst_listasrelatorios.moc"
