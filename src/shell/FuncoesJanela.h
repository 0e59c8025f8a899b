#pragma once

#include <QString>
#include <QStringList>

// Small routines shared by the windows: search conditions built from what a
// person typed or ticked, and a few text helpers.

// A LIKE condition on `campo` for a search text. The text is split at every
// ";"; each piece but the last is trimmed, and a-z are upper-cased. The first
// piece is a prefix ("JO%"), every later one a part ("%SILVA%"); the pieces
// are joined by " AND ":
//   FiltroLike("NOME", "jo;silva")
//     == " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%SILVA%')"
// The typed text goes into a quoted SQL string, so every quote in it is
// doubled: a search for D'AVILA looks for D'AVILA and cannot end the string.
// "%" and "_" typed by the person keep their LIKE meaning. `campo` is a
// column name given by the program, never typed text.
QString FiltroLike(const QString &campo, const QString &texto);

// An OR condition over the ticked items of a check list, in list order:
// "(  F = 'A' or   F = 'B')"; an empty item is "  F IS NULL"; no item
// gives an empty text. Quotes in an item are doubled, as in FiltroLike.
QString CondicaoLista(const QStringList &marcados, const QString &campo);

// The digits of `texto`, "0" in front up to n, and of a longer result its
// last n characters: ("12.345-6", 10) gives "0000123456", ("1234567", 4) "4567".
QString ZerosDigitos(const QString &texto, int n);
// `texto` without any ".".
QString TiraPontos(const QString &texto);
// `texto` with every space replaced by "_".
QString TrocaEspacos(const QString &texto);
// True when `texto` is empty or holds only spaces.
bool EmBranco(const QString &texto);

// The program's version as major.minor.release.build (the build's version,
// missing parts as 0): "0.1.0.0".
QString VersaoPrograma();

// A text as a quoted SQL string literal: 'D''AVILA'.
QString LiteralSql(const QString &texto);
