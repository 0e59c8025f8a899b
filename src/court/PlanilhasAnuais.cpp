/*
 * Three annual workbook generators, registered as "anuais", "anuais-ii" and "anuais-iii". Each one
 * gives its column headings, its statement with the parameters in placeholder order, and a writer
 * that turns the current row of a Consulta into cells of one PlanilhaXlsx row. The receipts and
 * expense generators first run prepara, which loads side queries into hashes that escreve reads
 * row by row, so prepara must come before the first escreve of a period. The commitments generator
 * reads its kind and category options and checks the category before it builds its statement.
 */
#include "court/PlanilhasAnuais.h"

#include "court/PlanilhaXlsx.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"

using namespace SituacaoEmpenhos;

namespace {

// A null field becomes an empty string and anything else is trimmed, so a blank or null field
// writes no cell.
QString texto(const Consulta &q, int c)
{
    return q.nulo(c) ? QString() : q.texto(c).trimmed();
}

Moeda valor(const Consulta &q, int c)
{
    return q.nulo(c) ? Moeda() : q.moeda(c);
}

// A null date gives an invalid date, which PlanilhaXlsx::data writes as no cell.
QDate data(const Consulta &q, int c)
{
    return q.nulo(c) ? QDate() : q.data(c);
}

// A code with one blank on each side, or nothing.
QString entreBrancos(const QString &valor)
{
    // An empty code stays empty, so no cell is written; "123" becomes " 123 ".
    return valor.isEmpty() ? QString() : u' ' + valor + u' ';
}

}

// --- ANUAIS ----------------------------------------------------------------

const QStringList &PlanilhaEmpenhosAnual::cabecalhos()
{
    // 29 headings for columns 0 to 28; column 17 has an empty heading and receives the eighth
    // classification field written by escreve.
    static const QStringList t{
        "EMPENHO",  "SUB",      "TIPO",       "EMISSAO",   "LIQUIDACAO",     "PAGTO",    "CNPJ/CPF", "NOME",
        "ORGAO",    "UNIDADE",  "FUNCAO",     "SUBFUNCAO", "PROGRAMA",       "PROJETO",  "ELEMENTO", "SUBELEMENTO",
        "FONTE",    "",         "EMPENHADO",  "LIQUIDADO", "PAGO",           "LICITACAO", "CONTRATO", "CHEQUE",
        "BANCO",    "AGENCIA",  "CONTA",      "CONTA_COMPLETO", "HISTORICO"};
    return t;
}

void PlanilhaEmpenhosAnual::leOpcoes(const ParametrosRelatorio &parametros)
{
    // With no "kind" option the kind already set stays; an unknown name throws instead of falling
    // back.
    const QString nome = parametros.opcao(QStringLiteral("kind"));
    if (!nome.isEmpty()) {
        const auto t = tipoDoNome(nome);
        if (!t)
            throw ErroLumar(QStringLiteral("Tipo de empenhos desconhecido: ") + nome);
        tipo = *t;
    }
    // This is read on every call, empty included, and is judged only by verificaOpcoes.
    categoria = parametros.opcao(QStringLiteral("category"));
}

bool PlanilhaEmpenhosAnual::verificaOpcoes(Dialogo &dialogo)
{
    // An empty optional means the category is refused; m_padrao then keeps its previous value.
    const auto padrao = padraoCategoria(categoria);
    if (!padrao) {
        recusa(dialogo, mensagemCategoria(categoria), Icone::Aviso, Foco::Categoria);
        return false;
    }
    // An empty pattern means no category filter. sql and parametros both test it, so the extra
    // placeholder and the extra parameter come and go together.
    m_padrao = *padrao;
    return true;
}

QString PlanilhaEmpenhosAnual::sql() const
{
    return SituacaoEmpenhos::sql(tipo, !m_padrao.isEmpty(), true);
}

