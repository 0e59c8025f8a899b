#include "AmbienteGerador.h"

#include "shell/CampoLayout.h"
#include "sagres/Geradores.h"
#include "shell/FuncoesTce.h"
#include "shell/PacoteDados.h"

#include <QDate>
#include <QFile>

AmbienteGerador::AmbienteGerador()
{
    conexao.parametros.banco = sistema.bancoAno();
    conexao.parametros.usuario = QStringLiteral("SYSDBA");
    e = std::make_unique<ExportacaoSagres>(conexao, dialogo);
    e->ano = QStringLiteral("2015");
    e->opcoes.caminho = saida.path() + QLatin1Char('/');
}

void AmbienteGerador::periodo(const QString &mm, const QString &unidade)
{
    if (mm == u"13") {
        e->DtFim = QDate(2015, 12, 31);
        e->sDtIni = e->sDtFim = QStringLiteral("'31.12.2015'");
    } else {
        const QDate ini(2015, mm.toInt(), 1);
        e->DtFim = ini.addMonths(1).addDays(-1);
        e->sDtIni = ini.toString(QStringLiteral("''dd.MM.yyyy''"));
        e->sDtFim = e->DtFim.toString(QStringLiteral("''dd.MM.yyyy''"));
    }
    e->PREFIXO = unidade + mm + e->ano;
    e->CaminhoTXT = e->opcoes.caminho + e->PREFIXO;
}

Gerador AmbienteGerador::gerador(const QString &nome) const
{
    const FabricaGerador fabrica = Geradores().value(nome);
    if (!fabrica)
        qFatal("sem gerador %s", qPrintable(nome));
    return fabrica(*e);
}

QByteArray AmbienteGerador::arquivo(const Gerador &g) const
{
    QFile f(e->CaminhoTXT + g.arquivo);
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
    QFile f(e->CaminhoTXT + g.arquivo);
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
