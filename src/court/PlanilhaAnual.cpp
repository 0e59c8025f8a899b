/*
 * Shared run of the annual court workbooks. grava() checks the path and the period, counts the
 * rows for progress when asked, lets the subclass prepare, then streams every row of the
 * subclass's statement into sheets through Folhas. Subclasses supply the titles, the statement,
 * its parameters and the cell writing. Within a run, verificaOpcoes, prepara and escreve are
 * called in that order. para() sets a flag that is read once per row and again after the last row.
 */
#include "court/PlanilhaAnual.h"

#include "court/PlanilhaXlsx.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/Relatorio.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

namespace {
// Rows written between two progress calls and two passes of the event loop.
constexpr int LOTE = 500;
}

QString PlanilhaAnual::mensagemCaminho()
{
    return QStringLiteral("Caminho do Arquivo não Informado ou Inválido.");
}

QString PlanilhaAnual::mensagemInicio()
{
    return QStringLiteral("Data Inicial Inválida!");
}

QString PlanilhaAnual::mensagemFim()
{
    return QStringLiteral("Data Final Inválida!");
}

QString PlanilhaAnual::mensagemInicioAposFim()
{
    return QStringLiteral("A Data Inicial não deve ser posterior a Data Final");
}

QString PlanilhaAnual::mensagemSucesso(const QString &caminho)
{
    return QStringLiteral("Arquivo Criado com Sucesso:\r\r") + caminho;
}

QString PlanilhaAnual::caminhoXlsx(const QString &caminho)
{
    return caminhoPlanilha(caminho);
}

QString PlanilhaAnual::textoValor(const Moeda &valor)
{
    return Relatorio::formataMoeda(valor, 2);
}

