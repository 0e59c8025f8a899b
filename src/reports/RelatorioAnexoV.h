#pragma once

#include "reports/GeradorRelatorio.h"

#include <array>

class ConexaoFirebird;

// Annex TC-05, "DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA":
// per budget unit and economic category of the budget appropriations, the
// credit, what was committed and paid in the month and the year, the
// balance and the reservations.
class RelatorioAnexoV : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, int mes, int exercicio, Dialogo &dialogo);

    static QString rotulo() { return QStringLiteral("ANEXO TC-05"); }
    static QString titulo() { return QStringLiteral("DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA"); }

    // The eleven measures of a unit and category.
    enum Medida {
        SuplePosAnt, SupleNegAnt, SuplePosMes, SupleNegMes, EmpMes, EmpAcu, EmpReserva, EmpPagMes, EmpPagAcu,
        SubPagMes, SubPagAcu, Medidas
    };
    // The seven printed amounts: DotacaoAtu, EmpMes, EmpAcu, SaldoDisponivel,
    // PagosMes, PagosAcu, EmpReserva.
    static std::array<Moeda, 7> valores(const Moeda &dotac, const std::array<Moeda, Medidas> &m);
};
