#include "accounting/DemoLrf.h"

#include "shell/Moeda.h"
#include "shell/PacoteDados.h"

namespace {

using Tipo = PacoteDados::Tipo;

const char *const MESES[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",    "MAIO",     "JUNHO",
                             "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO",  "NOVEMBRO", "DEZEMBRO"};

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

QVariant texto(const char *s)
{
    return *s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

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
    const int outras = p.localiza(QStringLiteral("RECEITA"), QStringLiteral("2000.00.00"));
    const int base = ano % 10;
    for (int mes : {2, 4, 7, 11})
        p.defineValor(empresa, QString::fromLatin1(MESES[mes - 1]),
                      QVariant::fromValue(Moeda::deEscalado(int64_t(12345670 + mes * 1000000 + base * 10000))));
    for (int mes : {3, 4, 12})
        p.defineValor(outras, QString::fromLatin1(MESES[mes - 1]),
                      QVariant::fromValue(Moeda::deEscalado(int64_t(2500000 + mes * 100000 + base * 10000))));
    p.grava(caminho, PacoteDados::Forma::Binaria);
}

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

void DemoLrf::grava(const QString &pastaAno, int ano)
{
    gravaAnexo3(pastaAno + QStringLiteral("/LC101_Anexo3_%1.xml").arg(ano), ano);
    gravaAnexo3(pastaAno + QStringLiteral("/LC101_Anexo3_%1.xml").arg(ano - 1), ano - 1);
    gravaAnx10(pastaAno + QStringLiteral("/LC101_ANX10.XML"));
}
