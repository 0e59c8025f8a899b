#include "accounting/DemoEmpenhos.h"

#include "accounting/DemoValores.h"

#include "accounting/DemoGravador.h"

#include <QMap>
#include <QVariant>

using namespace Demo;

namespace {

QVariant data(QDate d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

Moeda porCento(Moeda v, qint64 cento)
{
    return DemoEmpenhos::porMil(v, cento * 10);
}

}

Moeda DemoEmpenhos::porMil(Moeda v, qint64 mil)
{
    return Moeda::deEscalado(v.escalado() * mil / 1000 / 100 * 100);
}

void DemoEmpenhos::despes(int pkemp, int pkempa, int nempg, int ficha, int codif, QDate data, Moeda valor,
                          const Dados &p, bool reforco, int subem, const QString &codloAnt, const QString &cfproAnt,
                          const QString &catecAnt, const QString &catec, const QStringList &natureza)
{
    const FichaDespesa *f = p.f;
    const QString c = catec.isEmpty() ? f->natureza() + '.' + (p.desdobro.isEmpty() ? QStringLiteral("00") : p.desdobro) : catec;
    const QStringList n = natureza.isEmpty() ? QStringList{f->categoria, f->grupo, f->modalidade, f->elemento} : natureza;
    // Extra-budgetary commitments have no economic category.
    const bool classificada = !n[0].isEmpty();
    e.g.insere("DESPES",
               "PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, CATEC, CATEGORIA, GRUPO, MODALIDADE, "
               "ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, PROCLIC, CONTRATO, CODOBRA, PROC, DOCUM, "
               "VENCI, SUBEM, CODLO_ANT, CFPRO_ANT, CATEC_ANT",
               {pkemp, pkempa ? QVariant(pkempa) : QVariant(), nempg, ficha, codif, data, moeda(valor), p.tpem,
                reforco ? QVariant(QStringLiteral("S")) : QVariant(), classificada ? QVariant(c) : QVariant(),
                texto(n[0]), texto(n[1]), texto(n[2]), texto(n[3]), texto(p.desdobro),
                f->vingrupo, f->vincodigo, p.produ.left(1000), p.licit, texto(p.proclic), texto(p.contrato),
                p.codobra ? QVariant(p.codobra) : QVariant(),
                QStringLiteral("%1/%2").arg(pkemp % 9000 + 1).arg(data.year()),
                QStringLiteral("NF %1").arg(100000 + pkemp * 7 % 899999), data.addDays(30), subem, texto(codloAnt),
                texto(cfproAnt), texto(catecAnt)});
}

void DemoEmpenhos::dessub(int pkemp, const DemoDespesa::Sub &s)
{
    e.g.insere("DESSUB", "PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DTPAG, VAPAG, RETIDO, DOC",
               {pkemp, s.numsub, s.numsuba ? QVariant(s.numsuba) : QVariant(), data(s.datae), moeda(s.vadem),
                data(s.dtpag), moeda(s.vapag), moeda(s.retido),
                s.datae.isValid() ? QVariant(QStringLiteral("NF %1").arg(2000 + pkemp % 7000 + s.numsub)) : QVariant()});
}

const FichaReceita *DemoEmpenhos::extra(int entidade, const char *balcoTce) const
{
    for (const FichaReceita &r : e.m.receitas)
        if (r.extra && r.entidade == entidade && r.balcoTce == QLatin1StringView(balcoTce))
            return &r;
    return nullptr;
}

QList<DemoEstado::Retencao> DemoEmpenhos::retencoes(int entidade, const QString &elemento, Gasto gasto, int codif,
                                                    Moeda valor) const
{
    QList<DemoEstado::Retencao> r;
    const auto retem = [&](const FichaReceita *receita, Moeda v) {
        if (receita && !v.zero())
            r.append({receita->ficha, v});
    };
    const FornecedorDemo &f = e.m.fornecedor(codif);
    if (gasto == Gasto::Folha || gasto == Gasto::Beneficio) {
        if (entidade == PREFEITURA || entidade == SAUDE)
            retem(extra(entidade, "218810102"), porCento(valor, 11));
        if (entidade == CAMARA || entidade == SAAE)
            retem(extra(entidade, "218810101"), porCento(valor, 11));
        if (entidade == PREFEITURA) {
            retem(e.m.receitaPorCodigo(PREFEITURA, QStringLiteral("1112.04.31.00")), porCento(valor, 7));
            retem(extra(PREFEITURA, "218810103"), porCento(valor, 1));
        }
        return r;
    }
    if (gasto == Gasto::Utilidade)
        return r;
    const bool servico = elemento == u"39" || elemento == u"37" || elemento == u"51";
    if (servico && f.juridica && entidade == PREFEITURA) {
        retem(e.m.receitaPorCodigo(PREFEITURA, QStringLiteral("1113.05.00.00")), porCento(valor, 5));
        retem(e.m.receitaPorCodigo(PREFEITURA, QStringLiteral("1112.04.34.00")), porMil(valor, 15));
        if (elemento != u"39")
            retem(extra(PREFEITURA, "218810101"), porCento(valor, 11));
    }
    if (elemento == u"36" && !f.juridica)
        retem(extra(entidade, "218810101"), porCento(valor, 11));
    return r;
}

const char *DemoEmpenhos::debitoLiquidacao(const QString &elemento)
{
    static const QMap<QString, const char *> mapa{
        {QStringLiteral("11"), "311110100"}, {QStringLiteral("04"), "311110100"}, {QStringLiteral("01"), "321110100"},
        {QStringLiteral("03"), "321110100"}, {QStringLiteral("13"), "312110100"}, {QStringLiteral("30"), "331110100"},
        {QStringLiteral("32"), "331110100"}, {QStringLiteral("43"), "352110100"}, {QStringLiteral("21"), "341110100"},
        {QStringLiteral("47"), "371110100"}, {QStringLiteral("92"), "399110100"}, {QStringLiteral("93"), "399110100"},
        {QStringLiteral("52"), "123110100"}, {QStringLiteral("51"), "123210100"}, {QStringLiteral("71"), "222110000"}};
    return mapa.value(elemento, "332110100");
}

const char *DemoEmpenhos::passivo(const QString &elemento)
{
    if (elemento == u"11" || elemento == u"01" || elemento == u"03" || elemento == u"04")
        return "211110100";
    if (elemento == u"13")
        return "211410100";
    return "213110100";
}
