#pragma once

#include "reports/GeradorRelatorio.h"

#include <array>

class ConexaoFirebird;

// Annex TC-06, "BALANCETE DA DESPESA": per appropriation, a grid of three
// lines - the credit, then what was committed, liquidated, annulled, paid
// and is left to pay in the month and in the year - by budget unit and
// functional code. Sixteen grouped statements gather the measures; the
// progress goes 1 to 16 through `avanca`.
class RelatorioAnexoVI : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, Dialogo &dialogo,
                                   const std::function<void(int, int)> &avanca = {});

    static QString rotulo() { return QStringLiteral("ANEXO TC-06"); }
    static QString titulo() { return QStringLiteral("BALANCETE DA DESPESA"); }

    // The sixteen measures of an appropriation.
    enum Medida {
        SuplePosAnt, SupleNegAnt, SuplePosMes, SupleNegMes, EmpMes, EmpAcu, EmpAnuMes, EmpAnuAcu,
        EmpPagMes, EmpPagAcu, SubPagMes, SubPagAcu, EmpLiqMes, EmpLiqAcu, SubLiqMes, SubLiqAcu, Medidas
    };
    // The fifteen amounts of the grid, line by line, from the initial
    // credit and the measures.
    static std::array<Moeda, 15> grade(const Moeda &dotac, const std::array<Moeda, Medidas> &m);
    static constexpr int PASSOS = 16;
};
