/*
 * Hands the supplier and bank-account correction lists their SQL statements, and gives those
 * windows their fixed messages. Each list function only gives the dataset a statement and, for the
 * supplier filter, its bound values.
 */
#include "registers/ListasAcerto.h"

#include "registers/FiltroPesquisa.h"
#include "shell/ConjuntoDados.h"

void ListasAcerto::fornecedores(ConjuntoDados &cds)
{
    cds.defineComando(QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR ORDER BY REF, NOME"));
}

void ListasAcerto::filtraFornecedores(ConjuntoDados &cds, const QString &cpfCnpj, const QString &nome)
{
    FiltroPesquisa f;
    if (!cpfCnpj.trimmed().isEmpty())
        f.contem(QStringLiteral("CPFCNPJ"), cpfCnpj);
    if (!nome.trimmed().isEmpty())
        f.contem(QStringLiteral("NOME"), nome);
    // FiltroPesquisa returns its conditions as a whole WHERE clause. The first characters, as many
    // as " WHERE " has, are cut and " AND " is put in front, so the conditions join the fixed NOT
    // REF IS NULL test. With both boxes blank nothing is appended.
    QString condicoes = f.where();
    if (!condicoes.isEmpty())
        condicoes = QStringLiteral(" AND ") + condicoes.mid(QStringLiteral(" WHERE ").size());
    cds.defineComando(QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE NOT REF IS NULL ") + condicoes
                      + QStringLiteral(" ORDER BY REF, NOME"));
    // Each typed value goes to the dataset as a bound parameter, under the name FiltroPesquisa
    // chose, so the text a person types never becomes part of the statement.
    for (auto it = f.parametros().cbegin(); it != f.parametros().cend(); ++it)
        cds.parametro(it.key(), it.value());
}

void ListasAcerto::contas(ConjuntoDados &cds, int empresa)
{
    QString sql = QStringLiteral("SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME\r\n"
                                 "FROM DESCON C\r\nINNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA\r\n");
    // empresa is an int, so formatting it adds only digits to the text. 0 or a negative value adds
    // no WHERE clause.
    if (empresa >= 1)
        sql += QStringLiteral(" WHERE C.EMPRESA=%1 ").arg(empresa);
    cds.defineComando(sql + QStringLiteral(" order by C.CONTA"));
}

QString ListasAcerto::mensagemSalvo()
{
    return QStringLiteral("Informações Salvas Com Sucesso!");
}

QString ListasAcerto::mensagemReferencia()
{
    return QStringLiteral("Referência Inválida!");
}

QString ListasAcerto::mensagemData()
{
    return QStringLiteral("Data Inválida!");
}
