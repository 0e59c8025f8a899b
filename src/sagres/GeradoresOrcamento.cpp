// Budget and planning files of the SAGRES export: the budget laws, the
// budget units, programmes and actions, the initial appropriations, the
// revenue items and their forecast, the changes of appropriations and the
// decrees that made them (files 1 to 5, 8 and 11 to 13).

#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/FuncoesTce.h"

#include <QSet>

#include <memory>

namespace {

const QString TIPO_DOTACAO = QStringLiteral("DOTAÇÃO");
const QString SOLUCAO_FICHAS = QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS");

// A law or decree number as the court takes it: five digits and the year of
// the run (the field's width of 9 cuts what does not fit).
QString lei(const QString &numero, const QString &ano)
{
    // With a run year of 2024 the result is the number's five-digit code followed by "2024", nine
    // characters in all, which is what campoLei's field of 9 holds.
    return CodigoNumerico(numero, 5) + ano;
}

// The action type of TABPROJATIV.TIPO: projects "1", activities "2", the
// special operations "9". Files 4 and 5 send "9" for any other kind; file 12
// leaves it null (written "0").
QString tipoAcao(const QString &coluna, bool senaoNove)
{
    // A CASE with no ELSE gives SQL NULL for a null TIPO or any code outside 1 to 4, because no
    // WHEN matches it; the ELSE '9' is what turns such rows into special operations.
    return QStringLiteral("CASE %1 WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '9' WHEN '4' THEN '9'%2 END")
        .arg(coluna, senaoNove ? QStringLiteral(" ELSE '9'") : QString());
}

// The element of an appropriation as the court takes it, checked against
// the court's table of expense elements: none or "00" is sent as "99"
// without a check; any other is sent as it is, and logged when the table
// does not have it. The element errors of files 5 and 12 share file 5's
// number, type and key.
struct Elementos
{
    // Trimmed codes of the court's expense elements, filled by carrega; an empty set makes every
    // element other than none or "00" count as unknown.
    QSet<QString> codigos;

    // Clears first, so calling this again for a later run replaces the codes instead of adding to
    // those already loaded.
    void carrega(const ExportacaoSagres &e)
    {
        codigos.clear();
        for (int i = 0; i < e.cdsElemXML.registros(); ++i)
            codigos.insert(e.cdsElemXML.texto(i, QStringLiteral("CODIGO")));
    }

    QString confere(const Consulta &q, ValidacaoLinha &v) const
    {
        // The untrimmed value is kept to be returned and put into the error key, while the checks
        // below work on the trimmed copy.
        const QString elemento = q.texto(QStringLiteral("ELEMENTO"));
        const QString aparado = elemento.trimmed();
        // Both a blank element and "00" become "99" before the table is consulted, so they are
        // never logged as invalid.
        if (aparado.isEmpty() || aparado == u"00")
            return QStringLiteral("99");
        if (!codigos.contains(aparado)) {
            const QString chave = QStringLiteral("CATEC: ") + q.texto(QStringLiteral("CATEGORIA")) + QLatin1Char('.')
                                  + q.texto(QStringLiteral("GRUPO")) + QLatin1Char('.') + q.texto(QStringLiteral("MODALIDADE"))
                                  + QLatin1Char('.') + elemento + QStringLiteral("  - UNIDADE: ")
                                  + q.texto(QStringLiteral("UNIDADE"));
            erroDoArquivo(v, 5, TIPO_DOTACAO, chave, QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), SOLUCAO_FICHAS);
        }
        return elemento;
    }

    // Logs under another file's number and still marks this file "0": the
    // log keeps one row per type and key, so the second call only marks.
    static void erroDoArquivo(ValidacaoLinha &v, int numero, const QString &tipo, const QString &id,
                              const QString &erro, const QString &solucao)
    {
        // The first call writes to the other file's log through the run; the second records the
        // same type, key and message against the row being checked.
        v.exportacao().ESCREVE_ERRO(numero, tipo, id, erro, solucao);
        v.erro(tipo, id, erro, solucao);
    }
};

// A law number of the row in a field of 9.
CampoLayout campoLei(const QString &coluna, const QString &ano)
{
    // The column name and year are captured by value, because the lambda is called per row long
    // after this function has returned.
    return CampoLayout::regraPropria(9, [coluna, ano](const Consulta &q) { return lei(q.texto(coluna), ano); });
}

// A revenue code's digits zero-filled on the right to 11.
CampoLayout campoReceita(const QString &coluna)
{
    // A code of "1112.50.01" keeps the digits "11125001" and is zero-filled on the right to
    // "11125001000".
    return CampoLayout::regraPropria(11, [coluna](const Consulta &q) { return ZerosDireita(SoNumeros(q.texto(coluna)), 11); });
}

// ---------------------------------------------------------------------------
// 1. Orcamento.txt: the laws of the plan, the guidelines and the budget.

