#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class ConjuntoDados;
class ConexaoFirebird;
class Transacao;

// The relationship tables: the accounting rows whose court code a person
// picks from the court's lists (entities, funding sources, revenue
// deductions, extra-budgetary revenue and expense sheets), the statements
// that list them and the saves that write the codes chosen.
namespace Relacionamentos {

// The pages of the extra-budgetary and deduction window.
enum class Pagina { Deducao, ReceitaExtra, DespesaExtra };

// The rows of a page. `empresa` < 1 takes every entity; `filtrado` is the
// list of "Filtrar", which also takes the extra-budgetary sheets without a
// court account. The revenue and expense lists carry BALCOEMP, the court
// account followed by the entity as two digits ("00": the column EMPRESA is
// always null here), empty without a court account.
QString comando(Pagina pagina, int empresa = 0, bool filtrado = false);
// The table a page writes to, its key fields and the court table it uses
// ("15", "08", "03").
QString tabela(Pagina pagina);
QStringList chaves(Pagina pagina);
QString tipoLista(Pagina pagina);
// Gives the dataset the page's list (not opened).
void prepara(ConjuntoDados &cds, Pagina pagina, int empresa = 0, bool filtrado = false);

// The entity of an item of an entity box ("01 - PREFEITURA ..."): its first
// two characters when both are digits; nullopt otherwise.
std::optional<int> empresaDoItem(const QString &item);
// "00 - CONSOLIDADO" and one "NN - NOME" per entity, in entity order.
QStringList itensEmpresa(ConexaoFirebird &conexao);

// The funding-source window's list of application links.
QString comandoFontes();
void preparaFontes(ConjuntoDados &cds);

// The entity window's list; the update finds each row by its key and the
// old court code, so a code someone else changed meanwhile refuses the row.
void preparaEntidades(ConjuntoDados &cds);
// A court unit code as typed: empty (no code), or a whole number of 1 to 6
// digits. Returns the refusal's message, empty when the text is accepted.
QString validaCodAudesp(const QString &texto);

// Writes the pending changes of a relationship list in one transaction: all
// of them, or, at the first row the database refuses, none (every change
// stays pending and the error is raised). Nothing pending: nothing written.
void salva(ConjuntoDados &cds);

// The entity codes' save. The accounting database refuses any change to the
// entities while a posting lock (CADCLI.TRAVA, TRAVADIARIO) is set; in one
// transaction of the connection the lock row is read and locked, both dates
// cleared, the pending codes written, each date that was set put back and
// the whole committed. No other connection ever sees the lock lifted; any
// failure (a refused row, a lost connection) rolls everything back, lock
// included, leaves the rows pending and raises the error. `antesDoCommit`
// is called with the transaction just before its commit. Nothing pending:
// nothing is written and the lock is not touched.
struct TravasCliente
{
    QDate trava, travaDiario;
};
void salvaEntidades(ConjuntoDados &cds, const std::function<void(Transacao &)> &antesDoCommit = {});

// Messages of the windows.
QString mensagemSalvoEntidades();            // "Salvo com Sucesso!"
QString mensagemFalhaEntidades();            // prefix of the error's text
QString mensagemSalvoFontes();               // "Alteração Salva Com Sucesso!"
QString mensagemSalvoPaginas();              // "Informações Salvas Com Sucesso!"
QString mensagemSelecioneEntidade();         // "Selecione uma Entidade ..."

}
