/*
 * Plans and writes the demo year's budget commitments, and separately the monthly payment of
 * amounts withheld. empenha gives each appropriation a set of planned commitments according to its
 * kind of spending, then writes each one with its reinforcements, annulments, liquidations,
 * reversals and payments. These are posted through DemoEmpenhos and DemoEstado, and the committed,
 * liquidated and paid amounts are added to e.ddr by entity, source and month. A single Gerador
 * carries the random stream, the process counter, the credit set aside for the demonstration
 * commitments and a per-month cache of suppliers across all appropriations. The demonstration
 * commitments are planned first, so their value can be subtracted before ordinary planning, and
 * they are written last; whatever ends the year still payable is returned as a carried-over Resto.
 */
#include "accounting/DemoDespesa.h"

#include "accounting/DemoEmpenhos.h"
#include "accounting/DemoEstado.h"
#include "accounting/DemoGravador.h"
#include "accounting/DemoOrcamento.h"

#include <QVariant>

using namespace Demo;

namespace {

// Converts whole reais to Moeda by multiplying by Moeda::ESCALA; for example, reais(8000) is the
// bound below which licitacao chooses a waiver.
Moeda reais(qint64 r)
{
    return Moeda::deEscalado(r * Moeda::ESCALA);
}

// Part of an amount, per thousand, in whole centavos.
Moeda porMil(Moeda v, qint64 mil)
{
    // Delegates to DemoEmpenhos so that these splits round the same way as that class's own.
    return DemoEmpenhos::porMil(v, mil);
}

// Converts a percentage into a per-thousand share: porCento(v, 25) is porMil(v, 250).
Moeda porCento(Moeda v, qint64 cento)
{
    return porMil(v, cento * 10);
}

// One planned liquidation and its optional follow-ups. grava writes each of them only when its
// date falls within the year.
struct Liquidacao
{
    QDate data;
    Moeda valor;
    // An invalid dataEstorno means no partial reversal of this liquidation; otherwise estorno is
    // the amount reversed on that date.
    QDate dataEstorno;
    Moeda estorno;
    QDate dataPagamento;
    // Set only together, in ciclo or in the fixed demonstration plans: the whole amount paid is
    // reversed and then paid again.
    QDate dataEstornoPagamento, dataRepagamento;
};

// A planned commitment. The fields reached as p.f, desdobro, produ, licit, proclic, tpem, contrato
// and codobra come from DemoEmpenhos::Dados, and they are what escrita.despes writes.
struct Plano : DemoEmpenhos::Dados
{
    // The creditor's code. It is passed to despes, to the retention calculation and to the
    // payment.
    int codif = 0;
    QDate data;
    Moeda valor;
    // Date and amount pairs. Annulment amounts are kept positive, and grava negates them when it
    // writes them.
    QList<QPair<QDate, Moeda>> reforcos, anulacoes;
    QList<Liquidacao> liquidacoes;
    // Makes e.m.conta choose the cash account for this commitment's payments.
    bool caixa = false;
    // Its annulments lost the link to it (PKEMPA empty).
    bool anulacaoSemVinculo = false;
};

// Sub-elements that the court's table knows, per element ("" when the
// element has none).
QStringList desdobros(const QString &elemento, const QString &codlo)
{
    // Returns a list that is never empty. An element with no sub-elements yields a single empty
    // string, so the random index drawn in novo is always valid. Element 30 gets a different list
    // for unit 0205001.
    if (elemento == u"11")
        return {QStringLiteral("01")};
    if (elemento == u"30") {
        if (codlo == u"0205001")
            return {QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("36"), QStringLiteral("35")};
        return {QStringLiteral("01"), QStringLiteral("07"), QStringLiteral("16"), QStringLiteral("17"),
                QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("39"),
                QStringLiteral("42"), QStringLiteral("99")};
    }
    if (elemento == u"39")
        return {QStringLiteral("05"), QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("19"),
                QStringLiteral("22"), QStringLiteral("57"), QStringLiteral("63"), QStringLiteral("79"),
                QStringLiteral("90"), QStringLiteral("99")};
    if (elemento == u"36")
        return {QStringLiteral("15"), QStringLiteral("35"), QStringLiteral("99")};
    if (elemento == u"14")
        return {QStringLiteral("14")};
    if (elemento == u"33")
        return {QStringLiteral("01"), QStringLiteral("03")};
    if (elemento == u"52")
        return {QStringLiteral("35"), QStringLiteral("36"), QStringLiteral("42"), QStringLiteral("48"), QStringLiteral("08")};
    if (elemento == u"51")
        return {QStringLiteral("91")};
    if (elemento == u"47")
        return {QStringLiteral("12")};
    if (elemento == u"93")
        return {QStringLiteral("01")};
    return {QString()};
}

// What a commitment buys, by element and sub-element, for its history.
QString objeto(const QString &elemento, const QString &desdobro, DemoAleatorio &rng)
{
    // Keyed by element followed by sub-element, so element 30 with sub-element 09 looks up "3009".
    static const QMap<QString, QString> porDesdobro{
        {QStringLiteral("3001"), QStringLiteral("aquisição de combustível (gasolina comum e óleo diesel S-10) para a frota")},
        {QStringLiteral("3007"), QStringLiteral("aquisição de gêneros alimentícios (arroz, feijão, carne de charque e macaxeira)")},
        {QStringLiteral("3009"), QStringLiteral("aquisição de medicamentos da farmácia básica")},
        {QStringLiteral("3010"), QStringLiteral("aquisição de material odontológico para os consultórios dos postos de saúde")},
        {QStringLiteral("3016"), QStringLiteral("aquisição de material de expediente (papel A4, canetas, grampeadores e pastas)")},
        {QStringLiteral("3017"), QStringLiteral("aquisição de cartuchos, toners e suprimentos de informática")},
        {QStringLiteral("3022"), QStringLiteral("aquisição de material de limpeza e produtos de higienização")},
        {QStringLiteral("3024"), QStringLiteral("aquisição de material para manutenção de prédios públicos (cimento, areia e tintas)")},
        {QStringLiteral("3026"), QStringLiteral("aquisição de material elétrico (lâmpadas, reatores e fios)")},
        {QStringLiteral("3035"), QStringLiteral("aquisição de material laboratorial para o laboratório municipal")},
        {QStringLiteral("3036"), QStringLiteral("aquisição de material hospitalar (seringas, luvas e gazes)")},
        {QStringLiteral("3039"), QStringLiteral("aquisição de peças e pneus para manutenção de veículos")},
        {QStringLiteral("3042"), QStringLiteral("aquisição de ferramentas para a equipe de manutenção")},
        {QStringLiteral("3099"), QStringLiteral("aquisição de materiais de consumo diversos")},
        {QStringLiteral("3905"), QStringLiteral("contratação de serviços técnicos profissionais de engenharia")},
        {QStringLiteral("3916"), QStringLiteral("prestação de serviços de manutenção e conservação de prédios públicos")},
        {QStringLiteral("3917"), QStringLiteral("prestação de serviços de manutenção de máquinas e equipamentos")},
        {QStringLiteral("3919"), QStringLiteral("prestação de serviços de manutenção preventiva e corretiva de veículos")},
        {QStringLiteral("3922"), QStringLiteral("contratação de estrutura de palco, som e iluminação para eventos")},
        {QStringLiteral("3957"), QStringLiteral("locação de sistemas de informática e processamento de dados")},
        {QStringLiteral("3963"), QStringLiteral("prestação de serviços gráficos (impressos, formulários e carnês do IPTU)")},
        {QStringLiteral("3979"), QStringLiteral("prestação de serviços de apoio administrativo, técnico e operacional")},
        {QStringLiteral("3990"), QStringLiteral("publicação de atos oficiais no Diário Oficial dos Municípios de Pernambuco")},
        {QStringLiteral("3999"), QStringLiteral("prestação de serviços de terceiros por pessoa jurídica")},
        {QStringLiteral("3615"), QStringLiteral("locação de imóvel para funcionamento de escola municipal")},
        {QStringLiteral("3635"), QStringLiteral("prestação de serviços de apoio técnico por pessoa física")},
        {QStringLiteral("3699"), QStringLiteral("prestação de serviços eventuais por pessoa física")},
        {QStringLiteral("5208"), QStringLiteral("aquisição de equipamentos médico-hospitalares e odontológicos")},
        {QStringLiteral("5235"), QStringLiteral("aquisição de computadores e impressoras")},
        {QStringLiteral("5236"), QStringLiteral("aquisição de máquinas e utensílios de escritório")},
        {QStringLiteral("5242"), QStringLiteral("aquisição de mobiliário em geral (mesas, cadeiras e armários)")},
        {QStringLiteral("5248"), QStringLiteral("aquisição de veículo utilitário zero quilômetro")},
    };
    static const QMap<QString, QStringList> porElemento{
        {QStringLiteral("14"), {QStringLiteral("concessão de diárias para viagem a Recife a serviço do Município"),
                                QStringLiteral("concessão de diárias para participação em capacitação promovida pelo TCE-PE")}},
        {QStringLiteral("33"), {QStringLiteral("aquisição de passagens rodoviárias para tratamento fora do domicílio")}},
        {QStringLiteral("35"), {QStringLiteral("contratação de consultoria em gestão tributária e recuperação de créditos")}},
        {QStringLiteral("43"), {QStringLiteral("subvenção social à Associação de Pais e Amigos dos Excepcionais - APAE")}},
        {QStringLiteral("32"), {QStringLiteral("aquisição de cestas básicas para distribuição às famílias em situação de vulnerabilidade")}},
        {QStringLiteral("31"), {QStringLiteral("premiação do concurso de quadrilhas juninas e do festival de sanfoneiros")}},
        {QStringLiteral("92"), {QStringLiteral("pagamento de despesas de exercícios anteriores reconhecidas em processo")}},
        {QStringLiteral("93"), {QStringLiteral("indenização por danos causados a veículo de particular")}},
    };
    // When the sub-element is empty the key is only the element, for example "14". That key is
    // absent here, so the text falls back to the per-element list and then to the generic default.
    const QString texto = porDesdobro.value(elemento + desdobro);
    if (!texto.isEmpty())
        return texto;
    const QStringList lista = porElemento.value(elemento, {QStringLiteral("despesa de custeio da unidade")});
    // When an element has several texts, one is drawn at random.
    return lista.at(int(rng.entre(0, lista.size() - 1)));
}

QString historico(const QString &objeto, const QString &unidade, int processo, int ano)
{
    // The process number is zero-padded to four digits, so process 7 appears as 0007 followed by
    // the year.
    QString h = QStringLiteral("Empenho referente à %1, destinado(a) à %2, conforme processo administrativo nº "
                               "%3/%4 e documentos anexos.")
                    .arg(objeto, unidade)
                    .arg(processo, 4, 10, QLatin1Char('0'))
                    .arg(ano);
    h[0] = h[0].toUpper();
    return h;
}

// Holds the state shared while planning and writing every appropriation of one run. The restos it
// accumulates are what empenha returns.
struct Gerador
{
    // escrita writes through the same DemoEstado, so the counters it advances are the ones grava
    // reads.
    Gerador(DemoEstado &estado, DemoAleatorio aleatorio) : e(estado), rng(aleatorio), escrita(estado) {}

