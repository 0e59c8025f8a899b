/*
 * Builds Table 3 from the tender file, not from the database. gera reads the file when it exists;
 * otherwise it warns and keeps the empty data set. The connection overload then prints the records
 * sorted by process number. The connection is used only for the regional header.
 */
#include "reports/RelatorioTabelaIII.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/ArquivoLicitacoes.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/TabelasRegionais.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"

#include <QDir>
#include <QFileInfo>

QString RelatorioTabelaIII::mensagemSemArquivo(const QString &caminho)
{
    // The path is shown with the platform's separators, so the message matches what the user sees
    // in the file system.
    return QStringLiteral("O arquivo de processos licitatórios ") + QDir::toNativeSeparators(caminho)
           + QStringLiteral(" não existe: a tabela sai sem processos.");
}

ResultadoRelatorio RelatorioTabelaIII::gera(Tdm &dm, const ParametrosRelatorio &p, Dialogo &dialogo)
{
    const QString arquivo = ArquivoLicitacoes::caminho();
    // Because it starts from the empty set, a missing file still gives a report with its header
    // and columns and no rows.
    PacoteDados processos = ArquivoLicitacoes::vazio();
    if (QFileInfo::exists(arquivo))
        processos = ArquivoLicitacoes::le(arquivo);
    else
        dialogo.mensagem(mensagemSemArquivo(arquivo), QStringLiteral("Atenção"));
    ResultadoRelatorio r;
    r.relatorios << gera(dm.Conexao, processos, p.mes, AnexoOrcamentario::exercicio(dm.Conexao, p));
    return r;
}

Relatorio RelatorioTabelaIII::gera(ConexaoFirebird &conexao, const PacoteDados &processos, int mes, int exercicio)
{
    Relatorio r;
    TabelasRegionais::cabecalho(conexao, r, titulo(), TabelasRegionais::mesRef(mes, exercicio));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Nº do\nProcesso"), 1.3);
    r.adicionaColuna(QStringLiteral("Modalidade\nda Licitação"), 1.8);
    r.adicionaColuna(QStringLiteral("Empresas\nParticipantes"), 3.2);
    r.adicionaColuna(QStringLiteral("Empresa (s)\nVencedora (s)"), 3.0);
    r.adicionaColuna(QStringLiteral("Valor do Contrato\nInicial"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Valor de Termos\nAditivos"), 1.6, Relatorio::Formato::Moeda);

    // Sorting a copy leaves the caller's data set in its own order.
    PacoteDados ordenados = processos;
    ordenados.ordena(QStringLiteral("PROCESSO"));
    for (int l = 0; l < ordenados.registros(); ++l) {
        // Records that ArquivoLicitacoes::linhaVazia reports as blank are left out, so no empty
        // row is printed.
        if (ArquivoLicitacoes::linhaVazia(ordenados, l))
            continue;
        const auto memo = [&](const char *campo) {
            QString t = ordenados.texto(l, QLatin1String(campo));
            // CRLF is first turned into a single LF, then any lone CR, so each break becomes
            // exactly one line. Replacing CR first would double every CRLF break.
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            return t.trimmed();
        };
        r.adicionaLinha({ordenados.texto(l, QStringLiteral("PROCESSO")).trimmed(),
                         ordenados.texto(l, QStringLiteral("MODALIDADE")).trimmed(), memo("PARTICIPANTES"),
                         memo("VENCEDORA"), ordenados.valor(l, QStringLiteral("INICIAL")),
                         ordenados.valor(l, QStringLiteral("ADITIVOS"))});
    }
    return r;
}
