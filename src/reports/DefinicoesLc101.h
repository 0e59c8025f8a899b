#pragma once

#include "shell/PacoteDados.h"

#include <QString>
#include <QStringList>

// The definition files of the two LC 101 reports, kept by the accounting
// system in the year's data folder (PastaSistema("D")) as binary data
// packets although their names end in ".xml":
//
//   LC101_Anexo3_<ano>.xml  current net revenue: one per year, its rows and
//                           the monthly amounts the accountant typed in;
//   LC101_ANX10.XML         personnel expense: its rows and their filters,
//                           rewritten on every run; LC101_ANX10C.XML is its
//                           computed copy during a run.
namespace DefinicoesLc101 {

// "Janeiro", "Fevereiro", "Marco" ... "Dezembro": the month names the
// revenue report prints; upper-cased they name a month's typed-amount field.
const QStringList &meses();
// "Janeiro" ... "Dezembro" (with accents), the personnel report's columns.
const QStringList &mesesDtp();

// --- current net revenue -------------------------------------------------
QString arquivoAnexo3(int ano); // "LC101_Anexo3_<ano>.xml"
// The fields of the file, no rows.
PacoteDados estruturaAnexo3();
// The file with its default rows.
PacoteDados padraoAnexo3();
// Re-applies the default rows by RECEITA: NOME, TIPO, TITULO, ID and FILTRO
// of each default row are written over the file's (the row is appended when
// missing); the monthly amounts stay. True when something changed.
bool aplicaPadraoAnexo3(PacoteDados &pacote);
// Raises ErroArquivo naming the file when a field the report reads is
// missing or of another kind.
void verificaAnexo3(const PacoteDados &pacote, const QString &arquivo);
// The file of `caminho` ready for the report: read and checked, or created
// with the default rows when missing; the default rows re-applied and the
// file written back (binary) when that changed it. A file that cannot be
// read raises ErroArquivo and is left as it is.
PacoteDados preparaAnexo3(const QString &caminho);

// --- personnel expense -----------------------------------------------------
QString arquivoAnx10();  // "LC101_ANX10.XML"
QString arquivoAnx10C(); // "LC101_ANX10C.XML"
PacoteDados padraoAnx10();
// The filter of a default row by ID (empty for none): the text the report
// runs, whatever the file holds.
QString filtroAnx10(const QString &id);

}