    DemoEstado &e;
    DemoAleatorio rng;
    DemoEmpenhos escrita;
    QList<DemoDespesa::Resto> restos;
    // Increased on every call to novo, including the plans whose history is later replaced, so the
    // process numbers in the histories do not repeat within a run.
    int processo = 1;
    // First month in which the appropriations being planned may spend.
    int mesInicial = 1;
    // What the demonstration commitments take from an appropriation.
    std::map<int, Moeda> reservado;
    // The suppliers known by each month, people and companies apart.
    std::map<std::pair<int, bool>, QList<int>> credoresDoMes;

    // Asks e.m for each month and supplier kind only once. The returned reference stays valid
    // because std::map nodes do not move when later entries are inserted.
    const QList<int> &credores(int mes, bool juridica)
    {
        auto it = credoresDoMes.find({mes, juridica});
        if (it == credoresDoMes.end())
            it = credoresDoMes.emplace(std::make_pair(mes, juridica), e.m.fornecedoresAte(mes, juridica)).first;
        return it->second;
    }

    QString nomeUnidade(const QString &codlo) const
    {
        for (const UnidadeDemo &u : e.m.unidades)
            if (u.codlo == codlo)
                return u.nome;
        // An unknown unit code is used as its own name.
        return codlo;
    }

    QString licitacao(Moeda valor)
    {
        // Commitments under 8000 reais are always waived. Any larger amount draws one of six
        // modalities.
        if (valor < reais(8000))
            return QStringLiteral("DISPENSA DE LICITAÇÃO");
        static const QStringList modalidades{QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("PREGÃO ELETRÔNICO"),
                                             QStringLiteral("TOMADA DE PREÇOS"), QStringLiteral("CONVITE"),
                                             QStringLiteral("CONCORRÊNCIA PÚBLICA"), QStringLiteral("INEXIGIBILIDADE")};
        return rng.escolhe(modalidades);
    }

    QString numeroLicitacao()
    {
        // Three formats are drawn. For n = 7, the first gives 007/ followed by the year's last two
        // digits, the second 7/ followed by the full year, and the third the bare 7.
        const int n = int(rng.entre(1, 180));
        switch (rng.entre(0, 2)) {
        case 0:
            return QStringLiteral("%1/%2").arg(n, 3, 10, QLatin1Char('0')).arg(e.ano % 100, 2, 10, QLatin1Char('0'));
        case 1:
            return QStringLiteral("%1/%2").arg(n).arg(e.ano);
        default:
            return QString::number(n);
        }
    }

