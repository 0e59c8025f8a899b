#include "shell/ui/TfrmAguardeVista.h"

#include "shell/ui/Imagens.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TfrmAguardeVista::TfrmAguardeVista(QWidget *dono) : QWidget(dono, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(187, 45);
    setWindowOpacity(220.0 / 255.0);

    auto *figura = new QLabel(this);
    figura->setPixmap(Imagens::figura(Imagens::Aguarde, 28));
    lblAguarde = new QLabel(this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    QFont fonte = lblAguarde->font();
    fonte.setBold(true);
    lblAguarde->setFont(fonte);
    lblAguarde->setStyleSheet(QStringLiteral("color: white;"));

    // The gauge: 20 boxes, each a chunk of the bar.
    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setTextVisible(false);
    PROGRESS->setFixedSize(CAIXAS * 6 + 2, 9);
    PROGRESS->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #0b3d3d; background: #1c4f4f; }"
                                           "QProgressBar::chunk { background: #7fe0c8; width: 5px; margin: 0 1px 0 0; }"));

    auto *texto = new QVBoxLayout;
    texto->setSpacing(3);
    texto->addWidget(lblAguarde);
    texto->addWidget(PROGRESS);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 4, 8, 4);
    linha->setSpacing(8);
    linha->addWidget(figura);
    linha->addLayout(texto, 1);
}

void TfrmAguardeVista::avanca()
{
    PROGRESS->setValue(std::max(PROGRESS->value(), PROGRESS->minimum()) + 1);
    PROGRESS->repaint();
}

void TfrmAguardeVista::showEvent(QShowEvent *evento)
{
    lblAguarde->setText(QStringLiteral("Aguarde..."));
    PROGRESS->setVisible(PROGRESS->maximum() != 1);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
    QWidget::showEvent(evento);
}

void TfrmAguardeVista::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0, 112, 114));
    g.setColorAt(1, QColor(0, 58, 62));
    p.fillRect(rect(), g);
    p.setPen(QColor(0, 40, 44));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
