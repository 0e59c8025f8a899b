#pragma once

#include "shell/Dialogo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ConexaoFirebird;

// The corrections of the month in which a register row is sent to the court.
// Several SAGRES files send a row only in the month it entered the accounting
// database (DT_INSERIR; suppliers: SAGRES_FORNECEDOR.REF); these move one row
// to another reference month of the working year.
namespace AcertoEnvio {

// What the identifier of a section is compared with.
enum class TipoChave {
    Texto,  // a code kept as text: bound as typed ("29" does not find "029")
    Numero, // FICHA: digits only
};

// One correction: a section of the general-correction window, or the
// supplier or bank-account row.
struct Secao
{
    QString tipo;           // the command line's kind: program, action, ...
    QString pagina;         // the window's page ("   ORÇAMENTO   "); empty: none
    QString titulo;         // the section's frame
    QString rotulo;         // the identifier box's label
    QString existencia;     // the existence query, the identifier bound (?)
    QString tabela, chave;
    TipoChave tipoChave = TipoChave::Texto;
    QString coluna;         // the column written: DT_INSERIR (first day) or REF ("MM.YYYY")
    QString prompt;         // the identifier left blank
    QString naoEncontrado;  // no row with that identifier
    // The lookup: caption, base query, the condition that precedes the
    // search text, the column copied into the identifier box.
    QString tituloConsulta, filtro, campo, colunaCopiada;
};

// The six sections of the general correction, in window order, then the
// supplier and the bank account.
const QList<Secao> &secoes();
const Secao *secao(const QString &tipo);
QStringList tipos();

// The twelve references of the year: "01.YYYY" to "12.YYYY".
QStringList referencias(const QString &ano);
// The year of the client record (CADCLI.MEXER).
QString anoCliente(ConexaoFirebird &conexao);

struct Resultado
{
    enum class Situacao { Alterado, Recusado, NaoEncontrado, Falha };
    Situacao situacao = Situacao::Falha;
    Caixa caixa;         // the message for the person
    qint64 linhas = 0;   // rows changed
    enum class Foco { Nenhum, Referencia, Identificador };
    Foco foco = Foco::Nenhum;
};

// Runs a correction: checks the reference (one of the twelve of `ano`) and
// the identifier, runs the existence query and the update in one
// transaction, the identifier bound in both and compared alike. An update
// that changed no row is the section's not-found message.
Resultado executa(ConexaoFirebird &conexao, const Secao &secao, const QString &identificador,
                  const QString &referencia, const QString &ano);

// The lookup's statement: the base query, and with a search text, the
// section's condition and a bound pattern (the text upper-cased between
// "%", its own "%", "_" and "\" escaped), bound as :PESQUISA.
struct ComandoConsulta
{
    QString sql;
    std::optional<QString> padrao;
};
ComandoConsulta consulta(const Secao &secao, const QString &texto);
ComandoConsulta consulta(const QString &filtro, const QString &campo, const QString &texto);

// Messages.
QString mensagemSucesso();      // "Operação Efetuada Com Sucesso!"
QString mensagemSemReferencia(); // "Selecione um Referência Antes de Executar ..."
QString mensagemErro();          // "Ocorreram Alguns Erros, Operação Cancelada"
QString tituloAtencao();         // "ATENÇÃO"

}
