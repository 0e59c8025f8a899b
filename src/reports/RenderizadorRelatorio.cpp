/*
 * Lays out and paints a Relatorio onto paged devices such as a print preview or a PDF writer.
 * Paginador does all the work in one pass over the report's items: it measures rows, breaks pages
 * and repeats headers and open group captions. It runs once without a painter to count the pages,
 * then again with a painter, so each footer can show the total. RenderizadorRelatorio sets the A4
 * page layout and drives those two passes. gravaPdf writes one or more reports into a single PDF
 * through QSaveFile and commits the file only when painting succeeded.
 */
#include "reports/RenderizadorRelatorio.h"

#include "reports/Relatorio.h"
#include "shell/ErroLumar.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <vector>

namespace {

// Page margins in millimetres, applied through the page layout that layoutPagina builds.
constexpr double MARGEM_MM = 10.0;
// Dots per inch set on the PDF writer; mm() turns every length into device units from the device's
// logical DPI.
constexpr int RESOLUCAO_PDF = 300;
// Vertical space left after each group ends, in millimetres.
constexpr double ESPACO_FIM_GRUPO_MM = 1.5;

// Sizes in points of the report's fonts.
constexpr double PT_CORPO = 8.0;
constexpr double PT_COLUNAS = 7.5;
constexpr double PT_GRUPO = 8.5;
constexpr double PT_CABECALHO = 9.0;
constexpr double PT_DESTAQUE = 11.0;
constexpr double PT_TITULO = 12.0;
constexpr double PT_RODAPE = 7.0;

// Greys from light to darker: alternate row shading, the column caption band and group captions.
const QColor COR_SOMBRA(0xEE, 0xEE, 0xEE);
const QColor COR_COLUNAS(0xE2, 0xE2, 0xE2);
const QColor COR_GRUPO(0xD6, 0xD6, 0xD6);

// Every font of the report comes from here, from a size and a weight, with several sans families
// listed so that one of them is installed.
QFont fonte(double pontos, bool negrito = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    // Unhinted metrics scale with the resolution, so the preview and the PDF
    // break lines and pages in the same places.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Only trailing whitespace is removed and leading indentation is kept, since a wrapped line can
// end in the spaces it broke at.
QString semEspacosFinais(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
}

using Item = Relatorio::Item;
using TipoItem = Relatorio::TipoItem;

// One cell of a measured row: where it goes and its lines of text.
struct Celula
{
    // x and largura span the whole column; the padding is taken off only when painting.
    double x = 0;
    double largura = 0;
    // Offset below the row's top, used to put values under a label that takes a line of its own.
    double dy = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QStringList linhas;
    double reducao = 1.0; // a number too wide for its column prints smaller
};

struct Medida
{
    std::vector<Celula> celulas;
    // Full height of the row: topo, the tallest cell's lines, and padding above and below.
    double altura = 0;
    double topo = 0;    // space above the text (for the rule of a total row)
};

// One run over the report: lays every item out, starts pages as they fill
// and, when it has a painter, paints them. The counting run and the painting
// run take the same decisions, so the page count of the first is the page
// count of the second.
class Paginador
{
public:
    // Everything that depends only on the device (size, DPI, column positions, header height) is
    // computed once here and shared by the counting and the painting run.
    Paginador(const Relatorio &relatorio, const QPaintDevice &dispositivo)
        : m_rel(relatorio), m_disp(dispositivo)
    {
        m_dpi = dispositivo.logicalDpiY();
        m_largura = dispositivo.width();
        m_altura = dispositivo.height();
        // Paddings and rule widths are given in millimetres and turned into device units, so they
        // look the same at any resolution.
        m_padH = mm(0.8);
        m_padV = mm(0.35);
        m_traco = mm(0.2);
        m_rodape = mm(6.0);
        calculaColunas();
        // The header is measured without painting; its height is where every page's body starts.
        m_alturaCabecalho = cabecalho(nullptr);
    }

    // Counting run: no painter, no device and total 0; it returns the number of pages.
    int conta() { return percorre(nullptr, nullptr, 0, 0, 0); }
    // Paints pages de to ate (1-based; ate 0: to the last).
    void pinta(QPainter &pintor, QPagedPaintDevice &dispositivo, int total, int de, int ate)
    {
        // A start page below 1 is raised to 1. The total passed in is the counting run's result,
        // and the footers show it.
        percorre(&pintor, &dispositivo, total, qMax(1, de), ate > 0 ? ate : total);
    }

private:
    // Millimetres to device units at the device's vertical DPI; for example, 10 mm at 300 dpi is
    // about 118 units.
    double mm(double v) const { return v * m_dpi / 25.4; }

    double espacoLinha(const QFont &f) const { return QFontMetricsF(f, &m_disp).lineSpacing(); }

    // Each hard line break starts a paragraph. A paragraph that is empty, fits the width, or has
    // no usable width stays whole. Any other paragraph is wrapped by QTextLayout at word
    // boundaries, or anywhere when one word is wider than the line. An empty text gives no lines
    // at all.
    QStringList quebra(const QString &texto, const QFont &f, double largura) const
    {
        QStringList linhas;
        if (texto.isEmpty())
            return linhas;
        const QFontMetricsF fm(f, &m_disp);
        QString limpo = texto;
        // Carriage returns are dropped so that CRLF text splits only on LF.
        limpo.remove(QLatin1Char('\r'));
        const QStringList paragrafos = limpo.split(QLatin1Char('\n'));
        for (const QString &p : paragrafos) {
            if (p.isEmpty() || largura <= 0 || fm.horizontalAdvance(p) <= largura) {
                linhas.append(p);
                continue;
            }
            QTextLayout layout(p, f, &m_disp);
            QTextOption opcao;
            opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opcao);
            layout.beginLayout();
            for (;;) {
                QTextLine linha = layout.createLine();
                if (!linha.isValid())
                    break;
                linha.setLineWidth(largura);
                linhas.append(semEspacosFinais(p.mid(linha.textStart(), linha.textLength())));
            }
            layout.endLayout();
        }
        return linhas;
    }

    // The page width is shared among the columns in proportion to their declared widths, with
    // negative widths counted as 0. For example, widths 3.0 and 1.0 on a 2000-unit page give 1500
    // and 500.
    void calculaColunas()
    {
        const QList<Relatorio::Coluna> &colunas = m_rel.colunas();
        double soma = 0;
        for (const Relatorio::Coluna &c : colunas)
            soma += qMax(0.0, c.largura);
        double x = 0;
        for (const Relatorio::Coluna &c : colunas) {
            // When all widths are 0, each column gets an equal share. With no columns the loop
            // never runs, so the division by size is not reached.
            const double w = soma > 0 ? m_largura * qMax(0.0, c.largura) / soma : m_largura / colunas.size();
            m_xColuna.push_back(x);
            m_wColuna.push_back(w);
            x += w;
        }
        // The caption band is drawn only when some column caption or spanning caption has text.
        m_temTitulos = false;
        for (const Relatorio::Coluna &c : colunas)
            m_temTitulos = m_temTitulos || !c.titulo.isEmpty();
        m_temTitulos = m_temTitulos || !m_rel.faixasTitulo().isEmpty();
    }

    // The logo is scaled to 18 mm high but never wider than 35 mm. For example, a 400×200 image
    // would be 36 mm wide and is held to 35 mm.
    double larguraLogo() const
    {
        const QImage &logo = m_rel.logotipo();
        if (logo.isNull() || logo.height() <= 0)
            return 0;
        const double h = mm(18.0);
        return qMin(mm(35.0), h * logo.width() / logo.height());
    }

    // --- page header ---------------------------------------------------

    // Lays out (and with a painter paints) the page header; returns its height.
    double cabecalho(QPainter *p)
    {
        const double logo = larguraLogo();
        // The text is indented by the logo's width plus 3 mm on both sides, so the centred lines
        // stay centred on the page and clear the logo.
        const double margemTexto = logo > 0 ? logo + mm(3.0) : 0;
        const double x = margemTexto;
        const double w = m_largura - 2 * margemTexto;
        double y = 0;
        if (p)
            p->setPen(Qt::black);

        // Wraps a text within the narrowed width and advances y one line per wrapped line. It
        // paints only when given a painter, so measuring and painting move y by the same amount.
        auto linhaCentrada = [&](const QString &texto, const QFont &f) {
            const double lh = espacoLinha(f);
            for (const QString &l : quebra(texto, f, w)) {
                if (p) {
                    p->setFont(f);
                    p->drawText(QRectF(x, y, w, lh), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, l);
                }
                y += lh;
            }
        };

        for (const Relatorio::LinhaCabecalho &l : m_rel.linhasCabecalho())
            linhaCentrada(l.texto, l.destaque ? fonte(PT_DESTAQUE, true) : fonte(PT_CABECALHO));
        if (!m_rel.titulo().isEmpty()) {
            // A small gap separates the title from the header lines, and only when there are
            // header lines above it.
            if (!m_rel.linhasCabecalho().isEmpty())
                y += mm(1.5);
            linhaCentrada(m_rel.titulo(), fonte(PT_TITULO, true));
        }
        for (const QString &s : m_rel.subtitulos())
            linhaCentrada(s, fonte(PT_CABECALHO));

        if (logo > 0) {
            // The height follows from the possibly capped width at the image's proportions (35 mm
            // wide for 400×200 gives 17.5 mm). The header is then at least as tall as the logo.
            const double hLogo = logo * m_rel.logotipo().height() / m_rel.logotipo().width();
            if (p)
                p->drawImage(QRectF(0, 0, logo, hLogo), m_rel.logotipo());
            y = qMax(y, hLogo);
        }
        // A gap, then a rule 1.5 times the normal width, then a further gap that is counted in the
        // returned height.
        y += mm(1.2);
        if (p) {
            p->setPen(QPen(Qt::black, m_traco * 1.5));
            p->drawLine(QPointF(0, y), QPointF(m_largura, y));
        }
        return y + mm(1.5);
    }

    // The column captions (and the captions over several columns) at y;
    // returns their height, 0 when no column has a caption.
    double titulosColunas(QPainter *p, double y0)
    {
        // When there are no captions, no band is drawn and the body starts right under the header.
        if (!m_temTitulos)
            return 0;
        const QFont f = fonte(PT_COLUNAS, true);
        const double lh = espacoLinha(f);
        double y = y0;
        const QList<Relatorio::Coluna> &colunas = m_rel.colunas();

        double hFaixas = 0;
        if (!m_rel.faixasTitulo().isEmpty()) {
            // All spanning captions share one band sized for the caption with the most lines, and
            // the band has at least one line.
            int maxLinhas = 1;
            for (const Relatorio::FaixaTitulo &fx : m_rel.faixasTitulo()) {
                const auto [x, w] = extensao(fx.primeira, fx.ultima);
                maxLinhas = qMax(maxLinhas, int(quebra(fx.texto, f, w - 2 * m_padH).size()));
            }
            hFaixas = maxLinhas * lh + 2 * m_padV;
        }

        int maxLinhas = 1;
        std::vector<QStringList> titulos;
        for (int i = 0; i < colunas.size(); ++i) {
            titulos.push_back(quebra(colunas.at(i).titulo, f, m_wColuna[i] - 2 * m_padH));
            maxLinhas = qMax(maxLinhas, int(titulos.back().size()));
        }
        // Column captions likewise take the height of the column with the most wrapped lines.
        const double hTitulos = maxLinhas * lh + 2 * m_padV;
        const double total = hFaixas + hTitulos;

        if (p) {
            p->fillRect(QRectF(0, y, m_largura, total), COR_COLUNAS);
            p->setFont(f);
            p->setPen(QPen(Qt::black, m_traco));
            for (const Relatorio::FaixaTitulo &fx : m_rel.faixasTitulo()) {
                const auto [x, w] = extensao(fx.primeira, fx.ultima);
                double yl = y + m_padV;
                for (const QString &l : quebra(fx.texto, f, w - 2 * m_padH)) {
                    p->drawText(QRectF(x + m_padH, yl, w - 2 * m_padH, lh),
                                Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, l);
                    yl += lh;
                }
                // A short rule under each spanning caption, inset by the padding, shows which
                // columns it covers.
                p->drawLine(QPointF(x + m_padH, y + hFaixas), QPointF(x + w - m_padH, y + hFaixas));
            }
            const double yt = y + hFaixas;
            for (int i = 0; i < colunas.size(); ++i) {
                // Captions sit at the bottom of the band, next to the values.
                double yl = yt + m_padV + (maxLinhas - titulos[i].size()) * lh;
                for (const QString &l : titulos[i]) {
                    p->drawText(QRectF(m_xColuna[i] + m_padH, yl, m_wColuna[i] - 2 * m_padH, lh),
                                m_rel.alinhamento(i) | Qt::AlignVCenter | Qt::TextDontClip, l);
                    yl += lh;
                }
            }
            // Rules above and below the whole band. The divider runs 0.6 mm past the band, which
            // is the same gap added to the returned height.
            p->drawLine(QPointF(0, y), QPointF(m_largura, y));
            p->drawLine(QPointF(0, y + total), QPointF(m_largura, y + total));
            divisoria(*p, y, y + total + mm(0.6));
        }
        return total + mm(0.6);
    }

    // Returns x and width of a run of columns. Indexes are clamped to the table, and ultima is
    // kept at or after primeira; with 4 columns, 2 to 9 covers columns 2 and 3. With no columns
    // the full width is returned.
    std::pair<double, double> extensao(int primeira, int ultima) const
    {
        const int n = int(m_xColuna.size());
        if (n == 0)
            return {0, m_largura};
        primeira = qBound(0, primeira, n - 1);
        ultima = qBound(primeira, ultima, n - 1);
        return {m_xColuna[primeira], m_xColuna[ultima] + m_wColuna[ultima] - m_xColuna[primeira]};
    }

    // The footer sits in the last 6 mm of the page: a rule, the optional left text, and the page
    // text on the right. Nothing happens while counting.
    void rodape(QPainter *p, int pagina, int total)
    {
        if (!p)
            return;
        const double y = m_altura - m_rodape + mm(1.5);
        p->setPen(QPen(Qt::black, m_traco));
        p->drawLine(QPointF(0, y), QPointF(m_largura, y));
        const QFont f = fonte(PT_RODAPE);
        const double lh = espacoLinha(f);
        p->setFont(f);
        const QRectF area(0, y + mm(0.8), m_largura, lh);
        if (!m_rel.textoRodape().isEmpty())
            p->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_rel.textoRodape());
        p->drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, Relatorio::textoPagina(pagina, total));
    }

    // --- body items ----------------------------------------------------

    QFont fonteLinha(const Item &item) const
    {
        // Only the bold option changes a row's font; the size is always PT_CORPO.
        return fonte(PT_CORPO, item.opcoes.testFlag(Relatorio::OpcaoLinha::Negrito));
    }

    // Formats every value for its column and finds the first column with a value. It builds one
    // cell per non-empty value, plus a label cell for a labelled row. The height is the tallest
    // cell's lines plus topo and padding, and never less than one line.
    Medida medeLinha(const Item &item) const
    {
        Medida m;
        const QFont f = fonteLinha(item);
        const double lh = espacoLinha(f);
        const int n = int(m_xColuna.size());

        std::vector<QString> textos(n);
        int primeiroValor = n;
        // Values beyond the column count are ignored. Missing values leave empty texts, which get
        // no cell.
        for (int i = 0; i < n && i < item.valores.size(); ++i) {
            textos[i] = m_rel.formata(item.valores.at(i), i);
            if (!textos[i].isEmpty() && primeiroValor == n)
                primeiroValor = i;
        }

        double dyValores = 0;
        double alturaTexto = 0;
        if (item.tipo == TipoItem::Rotulada && !item.texto.isEmpty()) {
            // The label spans the columns before the first value; with a value
            // in the first column it takes a line of its own.
            Celula rotulo;
            rotulo.alinhamento = Qt::AlignLeft;
            rotulo.x = 0;
            // The label runs up to where the first value starts. It takes the full width when
            // there is no value or when the first value is in column 0.
            rotulo.largura = primeiroValor > 0 && primeiroValor < n ? m_xColuna[primeiroValor] : m_largura;
            rotulo.linhas = quebra(item.texto, f, rotulo.largura - 2 * m_padH);
            alturaTexto = rotulo.linhas.size() * lh;
            // Values are then shifted down by the label's height.
            if (primeiroValor == 0)
                dyValores = alturaTexto;
            m.celulas.push_back(std::move(rotulo));
        }
        for (int i = 0; i < n; ++i) {
            if (textos[i].isEmpty())
                continue;
            Celula c;
            c.x = m_xColuna[i];
            c.largura = m_wColuna[i];
            c.dy = dyValores;
            c.alinhamento = m_rel.alinhamento(i);
            const double util = m_wColuna[i] - 2 * m_padH;
            // A column with a non-text format counts as a number, unless its text holds a line
            // break.
            const bool numero = m_rel.colunas().at(i).formato != Relatorio::Formato::Texto
                    && !textos[i].contains(QLatin1Char('\n'));
            const double avanco = numero ? QFontMetricsF(f, &m_disp).horizontalAdvance(textos[i]) : 0;
            if (numero && avanco > util && util > 0) {
                // Numbers and dates are never split over lines: a digit on a
                // line of its own would read as another value.
                c.reducao = qMax(0.5, util / avanco);
                c.linhas = QStringList{textos[i]};
            } else {
                c.linhas = quebra(textos[i], f, util);
            }
            alturaTexto = qMax(alturaTexto, dyValores + c.linhas.size() * lh);
            m.celulas.push_back(std::move(c));
        }
        if (alturaTexto < lh)
            alturaTexto = lh;
        // A rule over a labelled row adds space above the text: 1.2 mm for a double rule, 0.5 mm
        // for a single one.
        if (item.tipo == TipoItem::Rotulada && item.traco != Relatorio::Traco::Nenhum)
            m.topo = item.traco == Relatorio::Traco::Duplo ? mm(1.2) : mm(0.5);
        m.altura = m.topo + alturaTexto + 2 * m_padV;
        return m;
    }

    // The rule between the two sides, from y0 to y1.
    void divisoria(QPainter &p, double y0, double y1) const
    {
        // The divider index names the column whose left edge gets the rule; 0 or an index outside
        // the table draws nothing.
        const int d = m_rel.divisoria();
        if (d <= 0 || d >= int(m_xColuna.size()))
            return;
        p.setPen(QPen(Qt::black, m_traco));
        p.drawLine(QPointF(m_xColuna[d], y0), QPointF(m_xColuna[d], y1));
    }

    void pintaLinha(QPainter &p, const Item &item, const Medida &m, double y, bool sombra)
    {
        // The shading covers the full width and the row's full height, topo included.
        if (sombra)
            p.fillRect(QRectF(0, y, m_largura, m.altura), COR_SOMBRA);
        divisoria(p, y, y + m.altura);
        if (item.tipo == TipoItem::Rotulada && item.traco != Relatorio::Traco::Nenhum) {
            p.setPen(QPen(Qt::black, m_traco));
            if (item.traco == Relatorio::Traco::Duplo) {
                // A double rule is two full-width lines three rule widths apart (0.2 and 0.8 mm
                // down), inside the 1.2 mm topo.
                p.drawLine(QPointF(0, y + m_traco), QPointF(m_largura, y + m_traco));
                p.drawLine(QPointF(0, y + m_traco * 4), QPointF(m_largura, y + m_traco * 4));
            } else {
                // Over the values only: the subtotals read as sums of their columns.
                const auto [x0, x1] = extensaoValores(item, m);
                p.drawLine(QPointF(x0, y + m_traco), QPointF(x1, y + m_traco));
            }
        }
        const QFont f = fonteLinha(item);
        const double lh = espacoLinha(f);
        p.setFont(f);
        p.setPen(Qt::black);
        for (const Celula &c : m.celulas) {
            // A reduced cell paints with a smaller copy of the font, and the row's font is
            // restored after it, so the next cell is unaffected.
            if (c.reducao < 1.0) {
                QFont menor = f;
                menor.setPointSizeF(f.pointSizeF() * c.reducao);
                p.setFont(menor);
            }
            // Text starts below topo and the padding, plus dy for values under a label.
            double yl = y + m.topo + m_padV + c.dy;
            for (const QString &l : c.linhas) {
                p.drawText(QRectF(c.x + m_padH, yl, c.largura - 2 * m_padH, lh),
                           c.alinhamento | Qt::AlignVCenter | Qt::TextDontClip, l);
                yl += lh;
            }
            if (c.reducao < 1.0)
                p.setFont(f);
        }
    }

    // The span runs from the first value cell to the right edge of the last one. The label cell is
    // pushed first, so it is skipped. Cells are pushed in column order, so the last cell is the
    // rightmost. With no value cells the full width is used.
    std::pair<double, double> extensaoValores(const Item &item, const Medida &m) const
    {
        const bool temRotulo = item.tipo == TipoItem::Rotulada && !item.texto.isEmpty();
        const size_t primeira = temRotulo ? 1 : 0;
        if (m.celulas.size() <= primeira)
            return {0, m_largura};
        const Celula &ultima = m.celulas.back();
        return {m.celulas[primeira].x, ultima.x + ultima.largura};
    }

    // A group's caption has one line per value, each converted to text.
    QStringList legenda(const Item &item) const
    {
        QStringList linhas;
        for (const QVariant &v : item.valores)
            linhas.append(v.toString());
        return linhas;
    }

    // Each nesting level indents a group caption by 3 mm.
    double recuo(int nivel) const { return nivel * mm(3.0); }

    // The caption of a group at the given nesting level; returns its height.
    double pintaLegenda(QPainter *p, const QStringList &linhas, int nivel, double y, bool continuacao)
    {
        const QFont f = fonte(PT_GRUPO, true);
        const double lh = espacoLinha(f);
        const double x = recuo(nivel);
        const double w = m_largura - x;
        std::vector<QStringList> quebradas;
        int total = 0;
        for (int i = 0; i < linhas.size(); ++i) {
            QString texto = linhas.at(i);
            // When a caption repeats at the top of a new page, only its first line gets the
            // continuation mark.
            if (continuacao && i == 0)
                texto += QStringLiteral(" (continuação)");
            quebradas.push_back(quebra(texto, f, w - 2 * m_padH));
            total += int(quebradas.back().size());
        }
        // A caption with no text takes no space.
        if (total == 0)
            return 0;
        const double h = total * lh + 2 * m_padV;
        if (p) {
            // The grey band starts 0.4 mm below y, and the returned height adds 0.8 mm, which
            // leaves 0.4 mm under the band too.
            p->fillRect(QRectF(x, y + mm(0.4), w, h), COR_GRUPO);
            p->setFont(f);
            p->setPen(Qt::black);
            double yl = y + mm(0.4) + m_padV;
            for (const QStringList &ls : quebradas) {
                for (const QString &l : ls) {
                    p->drawText(QRectF(x + m_padH, yl, w - 2 * m_padH, lh), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, l);
                    yl += lh;
                }
            }
        }
        return h + mm(0.8);
    }

    // Height of an item that goes on one page as a whole (0 for the others).
    double alturaItem(const Item &item, int nivel)
    {
        // Texts, page breaks and group ends are not kept together as one block, so they count as 0
        // here.
        switch (item.tipo) {
        case TipoItem::Detalhe:
        case TipoItem::Rotulada:
            return medeLinha(item).altura;
        case TipoItem::InicioGrupo:
            return pintaLegenda(nullptr, legenda(item), nivel, 0, false);
        default:
            return 0;
        }
    }

    // A group's caption is not left alone at the foot of a page: what must
    // fit with it is every caption that opens right after it and the first row.
    double alturaComSeguintes(size_t indice, int nivel)
    {
        const std::vector<Item> &itens = m_rel.itens();
        double h = alturaItem(itens[indice], nivel);
        for (size_t j = indice + 1; j < itens.size(); ++j) {
            const Item &seguinte = itens[j];
            if (seguinte.tipo == TipoItem::InicioGrupo) {
                // A nested group that forces a page break will start its own page, so it is not
                // counted.
                if (seguinte.quebraPagina)
                    break;
                // Each further caption opens one level deeper, so ++nivel gives its indentation.
                h += alturaItem(seguinte, ++nivel);
                continue;
            }
            if (seguinte.tipo == TipoItem::Detalhe || seguinte.tipo == TipoItem::Rotulada)
                h += alturaItem(seguinte, nivel);
            // The walk stops at the first row or any other item. Caption A, then caption B, then a
            // row gives the sum of all three.
            break;
        }
        return h;
    }

    // The footer rows that follow a group's last row (subtotals, closing
    // balances, the grand total): they go on the same page as that row, so
    // that no page holds a total without one of the rows it sums.
    double alturaRodapesSeguintes(size_t indice) const
    {
        const std::vector<Item> &itens = m_rel.itens();
        double h = 0;
        for (size_t j = indice + 1; j < itens.size(); ++j) {
            // Only labelled rows and group ends are counted, and the walk stops at anything else.
            // So a detail row followed by another detail row adds nothing, and only the last row
            // of a run reserves room for the totals. The group-end gap is the same 1.5 mm the run
            // adds.
            if (itens[j].tipo == TipoItem::Rotulada)
                h += medeLinha(itens[j]).altura;
            else if (itens[j].tipo == TipoItem::FimGrupo)
                h += ESPACO_FIM_GRUPO_MM * m_dpi / 25.4;
            else
                break;
        }
        return h;
    }

    // --- the run -------------------------------------------------------

    int percorre(QPainter *p, QPagedPaintDevice *dispositivo, int total, int de, int ate)
    {
        // All run state is reset here, so the same Paginador can count and then paint with
        // identical decisions.
        m_pagina = 0;
        m_pintadas = 0;
        m_abertos.clear();
        m_alternancia = 0;
        m_pintor = p;
        m_p = nullptr;
        m_de = de;
        m_ate = ate;
        m_dispositivo = dispositivo;
        m_total = total;
        // The body stops where the footer begins.
        m_limite = m_altura - m_rodape;
        // The first page is opened before any item, so even an empty report has one page.
        novaPagina();

        const std::vector<Item> &itens = m_rel.itens();
        for (size_t i = 0; i < itens.size(); ++i) {
            const Item &item = itens[i];
            switch (item.tipo) {
            case TipoItem::Detalhe:
            case TipoItem::Rotulada: {
                const Medida m = medeLinha(item);
                // Only detail rows pull the following totals along; the totals then fit in the
                // room the last row left.
                const double junto = item.tipo == TipoItem::Detalhe ? alturaRodapesSeguintes(i) : 0;
                // A page is broken only when the body already holds something. An item taller than
                // a page is therefore placed anyway, instead of producing empty pages.
                if (m_y + m.altura + junto > m_limite && !m_corpoVazio)
                    novaPagina();
                // The alternation counts detail rows only and restarts at each group, so the
                // second, fourth and later even rows of a group are shaded.
                const bool sombra = item.tipo == TipoItem::Detalhe && m_rel.sombreamentoAlternado()
                        && (m_alternancia++ % 2 == 1);
                if (m_p)
                    pintaLinha(*m_p, item, m, m_y, sombra);
                m_y += m.altura;
                m_corpoVazio = false;
                break;
            }
            case TipoItem::InicioGrupo: {
                const int nivel = int(m_abertos.size());
                // A forced break on a group always applies. Otherwise the caption moves to a new
                // page when it does not fit together with the captions and first row that follow
                // it.
                if (item.quebraPagina && !m_corpoVazio)
                    novaPagina();
                else if (m_y + alturaComSeguintes(i, nivel) > m_limite && !m_corpoVazio)
                    novaPagina();
                m_y += pintaLegenda(m_p, legenda(item), nivel, m_y, false);
                // The group stays open until its FimGrupo, so its caption repeats at the top of
                // each page it continues onto.
                m_abertos.push_back(i);
                m_alternancia = 0;
                m_corpoVazio = false;
                break;
            }
            case TipoItem::FimGrupo:
                // A group end with no open group only adds the gap.
                if (!m_abertos.empty())
                    m_abertos.pop_back();
                m_y += mm(ESPACO_FIM_GRUPO_MM);
                break;
            case TipoItem::Texto: {
                const QFont f = fonteLinha(item);
                const double lh = espacoLinha(f);
                // A note starts 1 mm below the previous item.
                m_y += mm(1.0);
                // Line by line, so that a long note goes on over the next page.
                for (const QString &l : quebra(item.texto, f, m_largura - 2 * m_padH)) {
                    if (m_y + lh > m_limite && !m_corpoVazio)
                        novaPagina();
                    if (m_p) {
                        m_p->setFont(f);
                        m_p->setPen(Qt::black);
                        m_p->drawText(QRectF(m_padH, m_y, m_largura - 2 * m_padH, lh),
                                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, l);
                    }
                    m_y += lh;
                    m_corpoVazio = false;
                }
                break;
            }
            case TipoItem::QuebraPagina:
                // A break on an empty body is ignored, so consecutive breaks do not make blank
                // pages.
                if (!m_corpoVazio)
                    novaPagina();
                break;
            }
        }
        // Signatures come after all items, on the last page or on new pages if they do not fit.
        assinaturas();
        if (m_p)
            m_p->setClipping(false);
        // This run's page count. The decisions never depend on the painter, so it is the same in
        // both runs.
        return m_pagina;
    }

    // Opens a page: decides whether it is painted, paints header and footer, places the column
    // captions, clips the body above the footer, and repeats the captions of open groups.
    void novaPagina()
    {
        if (m_p)
            m_p->setClipping(false);
        ++m_pagina;
        // Pages outside the range asked for are laid out but not painted.
        m_p = m_pintor && m_pagina >= m_de && m_pagina <= m_ate ? m_pintor : nullptr;
        if (m_p) {
            // The device already has a page when painting starts, so newPage is called only from
            // the second painted page on. Between reports, gravaPdf adds that page itself.
            if (m_pintadas > 0)
                m_dispositivo->newPage();
            ++m_pintadas;
            cabecalho(m_p);
            rodape(m_p, m_pagina, m_total);
        }
        m_y = m_alturaCabecalho;
        m_y += titulosColunas(m_p, m_y);
        // The clip runs from below the caption band down to the footer, so body text never paints
        // over the footer.
        if (m_p)
            m_p->setClipRect(QRectF(0, m_y, m_largura, m_limite - m_y));
        // The groups that go on from the previous page say so at its top.
        for (size_t nivel = 0; nivel < m_abertos.size(); ++nivel)
            m_y += pintaLegenda(m_p, legenda(m_rel.itens()[m_abertos[nivel]]), int(nivel), m_y, true);
        // Repeated captions do not count as body content, so the next item is placed on this page
        // even when it is taller than the space left.
        m_corpoVazio = true;
    }

    // Places signature blocks, up to three per line, each an equal share of the width but at most
    // 80 mm. Each block has 16 mm to sign above a rule, then the name in bold and the role. Five
    // signatures give a line of three and a centred line of two.
    void assinaturas()
    {
        const QList<Relatorio::Assinatura> &lista = m_rel.assinaturas();
        if (lista.isEmpty())
            return;
        const QFont fNome = fonte(PT_CORPO, true);
        const QFont fCargo = fonte(PT_CORPO);
        const double lh = espacoLinha(fNome);
        const int porLinha = qMin(3, int(lista.size()));
        const double wBloco = qMin(m_largura / porLinha, mm(80.0));
        const double hBloco = mm(16.0) + 2 * lh + mm(1.0);
        for (int inicio = 0; inicio < lista.size(); inicio += porLinha) {
            if (m_y + hBloco > m_limite && !m_corpoVazio)
                novaPagina();
            const int nesta = qMin(porLinha, int(lista.size()) - inicio);
            // A short last line of blocks is centred under the others.
            const double x0 = (m_largura - nesta * wBloco) / 2;
            // When the page is not painted, the loop is skipped but y still advances, which keeps
            // counting and painting in step.
            for (int k = 0; k < nesta && m_p; ++k) {
                const Relatorio::Assinatura &a = lista.at(inicio + k);
                const double x = x0 + k * wBloco;
                const double yLinha = m_y + mm(16.0);
                m_p->setPen(QPen(Qt::black, m_traco));
                m_p->drawLine(QPointF(x + wBloco * 0.1, yLinha), QPointF(x + wBloco * 0.9, yLinha));
                m_p->setFont(fNome);
                m_p->drawText(QRectF(x, yLinha + mm(0.5), wBloco, lh), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, a.nome);
                m_p->setFont(fCargo);
                m_p->drawText(QRectF(x, yLinha + mm(0.5) + lh, wBloco, lh), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, a.cargo);
            }
            m_y += hBloco;
            m_corpoVazio = false;
        }
    }

    const Relatorio &m_rel;
    const QPaintDevice &m_disp;
    double m_dpi = 300;
    double m_largura = 0;
    double m_altura = 0;
    double m_padH = 0;
    double m_padV = 0;
    double m_traco = 0;
    double m_rodape = 0;
    double m_alturaCabecalho = 0;
    bool m_temTitulos = false;
    std::vector<double> m_xColuna;
    std::vector<double> m_wColuna;

    // State of one run.
    QPainter *m_pintor = nullptr;   // null in the counting run
    QPainter *m_p = nullptr;        // the painter while on a page that is painted
    // The range of pages to paint, 1-based and inclusive.
    int m_de = 0;
    int m_ate = 0;
    // The number of pages painted so far in this run; it decides whether the device needs newPage.
    int m_pintadas = 0;
    QPagedPaintDevice *m_dispositivo = nullptr;
    int m_total = 0;
    int m_pagina = 0;
    double m_y = 0;
    double m_limite = 0;
    // True while the current page's body holds nothing; every page break checks it.
    bool m_corpoVazio = true;
    // Counts detail rows since the last group start, for the shading.
    int m_alternancia = 0;
    // Indexes of the open groups' start items, outermost first.
    std::vector<size_t> m_abertos;
};

}

