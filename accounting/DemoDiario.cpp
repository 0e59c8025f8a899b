#include "accounting/DemoDiario.h"

#include "accounting/DemoValores.h"

#include "accounting/DemoGravador.h"
#include "accounting/DemoPlano.h"

#include <QList>
#include <QVariant>

#include <stdexcept>

using namespace Demo;

namespace {

int periodo(QDate data, int ie)
{
    if (ie == 1)
        return 0;
    if (ie == 32 || ie == 33)
        return 13;
    if (ie == 34)
        return 14;
    return data.month();
}

}

DemoDiario::DemoDiario(DemoGravador &g, int ano) : m_g(g), m_ano(ano) {}

QString DemoDiario::chave(int informacao, const Atributos &a)
{
    const QChar s(u'|');
    switch (informacao) {
    case 1:
        return a.isf;
    case 2:
        return a.funcao + s + a.subfuncao + s + a.catec.left(9) + s + a.vingrupo + a.vincodigo;
    case 3:
        return a.codre + s + a.vingrupo + a.vincodigo;
    case 4:
    case 5:
        return a.anoDoc + s + a.funcao + s + a.subfuncao + s + a.catec.left(9) + s + a.vingrupo + a.vincodigo;
    case 6:
        return a.banco + s + a.agencia + s + a.dvAgencia + s + a.contaXml + s + a.dvContaXml + s + a.isf;
    case 7:
        return a.vingrupo + a.vincodigo;
    default:
        return QString();
    }
}

void DemoDiario::lanca(int ug, QDate data, int ie, const QString &historico, const QList<Partida> &partidas)
{
    Moeda debito, credito;
    for (const Partida &p : partidas) {
        if (p.valor.zero())
            continue;
        const bool d = p.valor.negativo() ? !p.debito : p.debito;
        (d ? debito : credito) += p.valor.abs();
        linha(ug, data, ie, historico, QString::fromLatin1(p.conta), d, p.valor.abs(), p.atributos);
    }
    if (debito != credito)
        throw std::logic_error("DemoDiario: lançamento desequilibrado: " + historico.toStdString());
}

void DemoDiario::linha(int ug, QDate data, int ie, const QString &historico, const QString &conta, bool debito,
                       Moeda valor, const Atributos *a)
{
    static const Atributos vazio;
    const DemoPlano::Conta &c = DemoPlano::conta(conta);
    Atributos at = a ? *a : vazio;
    // The line carries the attribute of its account's kind when it has none.
    if (at.isf.isEmpty() && (c.informacao == 1 || c.informacao == 6))
        at.isf = QString(c.isf);

    const int p = periodo(data, ie);
    (debito ? m_debito : m_credito)[{ug, conta}][p] += valor;
    const QChar classe = conta.at(0);
    if (classe >= u'3') {
        auto it = m_correntes.try_emplace({ug, conta, chave(c.informacao, at)}, Corrente{Moeda(), at}).first;
        it->second.saldo += debito ? valor : -valor;
    }

    const QString mes = p == 0 ? QStringLiteral("01") : QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
    m_g.insere("CONDIA_TCE",
               "UG, DATAE, MES, IE, BALCO, DEBIT, CREDI, HISTOTCE, ISF, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
               "CDPROJATIV, CDACAO, CDCATEC, FICHA_DES, VINGRUPO, VINCODIGO, CODRE, ANO_DOC, NDOC, NUMLIQ, "
               "ORDPGSEQ, CODIF, FORN_IDENT, BANCO, AGENCIA, DVAGENCIA, CONTA, CONTA_XML, DVCONTA_XML, DECRETO",
               {ug, data, mes, ie, conta, QVariant::fromValue(debito ? valor : Moeda()),
                QVariant::fromValue(debito ? Moeda() : valor), historico, texto(at.isf), texto(at.codlo),
                texto(at.funcao), texto(at.subfuncao), texto(at.programa), texto(at.projativ), texto(at.acao),
                texto(at.catec), inteiro(at.ficha), texto(at.vingrupo), texto(at.vincodigo), texto(at.codre),
                texto(at.anoDoc), texto(at.ndoc), inteiro(at.numliq), inteiro(at.ordpgseq), inteiro(at.codif, -1),
                texto(at.fornIdent), texto(at.banco), texto(at.agencia), texto(at.dvAgencia), texto(at.conta),
                texto(at.contaXml), texto(at.dvContaXml), texto(at.decreto)});
}

