#pragma once

class ConexaoFirebird;

// What the relationship windows show beyond the rest of the town: an
// extra-budgetary revenue sheet and an expense sheet on accounts of
// convênio withholdings (3237...), a revenue sheet of the prefeitura and an
// expense sheet of the câmara without a court account (listed only after
// "Filtrar"), a FUNDEB deduction (9510...) without its court code, and a
// funding source without its court code (VINCODIGO_TCE), which the January
// export logs. Keys 9301 to 9304. The demo year only, after its rows are
// written.
namespace DemoRelacoes {
void gera(ConexaoFirebird &conexao);
}
