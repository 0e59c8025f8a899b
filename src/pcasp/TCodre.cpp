#include "pcasp/TCodre.h"

QString TCodre::ToString(TPCASPUF uf) const
{
    QString s = codre;
    s.remove(QLatin1Char('.'));
    return s.left(ConstantesDaUF(uf).TamanhoCodre);
}
