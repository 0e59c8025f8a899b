#include "accounting/DemoBalancete.h"

#include "accounting/DemoMunicipio.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Transacao.h"

#include <QDate>
#include <QVariant>

using namespace Demo;

namespace {

void executa(Transacao &t, const QString &sql, const QVariantList &parametros = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    q.executa();
}

void conta(Transacao &t, const QString &balco, const QString &titco, const char *dc)
{
    executa(t, QStringLiteral("UPDATE OR INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES (?, ?, ?) MATCHING (BALCO)"),
            {balco, titco.left(100), QString::fromLatin1(dc)});
}

struct Conta
{
    const char *balco, *titco, *dc;
};

const Conta PLANO[] = {
    {"21", "DESPESA ORÇAMENTÁRIA", "D"},
    {"211", "DESPESA EMPENHADA", "D"},
    {"2111", "DESPESA EMPENHADA POR FUNÇÃO", "D"},
    {"22", "RECEITA ORÇAMENTÁRIA", "C"},
    {"221", "RECEITA REALIZADA", "C"},
    {"2211", "RECEITAS CORRENTES", "C"},
    {"221101", "RECEITA TRIBUTÁRIA", "C"},
    {"221102", "RECEITA DE CONTRIBUIÇÕES", "C"},
    {"221103", "RECEITA PATRIMONIAL", "C"},
    {"221104", "RECEITA AGROPECUÁRIA", "C"},
    {"221105", "RECEITA INDUSTRIAL", "C"},
    {"221106", "RECEITA DE SERVIÇOS", "C"},
    {"221107", "TRANSFERÊNCIAS CORRENTES", "C"},
    {"221109", "OUTRAS RECEITAS CORRENTES", "C"},
    {"2212", "RECEITAS DE CAPITAL", "C"},
    {"221201", "RECEITAS DE CAPITAL", "C"},
    {"2219", "DEDUÇÕES DA RECEITA", "C"},
    {"221901", "DEDUÇÕES DA RECEITA", "C"},
    {"23", "DESPESA EXTRA-ORÇAMENTÁRIA", "D"},
    {"231", "RESTOS A PAGAR (PAGAMENTO)", "D"},
    {"231101", "RESTOS A PAGAR PAGOS", "D"},
    {"232", "EMPENHOS A PAGAR (PAGAMENTO)", "D"},
    {"232101", "EMPENHOS PAGOS", "D"},
    {"233", "DEPÓSITOS (PAGAMENTO)", "D"},
    {"234", "OUTRAS OPERAÇÕES (PAGAMENTO)", "D"},
    {"24", "RECEITA EXTRA-ORÇAMENTÁRIA", "C"},
    {"241", "RESTOS A PAGAR (INSCRIÇÃO)", "C"},
    {"241101", "RESTOS A PAGAR INSCRITOS", "C"},
    {"242", "EMPENHOS A PAGAR", "C"},
    {"242101", "EMPENHOS A PAGAR", "C"},
    {"243", "DEPÓSITOS E RETENÇÕES", "C"},
    {"244", "OUTRAS OPERAÇÕES", "C"},
    {"25", "DISPONÍVEL", "D"},
    {"251", "DISPONÍVEL", "D"},
    {"251101", "CAIXA", "D"},
    {"251102", "BANCOS CONTA MOVIMENTO", "D"},
    {"251103", "BANCOS APLICAÇÕES FINANCEIRAS", "D"},
    {"251104", "OUTROS BANCOS E CORRESPONDENTES", "D"},
    {"251105", "VINCULADO EM C/C BANCÁRIAS", "D"},
    {"26", "SALDOS DO EXERCÍCIO ANTERIOR", "C"},
    {"261101", "SALDOS DO EXERCÍCIO ANTERIOR", "C"},
};

const char *const FUNCOES[] = {
    "LEGISLATIVA",    "JUDICIÁRIA",         "ESSENCIAL À JUSTIÇA", "ADMINISTRAÇÃO",       "DEFESA NACIONAL",
    "SEGURANÇA PÚBLICA", "RELAÇÕES EXTERIORES", "ASSISTÊNCIA SOCIAL", "PREVIDÊNCIA SOCIAL", "SAÚDE",
    "TRABALHO",       "EDUCAÇÃO",           "CULTURA",             "DIREITOS DA CIDADANIA", "URBANISMO",
    "HABITAÇÃO",      "SANEAMENTO",         "GESTÃO AMBIENTAL",    "CIÊNCIA E TECNOLOGIA", "AGRICULTURA",
    "ORGANIZAÇÃO AGRÁRIA", "INDÚSTRIA",     "COMÉRCIO E SERVIÇOS", "COMUNICAÇÕES",        "ENERGIA",
    "TRANSPORTE",     "DESPORTO E LAZER",   "ENCARGOS ESPECIAIS"};

// Entries per entity, day, account and kind from `origem` (columns EMPRESA,
// DATAE, BALCO, IE, VALOR): a positive VALOR is a debit, a negative one a
// credit, each row on its own side.
void lanca(Transacao &t, const QString &origem, const QVariantList &parametros = {})
{
    executa(t,
            QStringLiteral("INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, TITCO, IE, DEBIT, CREDI) "
                           "SELECT X.EMPRESA, X.DATAE, X.BALCO, P.TITCO, X.IE, "
                           "SUM(IIF(X.VALOR >= 0, X.VALOR, 0)), SUM(IIF(X.VALOR < 0, -X.VALOR, 0)) "
                           "FROM (%1) X JOIN CONPLA P ON P.BALCO = X.BALCO "
                           "GROUP BY X.EMPRESA, X.DATAE, X.BALCO, P.TITCO, X.IE")
                .arg(origem),
            parametros);
}

// The revenue class of a budget revenue code.
const char *const CLASSE_RECEITA =
    "CAST(CASE WHEN R.CODRE LIKE '11%' OR R.CODRE LIKE '71%' THEN '221101' "
    "WHEN R.CODRE LIKE '12%' OR R.CODRE LIKE '72%' THEN '221102' "
    "WHEN R.CODRE LIKE '13%' OR R.CODRE LIKE '73%' THEN '221103' "
    "WHEN R.CODRE LIKE '14%' OR R.CODRE LIKE '74%' THEN '221104' "
    "WHEN R.CODRE LIKE '15%' OR R.CODRE LIKE '75%' THEN '221105' "
    "WHEN R.CODRE LIKE '16%' OR R.CODRE LIKE '76%' THEN '221106' "
    "WHEN R.CODRE LIKE '17%' OR R.CODRE LIKE '77%' THEN '221107' "
    "WHEN R.CODRE LIKE '1%' OR R.CODRE LIKE '7%' THEN '221109' "
    "WHEN R.CODRE LIKE '2%' OR R.CODRE LIKE '8%' THEN '221201' "
    "ELSE '221901' END AS VARCHAR(6))";

// The cash account of a bank account by its own-chart account.
const char *const CLASSE_CAIXA =
    "CAST(CASE WHEN C.BALCO LIKE '3111%' THEN '251101' WHEN C.BALCO LIKE '3112%' THEN '251102' "
    "WHEN C.BALCO LIKE '3113%' THEN '251103' WHEN C.BALCO LIKE '3121%' THEN '251105' "
    "ELSE '251104' END AS VARCHAR(6))";

}

