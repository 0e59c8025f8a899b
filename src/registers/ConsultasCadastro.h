#pragma once

#include <QString>

class ConjuntoDados;
class FiltroPesquisa;

// The statements of the registers of political agents, expense authorisers,
// unit managers and the responsible technician, and of the two lookups that
// pick an agent or a budget unit. What a person types reaches them only as
// bound parameters (FiltroPesquisa) or after being checked to be a number.
namespace ConsultasCadastro {

// The two registers of terms: expense authorisers and unit managers.
enum class Mandato { Ordenador, Gestor };
QString tabela(Mandato mandato); // TCEPI_ORDENADOR, TCEPI_GESTOR

// The search options of the lookups: "&1- Código", "&2- Começa com",
// "&3- Contém".
enum class Opcao { Codigo = 1, ComecaCom = 2, Contem = 3 };

// The office of an agent as text: PREFEITO ... SECRETARIO MUNICIPAL for
// '1' to '5'; '6' is OUTROS only when `comOutros` (the lookup), else empty.
QString tipoAgente(bool comOutros);

// The agent window's list (code, CPF, name, office as text) with the search
// of its " Visualizar " page: by code (" WHERE CODIGO = ") or by a name that
// contains the text; a blank text lists everything. Ordered by code.
void listaAgentes(ConjuntoDados &lista, bool porCodigo, const QString &texto);
// The same for the technicians (office: CONTADOR, TÉCNICO DE CONTABILIDADE).
void listaTecnicos(ConjuntoDados &lista, bool porCodigo, const QString &texto);
// Every authoriser or manager with the agent's CPF and name and the unit's
// name (unit equal to CODLO), ordered by code.
QString listaMandatos(Mandato mandato);

// The agent lookup: code, CPF, name and office (with OUTROS), limited by the
// option when the text is not blank, ordered by code.
void pesquisaAgentes(ConjuntoDados &consulta, Opcao opcao, const QString &texto);

// The budget units of the financial year `ano` (four digits): the union of
// the units with non-extra appropriations, the previous-year units of
// commitments and those of carried-over commitments payable on 1 January.
// Columns PODER, CODLO, NOME, ordered by PODER and code. Option 1 takes the units
// whose code begins with the text, options 2 and 3 compare the name.
void pesquisaUnidades(ConjuntoDados &consulta, const QString &ano, Opcao opcao, const QString &texto);

// An agent by code (CODIGO, CPF, NOME) and a unit by its code among those
// of PODER other than 99 (CODLO, NOME), both with the code bound.
QString agentePorCodigo();
QString unidadePorCodigo();

}
