#include "registers/AcertoEnvio.h"

#include "registers/FiltroPesquisa.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Transacao.h"

#include <QRegularExpression>

namespace {

const QString FICHA_PROMPT = QStringLiteral("Digite uma Ficha Antes de Executar ...");
const QString FICHA_NAO = QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha");
const QString DT = QStringLiteral("DT_INSERIR");

QList<AcertoEnvio::Secao> montaSecoes()
{
    using AcertoEnvio::TipoChave;
    const QString orcamento = QStringLiteral("   ORÇAMENTO   ");
    return {
        {QStringLiteral("program"), orcamento, QStringLiteral(" Acerto de Cadastro de Programas (Orçamento) "),
         QStringLiteral("Informe o Programa:"),
         QStringLiteral("SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = ?"),
         QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA"), TipoChave::Texto, DT,
         QStringLiteral("Digite um Programa Antes de Executar ..."),
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"), QStringLiteral("Consulta - PROGRAMA"),
         QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  "
                        "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
         QStringLiteral(" where UPPER(A.PROGRAMA) LIKE "), QStringLiteral("PROGRAMA")},
        {QStringLiteral("action"), orcamento, QStringLiteral(" Acerto de Cadastro de Ação (Orçamento)"),
         QStringLiteral("Informe a Ação:"), QStringLiteral("SELECT * FROM TABPROJATIV WHERE PROJATIV = ?"),
         QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV"), TipoChave::Texto, DT,
         QStringLiteral("Digite uma Ação Antes de Executar ..."),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"), QStringLiteral("Consulta - PROJATIV"),
         QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV "),
         QStringLiteral(" where UPPER(PROJATIV) LIKE "), QStringLiteral("PROJATIV")},
        {QStringLiteral("unit"), orcamento, QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"),
         QStringLiteral("Informe a Unidade:"), QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODLO = ?"),
         QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO"), TipoChave::Texto, DT,
         QStringLiteral("Digite uma Unidade Antes de Executar ..."),
         QStringLiteral("Unidade Não Encontrada, Verifique a Existencia dessa Unidade"), QStringLiteral("Consulta - CODLO"),
         QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE "
                        "LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO"),
         // Both tables of the join have CODLO: the unit's is meant.
         QStringLiteral(" where UPPER(TABUNIDADE.CODLO) LIKE "), QStringLiteral("CODLO")},
        {QStringLiteral("appropriation"), orcamento, QStringLiteral(" Acerto de Dotação (Orçamento)"),
         QStringLiteral("Informe a Ficha:"),
         QStringLiteral("SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS  WHERE DESDIS.FICHA = ?"),
         QStringLiteral("DESDIS"), QStringLiteral("FICHA"), TipoChave::Numero, DT, FICHA_PROMPT, FICHA_NAO,
         QStringLiteral("Consulta - CATEC"),
         QStringLiteral("SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS where  (DESDIS.EXTRA = 'N') "),
         QStringLiteral(" AND UPPER(DESDIS.CATEC) LIKE "), QStringLiteral("FICHA")},
        {QStringLiteral("link"), QStringLiteral("   VINCULOS   "),
         QStringLiteral(" Acerto de Vinculos de Aplicação (Fonte de Recurso)"), QStringLiteral("Informe o Vinculo:"),
         QStringLiteral("SELECT V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR FROM VINCODIGO V "
                        "WHERE V.VINCODIGO = ?"),
         QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGO"), TipoChave::Texto, DT,
         QStringLiteral("Digite um Vinculo Antes de Executar ..."),
         QStringLiteral("Vinculo Não Encontrada, Verifique a Existencia dessa Ficha"), QStringLiteral("Consulta - VINCULO"),
         QStringLiteral("SELECT V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR FROM VINCODIGO V "),
         QStringLiteral(" where UPPER(V.VINCODIGONOME) LIKE "), QStringLiteral("CODIGO")},
        {QStringLiteral("revenue"), QStringLiteral("   RECEITAS   "), QStringLiteral(" Acerto Relacionamento da Receita "),
         QStringLiteral("Informe a Ficha:"),
         QStringLiteral("SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS  WHERE RECDIS.FICHA = ?"),
         QStringLiteral("RECDIS"), QStringLiteral("FICHA"), TipoChave::Numero, DT, FICHA_PROMPT, FICHA_NAO,
         QStringLiteral("Consulta - RECEITA"),
         QStringLiteral("SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS "),
         QStringLiteral(" where UPPER(RECDIS.CODRE) LIKE "), QStringLiteral("FICHA")},
        {QStringLiteral("supplier"), {}, QStringLiteral("Fornecedor"), QStringLiteral("CPF/CNPJ:"),
         QStringLiteral("SELECT CPFCNPJ, NOME, REF FROM SAGRES_FORNECEDOR WHERE CPFCNPJ = ?"),
         QStringLiteral("SAGRES_FORNECEDOR"), QStringLiteral("CPFCNPJ"), TipoChave::Texto, QStringLiteral("REF"),
         QStringLiteral("Digite o CPF/CNPJ do Fornecedor Antes de Executar ..."),
         QStringLiteral("Fornecedor Não Encontrado, Verifique o CPF/CNPJ"), {}, {}, {}, {}},
        {QStringLiteral("account"), {}, QStringLiteral("Conta Corrente"), QStringLiteral("Conta:"),
         QStringLiteral("SELECT CONTA, RECUR, DT_INSERIR FROM DESCON WHERE CONTA = ?"), QStringLiteral("DESCON"),
         QStringLiteral("CONTA"), TipoChave::Texto, DT, QStringLiteral("Digite uma Conta Antes de Executar ..."),
         QStringLiteral("Conta Não Encontrada, Verifique a Existencia dessa Conta"), {}, {}, {}, {}},
    };
}

