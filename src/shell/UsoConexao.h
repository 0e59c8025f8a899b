#pragma once

class ConexaoFirebird;

// Whether anything holds a connection: a transaction open on it (a save
// under way, a cursor being read, a running export) or a trial. A window
// that would close the connection to have it opened afresh does so only when
// it is free, so it never cuts another window's work.
namespace UsoConexao {

// Called by Transacao when one of its own transactions starts (+1) and ends (-1).
void registra(const ConexaoFirebird &conexao, int delta);
int transacoesAbertas(const ConexaoFirebird &conexao);
bool livre(const ConexaoFirebird &conexao);
// Closes the connection when it is free (the next statement opens it
// again); returns whether it did.
bool desconectaSeLivre(ConexaoFirebird &conexao);

}