    // Every call consumes random draws and a process number, even when the caller later replaces
    // the sub-element, history or licitation fields.
    Plano novo(const FichaDespesa &f, QDate data, Moeda valor, int codif)
    {
        Plano p;
        p.f = &f;
        p.data = data;
        p.valor = valor;
        p.codif = codif;
        const QStringList ds = desdobros(f.elemento, f.codlo);
        p.desdobro = ds.at(int(rng.entre(0, ds.size() - 1)));
        // Element 13 in modality 90 has no sub-element in desdobros, so the empty draw is replaced
        // here by 02.
        if (f.elemento == u"13" && f.modalidade == u"90")
            p.desdobro = QStringLiteral("02");
        p.produ = historico(objeto(f.elemento, p.desdobro, rng), nomeUnidade(f.codlo), processo++, e.ano);
        p.licit = licitacao(valor);
        // A waived licitation carries no licitation number.
        p.proclic = p.licit.startsWith(QLatin1String("DISPENSA")) ? QString() : numeroLicitacao();
        return p;
    }

    // ---- planning ----------------------------------------------------------

    // What an appropriation commits in the year: most of its credit.
    Moeda alvo(const FichaDespesa &f)
    {
        // Payroll and benefits commit 970 per thousand of the available credit; other kinds draw
        // between 880 and 960.
        const qint64 mil = f.gasto == Gasto::Folha || f.gasto == Gasto::Beneficio ? 970 : rng.entre(880, 960);
        const Moeda credito = f.dotacao + f.alteracoes;
        const auto r = reservado.find(f.ficha);
        // The credit is the allocation plus its changes, less what the demonstrations set aside,
        // but never less than a tenth of the credit. Example: credit 100000 with 95000 reserved
        // gives max(5000, 10000) = 10000 free, and 920 per thousand of that is 9200.
        const Moeda livre = r == reservado.end() ? credito : qMax(credito - r->second, porMil(credito, 100));
        return porMil(livre, mil);
    }

    void mensais(const FichaDespesa &f, QList<Plano> &planos)
    {
        const Moeda total = alvo(f);
        const bool folha = f.gasto == Gasto::Folha || f.gasto == Gasto::Beneficio;
        // Payroll divides its target into 13 parcels: twelve monthly ones plus the December 13th
        // salary written below.
        const int parcelas = folha ? 13 : 12;
        // The parcel is truncated to a multiple of 100 scaled units, so the remainder of the
        // division is never committed.
        const Moeda parcela = Moeda::deEscalado(total.escalado() / parcelas / 100 * 100);
        for (int mes = 1; mes <= 12; ++mes) {
            const QString competencia = QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(e.ano);
            QList<QPair<int, Moeda>> credores; // codif, share per thousand
            QString produ;
            if (folha) {
                credores.append({e.m.codifFolha, parcela});
                produ = (f.gasto == Gasto::Beneficio ? QStringLiteral("Folha de pagamento de aposentadorias e pensões do RPPS")
                                                     : QStringLiteral("Folha de pagamento dos servidores da ") + nomeUnidade(f.codlo))
                        + QStringLiteral(", competência ") + competencia
                        + QStringLiteral(", conforme resumo da folha emitido pelo Departamento de Pessoal.");
            } else if (f.gasto == Gasto::Patronal) {
                // Modality 91 pays the entity coded PREVIDENCIA; any other modality pays the INSS
                // creditor.
                credores.append({f.modalidade == u"91" ? e.m.entidade(PREVIDENCIA).codif : e.m.codifInss, parcela});
                produ = QStringLiteral("Contribuição patronal sobre a folha de pagamento da competência ") + competencia
                        + QStringLiteral(", devida ao regime de previdência dos servidores.");
            } else if (f.elemento == u"71") {
                // Element 71 splits each parcel 550 and 200 per thousand between two creditors.
                // The third gets the difference, so the three parts add up exactly to the parcel.
                credores.append({e.m.codifBnb, porMil(parcela, 550)});
                credores.append({e.m.codifAgefepe, porMil(parcela, 200)});
                credores.append({e.m.codifInss, parcela - porMil(parcela, 550) - porMil(parcela, 200)});
                produ = QStringLiteral("Amortização da parcela ") + competencia
                        + QStringLiteral(" do contrato de financiamento e do parcelamento de débitos da dívida fundada.");
            } else if (f.elemento == u"21") {
                // Element 21 pays one creditor in odd months and the other in even months.
                credores.append({mes % 2 ? e.m.codifBnb : e.m.codifAgefepe, parcela});
                produ = QStringLiteral("Juros e encargos da parcela ") + competencia
                        + QStringLiteral(" do contrato de financiamento com garantia das cotas do FPM.");
            } else {
                // Any other monthly kind reaching this branch is written as the PASEP
                // contribution.
                credores.append({e.m.codifReceitaFederal, parcela});
                produ = QStringLiteral("Contribuição ao PASEP (1% das receitas correntes arrecadadas e transferências "
                                       "recebidas) da competência ") + competencia + '.';
            }
            for (const auto &[codif, valor] : credores) {
                Liquidacao l;
                Plano p;
                if (folha) {
                    // Payroll is committed between days 18 and 22, liquidated two days later and
                    // paid five days after the liquidation day.
                    p = novo(f, e.m.dia(mes, int(rng.entre(18, 22))), valor, codif);
                    l.data = p.data.addDays(2);
                    l.dataPagamento = e.m.dia(mes, l.data.day() + 5);
                } else if (f.gasto == Gasto::Patronal) {
                    p = novo(f, e.m.dia(mes, 25), valor, codif);
                    l.data = e.m.dia(mes, 28);
                    // Payment falls on day 10 of the following month: committed on the 25th, the
                    // date a month later goes back 15 days. December's payment therefore lands
                    // after the year end, so grava leaves it unpaid and carries it over.
                    l.dataPagamento = p.data.addMonths(1).addDays(10 - p.data.addMonths(1).day());
                } else {
                    p = novo(f, e.m.dia(mes, 15), valor, codif);
                    // The remaining monthly kinds are committed, liquidated and paid on the same
                    // day, the 15th.
                    l.data = p.data;
                    l.dataPagamento = p.data;
                }
                // These overwrite what novo built, because monthly commitments use a fixed history
                // and are always waived.
                p.produ = produ;
                p.licit = QStringLiteral("DISPENSA DE LICITAÇÃO");
                p.proclic.clear();
                l.valor = p.valor;
                p.liquidacoes.append(l);
                planos.append(p);
            }
            // The extra December commitment is the 13th parcel. It uses sub-element 43 for element
            // 11 and no sub-element for any other element.
            if (folha && mes == 12) {
                Plano p = novo(f, e.m.dia(12, 15), parcela, e.m.codifFolha);
                p.desdobro = f.elemento == u"11" ? QStringLiteral("43") : QString();
                p.produ = QStringLiteral("Gratificação natalina (13º salário) dos servidores e beneficiários, "
                                         "exercício de %1, conforme resumo da folha.").arg(e.ano);
                p.licit = QStringLiteral("DISPENSA DE LICITAÇÃO");
                p.proclic.clear();
                Liquidacao l;
                l.data = e.m.dia(12, 17);
                l.valor = p.valor;
                l.dataPagamento = e.m.dia(12, 19);
                p.liquidacoes.append(l);
                planos.append(p);
            }
        }
    }

