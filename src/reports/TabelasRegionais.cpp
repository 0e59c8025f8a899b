/*
 * Formats a regional table's reference month, finds its closing date and fills its page header
 * from the client record.
 */
#include "reports/TabelasRegionais.h"

#include "reports/CabecalhoTribunal.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/Relatorio.h"

namespace TabelasRegionais {

QString mesRef(int mes, int exercicio)
{
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(exercicio);
}

QDate data(int mes, int exercicio)
{
    return PeriodoRelatorio::ultimoDia(mes, exercicio);
}

void cabecalho(ConexaoFirebird &conexao, Relatorio &relatorio, const QString &titulo, const QString &mesRef)
{
    CabecalhoTribunal::le(conexao).preenche(relatorio, titulo, titulo, mesRef);
    // Sets an empty signature list on the report.
    relatorio.setAssinaturas({});
}

}
