#pragma once

#include <QString>

class QTextStream;

// `lumar-cli fix send-month`: moves one register row to another send month
// of the working year, as the correction windows do.
namespace ComandoAcerto {

struct Pedido
{
    QString tipo;          // program, action, unit, appropriation, link, revenue, supplier, account
    QString identificador; // the row's code
    QString mes;           // 01 to 12 of the year of the client record
};

// Prints the message and the number of rows changed. 0 changed; 2 refused or
// not found; 3 failure (settings, database).
int executa(const Pedido &pedido, QTextStream &saida, QTextStream &erro);

QString ajuda();

}
