#pragma once

#include "sagres/ConversaExportacao.h"
#include "sagres/EstadoExecucao.h"
#include "sagres/Gerador.h"
#include "sagres/LogErrosSagres.h"
#include "sagres/TabelaArquivos.h"
#include "shell/PacoteDados.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class ConexaoFirebird;
class Dialogo;
class Relatorio;

// The state of a status-list entry; shown and stored as "0" to "3".
enum class EstadoArquivo {
    ComErros = 0, // written, with errors logged
    Gerado = 1,   // written
    Gerando = 2,  // being written
    Vazio = 3,    // nothing to send
};
// "0", "1", "2" or "3".
QString TextoEstado(EstadoArquivo estado);

// A status-list entry (one per generated file).
struct EntradaStatus
{
    QString arquivo;  // PREFIXO + file name
    EstadoArquivo estado = EstadoArquivo::Gerando;
    qint64 linhas = -1;
    QString data;     // dd/mm/yyyy
    QString tamanho;  // "1,5 Kb"
    QString caminho;  // full path
};

// What a check run found, in the order of the run: a check that would have
// stopped the run or asked, an error a generator logs, a value longer than
// its field (which the export cuts to the field's width).
struct Achado
{
    enum class Tipo { Verificacao, Erro, Excesso };
    Tipo tipo = Tipo::Verificacao;
    int passo = 0;    // the check (1 to 24); the error log's SEQ; the file's number
    QString arquivo;  // PREFIXO + file name; empty for a check
    QString titulo;   // the message's caption; the error's TIPO; "CAMPO MAIOR QUE O LAYOUT"
    QString chave;    // the error's ID; "REGISTRO r, CAMPO f" for a value too long
    QString erro;     // the message; the error; what does not fit
    QString solucao;  // the question the check would have asked; the hint
};
// "verificacao", "erro" or "excesso".
QString TextoTipoAchado(Achado::Tipo tipo);

// A file as a check run would have written it.
struct ArquivoConferido
{
    QString arquivo;    // PREFIXO + file name
    qint64 registros = 0;
    qint64 bytes = 0;   // CR LF included
    EstadoArquivo estado = EstadoArquivo::Vazio;
    int maiorExcesso = 0; // characters beyond its field of the longest value
};

// Progress of the generation, given to the caller at most a few times a second.
struct ProgressoExportacao
{
    int arquivo = 0;  // 1-based position in the run's file list
    int arquivos = 0; // files of the run
    QString legenda;  // caption of the file being written
    qint64 linhas = 0;
};

// A stop request honoured after a file (raised by the contract, caught by the run).
struct AbortoSilencioso
{
};

// The SAGRES export run: the checks, the preparation, the generators in the
// order of the file table, the status list, the error log and the journal
// lock. Core only: it talks to the person through a Dialogo.
class ExportacaoSagres
{
public:
    enum class Resultado {
        Sucesso,       // files written, no error logged
        ComErros,      // files written, errors logged
        Parada,        // a check, a refusal, nothing to export, cancelled
    };
    // A failure (database, file) is not a result: it propagates as an
    // exception after the run has cleaned up; the journal lock stays.

    ExportacaoSagres(ConexaoFirebird &conexao, Dialogo &dialogo);

    // Steps 1 to 34.
    Resultado executa(const OpcoesExportacao &opcoes);

    // The same run as a check: every check that would stop the run or ask
    // is noted and the run goes on (past step 8); every generator runs its
    // query and validations and writes its records nowhere; whatever the run
    // writes to the database is undone at the end; the error log, the
    // journal lock, the output folder and TCEPEPARAM.ini are left alone.
    // Sucesso: nothing found; ComErros: findings; Parada: a check without
    // which nothing can be checked failed (the last finding says which).
    Resultado confere(const OpcoesExportacao &opcoes);
    bool conferindo() const { return m_conferindo; }
    const QList<Achado> &achados() const { return m_achados; }
    const QList<ArquivoConferido> &arquivosConferidos() const { return m_conferidos; }

    // The unit check of carried-over commitments ("Verificar Unidade
    // Orçamentária"): prints the problems report or says there are none.
    void verificaUnidades();

    // Plugs a generator into a row of the file table (1 to 48) for this run.
    void defineGerador(int ordem, std::function<Gerador(ExportacaoSagres &)> fabrica);
    // Leaves every row of the file table without a generator.
    void limpaGeradores();
    const QList<LinhaArquivo> &tabela() const { return m_tabela; }

    // The generator contract: status "2", the file written once through one
    // buffered writer, the state "0"/"1"/"3", the stop test after the file.
    void executaGerador(const Gerador &gerador);

