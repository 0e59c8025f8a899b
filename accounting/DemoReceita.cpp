#include "accounting/DemoReceita.h"

#include "accounting/DemoEstado.h"
#include "accounting/DemoGravador.h"
#include "accounting/DemoOrcamento.h"

#include <QVariant>

using namespace Demo;

namespace {

// The account that receives a revenue: the cash for the fees paid at the
// counter, the investment account for its own income, else the bank
// account of its source.
const ContaDemo &contaDaReceita(const Municipio &m, const FichaReceita &r)
{
    if (r.caixa)
        return m.conta(r.entidade, r.vingrupo, r.vincodigo, true);
    if (r.codre.startsWith(QLatin1String("1325")))
        for (const ContaDemo &c : m.contas)
            if (c.entidade == r.entidade && c.balco == u"311301")
                return c;
    return m.conta(r.entidade, r.vingrupo, r.vincodigo);
}

QList<int> diasDoMes(const FichaReceita &r, const Municipio &m, int mes, DemoAleatorio &rng)
{
    const int ultimo = QDate(m.ano, mes, 1).daysInMonth();
    switch (r.coleta) {
    case Coleta::Decendial:
        return {10, 20, ultimo};
    case Coleta::Semanal:
        return {5, 12, 19, 26};
    case Coleta::Mensal:
        return {int(rng.entre(15, 25))};
    default: {
        QList<int> dias;
        const int n = 3 + 3 * m.escala;
        for (int i = 0; i < n; ++i)
            dias.append(int(rng.entre(2, ultimo)));
        std::sort(dias.begin(), dias.end());
        return dias;
    }
    }
}

QString historico(const FichaReceita &r, int boletim)
{
    if (r.codre.startsWith(QLatin1String("1721.01.02")))
        return QStringLiteral("CRÉDITO DA COTA-PARTE DO FPM CONFORME EXTRATO DO BANCO DO BRASIL Nº %1").arg(boletim);
    if (r.codre.startsWith(QLatin1String("1722.01.01")))
        return QStringLiteral("CRÉDITO DA COTA-PARTE DO ICMS - REPASSE SEMANAL DA SEFAZ/PE Nº %1").arg(boletim);
    return QStringLiteral("ARRECADAÇÃO DA RECEITA %1 CONFORME BOLETIM DIÁRIO DE ARRECADAÇÃO Nº %2").arg(r.codre).arg(boletim);
}

}

void DemoReceita::arrecada(DemoEstado &e)
{
    int boletim = 1;
    for (const FichaReceita &r : e.m.receitas) {
        if (r.extra || r.coleta == Coleta::Retencao || r.coleta == Coleta::Previdencia)
            continue;
        DemoAleatorio rng = DemoAleatorio(0x4EC).ramo(quint64(r.ficha) * 7919 + quint64(e.ano));
        // What the year really collects: a few percent off the forecast.
        const Moeda ano = Moeda::deEscalado(r.previsao.escalado() / 1000 * rng.entre(940, 1060) / 100 * 100);
        const ContaDemo &conta = contaDaReceita(e.m, r);
        for (int mes = 1; mes <= 12; ++mes) {
            const int porMil = DemoOrcamento::perfil(r, mes);
            if (porMil == 0)
                continue;
            const Moeda doMes = Moeda::deEscalado(ano.escalado() / 1000 * porMil / 100 * 100);
            const QList<int> dias = diasDoMes(r, e.m, mes, rng);
            QList<qint64> pesos;
            qint64 soma = 0;
            for (int i = 0; i < dias.size(); ++i) {
                pesos.append(rng.entre(50, 150));
                soma += pesos.last();
            }
            Moeda lancado;
            for (int i = 0; i < dias.size(); ++i) {
                const QDate data = e.m.dia(mes, dias[i]);
                const Moeda valor = i + 1 == dias.size()
                                        ? doMes - lancado
                                        : Moeda::deEscalado(doMes.escalado() / soma * pesos[i] / 100 * 100);
                lancado += valor;
                if (valor.zero())
                    continue;
                e.recebe(r, data, valor, conta, historico(r, boletim++));
                if (r.fichaDeducao) {
                    const Moeda deducao = Moeda::deEscalado(valor.escalado() / 5 / 100 * 100);
                    e.recebe(e.m.receita(r.fichaDeducao), data, -deducao, conta,
                             QStringLiteral("DEDUÇÃO PARA FORMAÇÃO DO FUNDEB (20%) - RECEITA %1").arg(r.codre), 0, 0, r.ficha);
                }
                // A deposit of the month's last day reaches the bank in the next.
                if (!conta.caixa() && data.day() == data.daysInMonth() && rng.chance(500))
                    e.conciliacao(conta.conta, 4, data, QStringLiteral("DEPÓSITO EM TRÂNSITO - ") + historico(r, boletim - 1),
                                  QString(), valor, data.addDays(2));
                // Now and then a taxpayer is refunded a part of what was paid.
                if (r.coleta == Coleta::Diaria && rng.chance(15)) {
                    const QDate devolucao = e.m.dia(mes, qMin(data.day() + int(rng.entre(1, 5)), data.daysInMonth()));
                    e.recebe(r, devolucao, -Moeda::deEscalado(valor.escalado() / 100 * rng.entre(10, 40) / 100 * 100),
                             conta, QStringLiteral("RESTITUIÇÃO DE RECEITA RECOLHIDA A MAIOR - PROCESSO Nº %1/%2")
                                        .arg(boletim).arg(e.ano));
                }
            }
        }
    }
}

