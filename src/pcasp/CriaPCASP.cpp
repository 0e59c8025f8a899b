#include "pcasp/CriaPCASP.h"

#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVORA.h"
#include "shell/Tdm.h"

std::shared_ptr<IPCASP> CriaPCASP(Tdm &dm)
{
    const ConjuntoDados &cliente = dm.qrCliente();
    return TPCASP::Create(cliente.valor(QStringLiteral("est")).toString(),
                          cliente.valor(QStringLiteral("mexer")).toString(), std::make_shared<TPCASPDataVORA>(dm));
}