    void utilidade(const FichaDespesa &f, QList<Plano> &planos)
    {
        const Moeda total = alvo(f);
        // Unit 0202001 is treated as telephony, and every other utility appropriation as energy.
        const bool telefonia = f.codlo == u"0202001";
        // An estimate of 1050 per thousand of the target, committed in January on day 5 + ficha %
        // 7, which is between days 5 and 11.
        Plano p = novo(f, e.m.dia(1, 5 + f.ficha % 7), porMil(total, 1050),
                       telefonia ? e.m.codifTelefonia : e.m.codifEnergia);
        p.tpem = QStringLiteral("ES");
        p.desdobro = telefonia ? QStringLiteral("58") : QStringLiteral("43");
        p.produ = QStringLiteral("Empenho estimativo para pagamento das faturas de %1 da %2 durante o exercício de %3, "
                                 "conforme contrato de fornecimento e leituras mensais.")
                      .arg(telefonia ? QStringLiteral("serviços de telefonia fixa, móvel e internet")
                                     : QStringLiteral("energia elétrica"),
                           nomeUnidade(f.codlo))
                      .arg(e.ano);
        p.licit = QStringLiteral("INEXIGIBILIDADE");
        p.proclic = numeroLicitacao();
        Moeda liquidado;
        for (int mes = 1; mes <= 12; ++mes) {
            Liquidacao l;
            // January's liquidation moves to the 12th, so it never comes before a commitment dated
            // as late as the 11th.
            l.data = e.m.dia(mes, 10 + (mes == 1 ? 2 : 0));
            // Each month's bill is a twelfth of the target, varied between 950 and 1050 per
            // thousand.
            l.valor = porMil(Moeda::deEscalado(total.escalado() / 12), rng.entre(950, 1050));
            l.dataPagamento = e.m.dia(mes, 20);
            liquidado += l.valor;
            p.liquidacoes.append(l);
        }
        // What the estimate did not use is annulled at the end of the year.
        if (p.valor > liquidado)
            p.anulacoes.append({e.m.dia(12, 28), p.valor - liquidado});
        else
            p.reforcos.append({e.m.dia(11, 30), liquidado - p.valor});
        planos.append(p);
    }

    void contratos(const FichaDespesa &f, QList<Plano> &planos)
    {
        // Some room is left for the contracts' amendments.
        const Moeda total = porMil(alvo(f), 850);
        // Each appropriation signs 1 + escala contracts. Random weights between 40 and 100 share
        // out 850 per thousand of the target among them.
        const int n = 1 + e.escala;
        QList<qint64> pesos;
        qint64 soma = 0;
        for (int i = 0; i < n; ++i)
            soma += pesos.emplace_back(rng.entre(40, 100));
        for (int i = 0; i < n; ++i) {
            // The first contract starts exactly in mesInicial; the others start between mesInicial
            // and September, or in mesInicial itself when that comes later.
            const int mes = i == 0 ? mesInicial : int(rng.entre(mesInicial, qMax(mesInicial, 9)));
            const bool obra = f.gasto == Gasto::Obra;
            // Dividing by the weight sum before multiplying truncates the amount: total 1000000
            // scaled units with weights 60 and 40 gives 1000000 / 100 * 60 = 600000, and the
            // result is then cut to a multiple of 100.
            Plano p = novo(f, e.m.dia(mes, int(rng.entre(5, 20))), Moeda::deEscalado(total.escalado() / soma * pesos[i] / 100 * 100),
                           rng.escolhe(credores(mes, true)));
            p.tpem = QStringLiteral("GL");
            p.licit = obra ? QStringLiteral("CONCORRÊNCIA PÚBLICA") : QStringLiteral("PREGÃO PRESENCIAL");
            p.proclic = numeroLicitacao();
            p.contrato = QStringLiteral("%1/%2").arg(rng.entre(1, 90), 3, 10, QLatin1Char('0')).arg(e.ano);
            // Service contracts get sub-element 74 for source code 006, 50 for the SAUDE entity
            // and 78 otherwise. Works override this with 91 below.
            if (f.elemento == u"39")
                p.desdobro = f.vincodigo == u"006" ? QStringLiteral("74")
                             : f.entidade == SAUDE ? QStringLiteral("50")
                                                   : QStringLiteral("78");
            if (obra) {
                // e.obra numbers the works in sequence, and grava registers each one in CADOBRA.
                p.codobra = e.obra++;
                p.desdobro = QStringLiteral("91");
                p.produ = QStringLiteral("Execução de obras e serviços de engenharia - %1 - no âmbito da %2, conforme "
                                         "contrato nº %3, projeto básico, planilha orçamentária e cronograma "
                                         "físico-financeiro aprovados, com medições mensais atestadas pela fiscalização "
                                         "da obra. %4")
                              .arg(f.programa == u"0005" || f.codlo == u"0204001" ? QStringLiteral("reforma e ampliação da Escola Municipal Padre Cícero Romão Batista")
                                   : f.vincodigo == u"028" ? QStringLiteral("construção de cisternas de placas e barragens subterrâneas")
                                                          : QStringLiteral("pavimentação em paralelepípedo da Rua Frei Damião e adjacências"),
                                   nomeUnidade(f.codlo), p.contrato,
                                   QStringLiteral("A contratada obriga-se a manter, durante toda a execução do contrato, "
                                                  "as condições de habilitação e qualificação exigidas na licitação, "
                                                  "a responder pelos danos causados ao Município ou a terceiros, e a "
                                                  "recolher os encargos trabalhistas, previdenciários, fiscais e "
                                                  "comerciais resultantes da execução, sob pena de retenção dos "
                                                  "pagamentos e aplicação das sanções previstas na Lei nº 8.666/93."));
            }
            // The 4 to 10 measurements are monthly, starting the month after the contract, on days
            // 21 to 27. Later ones may fall in the next year, where grava stops writing them.
            const int medicoes = int(rng.entre(4, 10));
            Moeda medido;
            for (int k = 1; k <= medicoes; ++k) {
                Liquidacao l;
                l.data = e.m.dia(1, 1).addMonths(mes - 1 + k).addDays(int(rng.entre(20, 26)));
                // The last measurement takes the remainder, so the measurements add up to the
                // contract value. Example: 1000050 scaled units over 4 measurements gives 250000
                // three times and 250050 last.
                l.valor = k == medicoes ? p.valor - medido : Moeda::deEscalado(p.valor.escalado() / medicoes / 100 * 100);
                medido += l.valor;
                l.dataPagamento = l.data.addDays(rng.entre(10, 20));
                p.liquidacoes.append(l);
            }
            // A contract amendment adds a quarter to what is left.
            if (rng.chance(250) && p.liquidacoes.size() > 2) {
                // The amendment is dated three days before the middle measurement and adds 10 to
                // 25 percent of the contract value. It is measured in one extra liquidation a
                // month after the last one.
                const QDate aditivo = p.liquidacoes[p.liquidacoes.size() / 2].data.addDays(-3);
                const Moeda mais = porCento(p.valor, rng.entre(10, 25));
                p.reforcos.append({aditivo, mais});
                Liquidacao l = p.liquidacoes.last();
                l.data = l.data.addMonths(1);
                l.dataPagamento = l.dataPagamento.addMonths(1);
                l.valor = mais;
                p.liquidacoes.append(l);
            }
            planos.append(p);
        }
    }

