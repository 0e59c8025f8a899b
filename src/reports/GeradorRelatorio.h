#pragma once

#include "reports/Relatorio.h"

#include <QList>
#include <QString>

#include <functional>

class Consulta;
class ConexaoFirebird;
class Dialogo;
class Tdm;
struct ParametrosRelatorio;

// What a report run gives back: the reports to print, in print order
// (usually one), or a refusal already explained to the person through
// Dialogo (nothing is printed then).
struct ResultadoRelatorio
{
    bool recusado = false;
    QList<Relatorio> relatorios;

    static ResultadoRelatorio recusa() { return {true, {}}; }
};

// A report: one core class, no windows. Given the data module's connections
// and the parameters of its list, it reads the database and returns what it
// prints, or writes its workbook. It talks to the person only through
// Dialogo. The report window (or a dialog of its own) and `lumar-cli report`
// drive the same class.
class GeradorRelatorio
{
public:
    virtual ~GeradorRelatorio() = default;

    // Reads the database and builds the reports.
    virtual ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) = 0;
    // Writes the report's workbook to `arquivo`; false when refused (said
    // through Dialogo). Reports without a workbook throw ErroLumar.
    virtual bool gravaPlanilha(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo, const QString &arquivo);
    // What follows the output: called once the reports were shown and the
    // preview closed (desktop) or written (command line); result files kept
    // or deleted here.
    virtual void conclui(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    // Asked from the event loop (a signal, the window closing): a workbook
    // being written stops at its next row and leaves no file.
    virtual void para() {}

    // The name a workbook is written under: ".xlsx" for a name ending in
    // ".xls" (the workbooks are .xlsx files) or in neither.
    static QString caminhoPlanilha(const QString &caminho);

    // The report's template in the template folder PastaSistema("RTM")
    // (created when missing): its path when the file exists, else empty.
    // Templates are layouts of a designer this report layer does not read:
    // the built-in layout prints either way, and nothing is said.
    static QString modelo(const QString &arquivoModelo);

    // Opens a query on a worker thread while Dialogo lets the window paint
    // (a query that sorts a year's rows hands its first row over seconds
    // later); its error, if any, is thrown here.
    static void abre(Consulta &consulta, Dialogo &dialogo);

    // Told the progress of a long run, step `passo` of `total`; the waiting
    // window shows it in its bar. May be empty.
    std::function<void(int passo, int total)> progresso;
};
