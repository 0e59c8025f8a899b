#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRect;

// The pictures of the buttons, menus and wait windows, drawn in code: each
// a rounded badge in its group's colour with a white figure.
class Imagens
{
public:
    enum Figura {
        Arquivos,        // document being written: the SAGRES export
        Relacionamentos, // two linked rings
        AgentePolitico,  // a person
        Gestores,        // two people
        Ordenadores,     // a person with a check mark
        Tecnico,         // a person with a document
        Utilitarios,     // a gear
        Relatorios,      // a printer
        Planilha,        // a spreadsheet grid
        Sair,            // a door with an arrow out
        Ajuda,           // a question mark
        Aguarde,         // an hourglass
        Pasta,           // a folder
    };

    static QPixmap figura(Figura f, int lado);
    // 16, 24, 32 and 48 pixels.
    static QIcon icone(Figura f);
    static QColor cor(Figura f);

    // The court's emblem: a building with a pediment and columns.
    static void desenhaEmblema(QPainter &p, const QRect &area, const QColor &cor);
    // The top band of the main window, filling `area`.
    static void desenhaFaixa(QPainter &p, const QRect &area);
};