    static qint64 ticket(const QString &elemento)
    {
        // Typical value in reais of one commitment per element; other elements use 5000. comuns
        // divides the target by it to decide how many commitments to plan.
        static const QMap<QString, qint64> tickets{{QStringLiteral("30"), 4000}, {QStringLiteral("39"), 8000},
                                                   {QStringLiteral("36"), 3000}, {QStringLiteral("14"), 700},
                                                   {QStringLiteral("33"), 1500}, {QStringLiteral("52"), 12000},
                                                   {QStringLiteral("35"), 15000}, {QStringLiteral("43"), 20000},
                                                   {QStringLiteral("32"), 5000}, {QStringLiteral("31"), 3000},
                                                   {QStringLiteral("92"), 5000}, {QStringLiteral("93"), 2000}};
        return tickets.value(elemento, 5000);
    }

    static bool pessoaFisica(const QString &elemento)
    {
        // These elements buy from people, so comuns draws their creditors from suppliers that are
        // not companies.
        return elemento == u"36" || elemento == u"14" || elemento == u"33" || elemento == u"93";
    }

    // An ordinary commitment's life: liquidated some days later (in two
    // parts now and then) and paid some days after that; a few are annulled,
    // reinforced or have a liquidation or payment reversed.
    void ciclo(Plano &p, bool eventos = true)
    {
        // In a fifth-scale draw the whole commitment is annulled within ten days and nothing else
        // happens. With eventos false every random event is skipped, but the split and dates are
        // still drawn.
        if (eventos && rng.chance(20)) {
            p.anulacoes.append({p.data.addDays(rng.entre(1, 10)), p.valor});
            return;
        }
        Moeda saldo = p.valor;
        // At most one of a partial annulment or a reinforcement, each 10 to 30 percent of the
        // value. Either one changes the balance to be liquidated.
        if (eventos && rng.chance(20)) {
            const Moeda parte = porCento(p.valor, rng.entre(10, 30));
            p.anulacoes.append({p.data.addDays(rng.entre(1, 3)), parte});
            saldo -= parte;
        } else if (eventos && rng.chance(10)) {
            const Moeda mais = porCento(p.valor, rng.entre(10, 30));
            p.reforcos.append({p.data.addDays(rng.entre(1, 3)), mais});
            saldo += mais;
        }
        const bool duas = rng.chance(80);
        // A split liquidation takes 600 per thousand first: a balance of 1000 is liquidated as 600
        // and later as 400, 20 to 60 days apart.
        const Moeda primeira = duas ? porMil(saldo, 600) : saldo;
        Liquidacao l;
        l.data = p.data.addDays(rng.entre(4, 40));
        l.valor = primeira;
        l.dataPagamento = l.data.addDays(rng.entre(2, 25));
        if (eventos && rng.chance(5)) {
            // A partial reversal comes the day after the liquidation and takes 20 to 50 percent of
            // it.
            l.dataEstorno = l.data.addDays(1);
            l.estorno = porCento(l.valor, rng.entre(20, 50));
        }
        // A payment reversal is planned only when no retentions apply to this liquidation's
        // amount.
        if (eventos && rng.chance(5) && escrita.retencoes(p.f->entidade, p.f->elemento, p.f->gasto, p.codif, l.valor).isEmpty()) {
            l.dataEstornoPagamento = l.dataPagamento.addDays(rng.entre(1, 5));
            l.dataRepagamento = l.dataEstornoPagamento.addDays(rng.entre(3, 10));
        }
        p.liquidacoes.append(l);
        if (duas) {
            Liquidacao s;
            s.data = l.data.addDays(rng.entre(20, 60));
            s.valor = saldo - primeira;
            s.dataPagamento = s.data.addDays(rng.entre(2, 25));
            p.liquidacoes.append(s);
        }
    }

    void comuns(const FichaDespesa &f, QList<Plano> &planos)
    {
        const Moeda total = alvo(f);
        // The count is the target divided by the typical value, bounded between 3 and 400 times
        // escala. For example, 200000 reais of element 30 at 4000 each gives 50 commitments.
        const qint64 n = qBound(qint64(3), total.escalado() / (ticket(f.elemento) * Moeda::ESCALA), qint64(400) * e.escala);
        QList<qint64> pesos;
        qint64 soma = 0;
        for (qint64 i = 0; i < n; ++i) {
            const qint64 r = rng.entre(10, 100);
            // Squared weights between 10 and 100 make the values uneven: the largest weight is a
            // hundred times the smallest.
            soma += pesos.emplace_back(r * r);
        }
        const bool juninas = f.funcao == u"13";
        for (qint64 i = 0; i < n; ++i) {
            int mes = int(rng.entre(mesInicial, 12));
            // Function 13 adds extra commitments in June.
            if (juninas && rng.chance(400))
                mes = 6;
            Plano p = novo(f, e.m.dia(mes, int(rng.entre(2, 28))), Moeda::deEscalado(total.escalado() / soma * pesos[i] / 100 * 100),
                           rng.escolhe(credores(mes, !pessoaFisica(f.elemento))));
            // A value raised to the 50-reais floor adds to what the appropriation commits beyond
            // its target.
            if (p.valor < reais(50))
                p.valor = reais(50);
            // Small travel allowances are paid at the counter.
            p.caixa = f.elemento == u"14" && f.entidade == PREFEITURA && rng.chance(300);
            ciclo(p);
            planos.append(p);
        }
    }

