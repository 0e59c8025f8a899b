#pragma once

#include <QList>
#include <QString>

// The help: one HTML page per topic in the folder "help" of the program
// folder, named after the topic ("::/IDH_Topic40.htm" is IDH_Topic40.htm).
// The desktop shows the pages in its help viewer (AbreAjuda).
class Ajuda
{
public:
    struct Topico
    {
        QString topico; // "::/IDH_Topic40.htm"
        QString janela; // the window class whose help button opens it
        QString pagina; // the page of the window shown, when it decides
    };

    // Every topic a window opens, in topic order of the table of windows.
    static const QList<Topico> &topicos();
    // The topic of a window (and of its page shown, for TFM9); empty when
    // the window has no help.
    static QString topico(const QString &janela, const QString &pagina = {});

    // The help folder: the program folder + "help", with a separator at the end.
    static QString pasta();
    // The page of a topic: "::/IDH_Topic40.htm" gives pasta() + "IDH_Topic40.htm";
    // empty when the help folder or the page does not exist.
    static QString arquivo(const QString &topico);

    // The warning shown when the help is missing.
    static QString mensagemAusente();
    static QString tituloAusente();
};
