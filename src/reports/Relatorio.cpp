/*
 * Builds a report as data and keeps its sums exact while rows arrive. Each detail row not marked
 * ForaDoTotal passes through soma, which adds every totalled column into m_totais and into every
 * list on m_pilhaGrupos, the stack of open groups. iniciaGrupo pushes a zeroed list and fechaGrupo
 * pops it, writing a subtotal row and a FimGrupo item. adicionaColuna resizes the totals and the
 * open group lists, so a column added late starts at zero. The static formatting helpers turn a
 * cell's QVariant into Moeda or text, and the renderer can call them without a Relatorio.
 */
#include "reports/Relatorio.h"

#include <QDate>
#include <QDateTime>

QString Relatorio::textoPagina(int pagina, int total)
{
    return QStringLiteral("Página %1 de %2").arg(pagina).arg(total);
}

void Relatorio::adicionaLinhaCabecalho(const QString &texto, bool destaque)
{
    m_cabecalho.append(LinhaCabecalho{texto, destaque});
}

// Each value is trimmed, and an empty one gives no line; only the entity's name is highlighted.
void Relatorio::adicionaCabecalhoCliente(const QString &exercicio, const QString &clnt1,
                                         const QString &endere, const QString &cgc)
{
    if (!exercicio.trimmed().isEmpty())
        adicionaLinhaCabecalho(QStringLiteral("Exercício: ") + exercicio.trimmed());
    if (!clnt1.trimmed().isEmpty())
        adicionaLinhaCabecalho(clnt1.trimmed(), true);
    if (!endere.trimmed().isEmpty())
        adicionaLinhaCabecalho(endere.trimmed());
    if (!cgc.trimmed().isEmpty())
        adicionaLinhaCabecalho(cgc.trimmed());
}

int Relatorio::adicionaColuna(const Coluna &coluna)
{
    m_colunas.append(coluna);
    // Keeps the grand totals and every open group's sums at one entry per column, so soma can
    // index them by column without a bounds check.
    m_totais.resize(m_colunas.size());
    for (QList<Moeda> &somas : m_pilhaGrupos)
        somas.resize(m_colunas.size());
    return int(m_colunas.size()) - 1;
}

int Relatorio::adicionaColuna(const QString &titulo, double largura, Formato formato, bool totaliza)
{
    Coluna c;
    c.titulo = titulo;
    c.largura = largura;
    c.formato = formato;
    c.totaliza = totaliza;
    return adicionaColuna(c);
}

Qt::Alignment Relatorio::alinhamento(int coluna) const
{
    const Coluna &c = m_colunas.at(coluna);
    // Only the horizontal bits of the column's own alignment count, so a purely vertical flag
    // still falls back to the format's default.
    const Qt::Alignment horizontal = c.alinhamento & Qt::AlignHorizontal_Mask;
    if (horizontal)
        return horizontal;
    switch (c.formato) {
    case Formato::Moeda:
    case Formato::Inteiro:
        return Qt::AlignRight;
    case Formato::Data:
        return Qt::AlignHCenter;
    case Formato::Texto:
        break;
    }
    return Qt::AlignLeft;
}

void Relatorio::adicionaFaixaTitulo(const QString &texto, int primeira, int ultima)
{
    m_faixas.append(FaixaTitulo{texto, primeira, ultima});
}

void Relatorio::soma(const QVariantList &valores)
{
    // Values past the last column are ignored, and columns with no value add nothing.
    const int n = qMin(int(valores.size()), int(m_colunas.size()));
    for (int i = 0; i < n; ++i) {
        if (!m_colunas.at(i).totaliza)
            continue;
        bool ok = false;
        const Moeda v = paraMoeda(valores.at(i), &ok);
        // A value paraMoeda cannot read, such as a null QVariant, a date or text it rejects, is
        // skipped rather than counted as zero.
        if (!ok)
            continue;
        m_totais[i] += v;
        // Every open group gets the value, not only the innermost, so an outer group's subtotal
        // includes its inner groups' rows.
        for (QList<Moeda> &somas : m_pilhaGrupos)
            somas[i] += v;
    }
}

