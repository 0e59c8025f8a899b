#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl-C (SIGINT) and SIGTERM turned into a Qt signal on the event loop.
//
// The embedded database engine installs handlers of its own for both on its
// first attachment: it shuts every connection down and leaves the program
// running with dead connections. Made after that attachment, this object
// takes both signals over: the handler only writes the signal's number into
// a pipe, and the event loop reads it and emits `recebido`, where the
// program stops its work as its "Cancelar" does and ends. A second signal
// of the same kind while the first is still pending ends the process at
// once, as if nothing had been installed.
//
// One object at a time; its destructor gives both signals back to the
// handlers it replaced. Where there are no POSIX signals it does nothing.
class SinalEncerramento : public QObject
{
    Q_OBJECT
public:
    explicit SinalEncerramento(QObject *pai = nullptr);
    ~SinalEncerramento() override;

    // The signal received (SIGINT, SIGTERM), 0 while none.
    int sinal() const { return m_sinal; }

signals:
    void recebido(int sinal);

private:
    void le();

    QSocketNotifier *m_notificador = nullptr;
    int m_sinal = 0;
};