QVariantList PlanilhaEmpenhosAnual::parametros(const QDate &inicio, const QDate &fim) const
{
    // End before start, the order in which SituacaoEmpenhos::sql must place its placeholders; the
    // pattern, when present, comes last.
    QVariantList p{fim, inicio};
    if (!m_padrao.isEmpty())
        p << m_padrao;
    return p;
}

void PlanilhaEmpenhosAnual::escreve(Consulta &q, PlanilhaXlsx &x, int linha)
{
    // The three amounts are read first so the date columns can test them: with empenhado 0,
    // liquidado 100.00 and pago 0, only column 4 gets the date.
    const Moeda v = valor(q, V), l = valor(q, L), p = valor(q, P);
    const QDate d = data(q, DATAE);
    x.texto(linha, 0, texto(q, NEMPG));
    // A null sub-number leaves the cell blank instead of writing 0.
    if (!q.nulo(NUMSUB))
        x.numero(linha, 1, double(q.inteiro(NUMSUB)));
    x.texto(linha, 2, texto(q, TPEM));
    // A date only under the amount that moved on it.
    x.data(linha, 3, v.zero() ? QDate() : d);
    x.data(linha, 4, l.zero() ? QDate() : d);
    x.data(linha, 5, p.zero() ? QDate() : d);
    x.texto(linha, 6, formataInscricao(texto(q, INSMF)));
    x.texto(linha, 7, texto(q, NOME));
    x.texto(linha, 8, texto(q, PODER));
    x.texto(linha, 9, texto(q, ORGAO));
    // Eight consecutive result columns starting at FUNCAO fill columns 10 to 17.
    for (int c = 0; c < 8; ++c)
        x.texto(linha, 10 + c, texto(q, FUNCAO + c));
    x.numero(linha, 18, v.paraDouble(), PlanilhaXlsx::Formato::Moeda);
    x.numero(linha, 19, l.paraDouble(), PlanilhaXlsx::Formato::Moeda);
    x.numero(linha, 20, p.paraDouble(), PlanilhaXlsx::Formato::Moeda);
    x.texto(linha, 21, entreBrancos(texto(q, NUMLIC)));
    x.texto(linha, 22, entreBrancos(texto(q, CONTRATO)));
    // The split field fills columns 23 to 27 piece by piece: three pieces fill 23 to 25 and leave
    // 26 and 27 blank, and any piece past the fifth is dropped.
    const QStringList rateio = q.nulo(RATEIO) ? QStringList() : q.texto(RATEIO).split(SEPARADOR_RATEIO);
    for (int c = 0; c < 5; ++c)
        x.texto(linha, 23 + c, c < rateio.size() ? rateio.at(c).trimmed() : QString());
    x.texto(linha, 28, TiraQuebras(texto(q, PRODU)));
}

// --- ANUAIS II -------------------------------------------------------------

namespace {
enum ColunaReceita { R_CODRE, R_DTREC, R_DTLAN, R_NLANC, R_HISTO, R_VAREC, R_FICHA, R_CONTA, R_BANCO, R_AGENCIA,
                     R_CONTA_CORRENTE, R_FONINDUSO, R_FONGRUPO, R_FONCODIGO, R_EMPRESA };

QString chaveFundeb(qint64 ficha, const QDate &dia, const QString &conta)
{
    // The 0x1F separator keeps the three parts apart. prepara and escreve must build the key from
    // the same trimmed account and the entry date, or the lookup misses.
    return QString::number(ficha) + QChar(0x1f) + dia.toString(Qt::ISODate) + QChar(0x1f) + conta;
}

// This must agree with the LIKE '1721.01.02%' of the health query in prepara, so that the entries
// given the share are the ones that were summed.
const QString SAUDE = QStringLiteral("1721.01.02");
}

