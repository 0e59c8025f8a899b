#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads back a written .xlsx (a zip of XML parts, opened with `unzip -p`):
// the sheets in order, each cell's type, value, number format and bold,
// and the column widths as given to the writer.
class LeitorXlsx
{
public:
    struct Celula
    {
        // "n" number (dates too), "s" shared string, "inlineStr", "str", "b"...
        QString tipo;
        // The number as written, or the text.
        QString valor;
        QString formato; // number format code ("General" when none)
        bool negrito = false;

        bool texto() const { return tipo == u"inlineStr" || tipo == u"s" || tipo == u"str"; }
    };

    explicit LeitorXlsx(const QString &arquivo);

    // Empty when the file is not a readable workbook; `erro` says why.
    bool ok() const { return m_erro.isEmpty(); }
    const QString &erro() const { return m_erro; }

    QStringList folhas() const { return m_nomes; }
    // Cells of a sheet (from 0) by reference ("A1").
    const QMap<QString, Celula> &celulas(int folha) const { return m_folhas.at(folha).celulas; }
    Celula celula(int folha, const QString &ref) const { return m_folhas.at(folha).celulas.value(ref); }
    // The last row that holds a cell.
    int ultimaLinha(int folha) const { return m_folhas.at(folha).ultimaLinha; }
    // The width asked of each column from A (0 when not set).
    QList<double> larguras(int folha) const { return m_folhas.at(folha).larguras; }
    // The values of one row, A to `colunas`, "" where there is no cell.
    QStringList linha(int folha, int numero, int colunas) const;

    static QString coluna(int indice); // 0 -> "A", 26 -> "AA"

private:
    struct Folha
    {
        QMap<QString, Celula> celulas;
        QList<double> larguras;
        int ultimaLinha = 0;
    };
    QByteArray parte(const QString &nome);

    QString m_arquivo;
    QString m_erro;
    QStringList m_nomes;
    QList<Folha> m_folhas;
};
