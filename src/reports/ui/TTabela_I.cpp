/*
 * Binds the regional-table window to the "Tabela_I" name, its caption, report title and "tabela-i"
 * key.
 */
#include "reports/ui/TTabela_I.h"

#include "reports/RelatorioTabelaI.h"

TTabela_I::TTabela_I(const ParametrosRelatorio &parametros, QWidget *dono)
    : JanelaTabelaRegional(QStringLiteral("Tabela_I"), QStringLiteral("Tabela I"), RelatorioTabelaI::titulo(),
                           QStringLiteral("tabela-i"), parametros, dono)
{
}
