#include "registers/ui/TFrmAgPoliticoOrdenador.h"

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget *pai)
    : JanelaMandatos(ConsultasCadastro::Mandato::Ordenador, QStringLiteral("TFrmAgPoliticoOrdenador"),
                     QStringLiteral("Cadastro de Ordenador de Despesa"), pai)
{
}
