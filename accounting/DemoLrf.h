#pragma once

#include <QString>

class ConexaoFirebird;
namespace Demo {
class Municipio;
}

// The fiscal-responsibility (LC 101) definition files the accounting system
// keeps in the year's data folder, as it writes them: binary data packets
// named LC101_Anexo3_<ano>.xml (current net revenue of the year and of the
// year before, with a few amounts typed in rows "0500.00.00" and
// "2000.00.00") and LC101_ANX10.XML (personnel expense).
namespace DemoLrf {

void grava(const QString &pastaAno, int ano);

// What the fiscal-responsibility reports read of each demo year beyond the
// rest of the town, added to its registers before anything is written (the
// budget, the commitments, the receipts and the journal then treat them as
// any other): the SAAE's own revenue under a source of class 'A' (an
// autarchy's), an intragovernmental transfer (kind 'TI', code 171...), a
// cancelled payable and another deduction (kinds 'RP' and 'OD'); personnel
// expense of elements 34, 09, 91 (a judgment of the period and one of an
// earlier one), 94 (dismissal and voluntary dismissal) and the pension
// fund's other benefits (05). Appropriations 8001 to 8014.
void acrescenta(Demo::Municipio &m);
// The kinds the registers' writers do not set: the sources' class, the
// revenue and expense appropriations' kinds, the judgments of the period on
// their commitments. After the year is written.
void marca(ConexaoFirebird &conexao);

}
