#pragma once

#include "shell/CampoLayout.h"

#include <QString>
#include <QVariantList>

#include <functional>

class Consulta;
class ExportacaoSagres;

// What a generator reports about a faulty datum of the current row: the
// contract logs it under the generator's number and marks the file "0".
class ValidacaoLinha
{
public:
    ValidacaoLinha(ExportacaoSagres &exportacao, int numero) : m_exportacao(exportacao), m_numero(numero) {}

    void erro(const QString &tipo, const QString &id, const QString &erro, const QString &solucao);
    bool houveErro() const { return m_houveErro; }
    ExportacaoSagres &exportacao() const { return m_exportacao; }
    // The row writes no record (a datum the record needs is missing; the
    // error logged for it says which).
    void descartaRegistro() { m_descartado = true; }
    bool registroDescartado() const { return m_descartado; }

private:
    ExportacaoSagres &m_exportacao;
    int m_numero;
    bool m_houveErro = false;
    bool m_descartado = false;
};

// One SAGRES file, as a generator states it: its number (the one of the
// progress caption and of the error log's SEQ), file name, progress caption,
// query, per-row validations and record layout. The contract
// (ExportacaoSagres::executaGerador) does everything else.
//
// Values a record derives per row (a looked-up unit, a chosen element) are
// worked out in `valida`, which runs before the record is built, into a
// state the generator's lambdas share (a std::shared_ptr made by the
// factory); the layout's own rules read them from there.
struct Gerador
{
    int numero = 0;
    QString arquivo;        // "Empenhos.txt"
    QString legenda;        // "14. EMPENHOS "
    // An opening-of-year file: written empty (state "3") when "Não Exportar
    // Arquivos Iniciais" is ticked.
    bool inicial = false;
    // The query's text, built from the run state (period, entity filter...).
    std::function<QString(const ExportacaoSagres &)> consulta;
    // Values bound to the query's "?" parameters, in order (what a person
    // typed, such as the managing-unit code); may be empty.
    std::function<QVariantList(const ExportacaoSagres &)> parametros;
    // Checks of the current row; may be empty. The record is written whether
    // or not a check fails.
    std::function<void(const Consulta &, ValidacaoLinha &)> valida;
    LayoutRegistro layout;
    // Runs once after the status entry "2" and before the query: loads what
    // the per-row work looks up, or fills the table the query reads.
    std::function<void()> antes;
    // Runs once after the query's rows, whether or not there were any: the
    // checks of the whole file (a register missing, codes read by a query of
    // their own). A failed one marks the file "0" like a row's check.
    std::function<void(ValidacaoLinha &)> depois;
    // false: the records end without CR LF (a one-record file).
    bool fimDeLinha = true;
    // false: the query's rows do not count as something to export
    // (ARQUIVOEXPORTAR stays as it was).
    bool marcaExportar = true;
};
