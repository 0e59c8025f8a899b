// The monthly budget annexes on a small accounting database whose every
// amount is known: the derived columns, the lookups that find nothing, the
// funding-source filter of Annex II and the bimesters of Annex III.

#include "DadosAnexos.h"
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoII.h"
#include "reports/RelatorioAnexoIII.h"
#include "reports/RelatorioAnexoIV.h"
#include "reports/RelatorioAnexoIX.h"
#include "reports/RelatorioAnexoV.h"
#include "reports/RelatorioAnexoVI.h"
#include "reports/RelatorioAnexoVIII.h"
#include "reports/RelatorioAnexoXI.h"
#include "reports/VinculoRelatorio.h"
#include "shell/ConexaoFirebird.h"

#include <QtTest>

#include <memory>

namespace {

// Builds a period for the 2015 exercise with dates in dd.MM.yyyy form. Month, Tag and options are
// left unset; anexoII adds its filter options to the returned copy.
ParametrosRelatorio periodo(const QString &ini, const QString &fim)
{
    ParametrosRelatorio p;
    p.DTAINICIO = ini;
    p.DTAFIM = fim;
    p.exercicio = 2015;
    return p;
}

QString texto(const QVariant &v, const Relatorio &r, int coluna)
{
    return r.formata(v, coluna);
}

// The printed texts of a row (by the text of a cell, or the label of a
// labelled row), or of the `depois`-th row after it.
QStringList linha(const Relatorio &r, const QString &primeira, int depois = 0, int coluna = 0)
{
    // A labelled row is matched by its label. A detail row is matched by the value at `coluna`,
    // which defaults to the code column; anexoXI passes 2. The result has one text per report
    // column even when the row holds fewer values, since a missing value is formatted as an empty
    // QVariant. When nothing matches, the result is a one-element marker list, and anexoIV checks
    // absence through its first element.
    const auto &itens = r.itens();
    for (size_t i = 0; i < itens.size(); ++i) {
        const Relatorio::Item &it = itens[i];
        const bool achou = it.tipo == Relatorio::TipoItem::Rotulada
                               ? it.texto == primeira
                               : (it.tipo == Relatorio::TipoItem::Detalhe && !it.valores.isEmpty()
                                  && it.valores.value(coluna).toString() == primeira);
        if (!achou)
            continue;
        const Relatorio::Item &alvo = itens[i + size_t(depois)];
        QStringList t;
        for (int c = 0; c < r.colunas().size(); ++c)
            t << texto(alvo.valores.value(c), r, c);
        return t;
    }
    return {QStringLiteral("<sem a linha %1>").arg(primeira)};
}

// Collects, in report order, one text per item of the given kind. For group-start items the text
// is the last value, which holds the group caption; for every other kind it is the item's text.
QStringList linhas(const Relatorio &r, Relatorio::TipoItem tipo)
{
    QStringList t;
    for (const Relatorio::Item &it : r.itens())
        if (it.tipo == tipo)
            t << (tipo == Relatorio::TipoItem::InicioGrupo ? it.valores.value(it.valores.size() - 1).toString() : it.texto);
    return t;
}

}

