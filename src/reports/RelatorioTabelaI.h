#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>

class ConexaoFirebird;

// "TABELA 1 - INFORMAÇÕES GERAIS": the suppliers of the year's current
// expenditure (ELEMENTO LIKE '3%') up to the reference month, each with its
// full address, tax number and the tender its commitments came from; one
// row per distinct supplier, address and tender, by name.
class RelatorioTabelaI : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static Relatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, Dialogo &dialogo);

    static QString titulo() { return QStringLiteral("TABELA 1 - INFORMAÇÕES GERAIS"); }
    // The rows' statement; its one parameter is the reference date.
    static QString sql();
    // The street, then " - " complement, " - " city, "/" state and " - "
    // postal code, each only when present.
    static QString cpEndereco(const QString &ender, const QString &compl_, const QString &cepci, const QString &uf,
                              const QString &cep);
    // "não há" for a waiver ("DISPENSA"); else the tender kind and its number.
    static QString cpLicitacao(const QString &licit, const QString &numlic);
};