    // The commitments that make every kind of movement appear in every
    // month, whatever the draw: a reinforced one, an annulled one, one whose
    // liquidation is partly reversed and one whose payment is reversed and
    // made again; and, in January, the deliberate faults.
    void demonstracoes(QList<Plano> &planos)
    {
        // When several appropriations match, the last one wins. If any of the four is missing, no
        // demonstration commitment is planned.
        const FichaDespesa *material = nullptr, *gabinete = nullptr, *consultoria = nullptr, *pf = nullptr;
        for (const FichaDespesa &f : e.m.despesas) {
            if (f.codlo == u"0202001" && f.elemento == u"30")
                material = &f;
            if (f.codlo == u"0202001" && f.elemento == u"36")
                pf = &f;
            if (f.codlo == u"0201001" && f.elemento == u"30")
                gabinete = &f;
            if (f.elemento == u"35")
                consultoria = &f;
        }
        if (!material || !gabinete || !consultoria || !pf)
            return;
        for (int mes = 1; mes <= 12; ++mes) {
            const QList<int> &credores = this->credores(mes, true);
            // Committed at 3000, reinforced by 1000 and liquidated and paid at the full 4000.
            Plano a = novo(*material, e.m.dia(mes, 5), reais(3000), rng.escolhe(credores));
            a.reforcos.append({e.m.dia(mes, 12), reais(1000)});
            a.liquidacoes.append({e.m.dia(mes, 15), reais(4000), {}, {}, e.m.dia(mes, 20), {}, {}});
            planos.append(a);

            Plano b = novo(*material, e.m.dia(mes, 6), reais(5000), rng.escolhe(credores));
            // Annulled by 1500 out of 5000, leaving 3500, which is liquidated and paid.
            b.anulacoes.append({e.m.dia(mes, 13), reais(1500)});
            // A deliberate fault of the year (not of the year before): March's
            // annulment does not name its commitment, so the export logs
            // "EMPENHO DE ESTORNO SEM VINCULAÇÃO COM EMPENHO ORIGIANL" and
            // leaves it out of EmpenhoEstorno.txt.
            b.anulacaoSemVinculo = mes == 3 && !e.anterior;
            b.liquidacoes.append({e.m.dia(mes, 16), reais(3500), {}, {}, e.m.dia(mes, 22), {}, {}});
            planos.append(b);

            Plano c = novo(*material, e.m.dia(mes, 7), reais(6000), rng.escolhe(credores));
            // Fields follow Liquidacao's order. 2400 of the 6000 is reversed on the 14th, before
            // the payment on the 21st, so 3600 is paid and grava carries 2400 over as a Resto.
            c.liquidacoes.append({e.m.dia(mes, 10), reais(6000), e.m.dia(mes, 14), reais(2400), e.m.dia(mes, 21), {}, {}});
            planos.append(c);

            Plano d = novo(*material, e.m.dia(mes, 8), reais(2000), rng.escolhe(credores));
            // Paid on the 15th, with the payment reversed on the 18th and made again on the 24th.
            d.liquidacoes.append({e.m.dia(mes, 9), reais(2000), {}, {}, e.m.dia(mes, 15), e.m.dia(mes, 18), e.m.dia(mes, 24)});
            planos.append(d);

            // Every supplier registered this month sells to the town this month.
            int dia = 3;
            for (const FornecedorDemo &f : e.m.fornecedores) {
                // Skips January's entrants and every code up to the one with the invalid CNPJ.
                if (f.mesEntrada != mes || mes == 1 || f.codif <= e.m.codifCnpjInvalido)
                    continue;
                Plano p = novo(f.juridica ? *material : *pf, e.m.dia(mes, dia), reais(rng.entre(800, 5000)), f.codif);
                dia = dia % 25 + 1;
                ciclo(p, false);
                planos.append(p);
            }
        }
        // The January faults are written only for the current year, not for the year before.
        if (e.anterior)
            return;
        // History shorter than fifty characters.
        Plano curto = novo(*gabinete, e.m.dia(1, 9), reais(380), rng.escolhe(credores(1, true)));
        curto.produ = QStringLiteral("Compra de material de limpeza");
        ciclo(curto, false);
        planos.append(curto);
        // A supplier whose CNPJ has a wrong check digit.
        Plano cnpj = novo(*gabinete, e.m.dia(1, 12), reais(1250), e.m.codifCnpjInvalido);
        ciclo(cnpj, false);
        planos.append(cnpj);
        // Element 35, left out of the court's element table.
        Plano consultor = novo(*consultoria, e.m.dia(1, 14), reais(18000), rng.escolhe(credores(1, true)));
        ciclo(consultor, false);
        planos.append(consultor);
    }

    // ---- writing -------------------------------------------------------------

    void ddr(const FichaDespesa &f, QDate d, int indice, Moeda v)
    {
        // Index 1 holds the amount committed, 2 the amount liquidated and 3 the amount paid, by
        // entity, source and month.
        e.ddr[{f.entidade, f.vingrupo + f.vincodigo, d.month()}][indice] += v;
    }

