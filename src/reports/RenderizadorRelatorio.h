#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class Relatorio;

// Lays a Relatorio out on A4 pages and paints it on any paged device: the
// printer behind the screen preview, a real printer, or a PDF writer.
//
// Every page carries the page header (picture, header lines, title,
// subtitles), the column captions, the captions of the groups that continue
// from the previous page, and the footer with "Página n de m". To know m the
// report is laid out twice: once to count the pages, once to paint them;
// rows are measured one at a time and nothing per row is kept.
class RenderizadorRelatorio
{
public:
    explicit RenderizadorRelatorio(const Relatorio &relatorio) : m_relatorio(relatorio) {}

    // A4 in the report's orientation with 10 mm margins.
    QPageLayout layoutPagina() const;
    // Gives the device that page layout; call it before a painter begins.
    void configuraPagina(QPagedPaintDevice &dispositivo) const;

    // Paints the pages `de` to `ate` (counted from 1; `ate` 0: to the last
    // page) on the device, whose painter is active and which is on its first
    // sheet; returns the number of pages of the whole report, which the
    // footers' "Página n de m" count.
    int desenha(QPainter &pintor, QPagedPaintDevice &dispositivo, int de = 1, int ate = 0) const;
    // The same, beginning and ending a painter of its own; -1 when the
    // painter cannot begin or end (a file that cannot be written).
    int desenha(QPagedPaintDevice &dispositivo, int de = 1, int ate = 0) const;
    // How many pages the report takes on the device, without painting.
    int contaPaginas(const QPagedPaintDevice &dispositivo) const;

private:
    const Relatorio &m_relatorio;
};

// Writes the report to a PDF file (A4, 300 dpi, fonts embedded, text
// extractable) and returns the number of pages. The file is replaced only
// when the whole report was written. Needs a QGuiApplication (the offscreen
// platform serves without a screen). Throws ErroArquivo when the file cannot
// be written, ErroLumar without a QGuiApplication.
int gravaPdf(const Relatorio &relatorio, const QString &caminho);
// Several reports one after the other in one PDF file, each on pages of its
// own and numbering its own pages; the total number of pages.
int gravaPdf(const QList<Relatorio> &relatorios, const QString &caminho);
