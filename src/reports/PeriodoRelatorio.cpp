/*
 * Date texts, month and bimester arithmetic, and the month items of the report lists; the only
 * state is the two static item lists.
 */
#include "reports/PeriodoRelatorio.h"

#include "shell/FuncoesTce.h"

namespace PeriodoRelatorio {

QString textoData(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString textoInicio(const QDate &inicio)
{
    // Example: 15/01/2024 gives "02.01.2024", with the year padded to four digits.
    if (inicio.isValid() && inicio.month() == 1)
        return QStringLiteral("02.01.%1").arg(inicio.year(), 4, 10, QLatin1Char('0'));
    return textoData(inicio);
}

QDate primeiroDia(int mes, int ano)
{
    // A month or year out of range gives an invalid QDate.
    return QDate(ano, mes, 1);
}

QDate ultimoDia(int mes, int ano)
{
    const int dia = UltimoDiaMes(mes, ano);
    // A day of 0 from UltimoDiaMes is taken as no such month and gives an invalid date.
    return dia ? QDate(ano, mes, dia) : QDate();
}

QDate fimAoSairInicio(const QString &texto, int exercicio)
{
    // Characters 3 and 4 (counting from zero) of "dd/mm/yyyy" are the month. Example: "15/03/2023"
    // with exercicio 2024 gives 31 March 2024.
    const QString mm = texto.mid(3, 2);
    if (mm.trimmed().isEmpty())
        return {};
    bool ok = false;
    const int mes = mm.toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        return {};
    return ultimoDia(mes, exercicio);
}

int bimestre(int mes)
{
    // (mes + 1) / 2 pairs the months: 1 and 2 give 1, 3 and 4 give 2, 11 and 12 give 6.
    return mes >= 1 && mes <= 12 ? (mes + 1) / 2 : 0;
}

const QStringList &itensMes()
{
    // The leading empty item makes each item's index equal to its month.
    static const QStringList itens{QString(),
                                   QStringLiteral("01 - Janeiro"),
                                   QStringLiteral("02 - Fevereiro"),
                                   QStringLiteral("03 - Março"),
                                   QStringLiteral("04 - Abril"),
                                   QStringLiteral("05 - Maio"),
                                   QStringLiteral("06 - Junho"),
                                   QStringLiteral("07 - Julho"),
                                   QStringLiteral("08 - Agosto"),
                                   QStringLiteral("09 - Setembro"),
                                   QStringLiteral("10 - Outubro"),
                                   QStringLiteral("11 - Novembro"),
                                   QStringLiteral("12 - Dezembro")};
    return itens;
}

int mesDoItem(const QString &item)
{
    bool ok = false;
    const int mes = item.left(2).toInt(&ok);
    // The " - " check refuses a text such as "12abc"; the empty item fails toInt and gives 0.
    return ok && mes >= 1 && mes <= 12 && item.mid(2, 3) == u" - " ? mes : 0;
}

const QStringList &itensCombomes()
{
    // Here the index is the month minus one. mesDoItem still reads these items, trailing blank
    // included, because it looks only at their first five characters.
    static const QStringList itens{QStringLiteral("01 - Janeiro "),  QStringLiteral("02 - Fevereiro"),
                                   QStringLiteral("03 - Março"),     QStringLiteral("04 - Abril"),
                                   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
                                   QStringLiteral("07 - Julho"),     QStringLiteral("08 - Agosto"),
                                   QStringLiteral("09 - Setembro"),  QStringLiteral("10 - Outubro"),
                                   QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
    return itens;
}

}
