#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>

class ConexaoFirebird;

// Annex TC V-B: the commitments of the year still unpaid at the end of the
// month of the entity of the own pension regime (TABEMPRESA.TIPO 8), by
// issue date.
class RelatorioAnexoTC5B : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, const QDate &hoje,
                                   Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC - V-B"); }
    static QString titulo()
    {
        return QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS");
    }
    static QString titulo2()
    {
        return QStringLiteral("DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, INSCRITOS NO EXERCÍCIO");
    }
    static QString rotuloTotal()
    {
        return QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS");
    }
};