void DemoBalancete::gera(ConexaoFirebird &conexao, const Municipio &m)
{
    Transacao t(conexao);
    for (const Conta &c : PLANO)
        conta(t, QString::fromLatin1(c.balco), QString::fromUtf8(c.titco), c.dc);
    for (int f = 1; f <= 28; ++f)
        conta(t, QStringLiteral("2111%1").arg(f, 2, 10, QLatin1Char('0')),
              QStringLiteral("DESPESA EMPENHADA - ") + QString::fromUtf8(FUNCOES[f - 1]), "D");

    // Each extra-budgetary pair (revenue and the expense that pays it on)
    // an account of its own, and its revenue a code of its own named after
    // it. The carried-over commitments keep their accounts.
    int n = 0;
    for (const FichaReceita &r : m.receitas) {
        if (!r.extra)
            continue;
        ++n;
        const bool deposito = r.balcoTce.startsWith(QLatin1String("2188"));
        const QString balco = (deposito ? QStringLiteral("243") : QStringLiteral("244"))
                              + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        const QString codre = QStringLiteral("5%1.00.00.00").arg(n, 3, 10, QLatin1Char('0'));
        conta(t, balco, r.nome, "C");
        executa(t, QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES (?, ?, 'N') "
                                  "MATCHING (CODRE)"),
                {codre, r.nome.left(60)});
        executa(t, QStringLiteral("UPDATE DESDIS SET BALCO = ? WHERE EXTRA = 'S' AND BALCO = '212101' "
                                  "AND FICHA_EXTRA = (SELECT FICHA_EXTRA FROM RECDIS WHERE FICHA = ?)"),
                {balco, r.ficha});
        executa(t, QStringLiteral("UPDATE RECDIS SET BALCO = ?, CODRE = ? WHERE FICHA = ? AND EXTRA = 'S' "
                                  "AND BALCO = '212101'"),
                {balco, codre, r.ficha});
    }

    // Budget receipts on their revenue class.
    lanca(t, QStringLiteral("SELECT R.EMPRESA, E.DTLAN AS DATAE, %1 AS BALCO, 1 AS IE, -E.VAREC AS VALOR "
                            "FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EXTRA = 'N'")
                 .arg(QLatin1StringView(CLASSE_RECEITA)));
    // Budget commitments by function, against the commitments payable.
    const QString empenhos = QStringLiteral(
        "SELECT F.EMPRESA, D.DATAE, %1 AS BALCO, 1 AS IE, %2 AS VALOR FROM DESPES D "
        "JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.EXTRA = 'N' AND CHAR_LENGTH(F.FUNCAO) = 2");
    lanca(t, empenhos.arg(QStringLiteral("CAST('2111' || F.FUNCAO AS VARCHAR(6))"), QStringLiteral("D.VADEM")));
    lanca(t, empenhos.arg(QStringLiteral("CAST('242101' AS VARCHAR(6))"), QStringLiteral("-D.VADEM")));
    // Payments: of the year's commitments, and of the carried-over ones.
    lanca(t, QStringLiteral("SELECT F.EMPRESA, V.DTPAG AS DATAE, CAST('232101' AS VARCHAR(6)) AS BALCO, 1 AS IE, "
                            "V.VAPAG AS VALOR FROM VIEWVAPAG V JOIN DESDIS F ON F.FICHA = V.FICHA "
                            "WHERE F.EXTRA = 'N'"));
    lanca(t, QStringLiteral("SELECT F.EMPRESA, V.DTPAG AS DATAE, CAST('231101' AS VARCHAR(6)) AS BALCO, 1 AS IE, "
                            "V.VAPAG AS VALOR FROM VIEWVAPAG V JOIN DESDIS F ON F.FICHA = V.FICHA "
                            "WHERE F.EXTRA = 'S' AND F.BALCO LIKE '3211%'"));
    // The cash book on the cash accounts; its opening balances of 1 January
    // (kind 36) against the balances of the year before.
    const QDate inicio = m.inicioAno();
    lanca(t,
          QStringLiteral("SELECT C.EMPRESA, O.DTLAN AS DATAE, %1 AS BALCO, "
                         "IIF(O.DTLAN = ? AND O.NOME = 'SALDO ANTERIOR', 36, 1) AS IE, "
                         "COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0) AS VALOR "
                         "FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA WHERE C.BALCO IS NOT NULL")
              .arg(QLatin1StringView(CLASSE_CAIXA)),
          {inicio});
    lanca(t,
          QStringLiteral("SELECT C.EMPRESA, O.DTLAN AS DATAE, CAST('261101' AS VARCHAR(6)) AS BALCO, 36 AS IE, "
                         "COALESCE(O.DEBIT, 0) - COALESCE(O.CREDI, 0) AS VALOR "
                         "FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA "
                         "WHERE C.BALCO IS NOT NULL AND O.DTLAN = ? AND O.NOME = 'SALDO ANTERIOR'"),
          {inicio});
    // At the year's end what was committed and not paid is carried over.
    const QString inscritos = QStringLiteral(
        "SELECT Y.EMPRESA, CAST(? AS DATE) AS DATAE, CAST('%1' AS VARCHAR(6)) AS BALCO, 1 AS IE, "
        "%2 SUM(Y.VALOR) AS VALOR FROM ("
        "SELECT F.EMPRESA, D.VADEM AS VALOR FROM DESPES D JOIN DESDIS F ON F.FICHA = D.FICHA "
        "WHERE F.EXTRA = 'N' AND CHAR_LENGTH(F.FUNCAO) = 2 "
        "UNION ALL SELECT F.EMPRESA, -V.VAPAG FROM VIEWVAPAG V JOIN DESDIS F ON F.FICHA = V.FICHA "
        "WHERE F.EXTRA = 'N' AND CHAR_LENGTH(F.FUNCAO) = 2) Y GROUP BY Y.EMPRESA");
    const QDate fimAno(m.ano, 12, 31);
    lanca(t, inscritos.arg(QStringLiteral("242101"), QString()), {fimAno});
    lanca(t, inscritos.arg(QStringLiteral("241101"), QStringLiteral("-")), {fimAno});
    t.commit();
}
