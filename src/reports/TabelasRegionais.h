#pragma once

#include <QDate>
#include <QString>

class ConexaoFirebird;
class Relatorio;
struct ParametrosRelatorio;

// What the regional tables share: the reference month label "MM/YYYY", the
// reference date (the month's last day in the financial year) and the page
// header, where the table's title stands twice (the heading block and the
// report's title).
namespace TabelasRegionais {

// "03/2015".
QString mesRef(int mes, int exercicio);
// The last day of month `mes` of year `exercicio`.
QDate data(int mes, int exercicio);
// Reads the client record and fills the header of `relatorio`.
void cabecalho(ConexaoFirebird &conexao, Relatorio &relatorio, const QString &titulo, const QString &mesRef);

}
