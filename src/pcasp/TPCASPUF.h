#pragma once

#include <QString>

// The 26 states and the Federal District, in the alphabetical order of their
// two-letter codes. Every per-state table of the PCASP engine is indexed by
// this order.
enum class TPCASPUF {
    ufAC, ufAL, ufAM, ufAP, ufBA, ufCE, ufDF, ufES, ufGO, ufMA, ufMG, ufMS, ufMT, ufPA,
    ufPB, ufPE, ufPI, ufPR, ufRJ, ufRN, ufRO, ufRR, ufRS, ufSC, ufSE, ufSP, ufTO,
};

inline constexpr int QUANTIDADE_UF = 27;

// What the program fixes per state about its revenue and expense codes.
struct ConstantesUF
{
    // Leading digits of a revenue code that identify it in the definitions
    // database.
    int TamanhoCodre;
    // Sub-detail appended to an expense code that has none.
    QStringView SubdesdobroPadrao;
    int NumeroEstado;
    // The state uses revenue and expense codes of its own (once it uses the
    // PCASP).
    bool UtilizaCodigoEstadual;
};

const ConstantesUF &ConstantesDaUF(TPCASPUF uf);
