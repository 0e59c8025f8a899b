#pragma once

#include <QString>

class ConexaoFirebird;

// What the demo year adds for the regional tables, on rows the year already
// has (the SAGRES export reads both kinds of waiver alike): four current-expense
// commitments up to March whose tender kind is exactly "DISPENSA", and the
// tender file TCEPELICITPROCESSO.XML in the year's data folder with three
// processes numbered as the year's tenders (PROCLIC), their participants
// and winners on several lines, their amounts.
class DemoRegionais
{
public:
    static void gera(ConexaoFirebird &conexao, int ano, const QString &pastaAno);
};
