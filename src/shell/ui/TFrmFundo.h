#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

// A dimmed backdrop over the whole work area of the desktop (grey RGB 83,
// 83, 83 at alpha 200 over what is behind), under one modal window. Up to five are stacked, one per level (1 to 5), so that a
// modal window opened from another gets a backdrop of its own over the one
// below. The backdrop is shown modally; a moment later (100 ms for levels 1
// to 3, 50 ms for 4 and 5, so it paints first) it shows its window X
// modally, keeps its result and Tag, and closes with it.
class TFrmFundo : public QDialog
{
    Q_OBJECT
public:
    static constexpr int NIVEIS = 5;

    explicit TFrmFundo(int nivel);

    int nivel() const { return m_nivel; }
    // The window presented.
    QPointer<QDialog> X;
    // What X returned: its result and its Tag.
    int Tag = 0;

    // The backdrop held in a level's slot while its window is shown; null
    // otherwise.
    static TFrmFundo *fundo(int nivel);
    // How many levels are in use.
    static int niveisOcupados();

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    // The backdrop ends only with its window: Esc and closing are ignored.
    void reject() override {}

private:
    void apresenta();

    int m_nivel;
    QTimer m_timer;
    QPixmap m_atras; // the screen behind, when it could be read
};

// Shows `janela` modally over a backdrop of the first free level and returns
// its result (what its exec() gave: accept() 1, reject() 0, done(r) r).
// When all five levels are in use nothing is shown and 0 is returned. The
// caller reads what it needs from the window afterwards and frees it.
int MostraComFundo(QDialog *janela);
