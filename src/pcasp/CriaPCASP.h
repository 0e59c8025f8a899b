#pragma once

#include "pcasp/IPCASP.h"

#include <memory>

class Tdm;

// The data module's PCASP engine: the state (`est`) and year (`mexer`) of the
// client record it has read, with the data module's connections as data
// sources. Raises when the state is not a state code (ErroLumar naming the
// value found) or a statement fails.
std::shared_ptr<IPCASP> CriaPCASP(Tdm &dm);
