#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// The rules that build the current-account key of each kind of current
// account (information code) as SQL over the PCASP journal CONDIA_TCE joined
// with CONPLA_TCE and VINCODIGO. Per code and format an entry holds:
//   "A"  QStringList  the names of the key columns, in order
//   "S"  QString      select list of the key columns (with aliases)
//   "G"  QString      grouping text; for PE one expression that joins the
//                     components into the current-account code
// The rules are chosen by the plan UF (the chart of accounts in use) and the
// financial year.
class RegrasContaCorrente
{
public:
    static RegrasContaCorrente Para(const QString &ufPlano, int ano);

    // Writes the entry of the code and format (compared exactly) into
    // `resultado` and returns true; without an entry returns false and leaves
    // `resultado` as it was.
    bool Expressao(int codigo, const QString &formato, QVariant &resultado) const;

private:
    using Entrada = QHash<QString, QVariant>;

    static RegrasContaCorrente PE(int ano);
    static RegrasContaCorrente Comum();

    QMap<int, Entrada> m_entradas;
    std::optional<Entrada> m_comum; // the entry of every code
};