    // Writes a commitment of the year with what of its life falls in the year;
    // keeps it as carried over when it ends the year still payable.
    void grava(const Plano &p)
    {
        // Whatever is dated after the year's end is left out, so it can only show up as an unpaid
        // balance.
        const QDate limite = e.m.fimAno();
        const FichaDespesa &f = *p.f;
        const int pkemp = e.pkemp++;
        const int nempg = e.nempg++;
        // Only liquidations dated within the year are counted for despes.
        int liquidacoes = 0;
        for (const Liquidacao &l : p.liquidacoes)
            liquidacoes += l.data <= limite;
        escrita.despes(pkemp, 0, nempg, f.ficha, p.codif, p.data, p.valor, p, false, liquidacoes);
        if (p.codobra)
            e.g.insere("CADOBRA", "SEQUENCIAL, ANO, NUMERO", {p.codobra, QString::number(e.ano), QStringLiteral("%1/%2").arg(p.codobra, 3, 10, QLatin1Char('0')).arg(e.ano)});
        // Keeps the earliest month in which each creditor is committed: it inserts on first sight
        // and lowers the month afterwards.
        auto [primeiro, novo] = e.primeiroMes.try_emplace(p.codif, p.data.month());
        if (!novo && primeiro->second > p.data.month())
            primeiro->second = p.data.month();

        DemoDiario::Atributos orc = DemoOrcamento::atributos(f);
        // The expense nature with the sub-element, or 00 when there is none.
        orc.catec = f.natureza() + '.' + (p.desdobro.isEmpty() ? QStringLiteral("00") : p.desdobro);
        orc.anoDoc = QString::number(e.ano);
        orc.ndoc = QString::number(nempg);
        orc.codif = p.codif;
        const FornecedorDemo &credor = e.m.fornecedor(p.codif);
        orc.fornIdent = DemoEstado::digitos(credor.insmf);
        // Each commitment, reinforcement or annulment posts a type-5 entry with two control lines
        // and two budget lines; annulments pass a negative amount.
        const auto empenho = [&](QDate d, Moeda v, const QString &h) {
            e.lanca(f.entidade, d, 5, h,
                    {{"522920101", true, v}, {"622920101", false, v}, {"622110000", true, v, &orc}, {"622130100", false, v, &orc}});
            ddr(f, d, 1, v);
        };
        Moeda empenhado = p.valor, liquidado, pago;
        empenho(p.data, p.valor, QStringLiteral("EMPENHO Nº %1 - %2").arg(nempg).arg(credor.nome));
        for (const auto &[d, v] : p.reforcos) {
            // continue rather than break, so each dated event is judged on its own.
            if (d > limite)
                continue;
            const int n = e.nempg++;
            escrita.despes(e.pkemp++, pkemp, n, f.ficha, p.codif, d, v, p, true, 0);
            empenho(d, v, QStringLiteral("REFORÇO Nº %1 DO EMPENHO Nº %2").arg(n).arg(nempg));
            empenhado += v;
        }
        for (const auto &[d, v] : p.anulacoes) {
            if (d > limite)
                continue;
            const int n = e.nempg++;
            // An unlinked annulment passes 0 as its parent key, the same parent as an original
            // commitment.
            escrita.despes(e.pkemp++, p.anulacaoSemVinculo ? 0 : pkemp, n, f.ficha, p.codif, d, -v, p, false, 0);
            empenho(d, -v, QStringLiteral("ANULAÇÃO Nº %1 DO EMPENHO Nº %2").arg(n).arg(nempg));
            empenhado -= v;
        }

        const char *debito = DemoEmpenhos::debitoLiquidacao(f.elemento);
        const char *credito = DemoEmpenhos::passivo(f.elemento);
        DemoDiario::Atributos at = orc;
        // Moves the amount from committed to liquidated in the budget accounts, and posts the
        // element's expense against its liability. Element 71 also adds to the creditor's
        // amortised total.
        const auto liquida = [&](QDate d, Moeda v, int numsub) {
            at.numliq = numsub;
            e.lanca(f.entidade, d, 6, QStringLiteral("LIQUIDAÇÃO Nº %1 DO EMPENHO Nº %2").arg(numsub).arg(nempg),
                    {{"622130100", true, v, &at},
                     {"622130300", false, v, &at},
                     {debito, true, v, &orc},
                     {credito, false, v, &orc}});
            ddr(f, d, 2, v);
            if (f.elemento == u"71")
                e.amortizado[p.codif] += v;
        };
        const ContaDemo &conta = e.m.conta(f.entidade, f.vingrupo, f.vincodigo, p.caixa);
        const auto paga = [&](QDate d, Moeda v, int numsub, const QList<DemoEstado::Retencao> &ret,
                              const DemoEstado::Pago *estornado) {
            // pg holds at by pointer, so the numliq set below still reaches e.paga.
            DemoEstado::Pagamento pg{f.entidade, pkemp, nempg, numsub, p.codif, d, v, ret, &conta,
                                     QStringLiteral("PAGAMENTO DO EMPENHO Nº %1 - %2").arg(nempg).arg(credor.nome),
                                     credito, "622130300", "622130400", nullptr, nullptr, &at};
            // A negative amount is a payment reversal and gets its own history.
            if (v.negativo())
                pg.historico = QStringLiteral("ESTORNO DO PAGAMENTO DO EMPENHO Nº %1").arg(nempg);
            at.numliq = numsub;
            const DemoEstado::Pago feito = e.paga(pg, estornado);
            ddr(f, d, 3, v);
            if (f.gasto == Gasto::Patronal && p.codif == e.m.entidade(PREVIDENCIA).codif)
                e.repassesPrevidencia.append({d, QStringLiteral("7210.29.01.00"), v});
            return feito;
        };

        QList<DemoDespesa::Sub> subs;
        int numsub = 0;
        for (const Liquidacao &l : p.liquidacoes) {
            if (l.data > limite)
                break;
            DemoDespesa::Sub s;
            s.numsub = ++numsub;
            s.datae = l.data;
            s.vadem = l.valor;
            const bool estornada = l.dataEstorno.isValid() && l.dataEstorno <= limite;
            const Moeda aPagar = estornada ? l.valor - l.estorno : l.valor;
            // A liquidation is paid only when its payment falls within the year and any partial
            // reversal came no later than the payment. If a reversal follows the payment, the
            // liquidation stays unpaid.
            const bool paga_ = l.dataPagamento <= limite && (!estornada || l.dataEstorno <= l.dataPagamento);
            QList<DemoEstado::Retencao> ret;
            if (paga_) {
                // Retentions are worked out on the net amount due after any reversal, and s.retido
                // records their sum.
                ret = escrita.retencoes(f.entidade, f.elemento, f.gasto, p.codif, aPagar);
                s.dtpag = l.dataPagamento;
                s.vapag = aPagar;
                for (const DemoEstado::Retencao &r : ret)
                    s.retido += r.valor;
            }
            // Sub numbers rise by one per row. Each reversal or repayment row points back through
            // numsuba to the liquidation it belongs to.
            escrita.dessub(pkemp, s);
            subs.append(s);
            liquida(l.data, l.valor, s.numsub);
            liquidado += l.valor;
            if (estornada) {
                DemoDespesa::Sub r;
                r.numsub = ++numsub;
                r.numsuba = s.numsub;
                r.datae = l.dataEstorno;
                r.vadem = -l.estorno;
                escrita.dessub(pkemp, r);
                subs.append(r);
                liquida(l.dataEstorno, -l.estorno, r.numsub);
                liquidado -= l.estorno;
            }
            if (!paga_)
                continue;
            const DemoEstado::Pago feito = paga(l.dataPagamento, aPagar, s.numsub, ret, nullptr);
            // pago counts the gross amount, retentions included, which is what the carry-over test
            // compares with.
            pago += aPagar;
            if (l.dataEstornoPagamento.isValid() && l.dataEstornoPagamento <= limite) {
                DemoDespesa::Sub r;
                r.numsub = ++numsub;
                r.numsuba = s.numsub;
                r.dtpag = l.dataEstornoPagamento;
                r.vapag = -aPagar;
                escrita.dessub(pkemp, r);
                subs.append(r);
                // The reversal passes the original payment, carries no retentions and takes back
                // the full gross amount.
                paga(l.dataEstornoPagamento, -aPagar, r.numsub, {}, &feito);
                pago -= aPagar;
                if (l.dataRepagamento <= limite) {
                    DemoDespesa::Sub n;
                    n.numsub = ++numsub;
                    n.numsuba = s.numsub;
                    n.dtpag = l.dataRepagamento;
                    n.vapag = aPagar;
                    escrita.dessub(pkemp, n);
                    subs.append(n);
                    paga(l.dataRepagamento, aPagar, n.numsub, {}, nullptr);
                    pago += aPagar;
                }
            }
        }

        // A commitment is carried over whenever its committed total at year end exceeds what was
        // paid. It carries its classification, totals and sub rows.
        if (empenhado > pago) {
            DemoDespesa::Resto r;
            r.entidade = f.entidade;
            r.vingrupo = f.vingrupo;
            r.vincodigo = f.vincodigo;
            r.codlo = f.codlo;
            r.cfpro = f.cfpro();
            r.catec = orc.catec;
            r.categoria = f.categoria;
            r.grupo = f.grupo;
            r.modalidade = f.modalidade;
            r.elemento = f.elemento;
            r.desdobro = p.desdobro;
            r.funcao = f.funcao;
            r.subfuncao = f.subfuncao;
            r.tpem = p.tpem;
            r.produ = p.produ;
            r.licit = p.licit;
            r.proclic = p.proclic;
            r.contrato = p.contrato;
            r.codif = p.codif;
            r.nempg = nempg;
            r.data = p.data;
            r.empenhado = empenhado;
            r.liquidado = liquidado;
            r.pago = pago;
            r.subs = subs;
            restos.append(r);
        }
    }
};

}

