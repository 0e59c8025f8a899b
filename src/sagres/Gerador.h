#pragma once

#include "sagres/CampoLayout.h"

#include <QString>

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

private:
    ExportacaoSagres &m_exportacao;
    int m_numero;
    bool m_houveErro = false;
};

// One SAGRES file, as a generator states it: its number (the one of the
// progress caption and of the error log's SEQ), file name, progress caption,
// query, per-row validations and record layout. The contract
// (ExportacaoSagres::executaGerador) does everything else.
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
    // Checks of the current row; may be empty. The record is written whether
    // or not a check fails.
    std::function<void(const Consulta &, ValidacaoLinha &)> valida;
    LayoutRegistro layout;
};
