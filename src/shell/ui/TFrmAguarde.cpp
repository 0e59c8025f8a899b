#include "shell/ui/TFrmAguarde.h"

#include "shell/ui/ControlesJanela.h"
#include "shell/ui/Imagens.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TFrmAguarde::TFrmAguarde(QWidget *dono) : QWidget(dono, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmAguarde"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(400, 98);
    setAttribute(Qt::WA_TranslucentBackground, false);

    auto *ampulheta = new QLabel(this);
    ampulheta->setPixmap(Imagens::figura(Imagens::Aguarde, 48));
    auto *emblema = new QLabel(this);
    QPixmap predio(48, 48);
    predio.fill(Qt::transparent);
    {
        QPainter p(&predio);
        Imagens::desenhaEmblema(p, predio.rect().adjusted(4, 4, -4, -4), QColor(0, 110, 110, 160));
    }
    emblema->setPixmap(predio);

    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    QFont fonte = lblAguarde->font();
    fonte.setPixelSize(20);
    fonte.setBold(true);
    lblAguarde->setFont(fonte);
    lblAguarde->setStyleSheet(QStringLiteral("color: #005f61;"));

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setRange(0, 100);
    PROGRESS->setFormat(QStringLiteral("%p%"));
    PROGRESS->setFixedHeight(16);
    PROGRESS->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #0a6e6e; border-radius: 3px; background: white; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3bb8b6, stop:1 #0b6f70); }"));
    PROGRESS->setVisible(false);

    auto *texto = new QVBoxLayout;
    texto->addStretch();
    texto->addWidget(lblAguarde);
    texto->addWidget(PROGRESS);
    texto->addStretch();
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(16, 10, 16, 10);
    linha->setSpacing(14);
    linha->addWidget(ampulheta);
    linha->addLayout(texto, 1);
    linha->addWidget(emblema);
}

void TFrmAguarde::showEvent(QShowEvent *evento)
{
    PROGRESS->setVisible(Tag(this) != 0);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
    QWidget::showEvent(evento);
}

void TFrmAguarde::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(250, 253, 253));
    g.setColorAt(1, QColor(214, 236, 236));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(0, 110, 110), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}
