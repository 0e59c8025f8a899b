/*
 * Builds the SQL of the relationship windows' lists and writes back the court codes chosen in
 * them. comando assembles each page's statement from fixed text plus a numeric entity filter. The
 * revenue and expense pages are unions of several selects, wrapped by comBalcoEmp. tabela, chaves
 * and tipoLista tell where a page writes and which court table it reads. Entity-box items built by
 * itensEmpresa turn back into numbers through empresaDoItem. salva and salvaEntidades post the
 * dataset's edits and apply them; the entity save does this inside a transaction that locks
 * CADCLI's dates, clears them and puts them back.
 */
#include "registers/Relacionamentos.h"

#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"
#include "shell/Transacao.h"

#include <QRegularExpression>

namespace {

// The dates the database keeps as "no date" are on or before day zero.
bool dataDefinida(const QDate &d)
{
    // An invalid (null) date counts as unset, and so does day zero itself; only a later day is
    // kept.
    return d.isValid() && d > QDate(1899, 12, 30);
}

QString condicaoEmpresa(const QString &alias, int empresa)
{
    // A value below 1 adds no condition. Otherwise alias R with 3 gives " AND R.EMPRESA = 3 ",
    // built from an int so only digits enter the text.
    if (empresa < 1)
        return {};
    return QStringLiteral(" AND %1.EMPRESA = %2 ").arg(alias).arg(empresa);
}

// The revenue and expense lists with BALCOEMP, cut to its 14 characters.
QString comBalcoEmp(const QString &uniao)
{
    // U.* keeps the union's columns in order and BALCOEMP comes last, so ORDER BY 5 sorts by the
    // fifth union column, BALCO_TCE. Example: BALCO_TCE '451120100' with the null EMPRESA gives
    // '451120100' || '00' = '45112010000', 11 characters, under the 14 kept. A blank or null
    // BALCO_TCE gives ''.
    return QStringLiteral("SELECT U.*, CASE WHEN TRIM(COALESCE(U.BALCO_TCE, '')) <> '' "
                          "THEN SUBSTRING(TRIM(U.BALCO_TCE) || LPAD(COALESCE(U.EMPRESA, 0), 2, '0') FROM 1 FOR 14) "
                          "ELSE '' END AS BALCOEMP\r\nFROM (")
        + uniao + QStringLiteral(") U\r\nORDER BY 5");
}

}

