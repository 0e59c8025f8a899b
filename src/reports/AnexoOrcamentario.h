#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Moeda.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>
#include <QString>
#include <QVariantList>

class ConexaoFirebird;
class Consulta;
struct CabecalhoTribunal;

// What the monthly budget annexes share: the period and month of their
// launch, the heading, and the per-key sums each reads from one grouped
// statement per measure.
namespace AnexoOrcamentario {

// "Janeiro" ... "Dezembro"; empty outside 1 to 12.
QString nomeMes(int mes);
// The month label of the month-driven annexes: the month's name + "/" + year.
QString mesRef(int mes, int exercicio);
// A period text "dd.mm.yyyy" as a date; throws ErroLumar when it is not one.
QDate data(const QString &texto);
// The financial year of the launch, read from the client record when the
// launch did not need it.
int exercicio(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros);

// Amounts per key, read from one grouped statement: its first `chaves`
// columns make the key, each of the others is a measure. A key that is
// absent counts 0.
class Somas
{
public:
    // Runs the statement (its "?" bound in order to `parametros`).
    void le(ConexaoFirebird &conexao, Dialogo &dialogo, const QString &sql, const QVariantList &parametros = {},
            int chaves = 1);
    Moeda valor(const QString &chave, int medida = 0) const
    {
        const auto it = m_valores.constFind(chave);
        return it == m_valores.cend() || medida >= it->size() ? Moeda() : it->at(medida);
    }
    int tamanho() const { return int(m_valores.size()); }

    static QString chave(const QString &chave1, const QString &chave2) { return chave1 + QChar(0x1f) + chave2; }

private:
    QHash<QString, QList<Moeda>> m_valores;
};

// The group breaks of a report whose rows come ordered by nested keys
// (outermost first): `abre(n)` opens and `fecha(n)` closes the group of level
// n, innermost first.
class Quebras
{
public:
    Quebras(int niveis, std::function<void(int)> abre, std::function<void(int)> fecha)
        : m_niveis(niveis), m_abre(std::move(abre)), m_fecha(std::move(fecha))
    {
    }
    // Before a row with these keys: closes and opens what changed.
    void linha(const QStringList &chaves);
    // After the last row: closes every open group.
    void termina();

private:
    int m_niveis;
    std::function<void(int)> m_abre, m_fecha;
    QStringList m_atuais;
};

// For benchmarks (`lumar-cli report --bare-queries`): the annexes' statements
// alone, every row fetched and thrown away, so the reports come out empty.
inline bool somenteConsultas = false;

// Opens an annex's statement while Dialogo lets the window paint; with
// somenteConsultas, also reads it to its end and closes it.
void abre(Consulta &consulta, Dialogo &dialogo);

// A Moeda as a cell value.
inline QVariant celula(const Moeda &valor) { return QVariant::fromValue(valor); }

// A bound text compared with a column: as wide as itself, so a text longer
// than the column finds nothing instead of failing.
QString parametroTexto(const QString &valor);

}
