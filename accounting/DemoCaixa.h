#pragma once

class ConexaoFirebird;

// What the cash, payment and credit annexes need of the demo year beyond the
// other steps:
// - the receipt orders (ORDCRE) of the cash book's receipts;
// - a transfer number on the monthly deposits of the cash in the bank (the
//   next numbers of the year's transfers), so that the cash ledger shows them;
// - in March, a payment order that pays two commitments of one creditor with
//   cheques on two accounts (two orders of the year joined into one);
// - the old-plan daily ledger (CONDIA) of the withholdings (313101) and of
//   the deposits of other origins (322101), per entity and month, with their
//   titles in CONPLA.
namespace DemoCaixa {

void gera(ConexaoFirebird &conexao, int ano);

}
