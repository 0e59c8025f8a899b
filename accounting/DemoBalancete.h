#pragma once

class ConexaoFirebird;

namespace Demo {
class Municipio;
}

// The own chart's daily ledger (CONDIA) that the financial balance sheet
// reads, laid from the year's events so that it agrees with the modules:
// budget receipts credit their revenue class (2211xx by category and origin,
// 2212 capital, 2219 deductions), commitments debit 2111 + their function
// against commitments payable (242), payments debit 232 (231 for carried-over
// commitments), the cash book moves the cash accounts (251101 cash, 251102 to
// 251104 banks, 251105 linked accounts) and its opening balances of
// 1 January are entries of kind 36; at the year's end what was committed and
// not paid goes to carried-over commitments (241). Each extra-budgetary
// appropriation pair gets an account of its own in 243 (deposits and
// withholdings) or 244 (other operations), whose monthly movement the budget
// annexes' step writes afterwards, and each extra-budgetary revenue
// appropriation a revenue code of its own that no budget revenue pattern
// matches ("5nnn.00.00.00"), named after it. CONPLA names every account.
namespace DemoBalancete {

// The demo year only: after the modules' rows, before DemoAnexos::gera.
void gera(ConexaoFirebird &conexao, const Demo::Municipio &m);

}
