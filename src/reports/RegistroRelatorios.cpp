/*
 * Builds, once, the table of every report the lists and the command line can launch, and looks
 * entries up in it. montaTabela appends the rows of the four lists in display order. Helper
 * functions then attach factories and command-line options to entries by name, so they must run
 * after the rows exist. Lookups return pointers into the one static table. defineFabrica replaces
 * a factory for good, while Substituicao replaces it for its own lifetime and then puts the
 * previous one back.
 */
#include "reports/RegistroRelatorios.h"

#include "reports/GeradorRelatorio.h"
#include "reports/RelatorioAnexoI.h"
#include "reports/RelatorioAnexoII.h"
#include "reports/RelatorioAnexoIII.h"
#include "reports/RelatorioAnexoIV.h"
#include "reports/RelatorioAnexoIX.h"
#include "reports/RelatorioAnexoV.h"
#include "reports/RelatorioAnexoVI.h"
#include "reports/RelatorioAnexoVIII.h"
#include "reports/RelatorioAnexoXI.h"
#include "reports/RelatorioAnexoVII.h"
#include "reports/RelatorioAnexoX.h"
#include "reports/RelatorioAnexoXII.h"
#include "reports/RelatorioAnexoXIII.h"
#include "reports/RelatorioAnexoXIV.h"
#include "reports/RelatorioAnexoXV.h"
#include "reports/RelatorioAnexoXVI.h"
#include "reports/RelatorioAnexoXVII.h"
#include "reports/RelatorioOficio.h"
#include "reports/RelatorioAnexoTC5A.h"
#include "reports/RelatorioAnexoTC5B.h"
#include "reports/RelatorioAnexoTC6.h"
#include "reports/RelatorioFunPrevI.h"
#include "reports/RelatorioFunPrevII.h"
#include "reports/RelatorioAnexoExtra.h"
#include "reports/SituacaoEmpenhos.h"
#include "reports/RelatorioDtp.h"
#include "reports/RelatorioExtrato.h"
#include "reports/RelatorioRcl.h"
#include "reports/RelatorioTabelaI.h"
#include "reports/RelatorioTabelaII.h"
#include "reports/RelatorioTabelaIII.h"
#include "reports/RelatorioUnidades.h"

