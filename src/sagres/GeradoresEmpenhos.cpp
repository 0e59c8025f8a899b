#include "sagres/Geradores.h"

void RegistraGeradoresEmpenhos(MapaGeradores &)
{
}