QString Relacionamentos::comando(Pagina pagina, int empresa, bool filtrado)
{
    switch (pagina) {
    case Pagina::Deducao:
        // The CODRE shown is '9' followed by characters 2 to 12 of D.CODRE. Only deductions of
        // non-extra sheets are listed, and only those whose CODRE_REF begins with 9510 and whose
        // RECTAB row is valid.
        return QStringLiteral("SELECT D.COD_TCE, CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE, "
                              "D.FICHA, D.CODRE_REF, T.CODRE_ORIGEM, T.NOMRE\r\n"
                              "FROM RECORC_DEDUCOES D\r\n"
                              "INNER JOIN RECDIS R ON R.FICHA = D.FICHA\r\n"
                              "INNER JOIN RECTAB T ON T.CODRE = D.CODRE\r\n"
                              "WHERE (R.EXTRA = 'N')")
            + condicaoEmpresa(QStringLiteral("R"), empresa)
            + QStringLiteral(" AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')\r\n"
                             "ORDER BY CODRE");
    case Pagina::ReceitaExtra: {
        // %1 is filled in each union arm with that arm's court-account expression. EMPRESA is
        // always a null integer, so comBalcoEmp pads it as 00.
        const QString colunas = QStringLiteral("SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, %1 AS BALCO_TCE, "
                                               "CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE\r\n"
                                               "FROM RECDIS\r\nINNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE\r\n");
        const QString extra = QStringLiteral("(RECDIS.EXTRA='S')") + condicaoEmpresa(QStringLiteral("RECDIS"), empresa);
        // First arm: sheets joined to an EXTRA row of the same entity whose BALCO does not begin
        // with 3237. EXTRA's court account is taken before the sheet's own. The plain list drops
        // sheets whose own BALCO_TCE is null; the filtered list keeps them.
        const QString a = colunas.arg(QStringLiteral("COALESCE(EXTRA.BALCO_TCE, RECDIS.BALCO_TCE)"))
            + QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = RECDIS.EMPRESA\r\n"
                             "WHERE ")
            + extra + QStringLiteral(" AND (NOT RECDIS.BALCO LIKE '3237%')")
            + (filtrado ? QString() : QStringLiteral(" AND (NOT RECDIS.BALCO_TCE IS NULL)"));
        // Second arm: sheets whose BALCO begins with 3237 get the fixed account 451120100 and need
        // no EXTRA row. UNION also drops any row that is identical across arms.
        const QString b = colunas.arg(QStringLiteral("CAST('451120100' AS VARCHAR(21))")) + QStringLiteral("WHERE ") + extra
            + QStringLiteral(" AND (RECDIS.BALCO LIKE '3237%')");
        return comBalcoEmp(a + QStringLiteral("\r\nUNION\r\n") + b);
    }
    case Pagina::DespesaExtra: {
        const QString colunas = QStringLiteral("SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS BALCO_TCE, "
                                               "CAST(NULL AS INTEGER) AS EMPRESA, DESDIS.EXP_TCE\r\n"
                                               "FROM DESDIS\r\nINNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO\r\n");
        const QString extra = QStringLiteral("(DESDIS.EXTRA = 'S')") + condicaoEmpresa(QStringLiteral("DESDIS"), empresa);
        // Here the sheet's own court account comes before EXTRA's, and the null test uses the same
        // COALESCE. Sheets under 3237 or 3211 are left to the fixed-account arms.
        const QString a = colunas.arg(QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)"))
            + QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA\r\n"
                             "WHERE ")
            + extra + QStringLiteral(" AND (NOT DESDIS.BALCO LIKE '3237%') AND (NOT DESDIS.BALCO LIKE '3211%')")
            + (filtrado ? QString() : QStringLiteral(" AND (NOT COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE) IS NULL)"));
        // Builds one union arm: the extra sheets matching `condicao`, each with the fixed court
        // account `conta` in BALCO_TCE.
        const auto constante = [&](const char *conta, const QString &condicao) {
            return colunas.arg(QStringLiteral("CAST('%1' AS VARCHAR(21))").arg(QLatin1String(conta)))
                + QStringLiteral("WHERE ") + extra + QStringLiteral(" AND ") + condicao;
        };
        const QString b = constante("351120100", QStringLiteral("(DESDIS.BALCO LIKE '3237%')"));
        // The 3211 sheets are split by RPROC: 'S' gets 532200000 and 'N' gets 531200000. A sheet
        // with any other RPROC value appears in no arm.
        const QString c = constante("532200000", QStringLiteral("(DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'S')"));
        const QString d = constante("531200000", QStringLiteral("(DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'N')"));
        const QString uniao = QStringLiteral("\r\nUNION\r\n");
        return comBalcoEmp(a + uniao + b + uniao + c + uniao + d);
    }
    }
    // Reached only with a value outside the enum; the caller then gets an empty statement.
    return {};
}

QString Relacionamentos::tabela(Pagina pagina)
{
    switch (pagina) {
    case Pagina::Deducao:
        return QStringLiteral("RECORC_DEDUCOES");
    case Pagina::ReceitaExtra:
        return QStringLiteral("RECDIS");
    case Pagina::DespesaExtra:
        return QStringLiteral("DESDIS");
    }
    return {};
}

