/*
 * Builds and runs the program's main window: a top band with the exit button and banner, a side
 * bar of command groups, a work area for one child window at a time, and a five-panel status bar.
 * Each command is a QAction kept in m_acoes by its Comando number, and the function that opens its
 * window is kept in m_abre under the same number. The constructor builds the side bar before the
 * menus, and montaMenus connects every command after all actions exist, which is what enables
 * them. Closing goes through closeEvent, which can wait for a busy work window to finish before
 * the program ends.
 */
#include "app/ui/TFrmPrincipalPE2015.h"

#include "court/PlanilhasAnuais.h"
#include "court/ui/TFRMANEXO_ANUAIS.h"
#include "court/ui/TFRMANEXO_ANUAIS_II.h"
#include "court/ui/TFRMANEXO_ANUAIS_III.h"
#include "court/ui/TFrmPlanilhaExecel.h"
#include "registers/ui/TFrmAgPolitico.h"
#include "registers/ui/TFrmAgPoliticoGestorUnidade.h"
#include "registers/ui/TFrmAgPoliticoOrdenador.h"
#include "registers/ui/TFrmTecnicoResponsavel.h"
#include "registers/ui/TFM9.h"
#include "registers/ui/TFSagreEntidade.h"
#include "registers/ui/TFrmRelacionarFonte.h"
#include "registers/ui/TfrmAcertaFornecedorPI.h"
#include "registers/ui/TfrmAcerto.h"
#include "registers/ui/TfrmCaminhoNotas.h"
#include "registers/ui/TfrmContaCorrentePI.h"
#include "court/ui/TfrmCOP.h"
#include "reports/ui/TFRMANEXO_EXTRA.h"
#include "reports/ui/JanelasRelatorio.h"
#include "reports/ui/TFrmAnexo_I.h"
#include "reports/ui/TFrmAnexo_Oficio.h"
#include "reports/ui/TFrmAnexo_XVII.h"
#include "reports/ui/TFrmextrato.h"
#include "reports/ui/TImpAnexo10.h"
#include "reports/ui/TTabela_I.h"
#include "reports/ui/TTabela_II.h"
#include "reports/ui/TTabela_III.h"
#include "reports/ui/TfrmPE_ANEXOS.h"
#include "reports/ui/TfrmPE_LC101.h"
#include "reports/ui/TfrmPE_REGIONAIS.h"
#include "reports/ui/TfrmRelUnidade.h"
#include "sagres/ui/TfrmGeraArquivoTXT.h"
#include "shell/ui/TFrmFundo.h"
#include "shell/Ajuda.h"
#include "shell/FuncoesJanela.h"
#include "shell/Pastas.h"
#include "shell/PrincipalPE.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/ControlesJanela.h"
#include "app/ui/DialogoQt.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QLineEdit>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using Comando = TFrmPrincipalPE2015::Comando;

const QString TOPICO_PRINCIPAL = QStringLiteral("::/IDH_Topic30.htm");

// The top band's banner, drawn to its width.
class Faixa : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Repaints the whole widget on every paint event, so the banner stretches or shrinks with the
    // band's width.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Imagens::desenhaFaixa(p, rect());
    }
};

// The side bar's background: teal at the top to black at the bottom.
class FundoBarra : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The gradient runs from y = 0 to the current height, so it always spans the full bar
        // whatever its height.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0, 128, 128));
        g.setColorAt(1, QColor(0, 0, 0));
        p.fillRect(rect(), g);
    }
};

// The work area: an empty area shows the court's emblem, faintly.
class AreaTrabalho : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        // The base class paints the background first; the emblem is drawn over it only while no
        // child window exists.
        QMdiArea::paintEvent(evento);
        if (!subWindowList().isEmpty())
            return;
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        const QRect area = viewport()->rect();
        // The emblem's side is half the smaller viewport dimension, capped at 220 pixels. For
        // example, 800x600 gives min(220, 300) = 220, and 300x200 gives min(220, 100) = 100.
        const int lado = qMin(220, qMin(area.width(), area.height()) / 2);
        // Centred horizontally and raised 20 pixels above the vertical centre, which leaves room
        // for the caption below.
        const QRect emblema(area.center().x() - lado / 2, area.center().y() - lado / 2 - 20, lado, lado);
        // An alpha of 28 out of 255 keeps the emblem very faint over the backdrop gradient.
        Imagens::desenhaEmblema(p, emblema, QColor(0, 90, 92, 28));
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPixelSize(18);
        fonte.setBold(true);
        p.setFont(fonte);
        p.setPen(QColor(0, 90, 92, 60));
        // The caption sits in a 30-pixel band starting 12 pixels under the emblem, spanning the
        // full width so AlignHCenter centres it.
        p.drawText(QRect(area.left(), emblema.bottom() + 12, area.width(), 30), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("LUMAR  \u2022  Módulo TCE-PE"));
    }
};