    // Routines the generators use.
    void ESCREVE_ESTATUS(const QString &arq, EstadoArquivo condicao);
    void ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro, const QString &solucao);
    static QString VAZIO(const QString &texto);
    static QString FormataEmpenho(const QString &numero, const QString &formato);
    // The entity filter with the query's own alias in place of TABEMPRESA.
    QString filtroEmpresa(const QString &alias) const;
    // The entity filter with another column (the ledger's UG, an
    // appropriation's EMPRESA) in place of TABEMPRESA.EMPRESA.
    QString filtroNaColuna(const QString &coluna) const;
    // The reference month, "01" to "12", from the period's first day
    // ("12" for the year's closing, whose period is 31 December).
    QString mes() const;
    bool janeiro() const;
    // A column within the run's period, both days included.
    QString periodo(const QString &coluna) const;

    // For the benchmark: every generator's preparation (`antes`) and query
    // run and the query's rows are fetched and thrown away; no file, status
    // entry, check or record. What the database alone costs an export of the
    // same state.
    bool somenteConsultas = false;
    struct ConsultaMedida
    {
        QString arquivo;
        qint64 linhas = 0;
        qint64 milissegundos = 0; // `antes`, opening and fetching every row
    };
    const QList<ConsultaMedida> &consultasMedidas() const { return m_consultas; }

    // Stop request ("Cancelar"); honoured after the file being written.
    void para() { Parar = true; }
    // For a generator's long preparation: the window repaints and takes a
    // press of "Cancelar" at most every 200 ms; cheap to call per row.
    void mantemJanela() { avisaProgresso(false); }
    // Opens a query that may take seconds to give its first row without
    // freezing the window (on a worker thread when there is a window).
    void abreSemPrenderJanela(Consulta &q);

    // The run's state, built by the checks (steps 1 to 24) and read by the
    // generators; a test sets it directly.
    const EstadoExecucao &execucao() const { return m_execucao; }
    void defineExecucao(const EstadoExecucao &estado) { m_execucao = estado; }
    // The pieces of it the generators read most.
    QString ano() const { return m_execucao.ano(); }
    QString sDtIni() const { return m_execucao.literalInicio(); }
    QString sDtFim() const { return m_execucao.literalFim(); }
    const QDate &DtFim() const { return m_execucao.fim(); }
    QString PREFIXO() const { return m_execucao.prefixo(); }
    // The output folder followed by the prefix: a file's path less its name.
    QString CaminhoTXT() const { return opcoes.caminho + PREFIXO(); }
    const QString &TipoNEMPG() const { return m_execucao.formatoEmpenho(); }
    // " AND (TABEMPRESA.EMPRESA IN (...)) ", with " OR ... IS NULL" for a
    // run of the whole unit.
    QString FILTRO_EMPRESA() const { return m_execucao.filtroNaColuna(QStringLiteral("TABEMPRESA.EMPRESA")); }

    bool ARQUIVOEXPORTAR = false;
    bool Parar = false;
    // What the person chose, the codes as the checks accepted them.
    OpcoesExportacao opcoes;
    ConexaoFirebird &conexao() const { return m_conexao; }

    // Tables of the court loaded at step 8.
    PacoteDados cdsElemXML{QStringLiteral("cdsElemXML")};
    PacoteDados cdsXML_FONTE{QStringLiteral("cdsXML_FONTE")};

    // Results.
    const QList<EntradaStatus> &status() const { return m_status; }
    const PacoteDados &erros() const { return m_log.erros(); }
    bool houveErro() const { return m_log.houveErro(); }
    // Rows of the run that have no generator yet (skipped, no file written).
    const QStringList &semGerador() const { return m_semGerador; }
    // The file being written when the run failed (empty otherwise).
    const QString &arquivoAtual() const { return m_arquivoAtual; }

    // Called with the progress, throttled by time.
    std::function<void(const ProgressoExportacao &)> progresso;

    // The error-log report ("Imprimir Erros").
    Relatorio relatorioErros() const;

private:
    void prepara();
    void gera();
    // A check run's record of the current row; notes the values too long
    // for their fields.
    QString registroConferido(const Gerador &gerador, const Consulta &linha, ArquivoConferido &arquivo);
    // The errors the log took since `desde` (its row count then), as
    // findings of the file, under the log's SEQ.
    void achadosDoLog(int desde, const QString &arquivo);
    void resultadoJaneiro();

    void avisaProgresso(bool forcar);


    ConexaoFirebird &m_conexao;
    Dialogo &m_dialogo;
    ConversaExportacao m_conversa;
    bool m_conferindo = false;
    QList<Achado> m_achados;
    QList<ArquivoConferido> m_conferidos;
    QList<LinhaArquivo> m_tabela;
    QList<EntradaStatus> m_status;
    QList<ConsultaMedida> m_consultas;
    // Opens the generator's query after its `antes`; false (nothing run)
    // for an opening-of-year file the run leaves out.
    bool abreConsulta(const Gerador &gerador, Consulta &consulta);
    void executaSoConsulta(const Gerador &gerador);
    int m_atual = -1; // ilst
    LogErrosSagres m_log;
    QStringList m_semGerador;
    QString m_arquivoAtual;
    EstadoExecucao m_execucao;
    ProgressoExportacao m_progresso;
    QElapsedTimer m_relogio;
};
