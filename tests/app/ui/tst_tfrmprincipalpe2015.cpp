#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "shell/FuncoesJanela.h"
#include "shell/Pastas.h"
#include "shell/PrincipalPE.h"
#include "shell/Tdm.h"
#include "app/ui/TFrmPrincipalPE2015.h"
#include "reports/ui/JanelasRelatorio.h"
#include "reports/ui/TImpAnexo10.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

using Comando = TFrmPrincipalPE2015::Comando;
Q_DECLARE_METATYPE(Comando)

namespace {

// A menu as text: one line per entry, "-" for a separator, "(hidden)" and
// "(off)" for hidden and disabled entries.
QStringList descreve(const QMenu *menu)
{
    QStringList linhas;
    for (const QAction *a : menu->actions()) {
        QString l = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (!a->isVisible())
            l += QStringLiteral(" (hidden)");
        if (!a->isSeparator() && !a->isEnabled())
            l += QStringLiteral(" (off)");
        linhas << l;
    }
    return linhas;
}

// Group captions, then the side-bar buttons of each group as "group: text".
QStringList descreve(const QToolBox *barra)
{
    QStringList linhas;
    for (int i = 0; i < barra->count(); ++i) {
        linhas << barra->itemText(i);
        for (const QToolButton *b : barra->widget(i)->findChildren<QToolButton *>())
            linhas << QStringLiteral("  ") + b->text() + (b->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return linhas;
}

// The year's database, settings and data module of one test.
struct Ambiente
{
    explicit Ambiente(const QString &tipoEntidade = QStringLiteral("1")) : sistema(QStringLiteral("2015"), tipoEntidade)
    {
        DefinePastaPrograma(sistema.programa());
    }
    SistemaContabilTeste sistema;
    DialogoGravador dialogo;
    Tdm dm;
};

}

class TesteTFrmPrincipalPE2015 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qunsetenv("APPDATA"); }

    // Every command is there, in its group and menu, in order; those whose
    // window is not there yet are disabled.
    void comandos()
    {
        DialogoGravador dialogo;
        TFrmPrincipalPE2015 janela;
        QCOMPARE(janela.windowTitle(), QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));
        // The LC 101 list's personnel-expense entry opens its own window, with
        // the month chosen.
        const JanelasRelatorio::Fabrica dtp = JanelasRelatorio::fabrica(QStringLiteral("TImpAnexo10"));
        QVERIFY(dtp);
        ParametrosRelatorio marco;
        marco.mes = 3;
        std::unique_ptr<QDialog> dtpJanela(dtp(&janela, marco));
        auto *impAnexo10 = qobject_cast<TImpAnexo10 *>(dtpJanela.get());
        QVERIFY(impAnexo10);
        QCOMPARE(impAnexo10->combomes->currentIndex(), 2);
        dtpJanela.reset();
        const QString gerar = QStringLiteral(" Gerar Arquivos          ");
        const QString utilitarios = QStringLiteral(" Utilitários SAGRES");
        const QString relatorios = QStringLiteral(" Relatórios                  ");
        const auto botao = [](const QString &texto, bool ativo = false) {
            return QStringLiteral("  ") + texto + (ativo ? QString() : QStringLiteral(" (off)"));
        };
        QCOMPARE(descreve(janela.barraLateral()),
                 (QStringList{"S A G R E S", botao(gerar, true),
                              "Relacionamentos", botao(QStringLiteral("Relacionamentos SAGRES"), true),
                              "Cadastros", botao(QStringLiteral("Agentes Políticos"), true),
                              botao(QStringLiteral("Gestores por Unidade"), true),
                              botao(QStringLiteral("Ordenadores por Unidade"), true),
                              botao(QStringLiteral("Técnico Resp. Envio"), true),
                              "Utilitários", botao(utilitarios, true),
                              "Outros", botao(relatorios, true)}));
        QCOMPARE(janela.barraLateral()->widget(0)->findChild<QToolButton *>()->toolTip(),
                 QStringLiteral("Gerar Arquivos para o SAGRES"));
        QCOMPARE(janela.barraLateral()->widget(4)->findChild<QToolButton *>()->toolTip(),
                 QStringLiteral("Impressão dos Anexos"));