const QStringList &PlanilhaReceitaAnual::cabecalhos()
{
    static const QStringList t{"CODIGO_RECEITA", "DATA_ARRECACAO", "DATA_LANCADO", "DATA_ANULADO", "HISTORICO",
                               "VALOR_ARRECADO", "VALOR_ANULADO",  "FUNDEB",       "SAUDE",        "VLR_LIQPG",
                               "BANCO",          "AGENCIA",        "CONTA_CORRENTE", "FONTE_RECURSO", "ENTIDADE"};
    return t;
}

void PlanilhaReceitaAnual::prepara(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim)
{
    // The hashes are cleared first, so a second run on the same generator keeps nothing from the
    // last period.
    m_anulacoes.clear();
    m_fundeb.clear();
    m_saude.clear();
    m_deducoes.clear();
    // The date of the negative entry of each entry number (DTANULA).
    {
        // This query is not limited to the period, so a cancellation is found for its entry number
        // whenever it was entered; the earliest negative date wins.
        Consulta q(conexao, QStringLiteral("SELECT NLANC, MIN(DTLAN) FROM RECEIT WHERE VAREC < 0 AND NLANC IS NOT NULL "
                                           "GROUP BY NLANC"));
        abre(q, dialogo);
        while (q.proximo())
            m_anulacoes.insert(q.inteiro(0), data(q, 1));
        q.fecha();
    }
    // The deductions (FUNDEB) of each sheet, day and bank account.
    {
        // Rows with a null account are skipped below because the key needs one. The sums stay as
        // stored, and escreve negates them.
        Consulta q(conexao, QStringLiteral("SELECT FICHADEDUZ, DTLAN, CONTA, SUM(VAREC) FROM RECEIT "
                                           "WHERE FICHADEDUZ IS NOT NULL AND DTLAN BETWEEN ? AND ? "
                                           "GROUP BY FICHADEDUZ, DTLAN, CONTA"));
        q.parametro(0, inicio);
        q.parametro(1, fim);
        abre(q, dialogo);
        while (q.proximo())
            if (!q.nulo(2))
                m_fundeb.insert(chaveFundeb(q.inteiro(0), data(q, 1), q.texto(2).trimmed()), valor(q, 3));
        q.fecha();
    }
    // The health revenue of each day.
    {
        Consulta q(conexao, QStringLiteral("SELECT R.DTLAN, SUM(R.VAREC) FROM RECEIT R "
                                           "INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                           "WHERE D.CODRE LIKE '1721.01.02%' AND R.DTLAN BETWEEN ? AND ? "
                                           "GROUP BY R.DTLAN"));
        q.parametro(0, inicio);
        q.parametro(1, fim);
        abre(q, dialogo);
        while (q.proximo())
            m_saude.insert(data(q, 0), valor(q, 1));
        q.fecha();
    }
    // The codes whose 20 % deduction is taken: a revenue code listed in
    // RECORC_DEDUCOES is one whose code appears there as the deducted code
    // (RECORC_DEDUCOES.CODRE).
    {
        // Codes are trimmed, as escreve's codre is, so the lookup compares like with like.
        Consulta q(conexao, QStringLiteral("SELECT DISTINCT CODRE FROM RECORC_DEDUCOES WHERE CODRE IS NOT NULL"));
        abre(q, dialogo);
        while (q.proximo())
            m_deducoes.insert(q.texto(0).trimmed());
        q.fecha();
    }
}

QString PlanilhaReceitaAnual::sql() const
{
    // Codes starting with 9510 are left out. The select list is in ColunaReceita order, and rows
    // are ordered by entity, receipt date, entry date and code.
    return QStringLiteral(
        "SELECT RCD.CODRE, R.DTREC, R.DTLAN, R.NLANC, SUBSTRING(R.HISTO FROM 1 FOR 255) AS HISTO, R.VAREC, R.FICHA, "
        "R.CONTA, DSC.BANCO, DSC.AGENCIA, DSC.CONTA AS CONTA_CORRENTE, DSC.FONINDUSO, DSC.FONGRUPO, DSC.FONCODIGO, RCD.EMPRESA "
        "FROM RECEIT R "
        "INNER JOIN RECDIS RCD ON RCD.FICHA = R.FICHA "
        "LEFT JOIN DESCON DSC ON DSC.CONTA = R.CONTA "
        "WHERE R.DTLAN BETWEEN ? AND ? AND RCD.CODRE NOT LIKE '9510%' "
        "ORDER BY RCD.EMPRESA, R.DTREC, R.DTLAN, RCD.CODRE");
}

