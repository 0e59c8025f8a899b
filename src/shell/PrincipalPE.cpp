#include "shell/PrincipalPE.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/FuncoesJanela.h"
#include "shell/Pastas.h"
#include "shell/Transacao.h"

#include <QFileInfo>
#include <QLocale>

namespace {

bool g_entidadeIndireta = false;

QString comSufixoExecutavel(const QString &nome)
{
#ifdef Q_OS_WIN
    return nome + QStringLiteral(".exe");
#else
    return nome;
#endif
}

qint64 conta(ConexaoFirebird &conexao, const QString &sql)
{
    Consulta q(conexao, sql);
    q.abre();
    const qint64 total = q.proximo() ? q.inteiro(0) : 0;
    q.fecha();
    return total;
}

}

QString PrincipalPE::legendaPadrao()
{
    return QStringLiteral("Tribunal de Contas do Estado de Pernambuco");
}

QString PrincipalPE::executavelAnterior()
{
    return comSufixoExecutavel(QStringLiteral("lumar2014"));
}

QString PrincipalPE::legenda(const QString &pastaPrograma, const QString &executavel)
{
    if (!QFileInfo::exists(pastaPrograma + executavelAnterior()))
        return legendaPadrao();
    const QDateTime alterado = QFileInfo(executavel).lastModified();
    return QStringLiteral("VORA 8.0 - MODULO LUMAR - Atualizado dia ")
           + QLocale::system().toString(alterado, QLocale::ShortFormat) + QStringLiteral("   ")
           + QStringLiteral("Versão : ") + VersaoPrograma();
}

void PrincipalPE::defineFormatos()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

const QStringList &PrincipalPE::mesesExtenso()
{
    static const QStringList meses{
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
        QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
    };
    return meses;
}

QString PrincipalPE::mesExtenso(int mes)
{
    return mes >= 1 && mes <= 12 ? mesesExtenso()[mes - 1] : QString();
}

bool PrincipalPE::entidadeIndireta()
{
    return g_entidadeIndireta;
}

void PrincipalPE::defineEntidadeIndireta(bool indireta)
{
    g_entidadeIndireta = indireta;
}

void PrincipalPE::preparaBanco(ConexaoFirebird &conexao, const std::function<void(const DadosCliente &)> &aoLerCliente)
{
    conexao.conecta();

    DadosCliente dados;
    {
        Consulta q(conexao, QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI INNER JOIN "
                                           "TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
        q.abre();
        if (q.proximo()) {
            dados.entidadeIndireta = q.texto(QStringLiteral("TIPO")).trimmed() == QLatin1String("2");
            dados.exercicio = q.texto(QStringLiteral("MEXER"));
            dados.cliente = q.texto(QStringLiteral("CLNT1"));
        }
        q.fecha();
    }
    defineEntidadeIndireta(dados.entidadeIndireta);
    if (aoLerCliente)
        aoLerCliente(dados);

    conexao.executa(QStringLiteral("UPDATE TCEPI_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''"));
    migraCodigoTce(conexao, QStringLiteral("DESDIS"));
    migraCodigoTce(conexao, QStringLiteral("RECDIS"));
}

bool PrincipalPE::migraCodigoTce(ConexaoFirebird &conexao, const QString &tabela)
{
    // The count, the copy and the clearing in one transaction: either the
    // codes moved whole or they stay in BALCO_TCE for the next start.
    Transacao t(conexao);
    qint64 total = 0;
    {
        Consulta q(t, QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE COALESCE(COD_TCE, '') <> ''").arg(tabela));
        q.abre();
        total = q.proximo() ? q.inteiro(0) : 0;
        q.fecha();
    }
    if (total != 0)
        return false;
    Consulta copia(t, QStringLiteral("UPDATE %1 SET COD_TCE = BALCO_TCE").arg(tabela));
    copia.executa();
    Consulta limpa(t, QStringLiteral("UPDATE %1 SET BALCO_TCE = NULL").arg(tabela));
    limpa.executa();
    t.commit();
    return true;
}

QString PrincipalPE::mensagemGestores()
{
    return QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\ragora os Gestores são cadastros como "
                          "os Ordenadores de despesa\rpor Período e por Unidade Orçamentária, Portanto será necessário "
                          "refazer esse Cadastro!\rClique no Botão \"Excluir Todos\"");
}

void PrincipalPE::verificaGestores(ConexaoFirebird &conexao)
{
    if (conta(conexao, QStringLiteral("SELECT COUNT(*) TOT FROM TCEPI_GESTOR")) <= 0)
        return;
    if (conta(conexao, QStringLiteral("SELECT COUNT(*) TOT FROM TCEPI_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''")) <= 0)
        return;
    Dialogo::atual().mensagem(mensagemGestores(), QStringLiteral("LUMAR"), Icone::Nenhum);
    conexao.executa(QStringLiteral("DELETE FROM TCEPI_GESTOR"));
}

QString PrincipalPE::executavelAcertaDuplicados()
{
    return comSufixoExecutavel(QStringLiteral("AcertaCadastrosDuplicados"));
}

QString PrincipalPE::mensagemAcertaAusente(const QString &pasta)
{
    return QStringLiteral("Não foi encontrado o arquivo necessário para executar o \"Acerta Cadastros Duplicados\" (")
           + executavelAcertaDuplicados() + QStringLiteral(") !\r\rSalve-o na pasta do programa:\r") + pasta;
}

QString PrincipalPE::mensagemAcertaFalhou()
{
    return QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r               Favor Verificar "
                          "!!!               ");
}

void PrincipalPE::acertaCadastrosDuplicados()
{
    const QString atencao = QStringLiteral("Atenção");
    const QString pasta = PastaPrograma();
    const QString programa = pasta + executavelAcertaDuplicados();
    if (!QFileInfo(programa).isFile()) {
        Dialogo::atual().mensagem(mensagemAcertaAusente(pasta), atencao, Icone::Informacao);
        return;
    }
    if (!ExecutaPrograma(programa))
        Dialogo::atual().mensagem(mensagemAcertaFalhou(), atencao, Icone::Informacao);
}

QString PrincipalPE::creditos()
{
    return QStringLiteral("Norvane Sistemas - Gestão Pública");
}
