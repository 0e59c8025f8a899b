#pragma once

#include "shell/Moeda.h"

#include <QFlags>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A printed report as plain data: what goes at the top of every page, the
// columns, and the body as a sequence of items (detail rows, group captions
// and footers, labelled total rows, paragraphs, page breaks). Report windows
// and the command line fill one from their queries and hand it to
// RenderizadorRelatorio, which lays it out on pages for the preview, a
// printer or a PDF file. Nothing here paints or measures.
//
// Group subtotals and the grand total are summed here, exactly (Moeda), as
// the rows are added: a report with tens of thousands of rows keeps one small
// item per row and nothing else.
class Relatorio
{
public:
    enum class Orientacao { Retrato, Paisagem };

    // How the values of a column are written:
    // Texto   as they stand;
    // Moeda   1.234,56 (thousands dots, decimal comma, `casas` decimals,
    //         rounded half away from zero), from a Moeda, an integer, a double
    //         or a text such as "1234.56";
    // Inteiro digits only, no thousands separator (codes, years, counts);
    // Data    dd/MM/yyyy from a QDate or QDateTime.
    enum class Formato { Texto, Moeda, Inteiro, Data };

    enum class OpcaoLinha {
        Nenhuma = 0x0,
        Negrito = 0x1,      // printed in bold
        ForaDoTotal = 0x2,  // not summed into group subtotals or the grand total
    };
    Q_DECLARE_FLAGS(OpcoesLinha, OpcaoLinha)

    // The rule drawn above a labelled row.
    enum class Traco { Nenhum, Simples, Duplo };

    struct Coluna
    {
        QString titulo;               // "\n" separates the lines of the caption
        double largura = 1.0;         // relative to the other columns
        Formato formato = Formato::Texto;
        bool totaliza = false;        // summed into subtotals and the grand total
        Qt::Alignment alinhamento = {}; // empty: left for text, right for numbers, centred for dates
        int casas = 2;                // decimals of a Moeda column (0 to 4)
        bool negativoEntreParenteses = false; // a negative Moeda as (1.234,56) instead of -1.234,56
    };

    // A caption over several adjacent columns ("Arrecadação" over "No Mês"
    // and "Até o Mês").
    struct FaixaTitulo
    {
        QString texto;
        int primeira = 0;
        int ultima = 0;
    };

    struct LinhaCabecalho
    {
        QString texto;
        bool destaque = false;        // larger and bold (the entity's name)
    };

    struct Assinatura
    {
        QString nome;
        QString cargo;
    };

    enum class TipoItem {
        Detalhe,       // valores: one per column
        Rotulada,      // texto: the label, over the columns before the first value; valores: per column
        InicioGrupo,   // valores: the caption lines (texts); quebraPagina: starts on a new page
        FimGrupo,
        Texto,         // texto: a paragraph across the whole width
        QuebraPagina,
    };

    struct Item
    {
        TipoItem tipo = TipoItem::Detalhe;
        OpcoesLinha opcoes;
        Traco traco = Traco::Nenhum;
        bool quebraPagina = false;
        QString texto;
        QVariantList valores;
    };

    // The page-number text: "Página n de m".
    static QString textoPagina(int pagina, int total);

    // --- top of every page ---------------------------------------------
    void setTitulo(const QString &titulo) { m_titulo = titulo; }
    const QString &titulo() const { return m_titulo; }
    void adicionaSubtitulo(const QString &linha) { m_subtitulos.append(linha); }
    const QStringList &subtitulos() const { return m_subtitulos; }

    void adicionaLinhaCabecalho(const QString &texto, bool destaque = false);
    // The client header read by the caller from CADCLI: "Exercício: " + year
    // (MEXER), the entity's name (CLNT1), its address (ENDERE) and its tax
    // number (CGC), in that order; empty values give no line.
    void adicionaCabecalhoCliente(const QString &exercicio, const QString &clnt1,
                                  const QString &endere, const QString &cgc);
    const QList<LinhaCabecalho> &linhasCabecalho() const { return m_cabecalho; }

    // A picture printed at the left of the page header (may be null).
    void setLogotipo(const QImage &imagem) { m_logotipo = imagem; }
    const QImage &logotipo() const { return m_logotipo; }

    void setOrientacao(Orientacao o) { m_orientacao = o; }
    Orientacao orientacao() const { return m_orientacao; }

    // Text at the left of the page footer; the page number is at its right.
    void setTextoRodape(const QString &texto) { m_textoRodape = texto; }
    const QString &textoRodape() const { return m_textoRodape; }

