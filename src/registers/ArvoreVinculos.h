#pragma once

#include <QList>
#include <QString>

class ConexaoFirebird;
class ConjuntoDados;

// The application links (VINCODIGO) as a tree of groups (VINGRUPO), and the
// checks of the group and code boxes that lead to it.
class ArvoreVinculos
{
public:
    struct Vinculo
    {
        QString texto; // VINGRUPO + " " + VINCODIGO + "   " + VINCODIGONOME
        QString grupo;
        QString codigo;
    };
    struct Grupo
    {
        QString texto; // VINGRUPO + "   " + VINGRUPONOME
        QString grupo;
        QList<Vinculo> vinculos;
    };

    // Every link with its group's name, ordered by group and code.
    static QString comando();
    // The tree of the rows of `cds` (open, ordered as comando()): a group
    // node whenever a row's group text differs from the row before it, and
    // under it one node per link. Leaves `cds` on its first row.
    static QList<Grupo> monta(ConjuntoDados &cds);
    // Makes the row of that group and code the current one of `cds`; false
    // (and the current row unchanged) when there is none.
    static bool posiciona(ConjuntoDados &cds, const QString &grupo, const QString &codigo);

    // Whether a group beginning with `grupo` exists.
    static bool existeGrupo(ConexaoFirebird &conexao, const QString &grupo);
    // Whether a link exists whose group begins with `grupo` and whose code
    // begins with `codigo`.
    static bool existeVinculo(ConexaoFirebird &conexao, const QString &grupo, const QString &codigo);
    // What is said, under "Atenção", before the tree opens for a group or a
    // link that does not exist.
    static QString mensagemGrupoInexistente(const QString &grupo);
    static QString mensagemVinculoInexistente(const QString &grupo, const QString &codigo);
};
