#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;
class PacoteDados;

// "TABELA 3 - PROCESSO LICITATÓRIO": the tender processes of the tender file
// (ArquivoLicitacoes) as they stand, by process number; the two memos print
// on as many lines as they hold. From the command line a missing file prints
// the empty table and says so; no file is created.
class RelatorioTabelaIII : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static Relatorio gera(ConexaoFirebird &conexao, const PacoteDados &processos, int mes, int exercicio);

    static QString titulo() { return QStringLiteral("TABELA 3 - PROCESSO LICITATÓRIO"); }
    static QString mensagemSemArquivo(const QString &caminho);
};
