// The current-account key rules of the standard chart ("SP") and of the
// states with rules of their own other than PE, held as the tables they are:
// per plan UF and years, the key columns of each information code; per state
// the columns written as an expression, the codes with a grouping text, and
// the "A" arrays that are not the names of the list. One routine (forma)
// makes every text from them.

#include "pcasp/RegrasContaCorrente.h"

#include <functional>

namespace {

// The key columns of some information codes, in order, for the years
// anoDe..anoAte. A column of CONDIA_TCE by its name; a column of another
// table with its table's name ("DESFOR.NOME"); a column the state writes as
// an expression with the mark of its note ("CDCATEC^2").
struct Chaves
{
    QList<int> codigos;
    const char *colunas;
    int anoDe = 0;
    int anoAte = 9999;
};

// A column written as an expression: in a select list followed by " AS " and
// its alias (none when the alias is null), in a grouping list alone (or as
// `agrupamento` where that differs, ":ANO" standing for the year), in the "A"
// array by its names (the column's own name when null). A note of one code
// (codigo >= 0) comes before the state's note of every code.
struct Nota
{
    const char *coluna;
    const char *expressao;
    const char *alias;
    const char *nomes = nullptr;
    int codigo = -1;
    const char *agrupamento = nullptr;
};

// An "A" array that is not the list's names ("''" is the empty text).
struct NomesA
{
    QList<int> codigos;
    const char *nomes;
    int anoDe = 0;
    int anoAte = 9999;
};

enum class FormaG {
    Lista,      // the list without the aliases
    Expressoes, // one key expression per code (expressoesG)
    ListaAC     // the list of CONDIA_TCE columns; "S" a positional GROUP BY
};

struct Tabela
{
    const char *uf;
    std::function<bool(int)> vale = {}; // the years of this table
    QList<Chaves> chaves = {};
    QList<Nota> notas = {};
    QList<int> codigosG = {};
    FormaG formaG = FormaG::Lista;
    QList<std::pair<int, const char *>> expressoesG = {};
    QList<NomesA> nomesA = {};
    const char *sufixoA = nullptr; // appended to every "A" array but those of semSufixoA
    QList<int> semSufixoA = {};
    bool variantesTCE = false;     // "TCES" and "TCEG" for the codes with "G"
    QList<Chaves> chavesTCE = {};       // their lists where they differ
};

QList<int> faixa(int de, int ate)
{
    QList<int> r;
    for (int i = de; i <= ate; ++i)
        r << i;
    return r;
}

QList<Chaves> soCodigos(const QList<Chaves> &chaves, const QList<int> &codigos)
{
    QList<Chaves> r;
    for (Chaves c : chaves) {
        QList<int> ficam;
        for (int codigo : c.codigos)
            if (codigos.contains(codigo))
                ficam << codigo;
        if (!ficam.isEmpty()) {
            c.codigos = ficam;
            r << c;
        }
    }
    return r;
}

QStringList separa(const char *texto)
{
    QStringList r = QString::fromLatin1(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &n : r)
        if (n == QLatin1String("''"))
            n.clear();
    return r;
}

#define ISF_CONTA "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"
#define DOTACAO_SP "UG BALCO CDCATEC CODLO UO UE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO VINGRUPO VINCODIGO"
#define DOC_SP "UG BALCO CODLO UO UE DATA_XML ANO_DOC NDOC"

// ---------------------------------------------------------------------------
// The standard rules.

const QList<Chaves> &chavesSP()
{
    static const QList<Chaves> c{
        {{0}, "UG BALCO ISF"},
        {{1}, "UG BALCO FONGRUPO VINGRUPO VINCODIGO"},
        {{2}, "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML"},
        {{3}, "UG BALCO FORN_TIPO FORN_IDENT"},
        {{4}, "UG BALCO CODRE"},
        {{5}, "UG BALCO CODRE FONGRUPO VINGRUPO VINCODIGO"},
        {{6}, "UG BALCO CODRE FONGRUPO VINGRUPO VINCODIGO MES"},
        {{7, 27}, DOTACAO_SP},
        {{8}, DOTACAO_SP " DATA_XML NUMEROATO TIPOATO", 2014},
        {{8}, DOTACAO_SP " DATA_XML", 0, 2013},
        {{9}, DOTACAO_SP " DATA_XML ANO_DOC NDOC TPEM_NDOC LICIT NUMLIC REGIMEDESPESA FORN_TIPO FORN_IDENT"},
        {{10, 11, 15, 16, 17, 29}, DOC_SP},
        {{12}, "UG BALCO FONGRUPO VINGRUPO VINCODIGO GRUPO_DES MES"},
        {{13}, "UG BALCO"},
        {{14}, "UG BALCO UO UE DATA_XML ANO_DOC NDOC"},
        {{18}, "UG BALCO CODRE FONGRUPO VINGRUPO DATA_XML"},
        {{19}, DOC_SP " FORN_TIPO FORN_IDENT AD_PERIODO"},
        {{20, 21}, DOC_SP " FORN_TIPO FORN_IDENT"},
        {{22, 23, 24}, "UG BALCO ANO_CONV NUMCONV DATA_XML FORN_TIPO FORN_IDENT"},
        {{25}, "UG BALCO ANO_CONTRATO NUMCONTRATO FORN_TIPO FORN_IDENT"},
        {{26}, DOTACAO_SP " PROCESSO DATA_XML"},
        {{28}, "UG BALCO CODLO UO UE NDOC ANO_DOC"},
        {{30}, "UG BALCO ORGAORECEBEDOR"},
        {{31}, "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO VINGRUPO VINCODIGO"},
        {{32}, "UG BALCO ORGAOCONCESSOR"},
        {{33}, "UG BALCO FONGRUPO VINGRUPO VINCODIGO ORGAOCONCESSOR ORGAORECEBEDOR MES"},
        {{34}, "UG BALCO FONGRUPO VINGRUPO VINCODIGO ORGAOCONCESSOR ORGAORECEBEDOR MES ANO_DOC CODCONTRIBUICAO"},
        {{35}, "UG BALCO FONGRUPO VINGRUPO VINCODIGO ANO_CONTRATO NUMCONTRATO FORN_TIPO FORN_IDENT DATA_XML"},
    };
    return c;
}

// ---------------------------------------------------------------------------
// RR and PI: the same tables but for a few codes.

#define DOTACAO_RR "UG BALCO CDCATEC CODLO UO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO"
#define PAGAMENTO_RR "UG BALCO CODLO UO NDOC ORDPGSEQ FONGRUPO VINGRUPO VINCODIGO DATA_XML BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO"
#define BANCO_RR "UG BALCO CODLO UO NDOC ANO_DOC DATA_XML BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO ORDPGSEQ"

const QList<Chaves> &chavesRRPI()
{
    static const QList<Chaves> c{
        {{0}, "UG BALCO"},
        {{1}, "UG BALCO FONGRUPO ISF"},
        {{3}, "UG BALCO FORN_IDENT ISF"},
        {{4}, "UG BALCO CODRE FONGRUPO ISF"},
        {{5, 6}, "UG BALCO CODRE FONGRUPO"},
        {{7}, DOTACAO_RR},
        {{8}, "UG BALCO NUMEROATO CDCATEC CODLO UO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO DECRETO_TIPOALT"},
        {{9}, "UG BALCO CODLO UO NDOC"},
        {{10}, "UG BALCO CODLO UO DATA_XML NDOC"},
        {{12}, PAGAMENTO_RR},
        {{17}, "UG BALCO CODLO UO DATA_XML NDOC FORN_IDENT"},
        {{18}, "UG BALCO ORGAORECEBEDOR"},
        {{19}, "UG BALCO ORGAOCONCESSOR"},
        {{20}, "UG BALCO ISF NDOC ANO_DOC CODLO"},
        {{21}, "UG BALCO ISF"},
    };
    return c;
}

const QList<NomesA> &nomesRRPI()
{
    static const QList<NomesA> n{
        {{3}, "UG BALCO FORN_TIPO FORN_IDENT ISF"},
        {{9}, "UG BALCO CODLO UO NDOC ANO_DOC"},
        {{12}, "UG BALCO CODLO UO NDOC ANO_DOC ORDPGSEQ FONGRUPO VINGRUPO VINCODIGO DATA_XML BANCO AGENCIA "
               "DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO"},
        {{17}, "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC FORN_TIPO FORN_IDENT"},
        {{20}, "UG BALCO ISF"},
    };
    return n;
}

// ---------------------------------------------------------------------------
// MT: the table of the year "2015" and the one of every other year share
// most codes.

#define DOTACAO_MT "UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC^2"
#define FONTE_MT "FONINDUSO FONGRUPO FONCODIGO FONRO"

const QList<Chaves> &chavesMTComuns()
{
    static const QList<Chaves> c{
        {{0}, "UG BALCO ISF"},
        {{1}, "UG BALCO BANCO AGENCIA CONTA_XML CONTA_TIPO"},
        {{2}, "UG BALCO BANCO AGENCIA CONTA_XML CONTA_TIPO " FONTE_MT},
        {{6}, "UG BALCO " FONTE_MT " ORGAORECEBEDOR ORGAOCONCESSOR"},
        {{7}, "UG BALCO " FONTE_MT " GRUPO_DES MES EXERC_COMPET"},
        {{8}, "UG BALCO " FONTE_MT},
        {{9}, "UG BALCO " FONTE_MT " GRUPO_DES"},
        {{13}, "UG BALCO CODRE"},
        {{15}, "UG BALCO CODRE GRUPO_PAT CHAPA_PAT"},
        {{16}, "UG BALCO NUMCONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO"},
        {{17}, "UG BALCO NUMCONV ANO_CONV CONVENIO_ADIT CONVENIO_ADIT_ANO"},
        {{18}, "UG BALCO DOC_FIN DOC_FIN_TIPO ORDPGSEQ"},
        {{19}, "UG BALCO CODLO NDOC ANO_DOC"},
        {{20}, "UG BALCO CODLO NDOC ANO_DOC EXERC_COMPET MES"},
        {{21}, "UG BALCO GRUPO_PAT CHAPA_PAT"},
        {{22}, "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV EXERC_COMPET"},
        {{23}, "UG BALCO OBRA_NUMERO OBRA_ANO"},
        {{26}, "UG BALCO MES EXERC_COMPET CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC^2 FORN_TIPO FORN_IDENT " FONTE_MT},
    };
    return c;
}

const QList<Chaves> &chavesMT()
{
    static const QList<Chaves> c = chavesMTComuns() + QList<Chaves>{
        {{3}, "UG BALCO FORN_TIPO FORN_IDENT"},
        {{4, 27}, "UG BALCO FORN_TIPO FORN_IDENT " FONTE_MT},
        {{5}, "UG BALCO FORN_TIPO FORN_IDENT MES EXERC_COMPET"},
        {{10}, DOTACAO_MT " " FONTE_MT " DECRETO_TIPOALT"},
        {{11, 31}, DOTACAO_MT " " FONTE_MT},
        {{12}, "UG BALCO CODLO NDOC ANO_DOC"},
        {{14}, "UG BALCO CODRE " FONTE_MT " MES"},
        {{24, 25}, "UG BALCO NDOC ANO_DOC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC^2 " FONTE_MT " FORN_TIPO FORN_IDENT"},
        {{28}, "UG BALCO CODDIVIDA_FUNDADA PROCESSO"},
        {{29}, "UG BALCO CODDIVIDA_FUNDADA"},
        {{30}, DOTACAO_MT " " FONTE_MT " NUMEROATO DECRETO DECRETO_TIPOALT"},
        {{32}, DOTACAO_MT " " FONTE_MT " NDOC ANO_DOC FORN_TIPO FORN_IDENT"},
        {{33}, "UG BALCO NDOC ANO_DOC"},
        {{34}, "UG BALCO MES EXERC_COMPET CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC^2 FORN_TIPO FORN_IDENT " FONTE_MT},
    };
    return c;
}

const QList<Chaves> &chavesMT2015()
{
    static const QList<Chaves> c = chavesMTComuns() + QList<Chaves>{
        {{3}, "UG BALCO FORN_IDENT"},
        {{4, 27}, "UG BALCO FORN_IDENT " FONTE_MT},
        {{5}, "UG BALCO FORN_IDENT MES EXERC_COMPET"},
        {{10}, "UG BALCO " FONTE_MT " GRUPO_DES MES EXERC_COMPET"},
        {{11}, DOTACAO_MT},
        {{12}, "UG BALCO NDOC ANO_DOC FORN_IDENT FORN_TIPO"},
        {{14}, "UG BALCO CODRE " FONTE_MT},
        {{24, 25}, "UG BALCO NDOC ANO_DOC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC^2 FORN_TIPO FORN_IDENT"},
    };
    return c;
}

const QList<Nota> &notasMT()
{
    static const QList<Nota> n{
        {"CDCATEC^2", "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')", nullptr, "CDCATEC SUBDESDOBRO", 24},
        {"CDCATEC^2", "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')", "CDCATEC", "CDCATEC SUBDESDOBRO"},
    };
    return n;
}

// ---------------------------------------------------------------------------

#define DOTACAO_MG "UG BALCO CDCATEC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO FONGRUPO FONCODIGO"
#define FORNECEDOR_AM "UG FORN_IDENT FORN_TIPO DESFOR.NOME"
#define CONVENIO_AM "UG ANO_CONV NUMCONV DESFOR.NOME"

const QList<Tabela> &tabelas()
{
    const auto sempre = [](int) { return true; };
    static const QList<Tabela> t{
        {.uf = "SP", .vale = sempre, .chaves = chavesSP()},

        {.uf = "BA",
         .vale = [](int ano) { return ano <= 2015; },
         .chaves = soCodigos(chavesSP(), faixa(0, 8) + faixa(19, 25) + faixa(27, 35))
                   + QList<Chaves>{{{99}, "UG BALCO FICHA_DES"}}},
        {.uf = "BA",
         .vale = [](int ano) { return ano > 2015; },
         .chaves = {{{1}, "UG BALCO ISF"},
                    {{2}, "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML"},
                    {{3}, "UG BALCO FONGRUPO VINGRUPO VINCODIGO"},
                    {{4}, DOTACAO_SP},
                    {{5, 17, 18}, "UG BALCO CODRE FONGRUPO VINGRUPO VINCODIGO"},
                    {{6, 7}, "UG BALCO FORN_TIPO FORN_IDENT"},
                    {{8}, "UG BALCO CODLO UO UE NDOC ANO_DOC"},
                    {{9}, "UG BALCO FONGRUPO ISF"},
                    {{10, 11}, "UG BALCO FONGRUPO"},
                    {{14}, "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV EXERC_COMPET"},
                    {{99}, "UG BALCO FICHA_DES"}},
         .notas = {{"ISF", "CONDIA_TCE.ISF", nullptr, nullptr, 9}}},

        {.uf = "PR",
         .vale = sempre,
         .chaves = {{{0}, "UG BALCO VINGRUPO VINCODIGO ISF"},
                    {{2}, "UG BALCO BANCO AGENCIA CONTA DVAGENCIA CONTA_XML DVCONTA_XML FONGRUPO VINGRUPO VINCODIGO"},
                    {{3}, "UG BALCO FORN_TIPO FORN_IDENT VINGRUPO VINCODIGO ISF"},
                    {{9}, DOTACAO_SP " DATA_XML ANO_DOC NDOC TPEM_NDOC LICIT NUMLIC REGIMEDESPESA FORN_TIPO FORN_IDENT"},
                    {{14}, "UG BALCO UO UE DATA_XML ANO_DOC NDOC"},
                    {{15}, DOC_SP}},
         .codigosG = {0, 3},
         .nomesA = {{{0}, "UG BALCO ISF"}}},

        {.uf = "RR",
         .vale = sempre,
         .chaves = chavesRRPI() + QList<Chaves>{
             {{2}, "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO ISF"},
             {{11}, "UG BALCO CODLO UO DATA_XML NDOC"},
             {{13}, "UG BALCO CODLO UO DTREF NDOC ANO_DOC"},
             {{14, 16}, "UG BALCO CODLO UO DATA_XML NDOC ANO_DOC"},
             {{15}, BANCO_RR}},
         .notas = {{"FONGRUPO", "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)", "FONGRUPO"}},
         .codigosG = faixa(1, 21),
         .nomesA = nomesRRPI() + QList<NomesA>{
             {{10, 13, 14}, "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC"},
             {{11, 16}, "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NUMLIQ"}}},

        {.uf = "PI",
         .vale = sempre,
         .chaves = chavesRRPI() + QList<Chaves>{
             {{2}, "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO^1 ISF"},
             {{11}, "UG BALCO CODLO UO DATA_XML NDOC NUMLIQ", 2016},
             {{11}, "UG BALCO CODLO UO DATA_XML NDOC", 0, 2015},
             {{13}, "UG BALCO CODLO UO DTREF NDOC ANO_DOC NDOC_TIPO"},
             {{14}, "UG BALCO CODLO UO DATA_XML NDOC ANO_DOC NDOC_TIPO"},
             {{15}, "UG BALCO CODLO UO DATA_XML NDOC ANO_DOC NDOC_TIPO NUMLIQ", 2016},
             {{15}, "UG BALCO CODLO UO DATA_XML NDOC ANO_DOC", 0, 2015},
             {{16}, BANCO_RR " NDOC_TIPO", 2016},
             {{16}, BANCO_RR, 0, 2015}},
         .notas = {{"FONGRUPO", "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)", "FONGRUPO"},
                   {"CONTA_TIPO^1",
                    "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   "
                    "ELSE COALESCE(CONDIA_TCE.CONTA_TIPO, '1') END",
                    "CONTA_TIPO"}},
         .codigosG = faixa(1, 21),
         .nomesA = nomesRRPI() + QList<NomesA>{
             {{10, 14}, "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC"},
             {{11, 15}, "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NUMLIQ"},
             {{13}, "UG BALCO CODLO UO DTREF ANO_DOC NDOC"},
             {{16}, BANCO_RR, 2016}}},

        {.uf = "AC",
         .vale = sempre,
         .chaves = {{{1}, "ISF FONRO"},
                    {{2}, "FORN_IDENT FORN_TIPO"},
                    {{3}, "CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC FONRO CDORGAO TABUNIDADE.CODAUDESP"},
                    {{4}, "CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC FONRO TABUNIDADE.CODAUDESP CDORGAO ANO_DOC "
                          "TPEM_NDOC FORN_IDENT FORN_TIPO"},
                    {{5}, "BANCO AGENCIA CONTA CONTA_TIPO DOC_FIN DOC_FIN_TIPO"},
                    {{6}, "FONRO"},
                    {{7}, "CDFUNCAO CDSUBFUNCAO CDCATEC FONRO ANO_DOC TPEM_NDOC"},
                    {{8}, "CONTRATO ANO_CONTRATO ANO_DOC TPEM_NDOC"},
                    {{9}, "CONTRATO ANO_CONTRATO"}},
         .notas = {{"ISF", "CONDIA_TCE.ISF", nullptr}},
         .codigosG = faixa(1, 9),
         .formaG = FormaG::ListaAC,
         .nomesA = {{{1}, "UG BALCO ISF"},
                    {{2}, "UG BALCO CODLO NDOC ANO_DOC"},
                    {faixa(3, 9), "UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC"}}},

        {.uf = "PB",
         .vale = sempre,
         .chaves = {{{0}, "UG BALCO"},
                    {{1}, "UG BALCO ISF"},
                    {{2}, "UG BALCO CODLO NDOC"},
                    {{3}, "UG BALCO VINGRUPO VINCODIGO"},
                    {{4}, "UG BALCO CODRE"},
                    {{5}, "UG BALCO CONTA ISF"},
                    {{6}, "UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC"},
                    {{7}, "UG BALCO FORN_IDENT ISF"},
                    {{8}, "UG BALCO CODLO ANO_DOC NDOC NUMLIQ ISF"},
                    {{9}, "UG BALCO CODLO NDOC ANO_DOC"},
                    {{10}, "UG BALCO CDPROGRAMA CDPROJATIV EXERC_COMPET"}},
         .codigosG = faixa(0, 10),
         .formaG = FormaG::Expressoes,
         .expressoesG =
             {{0, "'Sem conta corrente'"},
              {1, ISF_CONTA},
              {2, "COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.ANO_DOC,7)"},
              {3, "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"},
              {4, "REPLACE(CONDIA_TCE.CODRE,'.','') "},
              {5, "RIGHT('000000000000'||CONDIA_TCE.CONTA,12)||" ISF_CONTA " "},
              {6, "REPLACE(COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||"
                  "RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||"
                  "RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||CONDIA_TCE.CDCATEC,'.','') "},
              {7, "COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')||" ISF_CONTA " "},
              {8, "CONDIA_TCE.ANO_DOC||COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||"
                  "RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||" ISF_CONTA},
              {9, "COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC "},
              {10, "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "}},
         .nomesA = {{{2}, "UG BALCO CODLO NDOC ANO_DOC"}, {{8}, "UG BALCO CODLO NDOC NUMLIQ ISF"}}},

        {.uf = "PA",
         .vale = sempre,
         .chaves = {{{0, 12}, "UG BALCO"},
                    {{1, 15, 17, 18}, "UG BALCO ISF"},
                    {{2}, "UG BALCO BANCO AGENCIA CONTA_XML"},
                    {{3}, "UG BALCO BANCO AGENCIA CONTA_XML FONINDUSO FONGRUPO FONCODIGO"},
                    {{4}, "UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC^2 FONINDUSO FONGRUPO FONCODIGO"},
                    {{5}, "UG BALCO CODRE FONINDUSO FONGRUPO FONCODIGO"},
                    {{6}, "UG BALCO FORN_TIPO FORN_IDENT"},
                    {{7}, "UG BALCO FORN_IDENT"},
                    {{8}, "UG BALCO CDCATEC CODLO UO UE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONINDUSO FONGRUPO "
                          "FONCODIGO DATA_XML ANO_DOC NDOC TPEM_NDOC LICIT NUMLIC REGIMEDESPESA FORN_TIPO FORN_IDENT"},
                    {{9}, "UG BALCO FONINDUSO FONGRUPO FONCODIGO ISF"},
                    {{10, 11}, "UG BALCO FONINDUSO FONGRUPO FONCODIGO"},
                    {{13}, "UG BALCO MES EXERC_COMPET CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC^2 "
                           "FONINDUSO FONGRUPO FONCODIGO"},
                    {{14}, "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV EXERC_COMPET"}},
         .notas = {{"CDCATEC^2", "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')", "CDCATEC",
                    "CDCATEC SUBDESDOBRO"}},
         .nomesA = {{{7}, "UG BALCO FORN_TIPO FORN_IDENT '' ''"}},
         .sufixoA = "EVTCE HISTOTCE",
         .semSufixoA = {6, 7}},

        {.uf = "RO",
         .vale = sempre,
         .chaves = {{{0}, "UG BALCO ISF"},
                    {{1}, "UG BALCO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO ISF"},
                    {{2}, "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML ISF"},
                    {{3}, "UG BALCO FORN_TIPO FORN_IDENT ISF"},
                    {{4}, "UG BALCO CODRE ISF"}},
         .notas = {{"FONCODIGO", "COALESCE(CONDIA_TCE.FONCODIGO,'00')", "FONCODIGO", nullptr, 1},
                   {"FONRO", "COALESCE(CONDIA_TCE.FONRO,0)", "FONRO", nullptr, 1}}},

        {.uf = "MG",
         .vale = sempre,
         .chaves = {{{0}, "UG BALCO ISF"},
                    {{11}, DOTACAO_MG},
                    {{12}, "UG BALCO CODRE FONGRUPO FONCODIGO"},
                    {{13}, "UG BALCO CDPROGRAMA CDPROJATIV CDACAO"},
                    {{14}, DOTACAO_MG " NDOC ANO_DOC"},
                    {{15}, "UG BALCO ISF IE"},
                    {{16}, "UG BALCO ISF FONGRUPO FONCODIGO"},
                    {{17}, "UG BALCO ISF FONGRUPO FONCODIGO CONTA"},
                    {{18}, "UG BALCO FONGRUPO FONCODIGO"},
                    {{19}, "UG BALCO FORN_IDENT"},
                    {{20}, DOTACAO_MG " FORN_IDENT FORN_TIPO NDOC ANO_DOC"},
                    {{21}, "UG BALCO FORN_IDENT FORN_TIPO FONGRUPO FONCODIGO"},
                    {{24}, "UG BALCO"}},
         .notas = {{"FONGRUPO", "CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER)", "FONGRUPO"},
                   {"FONCODIGO", "CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))", "FONCODIGO"},
                   // Firebird groups by no sub-query: the grouping text compares
                   // with the engine's year, which is CADCLI.MEXER.
                   {"TIPORECURSO",
                    "CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM CADCLI) THEN '10000' ELSE "
                    "'2'||CONDIA_TCE.ANO_RESTO END",
                    "TIPORECURSO", nullptr, -1,
                    "CASE WHEN CONDIA_TCE.ANO_RESTO = ':ANO' THEN '10000' ELSE '2'||CONDIA_TCE.ANO_RESTO END"}},
         .codigosG = faixa(11, 21) + QList<int>{24},
         .nomesA = {{{15}, "UG BALCO ISF"},
                    {{19}, "UG BALCO FORN_IDENT FORN_TIPO"},
                    {{21}, "UG BALCO FONGRUPO FONCODIGO FORN_IDENT FORN_TIPO"}},
         .variantesTCE = true,
         .chavesTCE = {{{11}, "UG BALCO CDCATEC TABUNIDADE.CODTCE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO "
                              "FONGRUPO FONCODIGO"},
                       {{20}, DOTACAO_MG " FORN_IDENT FORN_TIPO TIPORECURSO"}}},

        {.uf = "AM",
         .vale = sempre,
         .chaves = {{{0}, "UG BALCO CODLO ISF"},
                    {{1}, "UG FONCODIGO"},
                    {{2}, "UG FONCODIGO BANCO AGENCIA CONTA"},
                    {{3}, "UG BANCO AGENCIA CONTA"},
                    {{4}, "UG CDCATEC"},
                    {{5}, "UG CODRE"},
                    {{6}, FORNECEDOR_AM " CODIF"},
                    {{7}, FORNECEDOR_AM " LICIT NUMLIC ANO_DOC NDOC CODIF"},
                    {{8, 9}, FORNECEDOR_AM " DATA_XML"},
                    {{10, 11}, FORNECEDOR_AM},
                    {{12}, FORNECEDOR_AM " ANO_DOC NDOC CODIF"},
                    {{13}, "UG CONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO FORN_IDENT FORN_TIPO DESFOR.NOME"},
                    {{14}, "UG CONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO"},
                    {{15, 30}, "UG CODRE RECTAB.NOMRE"},
                    {{16}, "UG FORN_TIPO FORN_IDENT DESFOR.NOME CODIF"},
                    {{17}, "UG FORN_IDENT CODIF FONCODIGO"},
                    {{18}, "UG FORN_IDENT CODIF"},
                    {{19}, "UG FONCODIGO CDFUNCAO CDSUBFUNCAO CDCATEC^3 ANO_DOC NDOC FICHA_DES^4"},
                    {faixa(20, 25), CONVENIO_AM},
                    {{26, 27, 29}, "UG FORN_TIPO FORN_IDENT DESFOR.NOME"},
                    {{28}, "UG DESFOR.NOME ANO_DOC NDOC"},
                    {{31, 32}, "UG RECTAB.NOMRE"},
                    {{33}, "UG CDPROGRAMA CDPROJATIV CDACAO"}},
         .notas = {{"DESFOR.NOME", "DESFOR.NOME", "DESFOR_NOME"},
                   {"RECTAB.NOMRE", "RECTAB.NOMRE", "RECTAB_NOME"},
                   {"CDCATEC^3", "SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1)", "CATEC_GRUPO"},
                   {"FICHA_DES^4", "CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END",
                    "TIPO_RECURSO"}},
         .codigosG = faixa(1, 33),
         .nomesA = {{{1}, "UG CODLO FONCODIGO"},
                    {{2}, "FONCODIGO BANCO AGENCIA CONTA"},
                    {{3}, "BANCO AGENCIA CONTA"},
                    {{4}, "CODLO CDCATEC"},
                    {{5}, "CODRE"},
                    {{6}, "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF"},
                    {{7}, "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF NUMLIC LICIT"},
                    {{8, 9}, "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF DATA_XML"},
                    {{10, 11, 16, 18}, "UG BALCO FORN_TIPO FORN_IDENT CODIF"},
                    {{12, 28}, "UG BALCO FORN_TIPO FORN_IDENT CODLO NDOC"},
                    {{13}, "UG BALCO CONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO CODIF"},
                    {{14}, "UG BALCO CONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO"},
                    {{15, 30, 31, 32}, "UG BALCO CODRE"},
                    {{17}, "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF FONCODIGO"},
                    {{19}, "UG BALCO CODLO FONCODIGO CDFUNCAO CDSUBFUNCAO CDCATEC ANO_DOC NDOC"},
                    {faixa(20, 25), "UG BALCO ANO_CONV NUMCONV FORN_TIPO FORN_IDENT"},
                    {{26, 27, 29}, "UG BALCO FORN_TIPO FORN_IDENT"},
                    {{33}, "UG BALCO CODLO CDPROGRAMA CDPROJATIV CDACAO"}}},

        {.uf = "MT",
         .vale = [](int ano) { return ano != 2015; },
         .chaves = chavesMT(),
         .notas = notasMT(),
         .nomesA = {{{15}, "UG BALCO GRUPO_PAT CHAPA_PAT"},
                    {{24}, "UG BALCO NDOC ANO_DOC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC SUBDESDOBRO "
                           "FONINDUSO FONGRUPO FONCODIGO FORN_TIPO FORN_IDENT"}}},
        {.uf = "MT",
         .vale = [](int ano) { return ano == 2015; },
         .chaves = chavesMT2015(),
         .notas = notasMT(),
         .nomesA = {{{3}, "UG BALCO FORN_TIPO FORN_IDENT"},
                    {{4, 27}, "UG BALCO FORN_TIPO FORN_IDENT " FONTE_MT},
                    {{5}, "UG BALCO FORN_TIPO FORN_IDENT MES EXERC_COMPET"},
                    {{12}, "UG BALCO NDOC ANO_DOC FORN_TIPO FORN_IDENT"},
                    {{15}, "UG BALCO GRUPO_PAT CHAPA_PAT"}}},
    };
    return t;
}

bool noAno(int ano, int de, int ate)
{
    return ano >= de && ano <= ate;
}

// One column of a list in its three forms.
struct Coluna
{
    QString selecao;
    QString agrupamento;
    QStringList nomes;
};

Coluna forma(const Tabela &t, int codigo, int ano, const QString &coluna)
{
    const Nota *nota = nullptr;
    for (const Nota &n : t.notas)
        if (coluna == QLatin1String(n.coluna) && (n.codigo == codigo || (n.codigo < 0 && !nota)))
            nota = &n;
    static const Nota isf{"ISF", ISF_CONTA, "ISF"};
    if (!nota && coluna == QLatin1String("ISF"))
        nota = &isf;
    const QString nome = coluna.section(QLatin1Char('^'), 0, 0);
    if (!nota) {
        const QString texto = coluna.contains(QLatin1Char('.')) ? coluna : QStringLiteral("CONDIA_TCE.") + coluna;
        return {texto, texto, {nome}};
    }
    const QString expressao = QString::fromLatin1(nota->expressao);
    const QString agrupamento = nota->agrupamento ? QString::fromLatin1(nota->agrupamento)
                                                        .replace(QLatin1String(":ANO"), QString::number(ano))
                                                  : expressao;
    return {nota->alias ? expressao + QStringLiteral(" AS ") + QLatin1String(nota->alias) : expressao, agrupamento,
            nota->nomes ? separa(nota->nomes) : QStringList{nome}};
}

// A list in its three forms: select list, grouping list, names.
struct Lista
{
    QString selecao;
    QString agrupamento;
    QStringList nomes;
    int colunas = 0;
};

Lista forma(const Tabela &t, int codigo, int ano, const char *colunas)
{
    Lista l;
    QStringList s, g;
    for (const QString &c : separa(colunas)) {
        const Coluna f = forma(t, codigo, ano, c);
        s << f.selecao;
        g << f.agrupamento;
        l.nomes << f.nomes;
        ++l.colunas;
    }
    l.selecao = s.join(QStringLiteral(", "));
    l.agrupamento = g.join(QStringLiteral(", "));
    return l;
}

const Chaves *chavesDe(const QList<Chaves> &lista, int codigo, int ano)
{
    for (const Chaves &c : lista)
        if (c.codigos.contains(codigo) && noAno(ano, c.anoDe, c.anoAte))
            return &c;
    return nullptr;
}

} // namespace