        QCOMPARE(descreve(janela.menuRelacionamentos()),
                 (QStringList{"Entidades VORA para Unidade Jurisdicionada do Sagres", "-",
                              "Relacionamento dos Vinculos de Aplicação", "-",
                              "Relacionamento das Receitas de Dedução", "-",
                              "Relacionamento das Receitas Extra", "Relacionamento das Despesas Extra"}));
        QCOMPARE(descreve(janela.menuUtilitarios()),
                 (QStringList{"Acertar Referência de Envio do Fornecedor", "-",
                              "Acertar Referência de Envio das Contas Correntes", "-",
                              "Acerta Cadastros Duplicador  (Fornecedores)", "- (hidden)",
                              "Acertar Informações Gerais para Exportação", "-",
                              "Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes",
                              "- (hidden)", "Caminho do Editor de Texto (Bloco de Notas)"}));
        QCOMPARE(descreve(janela.menuRelatorios()),
                 (QStringList{"Imprimir Relatórios [Anexos]", "Imprimir Relatórios [Regionais]", "-",
                              "Impressão de Relatórios da LC 101", "-",
                              "Gerar Planilha Excel para Tribunal de Contas", "- (hidden)",
                              "LAYOUT COP [ 4.320 ]"}));

        // The side-bar buttons open their menus under them.
        const QList<QToolButton *> botoes = janela.barraLateral()->findChildren<QToolButton *>();
        janela.show();
        for (const auto &[texto, menu] : {std::pair{QStringLiteral("Relacionamentos SAGRES"), janela.menuRelacionamentos()},
                                          std::pair{utilitarios, janela.menuUtilitarios()},
                                          std::pair{relatorios, janela.menuRelatorios()}}) {
            QToolButton *b = *std::find_if(botoes.begin(), botoes.end(), [&](QToolButton *x) { return x->text() == texto; });
            b->defaultAction()->trigger();
            QVERIFY(menu->isVisible());
            menu->hide();
        }
    }

    // The duplicate-register entry works without a window of its own.
    void ferramentaDuplicados()
    {
        QTemporaryDir pasta;
        DefinePastaPrograma(pasta.path());
        DialogoGravador dialogo;
        TFrmPrincipalPE2015 janela;
        janela.acao(Comando::AcertaCadastrosDuplicados)->trigger();
        QCOMPARE(dialogo.textos(), QStringList{PrincipalPE::mensagemAcertaAusente(PastaPrograma())});
    }

    // The first display fills the status bar from the client record and
    // prepares the database.
    void primeiraExibicao_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("indireta");
        QTest::newRow("prefeitura") << QStringLiteral("1") << false;
        QTest::newRow("indirect administration") << QStringLiteral("2") << true;
    }
    void primeiraExibicao()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, indireta);
        Ambiente a(tipo);
        a.sistema.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (1, 1, '3319011');\n"
                                         "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'ANA');\n"
                                         "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '');\n"));
        a.dm.DataModuleCreate();
        TFrmPrincipalPE2015 janela(QStringLiteral("USUARIO=MARIA"));
        QCOMPARE(janela.painel(2), QStringLiteral("USUARIO=MARIA"));
        QCOMPARE(janela.painel(0), QString());
        janela.show();
        QCOMPARE(janela.painel(0), QStringLiteral("2015"));
        QCOMPARE(janela.painel(1), SistemaContabilTeste::cliente());
        QCOMPARE(janela.painel(3), QStringLiteral("Versão : ") + VersaoPrograma());
        QCOMPARE(janela.painel(4), PrincipalPE::creditos());
        QCOMPARE(PrincipalPE::entidadeIndireta(), indireta);
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT COD_TCE FROM DESDIS")), QStringLiteral("3319011"));
        QCOMPARE(a.sistema.coluna(QStringLiteral("SELECT UNIDADE FROM TCEPI_ORDENADOR")), QVariantList{QVariant()});
        QCOMPARE(QLocale().toString(QDate(2015, 1, 2), QLocale::ShortFormat), QStringLiteral("02/01/2015"));
        QVERIFY(a.dialogo.registros.isEmpty());
    }

    // A database error stops the preparation at the failing step and goes to
    // the exception handler; the window stays open.
    void erroNaPrimeiraExibicao()
    {
        Ambiente a;
        a.sistema.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (1, 1, '3319011');\n"
                                         "INSERT INTO RECDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (1, 1, '1112');\n"
                                         "ALTER TABLE DESDIS ADD CONSTRAINT CK_TESTE CHECK (BALCO_TCE IS NOT NULL);\n"));
        a.dm.DataModuleCreate();
        TFrmPrincipalPE2015 janela;
        janela.show();
        QCOMPARE(a.dialogo.registros.size(), 1);
        QVERIFY(janela.isVisible());
        QCOMPARE(janela.painel(1), SistemaContabilTeste::cliente());
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT COALESCE(COD_TCE, '-') FROM DESDIS")), QStringLiteral("-"));
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT COALESCE(COD_TCE, '-') FROM RECDIS")), QStringLiteral("-"));
    }

    // One work window at a time: a new one closes the open one; "Sair"
    // closes the work window first and the program next.
    void janelasFilhasESair()
    {
        DialogoGravador dialogo;
        TFrmPrincipalPE2015 janela;
        QPointer<QWidget> exportacao;
        QPointer<QWidget> anexos;
        janela.ligaComando(Comando::GerarArquivos, [&] { janela.abreFilha(exportacao = new QWidget); });
        janela.ligaComando(Comando::RelatoriosAnexos, [&] { janela.abreFilha(anexos = new QWidget); });
        QVERIFY(janela.acao(Comando::GerarArquivos)->isEnabled());
        janela.show();

        janela.acao(Comando::GerarArquivos)->trigger();
        QVERIFY(exportacao && exportacao->isVisible());
        QVERIFY(janela.janelaFilha()->isMaximized());

        janela.acao(Comando::RelatoriosAnexos)->trigger();
        QTRY_VERIFY(!exportacao);
        QVERIFY(anexos && anexos->isVisible());
        QCOMPARE(janela.mdi()->subWindowList().size(), 1);
        QVERIFY(janela.janelaFilha()->isMaximized());

        janela.Sair();
        QTRY_VERIFY(!anexos);
        QVERIFY(janela.isVisible());
        QCOMPARE(janela.janelaFilha(), nullptr);
        janela.Sair();
        QVERIFY(!janela.isVisible());
    }

    // Esc ends the program only from the main window itself.
    void esc()
    {
        DialogoGravador dialogo;
        TFrmPrincipalPE2015 janela;
        QPointer<QLineEdit> campo;
        janela.ligaComando(Comando::GerarArquivos, [&] { janela.abreFilha(campo = new QLineEdit); });
        janela.show();
        QApplication::setActiveWindow(&janela);
        janela.acao(Comando::GerarArquivos)->trigger();
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo.data());
        QTest::keyClick(campo, Qt::Key_Escape);
        QVERIFY(janela.isVisible());

        janela.Sair();
        QTRY_VERIFY(!campo);
        janela.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &janela);
        QTest::keyClick(&janela, Qt::Key_Escape);
        QVERIFY(!janela.isVisible());
    }

    // The focused field is light green; its own colour comes back after.
    void corDoFoco()
    {
        DialogoGravador dialogo;
        TFrmPrincipalPE2015 janela;
        QLineEdit *a = nullptr;
        QLineEdit *b = nullptr;
        janela.ligaComando(Comando::GerarArquivos, [&] {
            auto *w = new QWidget;
            a = new QLineEdit(w);
            b = new QLineEdit(w);
            b->move(0, 30);
            janela.abreFilha(w);
        });
        janela.show();
        QApplication::setActiveWindow(&janela);
        janela.acao(Comando::GerarArquivos)->trigger();
        a->setFocus();
        QTRY_COMPARE(a->palette().color(QPalette::Base), QColor(192, 220, 192));
        const QColor original = b->palette().color(QPalette::Base);
        QVERIFY(original != QColor(192, 220, 192));
        b->setFocus();
        QTRY_COMPARE(b->palette().color(QPalette::Base), QColor(192, 220, 192));
        QCOMPARE(a->palette().color(QPalette::Base), original);
    }

    // Managers without a unit: the register must be made again.
    void gestoresPorUnidade()
    {
        Ambiente a;
        a.sistema.executa(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'ANA');\n"
                                         "INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '0201001');\n"
                                         "INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (2, 1, NULL);\n"));
        a.dm.DataModuleCreate();
        TFrmPrincipalPE2015 janela;
        int aberto = 0;
        janela.ligaComando(Comando::GestoresPorUnidade, [&] { ++aberto; });
        janela.acao(Comando::GestoresPorUnidade)->trigger();
        QCOMPARE(aberto, 1);
        QCOMPARE(a.dialogo.textos(), QStringList{PrincipalPE::mensagemGestores()});
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_GESTOR")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TesteTFrmPrincipalPE2015)
#include "tst_tfrmprincipalpe2015.moc"
