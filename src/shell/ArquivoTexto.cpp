#include "shell/ArquivoTexto.h"

#include "shell/ErroLumar.h"
#include "shell/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

ArquivoTexto::ArquivoTexto(const QString &caminho)
    : m_caminho(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()))
    , m_arquivo(caminho)
{
    // Unbuffered: the block kept here is the only buffer, so a failed write
    // (a full disk) shows up in the call that made it.
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo: %1\n%2")
                              .arg(m_caminho, m_arquivo.errorString()),
                          m_caminho);
    m_buffer.reserve(TAMANHO_BLOCO + 1024);
}

ArquivoTexto::~ArquivoTexto()
{
    if (!m_arquivo.isOpen())
        return;
    // Left open by an error or a stop: keep on disk what was written. A
    // destructor must not throw, so a failure here goes unreported; the
    // failure that brought us here already was.
    if (!m_buffer.isEmpty())
        m_arquivo.write(m_buffer);
    m_arquivo.close();
}

void ArquivoTexto::escreveRegistro(const QString &registro, bool fimDeLinha)
{
    if (!m_arquivo.isOpen())
        throw std::logic_error("ArquivoTexto::escreveRegistro after fecha");
    const qsizetype antes = m_buffer.size();
    m_buffer += Win1252::codifica(registro);
    if (fimDeLinha)
        m_buffer += "\r\n";
    m_bytes += m_buffer.size() - antes;
    ++m_linhas;
    if (m_buffer.size() >= TAMANHO_BLOCO)
        descarrega();
}

void ArquivoTexto::fecha()
{
    if (!m_arquivo.isOpen())
        return;
    descarrega();
    if (!m_arquivo.flush())
        falha(QStringLiteral("Não foi possível gravar o arquivo"));
    m_arquivo.close();
    if (m_arquivo.error() != QFileDevice::NoError)
        falha(QStringLiteral("Não foi possível fechar o arquivo"));
}

void ArquivoTexto::descarrega()
{
    qsizetype feito = 0;
    while (feito < m_buffer.size()) {
        const qint64 n = m_arquivo.write(m_buffer.constData() + feito, m_buffer.size() - feito);
        if (n <= 0)
            falha(QStringLiteral("Não foi possível gravar o arquivo"));
        feito += n;
    }
    m_buffer.resize(0); // keeps its capacity for the next block
}

void ArquivoTexto::falha(const QString &inicio)
{
    const QString motivo = m_arquivo.errorString();
    // What could not be written is lost; close so that the destructor does
    // not try again.
    m_buffer.clear();
    m_arquivo.close();
    throw ErroArquivo(QStringLiteral("%1: %2\n%3").arg(inicio, m_caminho, motivo), m_caminho);
}
