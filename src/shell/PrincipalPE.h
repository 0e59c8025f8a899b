#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class ConexaoFirebird;

// What the main window shows of the client record.
struct DadosCliente
{
    QString exercicio;             // CADCLI.MEXER, the financial year
    QString cliente;               // CADCLI.CLNT1, the client's name
    bool entidadeIndireta = false; // TABEMPRESA.TIPO of the client's entity is "2"
};

// The work of the main window that is not a window: its caption, the values
// it sets for the whole run, the database preparation of its first display,
// and the checks and tools its commands run before opening a window.
class PrincipalPE
{
public:
    // The design caption of the main window.
    static QString legendaPadrao();
    // The caption: when `pastaPrograma` holds the previous year's module
    // executable, "VORA 8.0 - MODULO LUMAR - Atualizado dia " + the date and
    // time of `executavel` in the workstation's format + "   Versão : " +
    // VersaoPrograma(); otherwise the design caption.
    static QString legenda(const QString &pastaPrograma, const QString &executavel);
    // The file name of the previous year's module executable.
    static QString executavelAnterior();

    // The date format of the whole run ("dd/MM/yyyy": the Brazilian locale
    // becomes the default one).
    static void defineFormatos();
    // "Janeiro" to "Dezembro"; empty for a number that is not a month.
    static QString mesExtenso(int mes);
    static const QStringList &mesesExtenso();

    // Indirect-entity mode: set by the first display, read by the LC 101 reports.
    static bool entidadeIndireta();
    static void defineEntidadeIndireta(bool indireta);

    // The first display's preparation of the year's database, in order:
    // connect; read the client record (indirect-entity mode, then
    // `aoLerCliente`); an expense authoriser's empty unit becomes null; the
    // court codes of the expense sheets and then of the revenue sheets move
    // from BALCO_TCE to COD_TCE when no sheet of the table has one yet. Each
    // step is committed as it ends; each move (copy and clear) is one
    // transaction, so a failure leaves the codes where they were. A database
    // error stops the preparation and goes on to the caller.
    static void preparaBanco(ConexaoFirebird &conexao,
                             const std::function<void(const DadosCliente &)> &aoLerCliente = {});
    // Moves the court codes of DESDIS or RECDIS (see preparaBanco); true when
    // it moved them.
    static bool migraCodigoTce(ConexaoFirebird &conexao, const QString &tabela);

    // Before the unit-manager register opens: when there are managers and one
    // of them has no unit, tells the person the register must be made again
    // and deletes every manager.
    static void verificaGestores(ConexaoFirebird &conexao);
    static QString mensagemGestores();

    // Starts the duplicate-register fixing tool of the program folder without
    // waiting for it; tells the person when it is missing or does not start.
    static void acertaCadastrosDuplicados();
    static QString executavelAcertaDuplicados();
    static QString mensagemAcertaAusente(const QString &pasta);
    static QString mensagemAcertaFalhou();

    // The fixed credit line of the status bar.
    static QString creditos();
};
