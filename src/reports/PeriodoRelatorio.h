#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The period and month rules of the report lists: the texts the reports
// receive ("dd.mm.yyyy", the date-literal form of their queries), the month
// items of the lists, the bimester of a month.
namespace PeriodoRelatorio {

// "dd.mm.yyyy"; empty for an invalid date.
QString textoData(const QDate &data);
// The period start text: the date as "dd.mm.yyyy", except a start in January,
// which is "02.01." + its year (January reports leave out the opening entries
// of 1 January).
QString textoInicio(const QDate &inicio);
// The first and last day of month `mes` (1 to 12) of year `ano`.
QDate primeiroDia(int mes, int ano);
QDate ultimoDia(int mes, int ano);
// The end date filled in when the person leaves the start date: the last day
// of the typed month in the financial year `exercicio` (not the year typed).
// `texto` is the start as the date edit shows it ("dd/mm/yyyy", blanks where
// nothing was typed); invalid when its month (characters 4 and 5) is blank
// or not a month.
QDate fimAoSairInicio(const QString &texto, int exercicio);
// The bimester of a month: 0 for no month, 1 for months 1 and 2 ... 6 for 11 and 12.
int bimestre(int mes);

// The 13 items of cbMesRef: an empty item, then "01 - Janeiro" to "12 - Dezembro".
const QStringList &itensMes();
// The month number of an item of cbMesRef or combomes ("03 - Março" gives 3);
// 0 for the empty item or a text that is not one.
int mesDoItem(const QString &item);
// The 12 items of the personnel-expense window's month list combomes
// ("01 - Janeiro " to "12 - Dezembro", index 0 = January).
const QStringList &itensCombomes();

}
