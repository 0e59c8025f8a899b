// lumar-cli: the same work as the desktop program, without a screen.

#include "shell/DiagnosticoEstacao.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/TratamentoErro.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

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

const char *AJUDA = R"(
Comandos:
  settings    mostra o arquivo de configuração em uso, as pastas resolvidas
              e se cada banco de dados (do ano, do ano anterior e TCE_PCASP)
              abre; termina com 1 quando algum não abre.
)";

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumar-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMAR_VERSAO));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lumar: exportação SAGRES e relatórios do TCE-PE pela linha de comando.")
                                     + QString::fromUtf8(AJUDA));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("home"), QStringLiteral("Pasta do programa (onde está VORA.INI)."),
                      QStringLiteral("DIR")});
    parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("settings"));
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
