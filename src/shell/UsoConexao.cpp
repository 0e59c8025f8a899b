#include "shell/UsoConexao.h"

#include "shell/ConexaoFirebird.h"

#include <QHash>

namespace {

// One user-interface thread uses the connections; the table needs no lock.
QHash<const ConexaoFirebird *, int> &abertas()
{
    static QHash<const ConexaoFirebird *, int> t;
    return t;
}

}

void UsoConexao::registra(const ConexaoFirebird &conexao, int delta)
{
    int &n = abertas()[&conexao];
    n += delta;
    if (n <= 0)
        abertas().remove(&conexao);
}

int UsoConexao::transacoesAbertas(const ConexaoFirebird &conexao)
{
    return abertas().value(&conexao, 0);
}

bool UsoConexao::livre(const ConexaoFirebird &conexao)
{
    return transacoesAbertas(conexao) == 0 && conexao.ensaio() == nullptr;
}

bool UsoConexao::desconectaSeLivre(ConexaoFirebird &conexao)
{
    if (!livre(conexao))
        return false;
    conexao.desconecta();
    return true;
}