QVariantList PlanilhaReceitaAnual::parametros(const QDate &inicio, const QDate &fim) const
{
    return {inicio, fim};
}

void PlanilhaReceitaAnual::escreve(Consulta &q, PlanilhaXlsx &x, int linha)
{
    const QString codre = texto(q, R_CODRE);
    const QDate dtlan = data(q, R_DTLAN);
    const Moeda varec = valor(q, R_VAREC);
    x.texto(linha, 0, codre);
    x.texto(linha, 1, textoData(data(q, R_DTREC)));
    x.texto(linha, 2, textoData(dtlan));
    // A row with no entry number gets no date; an entry number that has no negative entry gets the
    // hash's default date.
    x.texto(linha, 3, q.nulo(R_NLANC) ? QString() : textoData(m_anulacoes.value(q.inteiro(R_NLANC))));
    x.texto(linha, 4, TiraQuebras(texto(q, R_HISTO)));
    x.texto(linha, 5, textoValor(varec));
    // Only a negative amount shows here, made positive: -50.00 gives 50.00, and 80.00 gives a zero
    // Moeda.
    x.texto(linha, 6, textoValor(varec.negativo() ? -varec : Moeda()));
    // The sheet's deductions for that day and account, negated. Deduction entries summing -30.00
    // show as 30.00 on every row with that sheet, day and account; a missing key gives the default
    // Moeda.
    const Moeda fundeb = q.nulo(R_CONTA) || q.nulo(R_FICHA)
                             ? Moeda()
                             : -m_fundeb.value(chaveFundeb(q.inteiro(R_FICHA), dtlan, texto(q, R_CONTA)));
    x.texto(linha, 7, textoValor(fundeb));
    // 15 % of the day's health revenue, on each health entry of the day.
    const Moeda saude = codre.startsWith(SAUDE) ? (m_saude.value(dtlan) * Moeda::deEscalado(1500)).arredondado(2)
                                                : Moeda();
    // With the day's health total at 1000.00, every health entry of that day shows 150.00: the
    // whole day's share on each such row, and that amount is also taken off its column 9.
    x.texto(linha, 8, textoValor(saude));
    // 20 % of the entry's own amount, only for codes listed in RECORC_DEDUCOES, rounded to 2
    // places.
    const Moeda vinte = m_deducoes.contains(codre) ? (varec * Moeda::deEscalado(2000)).arredondado(2) : Moeda();
    // The amount less both shares: 500.00 on a listed code outside health gives 500.00 - 100.00 -
    // 0 = 400.00.
    x.texto(linha, 9, textoValor(varec - vinte - saude));
    x.texto(linha, 10, texto(q, R_BANCO));
    x.texto(linha, 11, texto(q, R_AGENCIA));
    x.texto(linha, 12, texto(q, R_CONTA_CORRENTE));
    // Null parts stay empty between the underscores, so a cell is written even when all three are
    // null ("__").
    x.texto(linha, 13, texto(q, R_FONINDUSO) + u'_' + texto(q, R_FONGRUPO) + u'_' + texto(q, R_FONCODIGO));
    x.texto(linha, 14, texto(q, R_EMPRESA));
}

// --- ANUAIS III ------------------------------------------------------------

