#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The window of a report that runs as soon as it is launched: it shows
// "Aguarde !!!" while the report reads the database, then the report goes to
// the preview. One class serves every such report; each is created with its
// report window's class as object name ("TFrmAnexo_II").
class JanelaAguardeRelatorio : public QWidget
{
    Q_OBJECT
public:
    JanelaAguardeRelatorio(const QString &classe, const QString &titulo, QWidget *dono);

    QLabel *SpeedButton1;
    // The progress of a report that tells it (step of total); shown once the
    // report tells the first step, and repainted at once.
    QProgressBar *progresso;
    void avanca(int passo, int total);
};
