#pragma once

#include "reports/GeradorRelatorio.h"

class ConexaoFirebird;

// "Empenhos Com Unidade Orçamentária Diferente no Exercício Atual": the
// commitments whose former budget unit (DESPES.CODLO_ANT) is the unit the
// SAGRES inconsistency report pointed at, booked under an appropriation of
// an entity whose court code differs from the unit's own entity's. The unit
// comes in the option "unit".
class RelatorioUnidades : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;

    // The same on a connection: the report, or a refusal said through Dialogo.
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const QString &unidade, Dialogo &dialogo);

    static QString titulo();
    static QString mensagemUnidadeVazia();
    static QString mensagemSemEntidade(const QString &unidade);
    // The court code of the unit's entity (through its appropriations); empty
    // when none is found.
    static QString entidadeDaUnidade(ConexaoFirebird &conexao, const QString &unidade);
    static QString sqlLista();
};
