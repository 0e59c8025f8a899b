#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Moeda.h"

#include <QDate>
#include <QStringList>

class ConexaoFirebird;

// The social-security fund's budget execution: its revenue and expense
// (appropriations of kind 'PR') of the period and of the year up to its end,
// on the fixed rows of the court's layout.
class RelatorioFunPrevI : public GeradorRelatorio
{
public:
    // A printed row: its code and the codes whose amounts it sums (a code
    // counts when it begins with one of them). An empty list: the sum of the
    // top-level rows (the totals).
    struct Definicao
    {
        QString conta;
        QStringList codigos;
    };
    struct Linha
    {
        QString conta;
        QString nome;
        Moeda valMes;
        Moeda valAcu;
    };

    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                   Dialogo &dialogo);

    static const QList<Definicao> &linhasReceita();
    static const QList<Definicao> &linhasDespesa();
    // The title's indentation: by the trailing zero groups of a revenue code
    // ("1210.29.01") or an expense code ("3.1.90.01").
    static int recuoReceita(const QString &codigo);
    static int recuoDespesa(const QString &codigo);

    // The rows of the two tables with their titles and amounts.
    static QList<Linha> receitas(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim);
    static QList<Linha> despesas(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim);

    static QString titulo() { return QStringLiteral("FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA"); }
};