// The accounting system is filled once with data whose every amount is known, and every slot reads
// it through the one connection. The system is held in a unique_ptr so that it is created in
// initTestCase rather than when the test object is constructed.
class TesteAnexosOrcamentarios : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    ConexaoFirebird m_conexao;

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS_ANEXOS));
        // The connection is pointed at the year database of the filled system, so initTestCase
        // must finish before any report slot runs.
        m_conexao.parametros.banco = m_sistema->bancoAno();
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
    }

    void anexoII_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("totais");
        QTest::addColumn<QStringList>("codigos");
        // Forecast, March, up to March and left to collect; each code once.
        QTest::newRow("sem filtro") << "" << "" << QStringList{"1.450,00", "840,00", "940,00", "510,00"}
                                    << QStringList{"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00",
                                                   "1112.02.00.00", "1112.04.00.00", "9000.00.00.00", "9500.00.00.00",
                                                   "9510.00.00.00", "9510.00.00.01"};
        QTest::newRow("grupo") << "100" << "" << QStringList{"950,00", "240,00", "340,00", "610,00"}
                               << QStringList{"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00",
                                              "1112.02.00.00", "9000.00.00.00", "9500.00.00.00", "9510.00.00.00",
                                              "9510.00.00.01"};
        QTest::newRow("grupo e código") << "200" << "001" << QStringList{"500,00", "600,00", "600,00", "-100,00"}
                                        << QStringList{"1000.00.00.00", "1100.00.00.00", "1110.00.00.00",
                                                       "1112.00.00.00", "1112.04.00.00"};
        QTest::newRow("código sem lançamentos") << "200" << "002" << QStringList{"0,00", "0,00", "0,00", "0,00"}
                                                << QStringList{};
    }

    void anexoII()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QStringList, totais);
        QFETCH(QStringList, codigos);
        ParametrosRelatorio p = periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015"));
        // Options are inserted only when the value is non-empty, so the unfiltered row runs with
        // no filter keys at all.
        if (!grupo.isEmpty())
            p.opcoes.insert(QStringLiteral("vingrupo"), grupo);
        if (!codigo.isEmpty())
            p.opcoes.insert(QStringLiteral("vincodigo"), codigo);
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoII::gera(m_conexao, p, dialogo);
        QVERIFY(!res.recusado);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC-02"));
        QCOMPARE(r.subtitulos(), QStringList{"01/03/2015 até 31/03/2015"});
        QVERIFY(r.assinaturas().isEmpty());
        // mid(2) drops the code and description columns, leaving forecast, month, up to the month
        // and left to collect.
        QCOMPARE(linha(r, QStringLiteral("TOTAIS")).mid(2), totais);
        QStringList achados;
        for (const Relatorio::Item &it : r.itens())
            if (it.tipo == Relatorio::TipoItem::Detalhe)
                achados << it.valores.first().toString();
        QCOMPARE(achados, codigos);
    }

    void anexoIIDetalheERecusa()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoII::gera(
            m_conexao, periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015")), dialogo);
        // IPTU: forecast 1000, collected 300 in March and 400 up to it.
        QCOMPARE(linha(res.relatorios.first(), QStringLiteral("1112.02.00.00")),
                 (QStringList{"1112.02.00.00", "IPTU", "1.000,00", "300,00", "400,00", "600,00"}));
        // The deduction row follows the same rule as IPTU (1000 - 400 = 600): -50 forecast minus
        // -60 collected leaves 10.
        QCOMPARE(linha(res.relatorios.first(), QStringLiteral("9510.00.00.01")),
                 (QStringList{"9510.00.00.01", "(-) DEDUÇÃO FUNDEB", "-50,00", "-60,00", "-60,00", "10,00"}));

        // A group or code that begins no source is refused with the list's message.
        for (const auto &[g, c] : {std::pair<QString, QString>{"1' OR '1'='1", ""}, {"200", "9"}}) {
            ParametrosRelatorio p = periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015"));
            p.opcoes.insert(QStringLiteral("vingrupo"), g);
            if (!c.isEmpty())
                p.opcoes.insert(QStringLiteral("vincodigo"), c);
            dialogo.registros.clear();
            QVERIFY(RelatorioAnexoII::gera(m_conexao, p, dialogo).recusado);
            QCOMPARE(dialogo.textos(), QStringList{c.isEmpty() ? VinculoRelatorio::mensagemGrupo(g)
                                                               : VinculoRelatorio::mensagemCodigo(g, c)});
        }
    }

    void janelaBimestre_data()
    {
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        // The first bimester starts on 2 January, not the 1st, and ends on the last day of
        // February, which is the 29th in 2016.
        QTest::newRow("1º") << 1 << 2015 << QDate(2015, 1, 2) << QDate(2015, 2, 28);
        QTest::newRow("1º bissexto") << 1 << 2016 << QDate(2016, 1, 2) << QDate(2016, 2, 29);
        QTest::newRow("2º") << 2 << 2015 << QDate(2015, 3, 1) << QDate(2015, 4, 30);
        QTest::newRow("6º") << 6 << 2015 << QDate(2015, 11, 1) << QDate(2015, 12, 31);
    }

    void janelaBimestre()
    {
        QFETCH(int, bimestre);
        QFETCH(int, ano);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QCOMPARE(RelatorioAnexoIII::janela(bimestre, ano), std::make_pair(inicio, fim));
    }

    void anexoIII()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoIII::gera(m_conexao, 2, 2015, dialogo);
        // Index 0 is the detail report and index 1 the bimester summary.
        QCOMPARE(res.relatorios.size(), 2);
        const Relatorio &r = res.relatorios.at(0);
        QCOMPARE(r.subtitulos(), QStringList{"2º Bimestre de 2015"});
        // The tax revenue (a level-2 code): goal 200 in March-April against
        // 940 collected (340 + 600); the year's goal 1000 against 1040.
        QCOMPARE(linha(r, QStringLiteral("1100.00.00.00")),
                 (QStringList{"1100.00.00.00", "RECEITA TRIBUTÁRIA", "1.000,00", "200,00", "940,00", "740,00"}));
        QCOMPARE(linha(r, QStringLiteral("1100.00.00.00"), 1), (QStringList{"", "", "", "1.000,00", "1.040,00", "40,00"}));
        // A code below level 2 finds nothing collected: it counts 0.
        QCOMPARE(linha(r, QStringLiteral("1112.04.00.00")),
                 (QStringList{"1112.04.00.00", "IRRF", "500,00", "250,00", "0,00", "(250,00)"}));
        QCOMPARE(linha(r, QStringLiteral("1112.04.00.00"), 1), (QStringList{"", "", "", "500,00", "0,00", "(500,00)"}));
        // The caption row prints no amounts.
        QCOMPARE(linha(r, QStringLiteral("000.00.00.00")), (QStringList{"000.00.00.00", "RECEITAS", "", "", "", ""}));
        // The total rows follow the same pattern as the code rows: the bimester figures first,
        // then the year figures on the next row (1040 - 1500 = -460).
        QCOMPARE(linha(r, QStringLiteral("Total ..................")).mid(2),
                 (QStringList{"1.500,00", "450,00", "940,00", "490,00"}));
        QCOMPARE(linha(r, QStringLiteral("Total .................."), 1).mid(3),
                 (QStringList{"1.500,00", "1.040,00", "(460,00)"}));

        // The summary: bimester 1 (from 2 January) fell 100 short of its
        // goal, bimester 2 exceeded its own by 430.
        const Relatorio &resumo = res.relatorios.at(1);
        // The summary columns are goal, collected, difference and accumulated difference. Bimester
        // 2 accumulates -100 + 430 = 330, and the total row adds the goals (200 + 450 = 650) and
        // the collections (100 + 880 = 980).
        QCOMPARE(linha(resumo, QStringLiteral("1º Bimestre")),
                 (QStringList{"1º Bimestre", "200,00", "100,00", "(100,00)", "(100,00)"}));
        QCOMPARE(linha(resumo, QStringLiteral("2º Bimestre")),
                 (QStringList{"2º Bimestre", "450,00", "880,00", "430,00", "330,00"}));
        QCOMPARE(linha(resumo, QStringLiteral("Total .....")).mid(1),
                 (QStringList{"650,00", "980,00", "330,00", "330,00"}));
        // Run again: the accumulated difference starts over.
        const ResultadoRelatorio outra = RelatorioAnexoIII::gera(m_conexao, 1, 2015, dialogo);
        QCOMPARE(linha(outra.relatorios.at(1), QStringLiteral("1º Bimestre")),
                 (QStringList{"1º Bimestre", "200,00", "100,00", "(100,00)", "(100,00)"}));
        QCOMPARE(outra.relatorios.at(0).subtitulos(), QStringList{"1º Bimestre de 2015"});
    }

    void anexoIV()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoIV::gera(
            m_conexao, periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015")), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.subtitulos(), QStringList{"01/03/2015 até 31/03/2015"});
        // Credits 500 and debits 200 before, 70 entered: S = 370 under the
        // last column; debits exceeding credits by 50: under the one before.
        QCOMPARE(linha(r, QStringLiteral("CONSIGNAÇÕES")),
                 (QStringList{"CONSIGNAÇÕES", "500,00", "200,00", "70,00", "0,00", "", "370,00"}));
        QCOMPARE(linha(r, QStringLiteral("DEPÓSITOS")),
                 (QStringList{"DEPÓSITOS", "200,00", "250,00", "0,00", "0,00", "50,00", ""}));
        QCOMPARE(linha(r, QStringLiteral("OUTRA CONTA")).first(), QStringLiteral("<sem a linha OUTRA CONTA>"));
        // The totals add the rows: 500 + 200 = 700 and 200 + 250 = 450. Each balance column totals
        // only the rows that fill it.
        QCOMPARE(linha(r, QStringLiteral("Total Geral")).mid(1),
                 (QStringList{"700,00", "450,00", "70,00", "0,00", "50,00", "370,00"}));
    }

    void anexoV()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoV::gera(m_conexao, 3, 2015, dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.subtitulos(), QStringList{"Março/2015"});
        // Only one group is printed, the budget unit; each element takes two rows.
        QCOMPARE(linhas(r, Relatorio::TipoItem::InicioGrupo), QStringList{"0102001  FUNDO MUNICIPAL DE SAÚDE"});
        // Material: credit 1000 + 200 - 50 + 100; committed 650 in March
        // (400 - 100 + 250) and 950 in the year; paid 300 + 150.
        QCOMPARE(linha(r, QStringLiteral("3.3.90.30.00")),
                 (QStringList{"3.3.90.30.00", "MATERIAL DE CONSUMO", "1.250,00", "550,00", "850,00", "400,00"}));
        QCOMPARE(linha(r, QStringLiteral("3.3.90.30.00"), 1), (QStringList{"", "", "", "450,00", "450,00", "0,00"}));
        // Works: a credit opened in March, only a reservation against it.
        QCOMPARE(linha(r, QStringLiteral("4.4.90.51.00")),
                 (QStringList{"4.4.90.51.00", "OBRAS E INSTALAÇÕES", "500,00", "0,00", "0,00", "500,00"}));
        // The second row of the works element shows only the 80 reservation, in its last column.
        QCOMPARE(linha(r, QStringLiteral("4.4.90.51.00"), 1), (QStringList{"", "", "", "0,00", "0,00", "80,00"}));
        QCOMPARE(linha(r, QStringLiteral("TOTAL GERAL")).mid(2), (QStringList{"1.750,00", "550,00", "850,00", "900,00"}));
        // The totals add both elements: 1250 + 500 = 1750 for credit, and 80 for the reserved
        // amount.
        QCOMPARE(linha(r, QStringLiteral("TOTAL GERAL"), 1).mid(3), (QStringList{"450,00", "450,00", "80,00"}));
    }

    void anexoVIGrade_data()
    {
        using V = RelatorioAnexoVI;
        // The measure values are the RelatorioAnexoVI enumerators, used as indices into the
        // measures array.
        QTest::addColumn<QList<int>>("medidas"); // pairs: measure, amount
        QTest::addColumn<QList<int>>("esperado"); // A Pagar do Mês, A Pagar do Ano, Saldo Disponível
        QTest::newRow("nada liquidado no mês") << QList<int>{V::EmpAcu, 500, V::EmpPagMes, 100, V::EmpPagAcu, 100}
                                               << QList<int>{0, 400, 500};
        // With partial liquidation, the month's amount to pay is 300 + 50 - 100 - 20 = 230, and
        // the year's is the 500 committed. With no payment of the year counted, the available
        // balance is 1000 - 500.
        QTest::newRow("liquidado e pago em parte") << QList<int>{V::EmpAcu, 500, V::EmpLiqMes, 300, V::SubLiqMes, 50,
                                                                 V::EmpPagMes, 100, V::SubPagMes, 20}
                                                   << QList<int>{230, 500, 500};
        // The sign of the annulment changes the available balance (1000 - 500 + 100 = 600 against
        // 400). The year's amount to pay, however, is 250 in both rows.
        QTest::newRow("anulação negativa") << QList<int>{V::EmpAcu, 500, V::EmpAnuAcu, -100, V::EmpPagAcu, 150}
                                           << QList<int>{0, 250, 600};
        QTest::newRow("anulação positiva") << QList<int>{V::EmpAcu, 500, V::EmpAnuAcu, 100, V::SubPagAcu, 150}
                                           << QList<int>{0, 250, 400};
    }

    void anexoVIGrade()
    {
        QFETCH(QList<int>, medidas);
        QFETCH(QList<int>, esperado);
        // Every measure not named in the data row keeps its default Moeda value.
        std::array<Moeda, RelatorioAnexoVI::Medidas> m{};
        for (int i = 0; i < medidas.size(); i += 2)
            m[size_t(medidas[i])] = Moeda(medidas[i + 1]);
        const auto g = RelatorioAnexoVI::grade(Moeda(1000), m);
        QCOMPARE(g[9], Moeda(esperado[0]));
        QCOMPARE(g[14], Moeda(esperado[1]));
        QCOMPARE(g[4], Moeda(esperado[2]));
        // Cell 3 of the grid must always equal the appropriation passed in, whatever the measures
        // are.
        QCOMPARE(g[3], Moeda(1000));
    }

    void anexoVI()
    {
        DialogoGravador dialogo;
        QList<int> passos;
        const ResultadoRelatorio res =
            RelatorioAnexoVI::gera(m_conexao, 3, 2015, dialogo, [&](int p, int total) { passos << p * 100 + total; });
        QCOMPARE(passos.size(), 16);
        QCOMPARE(passos.last(), 1616);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(linhas(r, Relatorio::TipoItem::InicioGrupo),
                 (QStringList{"0102001  FUNDO MUNICIPAL DE SAÚDE", "10.301.0010.1001.0000  CONSTRUÇÃO DO POSTO",
                              "10.301.0010.2001.0001  MANUTENÇÃO DA SAÚDE"}));
        // Appropriation 10: credit 1000, +100 and -50 in March (+200 in
        // February); committed 650 and 950 with 100 annulled; liquidated 300
        // (commitment) + 250 (sub-commitments) in March; paid 450.
        QCOMPARE(linha(r, QStringLiteral("Dotação 10")),
                 (QStringList{"Dotação 10", "1.000,00", "100,00", "-50,00", "1.250,00", "400,00"}));
        QCOMPARE(linha(r, QStringLiteral("Dotação 10"), 1), (QStringList{"", "650,00", "550,00", "-100,00", "450,00", "100,00"}));
        QCOMPARE(linha(r, QStringLiteral("Dotação 10"), 2), (QStringList{"", "950,00", "550,00", "-100,00", "450,00", "400,00"}));
        // Appropriation 11: only a reservation; nothing liquidated, nothing to pay this month.
        QCOMPARE(linha(r, QStringLiteral("Dotação 11"), 1), (QStringList{"", "80,00", "0,00", "0,00", "0,00", "0,00"}));
        // The totals add each measure.
        QCOMPARE(linha(r, QStringLiteral("TOTAL GERAL"), 1).mid(1),
                 (QStringList{"1.000,00", "600,00", "-50,00", "1.750,00", "820,00"}));
        // The month row of the totals adds appropriation 10's 650 committed to appropriation 11's
        // 80 reservation, giving 730.
        QCOMPARE(linha(r, QStringLiteral("TOTAL GERAL"), 2).mid(1),
                 (QStringList{"730,00", "550,00", "-100,00", "450,00", "100,00"}));
        QCOMPARE(linha(r, QStringLiteral("TOTAL GERAL"), 3).mid(1),
                 (QStringList{"1.030,00", "550,00", "-100,00", "450,00", "480,00"}));
    }

    void anexoVIIIDiferencas_data()
    {
        QTest::addColumn<int>("previsto");
        QTest::addColumn<int>("atual");
        QTest::addColumn<QString>("menos");
        QTest::addColumn<QString>("mais");
        // A shortfall fills the first difference and an excess the second; equal amounts leave
        // both blank. For deductions, -60 against -50 is the excess -10, and -20 against -50 the
        // shortfall -30.
        QTest::newRow("abaixo da previsão") << 100 << 80 << "20,00" << "";
        QTest::newRow("acima da previsão") << 100 << 130 << "" << "30,00";
        QTest::newRow("igual") << 100 << 100 << "" << "";
        QTest::newRow("dedução além") << -50 << -60 << "" << "-10,00";
        QTest::newRow("dedução aquém") << -50 << -20 << "-30,00" << "";
        // With no forecast, the 40 collected goes into the shortfall column as -40.
        QTest::newRow("sem previsão") << 0 << 40 << "-40,00" << "";
    }

    void anexoVIIIDiferencas()
    {
        QFETCH(int, previsto);
        QFETCH(int, atual);
        QFETCH(QString, menos);
        QFETCH(QString, mais);
        const auto d = RelatorioAnexoVIII::diferencas(Moeda(previsto), Moeda(atual));
        QCOMPARE(d.DIFMENOS, menos);
        QCOMPARE(d.DIFMAIS, mais);
    }

    void anexoVIIITotais_data()
    {
        QTest::addColumn<int>("previsto");
        QTest::addColumn<int>("atual");
        QTest::addColumn<QString>("mais");
        QTest::addColumn<QString>("menos");
        // For the totals, the side with no difference holds the literal text "0.00" instead of
        // staying blank.
        QTest::newRow("acima") << 1000 << 1200 << "200,00" << "0.00";
        QTest::newRow("abaixo") << 1000 << 900 << "0.00" << "100,00";
        QTest::newRow("igual") << 1000 << 1000 << "0.00" << "0.00";
    }

    void anexoVIIITotais()
    {
        QFETCH(int, previsto);
        QFETCH(int, atual);
        QFETCH(QString, mais);
        QFETCH(QString, menos);
        const auto d = RelatorioAnexoVIII::diferencasTotais(Moeda(previsto), Moeda(atual));
        QCOMPARE(d.DIFMAIS, mais);
        QCOMPARE(d.DIFMENOS, menos);
    }

    void anexoVIII()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoVIII::gera(
            m_conexao, periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015")), dialogo);
        const Relatorio &r = res.relatorios.first();
        // In the grid, column 4 takes the excess and column 5 the shortfall. IPTU's 400 against
        // 1000 leaves 600 in the shortfall column, while FUNDEB's -10 excess lands in column 4.
        QCOMPARE(linha(r, QStringLiteral("IPTU")), (QStringList{"IPTU", "1.000,00", "300,00", "400,00", "", "600,00"}));
        QCOMPARE(linha(r, QStringLiteral("(-) DEDUÇÃO FUNDEB")),
                 (QStringList{"(-) DEDUÇÃO FUNDEB", "-50,00", "-60,00", "-60,00", "-10,00", ""}));
        // The total row has an empty first cell. Its 940 collected against 1450 gives 510 in the
        // shortfall column and "0.00" in the excess column.
        QCOMPARE(linha(r, QStringLiteral("TOTAIS")), (QStringList{"", "1.450,00", "840,00", "940,00", "0.00", "510,00"}));
    }

    void anexoIXTexto_data()
    {
        QTest::addColumn<QString>("cfpro");
        QTest::addColumn<QString>("texto");
        // A functional code ending in .0000 takes the first text. A code ending in .0001, or one
        // with only three parts, takes the second.
        QTest::newRow("sem ação") << "10.301.0010.1001.0000" << "PROJETO";
        QTest::newRow("com ação") << "10.301.0010.2001.0001" << "AÇÃO";
        QTest::newRow("código curto") << "10.301.0010" << "AÇÃO";
    }

    void anexoIXTexto()
    {
        QFETCH(QString, cfpro);
        QFETCH(QString, texto);
        QCOMPARE(RelatorioAnexoIX::textoFuncional(cfpro, QStringLiteral("PROJETO"), QStringLiteral("AÇÃO")), texto);
    }

    void anexoIX()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoIX::gera(
            m_conexao, periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015")), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.subtitulos(), QStringList{"Março/2015"});
        // The groups run from organ through unit and location down to the two functional codes.
        // Their labelled totals close in reverse order, with one functional total for each
        // functional group.
        QCOMPARE(linhas(r, Relatorio::TipoItem::InicioGrupo),
                 (QStringList{"01  PODER EXECUTIVO", "0102  SECRETARIA DE SAÚDE", "0102001  FUNDO MUNICIPAL DE SAÚDE",
                              "10.301.0010.1001.0000  CONSTRUÇÃO DO POSTO", "10.301.0010.2001.0001  ATENÇÃO BÁSICA"}));
        // The credit opened in March is extra-budgetary authorisation; the
        // budget one carries its supplements up to the period's end.
        QCOMPARE(linha(r, QStringLiteral("4.4.90.51.00")),
                 (QStringList{"4.4.90.51.00", "OBRAS E INSTALAÇÕES", "0,00", "500,00", "500,00", "80,00", "420,00"}));
        QCOMPARE(linha(r, QStringLiteral("3.3.90.30.00")),
                 (QStringList{"3.3.90.30.00", "MATERIAL DE CONSUMO", "1.250,00", "0,00", "1.250,00", "850,00", "400,00"}));
        // The budget total adds the two elements: 1250 + 500 = 1750 authorised, 850 + 80 = 930
        // realised and 400 + 420 = 820 left.
        QCOMPARE(linha(r, QStringLiteral("Total Orçamentário")).mid(2),
                 (QStringList{"1.250,00", "500,00", "1.750,00", "930,00", "820,00"}));
        QCOMPARE(linhas(r, Relatorio::TipoItem::Rotulada),
                 (QStringList{"Total Funcional (Projeto/Atividade)", "Total Funcional (Projeto/Atividade)", "Total Local",
                              "Total Unidade", "Total Orgão", "Total Orçamentário"}));
    }

    void anexoXI()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoXI::gera(m_conexao, 3, 2015, QDate(2015, 4, 6), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC-11"));
        QCOMPARE(r.titulo(), QStringLiteral("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"));
        QCOMPARE(r.subtitulos(), QStringList{"Março/2015"});
        // Appropriation 10: 1000 + 50 in March (+200 before); committed 550
        // in March (annulment included), 850 in all; paid 450.
        QCOMPARE(linha(r, QStringLiteral("2001"), 0, 2),
                 (QStringList{"10", "0010", "2001", "3.3.90.30.00", "1.000,00", "50,00", "250,00", "1.250,00", "550,00",
                              "850,00", "400,00", "450,00", "450,00", "400,00"}));
        QCOMPARE(linha(r, QStringLiteral("TOTAL GERAL")).mid(4),
                 (QStringList{"1.000,00", "550,00", "750,00", "1.750,00", "630,00", "930,00", "820,00", "450,00", "450,00",
                              "480,00"}));
        // The date passed to gera is printed as a text line with the weekday and the month name.
        QVERIFY(linhas(r, Relatorio::TipoItem::Texto).contains(QStringLiteral("SÃO JOÃO, segunda-feira, 6 de abril de 2015")));
        QCOMPARE(r.assinaturas().size(), 2);
        QCOMPARE(r.assinaturas().at(1).nome, QStringLiteral("JOSÉ PREFEITO"));
    }

    void anexosComLinhasDeDezembro()
    {
        // December accumulates the whole year: April's supplement and commitment count.
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoXI::gera(m_conexao, 12, 2015, QDate(2016, 1, 6), dialogo);
        // mid(4, 6) keeps the six columns after the four identifying ones.
        QCOMPARE(linha(res.relatorios.first(), QStringLiteral("TOTAL GERAL")).mid(4, 6),
                 (QStringList{"1.000,00", "0,00", "1.749,00", "2.749,00", "0,00", "1.929,00"}));
    }
};

QTEST_MAIN(TesteAnexosOrcamentarios)
#include "tst_anexosorcamentarios.moc"
