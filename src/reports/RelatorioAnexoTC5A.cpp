/*
 * Builds the Annex TC V-A report for one month. The Tdm entry point takes the month from the
 * parameters' Tag and the year from AnexoOrcamentario::exercicio. The static overload checks the
 * month and reads the commitments still unpaid at the month's last day through RestosAPagar. It
 * then lays them out in a landscape table whose columns must match what
 * RestosAPagar::imprimeAgrupado fills. The closing block comes from RestosAPagar::fecho with the
 * date the caller passes in.
 */
#include "reports/RelatorioAnexoTC5A.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/RestosAPagar.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

ResultadoRelatorio RelatorioAnexoTC5A::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    // The current date is taken here rather than inside the overload, so the caller sets the date
    // the closing block shows.
    return gera(dm.Conexao, parametros.Tag, AnexoOrcamentario::exercicio(dm.Conexao, parametros),
                QDate::currentDate(), dialogo);
}

ResultadoRelatorio RelatorioAnexoTC5A::gera(ConexaoFirebird &conexao, int mes, int ano, const QDate &hoje,
                                            Dialogo &dialogo)
{
    // Checked before any query runs, so a month such as 0 or 13 never reaches
    // PeriodoRelatorio::ultimoDia.
    if (mes < 1 || mes > 12)
        throw ErroLumar(QStringLiteral("Mês %1 inválido: escolha o mês de referência").arg(mes));
    const QList<RestosAPagar::Linha> linhas =
        RestosAPagar::le(conexao, dialogo, RestosAPagar::Fonte::APagar, PeriodoRelatorio::ultimoDia(mes, ano));

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), AnexoOrcamentario::mesRef(mes, ano));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("FUNÇÃO"), 3.2);
    r.adicionaColuna(QStringLiteral("NEOP"), 0.7, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Data\nemissão"), 0.95, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Data\nliquidação"), 0.95, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Classificação\nfuncional\nprogramática"), 1.7);
    r.adicionaColuna(QStringLiteral("Credor"), 3.0);
    r.adicionaColuna(QStringLiteral("Processado"), 1.3, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Não Processado"), 1.3, Relatorio::Formato::Moeda, true);
    // Columns are counted from zero: 6 and 7 are the Processado and Não Processado money columns,
    // which carry the band.
    r.adicionaFaixaTitulo(QStringLiteral("VALORES"), 6, 7);
    // The 2 matches the two money columns that follow Credor.
    RestosAPagar::imprimeAgrupado(r, linhas, 2);
    r.adicionaTotalGeral(rotuloTotal());
    RestosAPagar::fecho(conexao, cabecalho, r, hoje);
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
