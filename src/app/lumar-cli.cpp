// lumar-cli: the same work as the desktop program, without a screen.

#include "reports/RelatorioExemplo.h"
#include "reports/RenderizadorRelatorio.h"
#include "shell/DiagnosticoEstacao.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/TratamentoErro.h"

#include <QCommandLineParser>
#include <QGuiApplication>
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

const char *AJUDA = R"(
Comandos:
  settings          mostra o arquivo de configuração em uso, as pastas
                    resolvidas e se cada banco de dados (do ano, do ano
                    anterior e TCE_PCASP) abre; termina com 1 quando algum
                    não abre.
  report-sample     grava em --pdf ARQUIVO um relatório de demonstração
                    (grupos, subtotais, totais) pela camada de relatórios.
)";

}

int main(int argc, char *argv[])
{
    // Reports are painted with Qt Gui; without a screen they still render.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("settings | report-sample"));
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
