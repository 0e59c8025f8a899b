#pragma once

#include "reports/Relatorio.h"

// A demonstration report with fictitious expense lines: `grupos` budget units
// of `linhasPorGrupo` commitments each, with unit subtotals, a grand total, a
// closing note and signatures; with the defaults it runs over several A4
// pages. It shows the report layer at work without a database
// (`lumar-cli report-sample`) and is what the layer's tests print. The same
// arguments always give the same report.
Relatorio RelatorioExemplo(int grupos = 3, int linhasPorGrupo = 60);
