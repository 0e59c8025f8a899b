#include "shell/ui/JanelaAjuda.h"

#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/ui/Imagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPointer<JanelaAjuda> g_ajuda;

QToolButton *botao(QWidget *pai, const QIcon &icone, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setIcon(icone);
    b->setIconSize(QSize(20, 20));
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}

}

JanelaAjuda::JanelaAjuda(QWidget *pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("JanelaAjuda"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether the help is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Ajuda"));
    setWindowIcon(Imagens::icone(Imagens::Ajuda));
    resize(680, 560);

    m_navegador = new QTextBrowser(this);
    m_navegador->setObjectName(QStringLiteral("navegador"));
    m_navegador->setOpenExternalLinks(true);

    QStyle *estilo = style();
    QToolButton *voltar = botao(this, estilo->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Voltar"));
    QToolButton *avancar = botao(this, estilo->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Avançar"));
    QToolButton *inicio = botao(this, Imagens::icone(Imagens::Ajuda), QStringLiteral("Tela principal"));
    voltar->setEnabled(false);
    avancar->setEnabled(false);
    connect(voltar, &QToolButton::clicked, m_navegador, &QTextBrowser::backward);
    connect(avancar, &QToolButton::clicked, m_navegador, &QTextBrowser::forward);
    connect(m_navegador, &QTextBrowser::backwardAvailable, voltar, &QToolButton::setEnabled);
    connect(m_navegador, &QTextBrowser::forwardAvailable, avancar, &QToolButton::setEnabled);
    connect(inicio, &QToolButton::clicked, this, [this] {
        const QString principal = Ajuda::arquivo(Ajuda::topico(QStringLiteral("TFrmPrincipalPE2015")));
        if (!principal.isEmpty())
            m_navegador->setSource(QUrl::fromLocalFile(principal));
    });
    connect(m_navegador, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = m_navegador->documentTitle();
        setWindowTitle(titulo.isEmpty() ? QStringLiteral("Ajuda") : QStringLiteral("Ajuda - ") + titulo);
    });

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(4, 2, 4, 2);
    barra->addWidget(voltar);
    barra->addWidget(avancar);
    barra->addWidget(inicio);
    barra->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(barra);
    layout->addWidget(m_navegador, 1);
}

void JanelaAjuda::mostra(const QString &arquivo)
{
    m_navegador->setSource(QUrl::fromLocalFile(arquivo));
    show();
    raise();
    activateWindow();
}

JanelaAjuda *JanelaAjuda::atual()
{
    return g_ajuda.data();
}

void AbreAjuda(const QString &topico)
{
    const QString arquivo = Ajuda::arquivo(topico);
    if (arquivo.isEmpty()) {
        Dialogo::atual().mensagem(Ajuda::mensagemAusente(), Ajuda::tituloAusente(), Icone::Aviso);
        return;
    }
    // A window opened while a modal window is up would be blocked by it: the
    // viewer then belongs to that modal window (and goes with it); otherwise
    // it has no owner.
    QWidget *modal = QApplication::activeModalWidget();
    if (g_ajuda && g_ajuda->parentWidget() != modal) {
        g_ajuda->close();
        delete g_ajuda.data();
    }
    if (!g_ajuda)
        g_ajuda = new JanelaAjuda(modal);
    g_ajuda->mostra(arquivo);
}

void AjudaNoF1(QWidget *janela, const QString &classe)
{
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), janela);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, janela, [classe] { AbreAjuda(Ajuda::topico(classe)); });
}