// A4 with 10 mm margins on every side, in landscape only when the report asks for it.
QPageLayout RenderizadorRelatorio::layoutPagina() const
{
    const auto orientacao = m_relatorio.orientacao() == Relatorio::Orientacao::Paisagem
            ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(QPageSize::A4), orientacao,
                       QMarginsF(MARGEM_MM, MARGEM_MM, MARGEM_MM, MARGEM_MM), QPageLayout::Millimeter);
}

void RenderizadorRelatorio::configuraPagina(QPagedPaintDevice &dispositivo) const
{
    dispositivo.setPageLayout(layoutPagina());
}

// Counts with the device's current size and DPI, so the device's page layout has to be set before
// counting.
int RenderizadorRelatorio::contaPaginas(const QPagedPaintDevice &dispositivo) const
{
    Paginador paginador(m_relatorio, dispositivo);
    return paginador.conta();
}

// Counts first so the footers know the total, then paints the requested range with the caller's
// painter and restores its state. It returns the total page count, not the number of pages
// painted.
int RenderizadorRelatorio::desenha(QPainter &pintor, QPagedPaintDevice &dispositivo, int de, int ate) const
{
    Paginador paginador(m_relatorio, dispositivo);
    const int total = paginador.conta();
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    paginador.pinta(pintor, dispositivo, total, de, ate);
    pintor.restore();
    return total;
}

