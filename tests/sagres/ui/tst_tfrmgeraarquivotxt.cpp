/*
 * Drives the SAGRES export window and its folder chooser against a seeded test database.
 * initTestCase builds one test system for all slots and seeds March 2015 so a run gets past its
 * checks. It also writes the tribunal tables and a TCEPEPARAM.ini that points the output at a
 * temporary folder. Each slot creates a DialogoGravador, from which the tests read the messages
 * and reports the window raised. Runs get their generators through preparaExportacao, which clears
 * the real ones and plugs in small queries on RDB$RELATIONS. Slots run in declaration order, and
 * geraSemGeradores gives entity 2 a unit, so entidade's "sem unidade" case relies on running
 * first.
 */
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "accounting/TabelasTribunal.h"
#include "shell/CampoLayout.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/Gerador.h"
#include "sagres/ui/TfrmGeraArquivoTXT.h"
#include "sagres/ui/TfrmOpenDiretorio.h"
#include "shell/ArquivoIni.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class TesteTfrmGeraArquivoTXT : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;
    // The output folder written into the ini as CAMINHO. It lives for the whole test object, so
    // every run's files land in it and can be checked by name.
    QTemporaryDir m_saida;

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        // This is set before the PastaSistema calls below, which pick the folders for the tribunal
        // tables and the ini.
        DefinePastaPrograma(m_sistema->programa());
        // March 2015 passes every check of the run; entity 2 has no unit.
        m_sistema->executa(QStringLiteral(
            "UPDATE TABEMPRESA SET CODAUDESP = 1234 WHERE EMPRESA = 1;\n"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'FUNDO MUNICIPAL', '2');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'AGENTE');\n"
            "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '02001', '01.01.2015');\n"
            "INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '02001', '01.01.2015');\n"
            "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, VALIDO) VALUES ('1', '1721.33.11', 'S');\n"
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (1, 1, '01.03.2015', 1, '1');\n"
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (2, 1, '31.03.2015', 5, '1');\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (1, '03', '1');\n"));
        TabelasTribunal::grava(PastaSistema(QStringLiteral("TD")));
        m_dm = std::make_unique<Tdm>();
        // The data module is created only after the seed data and tribunal tables are in place.
        m_dm->DataModuleCreate();

        ArquivoIni ini(ArquivoNaPasta(PastaSistema(QStringLiteral("D")), QStringLiteral("TCEPEPARAM.ini")));
        // The trailing '/' is kept as written; abre expects edCaminho to show exactly this text.
        ini.defineValor(QStringLiteral("TCEPE_2014"), QStringLiteral("CAMINHO"), m_saida.path() + QLatin1Char('/'));
        // Unit 4321 is what the window shows when the chosen entity has no CODAUDESP of its own,
        // as in entidade's "sem unidade" and blank cases.
        ini.defineValor(QStringLiteral("TCEPE_2014"), QStringLiteral("UNIDADE"), QStringLiteral("4321"));
        ini.grava();
    }

    void cleanupTestCase()
    {
        // The data module goes before the system it was created over.
        m_dm.reset();
        m_sistema.reset();
    }

    // Opening: caption with the year, folder and unit from TCEPEPARAM.ini,
    // the current month chosen, the error panel hidden.
    void abre()
    {
        DialogoGravador d;
        TfrmGeraArquivoTXT w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("S A G R E S  -  2015"));
        QCOMPARE(w.edCaminho->text(), m_saida.path() + QLatin1Char('/'));
        QCOMPARE(w.edUnidade->text(), QStringLiteral("4321"));
        // The window opens on the current month; the combo's index is month - 1.
        QCOMPARE(w.cboMesSAGRES->currentIndex(), QDate::currentDate().month() - 1);
        // The 14 items are the twelve months, a separator at index 12, and the annual reference at
        // index 13.
        QCOMPARE(w.cboMesSAGRES->count(), 14);
        QCOMPARE(w.cboMesSAGRES->itemText(12), QStringLiteral("========================="));
        QVERIFY(!w.pnlErro->isVisible());
        QVERIFY(!w.btnVisualizar->isVisible());
        QVERIFY(d.registros.isEmpty());
    }

    // The error grid's column widths and order are kept on closing and
    // restored on opening; a file that is not such a layout is ignored.
    void colunasDaGradeDeErros()
    {
        DialogoGravador d;
        // The saved layout is removed first so the first window starts from the default columns.
        QFile::remove(TfrmGeraArquivoTXT::arquivoColunas());
        {
            TfrmGeraArquivoTXT w;
            w.show();
            QCOMPARE(w.DBGridLog->columnCount(), 6);
            QCOMPARE(w.DBGridLog->horizontalHeaderItem(0)->text(), QStringLiteral("..."));
            w.DBGridLog->setColumnWidth(2, 137);
            // Logical column 4 is moved to visual position 3. After reopening, visualIndex(4) must
            // still be 3, which proves the order was saved on close.
            w.DBGridLog->horizontalHeader()->moveSection(4, 3); // ERRO before CHAVE
            w.close();
        }
        QVERIFY(QFileInfo(TfrmGeraArquivoTXT::arquivoColunas()).fileName().endsWith(QStringLiteral("_DBGridLog.GRD")));
        {
            TfrmGeraArquivoTXT w;
            w.show();
            QCOMPARE(w.DBGridLog->columnWidth(2), 137);
            QCOMPARE(w.DBGridLog->horizontalHeader()->visualIndex(4), 3);
        }
        QFile lixo(TfrmGeraArquivoTXT::arquivoColunas());
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        // A file with unrelated contents must not be applied: column 4 goes back to visual
        // position 4.
        lixo.write("[colunas]\nlargura=9\n");
        lixo.close();
        {
            TfrmGeraArquivoTXT w;
            w.show();
            QCOMPARE(w.DBGridLog->horizontalHeader()->visualIndex(4), 4);
            w.close();
        }
        // Removed again so later windows open with the default grid.
        QFile::remove(TfrmGeraArquivoTXT::arquivoColunas());
    }

    void referencia_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<bool>("elenco");
        QTest::newRow("janeiro") << 0 << false << true;
        QTest::newRow("março") << 2 << true << false;
        // Index 13 is the annual "13" reference, which presets the boxes like March.
        QTest::newRow("13") << 13 << true << false;
    }

    // The reference presets the two boxes; the separator leaves them alone.
    void referencia()
    {
        QFETCH(int, indice);
        QFETCH(bool, inicial);
        QFETCH(bool, elenco);
        DialogoGravador d;
        TfrmGeraArquivoTXT w;
        w.show();
        w.cboMesSAGRES->setCurrentIndex(indice);
        QCOMPARE(w.chINICIAL->isChecked(), inicial);
        QCOMPARE(w.chElenco->isChecked(), elenco);
        // Selecting the separator at index 12 must leave both boxes as the previous reference set
        // them.
        w.cboMesSAGRES->setCurrentIndex(12);
        QCOMPARE(w.chINICIAL->isChecked(), inicial);
        QCOMPARE(w.chElenco->isChecked(), elenco);
    }

    void entidade_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<bool>("somentePrefeitura");
        QTest::addColumn<QStringList>("mensagens");
        // Entity 1 got CODAUDESP 1234 in initTestCase, so its own unit shows, the rzChEmpresa box
        // appears and no warning is raised.
        QTest::newRow("prefeitura") << "1" << SistemaContabilTeste::cliente() << "1234" << true << QStringList{};
        // Entity 2 has no CODAUDESP, so the unit falls back to the ini's 4321 and the window warns
        // about the entity relationships.
        QTest::newRow("sem unidade")
            << "2" << "FUNDO MUNICIPAL" << "4321" << false
            << QStringList{QStringLiteral(
                   "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão "
                   "Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r   > "
                   "Relacionamento das Tabelas\r   >> Relacionamento das Entidades Contábeis (VORA - SAGRES)")};
        // A blank code clears the name and raises no message.
        QTest::newRow("em branco") << "" << "" << "4321" << false << QStringList{};
    }

    // Leaving the entity box fills the name and the unit.
    void entidade()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, unidade);
        QFETCH(bool, somentePrefeitura);
        QFETCH(QStringList, mensagens);
        DialogoGravador d;
        TfrmGeraArquivoTXT w;
        w.show();
        // The name is preset so the test can tell that leaving the box overwrote it, including
        // with an empty text.
        w.lblNome->setText(QStringLiteral("ANTERIOR"));
        w.edEmpresa->setText(codigo);
        w.edEmpresaExit();
        QCOMPARE(w.lblNome->text(), nome);
        QCOMPARE(w.edUnidade->text(), unidade);
        QCOMPARE(w.rzChEmpresa->isVisible(), somentePrefeitura);
        QCOMPARE(d.textos(), mensagens);
    }

    // A run on a month that passes every check, with no generator plugged
    // in, ends with "nothing to export" and leaves the window usable.
    void geraSemGeradores()
    {
        // Every entity needs its unit for the run to get past the checks.
        m_sistema->executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1234 WHERE EMPRESA = 2;"));
        DialogoGravador d;
        TfrmGeraArquivoTXT w;
        // With the generator list emptied, the run has nothing to produce and must end with the
        // "nothing to export" warning.
        w.preparaExportacao = [](ExportacaoSagres &e) { e.limpaGeradores(); };
        w.show();
        w.cboMesSAGRES->setCurrentIndex(2);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edEmpresaExit();
        w.btnGeraArq->click();
        QCOMPARE(d.textos(), QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
        QCOMPARE(d.registros.first().caixa,
                 (Caixa{QStringLiteral("Nenhum Arquivo para Ser Exportado!"), QStringLiteral("Resultado"), Icone::Aviso}));
        QCOMPARE(w.lstStatus->topLevelItemCount(), 0);
        QVERIFY(!w.pnlErro->isVisible());
        QVERIFY(!w.btnVisualizar->isVisible());
        QVERIFY(w.btnGeraArq->isEnabled());
        // The status label is cleared again after the run.
        QCOMPARE(w.lblStatus->text(), QString());
    }

    // A run whose generator logs an error: the status list shows the file
    // with its state, the error grid opens with the row, "Imprimir Erros"
    // appears and prints the error-log report.
    void geraComErro()
    {
        DialogoGravador d;
        TfrmGeraArquivoTXT w;
        w.preparaExportacao = [](ExportacaoSagres &e) {
            e.limpaGeradores();
            // The slot chosen here leads to the file 001234032015Empenhos.txt: entity 1's unit
            // 1234 zero-padded to six digits, month 03 and year 2015.
            e.defineGerador(12, [](ExportacaoSagres &) {
                Gerador g;
                g.consulta = [](const ExportacaoSagres &) {
                    // Both rows log the same EMPENHO / "1" error, so the grid ends up with a
                    // single row under the one-row-per-type-and-key rule.
                    return QStringLiteral("SELECT CAST(RDB$RELATION_ID AS INTEGER) AS ID FROM RDB$RELATIONS ROWS 2");
                };
                g.valida = [](const Consulta &, ValidacaoLinha &v) {
                    v.erro(QStringLiteral("EMPENHO"), QStringLiteral("1"), QStringLiteral("ERRADO"), QStringLiteral("CORRIJA"));
                };
                g.layout = {CampoLayout::fixo(6, QStringLiteral("000000")), CampoLayout::codigo(4, QStringLiteral("ID"))};
                return g;
            });
        };
        w.show();
        w.cboMesSAGRES->setCurrentIndex(2);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edEmpresaExit();
        w.btnGeraArq->click();
        QCOMPARE(d.textos(),
                 QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
        QCOMPARE(w.lstStatus->topLevelItemCount(), 1);
        const QTreeWidgetItem *item = w.lstStatus->topLevelItem(0);
        QCOMPARE(w.lstStatus->currentItem(), item); // the file started last is the current entry
        QCOMPARE(item->text(0), QStringLiteral("001234032015Empenhos.txt"));
        // Column 1 reads "2", while the state code kept under Qt::UserRole is "0", the code the
        // generator tests tie to a run that logged errors.
        QCOMPARE(item->text(1), QStringLiteral("2"));
        QCOMPARE(item->data(0, Qt::UserRole).toString(), QStringLiteral("0"));
        // Column 4 shows a native path, so it is converted before being compared with the
        // temporary folder's path.
        QCOMPARE(QDir::fromNativeSeparators(item->text(4)), m_saida.filePath(QStringLiteral("001234032015Empenhos.txt")));
        QVERIFY(w.pnlErro->isVisible());
        QCOMPARE(w.DBGridLog->rowCount(), 1);
        QCOMPARE(w.DBGridLog->item(0, 2)->text(), QStringLiteral("EMPENHO"));
        QCOMPARE(w.DBGridLog->item(0, 4)->text(), QStringLiteral("ERRADO"));
        QVERIFY(w.btnVisualizar->isVisible());
        w.btnVisualizar->click();
        // Clicking "Imprimir Erros" records one report in the dialog recorder instead of showing
        // it.
        QCOMPARE(d.relatorios.size(), 1);
    }

    // "Conferir": the same run as a check; the grid holds the finding and the
    // list the state the file would get, and no file is written.
    void confere()
    {
        DialogoGravador d;
        TfrmGeraArquivoTXT w;
        w.preparaExportacao = [](ExportacaoSagres &e) {
            e.limpaGeradores();
            e.defineGerador(12, [](ExportacaoSagres &) {
                Gerador g;
                g.consulta = [](const ExportacaoSagres &) {
                    return QStringLiteral("SELECT CAST(RDB$RELATION_ID AS INTEGER) AS ID FROM RDB$RELATIONS ROWS 2");
                };
                g.valida = [](const Consulta &, ValidacaoLinha &v) {
                    v.erro(QStringLiteral("EMPENHO"), QStringLiteral("1"), QStringLiteral("ERRADO"), QStringLiteral("CORRIJA"));
                };
                g.layout = {CampoLayout::fixo(6, QStringLiteral("000000")), CampoLayout::codigo(4, QStringLiteral("ID"))};
                return g;
            });
        };
        const QString arquivo = m_saida.filePath(QStringLiteral("001234032015Empenhos.txt"));
        QFile::remove(arquivo);
        w.show();
        w.cboMesSAGRES->setCurrentIndex(2);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edEmpresaExit();
        w.btnConferir->click();
        QCOMPARE(d.textos().size(), 1);
        QVERIFY2(d.textos().first().startsWith(QStringLiteral("Conferência concluída: 1 achado(s)")), qPrintable(d.textos().first()));
        QCOMPARE(w.lstStatus->topLevelItemCount(), 1);
        QCOMPARE(w.lstStatus->topLevelItem(0)->text(1), QStringLiteral("2"));
        QCOMPARE(w.lstStatus->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("0"));
        QVERIFY(w.pnlErro->isVisible());
        QCOMPARE(w.DBGridLog->rowCount(), 1);
        QCOMPARE(w.DBGridLog->item(0, 2)->text(), QStringLiteral("EMPENHO"));
        QCOMPARE(w.DBGridLog->item(0, 4)->text(), QStringLiteral("ERRADO"));
        QVERIFY(!QFile::exists(arquivo));
        // A check does not offer the print button, even though the grid has a row.
        QVERIFY(!w.btnVisualizar->isVisible());
        QVERIFY(w.btnConferir->isEnabled());
    }

    // "Cancelar" pressed while the run lets window messages through stops it.
    void cancela()
    {
        // The run calls processaEventos when it lets window messages through. This override clicks
        // BitParar at that moment, which simulates a user cancelling mid-run.
        struct DialogoQueCancela : DialogoGravador
        {
            QPushButton *cancelar = nullptr;
            void processaEventos() override { cancelar->click(); }
        } d;
        TfrmGeraArquivoTXT w;
        d.cancelar = w.BitParar;
        w.show();
        w.cboMesSAGRES->setCurrentIndex(2);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edEmpresaExit();
        w.btnGeraArq->click();
        QCOMPARE(d.textos(), QStringList{QStringLiteral("Operação Cancelada!!")});
        // The run stops before any file entry reaches the status list, and the generate button is
        // enabled again.
        QCOMPARE(w.lstStatus->topLevelItemCount(), 0);
        QVERIFY(w.btnGeraArq->isEnabled());
    }

    // Closing the window while a run is going (its child-window frame, as
    // the main window holds it, or the main window itself) stops the run as
    // "Cancelar" does; the window goes only once the run has stopped.
    void fechaDuranteAExecucao()
    {
        struct DialogoQueFecha : DialogoGravador
        {
            QMdiSubWindow *sub = nullptr;
            int fechou = 0;
            void processaEventos() override
            {
                if (sub && fechou++ == 0) {
                    QVERIFY(!sub->close()); // refused while the run is going
                    // Pending deferred deletions are flushed here to prove that the refused close
                    // did not queue the window for deletion while the run is still going.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    QCoreApplication::processEvents();
                }
            }
        } d;
        QMdiArea area;
        area.resize(900, 600);
        area.show();
        auto *w = new TfrmGeraArquivoTXT;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->preparaExportacao = [](ExportacaoSagres &e) {
            e.limpaGeradores();
            e.defineGerador(12, [](ExportacaoSagres &) {
                Gerador g;
                g.consulta = [](const ExportacaoSagres &) {
                    return QStringLiteral("SELECT CAST(RDB$RELATION_ID AS INTEGER) AS ID FROM RDB$RELATIONS ROWS 2");
                };
                g.layout = {CampoLayout::fixo(6, QStringLiteral("000000")), CampoLayout::codigo(4, QStringLiteral("ID"))};
                return g;
            });
        };
        QPointer<QMdiSubWindow> sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        d.sub = sub;
        w->cboMesSAGRES->setCurrentIndex(2);
        w->edEmpresa->setText(QStringLiteral("1"));
        w->edEmpresaExit();
        w->btnGeraArq->click();
        QCOMPARE(d.fechou, 1);
        QVERIFY2(d.textos().value(0).startsWith(QStringLiteral("Operação Cancelada")), qPrintable(d.textos().join(u'|')));
        // QTRY_VERIFY waits for the deferred deletion that follows the run's stop.
        QTRY_VERIFY(sub.isNull());
        QVERIFY(!QFile::exists(m_saida.filePath(QStringLiteral("001234032015EmpenhoEstorno.txt"))));
    }

    // The error grid: the whole text in a tooltip, long texts wrapped over
    // taller rows, the error and its remedy taking the width the codes leave.
    void gradeDeErrosMostraOTextoInteiro()
    {
        const QString erro = QStringLiteral("CODIGO DA FUNÇÃO INVALIDO OU NÃO INFORMADO NA DOTAÇÃO DO EXERCÍCIO, "
                                            "VERIFIQUE A CLASSIFICAÇÃO FUNCIONAL PROGRAMÁTICA");
        QString solucao = QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE FUNÇÕES, E CORRIJA A DOTAÇÃO ");
        // The remedy is doubled until it is at least 300 characters long, longer than the 250 the
        // grid shows.
        while (solucao.size() < 300)
            solucao += solucao;
        DialogoGravador d;
        TfrmGeraArquivoTXT w;
        w.resize(1000, 700);
        w.preparaExportacao = [&](ExportacaoSagres &e) {
            e.limpaGeradores();
            e.defineGerador(12, [&](ExportacaoSagres &) {
                Gerador g;
                g.consulta = [](const ExportacaoSagres &) {
                    // Twelve rows, each with its own "FICHA: " key, give twelve separate grid
                    // rows.
                    return QStringLiteral("SELECT CAST(RDB$RELATION_ID AS INTEGER) AS ID FROM RDB$RELATIONS ROWS 12");
                };
                g.valida = [&](const Consulta &q, ValidacaoLinha &v) {
                    v.erro(QStringLiteral("DOTAÇÃO"), QStringLiteral("FICHA: ") + q.texto(QStringLiteral("ID")), erro, solucao);
                };
                g.layout = {CampoLayout::fixo(6, QStringLiteral("000000")), CampoLayout::codigo(4, QStringLiteral("ID"))};
                return g;
            });
        };
        w.show();
        w.cboMesSAGRES->setCurrentIndex(2);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edEmpresaExit();
        w.btnGeraArq->click();
        // A screenshot is saved only when LUMAR_CAPTURAS names a folder.
        if (!qEnvironmentVariableIsEmpty("LUMAR_CAPTURAS"))
            w.grab().save(qEnvironmentVariable("LUMAR_CAPTURAS") + QStringLiteral("/exportacao-erros.png"));
        QCOMPARE(w.DBGridLog->rowCount(), 12);
        QCOMPARE(w.DBGridLog->item(0, 4)->toolTip(), erro);
        // The remedy ends with a blank, so the tooltip is compared with the trimmed text.
        QCOMPARE(w.DBGridLog->item(0, 5)->toolTip(), solucao.trimmed()); // the whole remedy, not the 250 shown
        QVERIFY(w.DBGridLog->wordWrap());
        // Wrapped rows must be taller than two lines of the grid's font.
        QVERIFY(w.DBGridLog->rowHeight(0) > 2 * w.DBGridLog->fontMetrics().height());
        QVERIFY(w.DBGridLog->columnWidth(4) > 200);
    }

    // The folder chooser: the selection always ends with a separator, a new
    // folder is created under it (once), only an existing folder is
    // returned and only an empty folder is removed.
    void escolhePasta()
    {
        DialogoGravador d;
        QTemporaryDir raiz;
        TfrmOpenDiretorio escolha(nullptr, raiz.path());
        // Paths are compared in native form with a trailing separator, as the chooser returns
        // them.
        const QString base = QDir::toNativeSeparators(raiz.path()) + QDir::separator();
        QCOMPARE(escolha.pasta(), base);

        // The folder is created under the current selection, and the selection then moves into it.
        QVERIFY(escolha.criaPasta(QStringLiteral("Nova Pasta")));
        QVERIFY(QFileInfo(raiz.filePath(QStringLiteral("Nova Pasta"))).isDir());
        QCOMPARE(escolha.pasta(), base + QStringLiteral("Nova Pasta") + QDir::separator());
        escolha.selecionar();
        QCOMPARE(escolha.result(), int(QDialog::Accepted));
        QVERIFY(d.registros.isEmpty());

        // Back at the root, creating "Nova Pasta" again fails with "Diretório Já Existe!".
        escolha.selecionaPasta(raiz.path());
        QVERIFY(!escolha.criaPasta(QStringLiteral("Nova Pasta")));
        QCOMPARE(d.textos(), QStringList{QStringLiteral("Diretório Já Existe!")});

        // A folder with a file in it stays; the empty one goes.
        QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("Cheia")));
        QFile f(raiz.filePath(QStringLiteral("Cheia/a.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        escolha.selecionaPasta(raiz.filePath(QStringLiteral("Cheia")));
        // A folder holding a file is refused and its file stays.
        QVERIFY(!escolha.deletaPasta());
        QVERIFY(QFile::exists(raiz.filePath(QStringLiteral("Cheia/a.txt"))));
        escolha.selecionaPasta(raiz.filePath(QStringLiteral("Nova Pasta")));
        // The empty folder is removed and the selection returns to its parent, the root.
        QVERIFY(escolha.deletaPasta());
        QVERIFY(!QFileInfo::exists(raiz.filePath(QStringLiteral("Nova Pasta"))));
        QCOMPARE(escolha.pasta(), base);
    }
};

QTEST_MAIN(TesteTfrmGeraArquivoTXT)
#include "tst_tfrmgeraarquivotxt.moc"
