#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class ConjuntoDados;
class Consulta;

// The WHERE clause of a search window, built from the boxes a person typed
// in. A typed text never becomes SQL text: it goes to the statement as a
// bound parameter (:F1, :F2, ...), and inside a LIKE pattern its "%", "_" and
// "\" are escaped, so a search for 50% or D'AVILA looks for exactly that.
// Only the wildcards the program adds itself ("%" for "begins with" or
// "contains", "_" for a blank where asked) keep their LIKE meaning.
//
//   FiltroPesquisa f;
//   f.like(QStringLiteral("DESCON.RECUR"), edRecurso->text());
//   f.igual(QStringLiteral("DESCON.BANCO"), edBanco->text());
//   f.aplica(cds, QStringLiteral("SELECT * FROM DESCON "));
class FiltroPesquisa
{
public:
    // The search-box rule of the lookups: the text is split at every ";",
    // each piece but the last trimmed; the first piece is a prefix, every
    // later one a part of the value, compared without regard to case (the
    // database upper-cases both sides, accented letters included). One
    // condition per piece.
    //   "jo;silva" on NOME: NOME begins with "jo" and contains "silva".
    void like(const QString &campo, const QString &texto);
    // `campo` begins with `texto`, case as typed. With `espacosCuringa` every
    // blank typed stands for any one character.
    void comecaCom(const QString &campo, const QString &texto, bool espacosCuringa = false);
    // `campo` contains `texto` anywhere, case as typed.
    void contem(const QString &campo, const QString &texto);
    // `campo` equals `texto`.
    void igual(const QString &campo, const QString &texto);
    // `campo` equals the number `texto` holds. Only a text of digits is a
    // number; any other text gives a condition that finds nothing.
    void igualNumero(const QString &campo, const QString &texto);
    // A condition written by the program itself (a ticked list of fixed
    // items, for instance), never a typed text.
    void condicao(const QString &sql);

    bool vazio() const { return m_condicoes.isEmpty(); }
    // " WHERE " and the conditions joined by " AND "; empty without any.
    QString where() const;
    const QHash<QString, QVariant> &parametros() const { return m_parametros; }

    // Gives `cds` the command `base` + where() and binds the parameters.
    void aplica(ConjuntoDados &cds, const QString &base) const;
    // Binds the parameters to a statement made from where().
    void vincula(Consulta &consulta) const;

    // `texto` as a literal piece of a LIKE pattern escaped with "\".
    static QString EscapaLike(const QString &texto);

private:
    // A bound parameter of the value, typed as a text as long as the value,
    // so a long text never overflows the column it is compared with.
    QString parametro(const QString &valor);

    QStringList m_condicoes;
    QHash<QString, QVariant> m_parametros;
};
