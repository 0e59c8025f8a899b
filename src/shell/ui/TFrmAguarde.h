#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// "Aguarde...": a borderless 400 x 98 window in the middle of the screen,
// shown by a window before a long step (owned by it, freed right after).
// Its progress bar (0 to 100) is shown only when its Tag is not 0 (set with
// DefineTag before it is shown).
//
//   TFrmAguarde aguarde(this);
//   DefineTag(&aguarde, 1);
//   aguarde.show();
//   aguarde.repaint();
//   ... aguarde.PROGRESS->setValue(40); ...
class TFrmAguarde : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget *dono = nullptr);

    QProgressBar *PROGRESS;
    QLabel *lblAguarde;

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
};
