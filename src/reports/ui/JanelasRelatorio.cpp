#include "reports/ui/JanelasRelatorio.h"

#include <QHash>

namespace {

QHash<QString, JanelasRelatorio::Fabrica> &fabricas()
{
    static QHash<QString, JanelasRelatorio::Fabrica> f;
    return f;
}

}

void JanelasRelatorio::registra(const QString &classe, Fabrica fabrica)
{
    fabricas().insert(classe, std::move(fabrica));
}

void JanelasRelatorio::remove(const QString &classe)
{
    fabricas().remove(classe);
}

JanelasRelatorio::Fabrica JanelasRelatorio::fabrica(const QString &classe)
{
    return fabricas().value(classe);
}
