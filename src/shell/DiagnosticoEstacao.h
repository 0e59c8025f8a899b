#pragma once

#include <QString>

// What support reads to check a workstation: the program folder, the settings
// file in use, every kind of folder as resolved, and whether each of the three
// databases opens (with Firebird's error text when it does not). Never shows
// the database password.
class DiagnosticoEstacao
{
public:
    // The report as lines of text; `todosAbrem` tells whether the three
    // databases opened.
    static QString texto(bool *todosAbrem = nullptr);
};