namespace {

using L = LancamentoRelatorio;
using T = ConteudoTag;

// Builds one row from UTF-8 literals; `indice` is the row's position in its list, and `saidas`
// defaults to PDF output only.
DefinicaoRelatorio entrada(ListaRelatorios lista, int indice, const char *nome, const char *classe, const char *anexo,
                           const char *demonstrativo, L lancamento, bool exigeMes, T tag, bool passaPeriodo,
                           int saidas = SaidaPdf)
{
    DefinicaoRelatorio d;
    d.nome = QString::fromUtf8(nome);
    d.classe = QString::fromUtf8(classe);
    d.lista = lista;
    d.entrada = indice;
    d.anexo = QString::fromUtf8(anexo);
    d.demonstrativo = QString::fromUtf8(demonstrativo);
    d.lancamento = lancamento;
    d.exigeMes = exigeMes;
    d.tag = tag;
    d.passaPeriodo = passaPeriodo;
    d.saidas = saidas;
    return d;
}

// Gives every entry named `nome` a factory that creates a new G on each call. A name not yet in
// the table changes nothing, which is why these calls come after the rows are appended.
template <class G>
void fabrica(QList<DefinicaoRelatorio> &t, const char *nome)
{
    for (DefinicaoRelatorio &d : t)
        if (d.nome == QLatin1String(nome))
            d.fabrica = [] { return std::unique_ptr<GeradorRelatorio>(new G); };
}

// The kind of commitments of the commitment lists ("Escolha o Tipo dos
// Empenhos"); "todos" only in the annual workbook.
OpcaoRelatorio opcaoTipo(const QString &valores, bool todos)
{
    return OpcaoRelatorio{QStringLiteral("kind"), valores, QStringLiteral("Tipo dos empenhos: ") + valores,
                          [valores, todos](const QString &v) {
                              const auto t = SituacaoEmpenhos::tipoDoNome(v);
                              if (!t || (*t == SituacaoEmpenhos::Tipo::Todos && !todos))
                                  return QStringLiteral("--kind precisa de um destes: ") + valores;
                              return QString();
                          }};
}

// The monthly budget annexes of the annex list.
void anexosOrcamentarios(QList<DefinicaoRelatorio> &t)
{
    fabrica<RelatorioAnexoII>(t, "anexo-ii");
    fabrica<RelatorioAnexoIII>(t, "anexo-iii");
    fabrica<RelatorioAnexoIV>(t, "anexo-iv");
    fabrica<RelatorioAnexoV>(t, "anexo-v");
    fabrica<RelatorioAnexoVI>(t, "anexo-vi");
    fabrica<RelatorioAnexoVIII>(t, "anexo-viii");
    fabrica<RelatorioAnexoIX>(t, "anexo-ix");
    fabrica<RelatorioAnexoXI>(t, "anexo-xi");
    // Only anexo-ii gets the two link options, vingrupo and vincodigo, each given with an empty
    // validator.
    for (DefinicaoRelatorio &d : t)
        if (d.nome == u"anexo-ii")
            d.opcoes << OpcaoRelatorio{QStringLiteral("vingrupo"), QStringLiteral("G"),
                                       QStringLiteral("Grupo do vínculo (VINGRUPO) das receitas"), {}}
                     << OpcaoRelatorio{QStringLiteral("vincodigo"), QStringLiteral("C"),
                                       QStringLiteral("Código do vínculo (VINCODIGO) das receitas"), {}};
}

// The financial balance sheet and its three forms.
void anexoI(QList<DefinicaoRelatorio> &t)
{
    fabrica<RelatorioAnexoI>(t, "anexo-i");
    for (DefinicaoRelatorio &d : t)
        if (d.nome == u"anexo-i")
            d.opcoes << OpcaoRelatorio{QStringLiteral("form"), RelatorioAnexoI::nomesFormas().join(u'|'),
                                       QStringLiteral("Forma do balancete (padrão: orcamentario)"),
                                       [](const QString &v) {
                                           // forma is called with nullptr as its second argument,
                                           // and its result serves only as the test of whether the
                                           // text names a form.
                                           return RelatorioAnexoI::forma(v, nullptr) ? QString()
                                                                                     : RelatorioAnexoI::mensagemForma(v);
                                       }};
}

// The cash, payment and credit annexes and the cover letter.
void anexosCaixa(QList<DefinicaoRelatorio> &t)
{
    fabrica<RelatorioAnexoVII>(t, "anexo-vii");
    fabrica<RelatorioAnexoX>(t, "anexo-x");
    fabrica<RelatorioAnexoXII>(t, "anexo-xii");
    fabrica<RelatorioAnexoXIII>(t, "anexo-xiii");
    fabrica<RelatorioAnexoXIV>(t, "anexo-xiv");
    fabrica<RelatorioAnexoXV>(t, "anexo-xv");
    fabrica<RelatorioAnexoXVI>(t, "anexo-xvi");
    fabrica<RelatorioAnexoXVII>(t, "anexo-xvii");
    fabrica<RelatorioOficio>(t, "oficio");
    for (DefinicaoRelatorio &d : t) {
        if (d.nome == u"anexo-xvii")
            d.opcoes << OpcaoRelatorio{QStringLiteral("mode"), QStringLiteral("inscricao|inscricao-baixa"),
                                       QStringLiteral("Processar: Só Inscrição ou Inscrição e Baixa (padrão)"),
                                       &RelatorioAnexoXVII::verificaModo};
        if (d.nome == u"oficio") {
            // The cover letter names its month in the body.
            d.exigeMes = true;
            d.opcoes << OpcaoRelatorio{QStringLiteral("number"), QStringLiteral("TEXTO"),
                                       QStringLiteral("Nº do Ofício"), {}}
                     << OpcaoRelatorio{QStringLiteral("date"), QStringLiteral("dd/mm/aaaa"),
                                       QStringLiteral("Data do ofício (padrão: hoje)"),
                                       [](const QString &v) {
                                           // The date text must parse through
                                           // RelatorioOficio::leData; an invalid date is refused
                                           // with mensagemData.
                                           return RelatorioOficio::leData(v).isValid()
                                                      ? QString()
                                                      : RelatorioOficio::mensagemData(v);
                                       }}
                     << OpcaoRelatorio{QStringLiteral("addressee-file"), QStringLiteral("ARQUIVO"),
                                       QStringLiteral("Arquivo de texto cujas linhas são o destinatário"), {}}
                     << OpcaoRelatorio{QStringLiteral("letterhead-paper"), QStringLiteral("yes|no"),
                                       QStringLiteral("Imprimir em Papel Timbrado (padrão: yes, sem o cabeçalho)"),
                                       [](const QString &v) {
                                           // Exact, case-sensitive match, so "Yes" is refused.
                                           return v == u"yes" || v == u"no"
                                                      ? QString()
                                                      : QStringLiteral("--letterhead-paper precisa ser yes ou no");
                                       }};
        }
    }
}

// The outstanding-commitment annexes and the pension fund's reports.
void restosEPrevidencia(QList<DefinicaoRelatorio> &t)
{
    fabrica<RelatorioAnexoTC5A>(t, "anexo-tc5a");
    fabrica<RelatorioAnexoTC5B>(t, "anexo-tc5b");
    fabrica<RelatorioAnexoTC6>(t, "anexo-tc6");
    fabrica<RelatorioFunPrevI>(t, "funprev-i");
    fabrica<RelatorioFunPrevII>(t, "funprev-ii");
}

// The bank statement and the regional tables.
void extratoETabelas(QList<DefinicaoRelatorio> &t)
{
    fabrica<RelatorioExtrato>(t, "extrato-bancario");
    fabrica<RelatorioTabelaI>(t, "tabela-i");
    fabrica<RelatorioTabelaII>(t, "tabela-ii");
    fabrica<RelatorioTabelaIII>(t, "tabela-iii");
    // The statement's filters: account and bank take any text, order accepts only "cheque" or
    // "valor", and the last three carry no value pattern.
    for (DefinicaoRelatorio &d : t)
        if (d.nome == u"extrato-bancario")
            d.opcoes << OpcaoRelatorio{QStringLiteral("account"), QStringLiteral("CONTA"),
                                       QStringLiteral("Só a conta bancária (DESCON.CONTA) digitada"), {}}
                     << OpcaoRelatorio{QStringLiteral("bank"), QStringLiteral("CODIGO"),
                                       QStringLiteral("Só as contas do banco (BANCOS.BANCO) digitado"), {}}
                     << OpcaoRelatorio{QStringLiteral("order"), QStringLiteral("cheque|valor"),
                                       QStringLiteral("Ordem dos lançamentos de cada dia (padrão: cheque)"),
                                       [](const QString &v) {
                                           return v == u"cheque" || v == u"valor"
                                                      ? QString()
                                                      : QStringLiteral("--order precisa de cheque ou valor");
                                       }}
                     << OpcaoRelatorio{QStringLiteral("page-per-account"), {},
                                       QStringLiteral("Cada conta numa página nova"), {}}
                     << OpcaoRelatorio{QStringLiteral("no-cash"), {},
                                       QStringLiteral("Sem as contas de tesouraria/caixa (3111...)"), {}}
                     << OpcaoRelatorio{QStringLiteral("no-discounts"), {},
                                       QStringLiteral("Sem os lançamentos de descontos (cheque DESCONTO)"), {}};
}

// Rows are appended in the order the lists show them. Lookups filter by list, so one table holds
// all four lists.
QList<DefinicaoRelatorio> montaTabela()
{
    QList<DefinicaoRelatorio> t;
    const auto A = ListaRelatorios::Anexos;
    int i = 0;
    // The lambda captures i by reference, so each annex row, separators included, gets the next
    // index. For example, anexo-i is 0, the first separator 17, oficio 18 and anexo-tc6 25.
    const auto anexo = [&](const char *nome, const char *classe, const char *col1, const char *col2, L l, bool mes,
                           T tag, bool periodo) { t << entrada(A, i++, nome, classe, col1, col2, l, mes, tag, periodo); };
    anexo("anexo-i", "TFrmAnexo_I", "ANEXO I", "Balancete Financeiro", L::Dialogo, false, T::Mes, true);
    anexo("anexo-ii", "TFrmAnexo_II", "ANEXO II", "Balancete da Receita", L::Automatico, false, T::Mes, true);
    // Its Tag is the bimester, not the month, and it needs a month.
    anexo("anexo-iii", "TFrmAnexo_III", "ANEXO III", "Balancete de Metas de Arrecadação", L::Automatico, true,
          T::Bimestre, true);
    anexo("anexo-iv", "TFrmAnexo_IV", "ANEXO IV", "Balancete Extra-Orçamentário", L::Automatico, false, T::Mes, true);
    anexo("anexo-v", "TFrmAnexo_V", "ANEXO V", "Demonstrativo da Despesa Realizada Por Categoria Econômica",
          L::Automatico, true, T::Mes, true);
    // Rows with periodo false receive no DTAINICIO or DTAFIM texts, though montaParametros still
    // fills their inicio and fim.
    anexo("anexo-vi", "TFrmAnexo_VI", "ANEXO VI", "Balancete da Despesa", L::Automatico, true, T::Mes, false);
    anexo("anexo-vii", "TFrmAnexo_VII", "ANEXO VII", "Razão de Banco/Caixa", L::Automatico, false, T::Mes, true);
    anexo("anexo-viii", "TFrmAnexo_VIII", "ANEXO VIII", "Comparativo da Receita Orçada com a Arrecadada",
          L::Automatico, false, T::Mes, true);
    anexo("anexo-ix", "TFrmAnexo_IX", "ANEXO IX", "Comparativo da Despesa Autorizada com a Realizada", L::Automatico,
          false, T::Mes, true);
    anexo("anexo-x", "TFrmAnexo_X", "ANEXO X", "Suplementações e Reduções Orçamentárias", L::Automatico, true, T::Mes,
          false);
    anexo("anexo-xi", "TFrmAnexo_XI", "ANEXO XI", "Demonstrativo da Evolução e Execução Orçamentária", L::Automatico,
          true, T::Mes, false);
    // anexo-xii and anexo-xiii share a title and differ by name and class.
    anexo("anexo-xii", "TFrmAnexo_XII", "ANEXO XII", "Relação dos Pagamentos Efetuados no Mês", L::Automatico, false,
          T::Mes, true);
    anexo("anexo-xiii", "TFrmAnexo_XIII", "ANEXO XIII", "Relação dos Pagamentos Efetuados no Mês", L::Automatico,
          false, T::Mes, true);
    anexo("anexo-xiv", "TfrmAnexo_XIV", "ANEXO XIV", "Quadro Demonstrativo da Despesa com Pessoal", L::Automatico,
          true, T::Mes, false);
    anexo("anexo-xv", "TFrmAnexo_XV", "ANEXO XV", "Quadro de Detalhamento por Conta Bancária", L::Automatico, true,
          T::Mes, false);
    anexo("anexo-xvi", "TFrmAnexo_XVI", "ANEXO XVI", "Quadro de Detalhamento de Créditos Adicionais", L::Automatico,
          true, T::Mes, false);
    anexo("anexo-xvii", "TFrmAnexo_XVII", "ANEXO XVII", "Relação Analítica de Receita Extra-Orçamentária",
          L::Dialogo, false, T::Mes, true);
    // A separator row has an empty name and class and no factory. porNome, defineFabrica and
    // Substituicao skip empty names, and arquivoModelo gives empty for it.
    anexo("", "", "...", "...", L::Nenhum, false, T::Nenhum, false);
    anexo("oficio", "TFrmAnexo_Oficio", "...", "OFÍCIO DE ENCAMINHAMENTO", L::Dialogo, false, T::Mes, false);
    anexo("funprev-i", "TFrmFunPrev_I", "Fundo Previdência", "Execução Orçamentária", L::Automatico, false, T::Mes,
          true);
    anexo("funprev-ii", "TFrmFunPrev_II", "Fundo Previdência", "Acompanhamento Contábil", L::Automatico, false, T::Mes,
          true);
    // The bank statement's date edits receive the dates of the list itself.
    anexo("extrato-bancario", "TFrmextrato", "Extrato Bancário", "Extrato de Conta Corrente", L::Dialogo, false,
          T::Nenhum, false);
    anexo("", "", "...", "...", L::Nenhum, false, T::Nenhum, false);
    anexo("anexo-tc5a", "TFrmAnexo_TC5A", "ANEXO V-A", "Restos a Pagar Processado e não Processado", L::Automatico,
          true, T::Mes, false);
    anexo("anexo-tc5b", "TFrmAnexo_TC5B", "ANEXO V-B", "Restos a Pagar Processado e não Processados do RPPS",
          L::Automatico, true, T::Mes, false);
    anexo("anexo-tc6", "TFrmAnexo_TC6", "ANEXO VI", "Restos a Pagar Procressados e não Processado Anteriores",
          L::Automatico, true, T::Mes, false);

    // Lists other than the annexes number their rows by hand, starting again at 0.
    const auto R = ListaRelatorios::Regionais;
    t << entrada(R, 0, "tabela-i", "TTabela_I", "TABELA I", "Informações Gerais", L::Dialogo, true, T::Mes, false);
    t << entrada(R, 1, "tabela-ii", "TTabela_II", "TABELA II", "Relatório de Empenhos", L::Dialogo, true, T::Mes, false);
    t << entrada(R, 2, "tabela-iii", "TTabela_III", "TABELA III", "Processo Licitatório", L::Dialogo, true, T::Mes, false);
    t << entrada(R, 3, "anexo-extra", "TFRMANEXO_EXTRA", "ANEXO ", "Empenhos/Liquidações/Pagamentos", L::Dialogo, true,
                 T::Mes, false);
    // t.last() is the row just appended, so the factory and option land on anexo-extra.
    t.last().fabrica = [] { return std::unique_ptr<GeradorRelatorio>(new RelatorioAnexoExtra); };
    t.last().opcoes << opcaoTipo(QStringLiteral("orcamentarios|extra|restos"), false);
    // The annual entries write a workbook (SaidaPlanilha). Their Tag is 99, and T::Anual exempts
    // them from the regional list's month requirement.
    t << entrada(R, 4, "anuais", "TFRMANEXO_ANUAIS", "ANUAIS", "Empenhos/Liquidações/Pagamentos", L::Dialogo, false,
                 T::Anual, false, SaidaPlanilha);
    // The category option is checked by SituacaoEmpenhos::padraoCategoria; a text it does not take
    // is refused with mensagemCategoria.
    t.last().opcoes << opcaoTipo(QStringLiteral("todos|orcamentarios|extra|restos"), true)
                    << OpcaoRelatorio{QStringLiteral("category"), QStringLiteral("9.9.99.99.99"),
                                      QStringLiteral("Categoria econômica (máscara 9.9.99.99.99; o que faltar vale qualquer dígito)"),
                                      [](const QString &v) {
                                          return SituacaoEmpenhos::padraoCategoria(v)
                                                     ? QString()
                                                     : SituacaoEmpenhos::mensagemCategoria(v);
                                      }};
    t << entrada(R, 5, "anuais-ii", "TFRMANEXO_ANUAIS_II", "ANUAIS II", "Relação da Receita", L::Dialogo, false,
                 T::Anual, false, SaidaPlanilha);
    t << entrada(R, 6, "anuais-iii", "TFRMANEXO_ANUAIS_III", "ANUAIS III", "Relação da Despesa", L::Dialogo, false,
                 T::Anual, false, SaidaPlanilha);

    const auto C = ListaRelatorios::LC101;
    // Both LC 101 entries need a month, and their Tag is that month.
    t << entrada(C, 0, "rcl", "TImpAnexo3", "ANEXO I", "RCL - Receita Corrente Líquida", L::Automatico, true, T::Mes,
                 false);
    t.last().fabrica = [] { return std::unique_ptr<GeradorRelatorio>(new RelatorioRcl); };
    // Its own window (month list and "Calcular"), opened with the month chosen.
    t << entrada(C, 1, "dtp", "TImpAnexo10", "ANEXO II", "DTP - Despesa Total com Pessoal", L::Dialogo, true,
                 T::Mes, false);
    t.last().fabrica = [] { return std::unique_ptr<GeradorRelatorio>(new RelatorioDtp); };

    // Built apart so that its unit option and factory are set before the row joins the table.
    DefinicaoRelatorio unidades =
        entrada(ListaRelatorios::Utilitarios, 0, "unidades-entidades", "TfrmRelUnidade", "Unidades Orçamentárias",
                "Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes", L::Dialogo, false,
                T::Nenhum, false);
    unidades.opcoes << OpcaoRelatorio{QStringLiteral("unit"), QStringLiteral("CODIGO"),
                                      QStringLiteral("Unidade orçamentária apontada pelo SAGRES (CODLO)"), {}};
    unidades.fabrica = [] { return std::unique_ptr<GeradorRelatorio>(new RelatorioUnidades); };
    t << unidades;
    // The order among these helpers does not matter, because each one touches a different set of
    // names.
    anexosOrcamentarios(t);
    anexoI(t);
    anexosCaixa(t);
    restosEPrevidencia(t);
    extratoETabelas(t);
    return t;
}

}

