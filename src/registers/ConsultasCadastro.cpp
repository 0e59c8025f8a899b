#include "registers/ConsultasCadastro.h"

#include "registers/FiltroPesquisa.h"
#include "shell/ConjuntoDados.h"
#include "shell/ErroLumar.h"

namespace {

void aplica(ConjuntoDados &cds, const QString &sql, const FiltroPesquisa &filtro)
{
    cds.defineComando(sql);
    for (auto p = filtro.parametros().cbegin(); p != filtro.parametros().cend(); ++p)
        cds.parametro(p.key(), p.value());
}

FiltroPesquisa filtroVisualizar(bool porCodigo, const QString &texto)
{
    FiltroPesquisa f;
    if (texto.trimmed().isEmpty())
        return f;
    if (porCodigo)
        f.igualNumero(QStringLiteral("CODIGO"), texto);
    else
        f.contem(QStringLiteral("NOME"), texto);
    return f;
}

FiltroPesquisa filtroPesquisa(ConsultasCadastro::Opcao opcao, const QString &texto, const QString &codigo,
                              const QString &nome, bool codigoNumerico)
{
    using ConsultasCadastro::Opcao;
    FiltroPesquisa f;
    if (texto.isEmpty())
        return f;
    switch (opcao) {
    case Opcao::Codigo:
        if (codigoNumerico)
            f.igualNumero(codigo, texto);
        else
            f.comecaCom(codigo, texto);
        break;
    case Opcao::ComecaCom:
        f.like(nome, texto);
        break;
    case Opcao::Contem:
        f.like(nome, u';' + texto);
        break;
    }
    return f;
}

}

namespace ConsultasCadastro {

QString tabela(Mandato mandato)
{
    return mandato == Mandato::Ordenador ? QStringLiteral("TCEPI_ORDENADOR") : QStringLiteral("TCEPI_GESTOR");
}

QString tipoAgente(bool comOutros)
{
    return QStringLiteral("TRIM(CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' "
                          "WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' THEN 'SECRETARIO MUNICIPAL' ")
           + (comOutros ? QStringLiteral("WHEN '6' THEN 'OUTROS' ") : QString()) + QStringLiteral("END) AS TIPO");
}

void listaAgentes(ConjuntoDados &lista, bool porCodigo, const QString &texto)
{
    const FiltroPesquisa f = filtroVisualizar(porCodigo, texto);
    aplica(lista,
           QStringLiteral("SELECT CODIGO, CPF, NOME, ") + tipoAgente(false)
               + QStringLiteral(" FROM TCEPI_AGENTEPOLITICO") + f.where() + QStringLiteral(" ORDER BY CODIGO"),
           f);
}

void listaTecnicos(ConjuntoDados &lista, bool porCodigo, const QString &texto)
{
    const FiltroPesquisa f = filtroVisualizar(porCodigo, texto);
    aplica(lista,
           QStringLiteral("SELECT CODIGO, CPF, NOME, TRIM(CASE TIPO WHEN '1' THEN 'CONTADOR' "
                          "WHEN '2' THEN 'TÉCNICO DE CONTABILIDADE' END) AS TIPO FROM TCEPI_RESPOSANVEL")
               + f.where() + QStringLiteral(" ORDER BY CODIGO"),
           f);
}

QString listaMandatos(Mandato mandato)
{
    return QStringLiteral("SELECT O.CODIGO, O.CODIGO_AG, A.CPF, A.NOME, O.UNIDADE, T.NOME AS NOME_UNIDADE, O.DTINI, "
                          "O.DTFIM\r\nFROM %1 O\r\n"
                          "LEFT JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG\r\n"
                          "LEFT JOIN TABUNIDADE T ON T.CODLO = O.UNIDADE\r\n"
                          "ORDER BY O.CODIGO")
        .arg(tabela(mandato));
}

void pesquisaAgentes(ConjuntoDados &consulta, Opcao opcao, const QString &texto)
{
    const FiltroPesquisa f = filtroPesquisa(opcao, texto, QStringLiteral("CODIGO"), QStringLiteral("NOME"), true);
    aplica(consulta,
           QStringLiteral("SELECT CODIGO, CPF, NOME, ") + tipoAgente(true)
               + QStringLiteral(" FROM TCEPI_AGENTEPOLITICO") + f.where() + QStringLiteral(" ORDER BY CODIGO "),
           f);
}

void pesquisaUnidades(ConjuntoDados &consulta, const QString &ano, Opcao opcao, const QString &texto)
{
    bool anoValido = ano.size() == 4;
    for (QChar c : ano)
        anoValido = anoValido && c >= u'0' && c <= u'9';
    if (!anoValido)
        throw ErroLumar(QStringLiteral("O Exercício (") + ano + QStringLiteral(") não é Válido!"));

    const FiltroPesquisa f = filtroPesquisa(opcao, texto, QStringLiteral("T.CODLO"), QStringLiteral("T.NOME"), false);
    // The same condition (the same parameters) limits each of the three.
    QString condicao = f.where();
    condicao.replace(QStringLiteral(" WHERE "), QStringLiteral(" AND "));
    const QString sql =
        QStringLiteral("SELECT T.PODER, T.CODLO, T.NOME FROM TABUNIDADE T\r\n"
                       "INNER JOIN DESDIS D ON D.CODLO = T.CODLO\r\n"
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\r\n"
                       "WHERE (D.EXTRA = 'N') AND (COALESCE(T.CODLO, '') <> '')%1\r\n"
                       "UNION\r\n"
                       "SELECT SUBSTRING(T.CODLO FROM 1 FOR 2), T.CODLO, T.NOME FROM DESPES P\r\n"
                       "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT\r\n"
                       "WHERE (COALESCE(P.CODLO_ANT, '') <> '')%1\r\n"
                       "UNION\r\n"
                       "SELECT SUBSTRING(T.CODLO FROM 1 FOR 2), T.CODLO, T.NOME FROM CALCULA_APAGAR('01.01.%2') C\r\n"
                       "INNER JOIN DESDIS D ON D.FICHA = C.FICHA\r\n"
                       "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP\r\n"
                       "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT\r\n"
                       "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND (COALESCE(P.CODLO_ANT, '') <> '')%1\r\n"
                       "ORDER BY 1, 2")
            .arg(condicao, ano);
    aplica(consulta, sql, f);
}

QString agentePorCodigo()
{
    return QStringLiteral("SELECT CODIGO, CPF, NOME FROM TCEPI_AGENTEPOLITICO WHERE CODIGO = :CODIGO");
}

QString unidadePorCodigo()
{
    return QStringLiteral("SELECT DISTINCT CODLO, NOME FROM TABUNIDADE WHERE PODER <> '99' AND CODLO = :CODLO");
}

}
