#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Moeda.h"

#include <QDate>

class ConexaoFirebird;

// Annex TC-15: the balance of every bank account at the end of the month,
// by bank ("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA"), then the balance
// certificate ("TERMO DE CONFERÊNCIA DE SALDO") with the grand balance in
// figures and in words.
class RelatorioAnexoXV : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-15"); }
    static QString titulo() { return QStringLiteral("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA"); }
    static QString tituloTermo() { return QStringLiteral("TERMO DE CONFERÊNCIA DE SALDO"); }
    // The certificate's text for the balance `saldo` on `fim`.
    static QString textoTermo(const QDate &fim, const Moeda &saldo);
};
