#pragma once

#include <QString>

// The fiscal-responsibility (LC 101) definition files the accounting system
// keeps in the year's data folder, as it writes them: binary data packets
// named LC101_Anexo3_<ano>.xml (current net revenue of the year and of the
// year before, with a few amounts typed in rows "0500.00.00" and
// "2000.00.00") and LC101_ANX10.XML (personnel expense).
namespace DemoLrf {

void grava(const QString &pastaAno, int ano);

}
