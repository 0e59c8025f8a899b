/*
 * Builds the generators of the commitment, liquidation and payment files and of their reversals,
 * reinforcements, items and retentions. Each generator carries a SQL query built from the export's
 * company filter and period, an optional check run on each row, and a layout of fixed-width fields
 * filled from the row. The commitment generator shares one LinhaEmpenho and one TabelasEmpenho,
 * through shared pointers, between its check and its layout. The check fills the line from the
 * current row and the derived fields read it back, so the check must run on a row before that
 * row's fields are written. RegistraGeradoresEmpenhos puts a factory for each generator into the
 * map under its name.
 */
#include "sagres/GeradoresEmpenhos.h"

#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/Consulta.h"
#include "shell/FuncoesTce.h"
#include "shell/PacoteDados.h"
#include "shell/Pastas.h"

#include <QFileInfo>
#include <QSet>

#include <memory>

namespace {

const QString EMPENHOS = QStringLiteral("EMPENHOS");
const QString NADA_INFORMADO = QStringLiteral("NADA INFORMADO");
const QString NAO_INFORMADO = QStringLiteral("NAO INFORMADO");
// File name of the sub-element table, looked up in the system's TD folder; when the file is absent
// the sub-element check is skipped entirely.
const QString TABELA_SUBELEMENTOS = QStringLiteral("TCEPE_SUBELEMDESP_2015.XML");

// A commitment number in the form the entity numbers them (TipoNEMPG).
CampoLayout empenho(const ExportacaoSagres *e, const QString &coluna = QStringLiteral("NEMPG"))
{
    // The column's text goes through FormataEmpenho with the entity's TipoNEMPG and then through
    // CodigoNumerico at width 7. The export is captured by pointer, so it must outlive the layout.
    return CampoLayout::regraPropria(7, [e, coluna](const Consulta &q) {
        return CodigoNumerico(ExportacaoSagres::FormataEmpenho(q.texto(coluna), e->TipoNEMPG()), 7);
    });
}

// Four-digit year of a date column, e.g. a DATAE of 2014-03-05 gives "2014". Reversals pass DTEMP,
// so their year is the commitment's own year rather than the export's.
CampoLayout anoDe(const QString &coluna)
{
    return CampoLayout::regraPropria(4, [coluna](const Consulta &q) { return q.data(coluna).toString(QStringLiteral("yyyy")); });
}

// The history of a commitment: the first row of its number in its sheet.
const QString PRODU_EMPENHO = QStringLiteral("(SELECT FIRST 1 H.PRODU FROM DESPES H WHERE H.NEMPG = A.NEMPG AND H.FICHA = A.FICHA)");

// Appropriations of carried-over commitments have files of their own.
const QString SEM_RESTOS_B = QStringLiteral(" AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) ");
// The IS NULL branch keeps rows with no BALCO, because NOT (NULL LIKE ...) is unknown in SQL and
// would otherwise drop them.
const QString SEM_RESTOS_C = QStringLiteral(" AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) ");

// ---------------------------------------------------------------------------
// Empenhos

// What a commitment's record derives from its row.
struct LinhaEmpenho
{
    QString licitacao;        // bidding number, or empty (nine spaces)
    QString modalidade;       // bidding modality
    QString elementoDotacao;  // the appropriation's element, or "99"
    QString credor;           // CPF or CNPJ of the creditor
    QString tipo;             // commitment type, or a space
    QString historico;        // history, or "NADA INFORMADO"
    QString subelemento;      // "0" + DESDOBRO, or "999"
};

// Tables the commitments are checked against, loaded at the first row.
struct TabelasEmpenho
{
    // Set before the tables are read, so a missing sub-element file is not looked for again on
    // every row.
    bool carregadas = false;
    QSet<QString> elementos;              // CODIGO of the court's element table
    bool temSubelementos = false;         // the court's sub-element file exists
    // E.g. ELEMENTO "07" with SUB "001" is stored as "7|001".
    QSet<QString> subelementos;           // element as a number + "|" + SUB

    // The element is parsed as an integer so that "07", " 7" and "7" give the same key. A
    // non-numeric element gives an empty key, which temSubelemento treats as not found and carrega
    // skips.
    static QString chave(const QString &elemento, const QString &sub)
    {
        bool ok = false;
        const int n = elemento.trimmed().toInt(&ok);
        return ok ? QString::number(n) + QLatin1Char('|') + sub : QString();
    }

