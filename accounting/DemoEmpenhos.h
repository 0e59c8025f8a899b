#pragma once

#include "accounting/DemoDespesa.h"
#include "accounting/DemoEstado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Writes the rows of a commitment (DESPES, DESSUB) and knows what its
// payments withhold and which accounts its liquidation moves; shared by the
// year's commitments, the carried-over ones and the extra-budgetary ones.
class DemoEmpenhos
{
public:
    explicit DemoEmpenhos(DemoEstado &estado) : e(estado) {}

    // What a commitment row carries besides its keys, date and amount.
    struct Dados
    {
        const Demo::FichaDespesa *f = nullptr; // its appropriation's classification and source
        QString tpem = QStringLiteral("OR"), desdobro, produ, licit, proclic, contrato;
        int codobra = 0;
    };

    // A row of DESPES. `catec` and `natureza` (category, group, modality,
    // element) replace the appropriation's classification when given; an
    // empty category writes none (extra-budgetary commitments).
    void despes(int pkemp, int pkempa, int nempg, int ficha, int codif, QDate data, Moeda valor, const Dados &d,
                bool reforco, int subem, const QString &codloAnt = {}, const QString &cfproAnt = {},
                const QString &catecAnt = {}, const QString &catec = {}, const QStringList &natureza = {});
    void dessub(int pkemp, const DemoDespesa::Sub &s);

    // What a payment withholds, by the kind of expense and creditor.
    QList<DemoEstado::Retencao> retencoes(int entidade, const QString &elemento, Demo::Gasto gasto, int codif,
                                          Moeda valor) const;

    // The account a liquidation debits: the expense (VPD), the asset bought
    // or the debt paid off; and the liability it credits.
    static const char *debitoLiquidacao(const QString &elemento);
    static const char *passivo(const QString &elemento);

    static Moeda porMil(Moeda v, qint64 mil);

private:
    const Demo::FichaReceita *extra(int entidade, const char *balcoTce) const;

    DemoEstado &e;
};