namespace {
// This follows the order of the select list in PlanilhaDespesaAnual::sql. The address loop relies
// on D_ENDER to D_UF being consecutive.
enum ColunaDespesa { D_LANC, D_NEMPG, D_NUMSUB, D_DATAE, D_TPEM, D_NOME, D_INSMF, D_ENDER, D_NUMERO, D_BAIRRO,
                     D_COMPL, D_CEP, D_CEPCI, D_UF, D_PRODU, D_CODLO, D_CFPRO, D_CATEC, D_VADEM, D_VALIQ, D_VAPAG,
                     D_EMPRESA, D_PKEMP, D_PRODU_ORDEM };
}

const QStringList &PlanilhaDespesaAnual::cabecalhos()
{
    static const QStringList t{
        "EMPENHO",        "SUBEMPENHO",      "DATA_EMPENHO",     "DATA_LIQUIDACAO",    "DATA_PAGTO",
        "DATA_ANULADO",   "TIPO_EMPENHO",    "FORNECEDOR_NOME",  "CNPJ/CPF",           "FORNECEDOR_ENDERECO",
        "HISTORICO",      "CODIGO_LOCAL",    "FUNCIONAL_PROGRAMATICA", "CATEGORIA_ECONOMICA", "VALOR_EMPENHO",
        "VALOR_LIQUIDADO", "VALOR_PAGTO",    "VALOR_ANULADO",    "IRRF",               "ISSQN",
        "INSS",           "RPPS",            "OUTROS",           "VALOR_LIQ_PAGO",     "ENTIDADE"};
    return t;
}

QString PlanilhaDespesaAnual::tipoEmpenho(const QString &lanc, const QString &tpem)
{
    // A row that is neither a commitment nor of kind OR gets "S", so a liquidation of kind GL
    // gives "S". OR gives "O" for any event; a commitment of GL or ES gives "G" or "E", and one of
    // any other kind keeps its kind unchanged.
    if (lanc != u"EMPENHO" && tpem != u"OR")
        return QStringLiteral("S");
    if (tpem == u"OR")
        return QStringLiteral("O");
    if (tpem == u"GL")
        return QStringLiteral("G");
    if (tpem == u"ES")
        return QStringLiteral("E");
    return tpem;
}

void PlanilhaDespesaAnual::prepara(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &, const QDate &fim)
{
    // Cleared first, so a second run keeps nothing from the last.
    m_retencoes.clear();
    m_historicosLiq.clear();
    // The withholdings of each commitment and sub-commitment, split by the
    // marks of the account that received them (an empty mark is no mark).
    {
        // This is not limited by date. A withholding whose account carries several marks counts in
        // each marked column, and one with no matching account goes to the last unmarked sum. The
        // compensated sum is taken apart from the marks.
        Consulta q(conexao, QStringLiteral(
            "SELECT DS.PKEMP, DS.NUMSUB, "
            "SUM(IIF(RD.IRRF = 'S', DS.VALOR, 0)), SUM(IIF(RD.ISSQN = 'S', DS.VALOR, 0)), "
            "SUM(IIF(RD.INSS = 'S', DS.VALOR, 0)), SUM(IIF(RD.PREV = 'S', DS.VALOR, 0)), "
            "SUM(IIF(COALESCE(RD.IRRF, 'N') <> 'S' AND COALESCE(RD.ISSQN, 'N') <> 'S' "
            "AND COALESCE(RD.INSS, 'N') <> 'S' AND COALESCE(RD.PREV, 'N') <> 'S', DS.VALOR, 0)), "
            "SUM(IIF(DS.COMP = 'S', DS.VALOR, 0)) "
            "FROM DESCSUB DS LEFT JOIN RECDIS RD ON RD.FICHA = DS.FICHA "
            "GROUP BY DS.PKEMP, DS.NUMSUB"));
        abre(q, dialogo);
        while (q.proximo())
            m_retencoes.insert(chave(q.inteiro(0), q.inteiro(1)),
                               Retencoes{valor(q, 2), valor(q, 3), valor(q, 4), valor(q, 5), valor(q, 6), valor(q, 7)});
        q.fecha();
    }
    // The history of each commitment's first liquidation, kept only where it
    // is not the commitment's own.
    {
        // Each commitment's liquidations up to the end date are numbered by date and then
        // sub-number, and the first is kept; IS DISTINCT FROM also keeps it when only one of the
        // two histories is null. Dropping the equal ones loses nothing, since escreve falls back
        // to the commitment's own history.
        Consulta q(conexao, QStringLiteral(
            "SELECT X.PKEMP, SUBSTRING(X.PRODU FROM 1 FOR 255) FROM ("
            "SELECT L.PKEMP, L.PRODU, P.PRODU AS PRODU_EMPENHO, "
            "ROW_NUMBER() OVER (PARTITION BY L.PKEMP ORDER BY L.DATAE, L.NUMSUB) AS N "
            "FROM VIEWLIQ L INNER JOIN DESPES P ON P.PKEMP = L.PKEMP WHERE L.DATAE <= ?) X "
            "WHERE X.N = 1 AND X.PRODU IS DISTINCT FROM X.PRODU_EMPENHO"));
        q.parametro(0, fim);
        abre(q, dialogo);
        while (q.proximo())
            m_historicosLiq.insert(q.inteiro(0), texto(q, 1));
        q.fecha();
    }
}

