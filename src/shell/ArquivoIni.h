#pragma once

#include <QString>
#include <QStringList>

// A settings file of the accounting system (VORA.INI, TCEPEPARAM.ini):
// "[SECAO]" lines and "Chave=Valor" lines; section and key names compared
// without regard to letter case. The files are written by Windows programs in
// Windows-1252; a file that is valid UTF-8 with accents (edited on a Linux
// workstation) is read as UTF-8. Writing keeps every other line as it was.
class ArquivoIni
{
public:
    explicit ArquivoIni(QString caminho);

    bool existe() const { return m_existe; }
    const QString &caminho() const { return m_caminho; }

    // The value as written after "=", blanks at both ends removed; `padrao`
    // when the key is absent.
    QString valor(const QString &secao, const QString &chave, const QString &padrao = {}) const;
    bool contem(const QString &secao, const QString &chave) const;

    void defineValor(const QString &secao, const QString &chave, const QString &valor);
    // Writes the file (Windows-1252, CR LF); throws ErroArquivo.
    void grava() const;

private:
    qsizetype linhaDaSecao(const QString &secao) const;
    qsizetype linhaDaChave(const QString &secao, const QString &chave) const;

    QString m_caminho;
    QStringList m_linhas;
    bool m_existe = false;
    bool m_utf8 = false;
};
