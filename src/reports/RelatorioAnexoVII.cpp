/*
 * Lists the cash movements of a date range by account and day. Each account starts from its
 * opening balance, keeps a running balance and ends with a summary. Before the main query, the
 * code reads each account's opening balance (credits minus debits before the start) into Somas and
 * gathers, per payment order, the commitments and documents it paid. A UNION of three selects
 * (payment-order cheques, receipt orders and transfers) then returns the movements ordered by
 * account and register. The fechaDia and fechaConta lambdas share the current account, day and
 * totals, and they close the nested groups day first, then account.
 */
#include "reports/RelatorioAnexoVII.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

#include <QHash>

using namespace AnexoOrcamentario;

namespace {

// The commitments ("NEMPG/NUMSUB") and documents a payment order paid in the
// period, one line each, in the order of the commitments.
struct PagamentosOrdem
{
    QStringList empsub;
    QStringList docum;
};

// Rows with a null order are skipped. Null texts become empty, so a commitment with no NUMSUB
// shows as "NEMPG/". Each row adds one entry to both lists, so the joined lines of empsub and
// docum pair up in NEMPG, NUMSUB order.
QHash<qint64, PagamentosOrdem> pagamentosPorOrdem(ConexaoFirebird &conexao, const QDate &inicio, const QDate &fim,
                                                  Dialogo &dialogo)
{
    QHash<qint64, PagamentosOrdem> r;
    Consulta q(conexao, QStringLiteral("SELECT VW.ORDPG, DP.NEMPG, VW.NUMSUB, DP.DOCUM "
                                       "FROM VIEWVAPAG_ORDPG(?, ?) VW "
                                       "INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
                                       "ORDER BY VW.ORDPG, DP.NEMPG, VW.NUMSUB"));
    q.parametro(0, inicio);
    q.parametro(1, fim);
    AnexoOrcamentario::abre(q, dialogo);
    while (q.proximo()) {
        if (q.nulo(0))
            continue;
        // The hash creates the order's entry on its first row.
        PagamentosOrdem &p = r[q.inteiro(0)];
        p.empsub << (q.nulo(1) ? QString() : q.texto(1).trimmed()) + u'/' + (q.nulo(2) ? QString() : q.texto(2).trimmed());
        p.docum << (q.nulo(3) ? QString() : q.texto(3).trimmed());
    }
    q.fecha();
    return r;
}

}

