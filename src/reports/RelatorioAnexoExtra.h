#pragma once

#include "reports/GeradorRelatorio.h"
#include "reports/SituacaoEmpenhos.h"

#include <QDate>

// "RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS" (header "ANEXO EXTRA"):
// every commitment movement of the reference month with its creditor,
// appropriation and the amounts committed, liquidated and paid, the
// commitment's history on a line of its own, and the totals. The kind of
// commitments comes in the option "kind" (orcamentarios by default).
class RelatorioAnexoExtra : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    ResultadoRelatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, SituacaoEmpenhos::Tipo tipo,
                            Dialogo &dialogo);

    // The period of month `mes`: from its first day (2 January in January,
    // leaving the opening entries out) to its last.
    static QDate inicio(int mes, int exercicio);
    static QDate fim(int mes, int exercicio);
    // "03 - Março".
    static QString textoMes(int mes);
    static QString titulo(); // "RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS"
};
