#include "sagres/Geradores.h"

void RegistraGeradoresOrcamento(MapaGeradores &)
{
}
