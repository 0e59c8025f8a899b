#pragma once

#include "shell/Dialogo.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

// Readable messages for database errors and for the exceptions that reach the
// application's exception handler. Nothing here shows a window: the functions
// say which boxes to show and what else to do, and the caller shows them
// through Dialogo.

// What TrataErroBanco asks the caller to do.
struct RespostaErroBanco
{
    // The boxes to show, in order; let pending window messages through
    // (Dialogo::processaEventos) before each one.
    QList<Caixa> caixas;
    // A deadlock: after the boxes the program must end.
    bool encerrar = false;
};

// The lock columns of the client record (CADCLI.BLOQBANCO, BLOQNOME, BLOQMSG)
// as read from a fresh connection to the year's database.
struct BloqueioBanco
{
    QString bloqBanco, bloqNome, bloqMsg;
};

// Turns the text of a database error (constraint, deadlock, lock) into the
// boxes the person reads. Every test is made on its own, so a text that
// matches two of them gives two boxes; a text that matches none gives
// "Ocorreram Problemas..." and the text itself.
//
// When the text says the database is locked for maintenance,
// `verificaBloqueio` reads the lock columns of the client record. It returns
// nothing (or throws) when that read fails; the lock test then counts as not
// matched. An empty function counts as a failed read.
RespostaErroBanco TrataErroBanco(const QString &m,
                                 const std::function<std::optional<BloqueioBanco>()> &verificaBloqueio);

// What the application exception handler does with an exception.
struct RespostaExcecao
{
    // The box to show; none when there is nothing to say (an empty dataset
    // error text, or a message already shown before the program ends).
    std::optional<Caixa> caixa;
    // The connection to the server was lost ("Unable to complete network
    // request"): after the box, close the year's connection (Tdm::Conexao)
    // and open it again.
    bool reconectar = false;
};

// Classifies an exception that no window caught:
// - EncerrarPrograma: no box (its message was already shown);
// - ErroBanco whose first code is a known Firebird code: that code's text;
// - ErroConjuntoDados: the dataset layer's texts translated;
// - ErroConversao: invalid date or number;
// - anything else, including an ErroBanco with an unknown code: missing
//   table, missing column, or the error's own text.
RespostaExcecao ClassificaExcecao(const std::exception &e);
