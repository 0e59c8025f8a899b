#pragma once

#include "reports/GeradorRelatorio.h"

#include <QHash>
#include <QStringList>

class ConexaoFirebird;

// "TABELA 2 - RELATÓRIO DE EMPENHOS": per supplier of current expenditure
// (ELEMENTO LIKE '3%'), the numbers of its commitments up to the reference
// date and what of them is committed and not liquidated, liquidated and not
// paid, and paid at that date (CALCULA_SITUACAO).
class RelatorioTabelaII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static Relatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, Dialogo &dialogo);

    static QString titulo() { return QStringLiteral("TABELA 2 - RELATÓRIO DE EMPENHOS"); }
    // The amounts per supplier; its one parameter is the reference date.
    static QString sql();
    // Every supplier's commitment numbers in one statement, by supplier and
    // number; its one parameter is the reference date.
    static QString sqlEmpenhos();
    // LISTA of each supplier (CODIF): its numbers ascending, joined by ", ".
    static QHash<qint64, QString> listas(ConexaoFirebird &conexao, const QDate &data, Dialogo &dialogo);
};
