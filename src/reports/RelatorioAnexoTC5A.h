#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>

class ConexaoFirebird;

// Annex TC V-A: the commitments of the year still unpaid at the end of the
// month, processed and not processed, by function, entity and resource class.
class RelatorioAnexoTC5A : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, const QDate &hoje,
                                   Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC - V-A"); }
    static QString titulo()
    {
        return QStringLiteral(
            "RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS NO EXERCÍCIO");
    }
    static QString rotuloTotal() { return QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"); }
};
