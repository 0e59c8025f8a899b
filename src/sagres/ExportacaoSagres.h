#pragma once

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

// What the person chose for a run (the export window's boxes, or the
// options of `lumar-cli export`).
struct OpcoesExportacao
{
    QString referencia;      // "01".."13" (the first two characters of the reference box), "==" or ""
    QString referenciaTexto; // the reference item as shown ("03 - Março"), for the error report
    QString empresa;         // entity code as typed
    QString unidade;         // managing-unit code as typed
    QString caminho;         // output folder, ending with the separator
    bool naoExportarIniciais = false; // chINICIAL
    bool exportarElenco = false;      // chElenco
    bool somentePrefeitura = false;   // rzChEmpresa (ticked and shown)

    // The two boxes as the reference presets them: for January the initial
    // files go and the chart of accounts is filled; for the other months and
    // for "13", the reverse.
    void aplicaReferencia(const QString &mes);
};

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

// One answer that ends the run; a command line uses it to answer "stop" or
// "continue" without knowing each question. The run tells the dialogue
// before every question or choice, when the dialogue implements this.
class RespostaQuePara
{
public:
    virtual ~RespostaQuePara() = default;
    // For a yes/no question: 1 = yes, 0 = no; for a choice: the button index.
    virtual void proximaRespostaQuePara(int resposta) = 0;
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

    // Run state read by the generators.
    QString ano;
    QString sDtIni;
    QString sDtFim;
    QDate DtFim;
    QString PREFIXO;
    QString CaminhoTXT;
    QString zeros = QStringLiteral("000000");
    QString TipoNEMPG = QStringLiteral("P");
    QString FILTRO_EMPRESA;
    QString FILTRO_EMPRESA_IN;
    bool ARQUIVOEXPORTAR = false;
    bool Parar = false;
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


    // Texts of the checks used more than once.
    static const QString TITULO_INTERROMPIDO;

private:
    bool verificacoes();
    bool carregaTabelasTribunal();
    bool verificaUnidadesRestos(bool perguntar);
    bool verificaCadastros();
    bool verificaRateio();
    bool verificaCheques();
    bool verificaDiario();
    bool verificaRestosNoExercicio();
    void verificaTotais();
    bool verificaBalancetes();
    bool verificaContasDuplicadas();
    void prepara();
    void gera();
    void resultadoJaneiro();

    bool pergunta(const QString &texto, const QString &titulo, bool simPara);
    int escolha(const QString &texto, const QString &titulo, const QStringList &botoes, int quePara);
    void aviso(const QString &texto, const QString &titulo = QStringLiteral("Atenção"));
    void info(const QString &texto, const QString &titulo = QStringLiteral("Atenção"));
    void imprime(const Relatorio &relatorio);
    void cabecalho(Relatorio &relatorio) const;
    void avisaProgresso(bool forcar);

    QString texto(const QString &sql) const;
    bool existe(const QString &sql) const;

    ConexaoFirebird &m_conexao;
    Dialogo &m_dialogo;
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
    QString m_tipoEmpresa;
    ProgressoExportacao m_progresso;
    QElapsedTimer m_relogio;
};
