#include "AmbienteGerador.h"

#include "sagres/TabelaArquivos.h"
#include "shell/CampoLayout.h"
#include "shell/FuncoesTce.h"
#include "shell/PacoteDados.h"

#include <QDate>
#include <QFile>

AmbienteGerador::AmbienteGerador()
{
    conexao.parametros.banco = sistema.bancoAno();
    conexao.parametros.usuario = QStringLiteral("SYSDBA");
    e = std::make_unique<ExportacaoSagres>(conexao, dialogo);
    e->defineExecucao(EstadoExecucao(2015, QStringLiteral("01")));
    e->opcoes.caminho = saida.path() + QLatin1Char('/');
}

void AmbienteGerador::periodo(const QString &mm, const QString &unidade, int ano)
{
    const EstadoExecucao &atual = e->execucao();
    e->defineExecucao(EstadoExecucao(ano, mm)
                          .comUnidade(unidade)
                          .comEntidades(atual.entidades(), atual.comSemEntidade())
                          .comFormatoEmpenho(atual.formatoEmpenho()));
}

void AmbienteGerador::entidades(const QList<qint64> &codigos, bool comSemEntidade)
{
    e->defineExecucao(e->execucao().comEntidades(codigos, comSemEntidade));
}

void AmbienteGerador::formatoEmpenho(const QString &formato)
{
    e->defineExecucao(e->execucao().comFormatoEmpenho(formato));
}

Gerador AmbienteGerador::gerador(const QString &nome) const
{
    const LinhaArquivo *linha = LinhaDoGerador(nome);
    if (!linha || !linha->fabrica)
        qFatal("sem gerador %s", qPrintable(nome));
    return linha->gerador(*e);
}

QByteArray AmbienteGerador::arquivo(const Gerador &g) const
{
    QFile f(e->CaminhoTXT() + g.arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QByteArray AmbienteGerador::gera(const QString &nome)
{
    const Gerador g = gerador(nome);
    e->executaGerador(g);
    return arquivo(g);
}

QStringList AmbienteGerador::registros(const QString &nome)
{
    const Gerador g = gerador(nome);
    e->executaGerador(g);
    QFile f(e->CaminhoTXT() + g.arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<ausente>")};
    const QByteArray dados = f.readAll();
    if (!dados.isEmpty() && !dados.endsWith("\r\n"))
        return {QStringLiteral("<sem CR LF no fim>")};
    QStringList linhas = QString::fromLatin1(dados).split(QStringLiteral("\r\n"));
    linhas.removeLast();
    const int largura = LarguraRegistro(g.layout);
    for (const QString &l : std::as_const(linhas))
        if (l.size() != largura)
            return {QStringLiteral("<largura %1 em vez de %2>").arg(l.size()).arg(largura)};
    return linhas;
}

QString AmbienteGerador::estado() const
{
    return e->status().isEmpty() ? QString() : TextoEstado(e->status().last().estado);
}

QStringList AmbienteGerador::log() const
{
    QStringList linhas;
    const PacoteDados &l = e->erros();
    for (int i = 0; i < l.registros(); ++i)
        linhas << QStringList{l.texto(i, QStringLiteral("SEQ")), l.texto(i, QStringLiteral("TIPO")),
                              l.texto(i, QStringLiteral("ID")), l.texto(i, QStringLiteral("ERRO")),
                              l.texto(i, QStringLiteral("SOLUCAO"))}
                      .join(QLatin1Char('|'));
    return linhas;
}
