#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What an entry of the rules is, so that a caller never has to tell it by
// reading the text.
enum class TipoEntradaCC {
    Nomes,              // "A": QStringList of the key columns' names, in order
    ListaSelecao,       // a select list (columns with aliases)
    ListaAgrupamento,   // a comma-separated list of the key columns, no aliases
    ExpressaoChave,     // one scalar text expression: the current-account code
    ClausulaAgrupamento // a positional "GROUP BY 1, 2, ..." clause
};

struct EntradaCC
{
    TipoEntradaCC tipo = TipoEntradaCC::Nomes;
    QVariant valor; // QStringList for Nomes, QString otherwise
};

// The rules that build the current-account key of each kind of current
// account (information code) as SQL over the PCASP journal CONDIA_TCE joined
// with CONPLA_TCE, TABUNIDADE and VINCODIGO (and DESFOR, RECTAB where a rule
// names them). Per code and format an entry holds:
//   "A"           the names of the key columns, in order
//   "S"           select list of the key columns (with aliases); AC: a
//                 positional grouping clause
//   "G"           grouping text: for PE, PB and the common entry one
//                 expression that joins the components into the
//                 current-account code; for the other states a list
//   "TCES","TCEG" the court's variants of "S" and "G" (MG)
// The rules are chosen by the plan UF (the chart of accounts in use) and the
// financial year.
class RegrasContaCorrente
{
public:
    static RegrasContaCorrente Para(const QString &ufPlano, int ano);

    // The entry of the code and format (compared exactly); nullopt without one.
    std::optional<EntradaCC> Entrada(int codigo, const QString &formato) const;

    // Writes the entry of the code and format into `resultado` and returns
    // true; without an entry returns false and leaves `resultado` as it was.
    bool Expressao(int codigo, const QString &formato, QVariant &resultado) const;

    // The one entry of every code (UFs without rules of their own).
    bool EntradaComum() const { return m_comum.has_value(); }
    // The codes with an entry, ascending (empty for the common entry).
    QList<int> Codigos() const { return m_entradas.keys(); }
    // The formats of a code's entry, in the order A, S, G, TCES, TCEG.
    QStringList Formatos(int codigo) const;

    static const QStringList &TodosFormatos();

private:
    using Formatos_ = QMap<QString, EntradaCC>;

    static RegrasContaCorrente PE(int ano);
    static RegrasContaCorrente Comum();
    static RegrasContaCorrente Estado(const QString &uf, int ano);

    QMap<int, Formatos_> m_entradas;
    std::optional<Formatos_> m_comum; // the entry of every code
};
