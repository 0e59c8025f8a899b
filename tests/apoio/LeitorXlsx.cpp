#include "LeitorXlsx.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// The built-in number formats the writer uses.
QString formatoEmbutido(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 14:
        return QStringLiteral("m/d/yyyy");
    default:
        return QStringLiteral("#%1").arg(id);
    }
}

}

QString LeitorXlsx::coluna(int indice)
{
    QString s;
    ++indice;
    while (indice > 0) {
        const int r = (indice - 1) % 26;
        s.prepend(QChar(char16_t('A' + r)));
        indice = (indice - 1) / 26;
    }
    return s;
}

QByteArray LeitorXlsx::parte(const QString &nome)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), m_arquivo, nome});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("unzip %1 %2: %3").arg(m_arquivo, nome, QString::fromLocal8Bit(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

LeitorXlsx::LeitorXlsx(const QString &arquivo) : m_arquivo(arquivo)
{
    // Styles: each xf's number format and bold font.
    QMap<int, QString> formatos;
    QList<bool> fontesNegrito;
    struct Xf
    {
        QString formato;
        bool negrito;
    };
    QList<Xf> xfs;
    {
        QXmlStreamReader x(parte(QStringLiteral("xl/styles.xml")));
        bool emFontes = false, emCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                if (n == u"numFmt")
                    formatos.insert(x.attributes().value(QLatin1StringView("numFmtId")).toInt(), x.attributes().value(QLatin1StringView("formatCode")).toString());
                else if (n == u"fonts")
                    emFontes = true;
                else if (n == u"font" && emFontes)
                    fontesNegrito.append(false);
                else if (n == u"b" && emFontes && !fontesNegrito.isEmpty())
                    fontesNegrito.last() = true;
                else if (n == u"cellXfs")
                    emCellXfs = true;
                else if (n == u"xf" && emCellXfs) {
                    const int id = x.attributes().value(QLatin1StringView("numFmtId")).toInt();
                    const int fonte = x.attributes().value(QLatin1StringView("fontId")).toInt();
                    xfs.append({formatos.value(id, formatoEmbutido(id)), fontesNegrito.value(fonte, false)});
                }
            } else if (x.isEndElement()) {
                if (x.name() == u"fonts")
                    emFontes = false;
                else if (x.name() == u"cellXfs")
                    emCellXfs = false;
            }
        }
    }

    // Sheets in the workbook's order.
    {
        QXmlStreamReader x(parte(QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                m_nomes << x.attributes().value(QLatin1StringView("name")).toString();
    }
    for (int i = 0; i < m_nomes.size(); ++i) {
        Folha f;
        QXmlStreamReader x(parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
        QString ref;
        Celula c;
        bool emValor = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                if (n == u"col") {
                    const int de = x.attributes().value(QLatin1StringView("min")).toInt(), ate = x.attributes().value(QLatin1StringView("max")).toInt();
                    // The writer stores (width * 7 + 5) / 7 rounded down to a pixel.
                    const double largura = x.attributes().value(QLatin1StringView("width")).toDouble();
                    while (f.larguras.size() < ate)
                        f.larguras.append(0);
                    for (int k = de; k <= ate; ++k)
                        f.larguras[k - 1] = std::round((largura * 7 - 5) / 7 * 10) / 10;
                } else if (n == u"c") {
                    ref = x.attributes().value(QLatin1StringView("r")).toString();
                    c = Celula();
                    c.tipo = x.attributes().hasAttribute(QLatin1StringView("t")) ? x.attributes().value(QLatin1StringView("t")).toString() : QStringLiteral("n");
                    const Xf xf = xfs.value(x.attributes().value(QLatin1StringView("s")).toInt(), Xf{QStringLiteral("General"), false});
                    c.formato = xf.formato;
                    c.negrito = xf.negrito;
                } else if (n == u"v" || n == u"t") {
                    emValor = true;
                }
            } else if (x.isCharacters() && emValor) {
                c.valor += x.text();
            } else if (x.isEndElement()) {
                const auto n = x.name();
                if (n == u"v" || n == u"t")
                    emValor = false;
                else if (n == u"c") {
                    f.celulas.insert(ref, c);
                    static const QRegularExpression digitos(QStringLiteral("[0-9]+$"));
                    f.ultimaLinha = qMax(f.ultimaLinha, digitos.match(ref).captured(0).toInt());
                }
            }
        }
        if (x.hasError() && m_erro.isEmpty())
            m_erro = QStringLiteral("sheet%1.xml: %2").arg(i + 1).arg(x.errorString());
        m_folhas.append(f);
    }
    if (m_nomes.isEmpty() && m_erro.isEmpty())
        m_erro = QStringLiteral("nenhuma folha em ") + arquivo;
}

QStringList LeitorXlsx::linha(int folha, int numero, int colunas) const
{
    QStringList valores;
    for (int c = 0; c < colunas; ++c)
        valores << m_folhas.at(folha).celulas.value(coluna(c) + QString::number(numero)).valor;
    return valores;
}
