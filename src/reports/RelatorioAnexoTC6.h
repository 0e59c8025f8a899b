#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>

class ConexaoFirebird;

// Annex TC VI: the commitments carried over from earlier years that were
// paid or cancelled in the year up to the end of the month, processed and
// not processed, by function, entity and resource class.
class RelatorioAnexoTC6 : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, const QDate &hoje,
                                   Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC - VI"); }
    static QString titulo()
    {
        return QStringLiteral(
            "RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS EM EXERCÍCIO ANTERIORES");
    }
    static QString titulo2() { return QStringLiteral("CUJO PAGAMENTO OU CANCELAMENTO TENHA OCORRIDO NO EXERCÍCIO"); }
    static QString rotuloTotal()
    {
        return QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES\n"
                              "PAGOS OU CANCELADOS NO EXERCÍCIO");
    }
};