// CALCULA_SITUACAO takes the end date, and the commitment date must be on or after the start,
// hence end before start in parametros. Kind EX is left out, and the select list must keep the
// ColunaDespesa order.
QString PlanilhaDespesaAnual::sql() const
{
    // The payment's history is its first payment order's (through SUBORD).
    return QStringLiteral(
        "SELECT C.LANC, C.NEMPG, C.NUMSUB, C.DATAE, C.TPEM, DF.NOME, DF.INSMF, DF.ENDER, DF.NUMERO, DF.BAIRRO, "
        "DF.COMPL, DF.CEP, DF.CEPCI, DF.UF, SUBSTRING(DP.PRODU FROM 1 FOR 255) AS PRODU, DD.CODLO, DD.CFPRO, DD.CATEC, "
        "C.VADEM, C.VALIQ, C.VAPAG, DD.EMPRESA, C.PKEMP, "
        "IIF(C.LANC = 'PAGAMENTO', (SELECT FIRST 1 SUBSTRING(OP.PRODU FROM 1 FOR 255) FROM SUBORD SO "
        "INNER JOIN ORDPAG OP ON OP.ORDPG = SO.ORDPG "
        "WHERE SO.PKEMP = C.PKEMP AND SO.NUMSUB = C.NUMSUB ORDER BY SO.ORDPG), NULL) AS PRODU_ORDEM "
        "FROM CALCULA_SITUACAO(?) C "
        "LEFT JOIN DESFOR DF ON DF.CODIF = C.CODIF "
        "LEFT JOIN DESPES DP ON DP.PKEMP = C.PKEMP "
        "LEFT JOIN DESDIS DD ON DD.FICHA = C.FICHA "
        "WHERE DP.DATAE >= ? AND C.TPEM <> 'EX' "
        "ORDER BY DD.EMPRESA, C.NEMPG, C.FICHA, C.NUMSUB, C.TPEM, C.CODIF, C.DATAE");
}

QVariantList PlanilhaDespesaAnual::parametros(const QDate &inicio, const QDate &fim) const
{
    return {fim, inicio};
}

