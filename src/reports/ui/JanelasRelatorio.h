#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;
struct ParametrosRelatorio;

// The dialogs of the reports the lists launch as dialogs, by report window
// class ("TFrmAnexo_I"). The main window registers them: it is the one place
// that knows every window. An entry whose dialog is not registered shows
// disabled in its list.
class JanelasRelatorio
{
public:
    // Makes the dialog, owned by `dono`, with the parameters of the launch.
    using Fabrica = std::function<QDialog *(QWidget *dono, const ParametrosRelatorio &parametros)>;

    static void registra(const QString &classe, Fabrica fabrica);
    static void remove(const QString &classe);
    static Fabrica fabrica(const QString &classe);
};
