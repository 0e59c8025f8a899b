#pragma once

#include "SistemaTeste.h"

#include <QVariant>

// An accounting-system folder whose year database has the accounting
// system's whole schema (the previous year's and the definitions database
// stay small), with a client record: CADCLI of entity 1, year `ano`, and the
// entity 1 of TIPO `tipoEntidade`.
class SistemaContabilTeste : public SistemaTeste
{
public:
    explicit SistemaContabilTeste(const QString &ano = QStringLiteral("2015"),
                                  const QString &tipoEntidade = QStringLiteral("1"));

    QString bancoAno() const;
    static QString cliente() { return QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"); }

    // Statements separated by ";" at the end of a line, each committed, on
    // the year database.
    void executa(const QString &script) const;
    // The first column of each row of a query on the year database.
    QVariantList coluna(const QString &sql) const;
    // The first column of the first row as text ("" for null or no row).
    QString valor(const QString &sql) const;

private:
    QString m_ano;
};
