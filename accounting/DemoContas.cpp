#include "accounting/DemoContas.h"

#include "accounting/DemoEstado.h"
#include "accounting/DemoGravador.h"
#include "accounting/DemoMunicipio.h"

#include <QDate>
#include <QVariant>

using namespace Demo;

void DemoContas::gravaContasComFalhas(DemoEstado &e)
{
    if (e.anterior)
        return;
    const QDate marco(e.m.ano, 3, 10);
    struct Falha
    {
        const char *conta, *agencia, *recur;
    };
    // The agency left blank; a title of three letters.
    const Falha falhas[] = {
        {"7001-3", "", "CONV. ESPORTES"},
        {"7002-1", "2231-0", "FMS"},
    };
    for (const Falha &f : falhas)
        e.g.insere("DESCON",
                   "CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, VINGRUPO, VINCODIGO, "
                   "SALDOINICIAL, DT_INSERIR",
                   {QString::fromLatin1(f.conta), int(PREFEITURA), QStringLiteral("001"),
                    QString::fromLatin1(f.agencia), QString::fromLatin1(f.conta), QString::fromUtf8(f.recur),
                    QStringLiteral("311202"), QStringLiteral("111111900"), QStringLiteral("2"), QStringLiteral("100"),
                    QStringLiteral("001"), 0, marco});
}
