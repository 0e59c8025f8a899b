/*
 * Builds the small waiting window of a report: an hourglass, a bold message, and a progress bar
 * that stays hidden until the report tells its first step through avanca.
 */
#include "reports/ui/JanelaAguardeRelatorio.h"

#include "shell/ui/Imagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

JanelaAguardeRelatorio::JanelaAguardeRelatorio(const QString &classe, const QString &titulo, QWidget *dono)
    : QWidget(dono, Qt::Dialog | Qt::WindowTitleHint)
{
    setObjectName(classe);
    setWindowTitle(titulo);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto *linha = new QHBoxLayout;
    auto *ampulheta = new QLabel(this);
    ampulheta->setPixmap(Imagens::figura(Imagens::Aguarde, 32));
    linha->addWidget(ampulheta);
    // The annexes of outstanding commitments say they may take long.
    const bool demorado = classe == u"TFrmAnexo_TC5A" || classe == u"TFrmAnexo_TC6";
    SpeedButton1 = new QLabel(demorado ? QStringLiteral("Aguarde !!! (Pode Demorar)") : QStringLiteral("Aguarde !!!"),
                              this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    QFont fonte = SpeedButton1->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    SpeedButton1->setFont(fonte);
    SpeedButton1->setStyleSheet(QStringLiteral("color: #005f61;"));
    linha->addWidget(SpeedButton1, 1);
    layout->addLayout(linha);
    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("ProgressBar1"));
    progresso->setVisible(false);
    layout->addWidget(progresso);
    setMinimumWidth(360);
}

void JanelaAguardeRelatorio::avanca(int passo, int total)
{
    // The maximum is set before the value because QProgressBar ignores a value outside its range.
    progresso->setMaximum(total);
    progresso->setValue(passo);
    if (!progresso->isVisible()) {
        progresso->setVisible(true);
        // The window grows once to fit the bar when the bar first appears.
        adjustSize();
    }
    // repaint draws at once instead of waiting for the event loop.
    repaint();
}
