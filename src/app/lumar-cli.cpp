// lumar-cli: the same work as the desktop program, without a screen.

#include "accounting/GeradorDemo.h"
#include "reports/RelatorioExemplo.h"
#include "reports/RenderizadorRelatorio.h"
#include "shell/DiagnosticoEstacao.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/TratamentoErro.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

QTextStream &saida()
{
    static QTextStream s(stdout);
    return s;
}

int comandoSettings()
{
    bool todos = false;
    saida() << DiagnosticoEstacao::texto(&todos);
    saida().flush();
    return todos ? 0 : 1;
}

int comandoRelatorioExemplo(const QString &pdf)
{
    if (pdf.isEmpty()) {
        QTextStream(stderr) << "lumar-cli: report-sample precisa de --pdf ARQUIVO\n";
        return 2;
    }
    gravaPdf(RelatorioExemplo(), pdf);
    saida() << pdf << '\n';
    return 0;
}

int comandoDemo(const QCommandLineParser &parser)
{
    OpcoesDemo opcoes;
    if (parser.isSet(QStringLiteral("dir")))
        opcoes.pasta = parser.value(QStringLiteral("dir"));
    bool ok = true;
    if (parser.isSet(QStringLiteral("year")))
        opcoes.ano = parser.value(QStringLiteral("year")).toInt(&ok);
    if (!ok || opcoes.ano < 2000 || opcoes.ano > 2100) {
        QTextStream(stderr) << "lumar-cli: --year precisa de um ano entre 2000 e 2100\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("scale")))
        opcoes.escala = parser.value(QStringLiteral("scale")).toInt(&ok);
    if (!ok || opcoes.escala < 1 || opcoes.escala > 1000) {
        QTextStream(stderr) << "lumar-cli: --scale precisa de um número inteiro entre 1 e 1000\n";
        return 2;
    }
    opcoes.forcar = parser.isSet(QStringLiteral("force"));
    opcoes.progresso = [](const QString &passo) { QTextStream(stderr) << passo << '\n'; };
    GeradorDemo::gera(opcoes);
    saida() << "Demonstração criada em " << QDir(opcoes.pasta).absolutePath() << '\n';
    return 0;
}

const char *AJUDA = R"(
Comandos:
  settings          mostra o arquivo de configuração em uso, as pastas
                    resolvidas e se cada banco de dados (do ano, do ano
                    anterior e TCE_PCASP) abre; termina com 1 quando algum
                    não abre.
  demo              cria uma pasta de demonstração (--dir, padrão ./demo) com
                    VORA.INI, os bancos do ano (--year, padrão 2015) e do ano
                    anterior, TCE_PCASP.FDB e as tabelas do tribunal; --scale
                    multiplica os movimentos; --force substitui a pasta.
  report-sample     grava em --pdf ARQUIVO um relatório de demonstração
                    (grupos, subtotais, totais) pela camada de relatórios.
)";

}

int main(int argc, char *argv[])
{
    // Reports are painted with Qt Gui; without a screen they still render.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/runtime-lumar-%1").arg(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumar-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMAR_VERSAO));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lumar: exportação SAGRES e relatórios do TCE-PE pela linha de comando.")
                                     + QString::fromUtf8(AJUDA));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("home"), QStringLiteral("Pasta do programa (onde está VORA.INI)."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Arquivo PDF a gravar (report-sample)."),
                      QStringLiteral("ARQUIVO")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Pasta da demonstração (demo)."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("year"), QStringLiteral("Exercício da demonstração (demo)."), QStringLiteral("ANO")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("Escala dos movimentos (demo)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("Substitui uma pasta existente (demo).")});
    parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("settings | demo | report-sample"));
    parser.process(app);

    if (parser.isSet(QStringLiteral("home")))
        DefinePastaPrograma(parser.value(QStringLiteral("home")));

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        parser.showHelp(2);
    }
    try {
        const QString comando = args.first();
        if (comando == u"settings")
            return comandoSettings();
        if (comando == u"demo")
            return comandoDemo(parser);
        if (comando == u"report-sample")
            return comandoRelatorioExemplo(parser.value(QStringLiteral("pdf")));
        QTextStream(stderr) << "lumar-cli: comando desconhecido: " << comando << "\n";
        return 2;
    } catch (const EncerrarPrograma &) {
        return 3;
    } catch (const std::exception &e) {
        const RespostaExcecao r = ClassificaExcecao(e);
        if (r.caixa)
            Dialogo::atual().mensagem(*r.caixa);
        return 3;
    }
}
