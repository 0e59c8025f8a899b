#include "accounting/DemoExercicio.h"

#include "accounting/DemoAnexos.h"
#include "accounting/DemoBalancete.h"
#include "accounting/DemoCadastros.h"
#include "accounting/DemoCaixa.h"
#include "accounting/DemoCop.h"
#include "accounting/DemoDiario.h"
#include "accounting/DemoEstado.h"
#include "accounting/DemoLrf.h"
#include "accounting/DemoRelacoes.h"
#include "accounting/DemoGravador.h"
#include "accounting/DemoOrcamento.h"
#include "accounting/DemoPrevidencia.h"
#include "accounting/DemoReceita.h"
#include "accounting/DemoRestos.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Transacao.h"

#include <QStringList>
#include <QVariant>

#include <set>

using namespace Demo;

namespace {

// Secondary indexes of the tables the demo fills in bulk: switched off while
// the rows go in and rebuilt once at the end, which is much faster than
// keeping them up to date row by row.
const char *const TABELAS_GRANDES = "'CONDIA_TCE', 'DESPES', 'DESSUB', 'RATEIO_PAGAMENTO', 'RECEIT', 'ORDCAI', "
                                    "'CHEQORD', 'ORDPAG', 'CONCILIACAO', 'DESCSUB', 'CONPLA_TCE_MES'";

QStringList indices(ConexaoFirebird &c)
{
    Consulta q(c, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN (%1) "
                                 "AND RDB$INDEX_NAME STARTING WITH 'IX_' ORDER BY 1")
                      .arg(QLatin1StringView(TABELAS_GRANDES)));
    q.abre();
    QStringList nomes;
    while (q.proximo())
        nomes.append(q.texto(0));
    return nomes;
}

// Statements run in one transaction (one commit, one flush to disk).
void executa(ConexaoFirebird &c, const QStringList &comandos)
{
    Transacao t(c);
    for (const QString &sql : comandos) {
        Consulta q(t, sql);
        q.executa();
    }
    t.commit();
}

