// The expense-execution workbook's window, offscreen, on a fixture database.

#include "DialogoGravador.h"
#include "LeitorXlsx.h"
#include "SistemaContabilTeste.h"
#include "court/DadosPlanilha.h"
#include "court/PlanilhaExecucaoDespesa.h"
#include "court/ui/TFrmPlanilhaExecel.h"
#include "shell/Ajuda.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TesteTFrmPlanilhaExecel : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;
    QTemporaryDir m_saida;

    // The first column of every row under the titles.
    static QStringList colunaA(const QString &arquivo)
    {
        const LeitorXlsx x(arquivo);
        QStringList l;
        for (int f = 0; f < x.folhas().size(); ++f)
            for (int linha = 2; linha <= x.ultimaLinha(f); ++linha)
                l << x.celula(f, QStringLiteral("A%1").arg(linha)).valor;
        return l;
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_sistema->executa(QString::fromUtf8(DADOS_PLANILHA));
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        m_sistema.reset();
    }

    // Controls and texts as the window shows them; the progress hidden.
    void abre()
    {
        DialogoGravador d;
        TFrmPlanilhaExecel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("  Criar Planilha para Tribunal de Contas"));
        QCOMPARE(w.cbMesRef->count(), 12);
        QCOMPARE(w.cbMesRef->itemText(0), QStringLiteral("01 - Janeiro"));
        QCOMPARE(w.cbMesRef->itemText(11), QStringLiteral("12 - Dezembro"));
        QCOMPARE(w.cbMesRef->currentIndex(), -1);
        QCOMPARE(w.chPagamentos->text(), QStringLiteral("Gerar Somente os Pagamentos"));
        QCOMPARE(w.chRestos->text(), QStringLiteral("Mostrar os Empenhos de Restos à Pagar"));
        QCOMPARE(w.BitPlanilha->text(), QStringLiteral("Criar Panilha .xls"));
        QCOMPARE(w.BitFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(!w.lblAtencao->isVisible());
        QVERIFY(!w.ProgressBar->isVisible());
        QCOMPARE(Ajuda::topico(QStringLiteral("TFrmPlanilhaExecel")), QStringLiteral("::/IDH_Topic215.htm"));
        QVERIFY(QFile::exists(qEnvironmentVariable("LUMAR_FONTES") + QStringLiteral("/docs/help/IDH_Topic215.htm")));
        // Every text fits its control.
        for (QWidget *c : std::initializer_list<QWidget *>{w.chPagamentos, w.chRestos, w.BitPlanilha, w.cbMesRef})
            QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName()));
        // The warning and the bar, as a run shows them, fit too.
        w.lblAtencao->setVisible(true);
        w.ProgressBar->setVisible(true);
        w.ProgressBar->setRange(0, 100);
        w.ProgressBar->setValue(40);
        QVERIFY(w.lblAtencao->width() >= w.lblAtencao->sizeHint().width());
        const QString png = qEnvironmentVariable("LUMAR_CAPTURA");
        if (!png.isEmpty())
            w.grab().save(png);
    }

    // Where to save is asked once the choice passes; the file gets .xlsx,
    // is opened and named in the closing message. A typed period does not
    // outlive its run: once the dates are cleared, the month shown stands.
    void grava()
    {
        DialogoGravador d;
        TFrmPlanilhaExecel w;
        w.show();
        QStringList sugestoes;
        w.pedeCaminho = [&](const QString &sugestao) {
            sugestoes << sugestao;
            return m_saida.filePath(QStringLiteral("execucao"));
        };
        QStringList abertos;
        w.abrePlanilha = [&](const QString &caminho) { abertos << caminho; };
        const QString arquivo = m_saida.filePath(QStringLiteral("execucao.xlsx"));

        w.cbMesRef->setCurrentIndex(3); // April
        QTest::keyClicks(w.evDataIni, QStringLiteral("01032015"));
        QTest::keyClicks(w.evDataFim, QStringLiteral("10032015"));
        w.edEmpresa->setText(QStringLiteral("2"));
        QTest::mouseClick(w.BitPlanilha, Qt::LeftButton);
        QCOMPARE(d.textos(), QStringList{QStringLiteral("Fim da Exportação!\r") + QDir::toNativeSeparators(arquivo)});
        QCOMPARE(abertos, QStringList{arquivo});
        QCOMPARE(w.arquivo(), arquivo);
        QCOMPARE(colunaA(arquivo), (QStringList{"ENTIDADE: CÂMARA MUNICIPAL", "200"}));
        QVERIFY(!w.lblAtencao->isVisible());
        QVERIFY(!w.ProgressBar->isVisible());
        QVERIFY(w.BitPlanilha->isEnabled());

        // The dates cleared: April, the month shown; the last folder offered.
        w.evDataIni->clear();
        w.evDataFim->clear();
        w.edEmpresa->clear();
        d.registros.clear();
        QTest::mouseClick(w.BitPlanilha, Qt::LeftButton);
        QCOMPARE(d.textos().size(), 1);
        QCOMPARE(colunaA(arquivo), (QStringList{QStringLiteral("ENTIDADE: ") + SistemaContabilTeste::cliente(), "100", "102"}));
        QCOMPARE(sugestoes.size(), 2);
        QCOMPARE(QFileInfo(sugestoes.at(1)).absolutePath(), QFileInfo(arquivo).absolutePath());
        QCOMPARE(QFileInfo(sugestoes.at(1)).fileName(), QStringLiteral("Planilha_04_2015.xlsx"));
    }

    // A refusal asks nothing and focuses the control to correct; a cancelled
    // save writes nothing.
    void recusas()
    {
        DialogoGravador d;
        TFrmPlanilhaExecel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int perguntas = 0;
        w.pedeCaminho = [&](const QString &) {
            ++perguntas;
            return QString();
        };
        w.abrePlanilha = [](const QString &) { QFAIL("nada a abrir"); };
        QTest::mouseClick(w.BitPlanilha, Qt::LeftButton);
        QCOMPARE(d.textos(), QStringList{PlanilhaExecucaoDespesa::mensagemPeriodo()});
        QCOMPARE(QApplication::focusWidget(), w.cbMesRef);

        d.registros.clear();
        w.cbMesRef->setCurrentIndex(2);
        w.edEmpresa->setText(QStringLiteral("1) OR (1=1"));
        QTest::mouseClick(w.BitPlanilha, Qt::LeftButton);
        QCOMPARE(d.textos().size(), 1);
        QVERIFY(d.textos().first().startsWith(QStringLiteral("Entidade Contábil \"1) OR (1=1\" inválida!")));
        QCOMPARE(QApplication::focusWidget(), w.edEmpresa);
        QCOMPARE(perguntas, 0);

        d.registros.clear();
        w.edEmpresa->clear();
        QTest::mouseClick(w.BitPlanilha, Qt::LeftButton);
        QCOMPARE(perguntas, 1);
        QVERIFY(d.registros.isEmpty());
        QVERIFY(w.arquivo().isEmpty());
    }

    // A file error: the message with its cause; the progress hidden.
    void falha()
    {
        DialogoGravador d;
        TFrmPlanilhaExecel w;
        w.show();
        w.pedeCaminho = [&](const QString &) { return m_saida.filePath(QStringLiteral("falta/planilha.xlsx")); };
        w.abrePlanilha = [](const QString &) { QFAIL("nada a abrir"); };
        w.cbMesRef->setCurrentIndex(2);
        QTest::mouseClick(w.BitPlanilha, Qt::LeftButton);
        QCOMPARE(d.textos().size(), 1);
        QVERIFY(d.textos().first().startsWith(PlanilhaExecucaoDespesa::mensagemErro() + QStringLiteral("\r")));
        QVERIFY(!w.lblAtencao->isVisible());
        QVERIFY(!w.ProgressBar->isVisible());
        QVERIFY(!QFileInfo::exists(m_saida.filePath(QStringLiteral("falta"))));
    }
};

QTEST_MAIN(TesteTFrmPlanilhaExecel)
#include "tst_tfrmplanilhaexecel.moc"
