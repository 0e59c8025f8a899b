/*
 * Reads the client's city from the first CADCLI row (empty when there is no row or it is null,
 * trimmed otherwise). mesExigido accepts a report Tag from 1 to 12; any other value shows the
 * month-needed message and returns 0.
 */
#include "reports/AnexoCaixa.h"

#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"

namespace AnexoCaixa {

QString cidade(ConexaoFirebird &conexao)
{
    Consulta c(conexao, QStringLiteral("SELECT CID FROM CADCLI"));
    c.abre();
    QString r;
    if (c.proximo() && !c.nulo(0))
        r = c.texto(0).trimmed();
    c.fecha();
    return r;
}

int mesExigido(const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    if (parametros.Tag >= 1 && parametros.Tag <= 12)
        return parametros.Tag;
    dialogo.mensagem(MensagensRelatorio::mesNecessario(), MensagensRelatorio::titulo());
    return 0;
}

}
