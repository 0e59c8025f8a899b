/*
 * Finds, creates and reads the court's code tables for the relationship and list windows. Each
 * kind of list names a file in the tables folder. When the file is missing for a kind that has a
 * built-in table, carrega first writes that table from EXTRAS or FONTES, then loads it from the
 * file. Once a table is loaded, filtra picks rows for the list window's boxes, localiza finds a
 * code by its digits, sintetico tells whether a row may be related, and barra builds the text
 * shown under a grid.
 */
#include "registers/TabelaTribunal.h"

#include "shell/Pastas.h"

#include <QFileInfo>

namespace {

const QString CODIGO = QStringLiteral("CODIGO");
const QString DESCRICAO = QStringLiteral("DESCRICAO");

struct LinhaExtra
{
    // The code's last two digits: padrao puts 100000 or 200000 in front, so 51 becomes 10000051 or
    // 20000051.
    int final;
    const char *receita; // the revenue table's description (en dashes)
    const char *despesa; // the expense table's (hyphens after the first seven)
};

// The extra-budgetary items: codes 1000 00xx (revenue) and 2000 00xx
// (expense); the numbering skips 58, 59 and 75.
const LinhaExtra EXTRAS[] = {
    {51, "Serviços da Dívida a Pagar", "Serviços da Dívida a Pagar"},
    {52, "Débitos de Tesouraria", "Débitos de Tesouraria"},
    {53, "Consignações – ISS", "Consignações – ISS"},
    {54, "Consignações – IR", "Consignações – IR"},
    {55, "Consignações – Outras", "Consignações – Outras"},
    {56, "Depósitos", "Depósitos"},
    {57, "Outras Operações", "Outras Operações"},
    {60, "Restos a Pagar – Saúde", "Restos a Pagar - Saúde"},
    {61, "Restos a Pagar – Educação (FUNDEB)", "Restos a Pagar - Educação (FUNDEB)"},
    {62, "Restos a Pagar – Educação (Demais)", "Restos a Pagar - Educação (Demais)"},
    {63, "Restos a Pagar – Câmara Municipal", "Restos a Pagar - Câmara Municipal"},
    {64, "Restos a Pagar – Demais", "Restos a Pagar - Demais"},
    {65, "Consignações – INSS (Saúde)", "Consignações - INSS (Saúde)"},
    {66, "Consignações – INSS (FUNDEB 60%)", "Consignações - INSS (FUNDEB 60%)"},
    {67, "Consignações – INSS (Educação – demais)", "Consignações - INSS (Educação - demais)"},
    {68, "Consignações – INSS (Câmara)", "Consignações - INSS (Câmara)"},
    {69, "Consignações – INSS (Demais)", "Consignações - INSS (Demais)"},
    {70, "Consignações Previdenciárias – Saúde", "Consignações - Previdência Própria (Saúde)"},
    {71, "Consignações – Previdência Própria (FUNDEB 60%)", "Consignações - Previdência Própria (FUNDEB 60%)"},
    {72, "Consignações – Previdência Própria (Educação – demais)",
     "Consignações - Previdência Própria (Educação - demais)"},
    {73, "Consignações – Previdência Própria (Câmara)", "Consignações - Previdência Própria (Câmara)"},
    {74, "Consignações – Previdência Própria (Demais)", "Consignações - Previdência Própria (Demais)"},
    {76, "Outras transferências", "Outras transferências"},
    {77, "Consignações Empréstimos", "Consignações Empréstimos"},
    {78, "Consignações Pensões Alimentícias", "Consignações Pensões Alimentícias"},
    {79, "Cauções", "Cauções"},
};

// Funding sources: a two-digit code and its description, stored as written in CODIGO and
// DESCRICAO.
const char *const FONTES[][2] = {
    {"05", "Recursos do FUNDEB - Magistério"},
    {"06", "Recursos do FUNDEB - Outras Despesas"},
    {"09", "Recursos Transferidos pelo SUS"},
    {"12", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp.financeira)"},
    {"13", "Recursos Ordinários - (Não vinculados)"},
    {"16", "Recursos Transferidos pelo FNAS"},
    {"17", "Impostos e Transferências Educação - MDE"},
    {"18", "Impostos e Transferências Saúde"},
    {"19", "Transferências da CIDE"},
    {"20", "Alienação de Bens"},
    {"21", "Recursos do Salário-Educação"},
    {"22", "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
    {"23", "Recursos do Programa Nacional de Alimentação Escolar – PNAE"},
    {"24", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
    {"25", "Outras Transferências do FNDE"},
    {"26", "Transferências de Convênios – Educação"},
    {"27", "Transferências de Convênios – Saúde"},
    {"28", "Transferências de Outros Convênios"},
    {"29", "Recursos de Serviços de Saúde"},
    {"30", "Operações de Crédito – Educação"},
    {"31", "Operações de Crédito – Saúde"},
    {"32", "Outras Operações de Crédito"},
    {"99", "Outras Fontes"},
};

// Keeps only the ASCII digits 0 to 9: "1.0000.051" becomes "10000051", and text with no digit
// becomes empty.
QString digitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r.append(c);
    return r;
}

}

QString TabelaTribunal::arquivo(const QString &tipoLista)
{
    // Kinds are compared exactly, so "8" or " 08" is unknown and gives an empty name.
    if (tipoLista == QLatin1String("08"))
        return QStringLiteral("TCEPE_RECEITAEXT_2015.XML");
    if (tipoLista == QLatin1String("03"))
        return QStringLiteral("TCEPE_DESPESAEXT_2015.XML");
    if (tipoLista == QLatin1String("15"))
        return QStringLiteral("TCEPE_RECEITAORC_2014.XML");
    if (tipoLista == QLatin1String("01"))
        return QStringLiteral("TCEPE_FONTE_RECURSO_2015.XML");
    return {};
}

QString TabelaTribunal::caminho(const QString &tipoLista)
{
    // For an unknown kind the file name is empty; carrega and carregaSeExiste check arquivo before
    // they use this path.
    return ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), arquivo(tipoLista));
}