// Opens its own painter on the device; returns -1 when the painter cannot begin or end.
int RenderizadorRelatorio::desenha(QPagedPaintDevice &dispositivo, int de, int ate) const
{
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return -1;
    const int paginas = desenha(pintor, dispositivo, de, ate);
    if (!pintor.end())
        return -1;
    return paginas;
}

int gravaPdf(const Relatorio &relatorio, const QString &caminho)
{
    return gravaPdf(QList<Relatorio>{relatorio}, caminho);
}

int gravaPdf(const QList<Relatorio> &relatorios, const QString &caminho)
{
    // Fonts and text layout need a GUI application object, so without one the call throws before
    // any file is touched.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw ErroLumar(QStringLiteral("A geração de relatórios em PDF precisa de uma aplicação gráfica (QGuiApplication)."));

    const QString mensagem = QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(caminho));
    // QSaveFile writes to a temporary file, so the target is replaced only on commit and is left
    // as it was after any failure.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroArquivo(mensagem + QStringLiteral(": ") + arquivo.errorString(), caminho);

    int paginas = -1;
    {
        // The writer is scoped so that it is destroyed before the file is committed or cancelled.
        QPdfWriter escritor(&arquivo);
        escritor.setResolution(RESOLUCAO_PDF);
        escritor.setTitle(relatorios.isEmpty() ? QString() : relatorios.first().titulo());
        escritor.setCreator(QStringLiteral("Lumar"));
        if (relatorios.isEmpty()) {
            // An empty list still gives a one-page PDF drawn from an empty report.
            paginas = RenderizadorRelatorio(Relatorio()).desenha(escritor);
        } else {
            // The first report's layout is set before the painter begins. Each later report
            // switches the layout just before its own newPage.
            RenderizadorRelatorio(relatorios.first()).configuraPagina(escritor);
            QPainter pintor;
            if (pintor.begin(&escritor)) {
                paginas = 0;
                for (qsizetype i = 0; i < relatorios.size(); ++i) {
                    RenderizadorRelatorio renderizador(relatorios[i]);
                    if (i > 0) {
                        escritor.setPageLayout(renderizador.layoutPagina());
                        // Each later report starts on a fresh page with its own orientation,
                        // because the renderer calls newPage only between its own pages.
                        escritor.newPage();
                    }
                    // Page counts add up across reports, while each report's footers number only
                    // its own pages.
                    paginas += renderizador.desenha(pintor, escritor);
                }
                // A painter that fails to end marks the whole write as failed.
                if (!pintor.end())
                    paginas = -1;
            }
        }
    }
    // Any failure cancels the temporary file, so no partial PDF replaces the target.
    if (paginas < 0) {
        arquivo.cancelWriting();
        throw ErroArquivo(mensagem, caminho);
    }
    if (!arquivo.commit())
        throw ErroArquivo(mensagem + QStringLiteral(": ") + arquivo.errorString(), caminho);
    return paginas;
}