    // The element codes are stored as they stand in cdsElemXML, without trimming, while
    // validaEmpenho looks up the trimmed element. The sub-element file is read only when it
    // exists.
    void carrega(const ExportacaoSagres &e)
    {
        carregadas = true;
        for (int i = 0; i < e.cdsElemXML.registros(); ++i)
            elementos.insert(e.cdsElemXML.texto(i, QStringLiteral("CODIGO")));
        const QString arquivo = ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), TABELA_SUBELEMENTOS);
        temSubelementos = QFileInfo::exists(arquivo);
        if (!temSubelementos)
            return;
        // Rows whose ELEMENTO is not numeric give no key and are left out of the set.
        PacoteDados sub(QStringLiteral("cdsSUB"));
        sub.carrega(arquivo);
        for (int i = 0; i < sub.registros(); ++i) {
            const QString k = chave(sub.texto(i, QStringLiteral("ELEMENTO")), sub.texto(i, QStringLiteral("SUB")));
            if (!k.isEmpty())
                subelementos.insert(k);
        }
    }
    // False for an empty key, so a non-numeric element never matches any sub-element.
    bool temSubelemento(const QString &elemento, const QString &sub) const
    {
        const QString k = chave(elemento, sub);
        return !k.isEmpty() && subelementos.contains(k);
    }
};