void Relatorio::adicionaLinha(const QVariantList &valores, OpcoesLinha opcoes)
{
    Item item;
    item.tipo = TipoItem::Detalhe;
    item.opcoes = opcoes;
    item.valores = valores;
    m_itens.push_back(std::move(item));
    if (!opcoes.testFlag(OpcaoLinha::ForaDoTotal))
        soma(valores);
}

void Relatorio::adicionaLadoALado(const QList<QVariantList> &esquerda, const QList<QVariantList> &direita,
                                  int colunasEsquerda, OpcoesLinha opcoes)
{
    const qsizetype n = qMax(esquerda.size(), direita.size());
    for (qsizetype i = 0; i < n; ++i) {
        // With colunasEsquerda 3, a left row {a,b} and a right row {x,y} give {a,b,null,x,y}.
        // Where the left list is shorter, value(i) is empty and gives three nulls. Left values
        // past the third are dropped.
        QVariantList valores = esquerda.value(i).mid(0, colunasEsquerda);
        while (valores.size() < colunasEsquerda)
            valores.append(QVariant());
        valores.append(direita.value(i));
        adicionaLinha(valores, opcoes);
    }
}

void Relatorio::adicionaLinhaRotulo(const QString &rotulo, const QVariantList &valores,
                                    OpcoesLinha opcoes, Traco traco)
{
    Item item;
    item.tipo = TipoItem::Rotulada;
    // The item is marked ForaDoTotal, and this method never calls soma, so subtotal and total rows
    // are not counted again in enclosing sums.
    item.opcoes = opcoes | OpcaoLinha::ForaDoTotal;
    item.traco = traco;
    item.texto = rotulo;
    item.valores = valores;
    m_itens.push_back(std::move(item));
}

void Relatorio::iniciaGrupo(const QStringList &legenda, bool quebraPagina)
{
    Item item;
    item.tipo = TipoItem::InicioGrupo;
    item.quebraPagina = quebraPagina;
    for (const QString &linha : legenda)
        item.valores.append(linha);
    m_itens.push_back(std::move(item));
    // A new group's sums start at zero with one entry per current column.
    m_pilhaGrupos.push_back(QList<Moeda>(m_colunas.size()));
}

QList<Moeda> Relatorio::fechaGrupo(const QString &rotuloSubtotal)
{
    if (m_pilhaGrupos.empty())
        return {};
    // The sums are copied before the pop, because they are both returned and printed.
    const QList<Moeda> somas = m_pilhaGrupos.back();
    m_pilhaGrupos.pop_back();

    bool algumTotal = false;
    QVariantList valores;
    for (int i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas.at(i).totaliza) {
            algumTotal = true;
            valores.append(QVariant::fromValue(somas.at(i)));
        } else {
            valores.append(QVariant());
        }
    }
    // With no totalled column no footer row is written, but the FimGrupo item is always pushed, so
    // each InicioGrupo stays paired.
    if (algumTotal)
        adicionaLinhaRotulo(rotuloSubtotal, valores, OpcaoLinha::Negrito, Traco::Simples);

    Item fim;
    fim.tipo = TipoItem::FimGrupo;
    m_itens.push_back(std::move(fim));
    return somas;
}

void Relatorio::adicionaTotalGeral(const QString &rotulo)
{
    QVariantList valores;
    for (int i = 0; i < m_colunas.size(); ++i)
        valores.append(m_colunas.at(i).totaliza ? QVariant::fromValue(m_totais.at(i)) : QVariant());
    adicionaLinhaRotulo(rotulo, valores, OpcaoLinha::Negrito, Traco::Duplo);
}

Moeda Relatorio::totalGeral(int coluna) const
{
    // An out-of-range column gives a zero Moeda instead of failing.
    return coluna >= 0 && coluna < m_totais.size() ? m_totais.at(coluna) : Moeda();
}

void Relatorio::adicionaTexto(const QString &texto, OpcoesLinha opcoes)
{
    Item item;
    item.tipo = TipoItem::Texto;
    item.opcoes = opcoes | OpcaoLinha::ForaDoTotal;
    item.texto = texto;
    m_itens.push_back(std::move(item));
}

void Relatorio::adicionaQuebraPagina()
{
    Item item;
    item.tipo = TipoItem::QuebraPagina;
    m_itens.push_back(std::move(item));
}

