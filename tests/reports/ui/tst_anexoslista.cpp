// The monthly budget annexes launched from the annex list, offscreen, on a
// small accounting year: each reaches the preview and its waiting window is
// released; Annex VI's waiting window shows its sixteen steps.

#include "DadosAnexos.h"
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/ui/JanelaAguardeRelatorio.h"
#include "reports/ui/TfrmPE_ANEXOS.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Records what reaches the preview and, at that moment, the waiting
// window's progress.
class DialogoPrevia : public DialogoGravador
{
public:
    // Window searched for the waiting window; it must be set before any report reaches imprime,
    // which dereferences it directly.
    QWidget *lista = nullptr;
    QString classe;
    // Stays -1 when the waiting window's progress bar is hidden, so a row expecting -1 asserts
    // that the bar was not shown.
    int progresso = -1;
    bool aguardeVisivel = false;

    // Runs at the moment a report reaches the preview, while the waiting window, found by object
    // name classe anywhere under lista, still exists. Each call overwrites the fields, so they
    // describe the last report received.
    void imprime(const Relatorio &relatorio) override
    {
        DialogoGravador::imprime(relatorio);
        if (auto *j = lista->findChild<JanelaAguardeRelatorio *>(classe)) {
            aguardeVisivel = j->isVisible();
            progresso = j->progresso->isVisible() ? j->progresso->value() : -1;
            // A picture of the waiting window for whoever looks at the windows.
            const QString pasta = qEnvironmentVariable("LUMAR_CAPTURAS");
            // A picture is saved only when the environment variable names a folder that exists or
            // can be created.
            if (!pasta.isEmpty() && QDir().mkpath(pasta))
                j->grab().save(pasta + u'/' + classe + QStringLiteral(".png"));
        }
    }
};

}

class TesteAnexosLista : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;

private slots:
    // The fixture rows are inserted and the program folder is pointed at the test system before
    // the data module is created; that single data module then serves every data row.
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS_ANEXOS));
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    // entrada is the list row clicked. Rows 1 to 5, 7, 8 and 10 are Annexes II to VI, VIII, IX and
    // XI. relatorios is how many reports reach the preview, and progresso is the expected bar
    // value, or -1 for no visible bar.
    void lancamento_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("relatorios");
        QTest::addColumn<int>("progresso");
        QTest::newRow("II") << 1 << "TFrmAnexo_II" << "ANEXO TC-02" << 1 << -1;
        QTest::newRow("III") << 2 << "TFrmAnexo_III" << "ANEXO TC-03" << 2 << -1;
        QTest::newRow("IV") << 3 << "TFrmAnexo_IV" << "ANEXO TC-04" << 1 << -1;
        QTest::newRow("V") << 4 << "TFrmAnexo_V" << "ANEXO TC-05" << 1 << -1;
        // Only Annex VI shows its bar, which reads 16 when its report reaches the preview.
        QTest::newRow("VI") << 5 << "TFrmAnexo_VI" << "ANEXO TC-06" << 1 << 16;
        QTest::newRow("VIII") << 7 << "TFrmAnexo_VIII" << "ANEXO TC-08" << 1 << -1;
        QTest::newRow("IX") << 8 << "TFrmAnexo_IX" << "ANEXO TC-09" << 1 << -1;
        QTest::newRow("XI") << 10 << "TFrmAnexo_XI" << "ANEXO TC-11" << 1 << -1;
    }

    void lancamento()
    {
        QFETCH(int, entrada);
        QFETCH(QString, classe);
        QFETCH(QString, rotulo);
        QFETCH(int, relatorios);
        QFETCH(int, progresso);
        DialogoPrevia dialogo;
        TfrmPE_ANEXOS janela;
        janela.resize(1000, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Pointed at the shown window so that imprime can find the waiting window among its
        // children.
        dialogo.lista = &janela;
        dialogo.classe = classe;
        // Index 3 is March, by the same numbering under which index 5 of this list window's combo
        // gives May.
        janela.cbMesRef->setCurrentIndex(3);
        QVERIFY(janela.lista->topLevelItem(entrada)->flags() & Qt::ItemIsEnabled);
        // The checks below read the dialog straight away, so the launch has reached the preview by
        // the time clicaEntrada returns.
        janela.clicaEntrada(entrada);
        QVERIFY2(dialogo.textos().isEmpty(), qPrintable(dialogo.textos().join(u'\n')));
        QCOMPARE(dialogo.relatorios.size(), relatorios);
        // value(3) yields an empty line when the header has fewer than four lines, so a short
        // header fails the comparison instead of crashing.
        QCOMPARE(dialogo.relatorios.first().linhasCabecalho().value(3).texto, rotulo);
        QVERIFY(dialogo.aguardeVisivel);
        QCOMPARE(dialogo.progresso, progresso);
        // The waiting window is released, the list usable again.
        QTRY_VERIFY(!janela.findChild<JanelaAguardeRelatorio *>(classe));
        QVERIFY(janela.marcada(entrada) && janela.isEnabled() && !janela.lancando());
    }
};

QTEST_MAIN(TesteAnexosLista)
#include "tst_anexoslista.moc"
