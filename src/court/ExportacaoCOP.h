#pragma once

#include "court/LayoutsCOP.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QHash>

#include <array>

#include <functional>

class ConexaoFirebird;
class Consulta;
class Dialogo;

// What the person chose for a run (the window's boxes, or the options of
// `lumar-cli cop`).
struct OpcoesCOP
{
    QString empresa;      // entity number as typed
    QString mes;          // "01".."12": the month chosen; empty when none is
    QString dataInicial;  // "dd/mm/yyyy" as typed; blank (or "  /  /") when empty
    QString dataFinal;
    QString caminho;      // the file to write
};

// The state of a status-list line, shown and stored as "1" to "3".
enum class EstadoSecao { Gerado = 1, Gerando = 2, Vazio = 3 };

// A line of the status list: one per section.
struct StatusCOP
{
    QString texto;       // "R - Registro de Receitas"
    EstadoSecao estado = EstadoSecao::Gerando;
    qint64 linhas = 0;   // rows read, skipped rows included
    QString data;        // dd/mm/yyyy
    int erros = 0;       // always 0: the data is not validated
};

// Progress of a run, given at most a few times a second.
struct ProgressoCOP
{
    int secao = 0;       // sections finished (GTodos, of 14)
    int secoes = 14;
    QString legenda;     // the section being written (lblStatus)
    qint64 linhas = 0;   // rows of the section read so far (GParte)
};

// The COP layout file of one entity and one period: fourteen sections, each
// one query and one record layout, written through one buffered writer into
// a file put in place only when it is complete. Core only: it talks to the
// person through a Dialogo.
class ExportacaoCOP
{
public:
    ExportacaoCOP(ConexaoFirebird &conexao, Dialogo &dialogo);

    // The checks of the entity, the period and the path, in that order; on
    // the first refused, its message and false. Runs no query but the
    // year's and the entity's.
    bool verifica(const OpcoesCOP &opcoes);
    // What the last verifica() refused.
    enum class Recusa { Nenhuma, Entidade, Periodo, Caminho };
    Recusa recusa() const { return m_recusa; }
    // The run's period was typed (both dates filled), not the month's.
    bool periodoDigitado() const { return m_periodoDigitado; }
    // Writes the file of the run verified. A failure (database, file,
    // cancelled) propagates after the partial file was removed; the section
    // being written stays in secaoAtual().
    void gera();
    // verifica() and gera(), then the message "Arquivo Gerado Com Sucesso!".
    bool executa(const OpcoesCOP &opcoes);

    // Ctrl-C, SIGTERM or the window closing: the run stops at the next row
    // and nothing is written.
    void para() { m_parar = true; }
    bool cancelado() const { return m_parar; }

    // The run's period and state, after verifica().
    QDate inicio() const { return m_inicio; }
    QDate fim() const { return m_fim; }
    const QString &caminho() const { return m_caminho; }
    const ContextoCOP &contexto() const { return m_ctx; }

    const QList<StatusCOP> &status() const { return m_status; }
    // The section being written when the run failed (empty otherwise).
    const QString &secaoAtual() const { return m_secaoAtual; }

    std::function<void(const ProgressoCOP &)> progresso;

    // For the benchmark: every section's queries run and their rows are
    // fetched and thrown away; no file, no record.
    bool somenteConsultas = false;
    struct ConsultaMedida
    {
        QString secao;
        qint64 linhas = 0;
        qint64 milissegundos = 0;
    };
    const QList<ConsultaMedida> &consultasMedidas() const { return m_consultas; }

    // The messages of the checks.
    static const QString SEM_ENTIDADE;
    static const QString SEM_PERIODO;
    static const QString TITULO;
    // "Arquivo Gerado Com Sucesso!" and the path.
    static QString mensagemSucesso(const QString &caminho);
    // A failed run: the section being written, the file and the reason.
    static QString mensagemFalha(const QString &secao, const QString &caminho, const QString &motivo);

private:
    struct Secao;
    QList<Secao> secoes();
    bool verificaEntidade(const QString &texto);
    bool verificaPeriodo(const OpcoesCOP &o);
    bool verificaCaminho(const QString &caminho);
    void recusa(Recusa motivo, const QString &texto);
    void carregaMovimentos();
    void carregaArrecadacao();
    void avisaProgresso(bool forcar);

    ConexaoFirebird &m_conexao;
    Dialogo &m_dialogo;
    ContextoCOP m_ctx;
    QDate m_inicio;
    QDate m_fim;
    QString m_caminho;
    QList<StatusCOP> m_status;
    QList<ConsultaMedida> m_consultas;
    QString m_secaoAtual;
    ProgressoCOP m_progresso;
    QElapsedTimer m_relogio;
    bool m_parar = false;
    Recusa m_recusa = Recusa::Nenhuma;
    bool m_periodoDigitado = false;

    // Movements of the period per appropriation (FICHA), from one grouped
    // query per table.
    struct Movimentos
    {
        std::array<Moeda, 10> valores{};
        QString tipoRecurso; // VINCODIGO.TIPO of the appropriation's link
    };
    QHash<qint64, Movimentos> m_movimentos;
};
