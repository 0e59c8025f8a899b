#pragma once

#include "accounting/DemoDespesa.h"

#include <QString>

#include <functional>
#include <map>

class ConexaoFirebird;

// One year of the demo municipality written into its (empty) year
// database. The previous year's database gets the registers and the
// modules' movements (budget, revenue, commitments, liquidations and
// payments) that the reports read from it; the demo year gets everything,
// the journal and the balance sheets included, and starts from what the year
// before left: the commitments still payable and the withholdings of
// December not yet paid on.
class DemoExercicio
{
public:
    struct Resultado
    {
        QList<DemoDespesa::Resto> restos;
        // Withheld in December, per entity and court code of the withholding.
        std::map<std::pair<int, QString>, Moeda> retidoDezembro;
        qint64 linhas = 0;
        int transferencias = 0;
    };

    // `anterior` is what the year before left (null: the previous year's
    // database itself is being written).
    static Resultado gera(ConexaoFirebird &conexao, int ano, int escala, const Resultado *anterior,
                          const std::function<void(const QString &)> &progresso);
};
