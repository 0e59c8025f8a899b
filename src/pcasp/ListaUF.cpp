#include "pcasp/ListaUF.h"

const QStringList &ListaUF::Textos()
{
    static const QStringList textos{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO"),
    };
    return textos;
}

int ListaUF::IndexOf(const QString &uf)
{
    const QStringList &textos = Textos();
    for (int i = 0; i < textos.size(); ++i)
        if (textos[i].compare(uf, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<TPCASPUF> ListaUF::Estado(const QString &uf)
{
    const int i = IndexOf(uf);
    if (i < 0)
        return std::nullopt;
    return static_cast<TPCASPUF>(i);
}

QString ListaUF::Texto(TPCASPUF uf)
{
    return Textos().at(static_cast<int>(uf));
}
