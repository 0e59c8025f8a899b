// The cash, payment and credit annexes from the annex list and the two
// dialogs (Annex XVII, the cover letter), offscreen, on a small accounting
// year: each reaches the preview; Annex XVII closes after printing, the
// cover letter stays open and refuses a date that does not exist.

#include "DadosCaixa.h"
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/ui/JanelaAguardeRelatorio.h"
#include "reports/ui/JanelasRelatorio.h"
#include "reports/ui/TFrmAnexo_Oficio.h"
#include "reports/ui/TFrmAnexo_XVII.h"
#include "reports/ui/TfrmPE_ANEXOS.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Saves a PNG of the window, named after nome, into the folder given by LUMAR_CAPTURAS. It does
// nothing when that variable is empty or the folder can't be created, so ordinary runs write no
// files.
void grava(QWidget *janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("LUMAR_CAPTURAS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        janela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

// Collects the report's header lines in order, so tests can index or search them. For example,
// value(3) gives an empty string when there are fewer than four lines, so the comparison fails
// instead of reading out of range.
QStringList cabecalho(const Relatorio &r)
{
    QStringList t;
    for (const Relatorio::LinhaCabecalho &l : r.linhasCabecalho())
        t << l.texto;
    return t;
}

}

// One accounting system and one data module are built once in initTestCase and shared by every
// test. Each test makes its own DialogoGravador and window.
class TesteAnexosCaixaJanelas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;

    // Parameters for March 2015, used by both dialog tests. The dates are in dd.MM.yyyy form, and
    // Tag and mes are both 3.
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
    // The order matters here. APPDATA is cleared before the system is built. The cash data script
    // runs next, then the program folder is set from the system, and only then is the data module
    // created and its DataModuleCreate called.
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS_CAIXA));
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
        // The cover letter's entry is live once its dialog is known (the
        // main window registers it).
        JanelasRelatorio::registra(QStringLiteral("TFrmAnexo_Oficio"),
                                   [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
                                       return new TFrmAnexo_Oficio(p, dono);
                                   });
    }

    // The entrada column is the top-level row of the annex list. The rotulo column is the expected
    // fourth header line of the first report. The relatorios column is how many reports the entry
    // produces: XV gives two, all others give one.
    void lista_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("relatorios");
        QTest::newRow("VII") << 6 << "ANEXO TC-07" << 1;
        QTest::newRow("X") << 9 << "ANEXO TC-10" << 1;
        QTest::newRow("XII") << 11 << "ANEXO TC-12" << 1;
        QTest::newRow("XIII") << 12 << "ANEXO TC-13" << 1;
        QTest::newRow("XIV") << 13 << "ANEXO TC-14" << 1;
        QTest::newRow("XV") << 14 << "ANEXO TC-15" << 2;
        QTest::newRow("XVI") << 15 << "ANEXO TC-16" << 1;
    }

    void lista()
    {
        QFETCH(int, entrada);
        QFETCH(QString, rotulo);
        QFETCH(int, relatorios);
        DialogoGravador dialogo;
        TfrmPE_ANEXOS janela;
        janela.resize(1000, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Picks index 3 of the reference-month combo before clicking, so entries that need a month
        // can run.
        janela.cbMesRef->setCurrentIndex(3);
        // The entry must be enabled, or the click below would test nothing.
        QVERIFY(janela.lista->topLevelItem(entrada)->flags() & Qt::ItemIsEnabled);
        janela.clicaEntrada(entrada);
        QVERIFY2(dialogo.textos().isEmpty(), qPrintable(dialogo.textos().join(u'\n')));
        QCOMPARE(dialogo.relatorios.size(), relatorios);
        // Only the first report's header is checked, even when XV yields two reports.
        QCOMPARE(cabecalho(dialogo.relatorios.first()).value(3), rotulo);
        // Waits until the wait window, a child of the list window, is gone. Only then is the entry
        // checked for its mark.
        QTRY_VERIFY(!janela.findChild<JanelaAguardeRelatorio *>());
        QVERIFY(janela.marcada(entrada));
    }

    // The cover letter entry, row 18, is clicked with only a start date typed and no month chosen.
    // It must show exactly one message, produce no report and stay unmarked.
    void oficioPedeMes()
    {
        DialogoGravador dialogo;
        TfrmPE_ANEXOS janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.findChild<QLineEdit *>(QStringLiteral("evDTINI"))->setText(QStringLiteral("01/03/2015"));
        QVERIFY(janela.lista->topLevelItem(18)->flags() & Qt::ItemIsEnabled);
        janela.clicaEntrada(18);
        QCOMPARE(dialogo.textos(),
                 QStringList{QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!")});
        QVERIFY(!janela.marcada(18));
    }

    void anexoXVII_data()
    {
        // The colunas value is the expected column count of the single report: 6 with inscription
        // and write-off, 5 when only inscription is chosen.
        QTest::addColumn<bool>("soInscricao");
        QTest::addColumn<int>("colunas");
        QTest::newRow("inscrição e baixa") << false << 6;
        QTest::newRow("só inscrição") << true << 5;
    }

    void anexoXVII()
    {
        QFETCH(bool, soInscricao);
        QFETCH(int, colunas);
        DialogoGravador dialogo;
        TFrmAnexo_XVII janela(marco());
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Inscription and write-off is the default choice when the dialog opens.
        QVERIFY(janela.inscricaoEBaixa->isChecked());
        grava(&janela, QStringLiteral("TFrmAnexo_XVII"));
        if (soInscricao)
            janela.soInscricao->setChecked(true);
        janela.BitImprimir->click();
        QVERIFY2(dialogo.textos().isEmpty(), qPrintable(dialogo.textos().join(u'\n')));
        QCOMPARE(dialogo.relatorios.size(), 1);
        QCOMPARE(dialogo.relatorios.first().colunas().size(), colunas);
        // After a successful print, Annex XVII accepts and hides itself.
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QVERIFY(!janela.isVisible());
    }

    void oficio()
    {
        DialogoGravador dialogo;
        TFrmAnexo_Oficio janela(marco());
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // The date field starts at today's date in dd/MM/yyyy form.
        QCOMPARE(janela.MaskEdit1->displayText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(janela.CheckBox1->isChecked());
        QCOMPARE(janela.Memo1->toPlainText().split(u'\n').size(), 4);
        grava(&janela, QStringLiteral("TFrmAnexo_Oficio"));

        // A day that does not exist: the field named, nothing printed, open.
        janela.Edit2->setText(QStringLiteral("012/2015"));
        // February has no 31st, so this date must be rejected with a message that names the date
        // field.
        janela.MaskEdit1->setText(QStringLiteral("31/02/2015"));
        janela.BitBtn1->click();
        QCOMPARE(dialogo.textos().size(), 1);
        QVERIFY(dialogo.textos().first().contains(QStringLiteral("campo Data")));
        QVERIFY(dialogo.relatorios.isEmpty());
        QVERIFY(janela.isVisible());

        // Printed, and open for another print; on plain paper the court's
        // heading with "ANEXO TC-18".
        dialogo.registros.clear();
        // The letter number set in Edit2 becomes the title, for example "012/2015" gives "Ofício
        // GP Nº 012/2015".
        janela.MaskEdit1->setText(QStringLiteral("06/04/2015"));
        janela.BitBtn1->click();
        QVERIFY2(dialogo.textos().isEmpty(), qPrintable(dialogo.textos().join(u'\n')));
        QCOMPARE(dialogo.relatorios.size(), 1);
        QCOMPARE(dialogo.relatorios.first().titulo(), QStringLiteral("Ofício GP Nº 012/2015"));
        QVERIFY(!cabecalho(dialogo.relatorios.first()).contains(QStringLiteral("ANEXO TC-18")));
        QVERIFY(janela.isVisible());
        // The memo text below must appear verbatim as one of the printed items.
        janela.CheckBox1->setChecked(false);
        janela.Memo1->setPlainText(QStringLiteral("AO: Inspetoria Regional de Garanhuns"));
        janela.BitBtn1->click();
        QCOMPARE(dialogo.relatorios.size(), 2);
        QVERIFY(cabecalho(dialogo.relatorios.last()).contains(QStringLiteral("ANEXO TC-18")));
        // Scans every item of the last report for the recipient line.
        bool destinatario = false;
        for (const Relatorio::Item &it : dialogo.relatorios.last().itens())
            destinatario = destinatario || it.texto == u"AO: Inspetoria Regional de Garanhuns";
        QVERIFY(destinatario);
        QVERIFY(janela.isVisible());
    }
};

// Generates main() for the Qt test runner.
QTEST_MAIN(TesteAnexosCaixaJanelas)
#include "tst_anexoscaixajanelas.moc"
