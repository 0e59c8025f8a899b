// The balance-sheet dialog, offscreen, on a small accounting year: the three
// forms printed one after the other without closing it, each with its title,
// busy while it builds one; "Sair" closing it.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/RelatorioAnexoI.h"
#include "reports/ui/TFrmAnexo_I.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

// Records whether the dialog showed it was busy at the moment a report reached the preview.
class DialogoPrevia : public DialogoGravador
{
public:
    TFrmAnexo_I *janela = nullptr;
    bool aguardeVisivel = false;

    void imprime(const Relatorio &relatorio) override
    {
        DialogoGravador::imprime(relatorio);
        // Busy means the waiting button visible and the print button disabled; each report
        // overwrites the flag, so it reflects the last of the three forms.
        if (janela)
            aguardeVisivel = janela->SpeedButton1->isVisible() && !janela->btnprint->isEnabled();
    }
};

}

class TesteFrmAnexoI : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;

    // March 2015 parameters. The dates use the dd.mm.yyyy form with dots, and Tag and mes both
    // carry the month number.
    static ParametrosRelatorio marco()
    {
        ParametrosRelatorio p;
        p.DTAINICIO = QStringLiteral("01.03.2015");
        p.DTAFIM = QStringLiteral("31.03.2015");
        p.Tag = 3;
        p.mes = 3;
        return p;
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        // One credit of 500 on 15 March 2015, plus the names of function 10 and group 3, gives
        // each of the three forms something to print.
        m_sistema->executa(QStringLiteral(
            "INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, '15.03.2015', '221101', 1, 0, 500);\n"
            "INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE');\n"
            "INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES');\n"));
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    void tresFormasSemFechar()
    {
        DialogoPrevia dialogo;
        TFrmAnexo_I janela(marco());
        dialogo.janela = &janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.rd->title(), QStringLiteral("Escolha o Tipo do Balancete"));
        QStringList itens;
        for (QAbstractButton *b : janela.itens->buttons())
            itens << b->text();
        QCOMPARE(itens, RelatorioAnexoI::itensForma());
        // The first form is selected when the dialog opens.
        QCOMPARE(janela.itemIndex(), 0);
        QCOMPARE(janela.btnprint->text(), QStringLiteral("Imprimir"));
        QCOMPARE(janela.btnSair->text(), QStringLiteral("Sair"));
        grava(&janela, QStringLiteral("TFrmAnexo_I"));

        // Each form is printed from the same open dialog; after each one, the dialog is still
        // shown and printing is enabled again.
        for (int i = 0; i < 3; ++i) {
            janela.setItemIndex(i);
            janela.btnprint->click();
            QVERIFY(janela.isVisible());
            QVERIFY(janela.btnprint->isEnabled());
        }
        QVERIFY2(dialogo.textos().isEmpty(), qPrintable(dialogo.textos().join(u'\n')));
        QCOMPARE(dialogo.relatorios.size(), 3);
        QCOMPARE(dialogo.relatorios.at(0).titulo(), QStringLiteral("BALANCETE FINANCEIRO E ORÇAMENTÁRIO"));
        QCOMPARE(dialogo.relatorios.at(1).titulo(), QStringLiteral("BALANCETE FINANCEIRO POR FUNÇÃO"));
        QCOMPARE(dialogo.relatorios.at(2).titulo(), QStringLiteral("BALANCETE FINANCEIRO"));
        // The dotted dates come out in the subtitle as dd/mm/yyyy joined by "até".
        QCOMPARE(dialogo.relatorios.at(0).subtitulos(), QStringList{"01/03/2015 até 31/03/2015"});
        QVERIFY(dialogo.aguardeVisivel);
        // The waiting button is hidden again once printing ends.
        QVERIFY(!janela.SpeedButton1->isVisible());

        janela.btnSair->click();
        QVERIFY(!janela.isVisible());
    }
};

QTEST_MAIN(TesteFrmAnexoI)
#include "tst_frmanexoi.moc"
