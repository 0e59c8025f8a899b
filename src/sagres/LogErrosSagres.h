#pragma once

#include "shell/PacoteDados.h"

#include <QSet>
#include <QString>

#include <utility>

class Relatorio;

// The export's error log (the data packet cdsXML_Erros, saved as
// LOG_ERROS.XML in the program folder): one entry per type and key, whatever
// the file that finds the same datum again.
class LogErrosSagres
{
public:
    LogErrosSagres();

    // The log's fields: SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO.
    static PacoteDados novo();
    // PastaPrograma() + "LOG_ERROS.XML".
    static QString arquivo();

    // Logs a faulty datum under the generator's number; a type and key
    // already in the log (as the log compares them: cut to the column,
    // case ignored) is not logged again.
    void ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro, const QString &solucao);

    // Empties the log for a new run (the file is left as it is).
    void limpa();
    // Writes the log whole over the file.
    void grava() const;

    bool houveErro() const { return m_erro; }
    const PacoteDados &erros() const { return m_erros; }

    // The entries grouped by type and key, with the columns "Erro:" and
    // "Solução:", into a report whose title and header the caller set.
    void preencheRelatorio(Relatorio &r) const;

private:
    PacoteDados m_erros;
    // The (type, key) pairs already in the log, as the log compares them:
    // one look-up per error instead of a scan of the log.
    QSet<std::pair<QString, QString>> m_chaves;
    bool m_erro = false;
};
