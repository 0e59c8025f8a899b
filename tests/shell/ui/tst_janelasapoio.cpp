#include "DialogoGravador.h"

#include "shell/Ajuda.h"
#include "shell/Pastas.h"
#include "shell/ui/ControlesJanela.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/TFrmAguarde.h"
#include "shell/ui/TFrmFundo.h"
#include "shell/ui/TfrmAguardeVista.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// The backdrop shows grey at alpha 200 over whatever is behind it: a grey
// between 83 * 200/255 (over black) and that plus 255 * 55/255 (over white).
bool escurecido(QWidget *fundo)
{
    const QColor c = fundo->grab().toImage().pixelColor(3, 3);
    return c.red() == c.green() && c.green() == c.blue() && c.red() >= 64 && c.red() <= 121;
}

// A window that, once shown, asks for one more window over the backdrop
// (down to `ultima`), notes what it saw, and closes with 100 + its depth.
class Pilha : public QDialog
{
public:
    Pilha(int profundidade, int ultima, QList<int> &retornos, QStringList &problemas)
        : m_profundidade(profundidade), m_ultima(ultima), m_retornos(retornos), m_problemas(problemas)
    {
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            if (TFrmFundo::niveisOcupados() != m_profundidade)
                m_problemas << QStringLiteral("depth %1: %2 levels").arg(m_profundidade).arg(TFrmFundo::niveisOcupados());
            TFrmFundo *fundo = TFrmFundo::fundo(m_profundidade);
            if (!fundo || !fundo->isVisible() || fundo->X != this)
                m_problemas << QStringLiteral("depth %1: backdrop").arg(m_profundidade);
            else if (fundo->geometry() != QGuiApplication::primaryScreen()->availableGeometry()
                     || !(fundo->windowFlags() & Qt::FramelessWindowHint) || !escurecido(fundo))
                m_problemas << QStringLiteral("depth %1: backdrop look").arg(m_profundidade);
            if (m_profundidade < m_ultima) {
                Pilha proxima(m_profundidade + 1, m_ultima, m_retornos, m_problemas);
                m_retornos << MostraComFundo(&proxima);
            }
            done(100 + m_profundidade);
        });
    }

private:
    int m_profundidade;
    int m_ultima;
    QList<int> &m_retornos;
    QStringList &m_problemas;
};

QString cor(const QWidget *w)
{
    const QColor c = w->palette().color(QPalette::Base);
    if (c == QColor(232, 232, 232))
        return QStringLiteral("grey");
    if (c == QApplication::palette().color(QPalette::Active, QPalette::Base))
        return QStringLiteral("white");
    return c.name();
}

}

