// The bank statement's dialog, its bank picker and the regional tables'
// windows, offscreen, on a small accounting year.

#include "DadosExtrato.h"
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "registers/ui/TFrmpesqconta.h"
#include "reports/ArquivoLicitacoes.h"
#include "reports/ui/ModeloLicitacoes.h"
#include "reports/ui/TFRMBancos.h"
#include "reports/ui/TFrmextrato.h"
#include "reports/ui/TTabela_I.h"
#include "reports/ui/TTabela_III.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Saves a picture of the window named after `nome`, but only when the environment variable names a
// folder that can be created.
void grava(QWidget *janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("LUMAR_CAPTURAS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        janela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

// Answers the next modal window of class Janela with `acao` once it is up;
// `vista` tells whether it came.
template <typename Janela>
void responde(std::function<void(Janela &)> acao, bool *vista = nullptr)
{
    // A zero-delay timer fires once an event loop runs. That loop is normally the one the modal
    // window's exec starts, so the window is already active when the lambda looks for it.
    QTimer::singleShot(0, [acao, vista] {
        auto *janela = qobject_cast<Janela *>(QApplication::activeModalWidget());
        if (vista)
            *vista = janela != nullptr;
        // A modal window of any other class is closed, so an unexpected window cannot leave the
        // test blocked on it.
        if (janela)
            acao(*janela);
        else if (QWidget *outra = QApplication::activeModalWidget())
            outra->close();
    });
}

}

class TesteExtratoJanelas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS_EXTRATO));
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    // Built with March 2015 as its period, the dialog shows those dates in dd/mm/yyyy form, with
    // the account panel on and the bank panel off.
    void paineis()
    {
        ParametrosRelatorio p;
        p.inicio = QDate(2015, 3, 1);
        p.fim = QDate(2015, 3, 31);
        TFrmextrato janela(p);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Extrato Bancário"));
        QCOMPARE(janela.DataInicial->text(), QStringLiteral("01/03/2015"));
        QCOMPARE(janela.DataFinal->text(), QStringLiteral("31/03/2015"));
        QVERIFY(janela.checkconta->isChecked());
        QVERIFY(janela.painelConta->isEnabled() && !janela.painelBanco->isEnabled());
        // An enabled edit takes the palette's Base colour and a disabled one takes Button, so the
        // two colours show which panel is active.
        const QColor janelaCor = QApplication::palette().color(QPalette::Base);
        const QColor botaoCor = QApplication::palette().color(QPalette::Button);
        QCOMPARE(janela.editconta->palette().color(QPalette::Base), janelaCor);
        QCOMPARE(janela.editbanco->palette().color(QPalette::Base), botaoCor);
        grava(&janela, QStringLiteral("TFrmextrato"));
        // Switching to bank swaps the two panels' enabled state and their colours; switching back
        // to account restores the first state.
        janela.checkbanco->click();
        QVERIFY(!janela.painelConta->isEnabled() && janela.painelBanco->isEnabled());
        QCOMPARE(janela.editconta->palette().color(QPalette::Base), botaoCor);
        QCOMPARE(janela.editbanco->palette().color(QPalette::Base), janelaCor);
        janela.checkconta->click();
        QVERIFY(janela.painelConta->isEnabled() && !janela.painelBanco->isEnabled());
    }

    // Dates are typed as dd/mm/yyyy. mensagem is the one message expected, or empty for none, and
    // impresso tells whether a report reaches the preview.
    void imprime_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("impresso");
        QTest::newRow("período") << "01/03/2015" << "31/03/2015" << "" << true;
        QTest::newRow("sem início") << "" << "31/03/2015" << "Entre com a data inicial" << false;
        QTest::newRow("sem fim") << "01/03/2015" << "" << "Entre com a data final" << false;
        // 31/02/2015 has the right shape but is no real date, so the message quotes it; the \r
        // inside the message separates its two lines.
        QTest::newRow("fim que não existe")
            << "01/03/2015" << "31/02/2015"
            << "A data em \"Até:\" não é uma data válida: 31/02/2015\rDigite dia/mês/ano, por exemplo 01/03/2015."
            << false;
        // A period in April 2015, for which the fixture has no movement, is refused after
        // validation rather than producing an empty report.
        QTest::newRow("sem movimento") << "10/04/2015" << "20/04/2015"
                                       << "Não existe movimentação no periodo especificado!" << false;
    }

    void imprime()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, mensagem);
        QFETCH(bool, impresso);
        DialogoGravador dialogo;
        TFrmextrato janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.DataInicial->setText(inicio);
        janela.DataFinal->setText(fim);
        // Whatever the outcome, the window stays open and its print button enabled, so the user
        // can correct the dates and try again.
        janela.BitBtn1->click();
        QCOMPARE(dialogo.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(dialogo.relatorios.size(), impresso ? 1 : 0);
        QVERIFY(janela.isVisible());
        QVERIFY(janela.BitBtn1->isEnabled());
    }

    void contaInexistenteAbrePesquisa()
    {
        DialogoGravador dialogo;
        // Clears any account a previous test left chosen in the search window.
        TFrmpesqconta::defineContaEscolhida({});
        TFrmextrato janela;
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        janela.editconta->setFocus();
        // 99999 is not an account; moving the focus to DataInicial ends the edit and opens the
        // account search.
        janela.editconta->setText(QStringLiteral("99999"));
        bool vista = false;
        // The responder is queued before the focus change because the search window is modal and
        // blocks until it is answered.
        responde<TFrmpesqconta>([](TFrmpesqconta &p) { p.reject(); }, &vista);
        janela.DataInicial->setFocus();
        QTRY_VERIFY(vista);
        // A cancelled search leaves the typed code untouched.
        QCOMPARE(janela.editconta->text(), QStringLiteral("99999"));

        // An account that exists opens nothing.
        vista = false;
        janela.editconta->setFocus();
        janela.editconta->setText(QStringLiteral("12345-6"));
        responde<TFrmpesqconta>([](TFrmpesqconta &p) { p.reject(); }, &vista);
        janela.DataInicial->setFocus();
        // Gives the queued responder time to fire; finding no search window, it leaves vista
        // false.
        QTest::qWait(50);
        QVERIFY(!vista);
        // Closes any modal window that is still up, so the next test does not start under it.
        if (QWidget *m = QApplication::activeModalWidget())
            m->close();
    }

    void bancoInexistentePergunta()
    {
        DialogoGravador dialogo;
        // The recorder answers the question "Banco não cadastrado!" with 1, so the bank picker
        // opens next.
        dialogo.respostas << 1; // yes: the bank picker opens
        TFrmextrato janela;
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        janela.checkbanco->click();
        janela.editbanco->setFocus();
        janela.editbanco->setText(QStringLiteral("999"));
        bool vista = false;
        responde<TFRMBancos>(
            [](TFRMBancos &b) {
                // Row 1 of the picker holds bank 104, as the list 001, 104 checked in
                // pickerPreencheOuLimpa shows; OK puts that code into editbanco.
                b.grdBancos->setCurrentIndex(b.grdBancos->model()->index(1, 0));
                b.btnOk->click();
            },
            &vista);
        janela.DataInicial->setFocus();
        QTRY_VERIFY(vista);
        // The question is recorded rather than shown, with its text and the title "Atenção".
        QCOMPARE(dialogo.registros.size(), 1);
        QCOMPARE(dialogo.registros.first().tipo, DialogoGravador::Registro::Pergunta);
        QCOMPARE(dialogo.registros.first().caixa.texto, QStringLiteral("Banco não cadastrado! Deseja cadastrar?"));
        QCOMPARE(dialogo.registros.first().caixa.titulo, QStringLiteral("Atenção"));
        QCOMPARE(janela.editbanco->text(), QStringLiteral("104"));
    }

    void pickerPreencheOuLimpa_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("banco");
        QTest::newRow("OK") << true << "001";
        // Cancel clears the bank field rather than keeping what was typed.
        QTest::newRow("Cancelar") << false << "";
    }

    void pickerPreencheOuLimpa()
    {
        QFETCH(bool, ok);
        QFETCH(QString, banco);
        DialogoGravador dialogo;
        TFrmextrato janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.checkbanco->click();
        // 104 is typed first, yet OK returns 001, the picker's current row, and Cancel returns an
        // empty field.
        janela.editbanco->setText(QStringLiteral("104"));
        QStringList visto;
        responde<TFRMBancos>([ok, &visto](TFRMBancos &b) {
            for (int l = 0; l < b.grdBancos->model()->rowCount(); ++l)
                visto << b.grdBancos->model()->index(l, 0).data().toString();
            grava(&b, QStringLiteral("TFRMBancos"));
            (ok ? b.btnOk : b.btnCancelar)->click();
        });
        // The picker is modal, so this click returns only after the queued responder has read the
        // rows and pressed a button.
        janela.btnconsultabancos->click();
        // The picker lists every bank of the fixture in code order: 001, then 104.
        QCOMPARE(visto, (QStringList{"001", "104"}));
        QCOMPARE(janela.editbanco->text(), banco);
    }

    // mes and exercicio set the period; March 2015 comes out as the subtitle 03/2015, with the
    // month zero-padded.
    void tabelaI()
    {
        DialogoGravador dialogo;
        ParametrosRelatorio p;
        p.mes = 3;
        p.Tag = 3;
        p.exercicio = 2015;
        TTabela_I janela(p);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        grava(&janela, QStringLiteral("TTabela_I"));
        janela.btnImprimir->click();
        QCOMPARE(dialogo.relatorios.size(), 1);
        QCOMPARE(dialogo.relatorios.first().subtitulos(), QStringList{QStringLiteral("03/2015")});
        // After printing, both buttons are usable again.
        QVERIFY(janela.btnImprimir->isEnabled() && janela.btnFechar->isEnabled());
    }

    void tabelaIIISalvaLinhaEditada()
    {
        DialogoGravador dialogo;
        const QString arquivo = ArquivoLicitacoes::caminho();
        // Starts without the bids file, so that the window must create it.
        QFile::remove(arquivo);
        ParametrosRelatorio p;
        p.mes = 3;
        p.exercicio = 2015;
        {
            TTabela_III janela(p);
            janela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            // Created empty at the first show.
            QVERIFY(QFileInfo::exists(arquivo));
            QCOMPARE(janela.arquivo(), arquivo);
            ModeloLicitacoes *m = janela.cdsLicitacao;
            // A new file shows as one blank row ready for typing.
            QCOMPARE(m->rowCount(), 1);
            m->setData(m->index(0, ModeloLicitacoes::Processo), QStringLiteral("045/2015"));
            m->setData(m->index(0, ModeloLicitacoes::Modalidade), QStringLiteral("PREGÃO"));
            // The amount is typed in Brazilian form, with a dot for thousands and a comma for
            // decimals; it is read back as 1234.5.
            m->setData(m->index(0, ModeloLicitacoes::Inicial), QStringLiteral("1.234,50"));
            janela.DBGrid1->setCurrentIndex(m->index(0, ModeloLicitacoes::Participantes));
            // F2 on the participants cell opens a modal editor whose text box is named "memo"; the
            // responder fills in two lines and accepts.
            responde<QDialog>([](QDialog &editor) {
                editor.findChild<QPlainTextEdit *>(QStringLiteral("memo"))->setPlainText(
                    QStringLiteral("AÇO FORTE LTDA\nJOÃO & FILHOS ME"));
                editor.accept();
            });
            QTest::keyClick(janela.DBGrid1, Qt::Key_F2);
            QCOMPARE(m->data(m->index(0, ModeloLicitacoes::Participantes)).toString(),
                     QStringLiteral("AÇO FORTE LTDA / JOÃO & FILHOS ME"));
            grava(&janela, QStringLiteral("TTabela_III"));
            janela.btnOk->click();
            // The save is confirmed with "Dados Salvos !".
            QCOMPARE(dialogo.textos(), QStringList{QStringLiteral("Dados Salvos !")});
            // Edits after the save are lost with "Fechar".
            m->setData(m->index(0, ModeloLicitacoes::Processo), QStringLiteral("999/2015"));
            // "Fechar" closes the window without saving, so the file keeps 045/2015 and not
            // 999/2015.
            janela.btnFechar->click();
        }
        // The file is read only after the block has ended, once the window has been destroyed.
        const PacoteDados lido = ArquivoLicitacoes::le(arquivo);
        QCOMPARE(lido.registros(), 1);
        QCOMPARE(lido.texto(0, QStringLiteral("PROCESSO")), QStringLiteral("045/2015"));
        // In the file, the participants' lines are separated by \r\n rather than by the " / "
        // shown in the grid.
        QCOMPARE(lido.texto(0, QStringLiteral("PARTICIPANTES")), QStringLiteral("AÇO FORTE LTDA\r\nJOÃO & FILHOS ME"));
        // Compared as Moeda values, so the stored amount must equal 1234.5 exactly.
        QCOMPARE(lido.valor(0, QStringLiteral("INICIAL")).value<Moeda>(), Moeda::deTexto(u"1234.5"));
    }

    void tabelaIIIArquivoIlegivel()
    {
        DialogoGravador dialogo;
        const QString arquivo = ArquivoLicitacoes::caminho();
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Content that is not a bids file.
        f.write("<lixo/>");
        f.close();
        TTabela_III janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // One message, which names the file by its native path.
        QCOMPARE(dialogo.textos().size(), 1);
        QVERIFY(dialogo.textos().first().contains(QDir::toNativeSeparators(arquivo)));
        // Saving is disabled, so the unreadable file cannot be overwritten.
        QVERIFY(!janela.btnOk->isEnabled());
        janela.btnFechar->click();
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Closing the window leaves the file byte for byte as it was.
        QCOMPARE(f.readAll(), QByteArray("<lixo/>"));
        f.close();
        // Removed so that no later test finds the unreadable file.
        QFile::remove(arquivo);
    }
};

QTEST_MAIN(TesteExtratoJanelas)
#include "tst_extratojanelas.moc"
