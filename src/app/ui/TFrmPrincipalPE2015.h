#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBox;
class QToolButton;

// The main window: the program's only top-level window. A top band with
// "Sair" and the banner, the side bar with the commands in five groups, the
// area of the work windows (one at a time, maximised) and the status bar.
// Every command opens a window of another part of the program: long work
// windows as the child window (abreFilha), registers, relationship tables
// and utilities over the backdrop (MostraComFundo). A command is enabled
// once its window is connected with ligaComando.
class TFrmPrincipalPE2015 : public QMainWindow
{
    Q_OBJECT
public:
    enum class Comando {
        // side bar
        GerarArquivos,
        AgentesPoliticos,
        GestoresPorUnidade,
        OrdenadoresPorUnidade,
        TecnicoResponsavel,
        // relationship menu
        EntidadesSagres,
        VinculosAplicacao,
        ReceitasDeducao,
        ReceitasExtra,
        DespesasExtra,
        // utilities menu
        AcertaFornecedor,
        AcertaContasCorrentes,
        AcertaCadastrosDuplicados,
        AcertaInformacoesGerais,
        RelatorioUnidades,
        CaminhoEditor,
        // reports menu
        RelatoriosAnexos,
        RelatoriosRegionais,
        RelatoriosLC101,
        PlanilhaExcel,
        LayoutCOP,
    };

    // `argumentoLancador`: the second argument the launching module passes,
    // shown in the status bar.
    explicit TFrmPrincipalPE2015(const QString &argumentoLancador = {}, QWidget *pai = nullptr);
    ~TFrmPrincipalPE2015() override;

    // The action of a command: the side-bar button or the menu entry.
    QAction *acao(Comando comando) const;
    // Connects a command to what opens its window, and enables it. The
    // unit-manager command runs the manager check first. An error that the
    // window does not catch reaches the application exception handler.
    void ligaComando(Comando comando, std::function<void()> abre);

    // Makes `janela` the work window: the one open is closed first; the new
    // one fills the work area and frees itself when closed.
    QMdiSubWindow *abreFilha(QWidget *janela);
    // The work window open, null when there is none.
    QMdiSubWindow *janelaFilha() const;

    // "Sair": closes the work window when there is one, else the program.
    void Sair();
    // Ends the program without a question (Ctrl-C, SIGTERM, the desktop
    // session ending): the dialogs open are closed, a run in progress is
    // cancelled, and the program closes once it has stopped.
    void encerra();

    // Text of a status panel: 0 financial year, 1 client, 2 the launcher's
    // argument, 3 version, 4 credit line.
    QString painel(int indice) const;

    QMdiArea *mdi() const { return m_mdi; }
    QToolBox *barraLateral() const { return m_barra; }
    QMenu *menuRelacionamentos() const { return m_menuRelacionamentos; }
    QMenu *menuUtilitarios() const { return m_menuUtilitarios; }
    QMenu *menuRelatorios() const { return m_menuRelatorios; }

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // The work windows close first; one that is still finishing its work
    // keeps the program open until it closes.
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaFaixa(QWidget *faixa);
    QWidget *montaBarraLateral();
    void montaMenus();
    void montaBarraStatus();
    QAction *novaAcao(Comando comando, const QString &texto, int figura, const QString &dica = {});
    QToolButton *botaoLateral(QAction *acao);
    void mostraMenu(QMenu *menu, QToolButton *botao);
    // The first display: the database preparation, once.
    void FormShow();

    QMdiArea *m_mdi = nullptr;
    QToolBox *m_barra = nullptr;
    QMenu *m_menuRelacionamentos = nullptr;
    QMenu *m_menuUtilitarios = nullptr;
    QMenu *m_menuRelatorios = nullptr;
    QList<QLabel *> m_paineis;
    QHash<int, QAction *> m_acoes;
    QHash<int, std::function<void()>> m_abre;
    QObject *m_corFoco = nullptr;
    bool m_exibida = false;
    bool m_fecharAoLiberar = false; // closing waits for a work window
    bool m_encerrando = false;       // closing on a signal
};
