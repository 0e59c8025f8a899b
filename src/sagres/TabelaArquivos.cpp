/*
 * Holds the fixed list of 48 export files, each row naming its generator, output file, progress
 * caption and opening-of-year mark, and turns a row into a configured Gerador for a run.
 * TabelaArquivos() builds the list once and attaches to each row the maker that Geradores() holds
 * under the row's name. LinhaDoGerador and ArquivosDaReferencia both read that same list.
 * gerador() copies the row's number, file, caption and mark onto the generator its maker returns,
 * so these values come from the table and not from the generator.
 */
#include "sagres/TabelaArquivos.h"

#include "sagres/Geradores.h"

namespace {

// The caption's leading number is not the row's order. From row 9 on it runs two ahead, so row 9
// shows "11." and numero() returns 11, and row 48 shows "50.". Rows 1, 9, 22 and 28 are the ones
// marked as opening-of-year files.
QList<LinhaArquivo> montaTabela()
{
    // order, generator, file, progress caption, opening-of-year file
    return {
        {1, QStringLiteral("Orcamento"), QStringLiteral("Orcamento.txt"), QStringLiteral("1. ORCAMENTO"), true, {}},
        {2, QStringLiteral("UnidadeOrcamentaria"), QStringLiteral("UnidadeOrcamentaria.txt"), QStringLiteral("2. UNIDADE ORCAMENTARIA"), false, {}},
        {3, QStringLiteral("Programas"), QStringLiteral("Programas.txt"), QStringLiteral("3. PROGRAMAS"), false, {}},
        {4, QStringLiteral("Acao"), QStringLiteral("Acao.txt"), QStringLiteral("4. AÇÃO"), false, {}},
        {5, QStringLiteral("Dotacao"), QStringLiteral("Dotacao.txt"), QStringLiteral("5. DOTAÇÃO"), false, {}},
        {6, QStringLiteral("ElencoContas"), QStringLiteral("ElencoContas.txt"), QStringLiteral("6. ELENCO CONTA CONTABIL"), false, {}},
        {7, QStringLiteral("CadastroContas"), QStringLiteral("CadastroContas.txt"), QStringLiteral("7. CADASTRO DE CONTA BANCÁRIA"), false, {}},
        {8, QStringLiteral("RelacionamentoReceitaOrcamentaria"), QStringLiteral("RelacionamentoReceitaOrcamentaria.txt"), QStringLiteral("8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA"), false, {}},
        {9, QStringLiteral("PrevisaoReceita"), QStringLiteral("PrevisaoReceita.txt"), QStringLiteral("11. RECEITA PREVISTA "), true, {}},
        {10, QStringLiteral("AtualizacaoOrcamentaria"), QStringLiteral("AtualizacaoOrcamentaria.txt"), QStringLiteral("12. ATUALIZACAO ORCAMENTARIA "), false, {}},
        {11, QStringLiteral("NormaAtualizacao"), QStringLiteral("NormaAtualizacao.txt"), QStringLiteral("13. NORMA ATUALIZAÇÃO "), false, {}},
        {12, QStringLiteral("Empenhos"), QStringLiteral("Empenhos.txt"), QStringLiteral("14. EMPENHOS "), false, {}},
        {13, QStringLiteral("EmpenhoEstorno"), QStringLiteral("EmpenhoEstorno.txt"), QStringLiteral("15. EMPENHO ESTORNO "), false, {}},
        {14, QStringLiteral("EmpenhoReforco"), QStringLiteral("EmpenhoReforco.txt"), QStringLiteral("16. EMPENHO REFORÇO"), false, {}},
        {15, QStringLiteral("Liquidacao"), QStringLiteral("Liquidacao.txt"), QStringLiteral("17. LIQUIDACAO "), false, {}},
        {16, QStringLiteral("Pagamentos"), QStringLiteral("Pagamentos.txt"), QStringLiteral("18. PAGAMENTOS "), false, {}},
        {17, QStringLiteral("ItemPagamento"), QStringLiteral("ItemPagamento.txt"), QStringLiteral("19. ITENS DOS PAGAMENTOS "), false, {}},
        {18, QStringLiteral("Retencao"), QStringLiteral("Retencao.txt"), QStringLiteral("20. RETENCAO "), false, {}},
        {19, QStringLiteral("ReceitaOrcamentaria"), QStringLiteral("ReceitaOrcamentaria.txt"), QStringLiteral("21. RECEITAORCAMENTARIA"), false, {}},
        {20, QStringLiteral("ReceitaExtra"), QStringLiteral("ReceitaExtra.txt"), QStringLiteral("22. RECEITAEXTRA"), false, {}},
        {21, QStringLiteral("DespesaExtra"), QStringLiteral("DespesaExtra.txt"), QStringLiteral("23. DESPESAEXTRA"), false, {}},
        {22, QStringLiteral("RestosInscritos"), QStringLiteral("RestosInscritos.txt"), QStringLiteral("24. RESTOSINSCRITOS"), true, {}},
        {23, QStringLiteral("EstornoRestos"), QStringLiteral("EstornoRestos.txt"), QStringLiteral("25. ESTORNO DE RESTOS"), false, {}},
        {24, QStringLiteral("PagamentosRestos"), QStringLiteral("PagamentosRestos.txt"), QStringLiteral("26. PAGAMENTOSRESTOS"), false, {}},
        {25, QStringLiteral("ItemPagamentosRestos"), QStringLiteral("ItemPagamentosRestos.txt"), QStringLiteral("27. ITEM PAGAMENTOS RESTOS"), false, {}},
        {26, QStringLiteral("RetencaoRestos"), QStringLiteral("RetencaoRestos.txt"), QStringLiteral("28. RETENCAORESTOS"), false, {}},
        {27, QStringLiteral("ConciliacaoBancaria"), QStringLiteral("ConciliacaoBancaria.txt"), QStringLiteral("29. CONCILIACAOBANCARIA"), false, {}},
        {28, QStringLiteral("SaldoInicial"), QStringLiteral("SaldoInicial.txt"), QStringLiteral("30. SALDOINICIAL"), true, {}},
        {29, QStringLiteral("SaldoMensal"), QStringLiteral("SaldoMensal.txt"), QStringLiteral("31. SALDOMENSAL"), false, {}},
        {30, QStringLiteral("Fornecedores"), QStringLiteral("Fornecedores.txt"), QStringLiteral("32. FORNECEDORES"), false, {}},
        {31, QStringLiteral("PagamentoEstorno"), QStringLiteral("PagamentoEstorno.txt"), QStringLiteral("33. PAGAMENTO ESTORNO"), false, {}},
        {32, QStringLiteral("LiquidacaoEstorno"), QStringLiteral("LiquidacaoEstorno.txt"), QStringLiteral("34. LIQUIDACAO ESTORNO"), false, {}},
        {33, QStringLiteral("PagamentoRestoEstorno"), QStringLiteral("PagamentoRestoEstorno.txt"), QStringLiteral("35. PAGAMENTOS RESTO ESTORNO"), false, {}},
        {34, QStringLiteral("AgentePolitico"), QStringLiteral("AgentePolitico.txt"), QStringLiteral("36. AGENTE POLITICO"), false, {}},
        {35, QStringLiteral("Ordenador"), QStringLiteral("Ordenador.txt"), QStringLiteral("37. ORDENADOR"), false, {}},
        {36, QStringLiteral("Gestor"), QStringLiteral("Gestor.txt"), QStringLiteral("38. GESTOR"), false, {}},
        {37, QStringLiteral("TecnicoResponsavel"), QStringLiteral("TecnicoResponsavel.txt"), QStringLiteral("39. TÉCNICO RESPONSÁVEL"), false, {}},
        {38, QStringLiteral("TransferenciaRecebida"), QStringLiteral("TransferenciaRecebida.txt"), QStringLiteral("40. TRANSFERENCIAS RECEBIDAS"), false, {}},
        {39, QStringLiteral("TransferenciaConcedida"), QStringLiteral("TransferenciaConcedida.txt"), QStringLiteral("41. TRANSFERENCIAS CONCEDIDAS"), false, {}},
        {40, QStringLiteral("RelacionamentoFonteRecurso"), QStringLiteral("RelacionamentoFonteRecurso.txt"), QStringLiteral("42. RELACIONAMENTO DAS FONTES DE RECURSO"), false, {}},
        {41, QStringLiteral("LiquidacaoRestos"), QStringLiteral("LiquidacaoRestos.txt"), QStringLiteral("43. LIQUIDACAO DE RESTOS "), false, {}},
        {42, QStringLiteral("LiquidacaoRestosEstorno"), QStringLiteral("LiquidacaoRestosEstorno.txt"), QStringLiteral("44. LIQUIDACAO ESTORNO"), false, {}},
        {43, QStringLiteral("SaldosContasContabeis"), QStringLiteral("SaldosContasContabeis.txt"), QStringLiteral("45. SALDOS DAS CONTAS CONTÁBEIS"), false, {}},
        {44, QStringLiteral("SaldosContasCorrentes"), QStringLiteral("SaldosContasCorrentes.txt"), QStringLiteral("46. SALDOS DAS CONTAS CORRENTES"), false, {}},
        {45, QStringLiteral("RemuneracaoAgentesEletivos"), QStringLiteral("RemuneracaoAgentesEletivos.txt"), QStringLiteral("47. REMUNERAÇÃO AGENTES ELETIVOS"), false, {}},
        {46, QStringLiteral("ContribuicaoPrevidenciaria"), QStringLiteral("ContribuicaoPrevidenciaria.txt"), QStringLiteral("48. CONTRIBUIÇÃO PREVIDÊNCIARIA"), false, {}},
        {47, QStringLiteral("DividaFundadaOperacaoCredito"), QStringLiteral("DividaFundadaOperacaoCredito.txt"), QStringLiteral("49. DÍVIDA FUNDADA OPERAÇÃO DE CRÉDITO"), false, {}},
        {48, QStringLiteral("DividaFundadaOutraOperacaoCredito"), QStringLiteral("DividaFundadaOutraOperacaoCredito.txt"), QStringLiteral("50. DÍVIDA FUNDADA OUTRAS OPERAÇÕES DE CRÉDITO"), false, {}},
    };
}

}

