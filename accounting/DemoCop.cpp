#include "accounting/DemoCop.h"

#include "accounting/DemoEstado.h"
#include "accounting/DemoGravador.h"
#include "accounting/DemoMunicipio.h"

#include <QDate>
#include <QVariant>

using namespace Demo;

namespace {

// Keys of the rows written here (appropriations, decrees).
constexpr int FICHA_EXTRAORDINARIA = 5001;

struct Conta
{
    const char *balco;
    const char *titco;
    const char *dc;
};

// Synthetic accounts of the own chart (ending in "00"), one per group of the
// analytic accounts the modules post to.
const Conta SINTETICAS[] = {{"111100", "RECEITA ORÇAMENTÁRIA", "C"},
                            {"121100", "DESPESA ORÇAMENTÁRIA", "D"},
                            {"122100", "CRÉDITO ORÇAMENTÁRIO", "C"},
                            {"212100", "CONSIGNAÇÕES", "C"},
                            {"311100", "DISPONÍVEL EM CAIXA", "D"},
                            {"311200", "DISPONÍVEL EM BANCOS", "D"},
                            {"311300", "APLICAÇÕES FINANCEIRAS", "D"},
                            {"321100", "RESTOS A PAGAR", "C"}};
// Analytic accounts of the ledger's entries below.
const Conta ANALITICAS[] = {{"111101", "RECEITA REALIZADA", "C"},
                            {"121101", "DESPESA EMPENHADA", "D"},
                            {"121102", "DESPESA PAGA", "D"},
                            {"122101", "CRÉDITO EMPENHADO", "C"}};
// Inserted in March by the prefeitura.
const Conta NOVA_EM_MARCO = {"311203", "BANCOS CONTAS VINCULADAS - CONVÊNIOS", "D"};

QString texto(const char *s)
{
    return QString::fromUtf8(s);
}

// One entry per entity and day of a module: the debit account takes the
// day's positive amounts on its debit and the reversals on its credit; the
// credit account the reverse. `origem` gives EMPRESA, DATAE and VALOR.
void lancamentos(DemoGravador &g, const char *debito, const char *credito, const QString &origem)
{
    for (const auto &[conta, lado] : {std::pair{debito, 0}, std::pair{credito, 1}}) {
        const QString positivo = QStringLiteral("SUM(IIF(O.VALOR >= 0, O.VALOR, 0))");
        const QString negativo = QStringLiteral("SUM(IIF(O.VALOR < 0, -O.VALOR, 0))");
        g.executa(QStringLiteral("INSERT INTO CONDIA (EMPRESA, DATAE, BALCO, TITCO, IE, DEBIT, CREDI) "
                                 "SELECT O.EMPRESA, O.DATAE, P.BALCO, P.TITCO, 0, %1, %2 FROM (%3) O "
                                 "JOIN CONPLA P ON P.BALCO = '%4' GROUP BY O.EMPRESA, O.DATAE, P.BALCO, P.TITCO")
                      .arg(lado == 0 ? positivo : negativo, lado == 0 ? negativo : positivo, origem,
                           QLatin1StringView(conta)));
    }
}

}