QList<DemoDespesa::Resto> DemoDespesa::empenha(DemoEstado &e)
{
    // The random stream branches by year and scale, so each year and size draws its own sequence.
    Gerador g(e, DemoAleatorio(0xE3B).ramo(quint64(e.ano) * 31 + quint64(e.escala)));
    QList<Plano> demonstracoes;
    g.demonstracoes(demonstracoes);
    // Sets aside each demonstration's value plus reinforcements from its appropriation before that
    // appropriation is planned; annulments are not subtracted.
    for (const Plano &p : demonstracoes) {
        Moeda v = p.valor;
        for (const auto &r : p.reforcos)
            v += r.second;
        g.reservado[p.f->ficha] += v;
    }
    for (const FichaDespesa &f : e.m.despesas) {
        QList<Plano> planos;
        switch (f.gasto) {
        case Gasto::Folha:
        case Gasto::Beneficio:
        case Gasto::Patronal:
        case Gasto::Divida:
            g.mensais(f, planos);
            break;
        case Gasto::Utilidade:
            g.utilidade(f, planos);
            break;
        case Gasto::Contrato:
        case Gasto::Obra:
        case Gasto::Comum:
            // The special credits opened in March spend from April on.
            g.mesInicial = f.creditoEspecial ? 4 : 1;
            if (f.gasto == Gasto::Comum)
                g.comuns(f, planos);
            else
                g.contratos(f, planos);
            // Restored so the next appropriation starts in January again.
            g.mesInicial = 1;
            break;
        }
        // Each appropriation's plans are written straight after planning, so the commitment
        // numbers follow the order of e.m.despesas.
        for (const Plano &p : planos)
            g.grava(p);
    }
    // Demonstrations are written last, after every ordinary appropriation.
    for (const Plano &p : demonstracoes)
        g.grava(p);
    return g.restos;
}

void DemoDespesa::extraorcamentarias(DemoEstado &e, const std::map<std::pair<int, QString>, Moeda> &dezembroAnterior)
{
    // For each extra-budget appropriation and month, commits, liquidates and pays in one step what
    // was withheld in the previous month under its revenue.
    DemoEmpenhos ajuda(e);
    for (const FichaExtra &x : e.m.extras) {
        const FichaReceita &retida = e.m.receita(x.fichaReceita);
        const bool previdencia = x.codif == e.m.entidade(PREVIDENCIA).codif;
        // Value-initialised, with only the fields set below, which are enough for despes and for
        // choosing the account.
        FichaDespesa modelo{};
        modelo.ficha = x.ficha;
        modelo.entidade = x.entidade;
        modelo.vingrupo = retida.vingrupo;
        modelo.vincodigo = retida.vincodigo;
        const ContaDemo &conta = e.m.conta(x.entidade, retida.vingrupo, retida.vincodigo);
        for (int mes = 1; mes <= 12; ++mes) {
            // January pays what was withheld in the previous year's December, looked up by entity
            // and court code. Months 2 to 12 pay the previous month's e.retido, so this year's
            // December withholding is not paid here.
            const auto it = mes == 1 ? dezembroAnterior.find({x.entidade, retida.codTce}) : dezembroAnterior.end();
            const Moeda valor = mes == 1 ? (it == dezembroAnterior.end() ? Moeda() : it->second)
                                         : e.retido[{x.fichaReceita, mes - 1}];
            // Months with nothing withheld, or a negative balance, write nothing.
            if (valor.zero() || valor.negativo())
                continue;
            // Pension withholdings are paid on day 10, and all others on day 20.
            const QDate d = e.m.dia(mes, previdencia ? 10 : 20);
            const QString competencia = QStringLiteral("%1/%2").arg(d.addMonths(-1).month(), 2, 10, QLatin1Char('0')).arg(d.addMonths(-1).year());
            DemoEmpenhos::Dados p;
            p.f = &modelo;
            p.produ = QStringLiteral("Recolhimento das %1 retidas na folha e nos pagamentos da competência %2.")
                          .arg(x.nome.toLower(), competencia);
            p.licit = QStringLiteral("DISPENSA DE LICITAÇÃO");
            const int pkemp = e.pkemp++;
            const int nempg = e.nempg++;
            ajuda.despes(pkemp, 0, nempg, x.ficha, x.codif, d, valor, p, false, 1, {}, {}, {}, {},
                         {QString(), QString(), QString(), QString()});
            DemoDespesa::Sub s;
            s.numsub = 1;
            s.datae = d;
            s.vadem = valor;
            s.dtpag = d;
            s.vapag = valor;
            ajuda.dessub(pkemp, s);
            // The byte array stays alive until e.paga returns, since pg only holds a pointer into
            // it.
            const QByteArray passivo = retida.balcoTce.toLatin1();
            DemoEstado::Pagamento pg{x.entidade, pkemp, nempg, 1, x.codif, d, valor, {}, &conta,
                                     QStringLiteral("RECOLHIMENTO DE ") + x.nome + QStringLiteral(" - COMPETÊNCIA ") + competencia,
                                     passivo.constData(), nullptr, nullptr, nullptr, nullptr, nullptr, 9};
            e.paga(pg);
            // Only the pension creditor's payments are also recorded as transfers to the pension
            // fund.
            if (previdencia)
                e.repassesPrevidencia.append({d, QStringLiteral("1210.29.07.00"), valor});
        }
    }
}
