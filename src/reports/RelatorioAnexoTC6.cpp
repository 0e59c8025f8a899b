/*
 * Builds the Annex TC VI report for one month, in the same shape as Annex TC V-A but over a
 * different source. The commitments carried over from earlier years and paid or cancelled up to
 * the month's last day are read through RestosAPagar with the PagosOuAnulados source. They are
 * printed with four money columns: a processed/not processed pair for the amount paid, then the
 * same pair for the amount cancelled. The Tdm entry point supplies the month, the year and today's
 * date to the static overload.
 */
#include "reports/RelatorioAnexoTC6.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/RestosAPagar.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

ResultadoRelatorio RelatorioAnexoTC6::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros.Tag, AnexoOrcamentario::exercicio(dm.Conexao, parametros),
                QDate::currentDate(), dialogo);
}

ResultadoRelatorio RelatorioAnexoTC6::gera(ConexaoFirebird &conexao, int mes, int ano, const QDate &hoje,
                                           Dialogo &dialogo)
{
    if (mes < 1 || mes > 12)
        throw ErroLumar(QStringLiteral("Mês %1 inválido: escolha o mês de referência").arg(mes));
    const QList<RestosAPagar::Linha> linhas = RestosAPagar::le(
        conexao, dialogo, RestosAPagar::Fonte::PagosOuAnulados, PeriodoRelatorio::ultimoDia(mes, ano));

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    // The month reference is left out of the header and added below as the second subtitle, so the
    // two parts of the title come first and the month after them.
    cabecalho.preenche(r, rotulo(), titulo(), QString());
    r.adicionaSubtitulo(titulo2());
    r.adicionaSubtitulo(AnexoOrcamentario::mesRef(mes, ano));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("FUNÇÃO"), 2.5);
    r.adicionaColuna(QStringLiteral("NEOP"), 0.7, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Data\nemissão"), 0.95, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Data\nliquidação"), 0.95, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Classificação\nfuncional\nprogramática"), 2.1);
    r.adicionaColuna(QStringLiteral("Credor"), 2.3);
    r.adicionaColuna(QStringLiteral("Processado"), 1.2, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Não Processado"), 1.2, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Processado"), 1.2, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Não Processado"), 1.2, Relatorio::Formato::Moeda, true);
    // Zero-based columns 6 and 7 are the paid pair, and 8 and 9 are the cancelled pair. The two
    // bands must follow the order of the columns above.
    r.adicionaFaixaTitulo(QStringLiteral("Valor pago R$"), 6, 7);
    r.adicionaFaixaTitulo(QStringLiteral("Valor cancelado R$"), 8, 9);
    // The 4 matches the four money columns that follow Credor.
    RestosAPagar::imprimeAgrupado(r, linhas, 4);
    // The grand total covers all four money columns, since each was added with totals enabled.
    r.adicionaTotalGeral(rotuloTotal());
    RestosAPagar::fecho(conexao, cabecalho, r, hoje);
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
