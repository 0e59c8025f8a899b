/*
 * Builds Annex TC-05. Eleven grouped statements, one per Medida, are summed per unit (CODLO) and
 * category into Somas tables before the main query runs. The main query then walks the
 * appropriations by unit and category. For each row it looks up the eleven sums, turns them into
 * seven amounts through valores and prints them as two lines. Quebras opens a group per unit and
 * prints the unit's total when the unit changes, and a grand total ends the report. The order of
 * the Medida enum indexes both sqlMedida and the Somas array.
 */
#include "reports/RelatorioAnexoV.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

namespace {

// Per unit of the appropriation and category: budget changes by the
// appropriation's category, commitments and their payments by the
// commitment's own, sub-commitment payments by the appropriation's.
const char *const ALTERACOES = "SELECT D.CODLO, D.CATEC, SUM(A.VALOR) FROM DESALD A "
                               "INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                               "WHERE A.VALOR %2 0 AND EXTRACT(MONTH FROM A.DTLAN) %1 ? GROUP BY D.CODLO, D.CATEC";
// Commitments of type 'RD', and any commitment whose number also appears with type 'RD', are left
// out here, so those amounts are counted only by RESERVAS.
const char *const EMPENHOS = "SELECT D.CODLO, E.CATEC, SUM(E.VADEM) FROM DESPES E "
                             "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                             "WHERE EXTRACT(MONTH FROM E.DATAE) %1 ? AND E.vadem<>0 AND NOT E.tpem='RD' "
                             "AND E.nempg not in (select nempg from despes where tpem='RD') GROUP BY D.CODLO, E.CATEC";
// Unlike the other statements, this one has no %1 to fill: reservations are always accumulated up
// to the month.
const char *const RESERVAS = "SELECT D.CODLO, E.CATEC, SUM(E.VADEM) FROM DESPES E "
                             "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                             "WHERE EXTRACT(MONTH FROM E.DATAE) <= ? AND E.vadem<>0 AND E.TPEM='RD' "
                             "AND E.nempg in (select nempg from despes where tpem='RD') GROUP BY D.CODLO, E.CATEC";
// Only commitments with subem = 0 on appropriations with EXTRA = 'N'. Payments of sub-commitments
// come from SUBPAGOS, and valores adds the two together.
const char *const PAGOS = "SELECT D.CODLO, E.CATEC, SUM(E.VAPAG) FROM DESPES E "
                          "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                          "WHERE EXTRACT(MONTH FROM E.DTPAG) %1 ? AND E.subem=0 AND D.EXTRA = 'N' "
                          "GROUP BY D.CODLO, E.CATEC";
const char *const SUBPAGOS = "SELECT D.CODLO, D.CATEC, SUM(S.VAPAG) FROM DESSUB S "
                             "INNER JOIN DESPES E ON E.PKEMP = S.PKEMP "
                             "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                             "WHERE EXTRACT(MONTH FROM S.DTPAG) %1 ? AND D.EXTRA = 'N' GROUP BY D.CODLO, D.CATEC";

// %1 takes the month comparison and %2 the sign comparison, in that order through QString::arg.
// For example, SuplePosAnt yields "A.VALOR > 0 AND month < ?", the positive changes of the earlier
// months.
QString sqlMedida(int medida)
{
    using V = RelatorioAnexoV;
    switch (medida) {
    case V::SuplePosAnt:
        return QString::fromUtf8(ALTERACOES).arg(u"<", u">");
    case V::SupleNegAnt:
        return QString::fromUtf8(ALTERACOES).arg(u"<", u"<");
    case V::SuplePosMes:
        return QString::fromUtf8(ALTERACOES).arg(u"=", u">");
    case V::SupleNegMes:
        return QString::fromUtf8(ALTERACOES).arg(u"=", u"<");
    case V::EmpMes:
        return QString::fromUtf8(EMPENHOS).arg(u"=");
    case V::EmpAcu:
        return QString::fromUtf8(EMPENHOS).arg(u"<=");
    case V::EmpReserva:
        return QString::fromUtf8(RESERVAS);
    case V::EmpPagMes:
        return QString::fromUtf8(PAGOS).arg(u"=");
    case V::EmpPagAcu:
        return QString::fromUtf8(PAGOS).arg(u"<=");
    case V::SubPagMes:
        return QString::fromUtf8(SUBPAGOS).arg(u"=");
    default:
        // Of the values 0 to Medidas-1, only SubPagAcu reaches this branch.
        return QString::fromUtf8(SUBPAGOS).arg(u"<=");
    }
}

using Valores = std::array<Moeda, 7>;

// The two lines follow the two-line column headers. The first line holds the code, the name and
// v[0] to v[3] (credit, committed in the month, committed in the year, balance). The second line
// places v[4] to v[6] (paid in the month, paid in the year, reserved) under the same last three
// columns.
void imprime(Relatorio &r, const QString &codigo, const QString &nome, const Valores &v, bool total)
{
    const QVariantList l1{codigo, nome, celula(v[0]), celula(v[1]), celula(v[2]), celula(v[3])};
    const QVariantList l2{QVariant(), QVariant(), QVariant(), celula(v[4]), celula(v[5]), celula(v[6])};
    if (total) {
        // On a total, the label goes into the row-label cell in bold with a rule, and the code and
        // name cells are left empty.
        r.adicionaLinhaRotulo(codigo, {QVariant(), QVariant(), celula(v[0]), celula(v[1]), celula(v[2]), celula(v[3])},
                              Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);
        r.adicionaLinhaRotulo(QString(), l2);
    } else {
        r.adicionaLinha(l1);
        r.adicionaLinha(l2);
    }
}

void soma(Valores &total, const Valores &v)
{
    for (size_t i = 0; i < v.size(); ++i)
        total[i] += v[i];
}

}

