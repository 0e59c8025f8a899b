/*
 * Binds the regional-table window to the "Tabela_II" name, its caption, its report title and the
 * "tabela-ii" key.
 */
#include "reports/ui/TTabela_II.h"

#include "reports/RelatorioTabelaII.h"

TTabela_II::TTabela_II(const ParametrosRelatorio &parametros, QWidget *dono)
    : JanelaTabelaRegional(QStringLiteral("Tabela_II"), QStringLiteral("Tabela II"), RelatorioTabelaII::titulo(),
                           QStringLiteral("tabela-ii"), parametros, dono)
{
}
