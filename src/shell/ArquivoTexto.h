#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The one writer of the fixed-width text files sent to the court. Each
// record is encoded in Windows-1252 (a character the code page lacks becomes
// "?") and ended by CR LF, the last one included. Records gather in memory
// and go to disk in blocks of about 64 KiB.
//
// A file is complete or absent under its own name: the records go to a
// temporary file in the same folder (the final name followed by
// SUFIXO_TEMPORARIO, which the court's import does not take for one of its
// files), and fecha() moves it over the final name only once everything is
// on disk. A writer destroyed without fecha() (an error, the stop button)
// removes its temporary file and leaves the previous copy, or none. A
// temporary file left by a killed process keeps that recognisable name, so
// the next run can remove it (removeTemporario).
//
// Every failure to create, write, close or rename the file throws
// ErroArquivo with a Portuguese message naming the file's full path and the
// system's reason.
//
// A record is written as given: a line break inside it would split the
// line, so the generators pass free text through TiraQuebras or LimpaTexto.
class ArquivoTexto
{
public:
    static constexpr qsizetype TAMANHO_BLOCO = 64 * 1024;
    static const QString SUFIXO_TEMPORARIO; // ".parcial"

    explicit ArquivoTexto(const QString &caminho);
    ~ArquivoTexto();

    ArquivoTexto(const ArquivoTexto &) = delete;
    ArquivoTexto &operator=(const ArquivoTexto &) = delete;

    // fimDeLinha false writes the record without CR LF (a file of one
    // record that the court reads without a line end).
    void escreveRegistro(const QString &registro, bool fimDeLinha = true);
    // Writes what is pending, closes the file and gives it its final name.
    // Calling it again does nothing.
    void fecha();

    // Full path of the file, with the platform's separators.
    const QString &caminho() const { return m_caminho; }
    bool aberto() const { return m_arquivo.isOpen(); }
    // Records written so far.
    qint64 linhas() const { return m_linhas; }
    // Bytes of the records written so far (CR LF included), pending or on disk.
    qint64 bytes() const { return m_bytes; }

    // The temporary file of a final path.
    static QString caminhoTemporario(const QString &caminho);
    // Removes the temporary file a killed writer of `caminho` left behind.
    static void removeTemporario(const QString &caminho);

    // For tests: the writer of a file whose name ends with `fimDoNome`
    // fails, as on a full disk, once `bytes` bytes of it are on disk.
    // An empty name turns the failure off.
    static void simulaFalha(const QString &fimDoNome, qint64 bytes);

private:
    void descarrega();
    void gravaNoDisco(const char *dados, qint64 tamanho);
    void descarta();
    [[noreturn]] void falha(const QString &inicio, const QString &motivo = {});

    QString m_caminho;
    QString m_final;    // as given
    QString m_temporario;
    QFile m_arquivo;
    QByteArray m_buffer;
    qint64 m_linhas = 0;
    qint64 m_bytes = 0;
    qint64 m_noDisco = 0;
    qint64 m_limiteTeste = -1;
    bool m_concluido = false;
};
