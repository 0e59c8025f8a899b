#include "shell/ArquivoIni.h"

#include "shell/ErroLumar.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

bool ehSecao(const QString &linha, QString *nome = nullptr)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (nome)
        *nome = t.mid(1, t.size() - 2).trimmed();
    return true;
}

}

ArquivoIni::ArquivoIni(QString caminho) : m_caminho(std::move(caminho))
{
    QFile f(m_caminho);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_existe = true;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString texto;
    bool temAltos = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            temAltos = true;
            break;
        }
    if (temAltos) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texto = utf8(bytes);
        m_utf8 = !utf8.hasError();
    }
    if (!m_utf8)
        texto = Win1252::decodifica(bytes);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_linhas = texto.split(QLatin1Char('\n'));
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty())
        m_linhas.removeLast();
}

qsizetype ArquivoIni::linhaDaSecao(const QString &secao) const
{
    QString nome;
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        if (ehSecao(m_linhas[i], &nome) && nome.compare(secao, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype ArquivoIni::linhaDaChave(const QString &secao, const QString &chave) const
{
    const qsizetype inicio = linhaDaSecao(secao);
    if (inicio < 0)
        return -1;
    for (qsizetype i = inicio + 1; i < m_linhas.size(); ++i) {
        const QString &linha = m_linhas[i];
        if (ehSecao(linha))
            break;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && QStringView(linha).left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ArquivoIni::contem(const QString &secao, const QString &chave) const
{
    return linhaDaChave(secao, chave) >= 0;
}

QString ArquivoIni::valor(const QString &secao, const QString &chave, const QString &padrao) const
{
    const qsizetype i = linhaDaChave(secao, chave);
    if (i < 0)
        return padrao;
    const QString &linha = m_linhas[i];
    return linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void ArquivoIni::defineValor(const QString &secao, const QString &chave, const QString &valor)
{
    const qsizetype i = linhaDaChave(secao, chave);
    if (i >= 0) {
        const QString &linha = m_linhas[i];
        m_linhas[i] = linha.left(linha.indexOf(QLatin1Char('='))) + QLatin1Char('=') + valor;
        return;
    }
    qsizetype s = linhaDaSecao(secao);
    if (s < 0) {
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty())
            m_linhas.append(QString());
        m_linhas.append(QLatin1Char('[') + secao + QLatin1Char(']'));
        m_linhas.append(chave + QLatin1Char('=') + valor);
        return;
    }
    qsizetype fim = s + 1;
    while (fim < m_linhas.size() && !ehSecao(m_linhas[fim]))
        ++fim;
    while (fim > s + 1 && m_linhas[fim - 1].trimmed().isEmpty())
        --fim;
    m_linhas.insert(fim, chave + QLatin1Char('=') + valor);
}

void ArquivoIni::grava() const
{
    const QString texto = m_linhas.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(m_utf8 ? texto.toUtf8() : Win1252::codifica(texto)) < 0 || !f.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo: %1\r%2").arg(m_caminho, f.errorString()),
                          m_caminho);
}
