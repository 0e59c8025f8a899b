#include "accounting/DemoEstado.h"

#include "accounting/DemoValores.h"

#include "accounting/DemoGravador.h"

#include <QVariant>

using namespace Demo;

namespace {

QVariant nulo(int v)
{
    return v ? QVariant(v) : QVariant();
}

// The result account (VPA) of a revenue code.
const char *variacaoReceita(const QString &codre)
{
    const struct
    {
        const char *prefixo, *conta;
    } mapa[] = {
        {"1724", "452200000"}, {"1112", "411100000"}, {"1113", "411100000"}, {"112", "411200000"},
        {"123", "412100000"},  {"121", "421100000"},  {"721", "421200000"},  {"132", "441100000"},
        {"160", "431100000"},  {"176", "452300000"},  {"247", "452300000"},  {"17", "452100000"},
    };
    for (const auto &m : mapa)
        if (codre.startsWith(QLatin1StringView(m.prefixo)))
            return m.conta;
    return "499100000";
}

}

DemoEstado::DemoEstado(DemoGravador &g_, Municipio &m_, DemoDiario *diario_)
    : g(g_), m(m_), diario(diario_), ano(m_.ano), escala(m_.escala), anterior(m_.anterior)
{
}

QString DemoEstado::digitos(const QString &s)
{
    QString d;
    for (const QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

QString DemoEstado::codigoReceita(const FichaReceita &r)
{
    return r.codTce.isEmpty() ? digitos(r.codre).left(8) : r.codTce;
}

DemoDiario::Atributos DemoEstado::atributosConta(const ContaDemo &c)
{
    DemoDiario::Atributos a;
    a.conta = c.conta;
    if (c.caixa())
        return a;
    a.banco = c.banco;
    a.agencia = digitos(c.agencia.section(u'-', 0, 0));
    a.dvAgencia = c.agencia.section(u'-', 1, 1);
    a.contaXml = digitos(c.conta.section(u'-', 0, 0));
    a.dvContaXml = c.conta.section(u'-', 1, 1);
    a.vingrupo = c.vingrupo;
    a.vincodigo = c.vincodigo;
    return a;
}

void DemoEstado::lanca(int ug, QDate data, int ie, const QString &historico,
                       const QList<DemoDiario::Partida> &partidas)
{
    if (diario)
        diario->lanca(ug, data, ie, historico, partidas);
}

void DemoEstado::caixa(const QString &conta, QDate data, const QString &nome, Moeda debit, Moeda credi, int cheque,
                       int ordcre, int ntransf)
{
    if (anterior)
        return;
    if (conta.startsWith(QLatin1String("CAIXA")))
        caixaDoMes[{conta, data.month()}] += credi - debit;
    g.insere("ORDCAI", "CONTA, DTLAN, NOME, DEBIT, CREDI, CHEQORD, ORDCRE, NTRANSF",
             {conta, data, nome.left(150), moeda(debit), moeda(credi), nulo(cheque), nulo(ordcre), nulo(ntransf)});
}

void DemoEstado::conciliacao(const QString &conta, int grupo, QDate data, const QString &nome, const QString &cheque,
                             Moeda valor, QDate baixa)
{
    if (anterior)
        return;
    g.insere("CONCILIACAO", "CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR, DTBAIXA",
             {conta, grupo, data, nome, cheque.isEmpty() ? QVariant() : QVariant(cheque), moeda(valor), baixa});
}

QString DemoEstado::proximoCheque(const QString &conta)
{
    const int n = ++m_cheques[conta];
    return QStringLiteral("%1").arg(100 + n, 6, 10, QLatin1Char('0'));
}

void DemoEstado::recebe(const FichaReceita &r, QDate data, Moeda valor, const ContaDemo &conta,
                        const QString &historico, int empenho, int numsub, int fichaDeduz)
{
    const int lancamento = nlanc++;
    g.insere("RECEIT", "NLANC, FICHA, DTLAN, DTREC, VAREC, CONTA, HISTO, FICHADEDUZ, PKEMP, NUMSUB",
             {lancamento, r.ficha, data, data, moeda(valor), conta.conta, historico.left(500), nulo(fichaDeduz),
              nulo(empenho), empenho ? QVariant(numsub) : QVariant()});
    caixa(conta.conta, data, historico, valor.negativo() ? -valor : Moeda(), valor.negativo() ? Moeda() : valor, 0,
          lancamento);
    if (anterior)
        return;

    const DemoDiario::Atributos banco = atributosConta(conta);
    const char *contaBanco = conta.caixa() ? "111110100" : conta.balco == u"311301" ? "111115000" : "111111900";
    DemoDiario::Atributos receita;
    receita.codre = codigoReceita(r);
    receita.vingrupo = r.vingrupo;
    receita.vincodigo = r.vincodigo;
    receita.ficha = r.ficha;
    if (r.extra) {
        const QByteArray passivo = r.balcoTce.toLatin1();
        lanca(r.entidade, data, 9, historico, {{contaBanco, true, valor, &banco}, {passivo.constData(), false, valor}});
        return;
    }
    if (r.codre.startsWith(QLatin1String("9510"))) {
        // A deduction (negative receipt): the part of a transfer that goes to
        // the FUNDEB.
        lanca(r.entidade, data, 4, historico,
              {{"621300000", true, -valor, &receita},
               {"621100000", false, -valor, &receita},
               {"352200000", true, -valor},
               {contaBanco, false, -valor, &banco}});
    } else {
        lanca(r.entidade, data, 4, historico,
              {{"621100000", true, valor, &receita},
               {"621200000", false, valor, &receita},
               {contaBanco, true, valor, &banco},
               {variacaoReceita(r.codre), false, valor}});
    }
    ddr[{r.entidade, r.vingrupo + r.vincodigo, data.month()}][0] += valor;
}

DemoEstado::Pago DemoEstado::paga(const Pagamento &p, const Pago *estornado)
{
    Pago feito;
    const int id = pagamento++;
    feito.id = id;
    const bool estorno = p.valor.negativo();
    Moeda totalRetido;
    for (const Retencao &r : p.retencoes)
        totalRetido += r.valor;
    const Moeda liquido = p.valor - totalRetido;
    const FornecedorDemo &f = m.fornecedor(p.codif);

    // The withholdings: the liquidation's discount and the revenue it makes.
    for (const Retencao &r : p.retencoes) {
        g.insere("DESCSUB", "PKEMP, NUMSUB, FICHA, VALOR, COMP", {p.pkemp, p.numsub, r.fichaReceita, moeda(r.valor), QStringLiteral("S")});
        const FichaReceita &receita = m.receita(r.fichaReceita);
        recebe(receita, p.data, r.valor, *p.conta,
               QStringLiteral("RETENÇÃO SOBRE O PAGAMENTO DO EMPENHO Nº %1 - %2").arg(p.nempg).arg(f.nome), p.pkemp,
               p.numsub);
        if (receita.extra)
            retido[{r.fichaReceita, p.data.month()}] += r.valor;
    }

    if (!anterior) {
        const int ordem = estorno && estornado ? estornado->ordem : ordpg++;
        if (!(estorno && estornado)) {
            const int seq = ++m_ordemEntidade[p.entidade];
            g.insere("ORDPAG", "ORDPG, ORDPGSEQ, EMPRESA, CODIF, DTPAG, COMP, PRODU",
                     {ordem, seq, p.entidade, p.codif, p.data, QStringLiteral("S"), p.historico.left(1000)});
        }
        const QString cheque = estorno && estornado ? estornado->cheque : proximoCheque(p.conta->conta);
        feito.ordem = ordem;
        feito.cheque = cheque;
        const auto linha = [&](const QString &cheqn, Moeda valor, const QString &nome) {
            const int co = cheqord++;
            g.insere("CHEQORD", "CHEQORD, ORDPG, CONTA, CHEQN", {co, ordem, p.conta->conta, cheqn});
            g.insere("RATEIO_PAGAMENTO", "ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR",
                     {id, p.entidade, ordem, 1, p.pkemp, p.nempg, p.numsub, p.conta->conta, cheqn, p.data, moeda(valor)});
            caixa(p.conta->conta, p.data, nome, valor.negativo() ? Moeda() : valor, valor.negativo() ? -valor : Moeda(), co);
        };
        const QString nome = (estorno ? QStringLiteral("ESTORNO DO PAGAMENTO - ") : QStringLiteral("PAGAMENTO - ")) + f.nome;
        if (!liquido.zero())
            linha(cheque, liquido, nome);
        for (const Retencao &r : p.retencoes)
            linha(QStringLiteral("DESCONTO"), r.valor, QStringLiteral("DESCONTO - ") + m.receita(r.fichaReceita).codre + m.receita(r.fichaReceita).nome);
        // A cheque written in the last days of the month is cleared by the
        // bank in the next one.
        if (!estorno && !p.conta->caixa() && p.data.day() >= p.data.daysInMonth() - 2 && (id % 5) < 2)
            conciliacao(p.conta->conta, 3, p.data, QStringLiteral("CHEQUE Nº %1 NÃO COMPENSADO - %2").arg(cheque, f.nome),
                        cheque, liquido, p.data.addDays(5));

        const DemoDiario::Atributos banco = atributosConta(*p.conta);
        const char *contaBanco = p.conta->caixa() ? "111110100" : "111111900";
        DemoDiario::Atributos passivo;
        passivo.codif = p.codif;
        passivo.fornIdent = digitos(f.insmf);
        passivo.ndoc = QString::number(p.nempg);
        passivo.ordpgseq = ordem;
        const Moeda controle = p.controleDe ? p.valor : Moeda();
        const Moeda controle2 = p.controle2De ? p.valor : Moeda();
        lanca(p.entidade, p.data, p.ie, p.historico,
              {{p.controleDe, true, controle, p.atributos},
               {p.controlePara, false, controle, p.atributos},
               {p.controle2De, true, controle2, p.atributos},
               {p.controle2Para, false, controle2, p.atributos},
               {p.passivo, true, p.valor, &passivo},
               {contaBanco, false, p.valor, &banco}});
    }
    return feito;
}
