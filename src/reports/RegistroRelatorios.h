#pragma once

#include "reports/DefinicaoRelatorio.h"

// Every report the lists offer and the command line knows, in list order.
// The lists and `lumar-cli report` read this one table; a report becomes
// available when its factory is set here.
class RegistroRelatorios
{
public:
    // All entries of the four lists ("..." entries included).
    static const QList<DefinicaoRelatorio> &todos();
    // The entries of one list, in order.
    static QList<const DefinicaoRelatorio *> lista(ListaRelatorios lista);
    // The entry of a name (never a "..." entry); null when unknown.
    static const DefinicaoRelatorio *porNome(const QString &nome);
    static const DefinicaoRelatorio *entrada(ListaRelatorios lista, int indice);

    // Sets the factory of a report whose core class lives in a layer above
    // this one (the annual workbooks); called once at start-up.
    static void defineFabrica(const QString &nome, std::function<std::unique_ptr<GeradorRelatorio>()> fabrica);

    // Sets the factory of a report for as long as the object lives (tests
    // plug a report in); the one before is put back at the end.
    class Substituicao
    {
    public:
        Substituicao(const QString &nome, std::function<std::unique_ptr<GeradorRelatorio>()> fabrica);
        ~Substituicao();
        Substituicao(const Substituicao &) = delete;
        Substituicao &operator=(const Substituicao &) = delete;

    private:
        QString m_nome;
        std::function<std::unique_ptr<GeradorRelatorio>()> m_anterior;
    };

private:
    static QList<DefinicaoRelatorio> &tabela();
};
