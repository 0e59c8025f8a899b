// The COP window on a small year: the boxes restored from COP4320.ini, a run
// that lists the fourteen sections and keeps the boxes, and the refusals
// that put the focus where the fix is.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "court/ExportacaoCOP.h"
#include "court/ui/TfrmCOP.h"
#include "shell/ArquivoIni.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The setup writes the COP section of the ini before any window exists; gera reads it back and
// recusas checks that it survives refused runs.
class TesteTfrmCOP : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;
    QTemporaryDir m_saida;

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        // One program and one fund group, added to the small year.
        m_sistema->executa(QStringLiteral(
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'GESTAO');\n"
            "INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('100', 'ORDINARIOS');\n"));
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
        // Company 1, the client's name and the output path are set here, so the window has them to
        // restore.
        ArquivoIni ini(TfrmCOP::arquivoIni());
        ini.defineValor(QStringLiteral("COP"), QStringLiteral("EMPRESA"), QStringLiteral("1"));
        ini.defineValor(QStringLiteral("COP"), QStringLiteral("NOME"), SistemaContabilTeste::cliente());
        ini.defineValor(QStringLiteral("COP"), QStringLiteral("CAMINHO"), m_saida.path() + QStringLiteral("/Lei4320.txt"));
        ini.grava();
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        m_sistema.reset();
    }

    void gera()
    {
        DialogoGravador d;
        TfrmCOP w;
        w.resize(900, 620);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("LAYOUT COP - 4.320"));
        QCOMPARE(w.edEmpresa->text(), QStringLiteral("1"));
        QCOMPARE(w.lblNome->text(), SistemaContabilTeste::cliente());
        // mexer holds the exercise year of the data.
        QCOMPARE(w.mexer, QStringLiteral("2015"));
        QCOMPARE(w.cbMesRef->count(), 12);
        // Index 2 of the twelve months is March, chosen below.
        QCOMPARE(w.cbMesRef->itemText(2), QStringLiteral("03 - Março"));

        w.cbMesRef->setCurrentIndex(2);
        w.btnGeraArq->click();
        // Native separators, matching the path shown in the message.
        const QString caminho = QDir::toNativeSeparators(m_saida.path() + QStringLiteral("/Lei4320.txt"));
        // One message: the text, a carriage return, then the path.
        QCOMPARE(d.textos(), QStringList{QStringLiteral("Arquivo Gerado Com Sucesso!\r") + caminho});
        QCOMPARE(w.lstStatus->topLevelItemCount(), 14);
        QCOMPARE(w.lstStatus->topLevelItem(0)->text(0), QStringLiteral("Identificação da Entidade"));
        QCOMPARE(w.lstStatus->topLevelItem(0)->text(1), QStringLiteral("1"));
        QCOMPARE(w.lstStatus->topLevelItem(0)->text(3), QStringLiteral("0"));
        QCOMPARE(w.lstStatus->topLevelItem(9)->text(0), QStringLiteral("3 - Registro SubPrograma"));
        // A section without rows: no count, no date.
        QCOMPARE(w.lstStatus->topLevelItem(2)->text(0), QStringLiteral("D - Registro de Despesas"));
        // A section with no rows leaves its count column empty.
        QVERIFY(w.lstStatus->topLevelItem(2)->text(1).isEmpty());
        // After the run the progress bar is back at 0 and the status label is empty.
        QCOMPARE(w.GTodos->value(), 0);
        QVERIFY(w.lblStatus->text().isEmpty());
        QVERIFY(QFile::exists(caminho));
        const ArquivoIni ini(TfrmCOP::arquivoIni());
        // The chosen month is stored, and the company is kept as it was.
        QCOMPARE(ini.valor(QStringLiteral("COP"), QStringLiteral("REFERENCIA")), QStringLiteral("03 - Março"));
        QCOMPARE(ini.valor(QStringLiteral("COP"), QStringLiteral("EMPRESA")), QStringLiteral("1"));

        if (!qEnvironmentVariableIsEmpty("LUMAR_TELAS"))
            w.grab().save(qEnvironmentVariable("LUMAR_TELAS") + QStringLiteral("/TfrmCOP.png"));
    }

    // A refused run says why, writes nothing and keeps COP4320.ini as it was.
    void recusas()
    {
        DialogoGravador d;
        TfrmCOP w;
        w.show();
        // A company text that is not a plain code is refused before anything is listed or stored.
        w.edEmpresa->setText(QStringLiteral("1) OR (1=1"));
        w.cbMesRef->setCurrentIndex(0);
        w.btnGeraArq->click();
        QCOMPARE(d.textos().size(), 1);
        QVERIFY(d.textos().first().contains(QStringLiteral("\"1) OR (1=1\"")));
        QCOMPARE(w.lstStatus->topLevelItemCount(), 0);
        QCOMPARE(ArquivoIni(TfrmCOP::arquivoIni()).valor(QStringLiteral("COP"), QStringLiteral("EMPRESA")), QStringLiteral("1"));

        // Clears the recorded messages, so the next comparison sees only the new one.
        d.registros.clear();
        w.edEmpresa->setText(QStringLiteral("1"));
        // Index -1 leaves no month chosen, so the period refusal appears.
        w.cbMesRef->setCurrentIndex(-1);
        w.btnGeraArq->click();
        QCOMPARE(d.textos(), QStringList{ExportacaoCOP::SEM_PERIODO});
    }
};

QTEST_MAIN(TesteTfrmCOP)
#include "tst_tfrmcop.moc"