// exigeMes takes precedence; otherwise annex rows accept a month or a period, and the other lists
// need nothing.
QString DefinicaoRelatorio::necessidade() const
{
    if (exigeMes)
        return QStringLiteral("mês");
    if (lista == ListaRelatorios::Anexos)
        return QStringLiteral("mês ou período");
    return QStringLiteral("nenhum");
}

// Returns the first option with that name, or nullptr; the pointer refers into this entry's own
// list.
const OpcaoRelatorio *DefinicaoRelatorio::opcao(const QString &nomeOpcao) const
{
    for (const OpcaoRelatorio &o : opcoes)
        if (o.nome == nomeOpcao)
            return &o;
    return nullptr;
}

// Example: class "TFrmAnexo_I" gives "TCEPE_FrmAnexo_I.RTM", since the class's first character is
// dropped. Separator rows give empty.
QString DefinicaoRelatorio::arquivoModelo() const
{
    if (classe.isEmpty())
        return {};
    return QStringLiteral("TCEPE_") + classe.mid(1) + QStringLiteral(".RTM");
}

// Built on the first call from any lookup; a function-local static is initialised once, even when
// first calls run concurrently. Within this file, only factories are changed after that, never the
// rows, so the pointers handed out keep pointing at the same entries.
QList<DefinicaoRelatorio> &RegistroRelatorios::tabela()
{
    static QList<DefinicaoRelatorio> t = montaTabela();
    return t;
}

