#include "accounting/DemoPrevidencia.h"

#include "accounting/DemoMunicipio.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"
#include "shell/Transacao.h"

#include <QDate>
#include <QVariant>

namespace {

using namespace Demo;

struct ReceitaFundo
{
    int ficha;
    const char *codre;
    int milhares; // forecast of the year at scale 1
};

// Codes of the fund's budget-execution rows the catalogue lacks.
constexpr ReceitaFundo RECEITAS[] = {
    {7001, "1210.29.01.00", 600}, // employer's contribution
    {7002, "1210.46.01.00", 60},  // financial compensation between regimes
    {7003, "1321.00.11.00", 36},  // interest on the fund's investments
    {7004, "1920.00.00.00", 12},  // compensations
    {7005, "1922.99.00.00", 6},   // other refunds
    {7006, "2590.00.00.00", 24},  // other capital revenue
};

struct DespesaFundo
{
    int ficha, entidade;
    const char *codlo, *funcional, *natureza, *vincodigo;
    Gasto gasto;
    int milhares;
};

// Names of the levels of those codes (the year's placeholders "Receita ...").
const char *const NOMES[][2] = {
    {"1210.29.01.00", "Contribuição Patronal de Servidor Ativo Civil (RPPS)"},
    {"1210.46.01.00", "Compensação Financeira entre Regime Geral e RPPS"},
    {"1321.00.00.00", "Receita de Títulos de Renda"},
    {"1321.00.11.00", "Remuneração dos Investimentos do Regime Próprio"},
    {"1920.00.00.00", "Indenizações e Restituições"},
    {"1922.00.00.00", "Restituições"},
    {"1922.99.00.00", "Outras Restituições"},
    {"2500.00.00.00", "Outras Receitas de Capital"},
    {"2590.00.00.00", "Outras Receitas"},
};

constexpr DespesaFundo DESPESAS[] = {
    {7011, PREVIDENCIA, "0210001", "09.272.0014.2018", "3.3.90.47", "012", Gasto::Comum, 6},
    {7012, PREVIDENCIA, "0210001", "09.272.0014.2018", "4.5.90.63", "012", Gasto::Contrato, 12},
    // An education contract (the fund's training of its staff) whose
    // subfunction the table will not know.
    {7013, PREVIDENCIA, "0210001", "12.367.0014.2018", "3.3.90.39", "012", Gasto::Contrato, 6},
};
const char *const SUBFUNCAO_DESCONHECIDA = "367";


void executa(Transacao &t, const QString &sql, const QVariantList &parametros = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    q.executa();
}

// The sixteen prefixes of the accounting report and their names.
struct Grupo
{
    const char *prefixo, *nome;
};
constexpr Grupo GRUPOS[] = {
    {"31", "ATIVO FINANCEIRO"},          {"32", "PASSIVO FINANCEIRO"},
    {"33", "ATIVO PERMANENTE"},          {"34", "PASSIVO PERMANENTE"},
    {"35", "ATIVO COMPENSADO"},          {"36", "PASSIVO COMPENSADO"},
    {"37", "OUTROS ATIVOS"},             {"38", "OUTROS PASSIVOS"},
    {"41", "RECEITA ORÇAMENTÁRIA"},      {"42", "DESPESA ORÇAMENTÁRIA"},
    {"43", "MUTAÇÕES ATIVAS"},           {"44", "MUTAÇÕES PASSIVAS"},
    {"45", "INTERFERÊNCIAS ATIVAS"},     {"46", "INTERFERÊNCIAS PASSIVAS"},
    {"47", "ACRÉSCIMOS PATRIMONIAIS"},   {"48", "DECRÉSCIMOS PATRIMONIAIS"},
};

}

void DemoPrevidencia::acrescenta(Municipio &m)
{
    for (const ReceitaFundo &x : RECEITAS) {
        FichaReceita r{};
        r.ficha = x.ficha;
        r.entidade = PREVIDENCIA;
        r.codre = QString::fromLatin1(x.codre);
        r.vingrupo = QStringLiteral("100");
        r.vincodigo = QStringLiteral("012");
        r.coleta = Coleta::Mensal;
        r.previsao = milharesDoAno(m, x.milhares);
        m.receitas.append(r);
    }
    for (const DespesaFundo &x : DESPESAS)
        m.despesas.append(fichaDespesa(m, x.ficha, x.entidade, x.codlo, x.funcional, x.natureza, x.vincodigo, x.gasto,
                                       x.milhares));
}

