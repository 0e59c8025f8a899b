#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the accounting system's databases, of its
// settings file and of every text file sent to the court.
namespace Win1252 {

QString decodifica(QByteArrayView bytes);
// A character that Windows-1252 cannot hold becomes "?".
QByteArray codifica(QStringView texto);
// True when the character exists in Windows-1252.
bool representavel(QChar c);

}
