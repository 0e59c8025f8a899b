/*
 * Builds the budget of the demo year: the revenue forecast and its monthly spread, the initial
 * expense appropriations, the year's decrees that change them, and the journal entries for each.
 * DemoOrcamento::gera runs the steps in a fixed order over the registers in DemoEstado::m. Each
 * step both inserts table rows through e.g and posts paired entries through e.lanca. Only
 * alteracoes changes the registers: it adds each decree's amount to FichaDespesa::alteracoes.
 */
#include "accounting/DemoOrcamento.h"

#include "accounting/DemoValores.h"

#include "accounting/DemoEstado.h"
#include "accounting/DemoGravador.h"

#include <QVariant>

using namespace Demo;

namespace {

DemoDiario::Atributos atributosReceita(const FichaReceita &r)
{
    DemoDiario::Atributos a;
    a.codre = DemoEstado::codigoReceita(r);
    a.vingrupo = r.vingrupo;
    a.vincodigo = r.vincodigo;
    a.ficha = r.ficha;
    return a;
}

// Whole hundreds of reais of a share (per thousand) of an amount.
Moeda parte(Moeda total, int porMil)
{
    const qint64 cem = 100 * Moeda::ESCALA;
    return Moeda::deEscalado(total.escalado() / 1000 * porMil / cem * cem);
}

// Extra-budgetary and 9510 deduction appropriations get no forecast of their own; a deduction is
// forecast below, through the revenue it is taken from.
void previsao(DemoEstado &e)
{
    const QDate abertura = e.m.inicioAno();
    for (const FichaReceita &r : e.m.receitas) {
        if (r.extra || r.codre.startsWith(QLatin1String("9510")))
            continue;
        const DemoDiario::Atributos a = atributosReceita(r);
        e.lanca(r.entidade, abertura, 2, QStringLiteral("PREVISÃO INICIAL DA RECEITA - LOA"),
                {{"521100000", true, r.previsao, &a}, {"621100000", false, r.previsao, &a}});
        QVariantList valores{r.codre, moeda(r.previsao)};
        Moeda distribuido;
        for (int mes = 1; mes <= 12; ++mes) {
            // Months 1 to 11 take their truncated per-thousand share and December takes what is
            // left, so the twelve values always add up to the forecast exactly.
            const Moeda v = mes == 12 ? r.previsao - distribuido : parte(r.previsao, DemoOrcamento::perfil(r, mes));
            distribuido += v;
            valores.append(moeda(v));
        }
        e.g.insere("PREREC",
                   "CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO, "
                   "VOUTUBRO, VNOVEMBRO, VDEZEMBRO",
                   valores);
        if (!r.fichaDeducao)
            continue;
        // A fifth of the transfer is deducted for the FUNDEB.
        const FichaReceita &d = e.m.receita(r.fichaDeducao);
        // The deduction is an exact fifth of the forecast and is not rounded to hundreds.
        const Moeda deducao = Moeda::deEscalado(r.previsao.escalado() / 5);
        const QString digitos = DemoEstado::digitos(r.codre);
        // COD_TCE is "9" followed by the code's digits after the first, grouped three, two and
        // two; VALOR is stored negative.
        e.g.insere("RECORC_DEDUCOES", "FICHA, CODRE_REF, CODRE, COD_TCE, VALOR",
                   {r.ficha, d.codre, r.codre,
                    QStringLiteral("9%1.%2.%3").arg(digitos.mid(1, 3), digitos.mid(4, 2), digitos.mid(6, 2)),
                    moeda(-deducao)});
        const DemoDiario::Atributos ad = atributosReceita(d);
        // The same two accounts as the forecast, with the flags swapped, using the deduction
        // appropriation's attributes.
        e.lanca(r.entidade, abertura, 2, QStringLiteral("PREVISÃO DAS DEDUÇÕES PARA O FUNDEB"),
                {{"621100000", true, deducao, &ad}, {"521100000", false, deducao, &ad}});
    }
}

void dotacoes(DemoEstado &e)
{
    for (const FichaDespesa &f : e.m.despesas) {
        const DemoDiario::Atributos a = DemoOrcamento::atributos(f);
        e.lanca(f.entidade, e.m.inicioAno(), 2, QStringLiteral("DOTAÇÃO INICIAL - LOA"),
                {{"522110000", true, f.dotacao, &a}, {"622110000", false, f.dotacao, &a}});
    }
}

// Numbers decrees from 1 within one run of gera; a decree row is written even if none of its
// changes is recorded.
struct Decretos
{
    DemoEstado &e;
    int numero = 0;

