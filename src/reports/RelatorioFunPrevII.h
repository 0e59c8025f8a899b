#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Moeda.h"

#include <QDate>
#include <QStringList>

class ConexaoFirebird;

// The social-security fund's accounting position: the balances of the old
// chart's accounts (CONDIA, with their CONPLA summary accounts at three
// levels) for the period and up to its end, in four sections (assets,
// liabilities, asset and liability variations), with the closing rows of the
// result accounts 391101 and 491101.
class RelatorioFunPrevII : public GeradorRelatorio
{
public:
    struct Linha
    {
        QString balco;
        QString titco;
        Moeda devMes, creMes, devAcu, creAcu;
    };
    struct Secao
    {
        QString titulo; // heading printed above it (may be empty)
        QList<Linha> linhas;
    };

    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                   Dialogo &dialogo, const std::function<void(int, int)> &progresso = {});

    // The four sections with their rows and closing rows.
    static QList<Secao> secoes(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim,
                               const std::function<void(int, int)> &progresso = {});
    // The prefix an account's row sums: its trailing zero groups by level
    // ("00" at characters 5-6, then one "0" at 4, 3 and 2 in turn).
    static QString prefixo(const QString &balco);

    static QString titulo() { return QStringLiteral("FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL"); }
};
