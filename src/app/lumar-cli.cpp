// lumar-cli: the same work as the desktop program, without a screen.

#include "accounting/GeradorDemo.h"
#include "pcasp/CriaPCASP.h"
#include "reports/RelatorioExemplo.h"
#include "reports/Relatorio.h"
#include "reports/RenderizadorRelatorio.h"
#include "sagres/DialogoLinhaComando.h"
#include "sagres/ExportacaoSagres.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"
#include "shell/DiagnosticoEstacao.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/TratamentoErro.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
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


// Exit statuses of `export`.
enum SaidaExport { ExportOk = 0, ExportComErros = 1, ExportParada = 2, ExportFalha = 3 };

int comandoExport(const QCommandLineParser &parser)
{
    QTextStream err(stderr);
    auto uso = [&err](const QString &texto) {
        err << "lumar-cli: " << texto << '\n';
        return int(ExportParada);
    };
    const QString mes = parser.value(QStringLiteral("month"));
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-3])$"));
    if (!mesValido.match(mes).hasMatch())
        return uso(QStringLiteral("--month precisa de um mês de 01 a 13"));
    if (!parser.isSet(QStringLiteral("entity")))
        return uso(QStringLiteral("--entity precisa do código da entidade contábil"));
    if (!parser.isSet(QStringLiteral("out")))
        return uso(QStringLiteral("--out precisa da pasta onde os arquivos serão salvos"));
    const QString resposta = parser.value(QStringLiteral("answer"));
    if (!resposta.isEmpty() && resposta != u"stop" && resposta != u"continue")
        return uso(QStringLiteral("--answer aceita stop ou continue"));
    auto simNao = [&](const QString &opcao, bool &valor) {
        if (!parser.isSet(opcao))
            return true;
        const QString v = parser.value(opcao);
        if (v != u"yes" && v != u"no")
            return false;
        valor = v == u"yes";
        return true;
    };

    DialogoLinhaComando dialogo(resposta == u"continue" ? DialogoLinhaComando::Resposta::Continuar
                                                        : DialogoLinhaComando::Resposta::Parar);
    Dialogo::instala(&dialogo);
    struct Desinstala
    {
        ~Desinstala() { Dialogo::instala(nullptr); }
    } desinstala;

    OpcoesExportacao opcoes;
    opcoes.referencia = mes;
    static const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                      QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                                      QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                                      QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
                                      QStringLiteral("Final Anual")};
    opcoes.referenciaTexto = mes + QStringLiteral(" - ") + meses.at(mes.toInt() - 1);
    opcoes.aplicaReferencia(mes);
    bool iniciais = !opcoes.naoExportarIniciais;
    if (!simNao(QStringLiteral("initial-files"), iniciais))
        return uso(QStringLiteral("--initial-files aceita yes ou no"));
    opcoes.naoExportarIniciais = !iniciais;
    if (!simNao(QStringLiteral("chart"), opcoes.exportarElenco))
        return uso(QStringLiteral("--chart aceita yes ou no"));
    opcoes.empresa = parser.value(QStringLiteral("entity")).trimmed();
    opcoes.caminho = parser.value(QStringLiteral("out"));
    if (!opcoes.caminho.isEmpty() && !opcoes.caminho.endsWith(QLatin1Char('/'))
        && !opcoes.caminho.endsWith(QDir::separator()))
        opcoes.caminho += QDir::separator();

    Tdm::defineFabricaPCASP(&CriaPCASP);
    Tdm dm;
    ExportacaoSagres exportacao(dm.Conexao, dialogo);
    try {
        dm.DataModuleCreate();
        // The entity's managing unit and type, as the window fills them when
        // the entity is chosen; a code that is not digits never reaches SQL
        // (the run says what is wrong with it).
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
        if (digitos.match(opcoes.empresa).hasMatch()) {
            Consulta q(dm.Conexao, QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ?"));
            q.parametro(0, opcoes.empresa.toLongLong());
            q.abre();
            if (!q.proximo()) {
                q.fecha();
                dialogo.mensagem(QStringLiteral("Entidade Contábil ") + opcoes.empresa + QStringLiteral(" não encontrada!"),
                                 QStringLiteral("Atenção"), Icone::Aviso);
                return ExportParada;
            }
            opcoes.unidade = q.nulo(2) ? QString() : q.texto(2);
            opcoes.somentePrefeitura = parser.isSet(QStringLiteral("only-entity")) && q.texto(3).trimmed() == u"1";
            q.fecha();
        }
        if (parser.isSet(QStringLiteral("unit")))
            opcoes.unidade = parser.value(QStringLiteral("unit")).trimmed();

        const bool terminal = isatty(fileno(stderr));
        if (terminal)
            exportacao.progresso = [&err](const ProgressoExportacao &p) {
                err << "\r\033[K" << p.arquivo << "/" << p.arquivos << " " << p.legenda.trimmed() << " (" << p.linhas
                    << " linhas)";
                err.flush();
            };
        exportacao.somenteConsultas = parser.isSet(QStringLiteral("bare-queries"));
        const ExportacaoSagres::Resultado r = exportacao.executa(opcoes);
        if (terminal)
            err << "\r\033[K";
        if (exportacao.somenteConsultas) {
            for (const ExportacaoSagres::ConsultaMedida &c : exportacao.consultasMedidas())
                saida() << "CONSULTA\t" << c.linhas << '\t' << c.arquivo << '\t' << c.milissegundos << '\n';
            saida().flush();
            return exportacao.consultasMedidas().isEmpty() ? ExportParada : ExportOk;
        }

        for (const EntradaStatus &e : exportacao.status())
            saida() << e.estado << '\t' << (e.linhas < 0 ? 0 : e.linhas) << '\t' << (e.tamanho.isEmpty() ? QStringLiteral("-") : e.tamanho)
                    << '\t' << e.arquivo << '\n';
        for (const QString &arquivo : exportacao.semGerador())
            saida() << "-\t-\t-\t" << arquivo << " (sem gerador: não gerado)\n";
        const PacoteDados &erros = exportacao.erros();
        for (int i = 0; i < erros.registros(); ++i)
            saida() << "ERRO\t" << erros.texto(i, QStringLiteral("SEQ")) << '\t' << erros.texto(i, QStringLiteral("TIPO"))
                    << '\t' << erros.texto(i, QStringLiteral("ID")) << '\t' << erros.texto(i, QStringLiteral("ERRO"))
                    << '\t' << erros.texto(i, QStringLiteral("SOLUCAO")) << '\n';
        saida().flush();
        if (parser.isSet(QStringLiteral("errors-pdf")) && r != ExportacaoSagres::Resultado::Parada)
            gravaPdf(exportacao.relatorioErros(), parser.value(QStringLiteral("errors-pdf")));
        switch (r) {
        case ExportacaoSagres::Resultado::Sucesso:
            return ExportOk;
        case ExportacaoSagres::Resultado::ComErros:
            return ExportComErros;
        case ExportacaoSagres::Resultado::Parada:
            return ExportParada;
        }
        return ExportParada;
    } catch (const EncerrarPrograma &) {
        return ExportFalha;
    } catch (const std::exception &e) {
        const RespostaExcecao resposta = ClassificaExcecao(e);
        QString texto = resposta.caixa ? resposta.caixa->texto : QString::fromUtf8(e.what());
        if (!exportacao.arquivoAtual().isEmpty())
            texto = QStringLiteral("Falha ao gerar o arquivo ") + exportacao.arquivoAtual() + QStringLiteral(":\r") + texto;
        dialogo.mensagem(texto, QStringLiteral("Erro"), Icone::Erro);
        for (const EntradaStatus &e2 : exportacao.status())
            saida() << e2.estado << '\t' << (e2.linhas < 0 ? 0 : e2.linhas) << '\t'
                    << (e2.tamanho.isEmpty() ? QStringLiteral("-") : e2.tamanho) << '\t' << e2.arquivo << '\n';
        saida().flush();
        return ExportFalha;
    }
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
  export            gera os arquivos do SAGRES: --month 01..13, --entity N,
                    --out PASTA; opcionais --unit CODIGO, --initial-files
                    yes|no, --chart yes|no, --only-entity, --answer
                    stop|continue (padrão stop), --errors-pdf ARQUIVO,
                    --bare-queries (só o preparo e as consultas dos
                    geradores, sem arquivos: o piso do banco de dados,
                    para medição; uma linha CONSULTA por arquivo com as
                    linhas lidas e os milissegundos).
                    Saída: 0 gerado sem erros; 1 gerado com erros; 2 parado
                    (verificação, recusa, nada a exportar, cancelado);
                    3 falha (banco de dados, arquivos).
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
    parser.addOption({QStringLiteral("month"), QStringLiteral("Mês de referência, 01 a 13 (export)."), QStringLiteral("MM")});
    parser.addOption({QStringLiteral("entity"), QStringLiteral("Entidade contábil (export)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Pasta dos arquivos gerados (export)."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("unit"), QStringLiteral("Unidade gestora (export)."), QStringLiteral("CODIGO")});
    parser.addOption({QStringLiteral("initial-files"), QStringLiteral("Exporta os arquivos iniciais (export)."),
                      QStringLiteral("yes|no")});
    parser.addOption({QStringLiteral("chart"), QStringLiteral("Exporta o elenco contábil (export)."), QStringLiteral("yes|no")});
    parser.addOption({QStringLiteral("only-entity"), QStringLiteral("Somente dados da prefeitura (export).")});
    parser.addOption({QStringLiteral("answer"), QStringLiteral("Resposta às perguntas: stop ou continue (export)."),
                      QStringLiteral("stop|continue")});
    parser.addOption({QStringLiteral("bare-queries"),
                      QStringLiteral("Só o preparo e as consultas dos geradores, sem gravar arquivos (export; medição).")});
    parser.addOption({QStringLiteral("errors-pdf"), QStringLiteral("PDF do relatório de erros (export)."),
                      QStringLiteral("ARQUIVO")});
    parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("settings | demo | report-sample | export"));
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
        if (comando == u"export")
            return comandoExport(parser);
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