// An approval date the court refuses: none, or two years or more before the
// year of the run.
bool dataInvalida(const QDate &d, const QString &ano)
{
    // For a run of year Y, an approval in year Y-2 or earlier is refused and one in year Y-1 or
    // later passes; a date that DataValida rejects is refused whatever its year.
    return !DataValida(d) || d.year() <= ano.toInt() - 2;
}

// Runs a single-row query and sends up to one record; the shared flag lets the after-step tell an
// empty register apart from a row that was checked.
Gerador Orcamento(ExportacaoSagres &e)
{
    struct Estado
    {
        // Set by valida whenever a row is checked and read by depois, so it stays false only when
        // the query returned nothing.
        bool achou = false;
    };
    // Held through a shared pointer because valida and depois are separate lambdas that must see
    // the same flag after this function returns.
    auto estado = std::make_shared<Estado>();

    Gerador g;
    g.fimDeLinha = false;
    // Only the first plan row in force is sent, with the first budget law
    // and guidelines law found (a register left with two of them must not
    // stop the file). The budget law's approval date is the plan's.
    g.consulta = [](const ExportacaoSagres &) {
        return QStringLiteral(
            "SELECT FIRST 1 P.LEI AS LEI_PPA, P.DTAPROV AS DTVIGENCIA_PPA, "
            "(SELECT FIRST 1 O.LEI FROM PARAMORC O) AS LEI_ORC, "
            "P.DTAPROV AS DTVIGENCIA_LOA, "
            "(SELECT FIRST 1 L.LEI FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') AS LEI_LDO, "
            "(SELECT FIRST 1 L.DTAPROV FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') "
            "AS DTVIGENCIA_LDO "
            "FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA'");
    };
    const QString ano = e.ano();
    // Each failed check is logged on its own, so one row can raise up to six errors at once.
    g.valida = [estado, ano](const Consulta &q, ValidacaoLinha &v) {
        estado->achou = true;
        const QString ppa = QStringLiteral("PPA/LDO");
        const QString vazio = QStringLiteral("VÁZIO");
        const QString solucaoPpa = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
        const QString solucaoLdo = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
        // The three dates are checked one by one and each gets its own message, but all of them
        // share the type "PPA/LDO" and the key "VÁZIO".
        if (dataInvalida(q.data(QStringLiteral("DTVIGENCIA_PPA")), ano))
            v.erro(ppa, vazio, QStringLiteral("DATA DA APROVAÇÃO DO PPA INVALIDA"), solucaoPpa);
        if (dataInvalida(q.data(QStringLiteral("DTVIGENCIA_LDO")), ano))
            v.erro(ppa, vazio, QStringLiteral("DATA DA APROVAÇÃO DA LDO INVALIDA"), solucaoLdo);
        if (dataInvalida(q.data(QStringLiteral("DTVIGENCIA_LOA")), ano))
            v.erro(ppa, vazio, QStringLiteral("DATA DA APROVAÇÃO DA LOA INVALIDA"),
                   QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LOA"));
        if (q.texto(QStringLiteral("LEI_PPA")).trimmed().isEmpty())
            v.erro(ppa, vazio, QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), solucaoPpa);
        if (q.texto(QStringLiteral("LEI_LDO")).trimmed().isEmpty())
            v.erro(ppa, vazio, QStringLiteral("NUMERO DA LEI LDO INVALIDO"), solucaoLdo);
        // A missing budget-law number is logged under "ORÇAMENTO" and sends the user to the budget
        // parameters rather than to the PPA/LDO module.
        if (q.texto(QStringLiteral("LEI_ORC")).trimmed().isEmpty())
            v.erro(QStringLiteral("ORÇAMENTO"), vazio, QStringLiteral("NUMERO DA LEI ORÇAMENTARIA INVALIDO"),
                   QStringLiteral("INFORME NO MODULO ORÇAMENTO, MENU PARÂMETROS, ITEM ORÇAMENTÁRIO, CAMPO Nº DA LEI"));
    };
    g.depois = [estado](ValidacaoLinha &v) {
        // Logs only when valida never ran, so an empty PPA register is reported once instead of
        // leaving the file silently empty.
        if (!estado->achou)
            v.erro(QStringLiteral("PPA/LDO"), QStringLiteral("VÁZIO"), QStringLiteral("CADASTRO NÃO ENCONTRADO"),
                   QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"));
    };
    // The three date and law pairs are written in the order budget, guidelines, plan, which
    // differs from the order of the query's columns.
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::fixo(4, ano),
        CampoLayout::data(8, QStringLiteral("DTVIGENCIA_LOA")),
        campoLei(QStringLiteral("LEI_ORC"), ano),
        CampoLayout::data(8, QStringLiteral("DTVIGENCIA_LDO")),
        campoLei(QStringLiteral("LEI_LDO"), ano),
        CampoLayout::data(8, QStringLiteral("DTVIGENCIA_PPA")),
        campoLei(QStringLiteral("LEI_PPA"), ano),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 2. UnidadeOrcamentaria.txt: the units of the year's appropriations and the
// previous-year units of the commitments carried over.

Gerador UnidadeOrcamentaria(ExportacaoSagres &e)
{
    // The prepared lookup of a unit's name, built in antes and reused for every row by valida.
    struct Estado
    {
        std::unique_ptr<Consulta> unidade;
    };
    auto estado = std::make_shared<Estado>();
    // The lambdas keep a raw pointer to the run's connection, so the ExportacaoSagres object must
    // outlive the Gerador built here.
    ConexaoFirebird *conexao = &e.conexao();

    Gerador g;
    // The unit's own record, looked up per unit with the code bound.
    g.antes = [estado, conexao] {
        // Prepared once per run with a bound parameter, so valida only binds, opens and closes it;
        // valida dereferences it, so antes has to run before any row is checked.
        estado->unidade = std::make_unique<Consulta>(
            *conexao, QStringLiteral("SELECT NOME FROM TABUNIDADE WHERE COALESCE(CODLO,'') LIKE ?"));
    };
    g.consulta = [](const ExportacaoSagres &x) {
        // Outside January each branch keeps only the rows inserted within the run's period; in
        // January the filter is empty and every unit is taken.
        const QString data = x.janeiro() ? QString()
                                        : QStringLiteral(" AND (T.DT_INSERIR >= ") + x.sDtIni()
                                              + QStringLiteral(" AND T.DT_INSERIR<= ") + x.sDtFim() + QStringLiteral(")");
        // The same entity filter and period filter are appended to each of the three branches, so
        // all of them see the same entities and dates.
        const QString entidades = x.filtroEmpresa(QStringLiteral("D"));
        const QString colunas = QStringLiteral("COALESCE(SUBSTRING(T.NOME FROM 1 FOR 60), '') AS NOME, "
                                               "CAST(COALESCE(E.CODAUDESP, '0') AS INTEGER) AS CODAUDESP ");
        // The first branch gives the units of non-extra appropriations, the second the
        // previous-year units of commitments, and the third the previous-year units of amounts
        // still payable at the start of the period; UNION drops rows repeated across branches.
        return QStringLiteral("SELECT DISTINCT T.CODLO AS UNIDADE, ") + colunas
               + QStringLiteral("FROM TABUNIDADE T "
                                "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                                "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                "WHERE (D.EXTRA = 'N') AND (COALESCE(T.CODLO, '') <> '')")
               + entidades + data
               + QStringLiteral(" UNION SELECT DISTINCT P.CODLO_ANT AS UNIDADE, ") + colunas
               + QStringLiteral("FROM DESPES P "
                                "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                                "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                                "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                "WHERE (NOT E.EMPRESA IS NULL) AND (COALESCE(P.CODLO_ANT, '') <> '')")
               + entidades + data
               + QStringLiteral(" UNION SELECT DISTINCT P.CODLO_ANT AS UNIDADE, ") + colunas
               + QStringLiteral("FROM CALCULA_APAGAR(") + x.sDtIni()
               + QStringLiteral(") C "
                                "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                                "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                                "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                                "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND (COALESCE(P.CODLO_ANT, '') <> '')")
               + entidades + data;
    };
    g.valida = [estado](const Consulta &q, ValidacaoLinha &v) {
        const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
        const QString codigo = q.texto(QStringLiteral("UNIDADE"));
        // A blank code returns early, so the name lookup below is never run with an empty
        // parameter.
        if (codigo.trimmed().isEmpty()) {
            v.erro(tipo, QStringLiteral("VÁZIO"), QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
            return;
        }
        // The parameter is matched with LIKE against the unit code with nulls turned into '', so a
        // unit whose code is null can never be found.
        Consulta &u = *estado->unidade;
        u.parametro(0, codigo);
        u.abre();
        // Only the first matching record is read, and the query is closed before any error is
        // logged, so the next row starts with a closed statement.
        const bool achou = u.proximo();
        const QString nome = achou ? u.texto(0) : QString();
        u.fecha();
        // A code missing from the year's units most likely comes from a carried-over commitment,
        // which is why the fix points to the commitments of amounts still payable.
        if (!achou)
            v.erro(tipo, QStringLiteral("VÁZIO"),
                   QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                   QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
        else if (nome.trimmed().isEmpty())
            v.erro(tipo, QLatin1Char('(') + codigo + QLatin1Char(')'),
                   QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
                   QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    };
    // The query cuts the name to 60 characters but the field here holds 50, so the field's width
    // is what finally limits it.
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::unidade(QStringLiteral("UNIDADE")),
        CampoLayout::texto(50, QStringLiteral("NOME")),
        CampoLayout::codigo(6, QStringLiteral("CODAUDESP")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 3. Programas.txt

Gerador Programas(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // The period filter opens with WHERE because the query has no other condition; in January
        // every programme is sent.
        const QString data = x.janeiro() ? QString()
                                        : QStringLiteral(" WHERE (A.DT_INSERIR >= ") + x.sDtIni()
                                              + QStringLiteral(" AND A.DT_INSERIR<= ") + x.sDtFim() + QStringLiteral(")");
        // The LEFT JOIN keeps programmes that have no PPA record, and their objectives then come
        // back null.
        return QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A "
                              "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ")
               + data;
    };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        // Only the name is checked; missing objectives are replaced by a fixed text in the layout
        // instead of being logged.
        if (q.texto(QStringLiteral("NOME")).trimmed().isEmpty())
            v.erro(QStringLiteral("PROGRAMAS"), QStringLiteral("VÁZIO"), QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                   QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::codigo(4, QStringLiteral("PROGRAMA")),
        // One character short of the field, which therefore always ends in a space.
        CampoLayout::regraPropria(70,
                                  [](const Consulta &q) {
                                      return TiraQuebras(LimpaTexto(q.texto(QStringLiteral("NOME")))).left(69);
                                  }),
        CampoLayout::regraPropria(150,
                                  [](const Consulta &q) {
                                      // A blank value becomes "NADA INFORMADO" before cleaning, so
                                      // the field is never sent empty; like the name, it is cut
                                      // one character short of the field.
                                      QString objetivos = q.texto(QStringLiteral("OBJETIVOS"));
                                      if (objetivos.trimmed().isEmpty())
                                          objetivos = QStringLiteral("NADA INFORMADO");
                                      return TiraQuebras(LimpaTexto(objetivos)).left(149);
                                  }),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 4. Acao.txt: projects and activities.

Gerador Acao(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // The filter here names the table in full because the query does not give TABPROJATIV an
        // alias.
        const QString data = x.janeiro() ? QString()
                                        : QStringLiteral(" WHERE (TABPROJATIV.DT_INSERIR >= ") + x.sDtIni()
                                              + QStringLiteral(" AND TABPROJATIV.DT_INSERIR<= ") + x.sDtFim()
                                              + QStringLiteral(")");
        // DISTINCT merges the copies of an action produced by the LEFT JOIN, so each action
        // appears at most once however many DESORC rows it matches.
        return QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, ")
               + tipoAcao(QStringLiteral("TABPROJATIV.TIPO"), true)
               + QStringLiteral(" AS TIPO_ACAO FROM TABPROJATIV LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV")
               + data;
    };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        // The key is the action's code passed through VAZIO, so each action with a blank name is
        // logged under its own key.
        if (q.texto(QStringLiteral("NOME")).trimmed().isEmpty())
            v.erro(QStringLiteral("ACAO"), ExportacaoSagres::VAZIO(q.texto(QStringLiteral("PROJATIV"))),
                   QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, PROJETO"));
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::codigo(6, QStringLiteral("PROJATIV")),
        CampoLayout::texto(70, QStringLiteral("NOME")),
        CampoLayout::coluna(1, QStringLiteral("TIPO_ACAO")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 5. Dotacao.txt: the initial appropriations, summed per classification.

// The filter of the appropriations of the month (every one in January).
QString filtroDotacao(const ExportacaoSagres &x)
{
    // January takes every non-extra appropriation whatever its insertion date; other months also
    // bound DT_INSERIR by the period.
    if (x.janeiro())
        return QStringLiteral(" AND (D.EXTRA = 'N') ");
    // Both results start with " AND" and end with a space, because the caller appends this
    // directly after its WHERE and before GROUP BY.
    return QStringLiteral(" AND (D.DT_INSERIR>= ") + x.sDtIni() + QStringLiteral(" AND D.DT_INSERIR<= ") + x.sDtFim()
           + QStringLiteral(") AND (D.EXTRA = 'N') ");
}

// Function codes of government go from 01 to 28, and 99 for the
// contingency reserve. A code that is not a number is as wrong as one out of
// that range.
bool funcaoInvalida(const QString &funcao)
{
    // toInt after trimming accepts leading zeros, so "05" reads as 5; a code such as "5A" fails to
    // convert and counts as invalid.
    bool numero = false;
    const int n = funcao.trimmed().toInt(&numero);
    // With the range check, "28" and "99" pass while "29" and "98" are refused.
    return !numero || (n > 28 && n != 99);
}

// Sums the initial appropriations per classification and checks each group's element; after the
// file is written, a separate per-sheet query checks the function codes.
Gerador Dotacao(ExportacaoSagres &e)
{
    struct Estado
    {
        // The loaded element table, together with the element that the last checked row left for
        // the layout to write.
        Elementos elementos;
        QString elemento;
    };
    auto estado = std::make_shared<Estado>();
    // The run is captured through a pointer so that antes and depois can reach its element table,
    // filters and connection after this function returns.
    const ExportacaoSagres *run = &e;
    ConexaoFirebird *conexao = &e.conexao();

    Gerador g;
    // The element table is reloaded in antes at the start of each run, before any row is checked.
    g.antes = [estado, run] { estado->elementos.carrega(*run); };
    g.consulta = [](const ExportacaoSagres &x) {
        // The inner joins drop appropriations whose unit, action or resource code is missing from
        // its table, and rows with a null function are left out as well.
        return QStringLiteral("SELECT T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, "
                              "D.GRUPO, D.MODALIDADE, D.ELEMENTO, (D.VINGRUPO||D.VINCODIGO) AS VINCODIGO_TCE, ")
               + tipoAcao(QStringLiteral("A.TIPO"), true)
               + QStringLiteral(" AS TIPO_ACAO, SUM(COALESCE(D.DOTAC,0)) AS VALOR "
                                "FROM DESDIS D "
                                "INNER JOIN TABUNIDADE T ON T.CODLO = D.CODLO "
                                "INNER JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
                                "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                                "WHERE (NOT D.FUNCAO IS NULL)")
               + x.filtroEmpresa(QStringLiteral("D")) + filtroDotacao(x)
               + QStringLiteral("GROUP BY T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, "
                                "D.MODALIDADE, D.ELEMENTO, (D.VINGRUPO||D.VINCODIGO), A.TIPO");
    };
    // The element is checked here and kept in the shared state, because the layout's element field
    // reads it instead of the row's own column.
    g.valida = [estado](const Consulta &q, ValidacaoLinha &v) { estado->elemento = estado->elementos.confere(q, v); };
    // The function codes of the appropriations sent, checked per sheet once
    // the file is written (also when it had nothing to send).
    g.depois = [run, conexao](ValidacaoLinha &v) {
        // This works per sheet and not per grouped row, so a bad function is reported for each
        // entity and sheet that carries it, with the same month filter as the file.
        Consulta q(*conexao, QStringLiteral("SELECT DISTINCT D.EMPRESA, D.FICHA, D.FUNCAO, D.DOTAC FROM DESDIS D "
                                            "WHERE (NOT D.FUNCAO IS NULL)")
                                 + run->filtroEmpresa(QStringLiteral("D")) + filtroDotacao(*run));
        q.abre();
        while (q.proximo()) {
            const QString funcao = q.texto(2);
            // A blank function is skipped on purpose, because funcaoInvalida would treat it as not
            // a number and log it.
            if (funcao.trimmed().isEmpty() || !funcaoInvalida(funcao))
                continue;
            // With entity 3, sheet 12 and function "31", the key reads "ENTIDADE "3, "FICHA. "12,
            // "FUNCAO. "31, with the quotes as part of the text.
            const QString chave = QStringLiteral("\"ENTIDADE \"") + ExportacaoSagres::VAZIO(q.texto(0))
                                  + QStringLiteral(", \"FICHA. \"") + q.texto(1) + QStringLiteral(", \"FUNCAO. \"")
                                  + funcao;
            // The error goes into file 6's log and also marks this file's row.
            Elementos::erroDoArquivo(v, 6, TIPO_DOTACAO, chave,
                                     QStringLiteral("CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE"),
                                     SOLUCAO_FICHAS);
        }
        q.fecha();
    };
    const QString ano = e.ano();
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::fixo(4, ano),
        CampoLayout::unidade(QStringLiteral("UNIDADE")),
        CampoLayout::codigo(2, QStringLiteral("FUNCAO")),
        CampoLayout::codigo(3, QStringLiteral("SUBFUNCAO")),
        CampoLayout::codigo(4, QStringLiteral("PROGRAMA")),
        CampoLayout::codigo(6, QStringLiteral("PROJATIV")),
        CampoLayout::codigo(1, QStringLiteral("TIPO_ACAO")),
        CampoLayout::codigo(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::zeros(),
        CampoLayout::coluna(1, QStringLiteral("CATEGORIA")),
        CampoLayout::coluna(1, QStringLiteral("GRUPO")),
        CampoLayout::codigo(2, QStringLiteral("MODALIDADE")),
        CampoLayout::regraPropria(2, [estado](const Consulta &) { return CodigoNumerico(estado->elemento, 2); }),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        // 38 zeros close this record in place of the usual six.
        CampoLayout::fixo(38, CodigoNumerico(QStringLiteral("0"), 38)),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 8. RelacionamentoReceitaOrcamentaria.txt: the revenue items and the court's
// codes they answer to.

// The court does not take the revenue item whose court code has the digits
// 73329900, whatever its punctuation: such rows are left out of the file.
const QString SEM_73329900 =
    QStringLiteral("(NOT (COALESCE(%1, '') SIMILAR TO "
                   "'[^0-9]*7[^0-9]*3[^0-9]*3[^0-9]*2[^0-9]*9[^0-9]*9[^0-9]*0[^0-9]*0[^0-9]*'))");

Gerador RelacionamentoReceitaOrcamentaria(ExportacaoSagres &)
{
    Gerador g;
    g.marcaExportar = false;
    // %1 is replaced by the column expression that holds the court code, so the one pattern serves
    // both queries.
    g.consulta = [](const ExportacaoSagres &x) {
        // Without the opening files, only the items that received a budget
        // line during the month.
        if (x.opcoes.naoExportarIniciais)
            return QStringLiteral("SELECT   R.CODRE,   T.NOMRE,   SUBSTRING(T.CODRE_ORIGEM FROM 1 FOR 10) AS CODRE_ORIGEM "
                                  "FROM RECDIS R INNER JOIN RECTAB T ON T.CODRE  = R.CODRE WHERE (R.DT_INSERIR >= ")
                   + x.sDtIni() + QStringLiteral(" AND R.DT_INSERIR <= ") + x.sDtFim() + QStringLiteral(") AND ")
                   + SEM_73329900.arg(QStringLiteral("SUBSTRING(T.CODRE_ORIGEM FROM 1 FOR 10)"));
        // The valid items not starting with 9 are joined to the deduction items, whose code gets
        // its first character replaced by '9'; those deductions are the ones whose reference code
        // starts with 9510.
        return QStringLiteral("SELECT X.CODRE, X.NOMRE, X.CODRE_ORIGEM FROM ("
                              "SELECT R.CODRE, R.NOMRE, SUBSTRING(R.CODRE_ORIGEM FROM 1 FOR 10) AS CODRE_ORIGEM "
                              "FROM RECTAB R WHERE R.VALIDO = 'S' AND NOT R.CODRE LIKE '9%' "
                              "UNION "
                              "SELECT DISTINCT '9'||SUBSTRING(D.CODRE from 2 for 12) AS CODRE, T.NOMRE, "
                              "D.COD_TCE AS CODRE_ORIGEM "
                              "FROM RECORC_DEDUCOES D "
                              "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                              "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                              "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                              "AND (T.VALIDO = 'S')) X WHERE ")
               + SEM_73329900.arg(QStringLiteral("X.CODRE_ORIGEM")) + QStringLiteral(" ORDER BY 1");
    };
    g.layout = {
        CampoLayout::zeros(),
        campoReceita(QStringLiteral("CODRE")),
        // A name of four characters or fewer (an acronym) is filled out with dots.
        CampoLayout::regraPropria(80,
                                  [](const Consulta &q) {
                                      const QString nome = q.texto(QStringLiteral("NOMRE"));
                                      // The check is made on the raw name before cleaning, so
                                      // "IPTU" is sent as "IPTU......." while a name of five
                                      // characters is left as it is.
                                      return TiraQuebras(LimpaTexto(nome.size() > 4 ? nome : nome + QStringLiteral(".......")));
                                  }),
        CampoLayout::regraPropria(11, [](const Consulta &q) { return SoNumeros(q.texto(QStringLiteral("CODRE_ORIGEM"))); }),
        CampoLayout::fixo(20, ZerosDireita(QStringLiteral("621200000"), 20)),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 11. PrevisaoReceita.txt: the year's revenue forecast per code and managing
// unit (with the FUNDEB deductions in January).

Gerador PrevisaoReceita(ExportacaoSagres &e)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // The entity filter is built once, on the entity alias E, and is used in both branches of
        // the query.
        const QString entidades = x.filtroEmpresa(QStringLiteral("E"));
        // The forecast comes from RECEITA_NIVEL for the run's period, leaving out codes that start
        // with 9510 and rows whose initial forecast is zero; GROUP BY 1,2 sums it per code and
        // unit.
        QString sql = QStringLiteral("SELECT DISTINCT SUBSTRING(COALESCE(A.N7,'') FROM 1 FOR 13) AS CODRE, E.CODAUDESP, "
                                     "SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR FROM RECEITA_NIVEL(")
                      + x.sDtIni() + QLatin1Char(',') + x.sDtFim()
                      + QStringLiteral(") A "
                                       "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                                       "WHERE (COALESCE(A.N7,'') <> '')")
                      + entidades
                      + QStringLiteral(" AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) "
                                       "AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') GROUP BY 1,2 ");
        // Only January adds the FUNDEB deductions, with their code's first character turned into
        // '9' and their values summed per code and unit, so other months send only the gross
        // forecast.
        if (x.janeiro())
            sql += QStringLiteral("UNION SELECT CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)) AS CODRE,  "
                                  "E.CODAUDESP, SUM(COALESCE(D.VALOR, 0)) AS TOTOR "
                                  "FROM RECORC_DEDUCOES D "
                                  "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                                  "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                                  "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                                  "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                                  "AND (T.VALIDO = 'S')")
                   + entidades
                   + QStringLiteral(" GROUP BY CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)), E.CODAUDESP");
        return sql;
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::fixo(4, e.ano()),
        campoReceita(QStringLiteral("CODRE")),
        CampoLayout::valor(16, QStringLiteral("TOTOR")),
        CampoLayout::codigo(6, QStringLiteral("CODAUDESP")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 12. AtualizacaoOrcamentaria.txt: the changes of appropriations booked in
// the month, summed per classification, decree and kind of resource.

// The court's type of change, from the kind of resource IE, whether the line
// had an initial appropriation and the sign of the change. A kind with no
// rule gives no type (written "00").
QString tipoAlteracao(const QString &ie, bool temDotacao, const Moeda &valor)
{
    // An empty result is what every IE without a rule gives; in the layout it is written as "00".
    QString tipo;
    // With an initial appropriation, IE "1" gives "4" for an increase and "11" otherwise; for
    // example IE "3" always gives "2" whatever its sign.
    if (temDotacao) {
        if (ie == u"1")
            tipo = valor > Moeda() ? QStringLiteral("4") : QStringLiteral("11");
        else if (ie == u"2")
            tipo = QStringLiteral("3");
        else if (ie == u"3")
            tipo = QStringLiteral("2");
        else if (ie == u"4")
            tipo = QStringLiteral("1");
        else if (ie == u"5")
            tipo = QStringLiteral("2");
    } else {
        // Without an initial appropriation the same IE values map to other types: IE "1" with +500
        // gives "8", IE "4" gives "6"; only IE "5" gives "2" on both sides.
        if (ie == u"1")
            tipo = valor > Moeda() ? QStringLiteral("8") : QStringLiteral("11");
        else if (ie == u"2")
            tipo = QStringLiteral("9");
        else if (ie == u"3")
            tipo = QStringLiteral("7");
        else if (ie == u"4")
            tipo = QStringLiteral("6");
        else if (ie == u"5")
            tipo = QStringLiteral("2");
    }
    // IE "8" and "9" follow the sign alone whatever the appropriation: +100 gives "13" and -100
    // gives "12"; a zero value leaves the type empty, because neither IE has a rule above.
    if (ie == u"8" || ie == u"9") {
        if (valor > Moeda())
            tipo = QStringLiteral("13");
        else if (valor < Moeda())
            tipo = QStringLiteral("12");
    }
    return tipo;
}

// Sums the month's changes per classification, decree and IE; valida works out the element and the
// court's type of change, and the layout fields read both from the shared state.
Gerador AtualizacaoOrcamentaria(ExportacaoSagres &e)
{
    // The element and type that valida leaves for the layout, computed again for each row.
    struct Estado
    {
        Elementos elementos;
        QString elemento;
        QString tipo;
    };
    auto estado = std::make_shared<Estado>();
    const ExportacaoSagres *run = &e;

    Gerador g;
    // The element table is loaded at the start of each run, as in file 5, because confere is also
    // used here.
    g.antes = [estado, run] { estado->elementos.carrega(*run); };
    g.consulta = [](const ExportacaoSagres &x) {
        // Only changes booked within the period count; HAVING drops groups whose changes sum to
        // zero, so tipoAlteracao never gets a zero value from this query.
        return QStringLiteral("SELECT C.CODLO AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, "
                              "B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, '1' AS TIPO_DECRETO, "
                              "(C.VINGRUPO||C.VINCODIGO) AS VINCODIGO_TCE, ")
               + tipoAcao(QStringLiteral("A.TIPO"), false)
               + QStringLiteral(" AS TIPO_ACAO, SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS DOTAC "
                                "FROM DESDIS C "
                                "INNER JOIN DESALD B ON B.FICHA = C.FICHA "
                                "INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
                                "INNER JOIN TABPROJATIV A ON A.PROJATIV = C.PROJATIV "
                                "INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                                "WHERE (B.DTLAN >= ")
               + x.sDtIni() + QStringLiteral(" AND B.DTLAN <= ") + x.sDtFim() + QStringLiteral(") ")
               + x.filtroEmpresa(QStringLiteral("C"))
               + QStringLiteral(" GROUP BY C.CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, B.DECRETO, "
                                "B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, (C.VINGRUPO||C.VINCODIGO), A.TIPO "
                                "HAVING (SUM(B.VALOR) <> 0)");
    };
    g.valida = [estado](const Consulta &q, ValidacaoLinha &v) {
        estado->elemento = estado->elementos.confere(q, v);
        // DOTAC is summed over each joined change row, so only whether it is zero is used: a group
        // with any initial appropriation counts as having one.
        estado->tipo = tipoAlteracao(q.texto(QStringLiteral("IE")).trimmed(), !q.moeda(QStringLiteral("DOTAC")).zero(), q.moeda(QStringLiteral("VALOR")));
    };
    const QString ano = e.ano();
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::fixo(4, ano),
        CampoLayout::unidade(QStringLiteral("UNIDADE")),
        CampoLayout::codigo(2, QStringLiteral("FUNCAO")),
        CampoLayout::codigo(3, QStringLiteral("SUBFUNCAO")),
        CampoLayout::codigo(4, QStringLiteral("PROGRAMA")),
        CampoLayout::codigo(6, QStringLiteral("PROJATIV")),
        CampoLayout::codigo(1, QStringLiteral("TIPO_ACAO")),
        CampoLayout::codigo(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::zeros(),
        CampoLayout::codigo(1, QStringLiteral("TIPO_DECRETO")),
        campoLei(QStringLiteral("DECRETO"), ano),
        CampoLayout::regraPropria(2, [estado](const Consulta &) { return CodigoNumerico(estado->tipo, 2); }),
        CampoLayout::codigo(1, QStringLiteral("CATEGORIA")),
        CampoLayout::codigo(1, QStringLiteral("GRUPO")),
        CampoLayout::codigo(2, QStringLiteral("MODALIDADE")),
        CampoLayout::regraPropria(2, [estado](const Consulta &) { return CodigoNumerico(estado->elemento, 2); }),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 13. NormaAtualizacao.txt: the decrees of the month and their laws.

Gerador NormaAtualizacao(ExportacaoSagres &e)
{
    Gerador g;
    // A decree without a law of its own was made under the budget law.
    g.consulta = [](const ExportacaoSagres &x) {
        // The fallback takes the first budget law found in PARAMORC, so a decree's LEI is empty
        // only when it has none of its own and PARAMORC has no law either.
        return QStringLiteral("SELECT DECRETO, '1' AS TIPO_DECRETO, COALESCE(LEI, (SELECT FIRST 1 PARAMORC.LEI FROM "
                              "PARAMORC)) AS \"LEI\", DTLAN FROM CADDECRETO WHERE (DTLAN >= ")
               + x.sDtIni() + QStringLiteral(" AND DTLAN <= ") + x.sDtFim() + QStringLiteral(")");
    };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        // The key is the decree number passed through VAZIO, so each decree without a law is
        // logged under its own key.
        if (q.texto(QStringLiteral("LEI")).trimmed().isEmpty())
            v.erro(QStringLiteral("DECRETOS"), ExportacaoSagres::VAZIO(q.texto(QStringLiteral("DECRETO"))),
                   QStringLiteral("NUMERO DA LEI INVALIDO"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"));
    };
    const QString ano = e.ano();
    // The decree and its law both go through campoLei, so each is written as five digits followed
    // by the run's year.
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::fixo(4, ano),
        campoLei(QStringLiteral("DECRETO"), ano),
        campoLei(QStringLiteral("LEI"), ano),
        CampoLayout::data(8, QStringLiteral("DTLAN")),
        CampoLayout::codigo(1, QStringLiteral("TIPO_DECRETO")),
        CampoLayout::zeros(),
    };
    return g;
}

} // namespace

// Each name maps to a factory that builds a new Gerador for the run passed in, so the state of one
// run is never shared with another.
void RegistraGeradoresOrcamento(MapaGeradores &mapa)
{
    mapa.insert(QStringLiteral("Orcamento"), [](ExportacaoSagres &e) { return Orcamento(e); });
    mapa.insert(QStringLiteral("UnidadeOrcamentaria"), [](ExportacaoSagres &e) { return UnidadeOrcamentaria(e); });
    mapa.insert(QStringLiteral("Programas"), [](ExportacaoSagres &e) { return Programas(e); });
    mapa.insert(QStringLiteral("Acao"), [](ExportacaoSagres &e) { return Acao(e); });
    mapa.insert(QStringLiteral("Dotacao"), [](ExportacaoSagres &e) { return Dotacao(e); });
    mapa.insert(QStringLiteral("RelacionamentoReceitaOrcamentaria"),
                [](ExportacaoSagres &e) { return RelacionamentoReceitaOrcamentaria(e); });
    mapa.insert(QStringLiteral("PrevisaoReceita"), [](ExportacaoSagres &e) { return PrevisaoReceita(e); });
    mapa.insert(QStringLiteral("AtualizacaoOrcamentaria"), [](ExportacaoSagres &e) { return AtualizacaoOrcamentaria(e); });
    mapa.insert(QStringLiteral("NormaAtualizacao"), [](ExportacaoSagres &e) { return NormaAtualizacao(e); });
}
