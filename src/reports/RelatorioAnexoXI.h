#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>

class ConexaoFirebird;

// Annex TC-11, "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA": per
// appropriation, its credit and changes, the expense committed and paid in
// the month and up to it, by budget unit.
class RelatorioAnexoXI : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, const QDate &hoje,
                                   Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-11"); }
    static QString titulo() { return QStringLiteral("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"); }
    // The long date in Portuguese: "segunda-feira, 16 de março de 2015".
    static QString dataExtenso(const QDate &data);
};
