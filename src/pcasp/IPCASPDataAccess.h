#pragma once

#include "pcasp/ResultadoConsulta.h"

#include <QString>
#include <QVariantHash>

// The two data sources of the PCASP engine, so that the engine itself holds
// no database object.
class IPCASPDataAccess
{
public:
    virtual ~IPCASPDataAccess() = default;

    // Runs the statement on the definitions database (TCE_PCASP.FDB) and
    // returns its complete result. `parametros` binds the statement's
    // ":NOME" parameters.
    virtual ResultadoConsulta ConsultaPCASP(const QString &sql, const QVariantHash &parametros) = 0;
    // Runs the statement on the year's accounting database and returns its
    // complete result.
    virtual ResultadoConsulta ConsultaContabil(const QString &sql) = 0;
};