bool TabelaTribunal::temPadrao(const QString &tipoLista)
{
    // "15" has a file but no built-in table, so carrega never creates it.
    return tipoLista == QLatin1String("08") || tipoLista == QLatin1String("03") || tipoLista == QLatin1String("01");
}

PacoteDados TabelaTribunal::padrao(const QString &tipoLista)
{
    PacoteDados t(QStringLiteral("cdsDados"));
    // Both columns are created even when no rows follow, so the empty table of an unknown kind
    // still has CODIGO and DESCRICAO for filtra, localiza and barra.
    t.adicionaCampo(CODIGO, PacoteDados::Tipo::Texto, 256);
    t.adicionaCampo(DESCRICAO, PacoteDados::Tipo::Texto, 256);
    if (tipoLista == QLatin1String("08") || tipoLista == QLatin1String("03")) {
        const bool receita = tipoLista == QLatin1String("08");
        for (const LinhaExtra &l : EXTRAS)
            t.acrescenta({QStringLiteral("%1%2").arg(receita ? QStringLiteral("100000") : QStringLiteral("200000")).arg(l.final),
                          QString::fromUtf8(receita ? l.receita : l.despesa)});
    } else if (tipoLista == QLatin1String("01")) {
        for (const auto &f : FONTES)
            t.acrescenta({QString::fromLatin1(f[0]), QString::fromUtf8(f[1])});
    }
    return t;
}

