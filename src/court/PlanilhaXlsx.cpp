/*
 * Wraps a libxlsxwriter workbook so that cells can be written by row and column with three shared
 * formats, and the result appears under its own name only when it is whole. The constructor checks
 * the path and opens the workbook on the temporary file. texto, numero and data write into the
 * sheet last opened by novaFolha, so novaFolha must come before any cell. fecha closes the zip and
 * renames it; every error goes through falha, which throws, and the destructor frees and removes
 * whatever fecha did not finish.
 */
#include "court/PlanilhaXlsx.h"

#include "shell/ArquivoTexto.h"
#include "shell/ErroLumar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Read only by fecha; it is static, so it holds for every workbook until simulaFalha(false) is
// called.
bool g_simulaFalha = false;

// Works on a copy, one UTF-16 unit at a time, so the length stays the same: units below 0x20 other
// than tab, LF and CR, and the noncharacters U+FFFE and U+FFFF, each become one space; "a\x01b"
// becomes "a b".
QString limpaControles(const QString &s)
{
    QString t = s;
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            c = QLatin1Char(' ');
        else if (u == 0xFFFE || u == 0xFFFF)
            c = QLatin1Char(' ');
    }
    return t;
}

}

PlanilhaXlsx::PlanilhaXlsx(const QString &caminho)
    : m_caminho(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath())),
      m_temporario(caminhoTemporario(m_caminho))
{
    if (caminho.trimmed().isEmpty())
        throw ErroArquivo(QStringLiteral("Informe o nome do arquivo da planilha."), caminho);
    const QFileInfo destino(m_caminho);
    if (destino.isDir())
        falha(QStringLiteral("o caminho é uma pasta"));
    if (!destino.dir().exists())
        falha(QStringLiteral("a pasta ") + QDir::toNativeSeparators(destino.absolutePath()) + QStringLiteral(" não existe"));
    // The folder must take the file now, not only at the end of a long run.
    {
        QFile teste(m_temporario);
        if (!teste.open(QIODevice::WriteOnly | QIODevice::Truncate))
            falha(teste.errorString());
        // The empty file stays at the temporary name, so any later failure in this constructor
        // must remove it itself, because a constructor that throws gets no destructor run.
        teste.close();
    }
    // Both are members: m_temporarioNativo is used again by the rename in fecha, and m_pastaNativa
    // lives as long as the object, so the tmpdir pointer handed over below stays valid.
    m_temporarioNativo = QFile::encodeName(m_temporario);
    m_pastaNativa = QFile::encodeName(destino.absolutePath());
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    // Its scratch files go beside the workbook too (they are unlinked as
    // soon as they are made, so nothing stays behind).
    opcoes.tmpdir = m_pastaNativa.data();
    opcoes.use_zip64 = LXW_FALSE;
    m_livro = workbook_new_opt(m_temporarioNativo.constData(), &opcoes);
    // A null workbook means the library refused it; the test file is removed here for the same
    // reason as above.
    if (!m_livro) {
        QFile::remove(m_temporario);
        falha(QStringLiteral("não foi possível criar a planilha"));
    }
    // The three formats belong to the workbook and are freed with it; formato() hands them out by
    // Formato value.
    m_negrito = workbook_add_format(m_livro);
    format_set_bold(m_negrito);
    m_data = workbook_add_format(m_livro);
    format_set_num_format(m_data, "dd/mm/yyyy");
    m_moeda = workbook_add_format(m_livro);
    format_set_num_format(m_moeda, "[$R$-416] #,##0.00");
}

PlanilhaXlsx::~PlanilhaXlsx()
{
    // After a successful fecha, workbook_close has freed the workbook and the file has been
    // renamed, so there is nothing to undo.
    if (m_concluido)
        return;
    if (m_livro)
        lxw_workbook_free(m_livro);
    // This also runs after a failed fecha, leaving any earlier file under the final name
    // untouched.
    QFile::remove(m_temporario);
}

QString PlanilhaXlsx::caminhoTemporario(const QString &caminho)
{
    return caminho + ArquivoTexto::SUFIXO_TEMPORARIO;
}

void PlanilhaXlsx::simulaFalha(bool falhar)
{
    g_simulaFalha = falhar;
}

void PlanilhaXlsx::falha(const QString &motivo) const
{
    throw ErroArquivo(QStringLiteral("Não foi possível gravar a planilha ") + m_caminho + QStringLiteral(": ") + motivo,
                      m_caminho);
}

void PlanilhaXlsx::verifica(int erro) const
{
    if (erro != LXW_NO_ERROR)
        falha(QString::fromUtf8(lxw_strerror(lxw_error(erro))));
}

void PlanilhaXlsx::novaFolha(const QString &nome)
{
    const QByteArray n = nome.toUtf8();
    m_folha = workbook_add_worksheet(m_livro, n.constData());
    if (!m_folha)
        falha(QStringLiteral("não foi possível criar a folha ") + nome);
}

void PlanilhaXlsx::largura(int coluna, double valor)
{
    verifica(worksheet_set_column(m_folha, lxw_col_t(coluna), lxw_col_t(coluna), valor, nullptr));
}

lxw_format *PlanilhaXlsx::formato(Formato f) const
{
    switch (f) {
    case Formato::Negrito:
        return m_negrito;
    case Formato::Data:
        return m_data;
    case Formato::Moeda:
        return m_moeda;
    case Formato::Nenhum:
        break;
    }
    // Nenhum gives no format, so the cell takes the sheet's default.
    return nullptr;
}

void PlanilhaXlsx::texto(int linha, int coluna, const QString &valor, Formato f)
{
    // Returning here leaves the cell blank instead of writing an empty string.
    if (valor.isEmpty())
        return;
    const QByteArray utf8 = limpaControles(valor).toUtf8();
    verifica(worksheet_write_string(m_folha, lxw_row_t(linha), lxw_col_t(coluna), utf8.constData(), formato(f)));
}

void PlanilhaXlsx::numero(int linha, int coluna, double valor, Formato f)
{
    verifica(worksheet_write_number(m_folha, lxw_row_t(linha), lxw_col_t(coluna), valor, formato(f)));
}

void PlanilhaXlsx::data(int linha, int coluna, const QDate &valor)
{
    if (!valor.isValid())
        return;
    // The time is midnight, and the cell always gets the dd/mm/yyyy format.
    lxw_datetime d{valor.year(), valor.month(), valor.day(), 0, 0, 0.0};
    verifica(worksheet_write_datetime(m_folha, lxw_row_t(linha), lxw_col_t(coluna), &d, m_data));
}

void PlanilhaXlsx::fecha()
{
    if (m_concluido)
        return;
    // m_livro is cleared before anything can throw, so the destructor never frees a workbook that
    // this call has already freed or passed to workbook_close.
    lxw_workbook *livro = m_livro;
    m_livro = nullptr;
    if (g_simulaFalha) {
        lxw_workbook_free(livro);
        falha(QStringLiteral("Não há espaço livre no dispositivo"));
    }
    const lxw_error erro = workbook_close(livro); // frees the workbook too
    if (erro != LXW_NO_ERROR)
        falha(QString::fromUtf8(lxw_strerror(erro)));
    // Over a previous copy in one step: the old file stays until the new one
    // is whole.
    if (std::rename(m_temporarioNativo.constData(), QFile::encodeName(m_caminho).constData()) != 0)
        falha(QString::fromLocal8Bit(std::strerror(errno)));
    // This is set only after the rename, so a second fecha does nothing.
    m_concluido = true;
}