AcertoEnvio::Resultado resultado(AcertoEnvio::Resultado::Situacao s, const QString &texto,
                                 AcertoEnvio::Resultado::Foco foco = AcertoEnvio::Resultado::Foco::Nenhum)
{
    AcertoEnvio::Resultado r;
    r.situacao = s;
    r.caixa = Caixa{texto, AcertoEnvio::tituloAtencao(), Icone::Informacao};
    r.foco = foco;
    return r;
}

}

const QList<AcertoEnvio::Secao> &AcertoEnvio::secoes()
{
    static const QList<Secao> lista = montaSecoes();
    return lista;
}

const AcertoEnvio::Secao *AcertoEnvio::secao(const QString &tipo)
{
    for (const Secao &s : secoes())
        if (s.tipo == tipo)
            return &s;
    return nullptr;
}

QStringList AcertoEnvio::tipos()
{
    QStringList r;
    for (const Secao &s : secoes())
        r << s.tipo;
    return r;
}

QStringList AcertoEnvio::referencias(const QString &ano)
{
    QStringList r;
    for (int m = 1; m <= 12; ++m)
        r << QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(ano);
    return r;
}

QString AcertoEnvio::anoCliente(ConexaoFirebird &conexao)
{
    Consulta q(conexao, QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.abre();
    return q.proximo() ? q.texto(0).trimmed() : QString();
}

AcertoEnvio::Resultado AcertoEnvio::executa(ConexaoFirebird &conexao, const Secao &secao, const QString &identificador,
                                            const QString &referencia, const QString &ano)
{
    using S = Resultado::Situacao;
    using F = Resultado::Foco;
    const QStringList refs = referencias(ano);
    if (referencia.trimmed().isEmpty() || !refs.contains(referencia))
        return resultado(S::Recusado, mensagemSemReferencia(), F::Referencia);
    if (identificador.trimmed().isEmpty())
        return resultado(S::Recusado, secao.prompt, F::Identificador);

    QVariant chave = identificador;
    if (secao.tipoChave == TipoChave::Numero) {
        static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
        const QString t = identificador.trimmed();
        if (!digitos.match(t).hasMatch())
            return resultado(S::Recusado, secao.prompt, F::Identificador);
        // No appropriation has a number longer than an integer column holds.
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok || n > 2147483647LL)
            return resultado(S::NaoEncontrado, secao.naoEncontrado);
        chave = n;
    }

    // A bare parameter takes the width of the column it is compared with, and
    // a longer text would fail with a truncation error; cast to its own
    // width it just finds nothing.
    const QString marca = secao.tipoChave == TipoChave::Numero
        ? QStringLiteral("?")
        : QStringLiteral("CAST(? AS VARCHAR(%1))").arg(qBound(qsizetype(1), identificador.size(), qsizetype(32765)));
    const int mes = refs.indexOf(referencia) + 1;
    const QVariant valor = secao.coluna == QLatin1String("REF") ? QVariant(referencia)
                                                                : QVariant(QDate(ano.toInt(), mes, 1));
    try {
        Transacao t(conexao);
        {
            QString sql = secao.existencia;
            sql.chop(1);
            Consulta existe(t, sql + marca);
            existe.parametro(0, chave);
            existe.abre();
            const bool achou = existe.proximo();
            existe.fecha();
            if (!achou)
                return resultado(S::NaoEncontrado, secao.naoEncontrado);
        }
        Consulta atualiza(t, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = %4")
                                        .arg(secao.tabela, secao.coluna, secao.chave, marca));
        atualiza.parametro(0, valor);
        atualiza.parametro(1, chave);
        const qint64 linhas = atualiza.executa();
        if (linhas == 0)
            return resultado(S::NaoEncontrado, secao.naoEncontrado);
        t.commit();
        Resultado r = resultado(S::Alterado, mensagemSucesso());
        r.linhas = linhas;
        return r;
    } catch (const std::exception &) {
        Resultado r = resultado(S::Falha, mensagemErro());
        r.caixa.icone = Icone::Erro;
        return r;
    }
}

AcertoEnvio::ComandoConsulta AcertoEnvio::consulta(const QString &filtro, const QString &campo, const QString &texto)
{
    if (texto.isEmpty())
        return {filtro, std::nullopt};
    const QString padrao = QLatin1Char('%') + FiltroPesquisa::EscapaLike(texto.toUpper()) + QLatin1Char('%');
    return {filtro + campo
                + QStringLiteral("CAST(:PESQUISA AS VARCHAR(%1)) ESCAPE '\\'").arg(qMin(padrao.size(), qsizetype(32765))),
            padrao};
}

AcertoEnvio::ComandoConsulta AcertoEnvio::consulta(const Secao &secao, const QString &texto)
{
    return consulta(secao.filtro, secao.campo, texto);
}

QString AcertoEnvio::mensagemSucesso()
{
    return QStringLiteral("Operação Efetuada Com Sucesso!");
}

QString AcertoEnvio::mensagemSemReferencia()
{
    return QStringLiteral("Selecione um Referência Antes de Executar ...");
}

QString AcertoEnvio::mensagemErro()
{
    return QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");
}

QString AcertoEnvio::tituloAtencao()
{
    return QStringLiteral("ATENÇÃO");
}
