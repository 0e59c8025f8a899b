/*
 * Builds the map of every generator factory once, by letting each group register its factories
 * into it, and builds the sub-query that gives a unit's expense-authoriser CPF for a date.
 */
#include "sagres/Geradores.h"

const MapaGeradores &Geradores()
{
    // A function-local static filled by a lambda, so the registration runs only on the first call.
    static const MapaGeradores mapa = [] {
        MapaGeradores m;
        RegistraGeradoresOrcamento(m);
        RegistraGeradoresEmpenhos(m);
        RegistraGeradoresRestos(m);
        RegistraGeradoresReceita(m);
        RegistraGeradoresContas(m);
        RegistraGeradoresPessoas(m);
        return m;
    }();
    return mapa;
}

QString SubconsultaCpfOrdenador(const QString &unidade, const QString &data)
{
    // The two-argument arg fills %1 with `unidade` and both %2 with `data` in one pass, so a "%2"
    // inside `unidade` is not replaced again.
    return QStringLiteral("(SELECT FIRST 1 X.CPF FROM TCEPI_AGENTEPOLITICO X "
                          "INNER JOIN TCEPI_ORDENADOR Z ON Z.CODIGO_AG = X.CODIGO "
                          "WHERE (Z.DTINI <= %2) AND (Z.DTFIM >= %2) AND (Z.UNIDADE = %1) "
                          "ORDER BY Z.DTINI DESC)")
        .arg(unidade, data);
}