int LinhaArquivo::numero() const
{
    // Takes the text before the first dot, trims it and converts it, so "14. EMPENHOS " gives "14"
    // and then 14. A caption with no number before the dot gives 0, which is what toInt() returns
    // on failure.
    return legenda.section(QLatin1Char('.'), 0, 0).trimmed().toInt();
}

Gerador LinhaArquivo::gerador(ExportacaoSagres &exportacao) const
{
    // The maker runs first, so the row's fields overwrite whatever it set for number, file,
    // caption and mark. Calling this on a row whose fabrica is empty throws
    // std::bad_function_call.
    Gerador g = fabrica(exportacao);
    g.numero = numero();
    g.arquivo = arquivo;
    g.legenda = legenda;
    g.inicial = inicial;
    return g;
}

const LinhaArquivo *LinhaDoGerador(const QString &nome)
{
    // A linear search by exact, case-sensitive name. The pointer points into the function-local
    // static table, so it stays valid for the rest of the program.
    for (const LinhaArquivo &l : TabelaArquivos())
        if (l.nome == nome)
            return &l;
    return nullptr;
}

const QList<LinhaArquivo> &TabelaArquivos()
{
    // A function-local static is built on the first call only, and C++ runs that build once even
    // with concurrent callers. Every later call returns the same list, and every row's maker is
    // fixed from then on.
    static const QList<LinhaArquivo> tabela = [] {
        QList<LinhaArquivo> t = montaTabela();
        for (LinhaArquivo &l : t)
            l.fabrica = Geradores().value(l.nome);
        return t;
    }();
    return tabela;
}

QList<LinhaArquivo> ArquivosDaReferencia(const QString &mes)
{
    const QList<LinhaArquivo> &tabela = TabelaArquivos();
    // "13" selects the six rows from index 42, which are orders 43 to 48. Any other text selects
    // the first 44 rows, orders 1 to 44, so rows 43 and 44 run in both cases. For example, "05"
    // gives orders 1 to 44.
    if (mes == u"13")
        return tabela.mid(42, 6);
    return tabela.mid(0, 44);
}
