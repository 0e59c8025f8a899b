#include "shell/Win1252.h"

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1. Undefined positions map
// to the C1 control of the same number, as the Windows converter does.
constexpr char16_t TABELA_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (TABELA_80_9F[i] == c)
            return 0x80 + i;
    return -1;
}

}

namespace Win1252 {

QString decodifica(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *d++ = QChar(u >= 0x80 && u <= 0x9F ? TABELA_80_9F[u - 0x80] : char16_t(u));
    }
    return s;
}

QByteArray codifica(QStringView texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A character outside the basic plane is one "?", not two.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        const int v = byteDe(c.unicode());
        b.append(v < 0 ? '?' : char(v));
    }
    return b;
}

bool representavel(QChar c)
{
    return byteDe(c.unicode()) >= 0;
}

}