// The pop-up menus show their pictures at 32 pixels.
class EstiloMenu : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metrica, const QStyleOption *opcao, const QWidget *widget) const override
    {
        // Only the small-icon metric is changed, and menus use it for their entry icons; every
        // other metric comes from the wrapped style.
        if (metrica == PM_SmallIconSize)
            return 32;
        return QProxyStyle::pixelMetric(metrica, opcao, widget);
    }
};

// The focused input field is painted light green; fields tagged 99 are left
// alone. The colour it had comes back when the focus leaves, unless someone
// (a change of mode) painted the field meanwhile.
class CorFoco : public QObject
{
public:
    using QObject::QObject;

    // The same colour is used to paint a field and, on focus-out, to check that nobody repainted
    // it meanwhile.
    static QColor verde() { return QColor(192, 220, 192); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The filter is installed on the whole application and sees every event of every object,
        // so anything other than a focus change leaves at once.
        if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
            return false;
        auto *w = qobject_cast<QWidget *>(objeto);
        // Only the four kinds of input field accepted by campo are handled; a field whose own tag
        // or parent's tag is 99 is skipped.
        if (!w || !campo(w) || Tag(w) == 99 || Tag(w->parentWidget()) == 99)
            return false;
        QPalette p = w->palette();
        if (evento->type() == QEvent::FocusIn) {
            // A disabled or read-only field keeps its colour and stores no previous colour, so its
            // focus-out finds no valid property and changes nothing.
            if (w->isEnabled() && !somenteLeitura(w)) {
                // The previous Base colour is kept in a dynamic property of the widget itself, so
                // each field remembers its own colour.
                w->setProperty("corAntesDoFoco", p.color(QPalette::Base));
                p.setColor(QPalette::Base, verde());
                w->setPalette(p);
            }
        } else {
            const QVariant antes = w->property("corAntesDoFoco");
            // The colour is restored only while the field is still green; if a mode change
            // repainted it during the focus, that newer colour stays.
            if (antes.isValid() && p.color(QPalette::Base) == verde()) {
                p.setColor(QPalette::Base, antes.value<QColor>());
                w->setPalette(p);
            }
            // The property is cleared on every focus-out, so a stale colour cannot be restored
            // after a later focus-in that stored nothing.
            w->setProperty("corAntesDoFoco", QVariant());
        }
        // Returning false always lets the focus event reach the widget; the filter only adjusts
        // the palette.
        return false;
    }

private:
    static bool campo(QWidget *w)
    {
        // QAbstractSpinBox covers both spin boxes and date/time edits.
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w)
               || qobject_cast<QTextEdit *>(w);
    }
    static bool somenteLeitura(QWidget *w)
    {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->isReadOnly();
        if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
            return s->isReadOnly();
        if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            return t->isReadOnly();
        if (auto *t = qobject_cast<QTextEdit *>(w))
            return t->isReadOnly();
        // Any other widget counts as writable, but campo already limits the filter to the four
        // types checked above.
        return false;
    }
};

// Tahoma 8, or a font as narrow where it is missing.
QFont fonteTela()
{
    QFont fonte(QStringLiteral("Tahoma"), 8);
    // The family list is tried in order, so Tahoma is used where it is installed and the others
    // are fallbacks.
    fonte.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")});
    return fonte;
}

// Runs a command; an error it does not catch goes to the exception handler.
void executa(const std::function<void()> &comando)
{
    // Only exceptions derived from std::exception are caught here; any other exception passes
    // through to the caller.
    try {
        comando();
    } catch (const std::exception &e) {
        // When the handler returns false, the program exits with code 1 on the next pass of the
        // event loop rather than inside this call stack.
        if (!AppException(e))
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    }
}

// Applied to the side-bar background only, so it cascades to the tool box, its scroll areas and
// its buttons, and leaves the rest of the window alone.
const char *const ESTILO_BARRA = R"(
* { font-family: "Tahoma", "Liberation Sans", "DejaVu Sans Condensed"; font-size: 8pt; }
QToolBox { background: transparent; }
QToolBox::tab {
    color: white; font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2aa3a3, stop:1 #0b5f60);
    border: 1px solid #063f40; border-radius: 3px; padding-left: 8px; min-height: 24px;
}
QToolBox::tab:selected {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4cc6c4, stop:1 #127575);
}
QToolBox::tab:hover { color: #ffe9a8; }
QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QToolButton {
    color: white; background: transparent; border: 1px solid transparent; border-radius: 4px;
    padding: 3px 1px; text-align: left;
}
QToolButton:hover { background: rgba(255, 255, 255, 40); border-color: rgba(255, 255, 255, 70); }
QToolButton:pressed { background: rgba(0, 0, 0, 60); }
QToolButton:disabled { color: rgba(255, 255, 255, 115); }
)";

}