    QString novo(QDate data, const QString &lei)
    {
        const QString decreto = QString::number(++numero);
        // An empty law is stored as NULL.
        e.g.insere("CADDECRETO", "DECRETO, LEI, DTLAN", {decreto, lei.isEmpty() ? QVariant() : QVariant(lei), data});
        return decreto;
    }

    void altera(FichaDespesa &f, const QString &decreto, int ie, QDate data, Moeda valor)
    {
        // A zero change writes no DESALD row and posts no entry.
        if (valor.zero())
            return;
        e.g.insere("DESALD", "FICHA, DECRETO, IE, DTLAN, VALOR", {f.ficha, decreto, ie, data, moeda(valor)});
        f.alteracoes += valor;
        DemoDiario::Atributos a = DemoOrcamento::atributos(f);
        a.decreto = decreto;
        const QString historico = QStringLiteral("DECRETO Nº %1 - ALTERAÇÃO ORÇAMENTÁRIA").arg(decreto);
        // A reduction posts its absolute value against 522190400. A supplement posts to 522120200
        // when the appropriation is a special credit and to 522120100 otherwise.
        if (valor.negativo())
            e.lanca(f.entidade, data, 2, historico, {{"622110000", true, -valor, &a}, {"522190400", false, -valor, &a}});
        else
            e.lanca(f.entidade, data, 2, historico,
                    {{f.creditoEspecial ? "522120200" : "522120100", true, valor, &a}, {"622110000", false, valor, &a}});
    }
};

void alteracoes(DemoEstado &e)
{
    Decretos d{e};
    // The generator is seeded with a constant and branched by the year, so the same year always
    // produces the same decrees.
    DemoAleatorio rng = DemoAleatorio(0xDEC).ramo(quint64(e.ano));
    // The pointers refer to elements of e.m.despesas; the list is not resized while they are in
    // use, so they stay valid.
    QList<FichaDespesa *> comuns, obras, especiais;
    for (FichaDespesa &f : e.m.despesas) {
        if (f.creditoEspecial)
            especiais.append(&f);
        else if (f.entidade == PREFEITURA && f.vincodigo == u"001")
            (f.gasto == Gasto::Obra ? obras : comuns).append(&f);
    }
    for (int mes = 1; mes <= 12; ++mes) {
        // Two decrees a month move credit between appropriations of the
        // ordinary resources (cancelling part of one to supplement another).
        for (int dia : {8, 22}) {
            const QDate data = e.m.dia(mes, dia);
            const QString decreto = d.novo(data, QString());
            for (int par = 0; par < 2; ++par) {
                FichaDespesa *de = comuns.at(int(rng.entre(0, comuns.size() - 1)));
                FichaDespesa *para = comuns.at(int(rng.entre(0, comuns.size() - 1)));
                // Drawing the same appropriation twice skips that pair, so a decree can carry one
                // pair of changes or none.
                if (de == para)
                    continue;
                // The amount is 5 to 20 per thousand of the source's initial dotacao, not of its
                // current balance. The same amount is cancelled from one appropriation and added
                // to the other, so the total stays the same.
                const Moeda valor = parte(de->dotacao, int(rng.entre(5, 20)));
                d.altera(*de, decreto, 1, data, -valor);
                d.altera(*para, decreto, 1, data, valor);
            }
        }
        // Each quarter the financial surplus of the year before reinforces
        // the works.
        if (mes % 3 == 1 && !obras.isEmpty()) {
            const QDate data = e.m.dia(mes, 15);
            const QString decreto = d.novo(data, QString::number(1240 + mes));
            for (FichaDespesa *f : obras)
                d.altera(*f, decreto, 3, data, parte(f->dotacao, 30));
        }
        // March: the state's civil-defence grant opens a special credit in
        // the new unit, financed by the excess of collection.
        if (mes == 3 && !especiais.isEmpty()) {
            const QDate data = e.m.dia(3, 12);
            const QString decreto = d.novo(data, QStringLiteral("1239"));
            // Adds the forecasts of every revenue new in March, across all entities.
            Moeda convenio;
            for (const FichaReceita &r : e.m.receitas)
                if (r.novaEmMarco)
                    convenio += r.previsao;
            int pesos = 0;
            for (FichaDespesa *f : especiais)
                pesos += f->peso;
            for (FichaDespesa *f : especiais)
                d.altera(*f, decreto, 2, data, parte(convenio, f->peso * 1000 / pesos));
        }
    }
}

// A deliberate fault for the export's error log: in March the prefeitura
// registers, without initial value, a copy of its general charges' sheet with
// the function code typed as 29, which the court's table of functions (01 to
// 28, and 99) does not have.
void funcaoInvalida(DemoEstado &e)
{
    const Municipio &m = e.m;
    // Takes the highest number used by any kind of appropriation, so the copy's ficha, one above
    // it, collides with none.
    int ficha = 0;
    for (const FichaDespesa &f : m.despesas)
        ficha = qMax(ficha, f.ficha);
    for (const FichaReceita &r : m.receitas)
        ficha = qMax(ficha, r.ficha);
    for (const FichaExtra &x : m.extras)
        ficha = qMax(ficha, x.ficha);
    for (const FichaResto &r : m.restos)
        ficha = qMax(ficha, r.ficha);
    const FichaDespesa *modelo = nullptr;
    // Keeps the last match in list order.
    for (const FichaDespesa &f : m.despesas)
        if (f.entidade == PREFEITURA && f.funcao == u"28" && !f.creditoEspecial)
            modelo = &f;
    if (!modelo)
        return;
    const FichaDespesa &f = *modelo;
    // PODER, ORGAO and UNIDADE are the first 2, next 2 and next 3 characters of CODLO. CFPRO swaps
    // its first three characters for "29.". The row is never added to m.despesas, so it gets no
    // journal entry and no decree.
    e.g.insere("DESDIS",
               "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CFPRO, "
               "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, "
               "EXTRA, EXP_TCE, DT_INSERIR",
               {ficha + 1, f.entidade, f.codlo.left(2), f.codlo.mid(2, 2), f.codlo.mid(4, 3), f.codlo,
                QStringLiteral("29"), f.subfuncao, f.programa, f.projativ, f.acao,
                QStringLiteral("29.") + f.cfpro().mid(3), f.catec(), f.categoria, f.grupo, f.modalidade, f.elemento,
                QStringLiteral("00"), f.vingrupo, f.vincodigo, m.fonte(f.vingrupo, f.vincodigo).fongrupo,
                moeda(Moeda()), QStringLiteral("N"), QStringLiteral("N"), QDate(m.ano, 3, 10)});
}

}

