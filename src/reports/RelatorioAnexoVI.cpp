/*
 * Builds Annex TC-06. Sixteen statements, one per Medida, are summed per appropriation (FICHA)
 * into Somas tables, and progress is reported after each one. The main query then walks the
 * appropriations by unit, functional code and category. For each FICHA it looks up the sixteen
 * sums, turns them into fifteen amounts through grade and prints them as a three-line grid under a
 * category line. Quebras keeps two levels, unit and functional code, and prints the unit's totals
 * when a unit closes. sqlMedida's odd/even test and the Somas array both depend on the order of
 * the Medida enum.
 */
#include "reports/RelatorioAnexoVI.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

namespace {

// The statement of each measure, per appropriation: %1 compares the month
// with "?", %2 the amount with 0.
const char *const ALTERACOES = "SELECT FICHA, CAST(SUM(VALOR) AS NUMERIC(14,2)) FROM DESALD "
                               "WHERE VALOR %2 0 AND EXTRACT(MONTH FROM DTLAN) %1 ? GROUP BY FICHA";
const char *const EMPENHOS = "SELECT FICHA, CAST(SUM(VADEM) AS NUMERIC(14,2)) FROM DESPES "
                             "WHERE VADEM %2 0 AND EXTRACT(MONTH FROM DATAE) %1 ? GROUP BY FICHA";
const char *const PAGOS = "SELECT E.FICHA, CAST(SUM(E.VAPAG) AS NUMERIC(14,2)) FROM DESPES E "
                          "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                          "WHERE E.SUBEM = 0 AND D.EXTRA = 'N' AND EXTRACT(MONTH FROM E.DTPAG) %1 ? GROUP BY E.FICHA";
const char *const SUBPAGOS = "SELECT E.FICHA, CAST(SUM(S.VAPAG) AS NUMERIC(14,2)) FROM DESSUB S "
                             "INNER JOIN DESPES E ON E.PKEMP = S.PKEMP "
                             "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                             "WHERE D.EXTRA = 'N' AND EXTRACT(MONTH FROM S.DTPAG) %1 ? GROUP BY E.FICHA";
// Liquidation is measured by the commitment's VADEM in the month of DTLIQ, with no sign filter.
const char *const LIQUIDADOS = "SELECT FICHA, CAST(SUM(VADEM) AS NUMERIC(14,2)) AS EMP_LIQ FROM DESPES "
                               "WHERE EXTRACT(MONTH FROM DTLIQ) %1 ? GROUP BY FICHA";
// A sub-commitment counts by its own date only when its commitment has no DTLIQ, which keeps it
// apart from the commitments already counted by LIQUIDADOS.
const char *const SUBLIQUIDADOS = "SELECT E.FICHA, CAST(SUM(S.VADEM) AS NUMERIC(14,2)) AS SUBLIQ FROM DESSUB S "
                                  "INNER JOIN DESPES E ON E.PKEMP = S.PKEMP "
                                  "WHERE E.DTLIQ IS NULL AND EXTRACT(MONTH FROM S.DATAE) %1 ? GROUP BY E.FICHA";

QString sqlMedida(int medida)
{
    // From EmpMes = 4 to SubLiqAcu = 15, the odd values are the accumulated member of each Mes/Acu
    // pair (EmpAcu = 5, EmpAnuAcu = 7, ..., SubLiqAcu = 15). The four changes are returned by the
    // first switch, before this flag is used.
    const bool acumulado = medida % 2 == 1;
    switch (medida) {
    case RelatorioAnexoVI::SuplePosAnt:
        return QString::fromUtf8(ALTERACOES).arg(u"<", u">");
    case RelatorioAnexoVI::SupleNegAnt:
        return QString::fromUtf8(ALTERACOES).arg(u"<", u"<");
    case RelatorioAnexoVI::SuplePosMes:
        return QString::fromUtf8(ALTERACOES).arg(u"=", u">");
    case RelatorioAnexoVI::SupleNegMes:
        return QString::fromUtf8(ALTERACOES).arg(u"=", u"<");
    }
    // "<=" covers the year up to the month, and "=" covers the month alone.
    const QString op = acumulado ? QStringLiteral("<=") : QStringLiteral("=");
    switch (medida) {
    case RelatorioAnexoVI::EmpMes:
    case RelatorioAnexoVI::EmpAcu:
        // Commitments are the positive VADEM rows and annulments the negative ones, so the EmpAnu
        // sums are zero or below.
        return QString::fromUtf8(EMPENHOS).arg(op, u">");
    case RelatorioAnexoVI::EmpAnuMes:
    case RelatorioAnexoVI::EmpAnuAcu:
        return QString::fromUtf8(EMPENHOS).arg(op, u"<");
    case RelatorioAnexoVI::EmpPagMes:
    case RelatorioAnexoVI::EmpPagAcu:
        return QString::fromUtf8(PAGOS).arg(op);
    case RelatorioAnexoVI::SubPagMes:
    case RelatorioAnexoVI::SubPagAcu:
        return QString::fromUtf8(SUBPAGOS).arg(op);
    case RelatorioAnexoVI::EmpLiqMes:
    case RelatorioAnexoVI::EmpLiqAcu:
        return QString::fromUtf8(LIQUIDADOS).arg(op);
    default:
        // Both SubLiqMes and SubLiqAcu reach this branch.
        return QString::fromUtf8(SUBLIQUIDADOS).arg(op);
    }
}

using Grade = std::array<Moeda, 15>;

void soma(Grade &total, const Grade &g)
{
    for (size_t i = 0; i < g.size(); ++i)
        total[i] += g[i];
}

// The three lines of a grid; the first column holds `rotulo` on the first.
void imprimeGrade(Relatorio &r, const Grade &g, const QString &rotulo, bool totais)
{
    for (int linha = 0; linha < 3; ++linha) {
        QVariantList v{linha == 0 ? QVariant(rotulo) : QVariant()};
        for (int c = 0; c < 5; ++c)
            v << celula(g[size_t(linha * 5 + c)]);
        // Total lines are bold, with a rule only above the first of the three.
        if (totais)
            r.adicionaLinhaRotulo(QString(), v, Relatorio::OpcaoLinha::Negrito,
                                  linha == 0 ? Relatorio::Traco::Simples : Relatorio::Traco::Nenhum);
        else
            r.adicionaLinha(v);
    }
}

}

