#include "sagres/Geradores.h"

void RegistraGeradoresRestos(MapaGeradores &)
{
}
