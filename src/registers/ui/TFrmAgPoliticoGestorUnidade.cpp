#include "registers/ui/TFrmAgPoliticoGestorUnidade.h"

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QWidget *pai)
    : JanelaMandatos(ConsultasCadastro::Mandato::Gestor, QStringLiteral("TFrmAgPoliticoGestorUnidade"),
                     QStringLiteral("Cadastro de Gestores por Unidade Orçamentária "), pai)
{
}