QString Relatorio::formataMoeda(const Moeda &valor, int casas)
{
    // If texto gives "-1234567,80", then inteiro is "1234567" and decimais is ",80". Dots go where
    // the count of remaining digits is a multiple of three (i=1 and i=4), so the result is
    // "-1.234.567,80".
    const QString simples = valor.texto(casas, QLatin1Char(','));
    const bool negativo = simples.startsWith(QLatin1Char('-'));
    const QString semSinal = negativo ? simples.mid(1) : simples;
    const qsizetype virgula = semSinal.indexOf(QLatin1Char(','));
    const QString inteiro = virgula < 0 ? semSinal : semSinal.left(virgula);
    const QString decimais = virgula < 0 ? QString() : semSinal.mid(virgula);

    QString agrupado;
    agrupado.reserve(inteiro.size() + inteiro.size() / 3 + 1);
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado.append(QLatin1Char('.'));
        agrupado.append(inteiro.at(i));
    }
    return (negativo ? QStringLiteral("-") : QString()) + agrupado + decimais;
}

Moeda Relatorio::paraMoeda(const QVariant &valor, bool *ok)
{
    // ok starts true; only the text branch lets deTexto overwrite it, and the fall-through sets it
    // false.
    if (ok)
        *ok = true;
    const QMetaType tipo = valor.metaType();
    if (tipo == QMetaType::fromType<Moeda>())
        return valor.value<Moeda>();
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Moeda::deNumerico(valor.toLongLong(), 0);
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Moeda::deNumerico(qint64(valor.toULongLong()), 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return Moeda::deDouble(valor.toDouble());
    case QMetaType::QString:
        return Moeda::deTexto(valor.toString(), ok);
    default:
        break;
    }
    if (ok)
        *ok = false;
    return Moeda();
}

namespace {

QString formataData(const QVariant &valor)
{
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return QString();
}

}

QString Relatorio::formata(const QVariant &valor, const Coluna &coluna)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    const int id = valor.metaType().id();
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return formataData(valor);
    const bool ehMoeda = valor.metaType() == QMetaType::fromType<Moeda>();

    switch (coluna.formato) {
    case Formato::Moeda:
        // In a Moeda column, a blank or whitespace-only text skips conversion and reaches the
        // toString at the end unchanged.
        if (id != QMetaType::QString || !valor.toString().trimmed().isEmpty()) {
            bool ok = false;
            const Moeda m = paraMoeda(valor, &ok);
            if (ok) {
                // casas is clamped to 0..Moeda::CASAS. With negativoEntreParenteses, -1234,5
                // prints as "(1.234,50)", the negated amount inside parentheses.
                if (coluna.negativoEntreParenteses && m.negativo())
                    return QLatin1Char('(') + formataMoeda(-m, qBound(0, coluna.casas, Moeda::CASAS)) + QLatin1Char(')');
                return formataMoeda(m, qBound(0, coluna.casas, Moeda::CASAS));
            }
        }
        // Text that is not a number is printed as it stands.
        break;
    case Formato::Inteiro:
        if (ehMoeda)
            return valor.value<Moeda>().texto(0);
        // Doubles are rounded half away from zero, so 2.5 prints "3".
        if (id == QMetaType::Double || id == QMetaType::Float)
            return QString::number(qRound64(valor.toDouble()));
        if (id == QMetaType::ULongLong || id == QMetaType::ULong)
            return QString::number(valor.toULongLong());
        // Text is excluded, so a code such as "007" in an Inteiro column keeps its leading zeros.
        if (id != QMetaType::QString && valor.canConvert<qlonglong>())
            return QString::number(valor.toLongLong());
        break;
    case Formato::Data:
    case Formato::Texto:
        break;
    }
    // A Moeda in a Texto or Data column still gets thousands dots and the column's decimals.
    if (ehMoeda)
        return formataMoeda(valor.value<Moeda>(), qBound(0, coluna.casas, Moeda::CASAS));
    return valor.toString();
}

QString Relatorio::formata(const QVariant &valor, int coluna) const
{
    // An index outside the columns formats with a default Coluna, which means Texto format and two
    // decimals.
    if (coluna < 0 || coluna >= m_colunas.size())
        return formata(valor, Coluna());
    return formata(valor, m_colunas.at(coluna));
}