std::array<Moeda, 15> RelatorioAnexoVI::grade(const Moeda &dotac, const std::array<Moeda, Medidas> &m)
{
    const Moeda totalCreditos = dotac + m[SuplePosAnt] + m[SupleNegAnt] + m[SuplePosMes] + m[SupleNegMes];
    // Annulments arrive below zero, so adding them returns credit. For example, a credit of 1000
    // with 600 committed and -100 annulled leaves 1000 - (600 - 100) = 500.
    const Moeda saldoDisponivel = totalCreditos - (m[EmpAcu] + m[EmpAnuAcu]);
    const Moeda pagosMes = m[EmpPagMes] + m[SubPagMes], pagosAcu = m[EmpPagAcu] + m[SubPagAcu];
    const Moeda liquidadoMes = m[EmpLiqMes] + m[SubLiqMes], liquidadoAcu = m[EmpLiqAcu] + m[SubLiqAcu];
    // This amount is nonzero only when the month's liquidation is positive. For example, 300
    // liquidated and 250 paid give 50; a month with payments but no liquidation gives 0.
    const Moeda restosPagar = liquidadoMes > Moeda() ? liquidadoMes - m[EmpPagMes] - m[SubPagMes] : Moeda();
    // The annulled amount always reduces what is left to pay.
    Moeda pagtoEfetuar = m[EmpAcu] - m[EmpPagAcu] - m[SubPagAcu];
    // For example, 600 committed, 400 paid and -100 annulled: 200 is left, and the non-positive
    // annulment is added, giving 100.
    pagtoEfetuar = m[EmpAnuAcu] > Moeda() ? pagtoEfetuar - m[EmpAnuAcu] : pagtoEfetuar + m[EmpAnuAcu];
    return {dotac,     m[SuplePosMes], m[SupleNegMes], totalCreditos, saldoDisponivel,
            m[EmpMes], liquidadoMes,   m[EmpAnuMes],   pagosMes,      restosPagar,
            m[EmpAcu], liquidadoAcu,   m[EmpAnuAcu],   pagosAcu,      pagtoEfetuar};
}

ResultadoRelatorio RelatorioAnexoVI::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros.Tag, exercicio(dm.Conexao, parametros), dialogo, progresso);
}

