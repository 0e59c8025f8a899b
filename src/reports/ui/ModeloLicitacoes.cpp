#include "reports/ui/ModeloLicitacoes.h"

#include "reports/ArquivoLicitacoes.h"
#include "reports/Relatorio.h"
#include "shell/Dialogo.h"
#include "shell/Moeda.h"

ModeloLicitacoes::ModeloLicitacoes(QObject *pai) : QAbstractTableModel(pai), m_pacote(ArquivoLicitacoes::vazio())
{
}

void ModeloLicitacoes::definePacote(const PacoteDados &pacote)
{
    beginResetModel();
    m_pacote = pacote;
    endResetModel();
}

QString ModeloLicitacoes::titulo(int coluna)
{
    switch (coluna) {
    case Processo:
        return QStringLiteral("Nº do Processo");
    case Modalidade:
        return QStringLiteral("Modalidade da Lic.");
    case Participantes:
        return QStringLiteral("Empresas Participantes (F2)");
    case Vencedora:
        return QStringLiteral("Empresa(s) Vencedora (s) (F2)");
    case Inicial:
        return QStringLiteral("Valor Contrato Inicial");
    case Aditivos:
        return QStringLiteral("Valor de Termos Aditivos");
    default:
        return {};
    }
}

int ModeloLicitacoes::largura(int coluna)
{
    static const int larguras[] = {13, 16, 19, 20, 18, 21};
    return coluna >= 0 && coluna < Colunas ? larguras[coluna] : 10;
}

int ModeloLicitacoes::acrescentaLinha()
{
    const int linha = m_pacote.registros();
    beginInsertRows({}, linha, linha);
    m_pacote.acrescenta();
    endInsertRows();
    return linha;
}

void ModeloLicitacoes::removeLinha(int linha)
{
    if (linha < 0 || linha >= m_pacote.registros())
        return;
    beginRemoveRows({}, linha, linha);
    m_pacote.removeLinha(linha);
    endRemoveRows();
}

bool ModeloLicitacoes::linhaVazia(int linha) const
{
    return ArquivoLicitacoes::linhaVazia(m_pacote, linha);
}

int ModeloLicitacoes::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_pacote.registros();
}

int ModeloLicitacoes::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloLicitacoes::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const int c = indice.column();
    const QVariant v = m_pacote.valor(indice.row(), c);
    if (papel == Qt::TextAlignmentRole)
        return c >= Inicial ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (papel == Qt::DisplayRole) {
        if (!v.isValid())
            return QString();
        if (c >= Inicial)
            return Relatorio::formataMoeda(v.value<Moeda>());
        QString t = v.toString();
        if (ehMemo(c)) {
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            t = t.trimmed().split(u'\n').join(QStringLiteral(" / "));
        }
        return t;
    }
    if (papel == Qt::EditRole) {
        if (!v.isValid())
            return QString();
        if (c >= Inicial)
            return v.value<Moeda>().texto(2, QLatin1Char(','));
        return v.toString();
    }
    if (papel == Qt::ToolTipRole && ehMemo(c))
        return v.toString();
    return {};
}

bool ModeloLicitacoes::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || papel != Qt::EditRole || m_somenteLeitura)
        return false;
    const int c = indice.column();
    QVariant novo;
    if (c >= Inicial) {
        QString t = valor.toString().trimmed();
        if (!t.isEmpty()) {
            if (t.contains(u','))
                t.remove(u'.');
            bool ok = false;
            const Moeda m = Moeda::deTexto(t, &ok);
            if (!ok) {
                Dialogo::atual().mensagem(QStringLiteral("\"") + valor.toString().trimmed()
                                              + QStringLiteral("\" não é um valor. Digite, por exemplo, 1234,56."),
                                          QStringLiteral("Atenção"));
                return false;
            }
            novo = QVariant::fromValue(m);
        }
    } else {
        const QString t = valor.toString();
        if (!t.trimmed().isEmpty())
            novo = t;
    }
    m_pacote.defineValor(indice.row(), c, novo);
    emit dataChanged(indice, indice);
    return true;
}

QVariant ModeloLicitacoes::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return titulo(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags ModeloLicitacoes::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && !m_somenteLeitura)
        f |= Qt::ItemIsEditable;
    return f;
}
