#include "sagres/Geradores.h"

void RegistraGeradoresContas(MapaGeradores &)
{
}
