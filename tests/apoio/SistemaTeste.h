#pragma once

#include <QString>
#include <QTemporaryDir>

// An accounting-system folder for a test: VORA.INI in a program folder, the
// year's and the previous year's database (the accounting schema with a
// client record) and the definitions database.
class SistemaTeste
{
public:
    enum Banco { Ano = 1, Anterior = 2, Pcasp = 4, Todos = 7 };

    // Writes VORA.INI (no server) and makes the databases named in `bancos`.
    explicit SistemaTeste(int bancos = Todos, const QString &ano = QStringLiteral("2015"));

    QString pasta() const { return m_pasta.path() + QLatin1Char('/'); }
    QString programa() const { return pasta() + QStringLiteral("programa/"); }
    QString dados() const { return pasta() + QStringLiteral("dados/VORA_8/cidade/"); }

    // Rewrites VORA.INI with these lines under [VORA].
    void escreveVora(const QString &linhas) const;
    static void criaBanco(const QString &caminho, int ano);

private:
    QTemporaryDir m_pasta;
};
