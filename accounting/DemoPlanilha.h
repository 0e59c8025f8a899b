#pragma once

class ConexaoFirebird;

// What the demo year adds for the expense-execution workbook, on rows the
// year already has (nothing the SAGRES export reads changes what it finds):
// in March, a payment split of the prefeitura with a deduction (DESCO) and
// one with an annulled part (ANULA), and a commitment of the prefeitura
// whose history holds line breaks and which keeps the former unit,
// programme and economic category (CODLO_ANT, CFPRO_ANT, CATEC_ANT) of
// another appropriation of the same entity.
class DemoPlanilha
{
public:
    static void gera(ConexaoFirebird &conexao, int ano);
};
