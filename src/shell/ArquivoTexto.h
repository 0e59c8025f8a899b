#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The one writer of the fixed-width text files sent to the court. The file is
// created (or truncated) once when the writer is made; each record is encoded
// in Windows-1252 (a character the code page lacks becomes "?") and ended by
// CR LF, the last one included. Records gather in memory and go to disk in
// blocks of about 64 KiB, so a run that stops half-way (an error, the stop
// button) leaves on disk what it had written; the destructor writes what is
// still pending when fecha() was not reached.
//
// Every failure to create, write or close the file throws ErroArquivo with a
// Portuguese message naming the full path and the system's reason.
//
// A record is written as given: a line break inside it would split the
// line, so the generators pass free text through TiraQuebras or LimpaTexto.
class ArquivoTexto
{
public:
    static constexpr qsizetype TAMANHO_BLOCO = 64 * 1024;

    explicit ArquivoTexto(const QString &caminho);
    ~ArquivoTexto();

    ArquivoTexto(const ArquivoTexto &) = delete;
    ArquivoTexto &operator=(const ArquivoTexto &) = delete;

    // fimDeLinha false writes the record without CR LF (a file of one
    // record that the court reads without a line end).
    void escreveRegistro(const QString &registro, bool fimDeLinha = true);
    // Writes what is pending and closes the file. Calling it again does nothing.
    void fecha();

    // Full path of the file, with the platform's separators.
    const QString &caminho() const { return m_caminho; }
    bool aberto() const { return m_arquivo.isOpen(); }
    // Records written so far.
    qint64 linhas() const { return m_linhas; }
    // Bytes of the records written so far (CR LF included), pending or on disk.
    qint64 bytes() const { return m_bytes; }

private:
    void descarrega();
    [[noreturn]] void falha(const QString &inicio);

    QString m_caminho;
    QFile m_arquivo;
    QByteArray m_buffer;
    qint64 m_linhas = 0;
    qint64 m_bytes = 0;
};
