#include "shell/RaizFirebird.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Marks a root made here, so that a child process that inherits FIREBIRD
// does not make a root of a root.
const QString MARCA = QStringLiteral(".lumar");

QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.flush();
}

bool ehRaiz(const QString &pasta)
{
    return QFileInfo(pasta + QStringLiteral("/firebird.conf")).isFile()
           && QFileInfo(pasta + QStringLiteral("/plugins")).isDir();
}

// What the private root depends on: a change in any of it makes a new root.
QString nomeDaRaiz(const QString &instalada)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(instalada.toUtf8());
    h.addData(le(instalada + QStringLiteral("/firebird.conf")));
    h.addData(QByteArray(RaizFirebird::LIMITE_ORDENACAO));
    h.addData(QByteArray(RaizFirebird::PAGINAS_CACHE));
    const QFileInfoList intl = QDir(instalada + QStringLiteral("/intl")).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &f : intl)
        h.addData(QStringLiteral("%1 %2 %3").arg(f.fileName()).arg(f.size()).arg(f.lastModified().toSecsSinceEpoch()).toUtf8());
    return QStringLiteral("firebird-") + QString::fromLatin1(h.result().toHex().left(12));
}

} // namespace

namespace {

// Whether a firebird.conf text sets `chave` (a line that is not a comment).
bool defineChave(const QByteArray &conf, const QString &chave)
{
    const QRegularExpression linha(QStringLiteral("^[ \\t]*%1[ \\t]*=").arg(chave),
                                   QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    return linha.match(QString::fromLatin1(conf)).hasMatch();
}

} // namespace

bool RaizFirebird::defineLimite(const QByteArray &conf)
{
    return defineChave(conf, QStringLiteral("TempCacheLimit"));
}

bool RaizFirebird::definePaginas(const QByteArray &conf)
{
    return defineChave(conf, QStringLiteral("DefaultDbCachePages"));
}

QString RaizFirebird::raizInstalada()
{
    const QString doAmbiente = QString::fromLocal8Bit(qgetenv("FIREBIRD"));
    if (!doAmbiente.isEmpty())
        return ehRaiz(doAmbiente) ? doAmbiente : QString();
    QStringList candidatas;
    const QFileInfoList arquiteturas = QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &a : arquiteturas)
        candidatas << a.filePath() + QStringLiteral("/firebird/3.0");
    candidatas << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString &c : candidatas)
        if (ehRaiz(c))
            return c;
    return {};
}

QString RaizFirebird::criaRaiz(const QString &instalada, const QString &cache)
{
    const QString destino = QDir(cache).filePath(nomeDaRaiz(instalada));
    if (QFileInfo::exists(destino + QLatin1Char('/') + MARCA))
        return destino;
    if (!QDir().mkpath(cache))
        return {};

    // Made aside and renamed into place whole: a process that starts at the
    // same moment finds either nothing or a complete root.
    QTemporaryDir obra(QDir(cache).filePath(QStringLiteral("obra-XXXXXX")));
    if (!obra.isValid())
        return {};
    const QString raiz = obra.path();
    const QDir origem(instalada);
    for (const QFileInfo &item : origem.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString nome = item.fileName();
        if (nome == QLatin1String("firebird.conf") || nome == QLatin1String("intl"))
            continue;
        if (!QFile::link(item.filePath(), raiz + QLatin1Char('/') + nome))
            return {};
    }
    // The engine loads a character-set module only from the root's own intl
    // folder, and not through a link: the files are copied.
    if (!QDir(raiz).mkdir(QStringLiteral("intl")))
        return {};
    for (const QFileInfo &item : QDir(origem.filePath(QStringLiteral("intl"))).entryInfoList(QDir::Files)) {
        if (!QFile::copy(item.filePath(), raiz + QStringLiteral("/intl/") + item.fileName()))
            return {};
    }
    QByteArray conf = le(origem.filePath(QStringLiteral("firebird.conf")));
    if (!conf.isEmpty() && !conf.endsWith('\n'))
        conf += '\n';
    const bool comPaginas = definePaginas(conf);
    conf += QByteArray("\n# Lumar: the embedded engine sorts in this process's memory up to this cap.\nTempCacheLimit = ")
            + LIMITE_ORDENACAO + '\n';
    if (!comPaginas)
        conf += QByteArray("# Lumar: and keeps this many pages of each database.\nDefaultDbCachePages = ") + PAGINAS_CACHE
                + '\n';
    if (!grava(raiz + QStringLiteral("/firebird.conf"), conf) || !grava(raiz + QLatin1Char('/') + MARCA, instalada.toUtf8()))
        return {};

    if (QDir().rename(raiz, destino)) {
        obra.setAutoRemove(false);
        return destino;
    }
    // Another process got there first.
    return QFileInfo::exists(destino + QLatin1Char('/') + MARCA) ? destino : QString();
}

QString RaizFirebird::prepara()
{
#ifdef Q_OS_WIN
    return {};
#else
    static const QString feita = [] {
        const QString instalada = raizInstalada();
        if (instalada.isEmpty() || QFileInfo::exists(instalada + QLatin1Char('/') + MARCA)
            || defineLimite(le(instalada + QStringLiteral("/firebird.conf"))))
            return QString();
        // Only in the user's own cache: a root found in a shared folder could
        // have been laid there by someone else, with their engine in it.
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cache.isEmpty())
            return QString();
        const QString raiz = criaRaiz(instalada, cache + QStringLiteral("/lumar"));
        if (!raiz.isEmpty())
            qputenv("FIREBIRD", QFile::encodeName(raiz));
        return raiz;
    }();
    return feita;
#endif
}
