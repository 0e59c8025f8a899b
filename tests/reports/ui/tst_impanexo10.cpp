// The personnel-expense window, offscreen, on a small accounting year: no
// month refuses with "Especifique o Mês!"; a month chosen and "Calcular"
// reach the preview under "Aguarde !!!" and leave the window usable; opened
// from the LC 101 list with a month it calculates at once.

#include "DadosAnexos.h"
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/ui/TImpAnexo10.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Saves a picture of the window under `nome` when the environment variable names a folder that can
// be created.
void grava(QWidget *janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("LUMAR_CAPTURAS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        janela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

// Records what reaches the preview and whether the window showed it was busy.
class DialogoPrevia : public DialogoGravador
{
public:
    TImpAnexo10 *janela = nullptr;
    bool aguardeVisivel = false;
    // Starts true, so reading false proves the Calcular button was disabled while the report was
    // being built.
    bool calculaHabilitado = true;

    // Runs as each report reaches the preview. Besides recording the busy state, it saves a
    // picture of the window as it looks at that moment.
    void imprime(const Relatorio &relatorio) override
    {
        DialogoGravador::imprime(relatorio);
        if (janela) {
            aguardeVisivel = janela->SpeedButton1->isVisible();
            calculaHabilitado = janela->btncalcula->isEnabled();
            grava(janela, QStringLiteral("TImpAnexo10-aguarde"));
        }
    }
};

// Whether a report's title or a subtitle holds `texto`.
bool temCabecalho(const QList<Relatorio> &relatorios, const QString &texto)
{
    // Matches substrings, so a fragment such as "a Maio/" is found within a longer header line.
    for (const Relatorio &r : relatorios) {
        if (r.titulo().contains(texto))
            return true;
        for (const QString &l : r.subtitulos())
            if (l.contains(texto))
                return true;
    }
    return false;
}

}

class TesteImpAnexo10 : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS_ANEXOS));
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    void semMes()
    {
        DialogoPrevia dialogo;
        TImpAnexo10 janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Anexo I Modelo 10"));
        // The twelve months are listed, and with index -1 none is chosen when the window opens.
        QCOMPARE(janela.combomes->count(), 12);
        QCOMPARE(janela.combomes->currentIndex(), -1);
        grava(&janela, QStringLiteral("TImpAnexo10"));
        janela.btncalcula->click();
        QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Especifique o Mês!")});
        QVERIFY(dialogo.relatorios.isEmpty());
    }

    void mesEscolhidoChegaAPrevia()
    {
        DialogoPrevia dialogo;
        TImpAnexo10 janela;
        dialogo.janela = &janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Index 4 is May, because the list starts at January with index 0.
        janela.combomes->setCurrentIndex(4);
        QCOMPARE(janela.combomes->currentText(), QStringLiteral("05 - Maio"));
        janela.btncalcula->click();
        QVERIFY2(dialogo.textos().isEmpty(), qPrintable(dialogo.textos().join(u'\n')));
        QVERIFY(!dialogo.relatorios.isEmpty());
        QVERIFY(temCabecalho(dialogo.relatorios, QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS")));
        // The header names the period as running up to the chosen month, "a Maio/" followed by the
        // year.
        QVERIFY(temCabecalho(dialogo.relatorios, QStringLiteral("a Maio/")));
        // Busy while computing, usable again once the preview is shown.
        QVERIFY(dialogo.aguardeVisivel);
        // Calcular was disabled while the report was being built.
        QVERIFY(!dialogo.calculaHabilitado);
        QVERIFY(!janela.SpeedButton1->isVisible());
        QVERIFY(janela.btncalcula->isEnabled() && janela.combomes->isEnabled());
        QVERIFY(janela.isVisible());
        // Calculating leaves no LC101_ANX10C.XML in the system folder "D".
        QVERIFY(!QFileInfo::exists(PastaSistema(QStringLiteral("D")) + QStringLiteral("LC101_ANX10C.XML")));
    }

    void abertaPelaListaCalcula()
    {
        DialogoPrevia dialogo;
        ParametrosRelatorio p;
        p.mes = 12;
        p.Tag = 12;
        // A month passed in the parameters preselects December in the combo, but nothing is
        // calculated until the window is shown.
        TImpAnexo10 janela(p);
        QCOMPARE(janela.combomes->currentText(), QStringLiteral("12 - Dezembro"));
        QVERIFY(dialogo.relatorios.isEmpty());
        janela.show();
        // The calculation starts after show, so the test keeps the event loop running until the
        // report arrives.
        QTRY_VERIFY(!dialogo.relatorios.isEmpty());
        QVERIFY(temCabecalho(dialogo.relatorios, QStringLiteral("a Dezembro/")));
        QVERIFY(dialogo.textos().isEmpty());
    }
};

QTEST_MAIN(TesteImpAnexo10)
#include "tst_impanexo10.moc"
