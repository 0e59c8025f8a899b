#include "pcasp/TCatec.h"

#include <QStringList>

TCatec::TCatec(const QString &valor)
{
    const QStringList partes = valor.split(QLatin1Char('.'));
    QString *const campos[] = {&categoria, &grupo, &modalidade, &elemento, &desdobro};
    for (int i = 0; i < partes.size(); ++i) {
        if (i < 5)
            *campos[i] = partes[i];
        else
            subdesdobro += partes[i];
    }
}

QString TCatec::ToString() const
{
    QString s = categoria + QLatin1Char('.') + grupo + QLatin1Char('.') + modalidade + QLatin1Char('.') + elemento;
    if (!desdobro.isEmpty())
        s += QLatin1Char('.') + desdobro;
    if (!subdesdobro.isEmpty())
        s += QLatin1Char('.') + subdesdobro;
    return s;
}

QString TCatec::ToString(TPCASPUF uf) const
{
    return categoria + grupo + modalidade + elemento + desdobro
           + (subdesdobro.isEmpty() ? ConstantesDaUF(uf).SubdesdobroPadrao.toString() : subdesdobro);
}
