#include "sagres/Geradores.h"

void RegistraGeradoresPessoas(MapaGeradores &)
{
}