class TesteJanelasApoio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qunsetenv("APPDATA"); }

    // Five windows stacked, each over its own backdrop; the sixth is not
    // shown and gives 0; every result goes back to its caller.
    void pilhaDeFundos()
    {
        QList<int> retornos;
        QStringList problemas;
        Pilha primeira(1, 6, retornos, problemas);
        QCOMPARE(MostraComFundo(&primeira), 101);
        QCOMPARE(retornos, (QList<int>{0, 105, 104, 103, 102}));
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QStringLiteral("; "))));
        QCOMPARE(TFrmFundo::niveisOcupados(), 0);
    }

    // A window closed without a result ends its backdrop too.
    void janelaRecusada()
    {
        QDialog janela;
        QTimer::singleShot(150, &janela, &QDialog::reject);
        QCOMPARE(MostraComFundo(&janela), 0);
        QCOMPARE(TFrmFundo::niveisOcupados(), 0);
        QVERIFY(!janela.isVisible());
    }

    void aguarde()
    {
        QWidget dono;
        auto *aguarde = new TFrmAguarde(&dono);
        QCOMPARE(aguarde->size(), QSize(400, 98));
        QVERIFY(aguarde->windowFlags() & Qt::FramelessWindowHint);
        aguarde->show();
        QCOMPARE(aguarde->lblAguarde->text(), QStringLiteral("Aguarde..."));
        QVERIFY(!aguarde->PROGRESS->isVisible());
        QCOMPARE(aguarde->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        aguarde->hide();
        DefineTag(aguarde, 1);
        aguarde->show();
        QVERIFY(aguarde->PROGRESS->isVisible());
        aguarde->PROGRESS->setValue(40);
        QCOMPARE(aguarde->PROGRESS->text(), QStringLiteral("40%"));

        TfrmAguardeVista vista;
        QCOMPARE(vista.size(), QSize(187, 45));
        QVERIFY(qFuzzyCompare(vista.windowOpacity(), 220.0 / 255.0));
        vista.PROGRESS->setMaximum(1);
        vista.show();
        QVERIFY(!vista.PROGRESS->isVisible());
        vista.hide();
        vista.PROGRESS->setMaximum(3);
        vista.lblAguarde->setText(QStringLiteral("outro"));
        vista.show();
        QVERIFY(vista.PROGRESS->isVisible());
        QCOMPARE(vista.lblAguarde->text(), QStringLiteral("Aguarde..."));
        for (int i = 0; i < 3; ++i)
            vista.avanca();
        QCOMPARE(vista.PROGRESS->value(), 3);
    }

    void ajuda()
    {
        QTemporaryDir pasta;
        DefinePastaPrograma(pasta.path());
        DialogoGravador dialogo;
        const Caixa ausente{QStringLiteral("O Arquivo de Ajuda do VORA 8.0 (VORA9.chm), \r\nNão foi Encontrado, Faça uma "
                                           "Atualização do Item \"Arquivo de Ajuda do VORA 8.0\"."),
                            QStringLiteral("Arquivo de Ajuda"), Icone::Aviso};
        AbreAjuda(QStringLiteral("::/IDH_Topic40.htm"));
        QCOMPARE(dialogo.registros.size(), 1);
        QCOMPARE(dialogo.registros[0].caixa, ausente);
        QCOMPARE(JanelaAjuda::atual(), nullptr);

        const QString fontes = qEnvironmentVariable("LUMAR_FONTES");
        if (fontes.isEmpty())
            QSKIP("LUMAR_FONTES not set");
        QDir().mkpath(Ajuda::pasta());
        const QDir origem(fontes + QStringLiteral("/docs/help"));
        for (const QString &f : origem.entryList(QDir::Files))
            QVERIFY(QFile::copy(origem.filePath(f), Ajuda::pasta() + f));

        AbreAjuda(QStringLiteral("::/IDH_Topic40.htm"));
        QCOMPARE(dialogo.registros.size(), 1);
        QVERIFY(JanelaAjuda::atual() && JanelaAjuda::atual()->isVisible());
        QCOMPARE(JanelaAjuda::atual()->parentWidget(), nullptr);
        QCOMPARE(JanelaAjuda::atual()->navegador()->documentTitle(), QStringLiteral("Agentes Políticos e Técnico Responsável"));

        AbreAjuda(QStringLiteral("::/IDH_Topic999.htm"));
        QCOMPARE(dialogo.registros.size(), 2);
        QCOMPARE(dialogo.registros[1].caixa, ausente);

        // From a modal window the viewer belongs to it, so it can be used.
        QDialog modal;
        QPointer<QWidget> dono;
        QTimer::singleShot(0, &modal, [&] {
            AbreAjuda(QStringLiteral("::/IDH_Topic160.htm"));
            dono = JanelaAjuda::atual()->parentWidget();
            modal.accept();
        });
        modal.exec();
        QCOMPARE(dono.data(), &modal);
        delete JanelaAjuda::atual();
    }

    // Browse and edit mode of a register window, control by control.
    void modos_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("antes");
        QTest::addColumn<bool>("consulta");
        QTest::addColumn<bool>("edicao");
        QTest::addColumn<QString>("corConsulta");
        QTest::addColumn<QString>("corEdicao");
        QTest::newRow("edit box") << "edNome" << true << false << true << "grey" << "white";
        QTest::newRow("date edit") << "edData" << true << false << true << "grey" << "white";
        QTest::newRow("memo") << "edObs" << true << false << true << "grey" << "white";
        QTest::newRow("check box") << "chAtivo" << true << false << true << "" << "";
        QTest::newRow("combo box") << "cboTipo" << true << false << true << "grey" << "white";
        QTest::newRow("combo box Tag 99 unchanged") << "cbo99" << false << false << false << "" << "";
        QTest::newRow("combo box Tag 66 reversed") << "cbo66" << false << true << false << "white" << "grey";
        QTest::newRow("tool button unchanged in browse") << "spPesquisa" << false << false << true << "" << "";
        QTest::newRow("tool button Tag 99") << "sp99" << false << true << true << "" << "";
        QTest::newRow("btnOK") << "btnOK" << true << false << true << "" << "";
        QTest::newRow("btncancelar") << "btncancelar" << true << false << true << "" << "";
        QTest::newRow("button Tag 55") << "btnPasta" << true << false << true << "" << "";
        QTest::newRow("button Tag 66") << "btn66" << true << false << false << "" << "";
        QTest::newRow("other buttons") << "btnInserir" << false << true << false << "" << "";
    }
    void modos()
    {
        QFETCH(QString, controle);
        QFETCH(bool, antes);
        QWidget janela;
        const auto cria = [&](QWidget *w, const char *nome, int tag = 0) {
            w->setParent(&janela);
            w->setObjectName(QLatin1String(nome));
            DefineTag(w, tag);
        };
        cria(new QLineEdit, "edNome");
        cria(new QDateEdit, "edData");
        cria(new QPlainTextEdit, "edObs");
        cria(new QCheckBox, "chAtivo");
        cria(new QComboBox, "cboTipo");
        cria(new QComboBox, "cbo99", 99);
        cria(new QComboBox, "cbo66", 66);
        cria(new QToolButton, "spPesquisa");
        cria(new QToolButton, "sp99", 99);
        cria(new QPushButton, "btnOK");
        cria(new QPushButton, "btncancelar");
        cria(new QPushButton, "btnPasta", 55);
        cria(new QPushButton, "btn66", 66);
        cria(new QPushButton, "btnInserir");
        auto *w = janela.findChild<QWidget *>(controle);
        w->setEnabled(antes);

        ModoConsulta(&janela);
        QTEST(w->isEnabled(), "consulta");
        QFETCH(QString, corConsulta);
        if (!corConsulta.isEmpty())
            QCOMPARE(cor(w), corConsulta);
        if (auto *data = qobject_cast<QDateEdit *>(w))
            QVERIFY(data->isReadOnly());

        ModoEdicao(&janela);
        QTEST(w->isEnabled(), "edicao");
        QFETCH(QString, corEdicao);
        if (!corEdicao.isEmpty())
            QCOMPARE(cor(w), corEdicao);
        if (auto *data = qobject_cast<QDateEdit *>(w))
            QVERIFY(!data->isReadOnly());
    }

    void condicaoListaMarcada()
    {
        QListWidget lista;
        for (const char *texto : {"FM", "FO", ""}) {
            auto *item = new QListWidgetItem(QLatin1String(texto), &lista);
            item->setCheckState(qstrcmp(texto, "FO") == 0 ? Qt::Unchecked : Qt::Checked);
        }
        QCOMPARE(CondicaoLista(lista, QStringLiteral("F")), QStringLiteral("(  F = 'FM' or   F IS NULL)"));
    }
};

QTEST_MAIN(TesteJanelasApoio)
#include "tst_janelasapoio.moc"