// The negative changes come in already below zero, because their statements select VALOR < 0, so
// plain addition lowers the credit. For example, dotac 1000, +200 from earlier months, -50 this
// month and 900 committed in the year give a credit of 1150 and a balance of 250.
std::array<Moeda, 7> RelatorioAnexoV::valores(const Moeda &dotac, const std::array<Moeda, Medidas> &m)
{
    const Moeda dotacaoAtu = dotac + m[SuplePosAnt] + m[SupleNegAnt] + m[SuplePosMes] + m[SupleNegMes];
    return {dotacaoAtu, m[EmpMes], m[EmpAcu], dotacaoAtu - m[EmpAcu], m[EmpPagMes] + m[SubPagMes],
            m[EmpPagAcu] + m[SubPagAcu], m[EmpReserva]};
}

ResultadoRelatorio RelatorioAnexoV::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros.Tag, exercicio(dm.Conexao, parametros), dialogo);
}

ResultadoRelatorio RelatorioAnexoV::gera(ConexaoFirebird &conexao, int mes, int ano, Dialogo &dialogo)
{
    if (mes < 1 || mes > 12)
        throw ErroLumar(QStringLiteral("Mês %1 inválido: escolha o mês de referência").arg(mes));
    // Each statement runs once with the month as its only parameter. The 2 matches the two
    // grouping columns (unit and category) that lead every statement.
    std::array<Somas, Medidas> somas;
    for (int m = 0; m < Medidas; ++m)
        somas[size_t(m)].le(conexao, dialogo, sqlMedida(m), {mes}, 2);

    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, rotulo(), titulo(), mesRef(mes, ano));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Categoria"), 1.5);
    r.adicionaColuna(QString(), 4.5);
    r.adicionaColuna(QStringLiteral("Total de Créditos"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Empenhado Mês\nPago Mês"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Empenhado Ano\nPago Ano"), 1.7, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Saldo Disponível\nValor Reservado"), 1.7, Relatorio::Formato::Moeda);

    // Only appropriations with extra<>'S' are summed per unit and category, together with the
    // branch, organ and unit names for the legend. Ordering by CODLO keeps each unit's rows
    // together, so Quebras sees one change per unit.
    Consulta q(conexao, QStringLiteral(
        "SELECT dd.CODLO, dd.PODER, p.NOME AS NOMEPODER, dd.PODER || dd.ORGAO AS ORGAO, o.NOME AS NOMEORGAO, "
        "u.NOME AS NOMEUNIDADE, dd.CATEC, c.NOME AS NOMECATEC, SUM(dd.DOTAC) AS DOTAC "
        "FROM DESDIS dd "
        "INNER JOIN TABPODER p ON p.PODER = dd.PODER "
        "INNER JOIN TABORGAO o ON o.ORGAO = dd.ORGAO AND o.PODER = dd.PODER "
        "INNER JOIN TABUNIDADE u ON u.CODLO = dd.CODLO "
        "LEFT JOIN TABCATEC c ON c.CATEC = dd.CATEC "
        "WHERE dd.extra<>'S' "
        "GROUP BY dd.CODLO, dd.PODER, p.NOME, dd.PODER || dd.ORGAO, o.NOME, u.NOME, dd.CATEC, c.NOME "
        "ORDER BY dd.CODLO, dd.CATEC"));
    AnexoOrcamentario::abre(q, dialogo);
    // A null column reads as empty text, and any other column is trimmed of padding.
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    QStringList legenda;
    Valores totalUnidade{}, totalGeral{};
    // One break level, on the unit code. The opening callback resets the unit total and opens a
    // group with the current legenda. That is why the legend is set before quebras.linha: the
    // group that opens then carries this row's unit.
    Quebras quebras(
        1, [&](int) {
            totalUnidade = {};
            r.iniciaGrupo(legenda);
        },
        [&](int) {
            // The closing callback prints the unit's total before closing its group, so the total
            // sits inside the unit.
            imprime(r, QStringLiteral("Total Unidade"), QString(), totalUnidade, true);
            r.fechaGrupo();
        });
    while (q.proximo()) {
        const QString codlo = t(0), catec = t(6);
        legenda = {t(1) + QStringLiteral("  ") + t(2), t(3) + QStringLiteral("  ") + t(4),
                   codlo + QStringLiteral("  ") + t(5)};
        quebras.linha({codlo});
        // The same key is used to look up all eleven tables.
        const QString chave = Somas::chave(codlo, catec);
        std::array<Moeda, Medidas> m;
        for (int i = 0; i < Medidas; ++i)
            m[size_t(i)] = somas[size_t(i)].valor(chave);
        const Valores v = valores(q.moeda(8), m);
        // Both totals add up the seven printed amounts, so a total's balance is the sum of its
        // rows' balances.
        soma(totalUnidade, v);
        soma(totalGeral, v);
        imprime(r, catec, t(7), v, false);
    }
    q.fecha();
    // Called after the loop, this closes the last unit so that its total prints before TOTAL
    // GERAL.
    quebras.termina();
    imprime(r, QStringLiteral("TOTAL GERAL"), QString(), totalGeral, true);
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
