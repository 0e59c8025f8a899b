#pragma once

#include "shell/PacoteDados.h"

#include <QString>

// The tender file of the regional Table III: the processes the accountant
// types in, kept in the year's data folder as "TCEPELICITPROCESSO.XML", an
// XML data packet with the fields PROCESSO, MODALIDADE (texts of 256),
// PARTICIPANTES, VENCEDORA (memos), INICIAL and ADITIVOS (amounts), in the
// order of PROCESSO.
//
// A file that cannot be read, or is not such a packet, raises ErroArquivo
// naming it and is never replaced; a save is written whole (a temporary file
// renamed) or not at all.
namespace ArquivoLicitacoes {

QString nomeArquivo();
// PastaSistema("D") + nomeArquivo().
QString caminho();
// The six fields, no rows.
PacoteDados vazio();
// Reads the file; its rows in the order of PROCESSO.
PacoteDados le(const QString &caminho);
// Reads the file, or creates it empty when there is none (the first show).
PacoteDados abreOuCria(const QString &caminho);
// Writes the rows (those with every field empty left out), in the order of PROCESSO.
void grava(const PacoteDados &pacote, const QString &caminho);
// A row with no field filled in.
bool linhaVazia(const PacoteDados &pacote, int linha);

QString mensagemSalvo(); // "Dados Salvos !"

}