// Fills every field of l on every path, so nothing carries over from the previous row. Problems
// are recorded through v.erro, but no path here discards the record, so the row is still written.
void validaEmpenho(const ExportacaoSagres &e, TabelasEmpenho &t, LinhaEmpenho &l, const Consulta &q, ValidacaoLinha &v)
{
    // The tables are shared by all rows of the generator, so they are loaded once, at the first
    // row checked.
    if (!t.carregadas)
        t.carrega(e);
    const QString nempg = q.texto(QStringLiteral("NEMPG"));
    const QString elemento = q.texto(QStringLiteral("ELEMENTO"));
    const QString natureza = q.texto(QStringLiteral("CATEGORIA")) + QLatin1Char('.') + q.texto(QStringLiteral("GRUPO"))
                             + QLatin1Char('.') + q.texto(QStringLiteral("MODALIDADE")) + QLatin1Char('.') + elemento;

    // Provisional value: once the modality is known, it is padded to nine digits or emptied.
    l.licitacao = NumeroLicitacaoEmpenho(q.texto(QStringLiteral("NUMLIC")));

    // A blank element is not checked; any other element must appear among the court's codes after
    // trimming.
    if (!elemento.trimmed().isEmpty() && !t.elementos.contains(elemento.trimmed()))
        v.erro(EMPENHOS, QStringLiteral("EMPENHO: ") + ExportacaoSagres::VAZIO(nempg),
               QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O ELEMENTO DE DESPESA"));

    const QString dotacao = q.texto(QStringLiteral("ELEMENTO_DOTACAO")).trimmed();
    // A blank or "00" appropriation element becomes "99". Any other value keeps its untrimmed text
    // and is padded to two digits in the layout.
    l.elementoDotacao = dotacao.isEmpty() || dotacao == u"00" ? QStringLiteral("99") : q.texto(QStringLiteral("ELEMENTO_DOTACAO"));

    // Payroll elements send no creditor document and take zeros at width 14.
    if (ElementoDeFolha(natureza)) {
        l.credor = CodigoNumerico(QStringLiteral("0"), 14);
    } else {
        const QString insmf = q.texto(QStringLiteral("INSMF"));
        const bool semDocumento = LimpaTexto(insmf).isEmpty();
        // Only the digits of the document are kept. When INSMF is blank after cleaning, the digits
        // of the creditor code CODIF take its place.
        l.credor = CodigoNumerico(SoNumeros(semDocumento ? q.texto(QStringLiteral("CODIF")) : insmf), 14);
        // The court asks for the creditor's CPF or CNPJ from 2011 on; before,
        // a creditor without one was sent as fourteen nines.
        if (semDocumento) {
            // toInt gives 0 for a non-numeric year, and such a year is handled like a year before
            // 2011.
            if (e.ano().toInt() >= 2011)
                v.erro(EMPENHOS, ExportacaoSagres::VAZIO(q.texto(QStringLiteral("CODIF"))),
                       QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
                       QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
            else
                l.credor = QStringLiteral("99999999999999");
        }
    }

    // An empty expenditure-authoriser CPF is reported against the unit rather than the commitment.
    if (SoNumeros(q.texto(QStringLiteral("AG_CPF"))).trimmed().isEmpty())
        v.erro(EMPENHOS, ExportacaoSagres::VAZIO(q.texto(QStringLiteral("UNIDADE"))),
               QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
               QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\""));

    l.modalidade = ModalidadeLicitacao(q.texto(QStringLiteral("LICIT")));
    // For modality 9 or 6 the bidding number is emptied; for any other modality it is padded to
    // nine digits.
    if (l.modalidade != u"9" && l.modalidade != u"6")
        l.licitacao = CodigoNumerico(l.licitacao, 9);
    else
        l.licitacao.clear();

    l.tipo = TipoEmpenhoSagres(q.texto(QStringLiteral("TPEM")));

    l.historico = HistoricoSagres(q.texto(QStringLiteral("PRODU")), NADA_INFORMADO);
    const QString ajuda = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
    // The default "NADA INFORMADO" has 14 characters, so a commitment with an empty history is
    // always reported as well.
    if (l.historico.size() < 50)
        v.erro(EMPENHOS, ExportacaoSagres::VAZIO(nempg), QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"), ajuda);

    const QString desdobro = q.texto(QStringLiteral("DESDOBRO"));
    // Without DESDOBRO the sub-element is "999". Otherwise "0" is prefixed, so DESDOBRO "01" gives
    // "001".
    if (desdobro.isEmpty()) {
        l.subelemento = QStringLiteral("999");
    } else {
        l.subelemento = QLatin1Char('0') + desdobro;
        // The table is consulted only when the court's file exists. If the code is not in it, the
        // code falls back to "999", and an error is logged only when "999" is not valid for the
        // element either.
        if (t.temSubelementos && !t.temSubelemento(elemento, CodigoNumerico(l.subelemento, 3))) {
            l.subelemento = QStringLiteral("999");
            if (!t.temSubelemento(elemento, l.subelemento))
                v.erro(EMPENHOS, ExportacaoSagres::VAZIO(nempg),
                       QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + natureza + QStringLiteral(" (")
                           + QLatin1Char('0') + desdobro + QStringLiteral(") ] ") + QStringLiteral("NÃO É VÁLIDO"),
                       ajuda);
        }
    }
}

// ---------------------------------------------------------------------------
// EmpenhoEstorno and EmpenhoReforco

// A reversal or reinforcement with the commitment it changes (NUMEST, found
// by its PKEMPA through the join: a commitment is the only DESPES row of its
// PKEMP, so the join adds no row to a group).
QString consultaAlteracao(const ExportacaoSagres &e, const QString &soma, const QString &condicao)
{
    // Rows are grouped by unit, number, date, base key and sheet, and `soma` aggregates their
    // VADEM. MAX(P.NEMPG) yields the base commitment's number, or NULL when PKEMPA links to
    // nothing.
    return QStringLiteral("SELECT DISTINCT B.CODLO AS UNIDADE, A.NEMPG, A.DATAE, A.PKEMPA, A.FICHA, ")
           + PRODU_EMPENHO + QStringLiteral(" AS PRODU, ") + soma
           + QStringLiteral(" AS VADEM, MAX(P.NEMPG) AS NUMEST "
                            "FROM DESPES A "
                            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                            "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                            "LEFT JOIN DESPES P ON P.PKEMP = A.PKEMPA "
                            "WHERE ")
           + condicao + e.filtroEmpresa(QStringLiteral("B")) + QStringLiteral(" AND ") + e.periodo(QStringLiteral("A.DATAE"))
           + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5");
}

// The year comes from the export rather than a row date. The base commitment's number (NUMEST)
// comes before the row's own number.
LayoutRegistro layoutAlteracao(const ExportacaoSagres &e)
{
    const ExportacaoSagres *run = &e;
    return {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(4, [run](const Consulta &) { return run->ano(); }),
        CampoLayout::unidade(),
        empenho(run, QStringLiteral("NUMEST")),
        empenho(run),
        CampoLayout::data(8, QStringLiteral("DATAE")),
        CampoLayout::valor(16, QStringLiteral("VADEM")),
        CampoLayout::regraPropria(150, [](const Consulta &q) {
            // The history is cut to 150 characters after cleaning, where the commitment record
            // allows 510.
            return LimpaTexto(HistoricoSagres(q.texto(QStringLiteral("PRODU")), NAO_INFORMADO)).left(150);
        }),
        CampoLayout::zeros(),
    };
}

// A row without the link to the commitment it changes cannot name it: it is
// logged and gives no record.
std::function<void(const Consulta &, ValidacaoLinha &)> exigeEmpenhoBase(const QString &tipo, const QString &erro)
{
    // A row with a non-blank PKEMPA passes untouched; only a blank link is reported.
    return [tipo, erro](const Consulta &q, ValidacaoLinha &v) {
        if (!q.texto(QStringLiteral("PKEMPA")).trimmed().isEmpty())
            return;
        v.erro(tipo,
               QStringLiteral("EMPENHO: ") + ExportacaoSagres::VAZIO(q.texto(QStringLiteral("NEMPG")))
                   + QStringLiteral("  - UNIDADE: ") + q.texto(QStringLiteral("UNIDADE")),
               erro, QStringLiteral("VERIFIQUE E CORRIJA ANTES DE ENVIAR A PRESTAÇÃO DE CONTAS"));
        // The record is dropped, because without the link there is nothing to put in its NUMEST
        // field.
        v.descartaRegistro();
    };
}

// ---------------------------------------------------------------------------
// Payments and retentions

// Retentions of the liquidations whose withholding is compensated in the
// payment, with their commitment's appropriation C and unit T.
const QString RETENCOES = QStringLiteral(
    "FROM RECEIT A "
    "INNER JOIN DESCSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.FICHA = A.FICHA "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
    "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO ");

// Payment rows split by commitment, with their account and source.
const QString RATEIO = QStringLiteral(
    "FROM RATEIO_PAGAMENTO A "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
    "INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO ");

// The head shared by the payment reversal and the liquidation reversal.
LayoutRegistro layoutEstorno(const ExportacaoSagres &e, const QString &data)
{
    // `data` names the row's date column (DTLAN or DTLIQ). The year comes from DTEMP, the
    // commitment's date, and the history is always the fixed "NADA INFORMADO".
    return {
        CampoLayout::zeros(),
        anoDe(QStringLiteral("DTEMP")),
        CampoLayout::unidade(),
        empenho(&e),
        CampoLayout::codigo(7, QStringLiteral("NUMSUB")),
        CampoLayout::data(8, data),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        CampoLayout::fixo(150, NADA_INFORMADO),
        CampoLayout::zeros(),
    };
}

} // namespace

// ---------------------------------------------------------------------------
// Rules of the commitment record

QString NumeroLicitacaoEmpenho(const QString &numlic)
{
    // Examples: "15/14" gives "15" + "20" + "14", zero-filled to nine as "000152014". "123456/98"
    // keeps the last five characters of the number, "23456", and gives "234561998". "7/2014" gives
    // "7" alone, because "2014" begins with 2.
    if (numlic.isEmpty())
        return numlic;
    const qsizetype barra = numlic.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return CompletaZeros(numlic, 9);
    const QString numero = numlic.left(barra).right(5);
    // mid takes at most ten characters after the slash, and trimmed drops surrounding spaces
    // before the first digit is tested.
    const QString ano = numlic.mid(barra + 1, 10).trimmed();
    if (ano.startsWith(QLatin1Char('0')) || ano.startsWith(QLatin1Char('1')))
        return CompletaZeros(numero + QStringLiteral("20") + ano, 9);
    if (ano.startsWith(QLatin1Char('9')))
        return CompletaZeros(numero + QStringLiteral("19") + ano, 9);
    // This is left unpadded here; validaEmpenho pads it to nine unless the modality empties it.
    return numero;
}

QString ModalidadeLicitacao(const QString &licit)
{
    // The rules are tested in order and the first one found wins. QString::contains is
    // case-sensitive by default, so "PREGAO ELETRONICO" gives "0" but "Pregão" matches nothing and
    // gives "9".
    static const std::pair<const char *, const char *> regras[] = {
        {"PREG", "0"}, {"CONCORR", "1"}, {"TOMADA", "2"}, {"CONVITE", "3"}, {"CONCURSO", "4"}, {"LEIL", "5"},
    };
    for (const auto &[texto, codigo] : regras)
        if (licit.contains(QLatin1StringView(texto)))
            return QLatin1StringView(codigo).toString();
    return QStringLiteral("9");
}

QString TipoEmpenhoSagres(const QString &tpem)
{
    // Exact comparison with no trimming, so "OR " gives a space.
    if (tpem == u"OR" || tpem == u"AD")
        return QStringLiteral("1");
    if (tpem == u"ES" || tpem == u"RD")
        return QStringLiteral("2");
    if (tpem == u"GL")
        return QStringLiteral("3");
    return QStringLiteral(" ");
}

bool ElementoDeFolha(const QString &naturezaElemento)
{
    static const QSet<QString> folha = {
        QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"), QStringLiteral("3.1.90.05"),
        QStringLiteral("3.1.90.08"), QStringLiteral("3.1.90.09"), QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"),
        QStringLiteral("3.1.90.91"), QStringLiteral("3.1.90.92"),
    };
    return folha.contains(naturezaElemento);
}

QString HistoricoSagres(const QString &texto, const QString &padrao)
{
    // The 510 limit matches the width of the history field in the commitment layout.
    const QString h = LimpaTexto(TiraQuebras(texto)).left(510);
    return h.isEmpty() ? padrao : h;
}

// ---------------------------------------------------------------------------
// The generators

Gerador Empenhos(ExportacaoSagres &e)
{
    // Written by the check and read by the derived fields. Both closures hold the same objects, so
    // they live as long as the generator.
    auto linha = std::make_shared<LinhaEmpenho>();
    auto tabelas = std::make_shared<TabelasEmpenho>();
    const ExportacaoSagres *run = &e;
    Gerador g;
    // Only positive commitments are taken, with no reinforcement flag and not extra-budgetary,
    // ordered by number. E.TIPO 1 and 2 are kept, 3 and 4 become 9, and any other value gives
    // NULL.
    g.consulta = [](const ExportacaoSagres &x) {
        return QStringLiteral(
                   "SELECT DISTINCT B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                   "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, B.ELEMENTO AS ELEMENTO_DOTACAO, "
                   "A.LICIT, COALESCE(A.PROCLIC,'') AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, A.VADEM, C.INSMF, C.CODIF, "
                   "O.NUMERO, O.ANO, (A.VINGRUPO||A.VINCODIGO) AS VINCODIGO_TCE, "
                   "CASE E.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '9' WHEN '4' THEN '9' END AS TIPO_ACAO, ")
               + PRODU_EMPENHO + QStringLiteral(" AS PRODU, ")
               + SubconsultaCpfOrdenador(QStringLiteral("B.CODLO"), QStringLiteral("A.DATAE"))
               + QStringLiteral(" AS AG_CPF "
                                "FROM DESPES A "
                                "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                                "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
                                "INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV "
                                "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
                                "WHERE (A.VADEM > 0) AND (A.REFORCO = '' OR A.REFORCO IS NULL) AND (B.EXTRA = 'N') ")
               + x.filtroEmpresa(QStringLiteral("B")) + QStringLiteral("AND ") + x.periodo(QStringLiteral("A.DATAE"))
               + QStringLiteral(" ORDER BY A.NEMPG");
    };
    // The check borrows the export and the shared tables and line, so each row's derived values
    // are ready before the layout reads them.
    g.valida = [run, linha, tabelas](const Consulta &q, ValidacaoLinha &v) { validaEmpenho(*run, *tabelas, *linha, q, v); };
    // Builds a field that reads one member of the current line through a pointer to member. For
    // example, &LinhaEmpenho::tipo at width 1 writes the type derived for this row.
    const auto derivado = [linha](int largura, QString LinhaEmpenho::*campo) {
        return CampoLayout::regraPropria(largura, [linha, campo](const Consulta &) { return (*linha).*campo; });
    };
    // The fields are positional: their order and widths are the record's columns, so inserting or
    // resizing one shifts every field after it.
    g.layout = {
        CampoLayout::zeros(),
        anoDe(QStringLiteral("DATAE")),
        CampoLayout::unidade(),
        CampoLayout::codigo(2, QStringLiteral("FUNCAO")),
        CampoLayout::codigo(3, QStringLiteral("SUBFUNCAO")),
        CampoLayout::codigo(4, QStringLiteral("PROGRAMA")),
        CampoLayout::codigo(6, QStringLiteral("PROJATIV")),
        CampoLayout::codigo(1, QStringLiteral("TIPO_ACAO")),
        CampoLayout::zeros(),
        CampoLayout::codigo(1, QStringLiteral("CATEGORIA")),
        CampoLayout::codigo(1, QStringLiteral("GRUPO")),
        CampoLayout::codigo(2, QStringLiteral("MODALIDADE")),
        CampoLayout::regraPropria(2, [linha](const Consulta &) { return CodigoNumerico(linha->elementoDotacao, 2); }),
        derivado(3, &LinhaEmpenho::subelemento),
        CampoLayout::regraPropria(2, [linha](const Consulta &) { return CodigoNumerico(linha->modalidade, 2); }),
        empenho(run),
        derivado(1, &LinhaEmpenho::tipo),
        CampoLayout::data(8, QStringLiteral("DATAE")),
        CampoLayout::valor(16, QStringLiteral("VADEM")),
        derivado(510, &LinhaEmpenho::historico),
        derivado(14, &LinhaEmpenho::credor),
        derivado(9, &LinhaEmpenho::licitacao),
        CampoLayout::coluna(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::regraPropria(11, [](const Consulta &q) { return CodigoNumerico(SoNumeros(q.texto(QStringLiteral("AG_CPF"))), 11); }),
        CampoLayout::codigo(2, QStringLiteral("ELEMENTO")),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador EmpenhoEstorno(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        return consultaAlteracao(x, QStringLiteral("(SUM(A.VADEM)*-1)"), QStringLiteral("(A.VADEM < 0)  AND (B.EXTRA = 'N') "));
    };
    g.valida = exigeEmpenhoBase(QStringLiteral("EMPENHO ESTORNO "),
                                QStringLiteral("EMPENHO DE ESTORNO SEM VINCULAÇÃO COM EMPENHO ORIGIANL"));
    g.layout = layoutAlteracao(e);
    return g;
}

Gerador EmpenhoReforco(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        return consultaAlteracao(x, QStringLiteral("SUM(A.VADEM)"),
                                 QStringLiteral("(A.VADEM > 0)  AND (A.REFORCO = 'S')  AND (B.EXTRA = 'N') "));
    };
    g.valida = exigeEmpenhoBase(QStringLiteral("EMPENHO REFORÇO"),
                                QStringLiteral("EMPENHO DE REFORÇO SEM VINCULAÇÃO COM EMPENHO ORIGINAL"));
    g.layout = layoutAlteracao(e);
    return g;
}

Gerador Liquidacao(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // Positive liquidations from VIEWLIQ are summed per unit, commitment, NUMSUB, date,
        // history and source. Carried-over appropriations and extra-budgetary sheets are left out.
        return QStringLiteral("SELECT B.CODLO AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, "
                              "(B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, SUM(A.VADEM) AS VADEM "
                              "FROM VIEWLIQ A "
                              "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                              "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                              "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
                              "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                              "WHERE ")
               + x.periodo(QStringLiteral("A.DATAE")) + QStringLiteral(" AND (B.EXTRA = 'N') ") + SEM_RESTOS_B
               + QStringLiteral(" AND (A.VADEM > 0) ") + x.filtroEmpresa(QStringLiteral("B"))
               + QStringLiteral(" GROUP BY B.CODLO, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, (B.VINGRUPO||B.VINCODIGO)");
    };
    const ExportacaoSagres *run = &e;
    // Apart from the year, number, NUMSUB, date, value, history and source, every field is a fixed
    // constant written the same way for every row.
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(4, [run](const Consulta &) { return run->ano(); }),
        CampoLayout::unidade(),
        empenho(run),
        CampoLayout::codigo(7, QStringLiteral("NUMSUB")),
        CampoLayout::data(8, QStringLiteral("DATAE")),
        CampoLayout::valor(16, QStringLiteral("VADEM")),
        CampoLayout::fixo(1, QStringLiteral("9")),
        CampoLayout::fixo(20, CodigoNumerico(QStringLiteral("0"), 20)),
        CampoLayout::fixo(5, CodigoNumerico(QStringLiteral("0"), 5)),
        CampoLayout::fixo(2, CodigoNumerico(QStringLiteral("0"), 2)),
        CampoLayout::regraPropria(510, [](const Consulta &q) { return HistoricoSagres(q.texto(QStringLiteral("PRODU")), NADA_INFORMADO); }),
        CampoLayout::coluna(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador Pagamentos(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // The UNION adds compensated retentions (S.COMP 'S', negative VAREC) to the payments with
        // a positive VALOR. A payment with only retentions still gets its header, while UNION
        // merges duplicates. A missing retention NUMSUB counts as 1.
        return QStringLiteral("SELECT DISTINCT CAST(T.CODLO AS VARCHAR(8)) AS UNIDADE, CAST(A.NEMPG AS INTEGER) AS NEMPG, "
                              "CAST(A.NUMSUB AS INTEGER) AS NUMSUB, CAST(A.DTLAN AS DATE) AS DTLAN "
                              "FROM RATEIO_PAGAMENTO A "
                              "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                              "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                              "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                              "WHERE ")
               + x.periodo(QStringLiteral("A.DTLAN")) + QStringLiteral(" AND (C.EXTRA = 'N')  AND (A.VALOR > 0) ")
               + x.filtroEmpresa(QStringLiteral("C"))
               + QStringLiteral(" UNION "
                                "SELECT DISTINCT CAST(T.CODLO AS VARCHAR(8)) AS UNIDADE, CAST(B.NEMPG AS INTEGER) AS NEMPG, "
                                "CAST(COALESCE(A.NUMSUB, 1) AS INTEGER) AS NUMSUB, CAST(A.DTLAN AS DATE) AS DTLAN ")
               + RETENCOES + QStringLiteral("WHERE ") + x.periodo(QStringLiteral("A.DTLAN"))
               + QStringLiteral(" AND (C.EXTRA = 'N')  AND (S.COMP = 'S')  AND (A.VAREC < 0) ")
               + x.filtroEmpresa(QStringLiteral("C")) + QStringLiteral(" ORDER BY 1,4");
    };
    const ExportacaoSagres *run = &e;
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(4, [run](const Consulta &) { return run->ano(); }),
        CampoLayout::unidade(),
        empenho(run),
        CampoLayout::codigo(7, QStringLiteral("NUMSUB")),
        CampoLayout::data(8, QStringLiteral("DTLAN")),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador ItemPagamento(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // The rows are summed over every selected column except VALOR. Only positive rows are
        // taken, leaving out DESCONTO cheques and carried-over appropriations.
        return QStringLiteral("SELECT C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.CONTA, A.CHEQN, E.BANCO, E.AGENCIA, "
                              "(B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, E.CLASSPI, A.ITEM, E.BALCO, "
                              "SUM(A.VALOR) AS VALOR ")
               + RATEIO + QStringLiteral("WHERE ") + x.periodo(QStringLiteral("A.DTLAN"))
               + QStringLiteral(" AND (C.EXTRA = 'N') ") + SEM_RESTOS_C
               + QStringLiteral(" AND (A.VALOR > 0)  AND (A.CHEQN <> 'DESCONTO') ") + x.filtroEmpresa(QStringLiteral("C"))
               + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11 ORDER BY 1,2,3,10");
    };
    const ExportacaoSagres *run = &e;
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(4, [run](const Consulta &) { return run->ano(); }),
        CampoLayout::unidade(),
        empenho(run),
        CampoLayout::codigo(7, QStringLiteral("NUMSUB")),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        // Cash (BALCO 311101) has no account number at the court.
        CampoLayout::regraPropria(12, [](const Consulta &q) {
            // For any other BALCO the trimmed CONTA is written at width 12.
            return CodigoNumerico(q.texto(QStringLiteral("BALCO")) == u"311101" ? QString() : q.texto(QStringLiteral("CONTA")).trimmed(), 12);
        }),
        CampoLayout::codigo(6, QStringLiteral("CHEQN")),
        CampoLayout::fixo(11, QStringLiteral("00000000000")),
        CampoLayout::fixo(3, QStringLiteral("000")),
        CampoLayout::zeros(),
        CampoLayout::fixo(12, QStringLiteral("000000000000")),
        CampoLayout::codigo(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::coluna(1, QStringLiteral("CLASSPI")),
        CampoLayout::codigo(7, QStringLiteral("ITEM")),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador Retencao(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // TIPO comes from the first seven characters of CODRE: '1113.05' gives 1, '1112.04' gives
        // 2, and anything else gives 5. The sum keeps VAREC's sign, and valorComSinal writes it
        // with that sign.
        return QStringLiteral("SELECT DISTINCT T.CODLO AS UNIDADE, B.NEMPG, COALESCE(A.NUMSUB, 1) AS NUMSUB, "
                              "CASE SUBSTRING(D.CODRE FROM 1 FOR 7)    WHEN '1113.05' THEN '1'    WHEN '1112.04' THEN '2'    "
                              "ELSE '5'  END AS TIPO, SUM(A.VAREC) AS VAREC ")
               + RETENCOES + QStringLiteral("WHERE ") + x.periodo(QStringLiteral("A.DTLAN")) + x.filtroEmpresa(QStringLiteral("C"))
               + QStringLiteral(" AND (C.EXTRA = 'N')  AND (S.COMP = 'S') GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3");
    };
    const ExportacaoSagres *run = &e;
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(4, [run](const Consulta &) { return run->ano(); }),
        CampoLayout::unidade(),
        empenho(run),
        CampoLayout::codigo(7, QStringLiteral("NUMSUB")),
        CampoLayout::valorComSinal(16, QStringLiteral("VAREC")),
        CampoLayout::codigo(2, QStringLiteral("TIPO")),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador PagamentoEstorno(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // Negative payment rows are summed and negated, so the record carries a positive amount.
        // DTEMP brings along the commitment's date for the year field.
        return QStringLiteral("SELECT DISTINCT B.DATAE AS DTEMP, C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
                              "(SUM(A.VALOR)*-1) AS VALOR ")
               + RATEIO + QStringLiteral("WHERE ") + x.periodo(QStringLiteral("A.DTLAN"))
               + QStringLiteral(" AND (C.EXTRA = 'N')  AND (A.VALOR < 0)  AND (A.CHEQN <> 'DESCONTO') ") + SEM_RESTOS_C
               + x.filtroEmpresa(QStringLiteral("C"))
               + QStringLiteral(" GROUP BY B.DATAE, C.CODLO, A.NEMPG, A.NUMSUB, A.DTLAN");
    };
    g.layout = layoutEstorno(e, QStringLiteral("DTLAN"));
    return g;
}

Gerador LiquidacaoEstorno(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // Negative liquidations are negated before summing. DTLIQ is the liquidation date written
        // in the record, and DTEMP gives the year.
        return QStringLiteral("SELECT DISTINCT B.CODLO AS UNIDADE, D.DATAE AS DTEMP, D.NEMPG, A.NUMSUB, A.DATAE AS DTLIQ, "
                              "SUM(A.VADEM*-1) AS VALOR "
                              "FROM VIEWLIQ A "
                              "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                              "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                              "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
                              "WHERE ")
               + x.periodo(QStringLiteral("A.DATAE")) + SEM_RESTOS_B
               + QStringLiteral(" AND (A.VADEM < 0)  AND (B.EXTRA = 'N') ") + x.filtroEmpresa(QStringLiteral("B"))
               + QStringLiteral(" GROUP BY 1,2,3,4,5");
    };
    g.layout = layoutEstorno(e, QStringLiteral("DTLIQ"));
    return g;
}

// Each call of a factory builds a new Gerador, so each commitment generator gets its own tables
// and line, and a later insert under the same name replaces the earlier one.
void RegistraGeradoresEmpenhos(MapaGeradores &mapa)
{
    mapa.insert(QStringLiteral("Empenhos"), [](ExportacaoSagres &e) { return Empenhos(e); });
    mapa.insert(QStringLiteral("EmpenhoEstorno"), [](ExportacaoSagres &e) { return EmpenhoEstorno(e); });
    mapa.insert(QStringLiteral("EmpenhoReforco"), [](ExportacaoSagres &e) { return EmpenhoReforco(e); });
    mapa.insert(QStringLiteral("Liquidacao"), [](ExportacaoSagres &e) { return Liquidacao(e); });
    mapa.insert(QStringLiteral("Pagamentos"), [](ExportacaoSagres &e) { return Pagamentos(e); });
    mapa.insert(QStringLiteral("ItemPagamento"), [](ExportacaoSagres &e) { return ItemPagamento(e); });
    mapa.insert(QStringLiteral("Retencao"), [](ExportacaoSagres &e) { return Retencao(e); });
    mapa.insert(QStringLiteral("PagamentoEstorno"), [](ExportacaoSagres &e) { return PagamentoEstorno(e); });
    mapa.insert(QStringLiteral("LiquidacaoEstorno"), [](ExportacaoSagres &e) { return LiquidacaoEstorno(e); });
}
