// The windows of the commitment list and the annual workbooks, offscreen on
// a small year: the list printed with the kind chosen, the annual window's
// defaults and kept path, a mark click stored in RECDIS, and "Gerar
// Planilha" writing the workbook.

#include "DialogoGravador.h"
#include "LeitorXlsx.h"
#include "SistemaContabilTeste.h"
#include "court/PlanilhaAnual.h"
#include "court/PlanilhasAnuais.h"
#include "court/ui/TFRMANEXO_ANUAIS.h"
#include "court/ui/TFRMANEXO_ANUAIS_II.h"
#include "court/ui/TFRMANEXO_ANUAIS_III.h"
#include "reports/DadosListas.h"
#include "reports/ui/TFRMANEXO_EXTRA.h"
#include "shell/ArquivoIni.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// One test system loaded with DADOS_LISTAS and one Tdm serve every slot, so database changes made
// by marcas stay visible to despesa after it.
class TesteJanelasAnuais : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Declared after m_sistema, and reset first in cleanupTestCase.
    std::unique_ptr<Tdm> m_dm;
    QTemporaryDir m_saida;

    // A look at the window, for the eyes (LUMAR_TELAS=folder).
    static void fotografa(QWidget &w, const QString &nome)
    {
        // Pictures are taken only when LUMAR_TELAS names a folder; otherwise nothing is written.
        const QString pasta = qEnvironmentVariable("LUMAR_TELAS");
        if (!pasta.isEmpty())
            w.grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        // The program folder is set before the data is loaded and before Tdm is created.
        DefinePastaPrograma(m_sistema->programa());
        m_sistema->executa(QString::fromUtf8(DADOS_LISTAS));
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
        // Registered once, before any annual window is built.
        registraPlanilhasAnuais();
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        m_sistema.reset();
    }

    void listaDoMes()
    {
        // Each slot makes its own recorder, so its reports and texts start empty.
        DialogoGravador d;
        ParametrosRelatorio p;
        p.Tag = 3;
        // Month 3 is what turns into the "03 - Março" subtitle.
        p.mes = 3;
        TFRMANEXO_EXTRA w(p);
        w.show();
        fotografa(w, QStringLiteral("anexo_extra"));
        QVERIFY(w.rdOrcamentarios->isChecked());
        // The default is budgetary; the extra kind must reach the printed report.
        w.rdExtra->setChecked(true);
        w.BTNIMPRIME->click();
        QCOMPARE(d.relatorios.size(), 1);
        QCOMPARE(d.relatorios.first().subtitulos(), QStringList{QStringLiteral("03 - Março")});
        // Commitment 95 alone: the extra-budgetary kind.
        QCOMPARE(d.relatorios.first().itens().front().valores.value(0).toString(), QStringLiteral("95"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void anuais()
    {
        const QString guardado = m_saida.filePath(QStringLiteral("empenhos.xls"));
        {
            ArquivoIni ini(TFRMANEXO_ANUAIS::parametros());
            ini.defineValor(QStringLiteral("TCEPE_2014"), QStringLiteral("CAMINHO_ANUAIS"), guardado);
            ini.grava();
        }
        DialogoGravador d;
        TFRMANEXO_ANUAIS w;
        w.show();
        fotografa(w, QStringLiteral("anuais"));
        QCOMPARE(w.rd->checkedId(), 0);
        QCOMPARE(w.rd->checkedButton()->text(), QStringLiteral("Todos"));
        QCOMPARE(w.edCaminho->text(), guardado);
        // Start and end default to the whole 2015 exercise.
        QCOMPARE(w.EvIni->text(), QStringLiteral("01/01/2015"));
        QCOMPARE(w.EvFim->text(), QStringLiteral("31/12/2015"));

        // The mask takes digits only; the rest stays blank (any digit).
        w.editcategoria->setFocus();
        w.editcategoria->setCursorPosition(0);
        // From position 0 the digits fill the first mask slots; the slots not typed show as
        // blanks.
        QTest::keyClicks(w.editcategoria, QStringLiteral("3190"));
        QCOMPARE(w.editcategoria->displayText(), QStringLiteral("3.1.90.  .  "));
        w.btnGerar->click();
        // The kept ".xls" path is written as ".xlsx", and that new path is saved back in the ini.
        const QString real = guardado + u'x';
        QCOMPARE(d.textos(), QStringList{PlanilhaAnual::mensagemSucesso(real)});
        QVERIFY(LeitorXlsx(real).ok());
        QCOMPARE(LeitorXlsx(real).ultimaLinha(0), 5);
        QCOMPARE(ArquivoIni(TFRMANEXO_ANUAIS::parametros()).valor(QStringLiteral("TCEPE_2014"),
                                                                  QStringLiteral("CAMINHO_ANUAIS")),
                 real);
    }

    void periodo()
    {
        DialogoGravador d;
        TFRMANEXO_ANUAIS_III w;
        w.show();
        w.EvIni->setText(QStringLiteral("01/06/2015"));
        w.EvFim->setText(QStringLiteral("01/05/2015"));
        // Called directly, since setting the text does not leave the field.
        w.EvFimExit();
        QCOMPARE(d.textos(), QStringList{PlanilhaAnual::mensagemInicioAposFim()});
        w.edCaminho->setText(m_saida.filePath(QStringLiteral("x.xlsx")));
        w.btnGerar->click();
        // Gerar checks the dates again: a second copy of the same message, and no file.
        QCOMPARE(d.textos().size(), 2);
        QCOMPARE(d.textos().last(), PlanilhaAnual::mensagemInicioAposFim());
        QVERIFY(!QFileInfo::exists(m_saida.filePath(QStringLiteral("x.xlsx"))));
    }

    // A click on the INSS mark of the RPPS account stores INSS only; the
    // workbook is written.
    void marcas()
    {
        DialogoGravador d;
        TFRMANEXO_ANUAIS_II w;
        w.resize(640, 520);
        w.show();
        fotografa(w, QStringLiteral("anuais_ii"));
        QCOMPARE(w.DBGrid1->rowCount(), 3);
        QCOMPARE(w.DBGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("Descrição da Ficha"));
        QCOMPARE(w.DBGrid1->item(2, 2)->text(), QStringLiteral("104"));
        // Ficha 104 starts with the mark in column 1 and not in column 0.
        QCOMPARE(w.DBGrid1->item(2, 1)->checkState(), Qt::Checked);
        // The grid takes no edits; marks change only through DBGrid1CellClick.
        QCOMPARE(w.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Column 0 is INSS and column 1 is PREV. Marking one clears the other, and clicking a
        // marked box clears it: SN, then NN, then NS.
        w.DBGrid1CellClick(2, 0);
        QCOMPARE(m_sistema->valor(QStringLiteral("SELECT INSS || PREV FROM RECDIS WHERE FICHA = 104")), QStringLiteral("SN"));
        QCOMPARE(w.DBGrid1->item(2, 0)->checkState(), Qt::Checked);
        QCOMPARE(w.DBGrid1->item(2, 1)->checkState(), Qt::Unchecked);
        w.DBGrid1CellClick(2, 0);
        QCOMPARE(m_sistema->valor(QStringLiteral("SELECT INSS || PREV FROM RECDIS WHERE FICHA = 104")), QStringLiteral("NN"));
        w.DBGrid1CellClick(2, 1);
        QCOMPARE(m_sistema->valor(QStringLiteral("SELECT INSS || PREV FROM RECDIS WHERE FICHA = 104")), QStringLiteral("NS"));

        const QString caminho = m_saida.filePath(QStringLiteral("receita.xlsx"));
        w.edCaminho->setText(caminho);
        w.btnGerar->click();
        QCOMPARE(d.textos(), QStringList{PlanilhaAnual::mensagemSucesso(caminho)});
        QCOMPARE(LeitorXlsx(caminho).ultimaLinha(0), 6);
    }

    void despesa()
    {
        DialogoGravador d;
        TFRMANEXO_ANUAIS_III w;
        w.resize(640, 520);
        w.show();
        fotografa(w, QStringLiteral("anuais_iii"));
        // The expense window's grid has six columns, with RPPS as the fourth.
        QCOMPARE(w.DBGrid1->columnCount(), 6);
        QCOMPARE(w.DBGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("RPPS"));
        QCOMPARE(w.DBGrid1->rowCount(), 4);
    }
};

// A full application object, since the windows are shown.
QTEST_MAIN(TesteJanelasAnuais)
#include "tst_janelasanuais.moc"