const QList<DefinicaoRelatorio> &RegistroRelatorios::todos()
{
    return tabela();
}

// Keeps table order, which within each list is the order of `entrada`.
QList<const DefinicaoRelatorio *> RegistroRelatorios::lista(ListaRelatorios lista)
{
    QList<const DefinicaoRelatorio *> r;
    for (const DefinicaoRelatorio &d : tabela())
        if (d.lista == lista)
            r << &d;
    return r;
}

// An empty name gives nullptr instead of matching a separator row.
const DefinicaoRelatorio *RegistroRelatorios::porNome(const QString &nome)
{
    if (nome.isEmpty())
        return nullptr;
    for (const DefinicaoRelatorio &d : tabela())
        if (d.nome == nome)
            return &d;
    return nullptr;
}

// Separator rows are found by index too, and their nome is empty.
const DefinicaoRelatorio *RegistroRelatorios::entrada(ListaRelatorios lista, int indice)
{
    for (const DefinicaoRelatorio &d : tabela())
        if (d.lista == lista && d.entrada == indice)
            return &d;
    return nullptr;
}

// Applies to every row with that name; an empty or unknown name changes nothing.
void RegistroRelatorios::defineFabrica(const QString &nome, std::function<std::unique_ptr<GeradorRelatorio>()> fabrica)
{
    for (DefinicaoRelatorio &d : tabela())
        if (!nome.isEmpty() && d.nome == nome)
            d.fabrica = fabrica;
}

// Keeps the replaced factory so it can be restored. With no matching row, m_anterior stays empty
// and nothing is changed.
RegistroRelatorios::Substituicao::Substituicao(const QString &nome,
                                               std::function<std::unique_ptr<GeradorRelatorio>()> fabrica)
    : m_nome(nome)
{
    for (DefinicaoRelatorio &d : tabela())
        if (!nome.isEmpty() && d.nome == nome) {
            m_anterior = d.fabrica;
            d.fabrica = std::move(fabrica);
        }
}

// Restores by name the factory saved at construction. With nested substitutions of one name, each
// destructor puts back the factory that was current when that substitution was made.
RegistroRelatorios::Substituicao::~Substituicao()
{
    for (DefinicaoRelatorio &d : tabela())
        if (!m_nome.isEmpty() && d.nome == m_nome)
            d.fabrica = m_anterior;
}