void PlanilhaDespesaAnual::escreve(Consulta &q, PlanilhaXlsx &x, int linha)
{
    const QString lanc = texto(q, D_LANC);
    const QString tpem = texto(q, D_TPEM);
    const QDate d = data(q, D_DATAE);
    // LANC is compared with exact words, the accented ANULAÇÃO included. A row that matches none
    // of them gets no date in columns 2 to 5 and no amount in 14, 16, 17 and 23.
    const bool empenho = lanc == u"EMPENHO", liquidacao = lanc == u"LIQUIDACAO", pagamento = lanc == u"PAGAMENTO",
               anulacao = lanc == QStringLiteral("ANULAÇÃO");
    // A null key part becomes 0 for the hash lookups below.
    const qint64 pkemp = q.nulo(D_PKEMP) ? 0 : q.inteiro(D_PKEMP);
    const qint64 numsub = q.nulo(D_NUMSUB) ? 0 : q.inteiro(D_NUMSUB);

    x.texto(linha, 0, texto(q, D_NEMPG));
    x.texto(linha, 1, texto(q, D_NUMSUB));
    x.texto(linha, 2, empenho ? textoData(d) : QString());
    x.texto(linha, 3, liquidacao ? textoData(d) : QString());
    x.texto(linha, 4, pagamento ? textoData(d) : QString());
    x.texto(linha, 5, anulacao ? textoData(d) : QString());
    x.texto(linha, 6, tipoEmpenho(lanc, tpem));
    x.texto(linha, 7, texto(q, D_NOME));
    x.texto(linha, 8, texto(q, D_INSMF));
    QStringList endereco;
    // Non-empty parts from street to state are joined by ", ": three filled parts out of seven
    // give "a, b, c".
    for (int c = D_ENDER; c <= D_UF; ++c)
        if (const QString parte = texto(q, c); !parte.isEmpty())
            endereco << parte;
    x.texto(linha, 9, endereco.join(QStringLiteral(", ")));
    QString historico;
    // A payment takes its first payment order's history, a liquidation takes the first
    // liquidation's when it differs, and every other row takes the commitment's own.
    if (pagamento)
        historico = texto(q, D_PRODU_ORDEM);
    else if (liquidacao)
        historico = m_historicosLiq.value(pkemp, texto(q, D_PRODU));
    else
        historico = texto(q, D_PRODU);
    x.texto(linha, 10, TiraQuebras(historico));
    x.texto(linha, 11, texto(q, D_CODLO));
    x.texto(linha, 12, texto(q, D_CFPRO));
    x.texto(linha, 13, texto(q, D_CATEC));
    x.texto(linha, 14, textoValor(empenho ? valor(q, D_VADEM) : Moeda()));
    x.texto(linha, 15, textoValor(valor(q, D_VALIQ)));
    x.texto(linha, 16, textoValor(pagamento ? valor(q, D_VAPAG) : Moeda()));
    x.texto(linha, 17, textoValor(anulacao ? valor(q, D_VADEM) : Moeda()));
    // The withholdings of the commitment and sub-number repeat on every event row of that pair; a
    // pair with none gives a default Retencoes.
    const Retencoes r = m_retencoes.value(chave(pkemp, numsub));
    x.texto(linha, 18, textoValor(r.irrf));
    x.texto(linha, 19, textoValor(r.issqn));
    x.texto(linha, 20, textoValor(r.inss));
    x.texto(linha, 21, textoValor(r.rpps));
    x.texto(linha, 22, textoValor(r.outros));
    // Payment less the compensated withholdings: 1000.00 paid with 150.00 compensated gives
    // 850.00.
    x.texto(linha, 23, textoValor(pagamento ? valor(q, D_VAPAG) - r.compensado : Moeda()));
    if (!q.nulo(D_EMPRESA))
        x.numero(linha, 24, double(q.inteiro(D_EMPRESA)));
}

void registraPlanilhasAnuais()
{
    // Each factory call makes a new generator, so the hashes filled by prepara belong to a single
    // run.
    RegistroRelatorios::defineFabrica(QStringLiteral("anuais"),
                                      [] { return std::unique_ptr<GeradorRelatorio>(new PlanilhaEmpenhosAnual); });
    RegistroRelatorios::defineFabrica(QStringLiteral("anuais-ii"),
                                      [] { return std::unique_ptr<GeradorRelatorio>(new PlanilhaReceitaAnual); });
    RegistroRelatorios::defineFabrica(QStringLiteral("anuais-iii"),
                                      [] { return std::unique_ptr<GeradorRelatorio>(new PlanilhaDespesaAnual); });
}
