#include "accounting/DemoPlano.h"

#include "accounting/DemoGravador.h"

#include <QMap>

#include <stdexcept>

namespace {

struct Analitica
{
    const char *balco, *titulo;
    char dc;
    int informacao;
    char isf;
};

// Nature: classes 1, 3, 5 and 7 are debit accounts, 2, 4, 6 and 8 credit
// ones; the reducing accounts ("(-)") go against their class.
constexpr Analitica ANALITICAS[] = {
    {"111110100", "Caixa", 'D', 1, 'F'},
    {"111111900", "Bancos Conta Movimento - Demais Contas", 'D', 6, 'F'},
    {"111115000", "Aplicações Financeiras de Liquidez Imediata", 'D', 6, 'F'},
    {"123110100", "Bens Móveis", 'D', 1, 'P'},
    {"123210100", "Bens Imóveis em Andamento", 'D', 1, 'P'},
    {"123810100", "(-) Depreciação Acumulada - Bens Móveis", 'C', 1, 'P'},
    {"211110100", "Pessoal a Pagar", 'C', 1, 'F'},
    {"211410100", "Encargos Sociais a Pagar", 'C', 1, 'F'},
    {"213110100", "Fornecedores e Contas a Pagar Nacionais", 'C', 1, 'F'},
    {"218810101", "Consignações - INSS", 'C', 1, 'F'},
    {"218810102", "Consignações - Regime Próprio de Previdência", 'C', 1, 'F'},
    {"218810103", "Consignações - Pensões Alimentícias", 'C', 1, 'F'},
    {"222110000", "Empréstimos Internos a Longo Prazo", 'C', 1, 'P'},
    {"237110000", "Superávits ou Déficits do Exercício", 'C', 0, 'X'},
    {"237120000", "Superávits ou Déficits de Exercícios Anteriores", 'C', 0, 'X'},
    {"311110100", "Vencimentos e Vantagens Fixas - Pessoal Civil", 'D', 0, 'X'},
    {"312110100", "Encargos Patronais", 'D', 0, 'X'},
    {"321110100", "Aposentadorias e Pensões do RPPS", 'D', 0, 'X'},
    {"331110100", "Consumo de Material", 'D', 0, 'X'},
    {"332110100", "Serviços de Terceiros", 'D', 0, 'X'},
    {"333110100", "Depreciação de Bens Móveis", 'D', 0, 'X'},
    {"341110100", "Juros e Encargos de Empréstimos", 'D', 0, 'X'},
    {"351110100", "Transferências Financeiras Concedidas", 'D', 0, 'X'},
    {"352110100", "Transferências a Instituições Privadas sem Fins Lucrativos", 'D', 0, 'X'},
    {"352200000", "Transferências ao FUNDEB", 'D', 0, 'X'},
    {"371110100", "Tributos e Contribuições", 'D', 0, 'X'},
    {"399110100", "Diversas Variações Patrimoniais Diminutivas", 'D', 0, 'X'},
    {"411100000", "Impostos", 'C', 0, 'X'},
    {"411200000", "Taxas", 'C', 0, 'X'},
    {"412100000", "Contribuição para o Custeio da Iluminação Pública", 'C', 0, 'X'},
    {"421100000", "Contribuições Sociais - RPPS", 'C', 0, 'X'},
    {"421200000", "Contribuições Sociais Intra-Orçamentárias - RPPS", 'C', 0, 'X'},
    {"431100000", "Exploração e Venda de Bens e Serviços", 'C', 0, 'X'},
    {"441100000", "Remuneração de Depósitos Bancários e Aplicações Financeiras", 'C', 0, 'X'},
    {"451110100", "Transferências Financeiras Recebidas", 'C', 0, 'X'},
    {"452100000", "Transferências Intergovernamentais", 'C', 0, 'X'},
    {"452200000", "Transferências do FUNDEB", 'C', 0, 'X'},
    {"452300000", "Transferências de Convênios", 'C', 0, 'X'},
    {"499100000", "Outras Variações Patrimoniais Aumentativas", 'C', 0, 'X'},
    {"521100000", "Previsão Inicial da Receita", 'D', 3, 'X'},
    {"522110000", "Dotação Inicial", 'D', 2, 'X'},
    {"522120100", "Créditos Adicionais Suplementares", 'D', 2, 'X'},
    {"522120200", "Créditos Adicionais Especiais", 'D', 2, 'X'},
    {"522190400", "(-) Cancelamento de Dotações", 'C', 2, 'X'},
    {"522920101", "Empenhos por Emissão", 'D', 0, 'X'},
    {"531100000", "Restos a Pagar Não Processados Inscritos", 'D', 5, 'X'},
    {"532100000", "Restos a Pagar Processados Inscritos", 'D', 5, 'X'},
    {"621100000", "Receita a Realizar", 'C', 3, 'X'},
    {"621200000", "Receita Realizada", 'C', 3, 'X'},
    {"621300000", "(-) Deduções da Receita Realizada", 'D', 3, 'X'},
    {"622110000", "Crédito Disponível", 'C', 2, 'X'},
    {"622130100", "Crédito Empenhado a Liquidar", 'C', 4, 'X'},
    {"622130300", "Crédito Empenhado Liquidado a Pagar", 'C', 4, 'X'},
    {"622130400", "Crédito Empenhado Liquidado Pago", 'C', 4, 'X'},
    {"622920101", "Empenhos Emitidos", 'C', 0, 'X'},
    {"631100000", "Restos a Pagar Não Processados a Liquidar", 'C', 5, 'X'},
    {"631300000", "Restos a Pagar Não Processados Liquidados a Pagar", 'C', 5, 'X'},
    {"631400000", "Restos a Pagar Não Processados Pagos", 'C', 5, 'X'},
    {"631900000", "Restos a Pagar Não Processados Cancelados", 'C', 5, 'X'},
    {"632100000", "Restos a Pagar Processados a Pagar", 'C', 5, 'X'},
    {"632200000", "Restos a Pagar Processados Pagos", 'C', 5, 'X'},
    {"721100000", "Controle da Disponibilidade de Recursos", 'D', 7, 'X'},
    {"821110000", "Disponibilidade por Destinação de Recursos", 'C', 7, 'X'},
    {"821120000", "DDR Comprometida por Empenho", 'C', 7, 'X'},
    {"821130000", "DDR Comprometida por Liquidação e Entradas Compensatórias", 'C', 7, 'X'},
    {"821140000", "DDR Utilizada", 'C', 7, 'X'},
};

struct Sintetica
{
    const char *balco, *titulo;
};

constexpr Sintetica SINTETICAS[] = {
    {"100000000", "ATIVO"},
    {"110000000", "ATIVO CIRCULANTE"},
    {"111000000", "CAIXA E EQUIVALENTES DE CAIXA"},
    {"111100000", "Caixa e Equivalentes de Caixa em Moeda Nacional"},
    {"111110000", "Caixa e Equivalentes de Caixa em Moeda Nacional - Consolidação"},
    {"120000000", "ATIVO NÃO CIRCULANTE"},
    {"123000000", "IMOBILIZADO"},
    {"123100000", "Bens Móveis"},
    {"123200000", "Bens Imóveis"},
    {"123800000", "(-) Depreciação, Exaustão e Amortização Acumuladas"},
    {"200000000", "PASSIVO E PATRIMÔNIO LÍQUIDO"},
    {"210000000", "PASSIVO CIRCULANTE"},
    {"211000000", "OBRIGAÇÕES TRABALHISTAS, PREVIDENCIÁRIAS E ASSISTENCIAIS A PAGAR A CURTO PRAZO"},
    {"213000000", "FORNECEDORES E CONTAS A PAGAR A CURTO PRAZO"},
    {"218000000", "DEMAIS OBRIGAÇÕES A CURTO PRAZO"},
    {"218800000", "Valores Restituíveis"},
    {"220000000", "PASSIVO NÃO CIRCULANTE"},
    {"222000000", "EMPRÉSTIMOS E FINANCIAMENTOS A LONGO PRAZO"},
    {"230000000", "PATRIMÔNIO LÍQUIDO"},
    {"237000000", "RESULTADOS ACUMULADOS"},
    {"300000000", "VARIAÇÃO PATRIMONIAL DIMINUTIVA"},
    {"400000000", "VARIAÇÃO PATRIMONIAL AUMENTATIVA"},
    {"500000000", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO"},
    {"520000000", "ORÇAMENTO APROVADO"},
    {"521000000", "PREVISÃO DA RECEITA"},
    {"522000000", "FIXAÇÃO DA DESPESA"},
    {"530000000", "INSCRIÇÃO DE RESTOS A PAGAR"},
    {"600000000", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO"},
    {"620000000", "EXECUÇÃO DO ORÇAMENTO"},
    {"621000000", "EXECUÇÃO DA RECEITA"},
    {"622000000", "EXECUÇÃO DA DESPESA"},
    {"630000000", "EXECUÇÃO DE RESTOS A PAGAR"},
    {"700000000", "CONTROLES DEVEDORES"},
    {"720000000", "CONTROLE DA DISPONIBILIDADE DE RECURSOS"},
    {"800000000", "CONTROLES CREDORES"},
    {"820000000", "EXECUÇÃO DA DISPONIBILIDADE DE RECURSOS"},
};

QList<DemoPlano::Conta> monta()
{
    QMap<QString, DemoPlano::Conta> todas;
    QMap<QString, QString> titulos;
    for (const Sintetica &s : SINTETICAS)
        titulos.insert(QString::fromLatin1(s.balco), QString::fromUtf8(s.titulo));
    for (const Analitica &a : ANALITICAS) {
        const QString balco = QString::fromLatin1(a.balco);
        todas.insert(balco, {balco, QString::fromUtf8(a.titulo), QChar::fromLatin1(a.dc), a.informacao,
                             QChar::fromLatin1(a.isf), true});
        // The accounts above it, as the levels of the chart cut the code.
        for (int digitos : {1, 2, 3, 4, 5, 7}) {
            const QString pai = balco.left(digitos) + QString(9 - digitos, u'0');
            if (pai == balco || (todas.contains(pai) && todas[pai].analitica))
                continue;
            const QString titulo = titulos.value(pai, QStringLiteral("Contas do Grupo %1").arg(pai.left(digitos)));
            todas.insert(pai, {pai, titulo, QChar::fromLatin1(a.dc), 0, QChar(u'X'), false});
        }
    }
    return todas.values();
}

QString rotuloContaCorrente(int informacao)
{
    return informacao ? QStringLiteral("(%1) Conta corrente").arg(informacao) : QString();
}

QString funcao(const DemoPlano::Conta &c)
{
    if (!c.analitica)
        return QStringLiteral("Registra, de forma sintética, o somatório das contas que lhe são subordinadas.");
    QString f = QStringLiteral("Registra os valores de %1, conforme o Manual de Contabilidade Aplicada ao Setor "
                               "Público (MCASP).")
                    .arg(c.titulo.toLower());
    if (c.balco.startsWith(QLatin1String("6221")))
        f += QStringLiteral(" Movimentada pelos lançamentos de rotina dos empenhos, das liquidações e dos "
                            "pagamentos, com conta corrente por função, subfunção, natureza da despesa e fonte "
                            "de recursos, encerrada em 31 de dezembro contra as contas de controle da aprovação "
                            "do orçamento.");
    return f;
}

}

const QList<DemoPlano::Conta> &DemoPlano::contas()
{
    static const QList<Conta> todas = monta();
    return todas;
}

const DemoPlano::Conta &DemoPlano::conta(const QString &balco)
{
    static const QMap<QString, int> indice = [] {
        QMap<QString, int> i;
        for (int k = 0; k < contas().size(); ++k)
            if (contas()[k].analitica)
                i.insert(contas()[k].balco, k);
        return i;
    }();
    const auto it = indice.constFind(balco);
    if (it == indice.cend())
        throw std::logic_error("DemoPlano: conta desconhecida " + balco.toStdString());
    return contas()[*it];
}

void DemoPlano::grava(DemoGravador &g)
{
    for (const Conta &c : contas()) {
        const QChar classe = c.balco.at(0);
        const QString grupo = classe >= u'5' && classe <= u'6'   ? QStringLiteral("O")
                              : classe >= u'7'                   ? QStringLiteral("C")
                                                                 : QStringLiteral("P");
        g.insere("CONPLA_TCE", "BALCO, TITCO, D_C, TIPO, GRUPO, ESCRITURACAO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN, FUNCAO",
                 {c.balco, c.titulo, QString(c.dc), c.analitica ? QStringLiteral("A") : QStringLiteral("S"), grupo,
                  c.analitica ? QStringLiteral("S") : QStringLiteral("N"),
                  c.informacao ? QVariant(rotuloContaCorrente(c.informacao)) : QVariant(), QString(c.isf), funcao(c)});
    }
}