// Lays out the band and the body top to bottom, with the side bar and the work area side by side
// in the body.
TFrmPrincipalPE2015::TFrmPrincipalPE2015(const QString &argumentoLancador, QWidget *pai) : QMainWindow(pai)
{
    setObjectName(QStringLiteral("FrmPrincipalPE2015"));
    setFont(fonteTela());
    setWindowIcon(Imagens::icone(Imagens::Arquivos));
    setFocusPolicy(Qt::StrongFocus);

    // The caption is read before the date format changes.
    setWindowTitle(PrincipalPE::legenda(PastaPrograma(), QCoreApplication::applicationFilePath()));

    auto *central = new QWidget(this);
    auto *colunas = new QVBoxLayout(central);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(0);

    auto *faixa = new QWidget(central);
    faixa->setObjectName(QStringLiteral("pnlTopo"));
    // The band keeps a fixed 71-pixel height and never grows with the window.
    faixa->setFixedHeight(71);
    montaFaixa(faixa);
    colunas->addWidget(faixa);

    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(montaBarraLateral());
    m_mdi = new AreaTrabalho(central);
    m_mdi->setObjectName(QStringLiteral("mdi"));
    m_mdi->setFocusPolicy(Qt::NoFocus);
    // The gradient is fixed at 900 pixels; below that the end colour continues, because Qt's
    // default pad spread extends the last stop.
    QLinearGradient fundo(0, 0, 0, 900);
    fundo.setColorAt(0, QColor(236, 242, 242));
    fundo.setColorAt(1, QColor(206, 220, 221));
    m_mdi->setBackground(fundo);
    // A stretch of 1 gives the work area all the width the 192-pixel side bar leaves.
    corpo->addWidget(m_mdi, 1);
    colunas->addLayout(corpo, 1);
    setCentralWidget(central);

    // The status panels must exist before they are indexed below; m_paineis is empty until
    // montaBarraStatus runs.
    montaMenus();
    montaBarraStatus();
    m_paineis[2]->setText(argumentoLancador);
    m_paineis[3]->setText(QStringLiteral("Versão : ") + VersaoPrograma());
    m_paineis[4]->setText(PrincipalPE::creditos());

    // F1 opens the help of the main window.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    // The key sequence is bound to the main window, so it fires while any of its children has the
    // focus.
    connect(f1, &QShortcut::activated, this, [] { AbreAjuda(TOPICO_PRINCIPAL); });

    m_corFoco = new CorFoco(this);
    // Installing the filter on qApp makes the focus colouring apply to every window in the
    // program, including dialogs.
    qApp->installEventFilter(m_corFoco);

    // Maximised: the whole work area, also where no window manager maximises it.
    if (QScreen *tela = screen())
        setGeometry(tela->availableGeometry());
    // The geometry is set first so the window already covers the available screen area before the
    // maximised state is applied.
    setWindowState(Qt::WindowMaximized);

    // Runs last, after the caption has been read.
    PrincipalPE::defineFormatos();
}

TFrmPrincipalPE2015::~TFrmPrincipalPE2015()
{
    // Detaches the application-wide filter before the window and its child filter object are
    // destroyed.
    qApp->removeEventFilter(m_corFoco);
}

void TFrmPrincipalPE2015::montaFaixa(QWidget *faixa)
{
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);

    auto *painelSair = new QWidget(faixa);
    painelSair->setObjectName(QStringLiteral("pnlSair"));
    // A 76-pixel fixed column on the left holds the exit button, filled in a dark teal through
    // autoFillBackground and the Window colour.
    painelSair->setFixedWidth(76);
    painelSair->setAutoFillBackground(true);
    QPalette cor = painelSair->palette();
    cor.setColor(QPalette::Window, QColor(0, 58, 62));
    painelSair->setPalette(cor);
    auto *sair = new QToolButton(painelSair);
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setText(QStringLiteral("Sair"));
    sair->setIcon(Imagens::icone(Imagens::Sair));
    sair->setIconSize(QSize(32, 32));
    sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    sair->setFocusPolicy(Qt::NoFocus);
    sair->setAutoRaise(true);
    sair->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; border: 1px solid transparent;"
                                       " border-radius: 4px; padding: 2px 8px; }"
                                       "QToolButton:hover { background: rgba(255,255,255,40);"
                                       " border-color: rgba(255,255,255,80); }"));
    // The exit button calls Sair, so it closes the work window first and closes the program only
    // when there is no work window.
    connect(sair, &QToolButton::clicked, this, &TFrmPrincipalPE2015::Sair);
    auto *centro = new QVBoxLayout(painelSair);
    centro->setContentsMargins(4, 2, 4, 2);
    centro->addWidget(sair, 0, Qt::AlignCenter);
    linha->addWidget(painelSair);

    auto *banner = new Faixa(faixa);
    banner->setObjectName(QStringLiteral("imgBanner"));
    // The banner takes stretch 1, so it fills whatever width the exit panel leaves.
    linha->addWidget(banner, 1);
}