void DemoDiario::encerra()
{
    const QDate fim(m_ano, 12, 31);
    // Kind 33: the budget and control accounts (classes 5 to 8) close
    // against each other, current account by current account; the entries
    // that moved them were balanced within those classes, so their balances
    // add up to zero in every entity.
    // Kind 34: the result accounts (classes 3 and 4) close against the
    // result of the year.
    struct Fecho
    {
        int ug;
        QString conta;
        Moeda saldo;
        Atributos atributos;
    };
    QList<Fecho> controle, resultado;
    for (const auto &[k, c] : m_correntes) {
        if (c.saldo.zero())
            continue;
        const QChar classe = std::get<1>(k).at(0);
        (classe >= u'5' ? controle : resultado).append({std::get<0>(k), std::get<1>(k), c.saldo, c.atributos});
    }
    std::map<int, Moeda> somaControle, somaResultado;
    for (const Fecho &f : controle) {
        linha(f.ug, fim, 33, QStringLiteral("ENCERRAMENTO DAS CONTAS DE CONTROLE DO ORÇAMENTO"), f.conta,
              f.saldo.negativo(), f.saldo.abs(), &f.atributos);
        somaControle[f.ug] += f.saldo;
    }
    for (const auto &[ug, soma] : somaControle)
        if (!soma.zero())
            throw std::logic_error("DemoDiario: contas de controle não se anulam no encerramento");
    for (const Fecho &f : resultado) {
        linha(f.ug, fim, 34, QStringLiteral("APURAÇÃO DO RESULTADO DO EXERCÍCIO"), f.conta, f.saldo.negativo(),
              f.saldo.abs(), &f.atributos);
        somaResultado[f.ug] += f.saldo;
    }
    // A debit balance of the result accounts (expense above revenue) is a
    // deficit: it goes to the debit of the year's result.
    for (const auto &[ug, soma] : somaResultado)
        if (!soma.zero())
            linha(ug, fim, 34, QStringLiteral("APURAÇÃO DO RESULTADO DO EXERCÍCIO"), QStringLiteral("237110000"),
                  !soma.negativo(), soma.abs(), nullptr);
    m_correntes.clear();
}

void DemoDiario::gravaBalancetes()
{
    std::map<std::pair<int, QString>, bool> contas;
    for (const auto &[k, v] : m_debito)
        contas[k] = true;
    for (const auto &[k, v] : m_credito)
        contas[k] = true;
    static const std::array<Moeda, 15> zeros{};
    for (const auto &[k, usada] : contas) {
        Q_UNUSED(usada);
        const auto d = m_debito.find(k);
        const auto c = m_credito.find(k);
        const std::array<Moeda, 15> &deb = d == m_debito.end() ? zeros : d->second;
        const std::array<Moeda, 15> &cre = c == m_credito.end() ? zeros : c->second;
        Moeda saldo = deb[0] - cre[0];
        for (int p = 1; p <= 14; ++p) {
            const Moeda inicial = saldo;
            saldo += deb[p] - cre[p];
            if (inicial.zero() && deb[p].zero() && cre[p].zero() && saldo.zero())
                continue;
            m_g.insere("CONPLA_TCE_MES", "UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL",
                       {k.first, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), k.second,
                        QVariant::fromValue(inicial), QVariant::fromValue(deb[p]), QVariant::fromValue(cre[p]),
                        QVariant::fromValue(saldo)});
        }
    }
}