void DemoPrevidencia::gera(ConexaoFirebird &conexao, int ano, int escala)
{
    Transacao t(conexao);
    executa(t, QStringLiteral("DELETE FROM TABSUBFUNCAO WHERE SUBFUNCAO = ? AND NOT EXISTS "
                              "(SELECT 1 FROM DESDIS D WHERE D.SUBFUNCAO = ? AND D.FICHA NOT BETWEEN 7000 AND 7099)"),
            {QString::fromLatin1(SUBFUNCAO_DESCONHECIDA), QString::fromLatin1(SUBFUNCAO_DESCONHECIDA)});

    for (const auto &n : NOMES)
        executa(t, QStringLiteral("UPDATE RECTAB SET NOMRE = ? WHERE CODRE = ? AND NOMRE STARTING WITH 'Receita '"),
                {QString::fromUtf8(n[1]), QString::fromLatin1(n[0])});

    const QString plano = QStringLiteral("UPDATE OR INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES (?, ?, ?) "
                                         "MATCHING (BALCO)");
    // A summary account another part of the demo opened keeps its title.
    const QString resumo = QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C) SELECT CAST(? AS VARCHAR(6)), "
                                          "CAST(? AS VARCHAR(100)), CAST(? AS CHAR(1)) FROM RDB$DATABASE "
                                          "WHERE NOT EXISTS (SELECT 1 FROM CONPLA C WHERE C.BALCO = ?)");
    const QString diario = QStringLiteral(
        "INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, TITCO, IE, DEBIT, CREDI) VALUES (?, ?, ?, ?, 0, ?, ?)");
    const auto valor = [escala](int centavos) { return QVariant::fromValue(Moeda::deEscalado(qint64(centavos) * escala * 100)); };
    const QVariant zero = QVariant::fromValue(Moeda());
    int k = 0;
    for (const Grupo &g : GRUPOS) {
        const QString p = QString::fromLatin1(g.prefixo);
        const QString nome = QString::fromUtf8(g.nome);
        // Debit nature: assets (odd second digit) ... variations of the
        // same parity as their balance-sheet side.
        const bool devedor = p.at(1).digitValue() % 2 == 1;
        const QString dc = devedor ? QStringLiteral("D") : QStringLiteral("C");
        for (const auto &[balco, titulo] : {std::pair{p + QStringLiteral("0000"), nome},
                                            std::pair{p + QStringLiteral("1000"), nome + QStringLiteral(" - RPPS")},
                                            std::pair{p + QStringLiteral("1100"), nome + QStringLiteral(" - FUNDO")}})
            executa(t, resumo, {balco, titulo, dc, balco});
        // Two analytic accounts; the second ends in 0 and is not a summary.
        const QString a1 = p + QStringLiteral("1150"), a2 = p + QStringLiteral("1160");
        executa(t, plano, {a1, nome + QStringLiteral(" - CONTA 50"), dc});
        executa(t, plano, {a2, nome + QStringLiteral(" - CONTA 60"), dc});
        ++k;
        for (int mes = 1; mes <= 12; ++mes) {
            const QDate dia(ano, mes, 15);
            const int base = 10000 * k + 137 * mes;
            // Mostly on the account's own side, with a movement back.
            const QVariant principal = valor(base), volta = valor(base / 10);
            executa(t, diario, {PREVIDENCIA, dia, a1, nome + QStringLiteral(" - CONTA 50"), devedor ? principal : volta,
                                devedor ? volta : principal});
            executa(t, diario, {PREVIDENCIA, dia, a2, nome + QStringLiteral(" - CONTA 60"),
                                devedor ? valor(base / 2) : zero, devedor ? zero : valor(base / 2)});
        }
    }
    // The result accounts: the balance sheet's credit in March and the
    // year's result a deficit in March, the other way in other months.
    executa(t, plano, {QStringLiteral("391101"), QStringLiteral("RESULTADO PATRIMONIAL DO RPPS"), QStringLiteral("C")});
    executa(t, plano, {QStringLiteral("491101"), QStringLiteral("RESULTADO DO EXERCÍCIO DO RPPS"), QStringLiteral("C")});
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate dia(ano, mes, QDate(ano, mes, 1).daysInMonth());
        const bool impar = mes % 2 == 1;
        executa(t, diario, {PREVIDENCIA, dia, QStringLiteral("391101"), QStringLiteral("RESULTADO PATRIMONIAL DO RPPS"),
                            impar ? zero : valor(4100 + mes), impar ? valor(5200 + mes) : zero});
        executa(t, diario, {PREVIDENCIA, dia, QStringLiteral("491101"), QStringLiteral("RESULTADO DO EXERCÍCIO DO RPPS"),
                            impar ? valor(3300 + mes) : zero, impar ? zero : valor(2900 + mes)});
    }
    t.commit();
}
