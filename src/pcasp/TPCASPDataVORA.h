#pragma once

#include "pcasp/IPCASPDataAccess.h"

class ConexaoFirebird;
class ConjuntoDados;
class Tdm;

// The engine's data sources over the data module: the definitions database
// through its dataset cdsPCASP (on ConexaoPCASP) and the accounting database
// through the connection Conexao.
class TPCASPDataVORA final : public IPCASPDataAccess
{
public:
    explicit TPCASPDataVORA(Tdm &dm);
    TPCASPDataVORA(ConjuntoDados &cdsPCASP, ConexaoFirebird &conexao);

    // Closes cdsPCASP, sets the statement, opens it (which connects the
    // definitions database), takes the rows, closes the dataset and
    // disconnects. The close and disconnect run when the statement fails
    // too; the error then goes on to the caller. So every statement opens
    // and closes the connection to TCE_PCASP.FDB.
    ResultadoConsulta ConsultaPCASP(const QString &sql, const QVariantHash &parametros) override;
    // Runs the statement on a query of its own. The accounting connection is
    // left as it was found: connected when it was, disconnected when it was
    // not, whether the statement ran or failed.
    ResultadoConsulta ConsultaContabil(const QString &sql) override;

private:
    ConjuntoDados &m_cdsPCASP;
    ConexaoFirebird &m_conexao;
};
