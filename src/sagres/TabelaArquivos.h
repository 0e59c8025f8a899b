#pragma once

#include "sagres/Gerador.h"

#include <QList>
#include <QString>

#include <functional>

class ExportacaoSagres;

// One row of the export's file table, in the order the run calls them.
struct LinhaArquivo
{
    int ordem = 0;          // 1 to 48
    QString nome;           // "Empenhos", the generator's name
    QString arquivo;        // "Empenhos.txt"
    QString legenda;        // "14. EMPENHOS "
    bool inicial = false;   // opening-of-year file
    // Makes the row's generator for a run (called when the run reaches the
    // row, with the run's state set); empty until that generator is written,
    // and the run then skips the row (no file is written for it).
    std::function<Gerador(ExportacaoSagres &)> fabrica;

    // The number of the progress caption ("14. EMPENHOS " gives 14).
    int numero() const;
    // The row's generator for a run, with the row's number, file name,
    // caption and opening-of-year mark (the table is the one place that
    // states them). The row must have a generator.
    Gerador gerador(ExportacaoSagres &exportacao) const;
};

// The 48 rows. A month (01 to 12) runs rows 1 to 44; the annual closing
// ("13") rows 43 to 48.
const QList<LinhaArquivo> &TabelaArquivos();
// The rows run for a reference ("01".."13").
QList<LinhaArquivo> ArquivosDaReferencia(const QString &mes);
// The row of a generator ("Empenhos"); null when there is none.
const LinhaArquivo *LinhaDoGerador(const QString &nome);
