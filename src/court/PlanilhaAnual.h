#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Dialogo.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class PlanilhaXlsx;

// What the annual workbooks for the court share ("ANUAIS", "ANUAIS II",
// "ANUAIS III"): the checks of the path and the period, one row per row of
// the workbook's statement streamed to the sheet, a full sheet going on in
// the next one under the same titles, the progress, the stop, and the file
// complete or absent (PlanilhaXlsx writes beside it and renames).
class PlanilhaAnual : public GeradorRelatorio
{
public:
    enum class Resultado { Gravada, Recusada, Parada };
    enum class Foco { Nenhum, Caminho, Inicio, Fim, Categoria };

    static constexpr int LINHAS_POR_FOLHA = 1048576;

    // The workbooks print nothing: gera() throws.
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    // The command line: the period given, else the financial year.
    bool gravaPlanilha(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo,
                       const QString &arquivo) override;
    void para() override { m_parar = true; }

    // Checks the choice and writes the workbook at `caminho` (".xlsx").
    // Dates left empty or invalid are invalid QDates. A refusal is said
    // through Dialogo and `foco()` names the control to focus.
    Resultado grava(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim,
                    const QString &caminho);

    // The statement's rows alone, every one fetched and thrown away (for
    // measuring); returns the rows read.
    qint64 somenteConsulta(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim);

    Foco foco() const { return m_foco; }
    qint64 linhas() const { return m_linhas; }
    int folhas() const { return m_folhas; }
    // Rows of a sheet, titles included (tests use a few).
    int linhasPorFolha = LINHAS_POR_FOLHA;

    // The workbook's name as written: ".xlsx" for a name ending in ".xls"
    // or without that ending.
    static QString caminhoXlsx(const QString &caminho);

    static QString mensagemCaminho();      // "Caminho do Arquivo não Informado ou Inválido."
    static QString mensagemInicio();       // "Data Inicial Inválida!"
    static QString mensagemFim();          // "Data Final Inválida!"
    static QString mensagemInicioAposFim(); // "A Data Inicial não deve ser posterior a Data Final"
    static QString mensagemSucesso(const QString &caminho); // "Arquivo Criado com Sucesso:\r\r" + path

protected:
    // The rows of a sheet, from row 2 on: `linha()` before each row gives
    // its number on the sheet in course (a full sheet opens the next).
    class Folhas
    {
    public:
        Folhas(PlanilhaXlsx &planilha, const QStringList &titulos, int limite, int &folhas);
        int linha();
        PlanilhaXlsx &planilha() { return m_planilha; }

    private:
        void abre();
        PlanilhaXlsx &m_planilha;
        const QStringList &m_titulos;
        int m_limite;
        int &m_folhas;
        int m_linha = 0;
    };

    virtual QStringList titulos() const = 0;
    // More checks of the workbook's own (the category); the message is said
    // here and the focus set.
    virtual bool verificaOpcoes(Dialogo &dialogo) { Q_UNUSED(dialogo); return true; }
    // Reads the options of the command line (kind, category).
    virtual void leOpcoes(const ParametrosRelatorio &parametros) { Q_UNUSED(parametros); }
    // Prepares what the rows need (grouped sums) and opens the statement.
    virtual void prepara(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim) = 0;
    // The statement of the rows and its parameters.
    virtual QString sql() const = 0;
    virtual QVariantList parametros(const QDate &inicio, const QDate &fim) const = 0;
    // Writes the cells of the current row of `q`.
    virtual void escreve(Consulta &q, PlanilhaXlsx &planilha, int linha) = 0;

    void recusa(Dialogo &dialogo, const QString &texto, Icone icone, Foco foco);

    // Amounts as the revenue and expense workbooks write them: text
    // "#,##0.00" with Brazilian separators.
    static QString textoValor(const Moeda &valor);
    // A date as text " DD/MM/YYYY" (empty for an invalid date).
    static QString textoData(const QDate &data);

private:
    bool verifica(Dialogo &dialogo, const QString &caminho, const QDate &inicio, const QDate &fim);

    bool m_parar = false;
    Foco m_foco = Foco::Nenhum;
    qint64 m_linhas = 0;
    int m_folhas = 0;
};
