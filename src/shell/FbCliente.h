#pragma once

#include <QString>

namespace Firebird {
class IMaster;
}

// The Firebird client library, loaded at run time so that a workstation
// without it gets a message that names what is missing instead of a loader
// error. Every connection goes through the OO API it exports.
class FbCliente
{
public:
    // The library of the platform when the settings name none, or name a
    // Windows file (a settings file copied from a Windows workstation).
    static QString bibliotecaPadrao();
    // The library actually loaded for a name from the settings.
    static QString bibliotecaEfetiva(const QString &biblioteca);

    // Loads the library once per name; throws ErroBibliotecaFirebird.
    static Firebird::IMaster *master(const QString &biblioteca = {});

    // The embedded engine's plugin, needed to open a database on a local path.
    static QString pluginMotorEmbarcado(Firebird::IMaster *master);
};
