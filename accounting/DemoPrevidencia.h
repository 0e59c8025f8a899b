#pragma once

class ConexaoFirebird;
namespace Demo {
class Municipio;
}

// What the outstanding-commitment annexes and the pension fund's reports read
// beyond the rest of the town.
namespace DemoPrevidencia {

// Added to the registers before anything is written (the budget, the
// commitments, the receipts and the journal treat them as any other): the
// fund's revenue on the codes its budget-execution report lists (employer's
// contribution, financial compensation, interest, refunds, capital revenue)
// and its expense on pension benefits' other elements (3.3.90.47, 4.5.90.63);
// an education contract of the fund whose subfunction (367) the subfunction
// table will not know. Appropriations 7001 to 7099.
void acrescenta(Demo::Municipio &m);

// After the year is written: the subfunction 367 leaves the table, and the
// old chart's daily ledger (CONDIA) gets the fund's accounts under the
// sixteen prefixes of its accounting report (31 to 38, 41 to 48; codes
// ending in 50 to 89), with their summary accounts at three levels in CONPLA,
// and the result accounts 391101 and 491101, a movement a month each.
void gera(ConexaoFirebird &conexao, int ano, int escala);

}
