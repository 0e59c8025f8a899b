#include "shell/FbCliente.h"

#include "shell/ErroBanco.h"
#include "shell/RaizFirebird.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

QString FbCliente::bibliotecaPadrao()
{
#ifdef Q_OS_WIN
    return QStringLiteral("fbclient.dll");
#else
    return QStringLiteral("libfbclient.so.2");
#endif
}

QString FbCliente::bibliotecaEfetiva(const QString &biblioteca)
{
    const QString nome = biblioteca.trimmed();
#ifndef Q_OS_WIN
    if (nome.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return bibliotecaPadrao();
#endif
    return nome.isEmpty() ? bibliotecaPadrao() : nome;
}

Firebird::IMaster *FbCliente::master(const QString &biblioteca)
{
    static QMutex trava;
    static QHash<QString, Firebird::IMaster *> carregadas;
    const QString nome = bibliotecaEfetiva(biblioteca);
    QMutexLocker bloqueio(&trava);
    if (auto *m = carregadas.value(nome))
        return m;
    RaizFirebird::prepara(); // before the library reads its configuration
    auto *lib = new QLibrary(nome); // stays loaded for the whole run
    using Funcao = Firebird::IMaster *(*)();
    auto funcao = reinterpret_cast<Funcao>(lib->resolve("fb_get_master_interface"));
    if (!funcao) {
        const QString motivo = lib->errorString();
        delete lib;
        throw ErroBibliotecaFirebird(
            QStringLiteral("A biblioteca cliente do Firebird (%1) não pôde ser carregada: %2").arg(nome, motivo));
    }
    auto *m = funcao();
    carregadas.insert(nome, m);
    return m;
}

QString FbCliente::pluginMotorEmbarcado(Firebird::IMaster *master)
{
    const char *pasta = master->getConfigManager()->getDirectory(Firebird::IConfigManager::DIR_PLUGINS);
#ifdef Q_OS_WIN
    const QString arquivo = QStringLiteral("engine12.dll");
#else
    const QString arquivo = QStringLiteral("libEngine12.so");
#endif
    return QDir(QString::fromLocal8Bit(pasta ? pasta : "")).filePath(arquivo);
}