QStringList Relacionamentos::chaves(Pagina pagina)
{
    // A deduction row is found by FICHA and CODRE_REF together; the other pages' rows are found by
    // FICHA alone.
    if (pagina == Pagina::Deducao)
        return {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF")};
    return {QStringLiteral("FICHA")};
}

QString Relacionamentos::tipoLista(Pagina pagina)
{
    switch (pagina) {
    case Pagina::Deducao:
        return QStringLiteral("15");
    case Pagina::ReceitaExtra:
        return QStringLiteral("08");
    case Pagina::DespesaExtra:
        return QStringLiteral("03");
    }
    return {};
}

void Relacionamentos::prepara(ConjuntoDados &cds, Pagina pagina, int empresa, bool filtrado)
{
    cds.defineComando(comando(pagina, empresa, filtrado));
}

std::optional<int> Relacionamentos::empresaDoItem(const QString &item)
{
    static const QRegularExpression doisDigitos(QStringLiteral("^\\d\\d"));
    // Both of the first two characters must be digits. "00 - CONSOLIDADO" gives 0, which comando
    // takes as every entity; "07 - X" gives 7; an empty item or one starting with a letter gives
    // nullopt.
    if (!doisDigitos.match(item).hasMatch())
        return std::nullopt;
    return item.left(2).toInt();
}

QStringList Relacionamentos::itensEmpresa(ConexaoFirebird &conexao)
{
    QStringList itens{QStringLiteral("00 - CONSOLIDADO")};
    Consulta q(conexao, QStringLiteral("select EMPRESA, NOME from tabempresa order by empresa ascending"));
    q.abre();
    while (q.proximo())
        itens << QStringLiteral("%1 - %2").arg(q.inteiro(0), 2, 10, QLatin1Char('0')).arg(q.texto(1));
    return itens;
}

QString Relacionamentos::comandoFontes()
{
    return QStringLiteral("SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, "
                          "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE\r\n"
                          "FROM VINCODIGO V\r\n"
                          "ORDER BY V.VINGRUPO, V.VINCODIGO");
}

void Relacionamentos::preparaFontes(ConjuntoDados &cds)
{
    cds.defineComando(comandoFontes());
}

void Relacionamentos::preparaEntidades(ConjuntoDados &cds)
{
    cds.defineComando(QStringLiteral("select * from TABEMPRESA"));
}

QString Relacionamentos::validaCodAudesp(const QString &texto)
{
    static const QRegularExpression codigo(QStringLiteral("^\\d{1,6}$"));
    const QString t = texto.trimmed();
    // Blank is accepted as no code. Otherwise the text must be 1 to 6 digits with a value above
    // zero: "1101" passes, while "0", "000" and "1234567" are refused.
    if (t.isEmpty() || (codigo.match(t).hasMatch() && t.toInt() > 0))
        return {};
    return QStringLiteral("O Código SAGRES é a unidade jurisdicionada no Tribunal: um número inteiro de 1 a 6 "
                          "dígitos (por exemplo 1101).");
}

void Relacionamentos::salva(ConjuntoDados &cds)
{
    // posta runs first so that an edit still open in the current row is counted among the pending
    // changes.
    cds.posta();
    if (cds.alteracoesPendentes() == 0)
        return;
    cds.aplica();
}

void Relacionamentos::salvaEntidades(ConjuntoDados &cds, const std::function<void(Transacao &)> &antesDoCommit)
{
    cds.posta();
    if (cds.alteracoesPendentes() == 0)
        return;
    Transacao t(cds.conexao());
    // Both dates stay null unless a CADCLI row is read. A null date is not defined, so nothing is
    // put back for it.
    TravasCliente travas;
    {
        // Firebird locks the selected rows as they are fetched. The first row gives the dates, and
        // the empty loop fetches any remaining rows so they are locked as well.
        Consulta q(t, QStringLiteral("SELECT TRAVA, TRAVADIARIO FROM CADCLI FOR UPDATE WITH LOCK"));
        q.abre();
        if (q.proximo()) {
            travas.trava = q.data(0);
            travas.travaDiario = q.data(1);
        }
        while (q.proximo()) {
        }
    }
    // This clearing must precede aplicaAlteracoes: with a lock date still set, the entity writes
    // would be refused.
    Consulta(t, QStringLiteral("UPDATE CADCLI SET TRAVADIARIO = NULL, TRAVA = NULL")).executa();
    cds.aplicaAlteracoes(t);
    // A date is written back only when it was a real day; one at or before day zero stays null
    // after the save.
    if (dataDefinida(travas.travaDiario)) {
        Consulta q(t, QStringLiteral("UPDATE CADCLI SET TRAVADIARIO = ?"));
        q.parametro(0, travas.travaDiario);
        q.executa();
    }
    if (dataDefinida(travas.trava)) {
        Consulta q(t, QStringLiteral("UPDATE CADCLI SET TRAVA = ?"));
        q.parametro(0, travas.trava);
        q.executa();
    }
    if (antesDoCommit)
        antesDoCommit(t);
    // confirmaAlteracoes runs only once the commit has succeeded. A throwing callback or commit
    // therefore never reaches it, and the rows stay pending.
    t.commit();
    cds.confirmaAlteracoes();
}

QString Relacionamentos::mensagemSalvoEntidades()
{
    return QStringLiteral("Salvo com Sucesso!");
}

QString Relacionamentos::mensagemFalhaEntidades()
{
    return QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\r");
}

QString Relacionamentos::mensagemSalvoFontes()
{
    return QStringLiteral("Alteração Salva Com Sucesso!");
}

QString Relacionamentos::mensagemSalvoPaginas()
{
    return QStringLiteral("Informações Salvas Com Sucesso!");
}

QString Relacionamentos::mensagemSelecioneEntidade()
{
    return QStringLiteral("Selecione uma Entidade ...");
}
