#pragma once

#include "shell/Dialogo.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ConexaoFirebird;

// What the person chose for one workbook of expense execution.
struct OpcoesPlanilha
{
    // The reference month shown, 1 to 12; 0 when none.
    int mes = 0;
    // The typed period as the date edits show it ("dd/mm/yyyy", blanks or
    // nothing where nothing was typed). The period is the two dates when
    // both hold something, else the month shown.
    QString dataInicio;
    QString dataFim;
    // The entity as typed; blank: every entity, each under its heading.
    QString empresa;
    // Only the payments and their deductions ("Gerar Somente os Pagamentos").
    bool somentePagamentos = false;
    // Also the extra-budgetary appropriations of the carried-over
    // commitments, accounts 3211... ("Mostrar os Empenhos de Restos à Pagar").
    bool restos = false;
};

// The checked run: its period, the entity (none: all) and, when refused,
// the box to show and the control that takes the focus.
struct VerificacaoPlanilha
{
    enum class Foco { Nenhum, Mes, Inicio, Fim, Empresa };

    QDate inicio;
    QDate fim;
    std::optional<qint64> empresa;
    std::optional<Caixa> recusa;
    Foco foco = Foco::Nenhum;

    bool ok() const { return !recusa; }
};

// The expense-execution workbook for the court: every commitment,
// liquidation, payment deduction, payment and annulment of a period, one row
// per event, grouped by entity under a bold "ENTIDADE: " heading, in a
// .xlsx file. Rows go from the query's cursor straight to the sheet; a sheet
// full (1,048,576 rows) goes on in the next one, which repeats the titles and
// the heading of the entity in course.
//
// Messages go through the Dialogo; a database error and a file error are
// thrown (the file error's text begins "\Ocorreu erro ao executar a
// transferência\"), and then no file is left at the path.
class PlanilhaExecucaoDespesa
{
public:
    enum class Resultado { Gravada, Recusada, SemDados, Parada };

    static constexpr int COLUNAS = 32;
    static constexpr int LINHAS_POR_FOLHA = 1048576;

    PlanilhaExecucaoDespesa(ConexaoFirebird &conexao, Dialogo &dialogo);

    // The financial year (CADCLI.MEXER) is read when the period needs it.
    VerificacaoPlanilha verifica(const OpcoesPlanilha &opcoes);

    // Checks the choice, runs the query and writes the workbook at
    // `caminho`. A refusal, an empty result and a stop write nothing.
    Resultado grava(const OpcoesPlanilha &opcoes, const QString &caminho);
    // The query alone, every row fetched and thrown away (the floor the
    // database sets, for measuring); returns the rows read, or -1 when refused.
    qint64 somenteConsulta(const OpcoesPlanilha &opcoes);

    // Asked from the event loop (a signal, the window closing): the run
    // stops at the next row and leaves no file.
    void para() { m_parar = true; }

    // Called with the rows written and the total, at the start and then
    // every few hundred rows; when set, the total is counted first over
    // the same query. `mostra(true)` before the first row, `mostra(false)`
    // when the run ends, however it ends.
    std::function<void(qint64 feitas, qint64 total)> progresso;
    std::function<void(bool)> mostra;

    // Rows of a sheet, titles and headings included (tests use a few).
    int linhasPorFolha = LINHAS_POR_FOLHA;

    // What the last run wrote.
    qint64 eventos() const { return m_eventos; }
    int folhas() const { return m_folhas; }

    // The run's statement: the parts chosen joined by " UNION ", ordered by
    // entity, commitment, sub-number and kind. With an entity, each select
    // has one "?" for it.
    static QString sql(const QDate &inicio, const QDate &fim, bool comEmpresa, bool somentePagamentos, bool restos);

    static const QStringList &titulos();
    static const QList<double> &larguras();

    static QString mensagemPeriodo();   // "Escolha o Mês de Referência ou Informe um Período !"
    static QString mensagemSemDados();  // "Sem Dados para Exportar..."
    static QString mensagemErro();      // "\Ocorreu erro ao executar a transferência\"

private:
    ConexaoFirebird &m_conexao;
    Dialogo &m_dialogo;
    bool m_parar = false;
    qint64 m_eventos = 0;
    int m_folhas = 0;
};