ResultadoRelatorio RelatorioAnexoVI::gera(ConexaoFirebird &conexao, int mes, int ano, Dialogo &dialogo,
                                         const std::function<void(int, int)> &avanca)
{
    if (mes < 1 || mes > 12)
        throw ErroLumar(QStringLiteral("Mês %1 inválido: escolha o mês de referência").arg(mes));
    std::array<Somas, Medidas> somas;
    // After each statement, avanca gets step m+1 of PASSOS, which equals Medidas. The dialog then
    // processes pending events before the next statement.
    for (int m = 0; m < Medidas; ++m) {
        somas[size_t(m)].le(conexao, dialogo, sqlMedida(m), {mes});
        if (avanca)
            avanca(m + 1, PASSOS);
        dialogo.processaEventos();
    }

    Relatorio r;
    CabecalhoTribunal::le(conexao).preenche(r, rotulo(), titulo(), mesRef(mes, ano));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Ficha"), 0.9);
    r.adicionaColuna(QStringLiteral("Saldo Inicial\nEmpenhado no Mês\nEmpenhado no Ano"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Suplementações\nLiquidado no Mês\nLiquidado no Ano"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Reduções\nAnulado no Mês\nAnulado no Ano"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Total Créditos\nPago no Mês\nPago no Ano"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Saldo Disponível\nA Pagar do Mês\nA Pagar do Ano"), 1.6, Relatorio::Formato::Moeda);

    // Only appropriations that have both a functional code and a category are selected. The inner
    // join with TABPROJATIV leaves out any appropriation whose project/activity has no row there.
    // Ordering by CODLO and then CFPRO keeps each unit's and each code's rows together for the two
    // break levels.
    Consulta q(conexao, QStringLiteral(
        "SELECT dd.CODLO, dd.PODER, p.NOME AS NOMEPODER, dd.PODER || dd.ORGAO AS ORGAO, o.NOME AS NOMEORGAO, "
        "dd.UNIDADE, u.NOME AS NOMEUNIDADE, dd.FUNCAO, dd.PROJATIV, dd.FICHA, dd.CFPRO, dd.SUBFUNCAO, dd.PROGRAMA, "
        "dd.CATEC, CAST(dd.DOTAC AS NUMERIC(14,2)) AS DOTAC, pa.NOME AS PROJETOATIVIDADE, c.NOME AS CATEGORIA "
        "FROM DESDIS dd "
        "INNER JOIN TABPODER p ON p.PODER = dd.PODER "
        "INNER JOIN TABORGAO o ON o.PODER = dd.PODER AND o.ORGAO = dd.ORGAO "
        "INNER JOIN TABUNIDADE u ON u.CODLO = dd.CODLO "
        "INNER JOIN TABPROJATIV pa ON pa.PROJATIV = dd.PROJATIV "
        "LEFT JOIN TABCATEC c ON c.CATEC = dd.CATEC "
        "WHERE dd.CFPRO IS NOT NULL AND dd.CATEC IS NOT NULL "
        "ORDER BY dd.CODLO, dd.CFPRO, dd.CATEC"));
    AnexoOrcamentario::abre(q, dialogo);
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    // Four texts: branch, organ and unit feed the unit level through mid(0, 3), and the functional
    // code with its project/activity name feeds the code level through mid(3, 1).
    QStringList legendas(2);
    Grade totalUnidade{}, totalGeral{};
    Quebras quebras(
        2, [&](int n) {
            // Only a new unit resets the unit totals; a new functional code within the same unit
            // keeps adding to them.
            if (n == 0)
                totalUnidade = {};
            r.iniciaGrupo(n == 0 ? legendas.mid(0, 3) : legendas.mid(3, 1));
        },
        [&](int n) {
            // The functional-code level only closes its group, and the unit's totals print when
            // the unit level closes.
            if (n == 0) {
                r.adicionaLinhaRotulo(QStringLiteral("TOTAIS"), {}, Relatorio::OpcaoLinha::Negrito,
                                      Relatorio::Traco::Simples);
                imprimeGrade(r, totalUnidade, QString(), true);
            }
            r.fechaGrupo();
        });
    while (q.proximo()) {
        // These are set before quebras.linha, so any group this row opens carries its own names.
        legendas = {t(1) + QStringLiteral("  ") + t(2), t(3) + QStringLiteral("  ") + t(4),
                    t(0) + QStringLiteral("  ") + t(6), t(10) + QStringLiteral("  ") + t(15)};
        quebras.linha({t(0), t(10)});
        const QString ficha = t(9);
        std::array<Moeda, Medidas> m;
        for (int i = 0; i < Medidas; ++i)
            m[size_t(i)] = somas[size_t(i)].valor(ficha);
        const Grade g = grade(q.moeda(14), m);
        soma(totalUnidade, g);
        soma(totalGeral, g);
        // The category code and name go on a text line above each appropriation's grid.
        r.adicionaTexto(t(13) + QStringLiteral("  ") + t(16));
        imprimeGrade(r, g, QStringLiteral("Dotação ") + ficha, false);
    }
    q.fecha();
    quebras.termina();
    // A double rule sets the grand total apart from the last unit's totals.
    r.adicionaLinhaRotulo(QStringLiteral("TOTAL GERAL"), {}, Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Duplo);
    imprimeGrade(r, totalGeral, QString(), true);
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
