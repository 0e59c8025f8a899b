// Revenue, extra-budgetary and transfer files of the monthly export: the
// month's budget revenue with its FUNDEB deductions (21), the extra-budgetary
// receipts (22) and payments (23), the transfers between the municipality's
// own entities, received (40) and granted (41), and the funding-source links
// with their court codes (42).

#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/Consulta.h"
#include "shell/FuncoesTce.h"
#include "shell/Pastas.h"

#include <QSet>

#include <memory>

namespace {

using Codigos = std::shared_ptr<QSet<QString>>;

// The CODIGO column of a court table, for key searches by code.
QSet<QString> codigosDaTabela(const PacoteDados &tabela)
{
    QSet<QString> codigos;
    codigos.reserve(tabela.registros());
    for (int i = 0; i < tabela.registros(); ++i)
        codigos.insert(tabela.texto(i, QStringLiteral("CODIGO")));
    return codigos;
}

// "1" for a positive amount, "2" otherwise.
CampoLayout tipoPeloSinal(const QString &coluna)
{
    return CampoLayout::regraPropria(1, [coluna](const Consulta &q) {
        return Arredonda(q.moeda(coluna), 2) > Moeda() ? QStringLiteral("1") : QStringLiteral("2");
    });
}

// The column's text zero-filled on the right to the field's width.
CampoLayout zerosDireita(int largura, const QString &coluna)
{
    return CampoLayout::regraPropria(largura, [largura, coluna](const Consulta &q) {
        return ZerosDireita(q.texto(coluna), largura);
    });
}

// ---------------------------------------------------------------------------
// 21. Budget revenue of the month by revenue code, managing unit and funding
// link, and the month's deductions of revenue under the deducted code with
// a 9 in front.

Gerador ReceitaOrcamentaria(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &e) {
        return QStringLiteral(
                   "SELECT A.N7 AS CODRE, E.CODAUDESP, (R.VINGRUPO||R.VINCODIGO) AS VINCODIGO_TCE, SUM(A.MES) AS VAREC "
                   "FROM RECEITA_NIVEL(%1, %2) A "
                   "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                   "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
                   "WHERE (R.EXTRA = 'N') AND (A.MES <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                   "AND (NOT A.N7 IS NULL) ")
                   .arg(e.sDtIni(), e.sDtFim())
            + e.filtroEmpresa(QStringLiteral("E"))
            + QStringLiteral(
                   " GROUP BY A.N7, E.CODAUDESP, (R.VINGRUPO||R.VINCODIGO) "
                   "UNION "
                   "SELECT CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)) AS CODRE, E.CODAUDESP, "
                   "(R.VINGRUPO||R.VINCODIGO) AS VINCODIGO_TCE, SUM(A.VAREC) AS VAREC "
                   "FROM RECEIT A "
                   "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                   "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                   "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                   "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
                   "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')")
            + QStringLiteral(" AND ") + e.periodo(QStringLiteral("A.DTLAN")) + e.filtroEmpresa(QStringLiteral("E"))
            + QStringLiteral(" GROUP BY CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)), E.CODAUDESP, "
                             "(R.VINGRUPO||R.VINCODIGO)");
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(11, [](const Consulta &q) { return ZerosDireita(SoNumeros(q.texto(QStringLiteral("CODRE"))), 11); }),
        // Deductions (codes 95... and 97...) are revenue of type 1 whatever
        // their sign; any other code is typed by the sign of its sum.
        CampoLayout::regraPropria(1, [](const Consulta &q) {
            const QString codre = q.texto(QStringLiteral("CODRE"));
            if (codre.startsWith(QLatin1String("97")) || codre.startsWith(QLatin1String("95")))
                return QStringLiteral("1");
            return q.moeda(QStringLiteral("VAREC")) > Moeda() ? QStringLiteral("1") : QStringLiteral("2");
        }),
        CampoLayout::valor(16, QStringLiteral("VAREC")),
        CampoLayout::codigo(6, QStringLiteral("CODAUDESP")),
        CampoLayout::coluna(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 22. Extra-budgetary receipts of the month by court account, court code and
// managing unit.

Gerador ReceitaExtra(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &e) {
        return QStringLiteral(
                   "SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '451120100' "
                   "ELSE COALESCE(X.BALCO_TCE, B.BALCO_TCE, '451120100') END AS BALCO_TCE, "
                   "B.COD_TCE, E.CODAUDESP, SUM(A.VAREC) AS VAREC "
                   "FROM RECEIT A "
                   "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                   "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                   "WHERE (B.EXTRA = 'S') AND (B.EXP_TCE = 'S')")
            + QStringLiteral(" AND ") + e.periodo(QStringLiteral("A.DTLAN")) + e.filtroEmpresa(QStringLiteral("B"))
            + QStringLiteral(" GROUP BY 1, 2, 3 HAVING SUM(A.VAREC) <> 0");
    };
    g.layout = {
        CampoLayout::zeros(),
        zerosDireita(20, QStringLiteral("BALCO_TCE")),
        tipoPeloSinal(QStringLiteral("VAREC")),
        CampoLayout::regraPropria(16, [](const Consulta &q) {
            return CampoValor(16, Arredonda(q.moeda(QStringLiteral("VAREC")), 2).abs());
        }),
        CampoLayout::codigo(6, QStringLiteral("CODAUDESP")),
        CampoLayout::codigo(8, QStringLiteral("COD_TCE")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 23. Extra-budgetary payments of the month by court account, court code and
// managing unit; the court code must be one of the court's table.

const QString TABELA_DESPESA_EXTRA = QStringLiteral("TCEPE_DESPESAEXT_2015.XML");

Gerador DespesaExtra(ExportacaoSagres &)
{
    Gerador g;
    const Codigos codigos = std::make_shared<QSet<QString>>();
    // The run does not start without the court's tables, so the table is
    // there; loading it outside a run fails with the file's name.
    g.antes = [codigos] {
        PacoteDados cdsXML_DESDIS(QStringLiteral("cdsXML_DESDIS"));
        cdsXML_DESDIS.carrega(ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), TABELA_DESPESA_EXTRA));
        *codigos = codigosDaTabela(cdsXML_DESDIS);
    };
    g.consulta = [](const ExportacaoSagres &e) {
        return QStringLiteral(
                   "SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '351120100' "
                   "WHEN (SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211') AND (B.RPROC = 'N') THEN '531200000' "
                   "WHEN (SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211') AND (B.RPROC = 'S') THEN '532200000' "
                   "ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE, '351120100') END AS BALCO_TCE, "
                   "B.COD_TCE, E.CODAUDESP, SUM(A.VAPAG) AS VAPAG "
                   "FROM VIEWVAPAG A "
                   "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                   "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                   "WHERE (B.EXTRA = 'S') AND (B.EXP_TCE = 'S')")
            + QStringLiteral(" AND ") + e.periodo(QStringLiteral("A.DTPAG")) + e.filtroEmpresa(QStringLiteral("B"))
            + QStringLiteral(" GROUP BY 1, 2, 3 HAVING SUM(A.VAPAG) <> 0");
    };
    g.valida = [codigos](const Consulta &q, ValidacaoLinha &v) {
        const QString codTce = q.texto(QStringLiteral("COD_TCE"));
        if (!codigos->contains(SoNumeros(codTce)))
            v.erro(QStringLiteral("DESPESA EXTRA"), QStringLiteral("CÓDIGO TCE: ") + codTce,
                   QStringLiteral("CÓDIGO TCE INVÁLIDO"),
                   QStringLiteral("INFORME NO MODULO [LUMAR] MENU \"Relacionamentos SAGRES\" > \"Relacionamento das "
                                  "Despesas Extra\", ALTERE E CORRIJA O CÓDIGO TCE"));
    };
    g.layout = {
        CampoLayout::zeros(),
        zerosDireita(20, QStringLiteral("BALCO_TCE")),
        tipoPeloSinal(QStringLiteral("VAPAG")),
        CampoLayout::valor(16, QStringLiteral("VAPAG")),
        CampoLayout::codigo(6, QStringLiteral("CODAUDESP")),
        CampoLayout::coluna(8, QStringLiteral("COD_TCE")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 40 and 41. Transfers of the month between entities with different court
// codes, by pair of entities, type and funding link; the managing unit of
// the window is the receiving (40) or the granting (41) side. The type is 1
// when the other side is an indirect-administration entity (TIPO 2), else 4
// for the negative rows and 5 for the others, summed apart. TIPO is compared
// as text: an entity whose type was left blank must not stop the export with
// a conversion error.

Gerador transferencia(ExportacaoSagres &, bool recebida)
{
    Gerador g;
    g.consulta = [recebida](const ExportacaoSagres &e) {
        // The entity whose unit is filtered, the other side, and the account
        // of the filtered side that gives the funding link.
        const QString sql = QStringLiteral(
            "SELECT %1 "
            "CASE WHEN TRIM(%3.TIPO) = '2' THEN '1' WHEN T.VALOR < 0 THEN '4' ELSE '5' END AS TIPO, "
            "(C.VINGRUPO||C.VINCODIGO) AS VINCODIGO_TCE, SUM(T.VALOR) AS VALOR "
            "FROM TRANSFENTIDADE T "
            "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
            "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
            "INNER JOIN DESCON C ON C.CONTA = T.%4 "
            "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
            "WHERE (%2.CODAUDESP = ?)");
        return (recebida ? sql.arg(QStringLiteral("D.CODAUDESP AS ENT_BENEF, O.CODAUDESP AS ENT_TRANSF,"),
                                   QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("CONTADESTINO"))
                         : sql.arg(QStringLiteral("O.CODAUDESP AS ENT_TRANSF, D.CODAUDESP AS ENT_BENEF,"),
                                   QStringLiteral("O"), QStringLiteral("D"), QStringLiteral("CONTAORIGEM")))
            + QStringLiteral(" AND ") + e.periodo(QStringLiteral("T.DTLAN"))
            + QStringLiteral(" AND (D.CODAUDESP <> O.CODAUDESP) GROUP BY 1, 2, 3, 4");
    };
    // The managing-unit code typed in the window.
    g.parametros = [](const ExportacaoSagres &e) { return QVariantList{e.execucao().unidade().trimmed().toLongLong()}; };
    const QString primeira = recebida ? QStringLiteral("ENT_BENEF") : QStringLiteral("ENT_TRANSF");
    const QString segunda = recebida ? QStringLiteral("ENT_TRANSF") : QStringLiteral("ENT_BENEF");
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::codigo(6, primeira),
        CampoLayout::codigo(6, segunda),
        CampoLayout::coluna(1, QStringLiteral("TIPO")),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        CampoLayout::codigo(6, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador TransferenciaRecebida(ExportacaoSagres &e)
{
    return transferencia(e, true);
}

Gerador TransferenciaConcedida(ExportacaoSagres &e)
{
    return transferencia(e, false);
}

// ---------------------------------------------------------------------------
// 42. The funding-source links with their court codes: every link in
// January, afterwards only the links inserted during the month.

Gerador RelacionamentoFonteRecurso(ExportacaoSagres &e)
{
    Gerador g;
    const Codigos fontes = std::make_shared<QSet<QString>>();
    g.antes = [fontes, &e] { *fontes = codigosDaTabela(e.cdsXML_FONTE); };
    g.consulta = [](const ExportacaoSagres &x) {
        QString sql = QStringLiteral("SELECT (V.VINGRUPO||V.VINCODIGO) AS CODIGO, V.VINCODIGONOME, V.VINCODIGO_TCE "
                                     "FROM VINCODIGO V ");
        if (x.execucao().referencia() != u"01")
            sql += QStringLiteral("WHERE ") + x.periodo(QStringLiteral("V.DT_INSERIR"));
        return sql + QStringLiteral(" ORDER BY 1");
    };
    g.valida = [fontes](const Consulta &q, ValidacaoLinha &v) {
        const QString tipo = QStringLiteral("RELACIONAMENTO DAS FONTES DE RECURSO");
        const QString tce = q.texto(QStringLiteral("VINCODIGO_TCE"));
        if (SoNumeros(tce).isEmpty() || !fontes->contains(tce.trimmed()))
            v.erro(tipo, QStringLiteral("RELACIONAMENTO: ") + ExportacaoSagres::VAZIO(tce),
                   QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO"),
                   QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS "
                                  "VINCULOS DE APLICAÇÃO\""));
        const QString nome = LimpaTexto(q.texto(QStringLiteral("VINCODIGONOME")));
        if (nome.size() < 5)
            v.erro(tipo, QStringLiteral("DESCRIÇÃO: ") + ExportacaoSagres::VAZIO(nome),
                   QStringLiteral("NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"),
                   QStringLiteral("INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- "
                                  "VINCULOS(CÓDIGO DE APLICAÇÃO)\""));
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::codigo(6, QStringLiteral("CODIGO")),
        // A line break inside the name would split the record.
        CampoLayout::texto(80, QStringLiteral("VINCODIGONOME")),
        CampoLayout::coluna(2, QStringLiteral("VINCODIGO_TCE")),
        CampoLayout::zeros(),
    };
    return g;
}

} // namespace

void RegistraGeradoresReceita(MapaGeradores &mapa)
{
    mapa.insert(QStringLiteral("ReceitaOrcamentaria"), [](ExportacaoSagres &e) { return ReceitaOrcamentaria(e); });
    mapa.insert(QStringLiteral("ReceitaExtra"), [](ExportacaoSagres &e) { return ReceitaExtra(e); });
    mapa.insert(QStringLiteral("DespesaExtra"), [](ExportacaoSagres &e) { return DespesaExtra(e); });
    mapa.insert(QStringLiteral("TransferenciaRecebida"), [](ExportacaoSagres &e) { return TransferenciaRecebida(e); });
    mapa.insert(QStringLiteral("TransferenciaConcedida"), [](ExportacaoSagres &e) { return TransferenciaConcedida(e); });
    mapa.insert(QStringLiteral("RelacionamentoFonteRecurso"),
                [](ExportacaoSagres &e) { return RelacionamentoFonteRecurso(e); });
}