QAction *TFrmPrincipalPE2015::novaAcao(Comando comando, const QString &texto, int figura, const QString &dica)
{
    // The action is parented to the main window, which owns it whether it ends up on a side-bar
    // button or in a menu.
    auto *a = new QAction(Imagens::icone(Imagens::Figura(figura)), texto, this);
    a->setIconText(texto); // the button shows the caption as it stands
    // Without a tip, the caption is used with its padding removed; for example, "Agentes
    // Políticos" gets the tip "Agentes Políticos".
    a->setToolTip(dica.isEmpty() ? texto.trimmed() : dica);
    // Disabled until the window it opens is connected.
    a->setEnabled(false);
    // QHash::insert replaces any earlier action under the same command, so m_acoes holds the last
    // one created.
    m_acoes.insert(int(comando), a);
    connect(a, &QAction::triggered, this, [this, comando] {
        // The opener is looked up when the action fires, not when it is built, so ligaComando can
        // register it later; with no entry, nothing happens.
        const auto abre = m_abre.value(int(comando));
        if (!abre)
            return;
        // The reference capture is valid because executa runs the lambda before returning.
        executa([&] {
            // Only the unit-manager command runs the manager check, and only when the data module
            // exists; an exception there stops the window from opening.
            if (comando == Comando::GestoresPorUnidade && Tdm::existe())
                PrincipalPE::verificaGestores(Tdm::dm().Conexao);
            abre();
        });
    });
    return a;
}

