#include "pcasp/TPCASPUF.h"

#include <array>

namespace {

constexpr ConstantesUF PADRAO{8, u"00", 7, false};

constexpr std::array<ConstantesUF, QUANTIDADE_UF> CONSTANTES{{
    {8, u"00", 8, false},           // AC
    {16, u"00000000", 11, true},    // AL
    PADRAO,                         // AM
    PADRAO,                         // AP
    PADRAO,                         // BA
    PADRAO,                         // CE
    PADRAO,                         // DF
    PADRAO,                         // ES
    PADRAO,                         // GO
    PADRAO,                         // MA
    PADRAO,                         // MG
    PADRAO,                         // MS
    {10, u"0000", 8, true},         // MT
    {10, u"0000", 8, true},         // PA
    PADRAO,                         // PB
    PADRAO,                         // PE
    PADRAO,                         // PI
    {12, u"0000", 9, true},         // PR
    PADRAO,                         // RJ
    PADRAO,                         // RN
    {14, u"000000", 10, true},      // RO
    PADRAO,                         // RR
    {14, u"000000", 10, true},      // RS
    PADRAO,                         // SC
    PADRAO,                         // SE
    PADRAO,                         // SP
    {16, u"00000000", 11, true},    // TO
}};

}

const ConstantesUF &ConstantesDaUF(TPCASPUF uf)
{
    return CONSTANTES.at(static_cast<std::size_t>(uf));
}
