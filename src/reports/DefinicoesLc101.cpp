/*
 * Holds the built-in rows of two LC101 packets and the routines that build or maintain them. The
 * Anexo3 packet keys revenue rows by RECEITA and has one amount column per month.
 * aplicaPadraoAnexo3 merges the built-in rows into a packet, verificaAnexo3 checks an existing
 * file's fields, and preparaAnexo3 combines them, writing the file only when it is new or changed.
 * The Anx10 packet is built whole from its table by padraoAnx10, and filtroAnx10 looks up one
 * row's filter by ID.
 */
#include "reports/DefinicoesLc101.h"

#include "shell/ErroLumar.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Tipo = PacoteDados::Tipo;

// Each member fills the field of the same name. Empty strings are stored as null by
// aplicaPadraoAnexo3.
struct LinhaAnexo3
{
    const char *receita;
    const char *nome;
    const char *titulo;
    const char *id;
    // In some TI rows this holds other rows' ID values with signs.
    const char *filtro;
    const char *tipo;
};

// The rows of the current net revenue, in print order.
constexpr LinhaAnexo3 LINHAS_ANEXO3[] = {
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

// seq goes into SEQ, and an empty filtro leaves FILTRO null.
struct LinhaAnx10
{
    const char *id;
    const char *nome;
    const char *titulo;
    int seq;
    const char *filtro;
};

// The rows of the personnel expense, in the order they are written. The
// inactive section's subtotal is "00044", as the accounting system has it.
constexpr LinhaAnx10 LINHAS_ANX10[] = {
    {"00010", "DESPESAS COM PESSOAL", "TI", 1, "H.CATEC LIKE '3.1.%' AND H.CATEC LIKE '3.3.90.00'"},
    {"00020", "  Despesas com Pessoal Ativo", "VA", 2, "H.CATEC LIKE '3.1.__.11%'"},
    {"00030", "  Mão de Obra Terceirizada", "VA", 3, "H.CATEC LIKE '3.1.__.34%'"},
    {"00040", "  Encargos Sociais", "VA", 4, "H.CATEC LIKE '3.1.__.13%'"},
    {"00050", "  Inativos", "VA", 5, "H.CATEC LIKE '3.1.__.01%'"},
    {"00060", "  Pensionistas", "VA", 6, "H.CATEC LIKE '3.1.__.03%'"},
    {"00070", "  Salário Família", "VA", 7, "H.CATEC LIKE '3.1.__.09%'"},
    {"00080", "  Setenças Judiciais do Período", "VA", 8, "H.CATEC LIKE '3.1.__.91%' AND H.TIPO='PE' "},
    {"00090", "  Outras Despesas com Pessoal", "VA", 9,
     "((H.CATEC LIKE '3.1.__.%' AND H.CATEC NOT LIKE '3.1.__.11%' AND  H.CATEC NOT LIKE '3.1.__.34%' AND H.CATEC NOT "
     "LIKE '3.1.__.13%' AND H.CATEC NOT LIKE '3.1.__.01%' AND H.CATEC NOT LIKE '3.1.__.03%' AND H.CATEC NOT LIKE "
     "'3.1.__.09%' AND NOT (H.CATEC LIKE '3.1.__.91%' AND  H.TIPO='PE')) OR (UPPER(CAST(SUBSTRING(PRODU FROM 1 FOR "
     "250) AS VARCHAR(250))) LIKE '%PASEP%' AND H.ELEMENTO=47))"},
    {"00100", " SubTotal", "TI", 10, ""},
    {"00110", "(-) DEDUÇÕES", "TI", 11, ""},
    {"00120", "  Indenização por Demissão", "VA", 12, "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='ID'"},
    {"00130", "  Incentivos a Demissão Voluntária", "VA", 13, "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='DV'"},
    {"00140", "  Decisão Judicial de Compet. Anterior", "VA", 14, "H.CATEC LIKE '3.1.__.91%' AND DESDIS.TIPO='DJ'"},
    {"00150", "  Inativos (Custeio Recursos Espec.)", "VA", 15,
     "(H.CATEC LIKE '3.1.__.01%' OR H.CATEC LIKE '3.1.__.03%' ) AND DESDIS.TIPO='PR'"},
    {"00160", " SubTotal", "TI", 16, ""},
    {"00170", "TOTAL", "TI", 20, ""},
    {"00180", "DESPESAS C/ PESSOAL INAT. E PENSIONISTA", "TI", 30, ""},
    {"00190", "  Despesas com Pessoal Inativo", "VA", 31, "H.CATEC LIKE '3.1.__.01%' AND DESDIS.TIPO='PR'"},
    {"00200", "  Despesas com Pensionistas", "VA", 32, "H.CATEC LIKE '3.1.__.03%' AND DESDIS.TIPO='PR'"},
    {"00210", "  Outros benefícios e Desp. com Inativos", "VA", 33, "H.CATEC LIKE '3.1.__.05%' AND DESDIS.TIPO='PR'"},
    {"00044", " SubTotal", "TI", 34, ""},
    {"00230", "(-) DEDUÇÕES", "TI", 35, ""},
    {"00240", "  Contribuições de Segurados", "VC", 36,
     "AND (CODRE LIKE '1210.29.07%' OR (CODRE LIKE '12%' AND (TIPO='CS' OR TIPO='CP' OR TIPO='CI')))"},
    {"00250", "TOTAL DAS DESPESAS LÍQUIDAS", "TI", 37, ""},
};

// The table literals hold accented UTF-8 text, so they are decoded as UTF-8 rather than Latin-1.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

}