    // Every other detail row on a light background (restarting in each group).
    void setSombreamentoAlternado(bool ligado) { m_sombreamento = ligado; }
    bool sombreamentoAlternado() const { return m_sombreamento; }

    // --- columns ---------------------------------------------------------
    // Columns are defined before the first row; returns the column's index.
    int adicionaColuna(const Coluna &coluna);
    int adicionaColuna(const QString &titulo, double largura, Formato formato = Formato::Texto,
                       bool totaliza = false);
    const QList<Coluna> &colunas() const { return m_colunas; }
    // The alignment the column is printed with (its own, or the default of its format).
    Qt::Alignment alinhamento(int coluna) const;

    void adicionaFaixaTitulo(const QString &texto, int primeira, int ultima);
    const QList<FaixaTitulo> &faixasTitulo() const { return m_faixas; }

    // A vertical rule before the column, through the captions and the body
    // (the two sides of a balance sheet); -1: none.
    void setDivisoria(int coluna) { m_divisoria = coluna; }
    int divisoria() const { return m_divisoria; }

    // --- body ------------------------------------------------------------
    // A detail row; missing trailing values are empty cells, a null QVariant
    // is an empty cell.
    void adicionaLinha(const QVariantList &valores, OpcoesLinha opcoes = {});
    // Two lists of rows printed beside each other: row i of the left list
    // and row i of the right one make line i; where one list is shorter its
    // cells are blank. The left rows take the first `colunasEsquerda`
    // columns (missing values blank), the right rows the columns after them.
    void adicionaLadoALado(const QList<QVariantList> &esquerda, const QList<QVariantList> &direita,
                           int colunasEsquerda, OpcoesLinha opcoes = {});
    // A row whose label spans the columns before its first value ("Saldo
    // Anterior . . ." with the balance under its column). Never summed.
    void adicionaLinhaRotulo(const QString &rotulo, const QVariantList &valores,
                             OpcoesLinha opcoes = OpcaoLinha::Negrito, Traco traco = Traco::Nenhum);

    // Opens a group (groups nest): its caption lines are printed before its
    // rows and again, marked "(continuação)", at the top of every page it
    // continues on.
    void iniciaGrupo(const QStringList &legenda, bool quebraPagina = false);
    void iniciaGrupo(const QString &legenda, bool quebraPagina = false)
    {
        iniciaGrupo(QStringList{legenda}, quebraPagina);
    }
    // Closes the innermost group: when some column is totalled, a footer row
    // with the label and the group's subtotals. Returns the subtotals (one per
    // column, zero where the column is not totalled); an empty list when no
    // group is open.
    QList<Moeda> fechaGrupo(const QString &rotuloSubtotal = QString());
    int gruposAbertos() const { return int(m_pilhaGrupos.size()); }

    // The summary row with the sums of every totalled column over all the
    // report's counted rows.
    void adicionaTotalGeral(const QString &rotulo);
    // The running sum of a column over all counted rows so far.
    Moeda totalGeral(int coluna) const;

    // A paragraph across the whole width (a closing note); long ones go on
    // over the next page.
    void adicionaTexto(const QString &texto, OpcoesLinha opcoes = {});
    void adicionaQuebraPagina();

    // Signature blocks printed at the very end, side by side.
    void setAssinaturas(const QList<Assinatura> &assinaturas) { m_assinaturas = assinaturas; }
    const QList<Assinatura> &assinaturas() const { return m_assinaturas; }

    const std::vector<Item> &itens() const { return m_itens; }

    // --- formatting --------------------------------------------------------
    // 1.234,56 with `casas` decimals; "-" in front of a negative amount.
    static QString formataMoeda(const Moeda &valor, int casas = 2);
    // A cell's value as a Moeda; ok false for a value that is not a number.
    static Moeda paraMoeda(const QVariant &valor, bool *ok = nullptr);
    // The text a cell of the column prints for the value.
    static QString formata(const QVariant &valor, const Coluna &coluna);
    QString formata(const QVariant &valor, int coluna) const;

private:
    void soma(const QVariantList &valores);

    QString m_titulo;
    QStringList m_subtitulos;
    QList<LinhaCabecalho> m_cabecalho;
    QImage m_logotipo;
    Orientacao m_orientacao = Orientacao::Retrato;
    QString m_textoRodape;
    bool m_sombreamento = false;
    QList<Coluna> m_colunas;
    QList<FaixaTitulo> m_faixas;
    int m_divisoria = -1;
    std::vector<Item> m_itens;
    std::vector<QList<Moeda>> m_pilhaGrupos;
    QList<Moeda> m_totais;
    QList<Assinatura> m_assinaturas;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Relatorio::OpcoesLinha)
