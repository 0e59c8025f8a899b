#include "accounting/DemoRestos.h"

#include "accounting/DemoEmpenhos.h"
#include "accounting/DemoEstado.h"

using namespace Demo;

namespace {

Moeda porCento(Moeda v, qint64 cento)
{
    return DemoEmpenhos::porMil(v, cento * 10);
}

}

void DemoRestos::gera(DemoEstado &e, const QList<DemoDespesa::Resto> &restos)
{
    DemoAleatorio rng = DemoAleatorio(0x4E5).ramo(quint64(e.ano));
    const QDate abertura = e.m.inicioAno(), limite = e.m.fimAno();
    // The scenarios that must show in January and March, each on one
    // commitment of the prefeitura.
    enum Cena { Natural, Cancela, EstornaLiquidacao, EstornaPagamento, Retem };
    QList<QPair<Cena, int>> pendentes;
    for (int mes : {1, 3})
        for (Cena c : {Cancela, EstornaLiquidacao, EstornaPagamento, Retem})
            pendentes.append({c, mes});
    DemoEmpenhos ajuda(e);
    int daPrefeitura = 0;
    bool unidadeTrocada = false;

    for (const DemoDespesa::Resto &r : restos) {
        const Moeda processado = r.liquidado - r.pago;
        const Moeda naoProcessado = r.empenhado - r.liquidado;
        const FichaResto &ficha = e.m.resto(r.entidade, r.vingrupo, r.vincodigo, naoProcessado.zero());
        const int pkemp = e.pkemp++;
        DemoEmpenhos::Dados p;
        FichaDespesa modelo{};
        modelo.entidade = r.entidade;
        modelo.vingrupo = r.vingrupo;
        modelo.vincodigo = r.vincodigo;
        modelo.categoria = r.categoria;
        modelo.grupo = r.grupo;
        modelo.modalidade = r.modalidade;
        modelo.elemento = r.elemento;
        p.f = &modelo;
        p.tpem = r.tpem;
        p.desdobro = r.desdobro;
        p.produ = r.produ;
        QString cfpro = r.cfpro;
        QString codlo = r.codlo;
        // The third fault: the SAAE's first carried-over commitment names as
        // its former unit a unit of the prefeitura (another court code).
        if (r.entidade == SAAE && !unidadeTrocada) {
            unidadeTrocada = true;
            codlo = QString::fromLatin1(UNIDADE_TROCADA);
        }
        // The two faults of the inscription (see the header).
        if (r.entidade == PREFEITURA) {
            ++daPrefeitura;
            if (daPrefeitura == 1)
                p.produ = QStringLiteral("Material de expediente.");
            else if (daPrefeitura == 2)
                cfpro = r.cfpro.left(12) + QStringLiteral("2999") + r.cfpro.mid(16);
        }
        p.licit = r.licit;
        p.proclic = r.proclic;
        p.contrato = r.contrato;
        const QStringList natureza{r.categoria, r.grupo, r.modalidade, r.elemento};
        ajuda.despes(pkemp, 0, r.nempg, ficha.ficha, r.codif, r.data, r.empenhado, p, false, r.subs.size(), codlo,
                     cfpro, r.catec, r.catec, natureza);
        int numsub = 0;
        for (const DemoDespesa::Sub &s : r.subs) {
            ajuda.dessub(pkemp, s);
            numsub = qMax(numsub, s.numsub);
        }
        e.primeiroMes[r.codif] = 1;

        DemoDiario::Atributos a;
        a.codlo = codlo;
        a.funcao = r.funcao;
        a.subfuncao = r.subfuncao;
        a.catec = r.catec;
        a.vingrupo = r.vingrupo;
        a.vincodigo = r.vincodigo;
        a.anoDoc = QString::number(r.data.year());
        a.ndoc = QString::number(r.nempg);
        a.ficha = ficha.ficha;
        a.codif = r.codif;
        const QString h = QStringLiteral("RESTOS A PAGAR - EMPENHO Nº %1/%2").arg(r.nempg).arg(r.data.year());
        e.lanca(r.entidade, abertura, 1, QStringLiteral("INSCRIÇÃO DE ") + h,
                {{"531100000", true, naoProcessado, &a},
                 {"631100000", false, naoProcessado, &a},
                 {"532100000", true, processado, &a},
                 {"632100000", false, processado, &a},
                 {"237120000", true, processado},
                 {"213110100", false, processado, &a}});

        // What happens to it this year.
        Cena cena = Natural;
        int mes = 0;
        if (r.entidade == PREFEITURA)
            for (int i = 0; i < pendentes.size(); ++i) {
                const Cena c = pendentes[i].first;
                const bool serve = c == Cancela || c == EstornaLiquidacao ? !naoProcessado.zero()
                                   : c == EstornaPagamento              ? !processado.zero()
                                                                        : (r.elemento == u"39" && e.m.fornecedor(r.codif).juridica);
                if (serve) {
                    cena = c;
                    mes = pendentes[i].second;
                    pendentes.removeAt(i);
                    break;
                }
            }

        const ContaDemo &conta = e.m.conta(r.entidade, r.vingrupo, r.vincodigo);
        const char *debito = DemoEmpenhos::debitoLiquidacao(r.elemento);
        const auto sub = [&](DemoDespesa::Sub s) {
            s.numsub = ++numsub;
            ajuda.dessub(pkemp, s);
            return s.numsub;
        };
        const auto paga = [&](QDate d, Moeda v, bool deProcessado, int numsubPago, int numsuba, bool retem,
                              const DemoEstado::Pago *estornado) {
            QList<DemoEstado::Retencao> ret;
            if (retem && !v.negativo())
                ret = ajuda.retencoes(r.entidade, r.elemento, Gasto::Comum, r.codif, v);
            DemoDespesa::Sub s;
            s.numsuba = numsuba;
            s.dtpag = d;
            s.vapag = v;
            for (const DemoEstado::Retencao &x : ret)
                s.retido += x.valor;
            const int n = numsubPago ? numsubPago : sub(s);
            DemoEstado::Pagamento pg{r.entidade, pkemp, r.nempg, n, r.codif, d, v, ret, &conta,
                                     (v.negativo() ? QStringLiteral("ESTORNO DO PAGAMENTO DE ") : QStringLiteral("PAGAMENTO DE ")) + h,
                                     "213110100", deProcessado ? "632100000" : "631300000",
                                     deProcessado ? "632200000" : "631400000", nullptr, nullptr, &a, 8};
            return e.paga(pg, estornado);
        };
        const auto liquida = [&](QDate d, Moeda v, int numsuba) {
            DemoDespesa::Sub s;
            s.numsuba = numsuba;
            s.datae = d;
            s.vadem = v;
            const int n = sub(s);
            e.lanca(r.entidade, d, 8, QStringLiteral("LIQUIDAÇÃO DE ") + h,
                    {{"631100000", true, v, &a}, {"631300000", false, v, &a}, {debito, true, v, &a}, {"213110100", false, v, &a}});
            return n;
        };
        const auto cancela = [&](QDate d, Moeda v) {
            ajuda.despes(e.pkemp++, pkemp, e.nempg++, ficha.ficha, r.codif, d, -v, p, false, 0, codlo, cfpro, r.catec,
                         r.catec, natureza);
            e.lanca(r.entidade, d, 8, QStringLiteral("CANCELAMENTO DE ") + h,
                    {{"631100000", true, v, &a}, {"631900000", false, v, &a}});
        };
        const int ultimaLiquidacao = r.subs.isEmpty() ? 0 : r.subs.last().numsub;

        switch (cena) {
        case Cancela: {
            const Moeda parte = porCento(naoProcessado, 30);
            cancela(e.m.dia(mes, 12), parte);
            const int n = liquida(e.m.dia(mes, 20), naoProcessado - parte, 0);
            paga(e.m.dia(mes, 26), naoProcessado - parte, false, 0, n, false, nullptr);
            if (!processado.zero())
                paga(e.m.dia(mes, 26), processado, true, 0, ultimaLiquidacao, false, nullptr);
            break;
        }
        case EstornaLiquidacao: {
            const int n = liquida(e.m.dia(mes, 6), naoProcessado, 0);
            const Moeda parte = porCento(naoProcessado, 25);
            DemoDespesa::Sub s;
            s.numsuba = n;
            s.datae = e.m.dia(mes, 13);
            s.vadem = -parte;
            sub(s);
            e.lanca(r.entidade, s.datae, 8, QStringLiteral("ESTORNO DA LIQUIDAÇÃO DE ") + h,
                    {{"631300000", true, parte, &a}, {"631100000", false, parte, &a}, {"213110100", true, parte, &a}, {debito, false, parte, &a}});
            paga(e.m.dia(mes, 22), naoProcessado - parte, false, 0, n, false, nullptr);
            if (!processado.zero())
                paga(e.m.dia(mes, 22), processado, true, 0, ultimaLiquidacao, false, nullptr);
            break;
        }
        case EstornaPagamento: {
            const DemoEstado::Pago feito = paga(e.m.dia(mes, 5), processado, true, 0, ultimaLiquidacao, false, nullptr);
            const int pagamento = numsub;
            paga(e.m.dia(mes, 9), -processado, true, 0, pagamento, false, &feito);
            paga(e.m.dia(mes, 19), processado, true, 0, ultimaLiquidacao, false, nullptr);
            if (!naoProcessado.zero()) {
                const int n = liquida(e.m.dia(mes, 20), naoProcessado, 0);
                paga(e.m.dia(mes, 27), naoProcessado, false, 0, n, false, nullptr);
            }
            break;
        }
        case Retem: {
            if (!processado.zero())
                paga(e.m.dia(mes, 15), processado, true, 0, ultimaLiquidacao, true, nullptr);
            if (!naoProcessado.zero()) {
                const int n = liquida(e.m.dia(mes, 10), naoProcessado, 0);
                paga(e.m.dia(mes, 15), naoProcessado, false, 0, n, true, nullptr);
            }
            break;
        }
        case Natural: {
            if (!processado.zero() && rng.chance(920)) {
                const QDate d = e.m.dia(int(rng.entre(1, 3)), int(rng.entre(5, 28)));
                paga(d, processado, true, 0, ultimaLiquidacao, true, nullptr);
            }
            if (!naoProcessado.zero()) {
                const qint64 sorte = rng.entre(0, 999);
                if (sorte < 800) {
                    const QDate d = e.m.dia(int(rng.entre(1, 5)), int(rng.entre(10, 28)));
                    const int n = liquida(d, naoProcessado, 0);
                    const QDate dp = d.addDays(rng.entre(5, 30));
                    if (dp <= limite)
                        paga(dp, naoProcessado, false, 0, n, true, nullptr);
                } else if (sorte < 880) {
                    cancela(e.m.dia(int(rng.entre(2, 11)), int(rng.entre(3, 27))), naoProcessado);
                }
            }
            break;
        }
        }
    }
}