QToolButton *TFrmPrincipalPE2015::botaoLateral(QAction *acao)
{
    // Created without a parent; the layout it is added to in grupo takes ownership.
    auto *b = new QToolButton;
    b->setDefaultAction(acao);
    b->setIconSize(QSize(28, 28));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The ignored horizontal policy lets the button follow the bar's width, not the width of its
    // caption, which is padded with spaces.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QWidget *TFrmPrincipalPE2015::montaBarraLateral()
{
    auto *fundo = new FundoBarra;
    fundo->setObjectName(QStringLiteral("pnlLateral"));
    // A fixed 192-pixel width; the stylesheet on this widget governs everything inside the bar.
    fundo->setFixedWidth(192);
    fundo->setStyleSheet(QString::fromLatin1(ESTILO_BARRA));

    m_barra = new QToolBox(fundo);
    m_barra->setObjectName(QStringLiteral("RzGroupBar"));
    m_barra->setFocusPolicy(Qt::NoFocus);

    // Each call adds one tool-box page: the buttons stacked top-down with a stretch under them, so
    // they stay at the top of the page.
    const auto grupo = [this](const QString &titulo, const QList<QToolButton *> &botoes) {
        auto *pagina = new QWidget;
        auto *lista = new QVBoxLayout(pagina);
        lista->setContentsMargins(2, 6, 2, 6);
        lista->setSpacing(2);
        for (QToolButton *b : botoes)
            lista->addWidget(b);
        lista->addStretch();
        m_barra->addItem(pagina, titulo);
    };

    auto *gerar = botaoLateral(novaAcao(Comando::GerarArquivos, QStringLiteral(" Gerar Arquivos          "),
                                        Imagens::Arquivos, QStringLiteral("Gerar Arquivos para o SAGRES")));
    grupo(QStringLiteral("S A G R E S"), {gerar});

    // The three group actions that open menus are plain actions outside m_acoes: acao() never
    // returns them, ligaComando cannot reach them, and they stay enabled.
    auto *abreRelacionamentos = new QAction(Imagens::icone(Imagens::Relacionamentos),
                                            QStringLiteral("Relacionamentos SAGRES"), this);
    abreRelacionamentos->setIconText(abreRelacionamentos->text());
    abreRelacionamentos->setObjectName(QStringLiteral("actRelacionamentos"));
    auto *relacionamentos = botaoLateral(abreRelacionamentos);
    grupo(QStringLiteral("Relacionamentos"), {relacionamentos});

    grupo(QStringLiteral("Cadastros"),
          {botaoLateral(novaAcao(Comando::AgentesPoliticos, QStringLiteral("Agentes Políticos"), Imagens::AgentePolitico)),
           botaoLateral(novaAcao(Comando::GestoresPorUnidade, QStringLiteral("Gestores por Unidade"), Imagens::Gestores)),
           botaoLateral(
               novaAcao(Comando::OrdenadoresPorUnidade, QStringLiteral("Ordenadores por Unidade"), Imagens::Ordenadores)),
           botaoLateral(novaAcao(Comando::TecnicoResponsavel, QStringLiteral("Técnico Resp. Envio"), Imagens::Tecnico))});

    auto *abreUtilitarios = new QAction(Imagens::icone(Imagens::Utilitarios), QStringLiteral(" Utilitários SAGRES"), this);
    abreUtilitarios->setIconText(abreUtilitarios->text());
    abreUtilitarios->setObjectName(QStringLiteral("actUtilitarios"));
    auto *utilitarios = botaoLateral(abreUtilitarios);
    grupo(QStringLiteral("Utilitários"), {utilitarios});

    auto *abreRelatorios = new QAction(Imagens::icone(Imagens::Relatorios), QStringLiteral(" Relatórios                  "), this);
    abreRelatorios->setIconText(abreRelatorios->text());
    abreRelatorios->setObjectName(QStringLiteral("actRelatorios"));
    abreRelatorios->setToolTip(QStringLiteral("Impressão dos Anexos"));
    auto *relatorios = botaoLateral(abreRelatorios);
    grupo(QStringLiteral("Outros"), {relatorios});

    // Each menu pops up just under the button that opened it; the pointers are read when the
    // button is clicked, after montaMenus has created the menus.
    connect(abreRelacionamentos, &QAction::triggered, this,
            [this, relacionamentos] { mostraMenu(m_menuRelacionamentos, relacionamentos); });
    connect(abreUtilitarios, &QAction::triggered, this, [this, utilitarios] { mostraMenu(m_menuUtilitarios, utilitarios); });
    connect(abreRelatorios, &QAction::triggered, this, [this, relatorios] { mostraMenu(m_menuRelatorios, relatorios); });

    // The help button under the side bar stays hidden (F1 opens the same topic).
    auto *ajuda = new QToolButton(fundo);
    ajuda->setObjectName(QStringLiteral("btnAjuda"));
    ajuda->setText(QStringLiteral("Arquivo de Help"));
    ajuda->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    ajuda->setIcon(Imagens::icone(Imagens::Ajuda));
    ajuda->setIconSize(QSize(24, 24));
    ajuda->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ajuda->setFocusPolicy(Qt::NoFocus);
    // Hidden but still wired up, so showing it is enough to make it work.
    ajuda->setVisible(false);
    connect(ajuda, &QToolButton::clicked, this, [] { AbreAjuda(TOPICO_PRINCIPAL); });

    auto *coluna = new QVBoxLayout(fundo);
    coluna->setContentsMargins(3, 4, 3, 4);
    coluna->setSpacing(4);
    // The tool box takes all spare height, and the hidden help button sits under it.
    coluna->addWidget(m_barra, 1);
    coluna->addWidget(ajuda);

    // The main window keeps the focus: Esc on it ends the program.
    for (QAbstractButton *b : m_barra->findChildren<QAbstractButton *>())
        b->setFocusPolicy(Qt::NoFocus);
    // The groups' buttons fit the bar's width: no sideways scrolling.
    for (QScrollArea *area : m_barra->findChildren<QScrollArea *>())
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // These loops run after every addItem above, so they reach the tab buttons and scroll areas
    // the tool box created for all five pages.
    return fundo;
}

void TFrmPrincipalPE2015::montaMenus()
{
    // One style object is shared by the three menus; parented to the main window, it lives as long
    // as they do.
    auto *estilo = new EstiloMenu;
    estilo->setParent(this);
    const auto menu = [this, estilo](const QString &nome) {
        auto *m = new QMenu(this);
        m->setObjectName(nome);
        m->setStyle(estilo);
        return m;
    };
    // The separator is added either way; passing false adds it hidden.
    const auto separador = [](QMenu *m, bool visivel = true) { m->addSeparator()->setVisible(visivel); };

    m_menuRelacionamentos = menu(QStringLiteral("PopupRelacionamentos"));
    m_menuRelacionamentos->addAction(novaAcao(Comando::EntidadesSagres,
                                              QStringLiteral("Entidades VORA para Unidade Jurisdicionada do Sagres"),
                                              Imagens::Relacionamentos));
    separador(m_menuRelacionamentos);
    m_menuRelacionamentos->addAction(novaAcao(Comando::VinculosAplicacao,
                                              QStringLiteral("Relacionamento dos Vinculos de Aplicação"),
                                              Imagens::Relacionamentos));
    separador(m_menuRelacionamentos);
    m_menuRelacionamentos->addAction(novaAcao(Comando::ReceitasDeducao,
                                              QStringLiteral("Relacionamento das Receitas de Dedução"),
                                              Imagens::Relacionamentos));
    separador(m_menuRelacionamentos);
    m_menuRelacionamentos->addAction(novaAcao(Comando::ReceitasExtra, QStringLiteral("Relacionamento das Receitas Extra"),
                                              Imagens::Relacionamentos));
    m_menuRelacionamentos->addAction(novaAcao(Comando::DespesasExtra, QStringLiteral("Relacionamento das Despesas Extra"),
                                              Imagens::Relacionamentos));

    // Each menu entry is a command action from novaAcao, so it starts disabled like the side-bar
    // buttons until its opener is registered below.
    m_menuUtilitarios = menu(QStringLiteral("PopupUtilitarios"));
    m_menuUtilitarios->addAction(novaAcao(Comando::AcertaFornecedor,
                                          QStringLiteral("Acertar Referência de Envio do Fornecedor"), Imagens::Utilitarios));
    separador(m_menuUtilitarios);
    m_menuUtilitarios->addAction(novaAcao(Comando::AcertaContasCorrentes,
                                          QStringLiteral("Acertar Referência de Envio das Contas Correntes"),
                                          Imagens::Utilitarios));
    separador(m_menuUtilitarios);
    QAction *duplicados = novaAcao(Comando::AcertaCadastrosDuplicados,
                                   QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"), Imagens::Utilitarios);
    m_menuUtilitarios->addAction(duplicados);
    // Hidden separator.
    separador(m_menuUtilitarios, false);
    m_menuUtilitarios->addAction(novaAcao(Comando::AcertaInformacoesGerais,
                                          QStringLiteral("Acertar Informações Gerais para Exportação"), Imagens::Utilitarios));
    separador(m_menuUtilitarios);
    m_menuUtilitarios->addAction(
        novaAcao(Comando::RelatorioUnidades,
                 QStringLiteral("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"),
                 Imagens::Relatorios));
    separador(m_menuUtilitarios, false);
    m_menuUtilitarios->addAction(novaAcao(Comando::CaminhoEditor, QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"),
                                          Imagens::Pasta));

    m_menuRelatorios = menu(QStringLiteral("PopupRelatorios"));
    m_menuRelatorios->addAction(
        novaAcao(Comando::RelatoriosAnexos, QStringLiteral("Imprimir Relatórios [Anexos]"), Imagens::Relatorios));
    m_menuRelatorios->addAction(
        novaAcao(Comando::RelatoriosRegionais, QStringLiteral("Imprimir Relatórios [Regionais]"), Imagens::Relatorios));
    separador(m_menuRelatorios);
    m_menuRelatorios->addAction(
        novaAcao(Comando::RelatoriosLC101, QStringLiteral("Impressão de Relatórios da LC 101"), Imagens::Relatorios));
    separador(m_menuRelatorios);
    m_menuRelatorios->addAction(novaAcao(Comando::PlanilhaExcel, QStringLiteral("Gerar Planilha Excel para Tribunal de Contas"),
                                         Imagens::Planilha));
    // Hidden separator.
    separador(m_menuRelatorios, false);
    // The COP file is offered (the entry is shown).
    m_menuRelatorios->addAction(novaAcao(Comando::LayoutCOP, QStringLiteral("LAYOUT COP [ 4.320 ]"), Imagens::Arquivos));

    // The duplicate-register tool is started from here.
    ligaComando(Comando::AcertaCadastrosDuplicados, [] { PrincipalPE::acertaCadastrosDuplicados(); });
    // Work windows go to abreFilha without a parent; the sub-window the work area creates takes
    // them over.
    ligaComando(Comando::GerarArquivos, [this] { abreFilha(new TfrmGeraArquivoTXT); });
    // The registers over the backdrop; each is freed when it returns.
    const auto sobreFundo = [](auto cria) {
        // The returned opener creates the dialog on each trigger and owns it through unique_ptr,
        // so it is deleted once MostraComFundo returns, even on an exception.
        return [cria] {
            std::unique_ptr<QDialog> janela(cria());
            MostraComFundo(janela.get());
        };
    };
    // Every ligaComando call here comes after the matching novaAcao call above, so acao() finds
    // the action and enables it; in the reverse order the action would stay disabled.
    ligaComando(Comando::AgentesPoliticos, sobreFundo([this] { return new TFrmAgPolitico(this); }));
    ligaComando(Comando::GestoresPorUnidade, sobreFundo([this] { return new TFrmAgPoliticoGestorUnidade(this); }));
    ligaComando(Comando::OrdenadoresPorUnidade, sobreFundo([this] { return new TFrmAgPoliticoOrdenador(this); }));
    ligaComando(Comando::TecnicoResponsavel, sobreFundo([this] { return new TFrmTecnicoResponsavel(this); }));
    ligaComando(Comando::RelatorioUnidades, sobreFundo([this] { return new TfrmRelUnidade(this); }));
    // Relationship tables and the send-month utilities.
    ligaComando(Comando::EntidadesSagres, sobreFundo([this] { return new TFSagreEntidade(this); }));
    ligaComando(Comando::VinculosAplicacao, sobreFundo([this] { return new TFrmRelacionarFonte(this); }));
    ligaComando(Comando::ReceitasDeducao, [this] {
        // A local dialog run modally with exec and destroyed when the lambda returns; it is not
        // shown over the backdrop.
        TFM9 janela(Relacionamentos::Pagina::Deducao, this);
        janela.exec();
    });
    ligaComando(Comando::ReceitasExtra, sobreFundo([this] { return new TFM9(Relacionamentos::Pagina::ReceitaExtra, this); }));
    ligaComando(Comando::DespesasExtra, sobreFundo([this] { return new TFM9(Relacionamentos::Pagina::DespesaExtra, this); }));
    ligaComando(Comando::AcertaFornecedor, sobreFundo([this] { return new TfrmAcertaFornecedorPI(this); }));
    ligaComando(Comando::AcertaContasCorrentes, sobreFundo([this] { return new TfrmContaCorrentePI(this); }));
    ligaComando(Comando::AcertaInformacoesGerais, sobreFundo([this] { return new TfrmAcerto(this); }));
    ligaComando(Comando::CaminhoEditor, sobreFundo([this] { return new TfrmCaminhoNotas(this); }));
    ligaComando(Comando::RelatoriosAnexos, [this] { abreFilha(new TfrmPE_ANEXOS); });
    ligaComando(Comando::RelatoriosRegionais, [this] { abreFilha(new TfrmPE_REGIONAIS); });
    ligaComando(Comando::RelatoriosLC101, [this] { abreFilha(new TfrmPE_LC101); });
    // The spreadsheet dialog also runs modally on the stack, without the backdrop.
    ligaComando(Comando::PlanilhaExcel, [this] {
        TFrmPlanilhaExecel janela(this);
        janela.exec();
    });
    ligaComando(Comando::LayoutCOP, [this] { abreFilha(new TfrmCOP); });

    // The report windows the lists open as dialogs.
    JanelasRelatorio::registra(QStringLiteral("TImpAnexo10"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        // Each registration ties a class name to a factory; a report list creating a window by
        // that name gets a dialog owned by the given owner, built from the given parameters.
        return new TImpAnexo10(p, dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TFrmAnexo_I"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TFrmAnexo_I(p, dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TFrmAnexo_XVII"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TFrmAnexo_XVII(p, dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TFrmAnexo_Oficio"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TFrmAnexo_Oficio(p, dono);
    });
    // The commitment list and the annual workbooks of the regional list.
    registraPlanilhasAnuais();
    JanelasRelatorio::registra(QStringLiteral("TFRMANEXO_EXTRA"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TFRMANEXO_EXTRA(p, dono);
    });
    // The three annual forms ignore the parameters and are built only from their owner.
    JanelasRelatorio::registra(QStringLiteral("TFRMANEXO_ANUAIS"), [](QWidget *dono, const ParametrosRelatorio &) -> QDialog * {
        return new TFRMANEXO_ANUAIS(dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TFRMANEXO_ANUAIS_II"), [](QWidget *dono, const ParametrosRelatorio &) -> QDialog * {
        return new TFRMANEXO_ANUAIS_II(dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TFRMANEXO_ANUAIS_III"), [](QWidget *dono, const ParametrosRelatorio &) -> QDialog * {
        return new TFRMANEXO_ANUAIS_III(dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TFrmextrato"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TFrmextrato(p, dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TTabela_I"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TTabela_I(p, dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TTabela_II"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TTabela_II(p, dono);
    });
    JanelasRelatorio::registra(QStringLiteral("TTabela_III"), [](QWidget *dono, const ParametrosRelatorio &p) -> QDialog * {
        return new TTabela_III(p, dono);
    });
}

void TFrmPrincipalPE2015::montaBarraStatus()
{
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    barra->setSizeGripEnabled(false);
    // The first four panels get fixed widths (minimum equals maximum); the fifth has a 200-pixel
    // minimum and stretch 1, so it takes the rest of the bar.
    const int larguras[] = {70, 300, 130, 130, 200};
    for (int i = 0; i < 5; ++i) {
        auto *painel = new QLabel(barra);
        painel->setObjectName(QStringLiteral("painel%1").arg(i));
        painel->setAlignment(Qt::AlignCenter);
        painel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        painel->setMinimumWidth(larguras[i]);
        if (i < 4)
            painel->setMaximumWidth(larguras[i]);
        barra->addWidget(painel, i == 4 ? 1 : 0);
        // The panels are appended in order, so an index into m_paineis matches the panel numbers
        // read by painel().
        m_paineis << painel;
    }
}

void TFrmPrincipalPE2015::mostraMenu(QMenu *menu, QToolButton *botao)
{
    // Opens the menu asynchronously, with its top-left at the button's bottom-left corner in
    // screen coordinates.
    menu->popup(botao->mapToGlobal(QPoint(0, botao->height())));
}

QAction *TFrmPrincipalPE2015::acao(Comando comando) const
{
    // Returns null for a command that has no action.
    return m_acoes.value(int(comando));
}

void TFrmPrincipalPE2015::ligaComando(Comando comando, std::function<void()> abre)
{
    // Registering a second opener for the same command replaces the first.
    m_abre.insert(int(comando), std::move(abre));
    if (QAction *a = acao(comando))
        a->setEnabled(true);
}

QMdiSubWindow *TFrmPrincipalPE2015::janelaFilha() const
{
    // The current sub-window can be null, for example while the work area is not active; the last
    // one in the list is used then.
    QMdiSubWindow *filha = m_mdi->currentSubWindow();
    if (!filha && !m_mdi->subWindowList().isEmpty())
        filha = m_mdi->subWindowList().constLast();
    // A hidden sub-window counts as none, so callers close only a window the user can see.
    return filha && filha->isVisible() ? filha : nullptr;
}

QMdiSubWindow *TFrmPrincipalPE2015::abreFilha(QWidget *janela)
{
    // The visible work window gets a close request first; the new window is added whatever its
    // answer.
    if (QMdiSubWindow *atual = janelaFilha())
        atual->close();
    // Painting is suspended while the window is added and maximised, and resumed right after.
    setUpdatesEnabled(false);
    // Both the content and its frame free themselves when closed, so closing the frame deletes the
    // work window.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A close that waited for this window goes on once it is gone.
    connect(sub, &QObject::destroyed, this, [this] {
        if (m_fecharAoLiberar)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    sub->showMaximized();
    setUpdatesEnabled(true);
    return sub;
}

void TFrmPrincipalPE2015::Sair()
{
    // With a visible work window, only that window closes; the main window stays open.
    if (QMdiSubWindow *filha = janelaFilha())
        filha->close();
    else
        close();
}

void TFrmPrincipalPE2015::encerra()
{
    // Only a Qt dialog provider is told the program is ending; any other provider is left alone.
    if (auto *qt = dynamic_cast<DialogoQt *>(&Dialogo::atual()))
        qt->encerrando();
    // Message boxes, questions, previews and register windows: each one's
    // loop returns once this handler is done.
    for (int i = 0; i < 16; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->close();
        if (modal->isVisible())
            modal->hide();
    }
    // Set before close so closeEvent knows to quit the application once the main window accepts.
    m_encerrando = true;
    close();
}

void TFrmPrincipalPE2015::closeEvent(QCloseEvent *evento)
{
    bool aguardar = false;
    // Every visible work window is asked to close; a refusal only marks that the main window must
    // wait.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->isVisible() && !sub->close())
            aguardar = true;
    }
    if (aguardar) {
        // A run is stopping; the window closes after it (see abreFilha).
        m_fecharAoLiberar = true;
        // The close is refused for now; the destroyed handler in abreFilha retries it once the
        // busy window is deleted.
        evento->ignore();
        return;
    }
    // Cleared so a later deletion of a work window does not close the main window again.
    m_fecharAoLiberar = false;
    QMainWindow::closeEvent(evento);
    // A help window left open does not keep the program running.
    if (m_encerrando)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QString TFrmPrincipalPE2015::painel(int indice) const
{
    // An index outside 0 to 4 gives an empty string, not an out-of-range access.
    return indice >= 0 && indice < m_paineis.size() ? m_paineis[indice]->text() : QString();
}

void TFrmPrincipalPE2015::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    // showEvent fires again after, for example, restoring from minimised; the flag limits the
    // preparation to the first display.
    if (m_exibida)
        return;
    m_exibida = true;
    // Gives the focus to the main window itself, which is where Esc is handled.
    setFocus();
    FormShow();
}

void TFrmPrincipalPE2015::FormShow()
{
    // Without the data module, the database is not prepared and panels 0 and 1 stay empty.
    if (!Tdm::existe())
        return;
    executa([this] {
        // The callback fills the financial-year and client panels with the data the preparation
        // reads.
        PrincipalPE::preparaBanco(Tdm::dm().Conexao, [this](const DadosCliente &dados) {
            m_paineis[0]->setText(dados.exercicio);
            m_paineis[1]->setText(dados.cliente);
        });
    });
}

void TFrmPrincipalPE2015::keyPressEvent(QKeyEvent *evento)
{
    // Esc closes the program only when the main window itself has the focus
    // (not a field of a work window).
    QWidget *foco = QApplication::focusWidget();
    // A modified Esc, such as Shift+Esc, goes to the base class; with no focus widget at all, Esc
    // also closes.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && (!foco || foco == this)) {
        // Goes through closeEvent, so open work windows close first and a busy one can delay the
        // end.
        close();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}