void DemoCop::gera(DemoEstado &e)
{
    DemoGravador &g = e.g;
    const Municipio &m = e.m;

    // Entities of kinds 5 and 6, each its own managing unit.
    g.insere("TABEMPRESA", "EMPRESA, NOME, CGC, TIPO, CODAUDESP",
             {11, QStringLiteral("AUTARQUIA MUNICIPAL DE TRÂNSITO DE SÃO JOÃO D'ALDEIA"), QStringLiteral("11.222.333/0001-81"),
              QStringLiteral("5"), 1105});
    g.insere("TABEMPRESA", "EMPRESA, NOME, CGC, TIPO, CODAUDESP",
             {12, QStringLiteral("EMPRESA MUNICIPAL DE URBANIZAÇÃO DE SÃO JOÃO D'ALDEIA"), QStringLiteral("22.333.444/0001-81"),
              QStringLiteral("6"), 1106});

    // Each entity is also a creditor of the municipality (DESFOR), as the
    // others are.
    const struct
    {
        int codif;
        const char *nome, *cnpj;
    } credores[] = {{5011, "AUTARQUIA MUNICIPAL DE TRÂNSITO DE SÃO JOÃO D'ALDEIA", "11.222.333/0001-81"},
                    {5012, "EMPRESA MUNICIPAL DE URBANIZAÇÃO DE SÃO JOÃO D'ALDEIA", "22.333.444/0001-81"}};
    for (const auto &c : credores)
        g.insere("DESFOR", "CODIF, NOME, INSMF, CODTIP, ENDER, NUMERO, COMPL, BAIRRO, CEP, CEPCI, UF, TELEF, AUDESP_NUMERO",
                 {c.codif, texto(c.nome), texto(c.cnpj), QStringLiteral("02"), QStringLiteral("RUA DO COMÉRCIO"),
                  QStringLiteral("100"), QVariant(), QStringLiteral("CENTRO"), QStringLiteral("56500-000"), m.nome,
                  QStringLiteral("PE"), QStringLiteral("(87) 3800-0000"), QString::fromLatin1(c.cnpj).remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'))});

    for (const Conta &c : SINTETICAS)
        g.insere("CONPLA", "BALCO, TITCO, D_C", {texto(c.balco), texto(c.titco), texto(c.dc)});
    for (const Conta &c : ANALITICAS) {
        g.insere("CONPLA", "BALCO, TITCO, D_C", {texto(c.balco), texto(c.titco), texto(c.dc)});
        for (const EntidadeDemo &x : m.entidades)
            g.insere("CONPLA_VORA", "EMPRESA, BALCO, TITCO, D_C, DT_INSERIR",
                     {x.codigo, texto(c.balco), texto(c.titco), texto(c.dc), m.cadastro()});
    }
    g.insere("CONPLA", "BALCO, TITCO, D_C",
             {texto(NOVA_EM_MARCO.balco), texto(NOVA_EM_MARCO.titco), texto(NOVA_EM_MARCO.dc)});
    g.insere("CONPLA_VORA", "EMPRESA, BALCO, TITCO, D_C, DT_INSERIR",
             {int(PREFEITURA), texto(NOVA_EM_MARCO.balco), texto(NOVA_EM_MARCO.titco), texto(NOVA_EM_MARCO.dc),
              QDate(m.ano, 3, 10)});

    // An appropriation of the prefeitura opened in March by an extraordinary
    // credit: a copy of its first ordinary appropriation without budget,
    // supplemented and then partly reduced.
    g.executa(QStringLiteral(
                  "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                  "PROJATIV, ACAO, CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, "
                  "FONGRUPO, DOTAC, CREDITO, TIPO, EXTRA, EXP_TCE, DT_INSERIR) "
                  "SELECT FIRST 1 %1, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, "
                  "CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, FONGRUPO, 0, 'EX', "
                  "TIPO, 'N', 'N', '10.03.%2' FROM DESDIS WHERE EMPRESA = %3 AND EXTRA = 'N' AND DOTAC > 0 "
                  "AND CREDITO IS NULL ORDER BY FICHA")
                  .arg(FICHA_EXTRAORDINARIA)
                  .arg(m.ano)
                  .arg(int(PREFEITURA)));
    g.insere("CADDECRETO", "DECRETO, LEI, DTLAN", {QStringLiteral("5001/%1").arg(m.ano), QVariant(), QDate(m.ano, 3, 10)});
    g.insere("DESALD", "FICHA, DECRETO, IE, DTLAN, VALOR",
             {FICHA_EXTRAORDINARIA, QStringLiteral("5001/%1").arg(m.ano), 1, QDate(m.ano, 3, 10),
              QVariant::fromValue(Moeda::deEscalado(qint64(50000) * e.escala * Moeda::ESCALA))});
    g.insere("DESALD", "FICHA, DECRETO, IE, DTLAN, VALOR",
             {FICHA_EXTRAORDINARIA, QStringLiteral("5001/%1").arg(m.ano), 2, QDate(m.ano, 3, 25),
              QVariant::fromValue(Moeda::deEscalado(qint64(-8000) * e.escala * Moeda::ESCALA))});

    // The daily ledger of the own chart, per entity and day, from the modules.
    lancamentos(g, "311201", "111101",
                QStringLiteral("SELECT R.EMPRESA, E.DTLAN AS DATAE, E.VAREC AS VALOR FROM RECEIT E "
                               "JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EXTRA = 'N'"));
    lancamentos(g, "121101", "122101",
                QStringLiteral("SELECT F.EMPRESA, D.DATAE, D.VADEM AS VALOR FROM DESPES D "
                               "JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.EXTRA = 'N'"));
    lancamentos(g, "121102", "311201",
                QStringLiteral("SELECT P.EMPRESA, P.DTLAN AS DATAE, P.VALOR FROM RATEIO_PAGAMENTO P"));
}
