#pragma once

#include <QByteArray>
#include <QString>

// The embedded engine runs inside this process, so its sort area is memory of
// ours. Firebird sizes that area for a server (64 MB), which on a large
// municipality's month is more than the rest of the program together. Before
// the client library is first loaded, FIREBIRD is pointed at a private root:
// the installed one's files, linked, under a firebird.conf that is the
// installed text plus a smaller cap. Sorts past the cap go to temporary files,
// as on any server; the rows and their order do not change. The page cache is
// capped too (unless the installed text sets it): a server's default lets it
// grow with the database, which made a large municipality's runs take 20 MB
// more than a small one's for no gain in speed. A configuration that sets the
// sort cap itself is the administrator's choice and is left alone, and so is
// every case where the private root cannot be made.
class RaizFirebird
{
public:
    // The sort area's cap in the private root: the engine's own default for
    // one process per connection.
    static constexpr const char *LIMITE_ORDENACAO = "8M";
    // Pages the engine keeps of each database in the private root (8 MB of
    // 8 KB pages); a database whose header sets its own buffers keeps them.
    static constexpr const char *PAGINAS_CACHE = "1024";

    // Done once per process; returns the root now in FIREBIRD, or an empty
    // string when the installed configuration stays in effect.
    static QString prepara();

    // The installed root: FIREBIRD when set, else the usual places.
    static QString raizInstalada();
    // Whether a firebird.conf text sets the cap (a line that is not a comment).
    static bool defineLimite(const QByteArray &conf);
    // Whether a firebird.conf text sets the page cache.
    static bool definePaginas(const QByteArray &conf);
    // Makes (or finds, when another process made it) the private root for an
    // installed one inside `cache`; empty on failure.
    static QString criaRaiz(const QString &instalada, const QString &cache);
};