RegrasContaCorrente RegrasContaCorrente::Estado(const QString &uf, int ano)
{
    RegrasContaCorrente r;
    const QString A = QStringLiteral("A"), S = QStringLiteral("S"), G = QStringLiteral("G");
    for (const Tabela &t : tabelas()) {
        if (uf != QLatin1String(t.uf) || !t.vale(ano))
            continue;
        QList<int> codigos;
        for (const Chaves &c : t.chaves)
            for (int codigo : c.codigos)
                if (noAno(ano, c.anoDe, c.anoAte) && !codigos.contains(codigo))
                    codigos << codigo;
        for (int codigo : codigos) {
            const Lista l = forma(t, codigo, ano, chavesDe(t.chaves, codigo, ano)->colunas);
            Formatos_ &f = r.m_entradas[codigo];

            QStringList nomes = l.nomes;
            for (const NomesA &n : t.nomesA)
                if (n.codigos.contains(codigo) && noAno(ano, n.anoDe, n.anoAte))
                    nomes = separa(n.nomes);
            if (t.sufixoA && !t.semSufixoA.contains(codigo))
                nomes << separa(t.sufixoA);
            f.insert(A, {TipoEntradaCC::Nomes, nomes});

            if (t.formaG == FormaG::ListaAC) {
                // The calling query groups by its leading columns and the
                // code's key columns, by position.
                QStringList posicoes;
                for (int i = 1; i <= 13 + l.colunas; ++i)
                    posicoes << QString::number(i);
                f.insert(S, {TipoEntradaCC::ClausulaAgrupamento,
                             QStringLiteral("GROUP BY ") + posicoes.join(QStringLiteral(", ")) + QLatin1Char(' ')});
            } else {
                f.insert(S, {TipoEntradaCC::ListaSelecao, l.selecao});
            }

            if (!t.codigosG.contains(codigo))
                continue;
            if (t.formaG == FormaG::Expressoes) {
                for (const auto &[c, texto] : t.expressoesG)
                    if (c == codigo)
                        f.insert(G, {TipoEntradaCC::ExpressaoChave, QString::fromLatin1(texto)});
            } else {
                f.insert(G, {TipoEntradaCC::ListaAgrupamento, l.agrupamento});
            }
            if (t.variantesTCE) {
                const Chaves *v = chavesDe(t.chavesTCE, codigo, ano);
                const Lista tce = v ? forma(t, codigo, ano, v->colunas) : l;
                f.insert(QStringLiteral("TCES"), {TipoEntradaCC::ListaSelecao, tce.selecao});
                f.insert(QStringLiteral("TCEG"), {TipoEntradaCC::ListaAgrupamento, tce.agrupamento});
            }
        }
    }
    return r;
}