namespace DefinicoesLc101 {

// The uppercase forms of these names are the Anexo3 month columns ("MARCO" without cedilla).
// Changing a name renames a column, and verificaAnexo3 would then refuse existing files.
const QStringList &meses()
{
    static const QStringList m{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Marco"),
                               QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return m;
}

// Same months with the accented "Março", kept separate from the column names.
const QStringList &mesesDtp()
{
    static const QStringList m{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return m;
}

QString arquivoAnexo3(int ano)
{
    return QStringLiteral("LC101_Anexo3_%1.xml").arg(ano);
}

// Fields in order: RECEITA, NOME, TIPO, twelve month amounts, TITULO, ID, FILTRO; 18 fields in
// all.
PacoteDados estruturaAnexo3()
{
    PacoteDados p(QStringLiteral("cdsAnexo3"));
    p.adicionaCampo(QStringLiteral("RECEITA"), Tipo::Texto, 10);
    p.adicionaCampo(QStringLiteral("NOME"), Tipo::Texto, 45);
    p.adicionaCampo(QStringLiteral("TIPO"), Tipo::Texto, 2);
    for (const QString &m : meses())
        p.adicionaCampo(m.toUpper(), Tipo::Dinheiro);
    p.adicionaCampo(QStringLiteral("TITULO"), Tipo::Texto, 2);
    p.adicionaCampo(QStringLiteral("ID"), Tipo::Texto, 5);
    p.adicionaCampo(QStringLiteral("FILTRO"), Tipo::Texto, 150);
    return p;
}

PacoteDados padraoAnexo3()
{
    PacoteDados p = estruturaAnexo3();
    aplicaPadraoAnexo3(p);
    return p;
}

// Matches rows by RECEITA. A missing row is appended with only RECEITA set and then filled. Rows
// not in the table and all month amounts are left untouched. Returns true if any row was added or
// any field differed, so a second run on the same packet returns false.
bool aplicaPadraoAnexo3(PacoteDados &p)
{
    bool mudou = false;
    for (const LinhaAnexo3 &l : LINHAS_ANEXO3) {
        int linha = p.localiza(QStringLiteral("RECEITA"), u(l.receita));
        if (linha < 0) {
            linha = p.acrescenta(QVariantHash{{QStringLiteral("RECEITA"), u(l.receita)}});
            mudou = true;
        }
        const QList<QPair<QString, QString>> valores{{QStringLiteral("NOME"), u(l.nome)},
                                                     {QStringLiteral("TITULO"), u(l.titulo)},
                                                     {QStringLiteral("ID"), u(l.id)},
                                                     {QStringLiteral("FILTRO"), u(l.filtro)},
                                                     {QStringLiteral("TIPO"), u(l.tipo)}};
        for (const auto &[campo, valor] : valores) {
            // An empty text is kept as null, as the accounting system leaves it.
            const QVariant novo = valor.isEmpty() ? QVariant() : QVariant(valor);
            if (p.valor(linha, campo) != novo) {
                p.defineValor(linha, campo, novo);
                mudou = true;
            }
        }
    }
    return mudou;
}

// Every model field must exist by name. Text fields accept Texto or TextoUnicode, and all others
// must be Dinheiro. Lengths are not compared, and extra fields are allowed.
void verificaAnexo3(const PacoteDados &p, const QString &arquivo)
{
    const PacoteDados modelo = estruturaAnexo3();
    for (const PacoteDados::Campo &c : modelo.campos()) {
        const int i = p.indiceCampo(c.nome);
        if (i < 0)
            throw ErroArquivo(QStringLiteral("O arquivo %1 não tem o campo %2.").arg(arquivo, c.nome), arquivo);
        const Tipo t = p.campos()[i].tipo;
        // In the model every non-text field is a month amount, so the else case tests only for
        // Dinheiro.
        const bool ok = c.tipo == Tipo::Texto ? (t == Tipo::Texto || t == Tipo::TextoUnicode) : t == Tipo::Dinheiro;
        if (!ok)
            throw ErroArquivo(QStringLiteral("O campo %1 do arquivo %2 não é %3.")
                                  .arg(c.nome, arquivo,
                                       c.tipo == Tipo::Texto ? QStringLiteral("um texto")
                                                             : QStringLiteral("um valor monetário")),
                              arquivo);
    }
}

// For an existing file: load it, verify it (an ErroArquivo is thrown before any write), merge the
// defaults, and write back only if the merge changed something. A new file is seeded and always
// written, in binary form.
PacoteDados preparaAnexo3(const QString &caminho)
{
    // Absolute native path, used only in verificaAnexo3's messages.
    const QString nativo = QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
    PacoteDados p = estruturaAnexo3();
    bool grava = true;
    if (QFileInfo::exists(caminho)) {
        p.carrega(caminho);
        verificaAnexo3(p, nativo);
        grava = aplicaPadraoAnexo3(p);
    } else {
        aplicaPadraoAnexo3(p);
    }
    if (grava)
        p.grava(caminho, PacoteDados::Forma::Binaria);
    return p;
}

QString arquivoAnx10()
{
    return QStringLiteral("LC101_ANX10.XML");
}

QString arquivoAnx10C()
{
    return QStringLiteral("LC101_ANX10C.XML");
}

// Fields: ID, NOME, TITULO, SEQ, VALOR1 to VALOR24, TOTAL, FILTRO; 30 in all. One row per table
// entry in table order, with every amount left null.
PacoteDados padraoAnx10()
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
    for (const LinhaAnx10 &l : LINHAS_ANX10) {
        QVariantHash v{{QStringLiteral("ID"), u(l.id)},
                       {QStringLiteral("NOME"), u(l.nome)},
                       {QStringLiteral("TITULO"), u(l.titulo)},
                       {QStringLiteral("SEQ"), l.seq}};
        // An empty filter leaves FILTRO null rather than storing an empty text.
        if (*l.filtro)
            v.insert(QStringLiteral("FILTRO"), u(l.filtro));
        p.acrescenta(v);
    }
    return p;
}

// Linear search by ID. An unknown ID and a row with no filter both return an empty string, so
// callers cannot tell them apart.
QString filtroAnx10(const QString &id)
{
    for (const LinhaAnx10 &l : LINHAS_ANX10)
        if (id == QLatin1String(l.id))
            return u(l.filtro);
    return {};
}

}
