#pragma once

class ConexaoFirebird;

// What the monthly budget annexes need of the demo year beyond the other
// steps: the deduction lines' negative forecast and their monthly goals, a
// caption row of the goals ("000.00.00.00"), the names of every level the
// revenue codes reach, reservations of appropriation in March, appropriations
// whose action is "0000", and the own-chart daily ledger (CONDIA) of the
// extra-budgetary accounts. None of its rows carries a key of the accounting
// system's (the stand-in numbers PREREC and CONDIA itself).
namespace DemoAnexos {

void gera(ConexaoFirebird &conexao, int ano);

}
