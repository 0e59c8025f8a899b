#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// A small "Aguarde..." (187 x 45, slightly transparent) in the middle of the
// screen with a gauge of 20 boxes, for work done in counted steps: set the
// gauge's maximum to the number of steps, show, avanca() once per step. The
// gauge is shown only when its maximum is not 1.
class TfrmAguardeVista : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CAIXAS = 20;

    explicit TfrmAguardeVista(QWidget *dono = nullptr);

    QProgressBar *PROGRESS;
    QLabel *lblAguarde;

    // One step more, repainted at once.
    void avanca();

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
};