void DemoReceita::previdencia(DemoEstado &e)
{
    for (const DemoEstado::Repasse &r : e.repassesPrevidencia) {
        const FichaReceita *receita = e.m.receitaPorCodigo(PREVIDENCIA, r.codre);
        if (!receita)
            continue;
        e.recebe(*receita, r.data, r.valor, e.m.conta(PREVIDENCIA, receita->vingrupo, receita->vincodigo),
                 r.codre.startsWith(QLatin1String("7210"))
                     ? QStringLiteral("CONTRIBUIÇÃO PATRONAL DO ENTE AO RPPS - COMPETÊNCIA %1/%2").arg(r.data.addMonths(-1).month()).arg(r.data.addMonths(-1).year())
                     : QStringLiteral("CONTRIBUIÇÃO DOS SERVIDORES AO RPPS DESCONTADA EM FOLHA - COMPETÊNCIA %1/%2").arg(r.data.addMonths(-1).month()).arg(r.data.addMonths(-1).year()));
    }
}

void DemoReceita::transferencias(DemoEstado &e)
{
    if (e.anterior)
        return;
    const Municipio &m = e.m;
    const auto transfere = [&](int de, const QString &fonteDe, int para, const QString &fontePara, QDate data,
                               Moeda valor, const QString &historico) {
        const ContaDemo &origem = m.conta(de, QStringLiteral("100"), fonteDe);
        const ContaDemo &destino = m.conta(para, QStringLiteral("100"), fontePara);
        const int id = e.transferencia++;
        e.g.insere("TRANSFENTIDADE", "DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR",
                   {data, de, origem.conta, para, destino.conta, QVariant::fromValue(valor)});
        e.caixa(origem.conta, data, historico, valor.negativo() ? Moeda() : valor, valor.negativo() ? -valor : Moeda(), 0, 0, id);
        e.caixa(destino.conta, data, historico, valor.negativo() ? -valor : Moeda(), valor.negativo() ? Moeda() : valor, 0, 0, id);
        DemoDiario::Atributos ao = DemoEstado::atributosConta(origem), ad = DemoEstado::atributosConta(destino);
        DemoDiario::Atributos co, cd;
        co.fornIdent = DemoEstado::digitos(m.entidade(para).cnpj);
        co.codif = m.entidade(para).codif;
        cd.fornIdent = DemoEstado::digitos(m.entidade(de).cnpj);
        cd.codif = m.entidade(de).codif;
        e.lanca(de, data, 10, historico, {{"351110100", true, valor, &co}, {"111111900", false, valor, &ao}});
        e.lanca(para, data, 10, historico, {{"111111900", true, valor, &ad}, {"451110100", false, valor, &cd}});
    };
    const QString ordinarios = QStringLiteral("001");
    const auto mensal = [](Moeda ano) { return Moeda::deEscalado(ano.escalado() / 12 / 100 * 100); };
    for (int mes = 1; mes <= 12; ++mes) {
        const QString competencia = QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(e.ano);
        transfere(PREFEITURA, ordinarios, SAUDE, QStringLiteral("003"), m.dia(mes, 10), mensal(m.repasseSaude),
                  QStringLiteral("REPASSE AO FUNDO MUNICIPAL DE SAÚDE - RECURSOS PRÓPRIOS (15%) - ") + competencia);
        transfere(PREFEITURA, ordinarios, CAMARA, ordinarios, m.dia(mes, 20), mensal(m.duodecimo),
                  QStringLiteral("REPASSE DO DUODÉCIMO À CÂMARA MUNICIPAL - ") + competencia);
        transfere(SAAE, ordinarios, PREFEITURA, ordinarios, m.dia(mes, 25), mensal(m.repasseSaae),
                  QStringLiteral("REPASSE DO SAAE AO TESOURO MUNICIPAL - ") + competencia);
        if (mes % 3 == 0)
            transfere(PREFEITURA, ordinarios, PREVIDENCIA, QStringLiteral("012"), m.dia(mes, 28),
                      Moeda::deEscalado(m.aportePrevidencia.escalado() / 4 / 100 * 100),
                      QStringLiteral("APORTE PARA COBERTURA DO DÉFICIT ATUARIAL DO RPPS - ") + competencia);
        if (mes == 3)
            transfere(PREFEITURA, ordinarios, CAMARA, ordinarios, m.dia(mes, 27),
                      -Moeda::deEscalado(mensal(m.duodecimo).escalado() / 40 / 100 * 100),
                      QStringLiteral("ESTORNO DE PARTE DO DUODÉCIMO REPASSADO EM DUPLICIDADE - ") + competencia);
        if (mes == 12)
            transfere(CAMARA, ordinarios, PREFEITURA, ordinarios, m.dia(mes, 29),
                      Moeda::deEscalado(m.duodecimo.escalado() / 33 / 100 * 100),
                      QStringLiteral("DEVOLUÇÃO DO SALDO DO DUODÉCIMO NÃO UTILIZADO PELA CÂMARA MUNICIPAL"));
    }
}

