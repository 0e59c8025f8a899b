#pragma once

#include <QString>

// The accounting system's databases, made empty from the schema scripts:
// the year's database (VORA<year>.FDB; the previous year's has the same
// schema) and the definitions database (TCE_PCASP.FDB). Both WIN1252.
class BancoContabil
{
public:
    // AnoNomeado: the year's database without the lines of ano.sql marked
    // "-- proprio" (the stand-in's own keys, constraints and triggers): only
    // the tables and columns the module names, as a user's database may be.
    enum Tipo { Ano, AnoNomeado, Pcasp };

    // Makes the database at `caminho` (its folder is created). The schema is
    // applied once per process and copied afterwards, so that a test makes a
    // fixture database in a fraction of a second.
    static void cria(Tipo tipo, const QString &caminho);
    // The script without its lines marked "-- proprio".
    static QString semProprios(const QString &script);
};