bool TabelaTribunal::carrega(PacoteDados &tabela, const QString &tipoLista)
{
    const QString arq = caminho(tipoLista);
    // An unknown kind returns false here and leaves tabela untouched.
    if (arquivo(tipoLista).isEmpty())
        return false;
    if (!QFileInfo::exists(arq)) {
        if (!temPadrao(tipoLista)) {
            // Of the known kinds, only "15" reaches this branch: tabela becomes an empty table
            // with the two columns, and false reports that the file is missing.
            tabela = padrao(QString());
            return false;
        }
        const PacoteDados p = padrao(tipoLista);
        // The default table is written to disk and then read back below, so the table comes from
        // the file on both paths and later runs find the file. A file that already exists is never
        // replaced.
        p.grava(arq);
    }
    tabela.carrega(arq);
    return true;
}

bool TabelaTribunal::carregaSeExiste(PacoteDados &tabela, const QString &tipoLista)
{
    const QString arq = caminho(tipoLista);
    // Unlike carrega, this creates nothing, and tabela keeps its old contents when the file is
    // missing.
    if (arquivo(tipoLista).isEmpty() || !QFileInfo::exists(arq))
        return false;
    tabela.carrega(arq);
    return true;
}

QList<int> TabelaTribunal::filtra(const PacoteDados &tabela, const QString &codigo, const QString &descricao)
{
    QList<int> linhas;
    // The code box alone filters nothing except "9": code "12" with a blank description returns
    // every row. soNove checks the trimmed description but porDescricao checks the raw one, so a
    // description of spaces alone, with a code other than "9", searches for those spaces.
    const bool soNove = codigo == QLatin1String("9") && descricao.trimmed().isEmpty();
    const bool porDescricao = !descricao.isEmpty();
    const QString d = descricao.toUpper();
    for (int i = 0; i < tabela.registros(); ++i) {
        const QString cod = tabela.texto(i, CODIGO);
        if (soNove) {
            if (!cod.startsWith(QLatin1Char('9')))
                continue;
        } else if (porDescricao) {
            // Both texts are upper-cased before comparing, so "dívida" matches "Serviços da Dívida
            // a Pagar".
            if (!tabela.texto(i, DESCRICAO).toUpper().contains(d))
                continue;
            // The code check is a prefix test on the stored code as it stands, with no spaces or
            // punctuation removed.
            if (!codigo.isEmpty() && !cod.startsWith(codigo))
                continue;
        }
        linhas.append(i);
    }
    return linhas;
}

int TabelaTribunal::localiza(const PacoteDados &tabela, const QString &codigo)
{
    const QString d = digitos(codigo);
    // A table with no CODIGO column gives -1 instead of reading a field it lacks.
    if (d.isEmpty() || tabela.indiceCampo(CODIGO) < 0)
        return -1;
    for (int i = 0; i < tabela.registros(); ++i)
        if (tabela.texto(i, CODIGO).trimmed() == d)
            return i;
    return -1;
}

bool TabelaTribunal::sintetico(const PacoteDados &tabela, int linha)
{
    // Out-of-range rows, and tables with no TIPO column such as the built-in ones from padrao, are
    // never synthetic.
    if (linha < 0 || linha >= tabela.registros() || tabela.indiceCampo(QStringLiteral("TIPO")) < 0)
        return false;
    return tabela.texto(linha, QStringLiteral("TIPO")).trimmed() == QLatin1String("S");
}

QString TabelaTribunal::barra(const PacoteDados &tabela, const QString &codigo, bool comCodigo)
{
    const int i = localiza(tabela, codigo);
    if (i < 0)
        return {};
    // Example with comCodigo: code "10000051" gives 17 spaces, "10000051", two spaces and
    // "Serviços da Dívida a Pagar". A code that is not found gives empty text.
    const QString espacos(17, QLatin1Char(' '));
    if (!comCodigo)
        return espacos + tabela.texto(i, DESCRICAO);
    return espacos + tabela.texto(i, CODIGO) + QStringLiteral("  ") + tabela.texto(i, DESCRICAO);
}

QString TabelaTribunal::mensagemSemArquivo()
{
    return QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                          "Instale a Atualização ");
}

QString TabelaTribunal::mensagemSintetica()
{
    return QStringLiteral("Conta Sintética não pode ser Relacionada!");
}
