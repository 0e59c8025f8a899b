/*
 * Adds the fiscal-responsibility part of a demo year in three steps. acrescenta adds the SAAE's
 * own source, four revenue appropriations and seven personnel or benefit expense appropriations to
 * the town's registers before they are written. marca runs after the year is in the database and,
 * in one transaction, sets the source's class and the kinds the writers leave unset. grava writes
 * the revenue packet for the year and the year before, and the personnel packet, into the year's
 * folder. RECEITAS_LRF and DESPESAS_LRF drive both acrescenta and marca, so a row's ficha names
 * the same appropriation in both steps.
 */
#include "accounting/DemoLrf.h"

#include "accounting/DemoMunicipio.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Moeda.h"
#include "shell/PacoteDados.h"
#include "shell/Transacao.h"

namespace {

using Tipo = PacoteDados::Tipo;

// Month names without accents. They are the names of the revenue packet's twelve money columns, in
// order, so MESES[mes - 1] turns a month number from 1 to 12 into its column.
const char *const MESES[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",    "MAIO",     "JUNHO",
                             "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO",  "NOVEMBRO", "DEZEMBRO"};

// One default row of the revenue packet. An empty string in any field is stored as null through
// texto.
struct Linha
{
    const char *receita, *nome, *titulo, *id, *filtro, *tipo;
};

// The accounting system's default rows of the revenue file.
constexpr Linha LINHAS[] = {
    {"0100.00.00", "ADMINISTRACAO DIRETA", "VA", "00010", "", ""},
    {"0200.00.00", "ADMINISTRACAO INDIRETA", "TI", "00020", "+00030+00040+00050", ""},
    {"0300.00.00", "  Autarquias", "VA", "00030", "", ""},
    {"0400.00.00", "  Fundações Públicas", "VA", "00040", "", ""},
    {"0500.00.00", "  Empresas Públicas Dependentes", "VA", "00050", "", ""},
    {"0600.00.00", "  SubTotal", "TI", "00060", "+00010+00030+00040+00050", ""},
    {"0700.00.00", "(-) DEDUÇÕES", "TI", "00070", "", ""},
    {"1710.00.00", "  Receita Transf Intrag Adm Dir/Ind e Fund", "VA", "00080", "", "TI"},
    {"1210.29.00", "  Contrib Serv Reg Propr Previdência", "VA", "00090", "", ""},
    {"1210.46.00", "  Compensação Financ entre Reg Previdência", "VA", "00100", "", ""},
    {"1724.00.00", "  FUNDEF", "VA", "00110", "", "FU"},
    {"1900.00.00", "  Anulação de Restos a Pagar", "VA", "00120", "", "RP"},
    {"2000.00.00", "  Outras", "VA", "00130", "", "OD"},
    {"2100.00.00", "  SubTotal", "TI", "00140", "+00080+00090+00100+00110+00120+00130", ""},
    {"3000.00.00", "RECEITA CORRENTE LÍQUIDA", "TI", "00300", "00060+00140-", ""},
};

// An empty C string gives a null QVariant rather than an empty text, so blank columns of LINHAS
// stay null in the packet.
QVariant texto(const char *s)
{
    return *s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

// All columns are defined before any row is appended: three texts, the twelve months as money,
// then TITULO, ID and FILTRO. The rows from LINHAS leave every month unset, and only the two rows
// looked up below get amounts.
void gravaAnexo3(const QString &caminho, int ano)
{
    PacoteDados p(QStringLiteral("cdsAnexo3"));
    p.adicionaCampo(QStringLiteral("RECEITA"), Tipo::Texto, 10);
    p.adicionaCampo(QStringLiteral("NOME"), Tipo::Texto, 45);
    p.adicionaCampo(QStringLiteral("TIPO"), Tipo::Texto, 2);
    for (const char *m : MESES)
        p.adicionaCampo(QString::fromLatin1(m), Tipo::Dinheiro);
    p.adicionaCampo(QStringLiteral("TITULO"), Tipo::Texto, 2);
    p.adicionaCampo(QStringLiteral("ID"), Tipo::Texto, 5);
    p.adicionaCampo(QStringLiteral("FILTRO"), Tipo::Texto, 150);
    for (const Linha &l : LINHAS)
        p.acrescenta(QVariantHash{{QStringLiteral("RECEITA"), texto(l.receita)},
                                  {QStringLiteral("NOME"), texto(l.nome)},
                                  {QStringLiteral("TIPO"), texto(l.tipo)},
                                  {QStringLiteral("TITULO"), texto(l.titulo)},
                                  {QStringLiteral("ID"), texto(l.id)},
                                  {QStringLiteral("FILTRO"), texto(l.filtro)}});
    // Amounts the accountant typed: a dependent company's revenue and other
    // deductions, in a few months.
    const int empresa = p.localiza(QStringLiteral("RECEITA"), QStringLiteral("0500.00.00"));
    // Both lookups search by the RECEITA code, so each code looked up must appear exactly once in
    // LINHAS.
    const int outras = p.localiza(QStringLiteral("RECEITA"), QStringLiteral("2000.00.00"));
    // The last digit of the year makes the amounts differ between the year and the year before.
    // For example, 2024 gives base 4 and 2023 gives base 3.
    const int base = ano % 10;
    // Worked example for April of 2024: 12345670 + 4 * 1000000 + 4 * 10000 = 16385670 scaled
    // units, passed to Moeda::deEscalado.
    for (int mes : {2, 4, 7, 11})
        p.defineValor(empresa, QString::fromLatin1(MESES[mes - 1]),
                      QVariant::fromValue(Moeda::deEscalado(int64_t(12345670 + mes * 1000000 + base * 10000))));
    // Worked example for March of 2024: 2500000 + 3 * 100000 + 4 * 10000 = 2840000 scaled units.
    for (int mes : {3, 4, 12})
        p.defineValor(outras, QString::fromLatin1(MESES[mes - 1]),
                      QVariant::fromValue(Moeda::deEscalado(int64_t(2500000 + mes * 100000 + base * 10000))));
    // Written in the binary form even though the file name ends in .xml.
    p.grava(caminho, PacoteDados::Forma::Binaria);
}

// The personnel packet holds a single title row ('TI', SEQ 1) with no amounts, laid out as 24
// VALOR columns followed by TOTAL.
void gravaAnx10(const QString &caminho)
{
    PacoteDados p(QStringLiteral("cdsXML"));
    p.adicionaCampo(QStringLiteral("ID"), Tipo::Texto, 5);
    p.adicionaCampo(QStringLiteral("NOME"), Tipo::Texto, 55);
    p.adicionaCampo(QStringLiteral("TITULO"), Tipo::Texto, 2);
    p.adicionaCampo(QStringLiteral("SEQ"), Tipo::Inteiro);
    for (int i = 1; i <= 24; ++i)
        p.adicionaCampo(QStringLiteral("VALOR%1").arg(i), Tipo::Dinheiro);
    p.adicionaCampo(QStringLiteral("TOTAL"), Tipo::Dinheiro);
    p.adicionaCampo(QStringLiteral("FILTRO"), Tipo::Texto, 400);
    p.acrescenta(QVariantHash{{QStringLiteral("ID"), QStringLiteral("00010")},
                              {QStringLiteral("NOME"), QStringLiteral("DESPESAS COM PESSOAL")},
                              {QStringLiteral("TITULO"), QStringLiteral("TI")},
                              {QStringLiteral("SEQ"), 1}});
    p.grava(caminho, PacoteDados::Forma::Binaria);
}

}

namespace {

using namespace Demo;

// The SAAE's own source: an autarchy's (class 'A', kind 'A').
const char *const FONTE_SAAE = "080";

// A revenue appropriation added by acrescenta. Its tipo is written only later, by marca.
struct ReceitaLrf
{
    int ficha, entidade;
    const char *codre, *vincodigo;
    int milhares; // forecast of the year at scale 1
    const char *tipo; // set after the registers are written; null: the writer's
};

// The first row takes the SAAE's own source, and the other three use the ordinary source "001".
// Only the rows with a non-null tipo get an update of RECDIS.
constexpr ReceitaLrf RECEITAS_LRF[] = {
    {8011, SAAE, "1600.99.00.00", FONTE_SAAE, 420, nullptr},
    {8012, SAAE, "1710.01.00.00", "001", 180, nullptr}, // 'TI' by its code
    {8013, PREFEITURA, "1990.99.00.00", "001", 36, "RP"},
    {8014, PREFEITURA, "1911.99.00.00", "001", 24, "OD"},
};

// An expense appropriation built through fichaDespesa with weight 1. A non-null tipo becomes
// DESDIS.TIPO in marca.
struct DespesaLrf
{
    int ficha, entidade;
    const char *codlo, *funcional, *natureza, *vincodigo;
    Gasto gasto;
    int milhares; // appropriation at scale 1
    const char *tipo; // DESDIS.TIPO set afterwards; null: the writer's
};

// In the health fund, whose budget the monthly decrees (that move credit
// between the prefeitura's ordinary appropriations) leave alone; paid monthly
// to a creditor with a CNPJ, as the social charges are.
constexpr DespesaLrf DESPESAS_LRF[] = {
    {8001, SAUDE, "0205001", "10.301.0007.2010", "3.1.90.34", "003", Gasto::Patronal, 260, nullptr},
    {8002, SAUDE, "0205001", "10.301.0007.2010", "3.1.90.09", "003", Gasto::Patronal, 48, nullptr},
    // A judgment of the period: its commitments carry kind 'PE'.
    {8003, SAUDE, "0205001", "10.301.0007.2010", "3.1.90.91", "003", Gasto::Patronal, 90, nullptr},
    {8004, SAUDE, "0205001", "10.301.0007.2010", "3.1.90.91", "003", Gasto::Patronal, 60, "DJ"},
    {8005, SAUDE, "0205001", "10.301.0007.2010", "3.1.90.94", "003", Gasto::Patronal, 40, "ID"},
    {8006, SAUDE, "0205001", "10.301.0007.2010", "3.1.90.94", "003", Gasto::Patronal, 30, "DV"},
    {8007, PREVIDENCIA, "0210001", "09.272.0014.2018", "3.1.90.05", "012", Gasto::Beneficio, 70, nullptr}, // 'PR'
};
// The commitments of this appropriation get kind 'PE' in marca. It shares element 91 with 8004,
// which instead carries the appropriation kind 'DJ'.
constexpr int FICHA_SENTENCAS = 8003;


// Binds the parameters by position, starting at 0 in list order, then runs the statement. The
// default empty list serves statements without placeholders.
void executa(Transacao &t, const QString &sql, const QVariantList &parametros = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    q.executa();
}

}

// Must run before the registers are written. The source goes into group 100 with court code 13,
// class 'A' and source group 01, and is not marked as new in March. The appropriations keep their
// fixed numbers instead of taking them from proximaFicha. Revenue is collected monthly, with its
// forecast from milharesDoAno, so the year before gets 93% of it.
void DemoLrf::acrescenta(Municipio &m)
{
    m.fontes.append({QStringLiteral("100"), QString::fromLatin1(FONTE_SAAE),
                     QStringLiteral("Receitas Próprias da Autarquia - SAAE"), QStringLiteral("13"), QStringLiteral("A"),
                     QStringLiteral("01"), false});
    for (const ReceitaLrf &x : RECEITAS_LRF) {
        FichaReceita r{};
        r.ficha = x.ficha;
        r.entidade = x.entidade;
        r.codre = QString::fromLatin1(x.codre);
        r.vingrupo = QStringLiteral("100");
        r.vincodigo = QString::fromLatin1(x.vincodigo);
        r.coleta = Coleta::Mensal;
        r.previsao = milharesDoAno(m, x.milhares);
        m.receitas.append(r);
    }
    for (const DespesaLrf &x : DESPESAS_LRF)
        m.despesas.append(fichaDespesa(m, x.ficha, x.entidade, x.codlo, x.funcional, x.natureza, x.vincodigo, x.gasto,
                                       x.milhares));
}

// Every update matches rows the writers already created, so this must run after the year is
// written; an update that matches nothing changes nothing. Rows whose tipo is null keep what the
// writer set. All statements share one transaction, committed once at the end.
void DemoLrf::marca(ConexaoFirebird &conexao)
{
    Transacao t(conexao);
    executa(t, QStringLiteral("UPDATE VINCODIGO SET CLASSE = 'A' WHERE VINGRUPO = '100' AND VINCODIGO = ?"),
            {QString::fromLatin1(FONTE_SAAE)});
    for (const ReceitaLrf &x : RECEITAS_LRF)
        if (x.tipo)
            executa(t, QStringLiteral("UPDATE RECDIS SET TIPO = ? WHERE FICHA = ?"), {QString::fromLatin1(x.tipo), x.ficha});
    for (const DespesaLrf &x : DESPESAS_LRF)
        if (x.tipo)
            executa(t, QStringLiteral("UPDATE DESDIS SET TIPO = ? WHERE FICHA = ?"), {QString::fromLatin1(x.tipo), x.ficha});
    executa(t, QStringLiteral("UPDATE DESPES SET TIPO = 'PE' WHERE FICHA = ?"), {FICHA_SENTENCAS});
    t.commit();
}

// The revenue packet is written twice, each copy named and valued by its own year. The personnel
// packet's name carries no year.
void DemoLrf::grava(const QString &pastaAno, int ano)
{
    gravaAnexo3(pastaAno + QStringLiteral("/LC101_Anexo3_%1.xml").arg(ano), ano);
    gravaAnexo3(pastaAno + QStringLiteral("/LC101_Anexo3_%1.xml").arg(ano - 1), ano - 1);
    gravaAnx10(pastaAno + QStringLiteral("/LC101_ANX10.XML"));
}