ResultadoRelatorio RelatorioAnexoVII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoVII::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                           Dialogo &dialogo)
{
    const QDate inicio = data(parametros.DTAINICIO), fim = data(parametros.DTAFIM);

    Somas saldoAnterior;
    // The balance is credi minus debit, so credits raise it. Accounts with no movement before the
    // start get no row here.
    saldoAnterior.le(conexao, dialogo,
                     QStringLiteral("select conta, CAST(SUM(credi-debit) AS NUMERIC(14,2)) as SaldoAnterior "
                                    "from ordcai where DTLAN < ? group by conta"),
                     {inicio});
    // The commitments and documents of the payment orders, over the
    // period of the report (the month's, when a month was chosen).
    const QHash<qint64, PagamentosOrdem> pagamentos = pagamentosPorOrdem(conexao, inicio, fim, dialogo);

    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, rotulo(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Número"), 0.8, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Histórico"), 3.6);
    r.adicionaColuna(QStringLiteral("Documento"), 1.3);
    r.adicionaColuna(QStringLiteral("Emp/Sub"), 1.0);
    r.adicionaColuna(QStringLiteral("Contrapartida"), 3.0);
    r.adicionaColuna(QStringLiteral("Valor"), 1.4, Relatorio::Formato::Moeda);
    Relatorio::Coluna colunaSinal;
    colunaSinal.largura = 0.25;
    colunaSinal.alinhamento = Qt::AlignCenter;
    r.adicionaColuna(colunaSinal);

    // %1 fills the ordpg column with the payment order's number in the first select and 0 in the
    // other two, so only cheque movements look up pagamentos. The rows are read by position: 0
    // conta, 1 ordpg, 3 banco, 5 reg, 6 dtlan, 7 nome, 9 fornecedor, 10 debit, 11 credi.
    const QString colunas = QStringLiteral(
        "oc.conta, %1 as ordpg, dc.recur, dc.banco, bc.nome as banconome, oc.reg, oc.dtlan, oc.nome, "
        "cast('' as varchar(10)) as nempg, oc.nome as fornecedor, oc.debit, oc.credi, "
        "cast(0 as numeric(18,2)) as saldoatual "
        "from ordcai oc "
        "inner join descon dc on dc.conta = oc.conta "
        "inner join bancos bc on bc.banco = dc.banco ");
    const QString periodo = QStringLiteral("oc.dtlan >= ? and oc.dtlan <= ?");
    // UNION drops rows that are identical across the selects. "order by 1, 6, 5" sorts by account,
    // then register, then bank name.
    Consulta q(conexao,
               QStringLiteral("select ") + colunas.arg(QStringLiteral("cast(ch.ordpg as integer)"))
                   + QStringLiteral("inner join cheqord ch on ch.cheqord = oc.cheqord "
                                    "inner join ordpag op on op.ordpg = ch.ordpg "
                                    "inner join desfor df on df.codif = op.codif where ")
                   + periodo + QStringLiteral(" union select ") + colunas.arg(QStringLiteral("0"))
                   + QStringLiteral("inner join ordcre cr on cr.ordcre = oc.ordcre where ") + periodo
                   + QStringLiteral(" union select ") + colunas.arg(QStringLiteral("0"))
                   + QStringLiteral("where oc.ntransf is not null and ") + periodo
                   + QStringLiteral(" order by 1, 6, 5"));
    // Each of the three selects has its own pair of placeholders, so parameters 0-1, 2-3 and 4-5
    // all take the start and end dates.
    for (int i = 0; i < 3; ++i) {
        q.parametro(2 * i, inicio);
        q.parametro(2 * i + 1, fim);
    }
    AnexoOrcamentario::abre(q, dialogo);

    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    // The Valor column shows the absolute amount, and the narrow last column shows its sign from
    // AnexoCaixa::sinal. The summary lines use simples, which prints the signed value itself.
    const auto assinado = [](const Moeda &v) { return QVariantList{QVariant(), QVariant(), QVariant(), QVariant(),
                                                                   QVariant(), celula(v.abs()), AnexoCaixa::sinal(v)}; };
    const auto simples = [](const Moeda &v) { return QVariantList{QVariant(), QVariant(), QVariant(), QVariant(),
                                                                  QVariant(), celula(v)}; };
    QString conta, dia;
    bool temConta = false, temDia = false;
    Moeda anterior, saldo, debitos, creditos;
    // This does nothing when no day is open, so fechaConta can always call it first.
    const auto fechaDia = [&] {
        if (!temDia)
            return;
        r.fechaGrupo();
        r.adicionaLinhaRotulo(QStringLiteral("Saldo Atual:"), assinado(saldo));
        temDia = false;
    };
    // The day group is closed before the account's summary, so each day nests inside its account.
    const auto fechaConta = [&] {
        if (!temConta)
            return;
        fechaDia();
        r.adicionaLinhaRotulo(QStringLiteral("Resumo:"), {});
        r.adicionaLinhaRotulo(QStringLiteral("Saldo Anterior ="), simples(anterior), {});
        r.adicionaLinhaRotulo(QStringLiteral("Débitos ="), simples(debitos), {});
        r.adicionaLinhaRotulo(QStringLiteral("Créditos = "), simples(creditos), {});
        r.adicionaLinhaRotulo(QStringLiteral("Saldo Atual ="), simples(saldo));
        r.fechaGrupo();
        temConta = false;
    };
    while (q.proximo()) {
        const QString estaConta = t(0);
        // A new account starts its running balance from that account's opening balance and zeroes
        // its debit and credit counters.
        if (!temConta || estaConta != conta) {
            fechaConta();
            conta = estaConta;
            anterior = saldoAnterior.valor(conta);
            saldo = anterior;
            debitos = creditos = Moeda();
            r.iniciaGrupo(QStringList{QStringLiteral("Conta: ") + conta + QStringLiteral("   ") + t(3),
                                      t(2) + QStringLiteral("   ") + t(4)});
            r.adicionaLinhaRotulo(QStringLiteral("Saldo Anterior:"), assinado(anterior));
            temConta = true;
        }
        const QDate dtlan = q.data(6);
        const QString esteDia = dtlan.toString(QStringLiteral("dd/MM/yyyy"));
        // The dates are compared as formatted text. A new account always opens a new day, because
        // fechaConta has already cleared temDia through fechaDia.
        if (!temDia || esteDia != dia) {
            fechaDia();
            dia = esteDia;
            r.iniciaGrupo(dia);
            temDia = true;
        }
        const Moeda debit = q.nulo(10) ? Moeda() : q.moeda(10);
        const Moeda credi = q.nulo(11) ? Moeda() : q.moeda(11);
        // Each movement is rounded to two places and the balance is rounded again. For example,
        // 100.00 with a 25.50 debit gives 74.50.
        saldo = (saldo + (credi - debit).arredondado(2)).arredondado(2);
        debitos += debit;
        creditos += credi;
        const qint64 ordpg = q.nulo(1) ? 0 : q.inteiro(1);
        QString empsub, docum;
        // Only cheque rows (ordpg > 0) look for payments. An order with nothing paid in the range
        // leaves Documento and Emp/Sub blank.
        if (ordpg > 0) {
            const auto it = pagamentos.constFind(ordpg);
            if (it != pagamentos.cend()) {
                empsub = it->empsub.join(u'\n');
                docum = it->docum.join(u'\n');
            }
        }
        // A row with a debit above zero shows that debit with "-"; any other row shows its credit
        // with "+". A row with both shows only the debit.
        const bool saida = debit > Moeda();
        r.adicionaLinha({q.inteiro(5), t(7), docum, empsub, t(9), celula(saida ? debit : credi),
                         saida ? QStringLiteral("-") : QStringLiteral("+")});
    }
    q.fecha();
    // Closes the last account after the loop. With no rows, temConta is still false and nothing is
    // printed.
    fechaConta();
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
