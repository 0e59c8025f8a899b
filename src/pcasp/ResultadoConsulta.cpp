#include "pcasp/ResultadoConsulta.h"

#include "shell/ErroLumar.h"

ResultadoConsulta::ResultadoConsulta(QStringList colunas) : m_colunas(std::move(colunas)) {}

int ResultadoConsulta::coluna(const QString &nome) const
{
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas[c].compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void ResultadoConsulta::acrescenta(QVariantList valores)
{
    valores.resize(m_colunas.size());
    m_linhas.append(std::move(valores));
}

QVariant ResultadoConsulta::valor(int linha, const QString &nome) const
{
    const int c = coluna(nome);
    if (c < 0)
        throw ErroConjuntoDados(QStringLiteral("Field '%1' not found").arg(nome));
    return m_linhas.at(linha).at(c);
}

QString ResultadoConsulta::texto(int linha, const QString &nome) const
{
    const QVariant v = valor(linha, nome);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}
