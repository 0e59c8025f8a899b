// The files of the commitments carried over from earlier years (restos a
// pagar): their inscription in January, their reversals, liquidations,
// liquidation reversals, payments, payment items, withholdings and payment
// reversals in the month. Only the appropriations of carried-over
// commitments take part (DESDIS.BALCO beginning with 3211).

#include "sagres/Geradores.h"

#include "sagres/ExportacaoSagres.h"
#include "sagres/GeradoresEmpenhos.h"
#include "shell/Consulta.h"
#include "shell/FuncoesTce.h"
#include "shell/PacoteDados.h"
#include "shell/Pastas.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>

#include <functional>
#include <memory>

namespace {

// Builds the generators of the carried-over-commitment files and registers them by name in a
// MapaGeradores. Each Gerador pairs a consulta that writes SQL for the run's period and entities
// with a layout that turns each row into fixed-width fields, an optional valida that logs the
// row's errors and an optional antes that loads data before the rows. RestosInscritos and
// ItemPagamentosRestos keep per-row state in a shared_ptr that valida fills and layout fields then
// read, so valida must see a row before its fields are written. RetencaoRestos reruns the item
// query in antes to pick each commitment's payment. The constant below names the sub-element table
// file that RestosInscritos looks for.
const QString ARQUIVO_SUBELEMENTOS = QStringLiteral("TCEPE_SUBELEMDESP_2015.XML");

// ---------------------------------------------------------------------------
// Fields shared by the files of the group

// The year of a date ("yyyy"); an unset date gives the year DataSagres writes
// for it.
QString AnoDe(const QDate &d)
{
    // Takes the last four characters of DataSagres's text, so it relies on that text ending with
    // the year.
    return DataSagres(d).right(4);
}

// The commitment number as the court expects it, zero-filled to n.
CampoLayout CampoEmpenho(const ExportacaoSagres &e, int largura, const QString &coluna = QStringLiteral("NEMPG"))
{
    // The number format is read once, when the field is built, and captured by value; a later
    // change in e is not seen by the field.
    const QString formato = e.TipoNEMPG();
    // Per row, the column's text is formatted by FormataEmpenho with that format, then zero-filled
    // to the width by CodigoNumerico.
    return CampoLayout::regraPropria(largura, [largura, coluna, formato](const Consulta &q) {
        return CodigoNumerico(ExportacaoSagres::FormataEmpenho(q.texto(coluna), formato), largura);
    });
}

// A four-wide field holding only the year of the date column, as AnoDe gives it.
CampoLayout CampoAno(const QString &coluna)
{
    return CampoLayout::regraPropria(4, [coluna](const Consulta &q) { return AnoDe(q.data(coluna)); });
}

// A description: line breaks removed first, then cleaned for the court.
QString Historico(const QString &produ)
{
    // Used both by the history check and by the history fields, so the length that is checked is
    // measured on the same text that is written.
    return LimpaTexto(TiraQuebras(produ));
}

// True when the text has no digit at all, so empty text, blanks and "ABC" all count as missing.
bool SemDigitos(const QString &s)
{
    return SoNumeros(s).isEmpty();
}

// The log key of the payment files: the commitment number alone, without the entity that
// RestosInscritos adds.
QString IdEmpenho(const Consulta &q)
{
    return QStringLiteral("EMPENHO: ") + q.texto(QStringLiteral("NEMPG"));
}

// Message and solution shared by the unit checks of PagamentosRestos and ItemPagamentosRestos.
const QString SOLUCAO_UNIDADE_EMPENHO =
    QStringLiteral("INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"");
const QString ERRO_UNIDADE_EMPENHO = QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO");
// Logged when a row's VINCODIGO_TCE has no digits, by ItemPagamentosRestos and
// PagamentoRestoEstorno.
const QString ERRO_VINCULO = QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS");
const QString SOLUCAO_VINCULO = QStringLiteral(
    "INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"");

// ---------------------------------------------------------------------------
// 24. RestosInscritos

const QString TIPO_INSCRITOS = QStringLiteral("RESTOS INSCRITOS");
// Solution text shared by the checks on function, sub-function, program, project/activity and
// element.
const QString SOLUCAO_EMPENHOS = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"");

// The payroll elements, whose creditor is the municipality's own staff: the
// record carries no creditor document for them.
const QSet<QString> ELEMENTOS_FOLHA = {
    QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"), QStringLiteral("3.1.90.05"),
    QStringLiteral("3.1.90.08"), QStringLiteral("3.1.90.09"), QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"),
    QStringLiteral("3.1.90.91"), QStringLiteral("3.1.90.92"),
};

// Court code of a bidding modality, by the words of the commitment's LICIT.
// Unlike the year's commitments (ModalidadeLicitacao), the inscription of a
// carried-over one codes dispensa (6) and inexigibilidade (8) apart.
QString ModalidadeLicitacaoRestos(const QString &licit)
{
    // Matching is by substring and case-sensitive (QString::contains's default), so "PREGAO
    // PRESENCIAL" gives "0" but a lowercase "pregao" falls through to "9".
    static const QList<QPair<QString, QString>> regras = {
        {QStringLiteral("PREG"), QStringLiteral("0")},     {QStringLiteral("CONCORR"), QStringLiteral("1")},
        {QStringLiteral("TOMADA"), QStringLiteral("2")},   {QStringLiteral("CONVITE"), QStringLiteral("3")},
        {QStringLiteral("CONCURSO"), QStringLiteral("4")}, {QStringLiteral("LEIL"), QStringLiteral("5")},
        {QStringLiteral("DISPENSA"), QStringLiteral("6")}, {QStringLiteral("INEXI"), QStringLiteral("8")},
    };
    // The first rule in list order that matches wins; e.g. "DISPENSA" gives "6" and
    // "INEXIGIBILIDADE" gives "8" through "INEXI".
    for (const auto &r : regras)
        if (licit.contains(r.first))
            return r.second;
    // Empty LICIT, or words none of the rules match, give "9"; NumeroLicitacao then writes no
    // process number.
    return QStringLiteral("9");
}

// Court code of a commitment type; blank for the types it has no code for.
QString TipoEmpenho(const QString &tpem)
{
    // Trimmed first, so a padded column value such as "EX " still matches.
    const QString t = tpem.trimmed();
    if (t == u"EX" || t == u"OR" || t == u"AD")
        return QStringLiteral("1");
    if (t == u"ES" || t == u"RD")
        return QStringLiteral("2");
    if (t == u"GL")
        return QStringLiteral("3");
    // An empty code goes to the one-wide type field.
    return {};
}

// The bidding process number as nine digits: "12/14" gives 000122014,
// "123456/99" 234561999 (the last five digits of the number and the year in
// four), "45/2014" 000000045, none 000000000, as the year's commitments write
// it. Modalities without bidding (dispensa, other) carry none.
QString NumeroLicitacao(const QString &numlic, const QString &modalidade)
{
    // Only "9" and "6" drop the number; inexigibilidade ("8") and the bidding modalities keep it.
    if (modalidade == u"9" || modalidade == u"6")
        return {};
    return CodigoNumerico(NumeroLicitacaoEmpenho(numlic), 9);
}

// What RestosInscritos works out once per run and per row.
struct EstadoInscritos
{
    // Copied from e when the generator is built; when false, antes loads nothing and the query
    // returns no rows.
    bool janeiro = false;
    // The run's year as a number; above 2010 a creditor without a document is an error, up to 2010
    // it is written as fourteen nines.
    int ano = 0;
    QSet<QString> elementos;           // the court's elements (cdsElemXML)
    // When false the sub-element check is skipped and each breakdown is written as built from
    // DESDOBRO.
    bool comSubelementos = false;      // the court's sub-element table was found
    QSet<QPair<int, int>> subelementos; // (element, sub-element) of cdsSUB

    // Of the current row.
    QString subelemento, credor, modalidade, tipo, licitacao, cpf;
};

// Fills s with the current row's derived fields before running the checks; the layout's deEstado
// fields then write those values, so this must run on each row before its fields are written.
void ValidaInscrito(EstadoInscritos &s, const Consulta &q, ValidacaoLinha &v)
{
    const QString unidade = q.texto(QStringLiteral("UNIDADE"));
    const QString nempg = q.texto(QStringLiteral("NEMPG"));
    const QString empresa = q.texto(QStringLiteral("EMPRESA"));
    const QString idEmpenho = QStringLiteral("EMPENHO: ") + nempg + QStringLiteral("  - ENTIDADE: ") + empresa;
    // A unit beginning with 99 is logged as an invalid unit and skips the creditor document, the
    // expense-authorizer check and the function/program check.
    const bool unidade99 = unidade.startsWith(QStringLiteral("99"));
    const QString categoria = q.texto(QStringLiteral("CATEGORIA"));
    const QString grupo = q.texto(QStringLiteral("GRUPO"));
    const QString modalidadeAplicacao = q.texto(QStringLiteral("MODALIDADE"));
    const QString elemento = q.texto(QStringLiteral("ELEMENTO"));
    const QString natureza = categoria + QLatin1Char('.') + grupo + QLatin1Char('.') + modalidadeAplicacao
                             + QLatin1Char('.') + elemento;

    // Sub-element: "0" + the breakdown, or 999 for none; when the court's
    // table lacks it but has 999 for the element, 999.
    const QString desdobro = q.texto(QStringLiteral("DESDOBRO"));
    // E.g. DESDOBRO "05" gives "005"; an empty DESDOBRO gives "999".
    s.subelemento = desdobro.isEmpty() ? QStringLiteral("999") : QLatin1Char('0') + desdobro;
    bool subelementoInvalido = false;
    if (s.comSubelementos) {
        // Both sides are compared as numbers: element "11" with sub-element "005" looks up (11,
        // 5); if absent but (11, 999) is present, 999 is written, else the row is flagged,
        // including when the breakdown was already 999.
        const int el = elemento.trimmed().toInt();
        if (!s.subelementos.contains({el, s.subelemento.toInt()})) {
            if (s.subelementos.contains({el, 999}))
                s.subelemento = QStringLiteral("999");
            else
                subelementoInvalido = true;
        }
    }

    // Creditor document (not for a unit beginning with 99, which is an
    // error of its own and is sent without one).
    s.credor.clear();
    bool credorInvalido = false;
    // s.credor was cleared above, so a unit-99 row writes an empty creditor rather than the
    // previous row's.
    if (!unidade99) {
        if (ELEMENTOS_FOLHA.contains(natureza)) {
            // Fourteen zeros: payroll rows carry no creditor document.
            s.credor = CodigoNumerico(QStringLiteral("0"), 14);
        } else {
            const QString insmf = q.texto(QStringLiteral("INSMF"));
            const QString documento = LimpaTexto(insmf);
            // The cleaned INSMF is used when it has anything left; otherwise the creditor's CODIF,
            // cleaned and zero-filled to 14, takes its place.
            s.credor = documento.isEmpty() ? CodigoNumerico(LimpaTexto(q.texto(QStringLiteral("CODIF"))), 14)
                                           : CodigoNumerico(documento, 14);
            // E.g. year 2015 with INSMF empty: CODIF is written and "CPF/CNPJ CREDOR INVALIDO" is
            // logged; year 2010 with INSMF empty: fourteen nines are written and nothing is
            // logged.
            if (s.ano > 2010)
                credorInvalido = SemDigitos(insmf);
            else if (documento.isEmpty())
                s.credor = QStringLiteral("99999999999999");
        }
    }

    s.modalidade = ModalidadeLicitacaoRestos(q.texto(QStringLiteral("LICIT")));
    s.tipo = TipoEmpenho(q.texto(QStringLiteral("TPEM")));
    s.licitacao = NumeroLicitacao(q.texto(QStringLiteral("NUMLIC")), s.modalidade);
    const QString agCpf = q.texto(QStringLiteral("AG_CPF"));
    // Only the digits are kept and zero-filled to 11, e.g. "123.456.789-09" gives "12345678909"; a
    // value with no digits gives an empty CPF field.
    s.cpf = SemDigitos(agCpf) ? QString() : CodigoNumerico(SoNumeros(agCpf), 11);

    // The checks, in the order their messages are chosen: several share the
    // type and key, and the log keeps the first of them.
    const QString erroUnidade = QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA");
    const QString solucaoUnidade = QStringLiteral(
        "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA");
    // The empty-unit key passes NEMPG through ExportacaoSagres::VAZIO, while the unit-99 check
    // below uses the plain idEmpenho; both share the message and solution.
    if (TiraBrancos(unidade).isEmpty())
        v.erro(TIPO_INSCRITOS,
               QStringLiteral("EMPENHO: ") + ExportacaoSagres::VAZIO(nempg) + QStringLiteral("  - ENTIDADE: ") + empresa,
               erroUnidade, solucaoUnidade);
    if (unidade99)
        v.erro(TIPO_INSCRITOS, idEmpenho, erroUnidade, solucaoUnidade);
    // Keyed by the creditor's code, not by the commitment, so this error is tied to the creditor
    // rather than to each commitment.
    if (credorInvalido)
        v.erro(TIPO_INSCRITOS, q.texto(QStringLiteral("CODIF")), QStringLiteral("CPF/CNPJ CREDOR INVALIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    // Keyed by the unit, so the missing authorizer is tied to the unit, not to each of its
    // commitments.
    if (!unidade99 && TiraBrancos(agCpf).isEmpty())
        v.erro(TIPO_INSCRITOS, unidade, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
               QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA"));
    const QString projativ = q.texto(QStringLiteral("PROJATIV"));
    if (!unidade99
        && (TiraBrancos(q.texto(QStringLiteral("FUNCAO"))).isEmpty() || TiraBrancos(q.texto(QStringLiteral("SUBFUNCAO"))).isEmpty()
            || TiraBrancos(q.texto(QStringLiteral("PROGRAMA"))).isEmpty() || TiraBrancos(projativ).isEmpty()))
        v.erro(TIPO_INSCRITOS, idEmpenho, QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"), SOLUCAO_EMPENHOS);
    // PROJATIV_VALID is null when the LEFT JOIN finds no TABPROJATIV row for the cut code; a
    // non-empty code is then reported with its value, an empty one as missing.
    if (q.nulo(QStringLiteral("PROJATIV_VALID"))) {
        if (!TiraBrancos(projativ).isEmpty())
            v.erro(TIPO_INSCRITOS, idEmpenho,
                   QStringLiteral("EMPENHO - PROJETO ATIVIDADE INVALIDO(") + projativ + QLatin1Char(')'), SOLUCAO_EMPENHOS);
        else
            v.erro(TIPO_INSCRITOS, idEmpenho, QStringLiteral("EMPENHO - PROJETO ATIVIDADE NAO PODE SER VAZIO"),
                   SOLUCAO_EMPENHOS);
    }
    // Blank elements are not checked here; others are compared blank-stripped with the codes antes
    // loaded the same way, and when antes found no CODIGO column every non-blank element is
    // flagged.
    const QString elementoLimpo = TiraBrancos(elemento);
    if (!elementoLimpo.isEmpty() && !s.elementos.contains(elementoLimpo))
        v.erro(TIPO_INSCRITOS, idEmpenho, QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O ELEMENTO DE DESPESA"));
    // Cut to the 510 characters the layout writes, then stripped of blanks; e.g. a 30-character
    // history gives the shorter-than-50 error, an empty one the mandatory error.
    const QString historico = TiraBrancos(Historico(q.texto(QStringLiteral("PRODU"))).left(510));
    const QString solucaoHistorico = QStringLiteral(
        "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O HISTORICO DE DESPESA");
    if (historico.isEmpty())
        v.erro(TIPO_INSCRITOS, idEmpenho, QStringLiteral("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"), solucaoHistorico);
    else if (historico.size() < 50)
        v.erro(TIPO_INSCRITOS, idEmpenho, QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"), solucaoHistorico);
    // Keyed by NEMPG alone; the message shows the breakdown as built from DESDOBRO, since the 999
    // fallback did not apply to this row.
    if (subelementoInvalido)
        v.erro(TIPO_INSCRITOS, nempg,
               QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + natureza + QStringLiteral(" (") + s.subelemento
                   + QStringLiteral(") ] ") + QStringLiteral("NÃO É VÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"));
}

// Sums the CALCULA_APAGAR amounts of the carried-over appropriations by commitment and its
// descriptive columns, splitting the old functional and economic codes into the file's parts.
QString ConsultaInscritos(const ExportacaoSagres &e)
{
    // The year's opening inscription: sent in January only.
    const QString funcional = QStringLiteral("COALESCE(D.CFPRO_ANT, '')");
    // By the cut positions below, an economic code shaped "3.1.90.11.05" gives category 3, group
    // 1, modality 90, element 11 and breakdown 05.
    const QString economica = QStringLiteral("COALESCE(D.CATEC_ANT, '')");
    // Produces SQL text, not a value; the COALESCE above makes a null code cut to empty strings.
    const auto corte = [](const QString &de, int inicio, int tamanho) {
        return QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(de).arg(inicio).arg(tamanho);
    };
    // TIPO_ACAO gives 1 or 2 for project types '1' and '2', 9 for '3' and '4', and null otherwise;
    // PRODU is the first DESPES row of the same commitment and unit. %4 appears twice and both get
    // the same cut.
    return QStringLiteral(
               "SELECT D.CODLO_ANT AS UNIDADE, B.EMPRESA, %1 AS FUNCAO, %2 AS SUBFUNCAO, %3 AS PROGRAMA, "
               "%4 AS PROJATIV, E.PROJATIV AS PROJATIV_VALID, %5 AS CATEGORIA, %6 AS GRUPO, %7 AS MODALIDADE, "
               "%8 AS ELEMENTO, %9 AS DESDOBRO, D.LICIT, COALESCE(D.PROCLIC, '') AS NUMLIC, D.NEMPG, D.TPEM, "
               "D.DATAE, F.INSMF, F.CODIF, (B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, D.REFORCO, "
               "CASE WHEN E.TIPO = '1' THEN 1 WHEN E.TIPO = '2' THEN 2 WHEN E.TIPO IN ('3', '4') THEN 9 END AS TIPO_ACAO, "
               "0 AS EMP_REFORCO, "
               "(SELECT FIRST 1 H.PRODU FROM DESPES H WHERE H.NEMPG = D.NEMPG AND H.CODLO_ANT = D.CODLO_ANT) AS PRODU, "
               "%10 AS AG_CPF, "
               "SUM(D.VADEM) AS VADEM, SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO "
               "FROM CALCULA_APAGAR(%11) A "
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
               "INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
               "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
               "LEFT JOIN TABPROJATIV E ON E.PROJATIV = %4 "
               "WHERE (B.BALCO LIKE '3211%') AND (A.VADEM > 0) %12 "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22")
        .arg(corte(funcional, 1, 2), corte(funcional, 4, 3), corte(funcional, 8, 4), corte(funcional, 13, 4),
             corte(economica, 1, 1), corte(economica, 3, 1), corte(economica, 5, 2), corte(economica, 8, 2),
             corte(economica, 11, 2))
        .arg(SubconsultaCpfOrdenador(QStringLiteral("D.CODLO_ANT"), e.sDtIni()), e.sDtIni(), e.filtroEmpresa(QStringLiteral("B")));
}

// Shares one EstadoInscritos among antes, consulta, valida and the layout; antes captures e by
// reference, so e must outlive the returned Gerador.
Gerador RestosInscritos(ExportacaoSagres &e)
{
    auto s = std::make_shared<EstadoInscritos>();
    // Read when the generator is built, not when it runs.
    s->janeiro = e.janeiro();
    s->ano = e.ano().toInt();

    Gerador g;
    g.antes = [s, &e] {
        if (!s->janeiro)
            return;
        // The court's element codes, blank-stripped as ValidaInscrito compares them.
        const PacoteDados &elementos = e.cdsElemXML;
        const int codigo = elementos.indiceCampo(QStringLiteral("CODIGO"));
        if (codigo >= 0)
            for (int i = 0; i < elementos.registros(); ++i)
                s->elementos.insert(TiraBrancos(elementos.valor(i, codigo).toString()));
        // cdsSUB: the court's sub-elements, when the tables folder has them.
        const QString arquivo = ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), ARQUIVO_SUBELEMENTOS);
        if (QFileInfo::exists(arquivo)) {
            PacoteDados cdsSUB(QStringLiteral("cdsSUB"));
            // Non-numeric ELEMENTO or SUB text gives 0 through toInt, so such rows only match
            // (element, 0).
            cdsSUB.carrega(arquivo);
            for (int i = 0; i < cdsSUB.registros(); ++i)
                s->subelementos.insert({cdsSUB.texto(i, QStringLiteral("ELEMENTO")).trimmed().toInt(),
                                        cdsSUB.texto(i, QStringLiteral("SUB")).trimmed().toInt()});
            // Set whenever the file exists, even with no rows; then every lookup fails and each
            // row is flagged.
            s->comSubelementos = true;
        }
    };
    g.consulta = [s](const ExportacaoSagres &ex) {
        // Outside January the query returns no rows (RDB$DATABASE is Firebird's one-row system
        // table), so the file gets no lines.
        if (!s->janeiro)
            return QStringLiteral("SELECT 0 AS NADA FROM RDB$DATABASE WHERE 1 = 0");
        return ConsultaInscritos(ex);
    };
    g.valida = [s](const Consulta &q, ValidacaoLinha &v) { ValidaInscrito(*s, q, v); };
    // Builds a field that writes one string member of s; the row passed in is ignored, so the
    // value is what valida last stored.
    const auto deEstado = [s](int largura, QString EstadoInscritos::*campo) {
        return CampoLayout::regraPropria(largura, [s, campo](const Consulta &) { return (*s).*campo; });
    };
    // The record in the file's field order; ELEMENTO is written twice, once after the economic
    // code and once near the end.
    g.layout = {
        CampoLayout::zeros(),
        CampoAno(QStringLiteral("DATAE")),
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
        CampoLayout::codigo(2, QStringLiteral("ELEMENTO")),
        deEstado(3, &EstadoInscritos::subelemento),
        CampoLayout::regraPropria(2, [s](const Consulta &) { return CodigoNumerico(s->modalidade, 2); }),
        CampoEmpenho(e, 10),
        deEstado(1, &EstadoInscritos::tipo),
        CampoLayout::data(8, QStringLiteral("DATAE")),
        CampoLayout::valor(16, QStringLiteral("VADEM")),
        CampoLayout::regraPropria(510, [](const Consulta &q) { return Historico(q.texto(QStringLiteral("PRODU"))); }),
        deEstado(14, &EstadoInscritos::credor),
        CampoLayout::coluna(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::valor(16, QStringLiteral("PROCESSADO")),
        CampoLayout::valor(16, QStringLiteral("NPROCESSADO")),
        deEstado(11, &EstadoInscritos::cpf),
        deEstado(9, &EstadoInscritos::licitacao),
        CampoLayout::codigo(2, QStringLiteral("ELEMENTO")),
        CampoLayout::fixo(8, QStringLiteral("00000000")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 25. EstornoRestos

Gerador EstornoRestos(ExportacaoSagres &e)
{
    // No valida and no antes: every row of the query is written.
    Gerador g;
    // The reversed commitment is read by its key (one row at most).
    g.consulta = [](const ExportacaoSagres &ex) {
        // Reversals are commitments with negative VADEM; the LEFT JOIN reads the reversed one
        // through PKEMPA, so NUMEST and its DATAE are null when none is found. VALOR flips the
        // sign to positive.
        return QStringLiteral("SELECT DISTINCT A.CODLO_ANT AS UNIDADE, R.NEMPG AS NUMEST, R.DATAE, R.DTLIQ, A.NEMPG, "
                              "A.DATAE AS DATAEST, (A.VADEM*-1) AS VALOR, A.PRODU, A.DTLIQ AS DTLIQEST "
                              "FROM DESPES A "
                              "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                              "LEFT JOIN DESPES R ON R.PKEMP = A.PKEMPA "
                              "WHERE (A.VADEM < 0) AND %1 %2 AND (B.BALCO LIKE '3211%')")
            .arg(ex.periodo(QStringLiteral("A.DATAE")), ex.filtroEmpresa(QStringLiteral("B")));
    };
    // The year comes from the reversed commitment's DATAE and the date from the reversal's own;
    // NUMEST is written 10 wide and the reversal's NEMPG 7 wide.
    g.layout = {
        CampoLayout::zeros(),
        CampoAno(QStringLiteral("DATAE")),
        CampoLayout::unidade(),
        CampoEmpenho(e, 10, QStringLiteral("NUMEST")),
        CampoEmpenho(e, 7),
        CampoLayout::data(8, QStringLiteral("DATAEST")),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        CampoLayout::regraPropria(120, [](const Consulta &q) {
            const QString produ = q.texto(QStringLiteral("PRODU"));
            // Only a truly empty PRODU gets "NAO INFORMADO"; other text is cleaned by Historico.
            return produ.isEmpty() ? QStringLiteral("NAO INFORMADO") : Historico(produ);
        }),
        CampoLayout::fixo(1, QStringLiteral("0")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 26. PagamentosRestos and 27. ItemPagamentosRestos

// The payment rows of carried-over commitments in the month: first those
// from bank accounts, then those from cash accounts (3111...). `colunas`
// gives the columns of each part from the account and class it sends (the
// cash part sends the cash's own).
QString ConsultaPagamentos(const ExportacaoSagres &e,
                           const std::function<QString(const QString &conta, const QString &classe)> &colunas,
                           const QString &juncoes, const QString &ordem)
{
    // juncoes is placed between the DESCON join and the WHERE, so it must end with a space, as
    // JUNCOES_ITENS does.
    const QString base = QStringLiteral(" FROM RATEIO_PAGAMENTO A "
                                        "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                        "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                        "INNER JOIN DESCON D ON A.CONTA = D.CONTA ")
                         + juncoes
                         + QStringLiteral("WHERE %1 %2 AND (C.BALCO LIKE '3211%') AND (A.VALOR > 0) ")
                               .arg(e.periodo(QStringLiteral("A.DTLAN")), e.filtroEmpresa(QStringLiteral("C")));
    // The bank part excludes 3111 accounts; the cash part replaces the account and class with the
    // literals '000000000000' and '1'. Both parts must yield the same columns in the same order
    // for the UNION ALL, and ordem, placed after the second part, orders the whole union.
    return QStringLiteral("SELECT DISTINCT ") + colunas(QStringLiteral("A.CONTA"), QStringLiteral("D.CLASSPI")) + base
           + QStringLiteral("AND (NOT D.BALCO LIKE '3111%' OR D.BALCO IS NULL) UNION ALL SELECT DISTINCT ")
           + colunas(QStringLiteral("CAST('000000000000' AS VARCHAR(12))"), QStringLiteral("CAST('1' AS VARCHAR(2))"))
           + base + QStringLiteral("AND (D.BALCO LIKE '3111%') ") + ordem;
}

// The columns of a part that do not depend on its account.
std::function<QString(const QString &, const QString &)> Colunas(const QString &colunas)
{
    // The account and class passed in are ignored, so both parts send the same columns.
    return [colunas](const QString &, const QString &) { return colunas; };
}

// One line per distinct unit, commitment, payment ID, commitment date and payment date, ordered by
// NEMPG then ID.
Gerador PagamentosRestos(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &ex) {
        return ConsultaPagamentos(ex, Colunas(QStringLiteral("B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, B.DATAE, A.DTLAN")), {},
                                  QStringLiteral("ORDER BY 2, 3"));
    };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        // A unit with no digits is logged; the row is still written.
        if (SemDigitos(q.texto(QStringLiteral("UNIDADE"))))
            v.erro(QStringLiteral("PAGAMENTOSRESTOS"), IdEmpenho(q), ERRO_UNIDADE_EMPENHO, SOLUCAO_UNIDADE_EMPENHO);
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoAno(QStringLiteral("DATAE")),
        CampoLayout::unidade(),
        CampoEmpenho(e, 10),
        CampoLayout::codigo(7, QStringLiteral("ID")),
        CampoLayout::data(8, QStringLiteral("DTLAN")),
        CampoLayout::zeros(),
    };
    return g;
}

// The item number of a payment row: 1, 2, 3... within one payment of one
// commitment, restarting whenever the unit, the commitment or the payment
// changes from the row before.
struct SequenciaItens
{
    // The key of the previous row; all empty at the start.
    QString unidade, nempg, id;
    int item = 0;

    void avanca(const Consulta &q)
    {
        const QString u = q.texto(QStringLiteral("UNIDADE"));
        const QString n = q.texto(QStringLiteral("NEMPG"));
        const QString i = q.texto(QStringLiteral("ID"));
        // The item > 0 test makes the first row start at 1 even when its key matches the empty
        // initial one.
        if (item > 0 && u == unidade && n == nempg && i == id) {
            ++item;
            return;
        }
        unidade = u;
        nempg = n;
        id = i;
        // E.g. rows (U1, 100, 7), (U1, 100, 7), (U1, 100, 8) get items 1, 2 and 1.
        item = 1;
    }
};

// The columns of the payment items. NRNOTA (the invoice: the commitment's
// document when the row pays no sub-commitment, else the sub-commitment's)
// is not written but tells apart two rows that pay different liquidations.
QString ColunasItens(const QString &conta, const QString &classe)
{
    // Column positions matter to ordering: 1 UNIDADE, 2 NEMPG, 3 ID, 4 DTLAN, 5 VALOR, 6 CONTA, 7
    // BALCO, 8 CHEQN.
    return QStringLiteral("B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, %1 AS CONTA, D.BALCO, A.CHEQN, "
                          "B.DATAE, %2 AS CLASSPI, IIF(A.NUMSUB = 0, B.DOCUM, S.DOC) AS NRNOTA, "
                          "(B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE")
        .arg(conta, classe);
}
// The inner join drops payments whose link has no VINCODIGO row; the left join keeps rows with no
// sub-commitment, which then take NRNOTA from the commitment.
const QString JUNCOES_ITENS = QStringLiteral(
    "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
    "LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB ");

Gerador ItemPagamentosRestos(ExportacaoSagres &e)
{
    // Shared by valida, which advances it, and the item field, which writes it; the numbers depend
    // on the query's row order.
    auto seq = std::make_shared<SequenciaItens>();
    Gerador g;
    // Ordered by commitment as the payments are; the rows of one payment come
    // together, so that their item numbers run on (the cheque before the
    // withheld parts).
    g.consulta = [](const ExportacaoSagres &ex) {
        // By the positions of ColunasItens: NEMPG, ID, UNIDADE, CHEQN, VALOR.
        return ConsultaPagamentos(ex, ColunasItens, JUNCOES_ITENS, QStringLiteral("ORDER BY 2, 3, 1, 8, 5"));
    };
    g.valida = [seq](const Consulta &q, ValidacaoLinha &v) {
        // Advanced before the checks, so rows that log errors still count toward the item numbers.
        seq->avanca(q);
        const QString tipo = QStringLiteral("PAGAMENTOS RESTOS");
        if (SemDigitos(q.texto(QStringLiteral("VINCODIGO_TCE"))))
            v.erro(tipo, IdEmpenho(q), ERRO_VINCULO, SOLUCAO_VINCULO);
        if (SemDigitos(q.texto(QStringLiteral("UNIDADE"))))
            v.erro(tipo, IdEmpenho(q), ERRO_UNIDADE_EMPENHO, SOLUCAO_UNIDADE_EMPENHO);
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoAno(QStringLiteral("DATAE")),
        CampoLayout::unidade(),
        CampoEmpenho(e, 10),
        CampoLayout::codigo(7, QStringLiteral("ID")),
        CampoLayout::valorComSinal(16, QStringLiteral("VALOR")),
        CampoLayout::regraPropria(12, [](const Consulta &q) {
            // Payments from the cash account carry no bank account.
            if (q.texto(QStringLiteral("BALCO")) == u"311101")
                return CodigoNumerico(QStringLiteral("0"), 12);
            // The account, trimmed and zero-filled to 12; cash-part rows whose BALCO is not
            // exactly 311101 still write zeros through the literal account the cash part sends.
            return CodigoNumerico(q.texto(QStringLiteral("CONTA")).trimmed(), 12);
        }),
        CampoLayout::codigo(6, QStringLiteral("CHEQN")),
        CampoLayout::fixo(11, CodigoNumerico(QStringLiteral("0"), 11)),
        CampoLayout::fixo(3, CodigoNumerico(QStringLiteral("0"), 3)),
        CampoLayout::fixo(6, CodigoNumerico(QStringLiteral("0"), 6)),
        CampoLayout::fixo(12, CodigoNumerico(QStringLiteral("0"), 12)),
        CampoLayout::codigo(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::coluna(1, QStringLiteral("CLASSPI")),
        CampoLayout::regraPropria(7, [seq](const Consulta &) { return CodigoNumerico(QString::number(seq->item), 7); }),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 28. RetencaoRestos

// The payment a commitment's withholdings belong to: per commitment, the
// first of its payments in the month that the items file carries.
struct EstadoRetencao
{
    // A commitment with no payment among the items has no entry here.
    QHash<qint64, qint64> pagamento; // PKEMP -> payment ID
};

Gerador RetencaoRestos(ExportacaoSagres &e)
{
    auto s = std::make_shared<EstadoRetencao>();
    Gerador g;
    // Read once for the whole file: the payment IDs of ItemPagamentosRestos
    // (same period, entities and joins), then the payments of each
    // commitment in the month; the first of them that is an item wins.
    g.antes = [s, &e] {
        // The payment IDs of the items file: the same payment query with only A.ID, both parts and
        // JUNCOES_ITENS, so IDs dropped by the VINCODIGO join are absent.
        QSet<qint64> itens;
        {
            Consulta q(e.conexao(), ConsultaPagamentos(e, Colunas(QStringLiteral("A.ID")), JUNCOES_ITENS, {}));
            q.abre();
            while (q.proximo())
                itens.insert(q.inteiro(0));
        }
        // The first query's scope closed above, so only this Consulta is open now.
        Consulta q(e.conexao(),
                   QStringLiteral("SELECT R.PKEMP, R.ID FROM RATEIO_PAGAMENTO R "
                                  "INNER JOIN DESPES B ON B.PKEMP = R.PKEMP "
                                  "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                  "INNER JOIN DESCON D ON R.CONTA = D.CONTA "
                                  "WHERE %1 %2 AND (C.BALCO LIKE '3211%') AND (R.VALOR > 0) "
                                  "ORDER BY R.PKEMP, R.ID")
                       .arg(e.periodo(QStringLiteral("R.DTLAN")), e.filtroEmpresa(QStringLiteral("C"))));
        q.abre();
        while (q.proximo()) {
            const qint64 pkemp = q.inteiro(0);
            const qint64 id = q.inteiro(1);
            // Rows come ordered by PKEMP, ID, so the first item ID of each commitment wins; e.g.
            // commitment 55 with IDs 10 and 12, only 12 an item, gets 12.
            if (!s->pagamento.contains(pkemp) && itens.contains(id))
                s->pagamento.insert(pkemp, id);
        }
    };
    // The kind of withholding comes from the revenue code of the
    // commitment's first withholding: the earliest entry, by its number.
    g.consulta = [](const ExportacaoSagres &ex) {
        // Withholdings are summed per commitment, and commitments that net to zero are dropped by
        // HAVING. The CODRE subquery filters by commitment only, so it takes the earliest of all
        // its withholdings, not just the month's.
        return QStringLiteral("SELECT B.CODLO_ANT AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, SUM(A.VAREC) AS VAREC, "
                              "(SELECT FIRST 1 T.CODRE FROM RECEIT X LEFT JOIN RECDIS T ON T.FICHA = X.FICHA "
                              "WHERE X.PKEMP = A.PKEMP ORDER BY X.DTLAN, X.NLANC, X.FICHA) AS CODRE "
                              "FROM RECEIT A "
                              "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                              "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
                              "LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
                              "WHERE %1 %2 AND (C.BALCO LIKE '3211%') "
                              "GROUP BY B.CODLO_ANT, B.NEMPG, A.PKEMP, B.DATAE "
                              "HAVING SUM(A.VAREC) <> 0")
            .arg(ex.periodo(QStringLiteral("A.DTLAN")), ex.filtroEmpresa(QStringLiteral("C")));
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoAno(QStringLiteral("DATAE")),
        CampoLayout::unidade(),
        CampoEmpenho(e, 10),
        CampoLayout::regraPropria(7, [s](const Consulta &q) {
            const auto id = s->pagamento.constFind(q.inteiro(QStringLiteral("PKEMP")));
            // An unmatched commitment sends an empty text to CodigoNumerico for the seven-wide
            // field.
            return CodigoNumerico(id == s->pagamento.cend() ? QString() : QString::number(*id), 7);
        }),
        CampoLayout::valor(16, QStringLiteral("VAREC")),
        CampoLayout::regraPropria(2, [](const Consulta &q) {
            // The first seven characters of the revenue code; the two codes below give "1" and
            // "2", any other code, empty included, gives "5", zero-filled to two ("1" gives "01").
            const QString codre = q.texto(QStringLiteral("CODRE")).left(7);
            const QString tipo = codre == u"1113.05" ? QStringLiteral("1")
                                 : codre == u"1112.04" ? QStringLiteral("2")
                                                       : QStringLiteral("5");
            return CodigoNumerico(tipo, 2);
        }),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 35. PagamentoRestoEstorno

Gerador PagamentoRestoEstorno(ExportacaoSagres &e)
{
    Gerador g;
    // ID is the payment being reversed: the one of the sub-commitment that
    // the reversal's sub-commitment points to.
    g.consulta = [](const ExportacaoSagres &ex) {
        // Payment reversals are negative payments with a sub-commitment row (inner join on
        // DESSUB); VALOR flips the sign, the unit falls back to the appropriation's CODLO, and
        // rows are ordered by NEMPG (position 5).
        return QStringLiteral(
                   "SELECT (SELECT FIRST 1 P.ID FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = S.PKEMP AND P.NUMSUB = S.NUMSUBA) AS ID, "
                   "A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA, B.DATAE, A.CHEQN, "
                   "(A.VALOR*-1) AS VALOR, A.DTLAN, A.EMPRESA, COALESCE(B.CODLO_ANT, C.CODLO) AS UNIDADE, E.BALCO, "
                   "E.EMPRESA AS EMPRESA_CONTA, IIF(A.NUMSUB = 0, B.DOCUM, S.DOC) AS NRNOTA, G.VINCODIGO_TCE "
                   "FROM RATEIO_PAGAMENTO A "
                   "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                   "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
                   "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                   "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
                   "INNER JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
                   "INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO "
                   "WHERE %1 AND (A.VALOR < 0) AND (C.BALCO LIKE '3211%') %2 "
                   "ORDER BY 5")
            .arg(ex.periodo(QStringLiteral("A.DTLAN")), ex.filtroEmpresa(QStringLiteral("C")));
    };
    // Only the link is checked here; the unit is not.
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        if (SemDigitos(q.texto(QStringLiteral("VINCODIGO_TCE"))))
            v.erro(QStringLiteral("ESTORNO PAGAMENTOS RESTOS"), IdEmpenho(q), ERRO_VINCULO, SOLUCAO_VINCULO);
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoAno(QStringLiteral("DATAE")),
        CampoLayout::unidade(),
        CampoEmpenho(e, 10),
        CampoLayout::codigo(7, QStringLiteral("ID")),
        CampoLayout::data(8, QStringLiteral("DTLAN")),
        CampoLayout::valorComSinal(16, QStringLiteral("VALOR")),
        CampoLayout::fixo(150, QStringLiteral("NADA INFORMADO")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 43. LiquidacaoRestos and 44. LiquidacaoRestosEstorno

Gerador LiquidacaoRestos(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &ex) {
        // Positive liquidations of VIEWLIQ summed by year, unit, commitment, sub-commitment, date,
        // text and link, so equal rows of one sub-commitment on one date add up.
        return QStringLiteral("SELECT EXTRACT(YEAR FROM P.DATAE) AS ANOEMPENHO, P.CODLO_ANT AS UNIDADE, P.NEMPG, "
                              "A.NUMSUB, A.DATAE, A.PRODU, (B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, "
                              "SUM(A.VADEM) AS VALOR "
                              "FROM VIEWLIQ A "
                              "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                              "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                              "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
                              "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                              "WHERE %1 AND (B.BALCO LIKE '3211%') AND (A.VADEM > 0) %2 "
                              "GROUP BY 1, 2, 3, 4, 5, 6, 7")
            .arg(ex.periodo(QStringLiteral("A.DATAE")), ex.filtroEmpresa(QStringLiteral("B")));
    };
    // The commitment's year comes from the query's EXTRACT as a plain column rather than through
    // CampoAno.
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::coluna(4, QStringLiteral("ANOEMPENHO")),
        CampoLayout::unidade(),
        CampoEmpenho(e, 10),
        CampoLayout::codigo(7, QStringLiteral("NUMSUB")),
        CampoLayout::data(8, QStringLiteral("DATAE")),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        CampoLayout::coluna(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::regraPropria(510, [](const Consulta &q) {
            const QString historico = Historico(q.texto(QStringLiteral("PRODU"))).left(510);
            // Checked after cleaning and the 510 cut, so text that cleans to nothing also gets
            // "NADA INFORMADO".
            return historico.isEmpty() ? QStringLiteral("NADA INFORMADO") : historico;
        }),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador LiquidacaoRestosEstorno(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &ex) {
        // Negative liquidations, summed with the sign flipped per unit, commitment date,
        // commitment, sub-commitment and liquidation date.
        return QStringLiteral("SELECT D.CODLO_ANT AS UNIDADE, D.DATAE AS DTEMP, D.NEMPG, A.NUMSUB, A.DATAE AS DTLIQ, "
                              "SUM(A.VADEM * -1) AS VALOR "
                              "FROM VIEWLIQ A "
                              "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                              "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                              "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
                              "WHERE %1 AND (B.BALCO LIKE '3211%') AND (A.VADEM < 0) %2 "
                              "GROUP BY 1, 2, 3, 4, 5")
            .arg(ex.periodo(QStringLiteral("A.DATAE")), ex.filtroEmpresa(QStringLiteral("B")));
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoAno(QStringLiteral("DTEMP")),
        CampoLayout::unidade(),
        CampoEmpenho(e, 10),
        CampoLayout::codigo(7, QStringLiteral("NUMSUB")),
        CampoLayout::data(8, QStringLiteral("DTLIQ")),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        CampoLayout::fixo(150, QStringLiteral("NADA INFORMADO")),
        CampoLayout::zeros(),
    };
    return g;
}

} // namespace

// Each factory calls its builder anew, so every generator it returns gets fresh shared state.
void RegistraGeradoresRestos(MapaGeradores &mapa)
{
    mapa.insert(QStringLiteral("RestosInscritos"), [](ExportacaoSagres &e) { return RestosInscritos(e); });
    mapa.insert(QStringLiteral("EstornoRestos"), [](ExportacaoSagres &e) { return EstornoRestos(e); });
    mapa.insert(QStringLiteral("PagamentosRestos"), [](ExportacaoSagres &e) { return PagamentosRestos(e); });
    mapa.insert(QStringLiteral("ItemPagamentosRestos"), [](ExportacaoSagres &e) { return ItemPagamentosRestos(e); });
    mapa.insert(QStringLiteral("RetencaoRestos"), [](ExportacaoSagres &e) { return RetencaoRestos(e); });
    mapa.insert(QStringLiteral("PagamentoRestoEstorno"), [](ExportacaoSagres &e) { return PagamentoRestoEstorno(e); });
    mapa.insert(QStringLiteral("LiquidacaoRestos"), [](ExportacaoSagres &e) { return LiquidacaoRestos(e); });
    mapa.insert(QStringLiteral("LiquidacaoRestosEstorno"), [](ExportacaoSagres &e) { return LiquidacaoRestosEstorno(e); });
}
