#pragma once

#include <QString>

// The text editor that opens a generated file: key BLOCO_NOTAS of section
// TCEPE_2014 in the accounting system's settings file (VORA.INI). Writing it
// keeps every other line of the file as it was.
namespace CaminhoEditor {

QString le();
// Throws ErroArquivo when the file cannot be written.
void grava(const QString &caminho);

// Whether a chosen file can be the editor: an executable program. Empty
// when it can; the message otherwise.
QString validaPrograma(const QString &caminho);

QString mensagemSalvo(); // "Parâmetro Salvo Com Sucesso!"

}