// Returns the per-thousand share of the year's forecast for a month. Each table adds up to 1000,
// and a revenue new in March gets 100 in each of its ten months, also 1000.
int DemoOrcamento::perfil(const FichaReceita &r, int mes)
{
    static const int iptu[] = {50, 220, 260, 110, 45, 45, 45, 45, 45, 45, 45, 45};
    static const int fpm[] = {100, 95, 78, 85, 90, 80, 75, 72, 72, 80, 78, 95};
    static const int uniforme[] = {83, 83, 83, 83, 83, 83, 84, 84, 84, 84, 83, 83};
    if (r.novaEmMarco)
        return mes >= 3 ? 100 : 0;
    if (r.codre.startsWith(QLatin1String("1112.02")))
        return iptu[mes - 1];
    if (r.codre.startsWith(QLatin1String("1721.01")))
        return fpm[mes - 1];
    return uniforme[mes - 1];
}

// Gives the journal the appropriation's functional and economic classification, source and number.
DemoDiario::Atributos DemoOrcamento::atributos(const FichaDespesa &f)
{
    DemoDiario::Atributos a;
    a.codlo = f.codlo;
    a.funcao = f.funcao;
    a.subfuncao = f.subfuncao;
    a.programa = f.programa;
    a.projativ = f.projativ;
    a.acao = f.acao;
    a.catec = f.catec();
    a.vingrupo = f.vingrupo;
    a.vincodigo = f.vincodigo;
    a.ficha = f.ficha;
    return a;
}

// alteracoes runs after dotacoes, so each appropriation's initial entry is posted before any
// decree changes it. The invalid copy is made only for the demo year, not for the year before.
void DemoOrcamento::gera(DemoEstado &e)
{
    previsao(e);
    dotacoes(e);
    alteracoes(e);
    if (!e.anterior)
        funcaoInvalida(e);
}
