#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>
#include <utility>

class ConexaoFirebird;

// Annex TC-03, "BALANCETE DE METAS DE ARRECADAÇÃO": per revenue code of the
// forecast (PREREC), the collection goal of the bimester and of the year
// against what was collected, and a summary of every bimester up to the
// launch's, with the accumulated difference.
class RelatorioAnexoIII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, int bimestre, int exercicio, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-03"); }
    static QString titulo() { return QStringLiteral("BALANCETE DE METAS DE ARRECADAÇÃO"); }
    // The first and last day of bimester 1 to 6 of the year: bimester 1
    // begins on 2 January.
    static std::pair<QDate, QDate> janela(int bimestre, int ano);
    // The code of the caption rows, printed without amounts.
    static QString codigoTitulo() { return QStringLiteral("000.00.00.00"); }
};
