#pragma once

#include <QString>

class ConjuntoDados;

// The lists of the supplier and bank-account correction windows. What a
// person types reaches them only bound (the supplier boxes) or checked (the
// entity, a number).
namespace ListasAcerto {

// Every supplier sent, by reference and name.
void fornecedores(ConjuntoDados &cds);
// "Filtrar": the suppliers with a reference whose CPF/CNPJ and name contain
// the texts typed (case as typed); a blank box adds no condition.
void filtraFornecedores(ConjuntoDados &cds, const QString &cpfCnpj, const QString &nome);

// The bank accounts with their entity's name, by account; `empresa` < 1
// lists every entity's.
void contas(ConjuntoDados &cds, int empresa = 0);

QString mensagemSalvo();        // "Informações Salvas Com Sucesso!"
QString mensagemReferencia();   // "Referência Inválida!"
QString mensagemData();         // "Data Inválida!"

}