void DemoReceita::conciliacoes(DemoEstado &e)
{
    if (e.anterior)
        return;
    DemoAleatorio rng = DemoAleatorio(0xC0C).ramo(quint64(e.ano));
    for (const ContaDemo &c : e.m.contas) {
        if (c.caixa() || c.semMovimento)
            continue;
        for (int mes = c.novaEmMarco ? 3 : 1; mes <= 12; ++mes) {
            const QDate fim = e.m.dia(mes, 31);
            e.conciliacao(c.conta, 2, e.m.dia(mes, 28), QStringLiteral("TARIFA BANCÁRIA - PACOTE DE SERVIÇOS DO MÊS"),
                          QString(), Moeda::deEscalado(rng.entre(3500, 12000) * 100), fim.addDays(5));
            if (c.balco == u"311301")
                e.conciliacao(c.conta, 1, fim, QStringLiteral("RENDIMENTO DE APLICAÇÃO FINANCEIRA A CONTABILIZAR"),
                              QString(), Moeda::deEscalado(c.saldoInicial.escalado() / 1000 * rng.entre(3, 6) / 100 * 100),
                              fim.addDays(3));
        }
    }
}

void DemoReceita::depositos(DemoEstado &e)
{
    if (e.anterior)
        return;
    for (const ContaDemo &c : e.m.contas) {
        if (!c.caixa())
            continue;
        const ContaDemo &banco = e.m.conta(c.entidade, c.vingrupo, c.vincodigo);
        const DemoDiario::Atributos ac = DemoEstado::atributosConta(c), ab = DemoEstado::atributosConta(banco);
        for (int mes = 1; mes <= 12; ++mes) {
            const auto it = e.caixaDoMes.find({c.conta, mes});
            if (it == e.caixaDoMes.end() || !(it->second > Moeda()))
                continue;
            const Moeda valor = it->second;
            const QDate dia = e.m.dia(mes, 31);
            const QString historico = QStringLiteral("DEPÓSITO NO BANCO DA ARRECADAÇÃO EM ESPÉCIE DO MÊS");
            e.caixa(c.conta, dia, historico, valor, Moeda());
            e.caixa(banco.conta, dia, historico, Moeda(), valor);
            e.lanca(c.entidade, dia, 9, historico, {{"111111900", true, valor, &ab}, {"111110100", false, valor, &ac}});
        }
    }
}
