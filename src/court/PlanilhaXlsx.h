#pragma once

#include <QDate>
#include <QString>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One .xlsx workbook written row after row (libxlsxwriter in its constant
// memory mode: each sheet keeps only the row being filled, so the rows must
// come in order, top to bottom, sheet after sheet).
//
// The workbook is complete or absent under its own name: it is written to a
// temporary file beside the final one (the final name followed by
// ArquivoTexto::SUFIXO_TEMPORARIO) and moved over it only by fecha(), once the zip is
// whole. A workbook destroyed without fecha() (an error, a stop) writes
// nothing and removes its temporary file. The folder is checked when the
// workbook is made, so a path that cannot be written fails before any row.
//
// Every failure throws ErroArquivo naming the file and the reason.
class PlanilhaXlsx
{
public:
    enum class Formato { Nenhum, Negrito, Data, Moeda };

    explicit PlanilhaXlsx(const QString &caminho);
    ~PlanilhaXlsx();
    PlanilhaXlsx(const PlanilhaXlsx &) = delete;
    PlanilhaXlsx &operator=(const PlanilhaXlsx &) = delete;

    // A new sheet; the cells written after it go to it.
    void novaFolha(const QString &nome);
    void largura(int coluna, double largura);

    // Row and column from 0. An empty text writes no cell; an invalid date
    // neither. Control characters other than tab and line breaks, which an
    // XML file cannot hold, become spaces.
    void texto(int linha, int coluna, const QString &valor, Formato formato = Formato::Nenhum);
    void numero(int linha, int coluna, double valor, Formato formato = Formato::Nenhum);
    void data(int linha, int coluna, const QDate &valor);

    // Writes the zip and gives the file its final name.
    void fecha();

    const QString &caminho() const { return m_caminho; }
    static QString caminhoTemporario(const QString &caminho);

    // For tests: the closing fails as on a full disk.
    static void simulaFalha(bool falhar);

private:
    lxw_format *formato(Formato f) const;
    [[noreturn]] void falha(const QString &motivo) const;
    void verifica(int erro) const;

    QString m_caminho;
    QString m_temporario;
    QByteArray m_temporarioNativo;
    QByteArray m_pastaNativa;
    lxw_workbook *m_livro = nullptr;
    lxw_worksheet *m_folha = nullptr;
    lxw_format *m_negrito = nullptr;
    lxw_format *m_data = nullptr;
    lxw_format *m_moeda = nullptr;
    bool m_concluido = false;
};
