#pragma once

#include "sagres/Gerador.h"

#include <QHash>
#include <QString>

#include <functional>

class ExportacaoSagres;

// The generators, by the name of their row in the file table ("Empenhos").
// Each group of files registers its factories; the file table plugs them in.
using FabricaGerador = std::function<Gerador(ExportacaoSagres &)>;
using MapaGeradores = QHash<QString, FabricaGerador>;

// Budget and planning: files 1 to 5, 8, 11 to 13.
void RegistraGeradoresOrcamento(MapaGeradores &mapa);
// Commitments, liquidations and payments: files 14 to 20, 33 and 34.
void RegistraGeradoresEmpenhos(MapaGeradores &mapa);
// Carried-over commitments (restos a pagar): files 24 to 28, 35, 43 and 44.
void RegistraGeradoresRestos(MapaGeradores &mapa);
// Revenue, extra-budgetary and transfers: files 21 to 23, 40 to 42.
void RegistraGeradoresReceita(MapaGeradores &mapa);
// Accounts, cash and balances: files 6, 7, 29 to 31, 45 and 46.
void RegistraGeradoresContas(MapaGeradores &mapa);
// People, suppliers, pay, pension and debt: files 32, 36 to 39, 47 to 50.
void RegistraGeradoresPessoas(MapaGeradores &mapa);

// Every generator written so far.
const MapaGeradores &Geradores();

// The CPF of the expense authoriser of a unit on a date, as a scalar
// sub-query: the political agent registered in TCEPI_ORDENADOR for the unit
// with a term covering the date. When two terms overlap, the one that
// started last answers, so the query never fails on more than one row.
// `unidade` and `data` are SQL expressions of the outer query.
QString SubconsultaCpfOrdenador(const QString &unidade, const QString &data);
