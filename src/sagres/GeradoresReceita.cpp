#include "sagres/Geradores.h"

void RegistraGeradoresReceita(MapaGeradores &)
{
}