void ativaIndices(ConexaoFirebird &c, const QStringList &nomes, bool ativo)
{
    QStringList comandos;
    for (const QString &n : nomes)
        comandos.append(QStringLiteral("ALTER INDEX %1 %2").arg(n, ativo ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
    executa(c, comandos);
}

// The selectivity of the indexes that were not rebuilt, which the optimizer
// needs to plan the export's joins over the loaded tables (a rebuilt index
// has its statistics already).
void estatisticas(ConexaoFirebird &c, const QStringList &reconstruidos)
{
    Consulta q(c, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    q.abre();
    QStringList comandos;
    while (q.proximo())
        if (!reconstruidos.contains(q.texto(0)))
            comandos.append(QStringLiteral("SET STATISTICS INDEX %1").arg(q.texto(0)));
    q.fecha();
    executa(c, comandos);
}

Moeda porMil(Moeda v, qint64 mil)
{
    return Moeda::deEscalado(v.escalado() / 1000 * mil / 100 * 100);
}

Moeda bensMoveis(const DemoEstado &e, int entidade)
{
    static const std::map<int, int> milhares{{PREFEITURA, 9000}, {CAMARA, 600}, {SAUDE, 2000}, {PREVIDENCIA, 300}, {SAAE, 3000}};
    return Moeda::deEscalado(qint64(milhares.at(entidade)) * 1000 * e.escala * Moeda::ESCALA);
}

// Opening balances of 1 January (kind 1): the bank and cash accounts, the
// equipment and its depreciation, the funded debt and the withholdings of
// December still to be paid on; the accumulated result balances them.
void abertura(DemoEstado &e, const DemoExercicio::Resultado *anterior)
{
    const QDate dia = e.m.inicioAno();
    for (const EntidadeDemo &x : e.m.entidades) {
        QList<DemoDiario::Partida> partidas;
        QList<DemoDiario::Atributos> atributos;
        atributos.reserve(e.m.contas.size());
        Moeda saldo;
        for (const ContaDemo &c : e.m.contas) {
            if (c.entidade != x.codigo || c.novaEmMarco || c.semMovimento)
                continue;
            e.caixa(c.conta, dia, QStringLiteral("SALDO ANTERIOR"), Moeda(), c.saldoInicial);
            atributos.append(DemoEstado::atributosConta(c));
            partidas.append({c.caixa() ? "111110100" : c.balco == u"311301" ? "111115000" : "111111900", true,
                             c.saldoInicial, &atributos.last()});
            saldo += c.saldoInicial;
        }
        const Moeda bens = bensMoveis(e, x.codigo), depreciacao = porMil(bensMoveis(e, x.codigo), 350);
        partidas.append({"123110100", true, bens});
        partidas.append({"123810100", false, depreciacao});
        saldo += bens - depreciacao;
        if (x.codigo == PREFEITURA)
            for (const DividaDemo &d : e.m.dividas) {
                partidas.append({"222110000", false, d.saldoAnterior});
                saldo -= d.saldoAnterior;
            }
        QList<QByteArray> contasRetidas;
        contasRetidas.reserve(e.m.receitas.size());
        if (anterior)
            for (const FichaReceita &r : e.m.receitas) {
                if (!r.extra || r.entidade != x.codigo)
                    continue;
                const auto it = anterior->retidoDezembro.find({x.codigo, r.codTce});
                if (it == anterior->retidoDezembro.end())
                    continue;
                contasRetidas.append(r.balcoTce.toLatin1());
                partidas.append({contasRetidas.last().constData(), false, it->second});
                saldo -= it->second;
            }
        partidas.append({"237120000", false, saldo});
        e.lanca(x.codigo, dia, 1, QStringLiteral("SALDOS DE ABERTURA DO EXERCÍCIO"), partidas);
    }
    // The cash kept at the counter is not deposited.
    e.caixaDoMes.clear();
}

// Monthly routine entries (kind 3): depreciation, and the control of the
// availability of resources by source.
void rotinas(DemoEstado &e)
{
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate fim = e.m.dia(mes, 31);
        for (const EntidadeDemo &x : e.m.entidades) {
            const Moeda cota = porMil(bensMoveis(e, x.codigo), 5);
            e.lanca(x.codigo, fim, 3, QStringLiteral("DEPRECIAÇÃO MENSAL DOS BENS MÓVEIS"),
                    {{"333110100", true, cota}, {"123810100", false, cota}});
        }
    }
    for (const auto &[chave, v] : e.ddr) {
        const auto &[ug, fonte, mes] = chave;
        DemoDiario::Atributos a;
        a.vingrupo = fonte.left(3);
        a.vincodigo = fonte.mid(3);
        e.lanca(ug, e.m.dia(mes, 31), 3, QStringLiteral("CONTROLE DA DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS"),
                {{"721100000", true, v[0], &a},
                 {"821110000", false, v[0], &a},
                 {"821110000", true, v[1], &a},
                 {"821120000", false, v[1], &a},
                 {"821120000", true, v[2], &a},
                 {"821130000", false, v[2], &a},
                 {"821130000", true, v[3], &a},
                 {"821140000", false, v[3], &a}});
    }
}

// What the court's registers hold once January and February were sent: the
// suppliers first sent in each of those months.
void fornecedoresEnviados(DemoEstado &e)
{
    std::map<int, int> mes = e.primeiroMes;
    for (int x : {CAMARA, SAUDE, SAAE, PREVIDENCIA})
        mes[e.m.entidade(x).codif] = 1;
    std::set<QString> gravados;
    for (const auto &[codif, m] : mes) {
        const FornecedorDemo &f = e.m.fornecedor(codif);
        if (m > 2 || f.codtip == u"03")
            continue;
        const QString digitos = DemoEstado::digitos(f.insmf);
        const QString numero = digitos.isEmpty() ? QStringLiteral("%1").arg(codif, 14, 10, QLatin1Char('0')) : digitos;
        if (!gravados.insert(numero).second)
            continue;
        e.g.insere("SAGRES_FORNECEDOR", "CPFCNPJ, REF, NOME, ENDERECO, NUMERO, BAIRRO, CEP, FONE, TIPO, UF, CIDADE",
                   {numero, QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(e.ano), f.nome.toUpper(), f.ender,
                    f.numero, f.bairro, f.cep, f.telef,
                    digitos.isEmpty() ? QStringLiteral("3") : f.insmf.size() == 14 ? QStringLiteral("1") : QStringLiteral("2"),
                    f.uf, f.cidade.toUpper()});
    }
}

void dividas(DemoEstado &e)
{
    for (const DividaDemo &d : e.m.dividas) {
        const auto it = e.amortizado.find(d.codif);
        const Moeda baixa = it == e.amortizado.end() ? Moeda() : it->second;
        e.g.insere("SAGRES_DIVIDA",
                   "SEQUENCIAL, EMPRESA, ANO, TIPO, SUBTIPO, LEI, DTLEI, CONTRATO, CREDOR, VLR_SALDO, VLR_INSCRICAO, VLR_BAIXA",
                   {d.sequencial, PREFEITURA, QString::number(e.ano), d.tipo, d.subtipo, d.lei, d.dtlei, d.contrato,
                    d.credor.left(100), QVariant::fromValue(d.saldoAnterior - baixa), QVariant::fromValue(Moeda()),
                    QVariant::fromValue(baixa)});
    }
}

}

DemoExercicio::Resultado DemoExercicio::gera(ConexaoFirebird &conexao, int ano, int escala, const Resultado *anterior,
                                             const std::function<void(const QString &)> &progresso)
{
    const auto avisa = [&](const QString &passo) {
        if (progresso)
            progresso(QStringLiteral("%1: %2").arg(ano).arg(passo));
    };
    const bool doAnoAnterior = anterior == nullptr;
    Municipio m(ano, escala, doAnoAnterior);
    DemoLrf::acrescenta(m);
    DemoPrevidencia::acrescenta(m);
    const QStringList grandes = indices(conexao);
    ativaIndices(conexao, grandes, false);

    Resultado r;
    {
        DemoGravador g(conexao);
        std::unique_ptr<DemoDiario> diario;
        if (!doAnoAnterior)
            diario = std::make_unique<DemoDiario>(g, ano);
        DemoEstado e(g, m, diario.get());

        avisa(QStringLiteral("cadastros"));
        DemoOrcamento::gera(e); // the budget changes go into the registers' totals
        DemoCadastros::grava(e);
        if (!doAnoAnterior) {
            abertura(e, anterior);
            avisa(QStringLiteral("restos a pagar"));
            DemoRestos::gera(e, anterior->restos);
        }
        avisa(QStringLiteral("receita"));
        DemoReceita::arrecada(e);
        avisa(QStringLiteral("despesa"));
        r.restos = DemoDespesa::empenha(e);
        DemoDespesa::extraorcamentarias(e, anterior ? anterior->retidoDezembro : std::map<std::pair<int, QString>, Moeda>());
        DemoReceita::previdencia(e);
        DemoReceita::transferencias(e);
        DemoReceita::conciliacoes(e);
        DemoReceita::depositos(e);
        for (const FichaReceita &x : m.receitas)
            if (x.extra) {
                const auto it = e.retido.find({x.ficha, 12});
                if (it != e.retido.end())
                    r.retidoDezembro[{x.entidade, x.codTce}] += it->second;
            }
        if (diario) {
            avisa(QStringLiteral("diário e balancetes"));
            rotinas(e);
            diario->encerra();
            diario->gravaBalancetes();
            dividas(e);
            fornecedoresEnviados(e);
            DemoCop::gera(e);
        }
        g.confirma();
        r.linhas = g.linhas();
        r.transferencias = e.transferencia - 1;
    }
    avisa(QStringLiteral("índices"));
    ativaIndices(conexao, grandes, true);
    if (!doAnoAnterior)
        // The accounts' totals of the year, from the cash book.
        executa(conexao,
                {QStringLiteral("UPDATE DESCON C SET "
                                "C.CREDI = COALESCE((SELECT SUM(O.CREDI) FROM ORDCAI O WHERE O.CONTA = C.CONTA), 0), "
                                "C.DEBIT = COALESCE((SELECT SUM(O.DEBIT) FROM ORDCAI O WHERE O.CONTA = C.CONTA), 0)"),
                 QStringLiteral("UPDATE DESCON SET SALDO = CREDI - DEBIT")});
    // The generators of the rows written with their own keys continue after
    // them, so that the programs that insert later do not repeat a key.
    executa(conexao, {QStringLiteral("SET GENERATOR GEN_TCEPI_AGENTEPOLITICO TO %1").arg(m.agentes.size()),
                      QStringLiteral("SET GENERATOR GEN_TCEPI_ORDENADOR TO %1").arg(m.ordenadores.size()),
                      QStringLiteral("SET GENERATOR GEN_TCEPI_GESTOR TO %1").arg(m.gestores.size()),
                      QStringLiteral("SET GENERATOR GEN_TCEPI_RESPOSANVEL TO 1")});
    if (!doAnoAnterior)
        DemoBalancete::gera(conexao, m); // before the annexes' ledger of the extra-budgetary accounts
    if (!doAnoAnterior)
        DemoAnexos::gera(conexao, ano);
    if (!doAnoAnterior)
        DemoCaixa::gera(conexao, ano);
    if (!doAnoAnterior)
        DemoPrevidencia::gera(conexao, ano, escala);
    DemoLrf::marca(conexao);
    if (!doAnoAnterior)
        DemoRelacoes::gera(conexao);
    estatisticas(conexao, grandes);
    return r;
}