QString PlanilhaAnual::textoData(const QDate &data)
{
    // The leading space is part of the text; an invalid date gives an empty text.
    return data.isValid() ? QLatin1Char(' ') + data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

ResultadoRelatorio PlanilhaAnual::gera(Tdm &, const ParametrosRelatorio &, Dialogo &)
{
    throw ErroLumar(QStringLiteral("Este relatório grava uma planilha."));
}

bool PlanilhaAnual::gravaPlanilha(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo,
                                  const QString &arquivo)
{
    // Options are read first so that verificaOpcoes, reached later through grava, sees the kind
    // and category given on the command line.
    leOpcoes(parametros);
    // A date not given is the financial year's first or last day.
    QDate inicio = parametros.inicio, fim = parametros.fim;
    // The financial year is queried only when a date is missing; for example, an empty end date in
    // year 2024 becomes 31/12/2024.
    if (!inicio.isValid() || !fim.isValid()) {
        const int ano = exercicioDoCliente(dm.Conexao);
        if (!inicio.isValid())
            inicio = QDate(ano, 1, 1);
        if (!fim.isValid())
            fim = QDate(ano, 12, 31);
    }
    // somenteConsulta returns -1 when refused, so any count of rows, zero included, counts as
    // success.
    if (AnexoOrcamentario::somenteConsultas)
        return somenteConsulta(dm.Conexao, dialogo, inicio, fim) >= 0;
    switch (grava(dm.Conexao, dialogo, inicio, fim, arquivo)) {
    case Resultado::Gravada:
        return true;
    case Resultado::Parada:
        dialogo.mensagem(QStringLiteral("Interrompido: nenhuma planilha gravada."), QStringLiteral("Atenção"));
        return false;
    // verifica() has already shown the refusal, so nothing more is said here.
    case Resultado::Recusada:
        return false;
    }
    return false;
}

void PlanilhaAnual::recusa(Dialogo &dialogo, const QString &texto, Icone icone, Foco foco)
{
    // The focus is stored before the message is shown, so foco() is already set when the dialog
    // returns.
    m_foco = foco;
    dialogo.mensagem(Caixa{texto, QStringLiteral("Atenção"), icone});
}

bool PlanilhaAnual::verifica(Dialogo &dialogo, const QString &caminho, const QDate &inicio, const QDate &fim)
{
    // Cleared first so that a focus from an earlier refusal does not survive a run that passes.
    m_foco = Foco::Nenhum;
    if (caminho.trimmed().isEmpty()) {
        recusa(dialogo, mensagemCaminho(), Icone::Aviso, Foco::Caminho);
        return false;
    }
    if (!inicio.isValid()) {
        recusa(dialogo, mensagemInicio(), Icone::Erro, Foco::Inicio);
        return false;
    }
    if (!fim.isValid()) {
        recusa(dialogo, mensagemFim(), Icone::Erro, Foco::Fim);
        return false;
    }
    if (inicio > fim) {
        recusa(dialogo, mensagemInicioAposFim(), Icone::Aviso, Foco::Inicio);
        return false;
    }
    return verificaOpcoes(dialogo);
}

qint64 PlanilhaAnual::somenteConsulta(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio,
                                      const QDate &fim)
{
    // These checks show no message of their own, only whatever verificaOpcoes says; the caller
    // sees just -1.
    if (!inicio.isValid() || !fim.isValid() || inicio > fim || !verificaOpcoes(dialogo))
        return -1;
    prepara(conexao, dialogo, inicio, fim);
    Consulta q(conexao, sql());
    const QVariantList ps = parametros(inicio, fim);
    for (int i = 0; i < ps.size(); ++i)
        q.parametro(i, ps.at(i));
    GeradorRelatorio::abre(q, dialogo);
    qint64 n = 0;
    while (q.proximo())
        ++n;
    q.fecha();
    return n;
}

PlanilhaAnual::Resultado PlanilhaAnual::grava(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio,
                                              const QDate &fim, const QString &caminhoDado)
{
    // The counters restart each run, so linhas() and folhas() describe only this one.
    m_parar = false;
    m_linhas = 0;
    m_folhas = 0;
    if (!verifica(dialogo, caminhoDado, inicio, fim))
        return Resultado::Recusada;
    const QString caminho = caminhoXlsx(caminhoDado);
    // The folder is checked before the database is read.
    PlanilhaXlsx planilha(caminho);

    const QString comando = sql();
    const QVariantList ps = parametros(inicio, fim);
    const auto liga = [&ps](Consulta &q) {
        for (int i = 0; i < ps.size(); ++i)
            q.parametro(i, ps.at(i));
    };
    const auto espera = [&dialogo] { dialogo.processaEventos(); };

    qint64 total = 0;
    if (progresso) {
        // The count wraps the statement up to its last " ORDER BY ". When there is none,
        // lastIndexOf gives -1, and left(-1) keeps the whole text.
        const qsizetype ordem = comando.lastIndexOf(QStringLiteral(" ORDER BY "));
        Consulta c(conexao, QStringLiteral("SELECT COUNT(*) FROM (") + comando.left(ordem) + u')');
        liga(c);
        c.abreEsperando(espera);
        // If the count returns no row, total is 0.
        total = c.proximo() ? c.inteiro(0) : 0;
        c.fecha();
        progresso(0, int(total));
    }
    prepara(conexao, dialogo, inicio, fim);
    Consulta q(conexao, comando);
    liga(q);
    q.abreEsperando(espera);

    const QStringList t = titulos();
    // qMax(2, ...) keeps room for the title row and one data row. With a limit of 1, the first
    // sheet would hold only titles, and every row would open a sheet of its own.
    Folhas folhas(planilha, t, qMax(2, linhasPorFolha), m_folhas);
    while (q.proximo()) {
        // Returns without calling planilha.fecha().
        if (m_parar)
            return Resultado::Parada;
        escreve(q, planilha, folhas.linha());
        ++m_linhas;
        if (m_linhas % LOTE == 0) {
            if (progresso)
                progresso(int(m_linhas), int(total));
            dialogo.processaEventos();
        }
    }
    q.fecha();
    // Checked again because para() may arrive during the last processaEventos, after the final row
    // was fetched.
    if (m_parar)
        return Resultado::Parada;
    if (progresso)
        progresso(int(m_linhas), int(total));
    planilha.fecha();
    return Resultado::Gravada;
}

// m_titulos refers to the caller's list and m_folhas to the owner's counter. The list must outlive
// Folhas, and each sheet opened is counted in folhas().
PlanilhaAnual::Folhas::Folhas(PlanilhaXlsx &planilha, const QStringList &titulos, int limite, int &folhas)
    : m_planilha(planilha), m_titulos(titulos), m_limite(limite), m_folhas(folhas)
{
    abre();
}

void PlanilhaAnual::Folhas::abre()
{
    // Sheets are named Plan1, Plan2 and so on from the shared counter; the titles go in row 0 and
    // the data row count restarts.
    ++m_folhas;
    m_planilha.novaFolha(QStringLiteral("Plan%1").arg(m_folhas));
    for (int c = 0; c < m_titulos.size(); ++c)
        m_planilha.texto(0, c, m_titulos.at(c));
    m_linha = 0;
}

int PlanilhaAnual::Folhas::linha()
{
    // A new sheet opens when the next row would reach the limit. With the default of 1048576, the
    // last data row is 1048575, so a full sheet holds exactly that many rows counting its titles.
    if (m_linha + 2 > m_limite)
        abre();
    return ++m_linha;
}
