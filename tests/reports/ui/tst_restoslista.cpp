// The outstanding-commitment annexes and the pension fund's reports launched
// from the annex list, offscreen, on a small accounting year: each reaches
// the preview under its waiting window's caption, which is then released.

#include "DadosAnexos.h"
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/RelatorioAnexoTC5A.h"
#include "reports/RelatorioAnexoTC5B.h"
#include "reports/RelatorioAnexoTC6.h"
#include "reports/RelatorioFunPrevI.h"
#include "reports/RelatorioFunPrevII.h"
#include "reports/RegistroRelatorios.h"
#include "reports/ui/JanelaAguardeRelatorio.h"
#include "reports/ui/TfrmPE_ANEXOS.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

class DialogoPrevia : public DialogoGravador
{
public:
    QWidget *lista = nullptr;
    QString classe;
    QString legenda;
    int progresso = -1;

    void imprime(const Relatorio &relatorio) override
    {
        DialogoGravador::imprime(relatorio);
        if (auto *j = lista->findChild<JanelaAguardeRelatorio *>(classe)) {
            legenda = j->isVisible() ? j->SpeedButton1->text() : QString();
            progresso = j->progresso->isVisible() ? j->progresso->value() : -1;
            const QString pasta = qEnvironmentVariable("LUMAR_CAPTURAS");
            if (!pasta.isEmpty() && QDir().mkpath(pasta))
                j->grab().save(pasta + u'/' + classe + QStringLiteral(".png"));
        }
    }
};

}

class TesteRestosLista : public QObject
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

    void lancamento_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<int>("progresso");
        const QString aguarde = QStringLiteral("Aguarde !!!");
        const QString demora = QStringLiteral("Aguarde !!! (Pode Demorar)");
        QTest::newRow("V-A") << "TFrmAnexo_TC5A" << RelatorioAnexoTC5A::titulo() << demora << -1;
        QTest::newRow("V-B") << "TFrmAnexo_TC5B" << RelatorioAnexoTC5B::titulo() << aguarde << -1;
        QTest::newRow("VI") << "TFrmAnexo_TC6" << RelatorioAnexoTC6::titulo() << demora << -1;
        QTest::newRow("FunPrev I") << "TFrmFunPrev_I" << RelatorioFunPrevI::titulo() << aguarde << -1;
        QTest::newRow("FunPrev II") << "TFrmFunPrev_II" << RelatorioFunPrevII::titulo() << aguarde << 100;
    }

    void lancamento()
    {
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        QFETCH(QString, legenda);
        QFETCH(int, progresso);
        DialogoPrevia dialogo;
        TfrmPE_ANEXOS janela;
        janela.resize(1000, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        dialogo.lista = &janela;
        dialogo.classe = classe;
        janela.cbMesRef->setCurrentIndex(3);
        int entrada = -1;
        for (int i = 0; i < janela.lista->topLevelItemCount() && entrada < 0; ++i)
            for (const auto *d : RegistroRelatorios::lista(ListaRelatorios::Anexos))
                if (d->entrada == i && d->classe == classe)
                    entrada = i;
        QVERIFY(entrada >= 0);
        QVERIFY(janela.lista->topLevelItem(entrada)->flags() & Qt::ItemIsEnabled);
        janela.clicaEntrada(entrada);
        QVERIFY2(dialogo.textos().isEmpty(), qPrintable(dialogo.textos().join(u'\n')));
        QCOMPARE(dialogo.relatorios.size(), 1);
        QCOMPARE(dialogo.relatorios.first().titulo(), titulo);
        QCOMPARE(dialogo.legenda, legenda);
        QCOMPARE(dialogo.progresso, progresso);
        QTRY_VERIFY(!janela.findChild<JanelaAguardeRelatorio *>(classe));
        QVERIFY(janela.marcada(entrada) && janela.isEnabled() && !janela.lancando());
    }
};

QTEST_MAIN(TesteRestosLista)
#include "tst_restoslista.moc"
