#include "shell/ui/TFrmFundo.h"

#include "shell/TratadorExcecao.h"
#include "shell/ui/ControlesJanela.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <array>
#include <exception>
#include <memory>

namespace {

// The slots of the five levels: plain pointers touched only by the
// user-interface thread.
std::array<QPointer<TFrmFundo>, TFrmFundo::NIVEIS> g_fundos;

const QColor COR_FUNDO(83, 83, 83);
constexpr qreal OPACIDADE = 200.0 / 255.0;

}

TFrmFundo::TFrmFundo(int nivel) : QDialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog), m_nivel(nivel)
{
    setObjectName(nivel == 1 ? QStringLiteral("TFrmFundo") : QStringLiteral("TFrmFundo%1").arg(nivel));
    setAutoFillBackground(false);
    m_timer.setSingleShot(true);
    m_timer.setInterval(nivel <= 3 ? 100 : 50);
    connect(&m_timer, &QTimer::timeout, this, &TFrmFundo::apresenta);

    // The whole work area of the desktop (the whole screen when the work
    // area cannot be read), from its top-left corner.
    QRect area;
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        area = tela->availableGeometry();
        if (area.isEmpty())
            area = tela->geometry();
    }
    if (area.isEmpty())
        area = QRect(0, 0, 800, 600);
    setGeometry(area);

    // Dimmed: what is on the screen, under the grey at alpha 200. Where the
    // screen cannot be read (some window systems refuse it) the window
    // itself is made translucent, which a compositing desktop blends.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        m_atras = tela->grabWindow(0, area.x() - tela->geometry().x(), area.y() - tela->geometry().y(), area.width(),
                                   area.height());
    if (m_atras.isNull())
        setWindowOpacity(OPACIDADE);
}

TFrmFundo *TFrmFundo::fundo(int nivel)
{
    return nivel >= 1 && nivel <= NIVEIS ? g_fundos[nivel - 1].data() : nullptr;
}

int TFrmFundo::niveisOcupados()
{
    int n = 0;
    for (const auto &f : g_fundos)
        n += f ? 1 : 0;
    return n;
}

void TFrmFundo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    m_timer.start();
}

void TFrmFundo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_atras.isNull()) {
        p.fillRect(rect(), COR_FUNDO);
        return;
    }
    p.drawPixmap(rect(), m_atras);
    QColor cor = COR_FUNDO;
    cor.setAlphaF(OPACIDADE);
    p.fillRect(rect(), cor);
}

void TFrmFundo::apresenta()
{
    if (!X) {
        done(0);
        return;
    }
    try {
        // The window stays above its backdrop.
        X->winId();
        if (QWindow *w = X->windowHandle())
            w->setTransientParent(windowHandle());
        const int resultado = X->exec();
        Tag = X ? ::Tag(X) : 0;
        // A window closed without a result (reject(), the close button)
        // gives 0, which also ends the backdrop: it never stays on screen.
        done(resultado);
    } catch (const std::exception &e) {
        done(0);
        AppException(e);
    }
}

int MostraComFundo(QDialog *janela)
{
    if (!janela)
        return 0;
    int nivel = 0;
    for (int i = 0; i < TFrmFundo::NIVEIS; ++i)
        if (!g_fundos[i]) {
            nivel = i + 1;
            break;
        }
    if (nivel == 0)
        return 0;

    // The slot is emptied and the backdrop freed however the modal loop ends.
    std::unique_ptr<TFrmFundo> fundo(new TFrmFundo(nivel));
    struct Libera
    {
        int nivel;
        ~Libera() { g_fundos[nivel - 1] = nullptr; }
    } libera{nivel};
    g_fundos[nivel - 1] = fundo.get();
    fundo->X = janela;
    fundo->exec();
    return fundo->result();
}
