#include "shell/ArquivoTexto.h"

#include "shell/ErroLumar.h"
#include "shell/Win1252.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString g_falhaNome;
qint64 g_falhaBytes = -1;

std::filesystem::path caminhoSistema(const QString &caminho)
{
    return std::filesystem::path(caminho.toStdU16String());
}

} // namespace

const QString ArquivoTexto::SUFIXO_TEMPORARIO = QStringLiteral(".parcial");

QString ArquivoTexto::caminhoTemporario(const QString &caminho)
{
    return caminho + SUFIXO_TEMPORARIO;
}

void ArquivoTexto::removeTemporario(const QString &caminho)
{
    QFile::remove(caminhoTemporario(caminho));
}

void ArquivoTexto::simulaFalha(const QString &fimDoNome, qint64 bytes)
{
    g_falhaNome = fimDoNome;
    g_falhaBytes = fimDoNome.isEmpty() ? -1 : bytes;
}

ArquivoTexto::ArquivoTexto(const QString &caminho)
    : m_caminho(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()))
    , m_final(caminho)
    , m_temporario(caminhoTemporario(caminho))
    , m_arquivo(m_temporario)
{
    if (!g_falhaNome.isEmpty() && caminho.endsWith(g_falhaNome))
        m_limiteTeste = g_falhaBytes;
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
    // Left open by an error or a stop: the file is not complete, so it does
    // not take the final name. A destructor must not throw; the failure that
    // brought us here already was reported.
    descarta();
}

void ArquivoTexto::descarta()
{
    if (m_concluido)
        return;
    if (m_arquivo.isOpen())
        m_arquivo.close();
    m_buffer.clear();
    QFile::remove(m_temporario);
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
#ifdef Q_OS_UNIX
    // On disk before it takes the final name: a power cut after the rename
    // must not leave an empty file under that name.
    if (::fsync(m_arquivo.handle()) != 0)
        falha(QStringLiteral("Não foi possível gravar o arquivo"), QString::fromLocal8Bit(strerror(errno)));
#endif
    m_arquivo.close();
    if (m_arquivo.error() != QFileDevice::NoError)
        falha(QStringLiteral("Não foi possível fechar o arquivo"));
    // Replaces the previous copy in one step.
    std::error_code erro;
    std::filesystem::rename(caminhoSistema(m_temporario), caminhoSistema(m_final), erro);
    if (erro)
        falha(QStringLiteral("Não foi possível gravar o arquivo"), QString::fromStdString(erro.message()));
    m_concluido = true;
}

void ArquivoTexto::descarrega()
{
    gravaNoDisco(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0); // keeps its capacity for the next block
}

void ArquivoTexto::gravaNoDisco(const char *dados, qint64 tamanho)
{
    qint64 feito = 0;
    while (feito < tamanho) {
        qint64 quanto = tamanho - feito;
        if (m_limiteTeste >= 0)
            quanto = qMin(quanto, m_limiteTeste - m_noDisco);
        if (quanto <= 0)
            falha(QStringLiteral("Não foi possível gravar o arquivo"), QStringLiteral("No space left on device"));
        const qint64 n = m_arquivo.write(dados + feito, quanto);
        if (n <= 0)
            falha(QStringLiteral("Não foi possível gravar o arquivo"));
        feito += n;
        m_noDisco += n;
    }
}

void ArquivoTexto::falha(const QString &inicio, const QString &motivo)
{
    const QString texto = motivo.isEmpty() ? m_arquivo.errorString() : motivo;
    // What was written is not a whole file: it goes, and the previous copy
    // (if any) stays.
    descarta();
    throw ErroArquivo(QStringLiteral("%1: %2\n%3").arg(inicio, m_caminho, texto), m_caminho);
}
