#pragma once

#include <QApplication>

// The desktop application: every exception thrown from an event handler is
// caught here and handed to the application exception handler, so the
// program goes on after showing its message (or ends, when it must).
class AplicacaoLumar : public QApplication
{
    Q_OBJECT
public:
    AplicacaoLumar(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};
