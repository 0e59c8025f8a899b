// lumar-cli: the same work as the desktop program, without a screen.

#include "ComandosCli.h"

#include "accounting/GeradorDemo.h"
#include "court/ComandoPlanilha.h"
#include "court/ExportacaoCOP.h"
#include "court/PlanilhasAnuais.h"
#include "pcasp/CriaPCASP.h"
#include "pcasp/ComandoPcasp.h"
#include "registers/ComandoAcerto.h"
#include "reports/ComandoRelatorio.h"
#include "reports/RelatorioExemplo.h"
#include "reports/Relatorio.h"
#include "reports/RenderizadorRelatorio.h"
#include "sagres/ComandoConferencia.h"
#include "sagres/DialogoLinhaComando.h"
#include "sagres/ExportacaoSagres.h"
#include "shell/Consulta.h"
#include "shell/PacoteDados.h"
#include "shell/Tdm.h"
#include "shell/TraducoesQt.h"
#include "shell/DiagnosticoEstacao.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/SinalEncerramento.h"
#include "shell/TratamentoErro.h"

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

int comandoRelatorioExemplo(const QCommandLineParser &parser)
{
    const QString pdf = parser.value(QStringLiteral("pdf"));
    gravaPdf(RelatorioExemplo(), pdf);
    saida() << pdf << '\n';
    return 0;
}

int comandoDemo(const QCommandLineParser &parser)
{
    OpcoesDemo opcoes;
    if (parser.isSet(QStringLiteral("dir")))
        opcoes.pasta = parser.value(QStringLiteral("dir"));
    if (parser.isSet(QStringLiteral("year")))
        opcoes.ano = parser.value(QStringLiteral("year")).toInt();
    if (parser.isSet(QStringLiteral("scale")))
        opcoes.escala = parser.value(QStringLiteral("scale")).toInt();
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
    const QString mes = parser.value(QStringLiteral("month"));
    const QString resposta = parser.value(QStringLiteral("answer"));
    auto simNao = [&](const QString &opcao, bool &valor) {
        if (parser.isSet(opcao))
            valor = parser.value(opcao) == u"yes";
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
    simNao(QStringLiteral("initial-files"), iniciais);
    opcoes.naoExportarIniciais = !iniciais;
    simNao(QStringLiteral("chart"), opcoes.exportarElenco);
    opcoes.empresa = parser.value(QStringLiteral("entity")).trimmed();
    opcoes.caminho = parser.value(QStringLiteral("out"));
    if (!opcoes.caminho.isEmpty() && !opcoes.caminho.endsWith(QLatin1Char('/'))
        && !opcoes.caminho.endsWith(QDir::separator()))
        opcoes.caminho += QDir::separator();

    Tdm dm;
    ExportacaoSagres exportacao(dm.Conexao, dialogo);
    try {
        dm.DataModuleCreate();
        // Ctrl-C and SIGTERM stop the run as "Cancelar" does (taken over
        // from the database engine, whose handlers it installed on connecting).
        SinalEncerramento sinais;
        QObject::connect(&sinais, &SinalEncerramento::recebido, [&exportacao] { exportacao.para(); });
        // The entity's managing unit and type, as the window fills them when
        // the entity is chosen; a code that is not digits never reaches SQL
        // (the run says what is wrong with it).
        const QString unidade = parser.value(QStringLiteral("unit"));
        if (!PreparaEntidade(dm.Conexao, dialogo, opcoes, parser.isSet(QStringLiteral("only-entity")),
                             parser.isSet(QStringLiteral("unit")) ? &unidade : nullptr))
            return ExportParada;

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
            saida() << TextoEstado(e.estado) << '\t' << (e.linhas < 0 ? 0 : e.linhas) << '\t' << (e.tamanho.isEmpty() ? QStringLiteral("-") : e.tamanho)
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
        dialogo.mensagem(MensagemDeFalha(exportacao, e, QStringLiteral("gerar")), QStringLiteral("Erro"), Icone::Erro);
        for (const EntradaStatus &e2 : exportacao.status())
            saida() << TextoEstado(e2.estado) << '\t' << (e2.linhas < 0 ? 0 : e2.linhas) << '\t'
                    << (e2.tamanho.isEmpty() ? QStringLiteral("-") : e2.tamanho) << '\t' << e2.arquivo << '\n';
        saida().flush();
        return ExportFalha;
    }
}

// Exit statuses of `cop`.
enum SaidaCop { CopOk = 0, CopRecusado = 2, CopFalha = 3 };

int comandoCop(const QCommandLineParser &parser)
{
    DialogoLinhaComando dialogo(DialogoLinhaComando::Resposta::Parar);
    Dialogo::instala(&dialogo);
    struct Desinstala
    {
        ~Desinstala() { Dialogo::instala(nullptr); }
    } desinstala;

    OpcoesCOP opcoes;
    opcoes.empresa = parser.value(QStringLiteral("entity"));
    opcoes.mes = parser.value(QStringLiteral("month"));
    opcoes.dataInicial = parser.value(QStringLiteral("from"));
    opcoes.dataFinal = parser.value(QStringLiteral("to"));
    opcoes.caminho = parser.value(QStringLiteral("txt"));
    if (parser.isSet(QStringLiteral("from")) != parser.isSet(QStringLiteral("to"))) {
        dialogo.mensagem(QStringLiteral("--from e --to vão juntos: informe as duas datas do período"),
                         QStringLiteral("lumar-cli"), Icone::Aviso);
        return CopRecusado;
    }
    if (opcoes.mes.isEmpty() && (opcoes.dataInicial.isEmpty() || opcoes.dataFinal.isEmpty())) {
        dialogo.mensagem(QStringLiteral("cop precisa de --month MM ou de --from DD/MM/AAAA e --to DD/MM/AAAA"),
                         QStringLiteral("lumar-cli"), Icone::Aviso);
        return CopRecusado;
    }

    Tdm dm;
    ExportacaoCOP cop(dm.Conexao, dialogo);
    try {
        dm.DataModuleCreate();
        // Ctrl-C and SIGTERM stop the run; nothing is written.
        SinalEncerramento sinais;
        QObject::connect(&sinais, &SinalEncerramento::recebido, [&cop] { cop.para(); });
        if (!cop.verifica(opcoes))
            return CopRecusado;
        const bool terminal = isatty(fileno(stderr));
        QTextStream err(stderr);
        if (terminal)
            cop.progresso = [&err](const ProgressoCOP &p) {
                err << "\r\033[K" << p.secao + 1 << "/" << p.secoes << " " << p.legenda << " (" << p.linhas << " linhas)";
                err.flush();
            };
        cop.somenteConsultas = parser.isSet(QStringLiteral("bare-queries"));
        cop.gera();
        if (terminal)
            err << "\r\033[K";
        if (cop.somenteConsultas) {
            for (const ExportacaoCOP::ConsultaMedida &c : cop.consultasMedidas())
                saida() << "CONSULTA\t" << c.linhas << '\t' << c.secao << '\t' << c.milissegundos << '\n';
            saida().flush();
            return CopOk;
        }
        for (const StatusCOP &s : cop.status())
            saida() << int(s.estado) << '\t' << s.linhas << '\t' << s.texto << '\n';
        saida().flush();
        dialogo.mensagem(ExportacaoCOP::mensagemSucesso(cop.caminho()), ExportacaoCOP::TITULO, Icone::Informacao);
        return CopOk;
    } catch (const EncerrarPrograma &) {
        return CopFalha;
    } catch (const std::exception &e) {
        for (const StatusCOP &s : cop.status())
            saida() << int(s.estado) << '\t' << s.linhas << '\t' << s.texto << '\n';
        saida().flush();
        if (cop.cancelado()) {
            dialogo.mensagem(QStringLiteral("Geração cancelada: o arquivo %1 não foi gravado.").arg(cop.caminho()),
                             QStringLiteral("Atenção"), Icone::Aviso);
            return CopRecusado;
        }
        const RespostaExcecao classe = ClassificaExcecao(e);
        const QString motivo = classe.caixa ? classe.caixa->texto : QString::fromUtf8(e.what());
        dialogo.mensagem(cop.secaoAtual().isEmpty() ? motivo : ExportacaoCOP::mensagemFalha(cop.secaoAtual(), cop.caminho(), motivo),
                         QStringLiteral("Erro"), Icone::Erro);
        return CopFalha;
    }
}

bool numeroEntre(const QString &valor, int minimo, int maximo)
{
    bool ok = false;
    const int n = valor.toInt(&ok);
    return ok && n >= minimo && n <= maximo;
}

// `packet ARQUIVO`: the data packet in the XML form on standard output.
int comandoPacote(const QStringList &argumentos)
{
    QTextStream erro(stderr);
    if (argumentos.size() != 1 || argumentos[0].isEmpty()) {
        erro << "lumar-cli: packet precisa do nome de um arquivo de pacote de dados\n";
        return 2;
    }
    try {
        PacoteDados p;
        p.carrega(argumentos[0]);
        const QByteArray xml = p.bytes(PacoteDados::Forma::Xml);
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(xml) != xml.size() || out.write("\n", 1) != 1)
            return 3;
        return 0;
    } catch (const std::exception &e) {
        erro << "lumar-cli: " << QString::fromUtf8(e.what()) << '\n';
        return 3;
    }
}

// The commands, in the order `lumar-cli --help` lists them.
LinhaComando linhaComando()
{
    const QString simNao = QStringLiteral("yes|no");
    auto umDe = [](QStringList aceitos) {
        return [aceitos](const QString &valor) { return aceitos.contains(valor); };
    };

    ComandoCli settings{
        QStringLiteral("settings"),
        QStringLiteral("Mostra o arquivo de configuração em uso, as pastas resolvidas e se cada banco de dados abre."),
        {},
        [](const QCommandLineParser &) { return comandoSettings(); },
        QStringLiteral("Os bancos verificados são o do ano, o do ano anterior e TCE_PCASP.\n"
                       "Saída: 0 todos abrem; 1 algum não abre."),
    };

    ComandoCli demo{
        QStringLiteral("demo"),
        QStringLiteral("Cria uma pasta de demonstração com VORA.INI, os bancos e as tabelas do tribunal."),
        {
            {{QStringLiteral("dir"), QStringLiteral("Pasta da demonstração (padrão ./demo)."), QStringLiteral("DIR")}},
            {{QStringLiteral("year"), QStringLiteral("Exercício da demonstração (padrão 2015); cria também o do ano "
                                                     "anterior."), QStringLiteral("ANO")},
             {}, [](const QString &v) { return numeroEntre(v, 2000, 2100); },
             QStringLiteral("--year precisa de um ano entre 2000 e 2100")},
            {{QStringLiteral("scale"), QStringLiteral("Multiplica os movimentos (1 a 1000)."), QStringLiteral("N")},
             {}, [](const QString &v) { return numeroEntre(v, 1, 1000); },
             QStringLiteral("--scale precisa de um número inteiro entre 1 e 1000")},
            {{QStringLiteral("force"), QStringLiteral("Substitui uma pasta existente.")}},
        },
        comandoDemo,
    };

    const QString semPdf = QStringLiteral("report-sample precisa de --pdf ARQUIVO");
    ComandoCli relatorioExemplo{
        QStringLiteral("report-sample"),
        QStringLiteral("Grava um relatório de demonstração (grupos, subtotais, totais) pela camada de relatórios."),
        {
            {{QStringLiteral("pdf"), QStringLiteral("Arquivo PDF a gravar."), QStringLiteral("ARQUIVO")},
             semPdf, [](const QString &v) { return !v.isEmpty(); }, semPdf},
        },
        comandoRelatorioExemplo,
    };

    // The checks run in this order (the first refused is the one reported).
    const QString semMes = QStringLiteral("--month precisa de um mês de 01 a 13");
    ComandoCli exportar{
        QStringLiteral("export"),
        QStringLiteral("Gera os arquivos do SAGRES de um mês de uma entidade contábil."),
        {
            {{QStringLiteral("month"), QStringLiteral("Mês de referência, 01 a 13 (13: final anual)."), QStringLiteral("MM")},
             semMes,
             [](const QString &v) {
                 static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-3])$"));
                 return mesValido.match(v).hasMatch();
             },
             semMes},
            {{QStringLiteral("entity"), QStringLiteral("Entidade contábil."), QStringLiteral("N")},
             QStringLiteral("--entity precisa do código da entidade contábil")},
            {{QStringLiteral("out"), QStringLiteral("Pasta onde os arquivos serão salvos."), QStringLiteral("DIR")},
             QStringLiteral("--out precisa da pasta onde os arquivos serão salvos")},
            {{QStringLiteral("answer"), QStringLiteral("Resposta às perguntas da exportação (padrão stop)."),
              QStringLiteral("stop|continue")},
             {}, umDe({QString(), QStringLiteral("stop"), QStringLiteral("continue")}),
             QStringLiteral("--answer aceita stop ou continue")},
            {{QStringLiteral("initial-files"), QStringLiteral("Exporta os arquivos iniciais."), simNao},
             {}, umDe({QStringLiteral("yes"), QStringLiteral("no")}), QStringLiteral("--initial-files aceita yes ou no")},
            {{QStringLiteral("chart"), QStringLiteral("Exporta o elenco contábil."), simNao},
             {}, umDe({QStringLiteral("yes"), QStringLiteral("no")}), QStringLiteral("--chart aceita yes ou no")},
            {{QStringLiteral("unit"), QStringLiteral("Unidade gestora (padrão: a da entidade)."), QStringLiteral("CODIGO")}},
            {{QStringLiteral("only-entity"), QStringLiteral("Somente dados da prefeitura.")}},
            {{QStringLiteral("errors-pdf"), QStringLiteral("Grava o relatório de erros neste PDF."), QStringLiteral("ARQUIVO")}},
            {{QStringLiteral("bare-queries"),
              QStringLiteral("Só o preparo e as consultas dos geradores, sem gravar arquivos: o piso do banco de dados, "
                             "para medição; uma linha CONSULTA por arquivo com as linhas lidas e os milissegundos.")}},
        },
        comandoExport,
        QStringLiteral("Saída: 0 gerado sem erros; 1 gerado com erros; 2 parado (verificação, recusa,\n"
                       "nada a exportar, cancelado); 3 falha (banco de dados, arquivos)."),
    };

    const QString semTxt = QStringLiteral("cop precisa de --txt ARQUIVO");
    ComandoCli copLayout{
        QStringLiteral("cop"),
        QStringLiteral("Gera o arquivo do LAYOUT COP (Lei 4.320) de uma entidade contábil, de um mês ou de um período."),
        {
            {{QStringLiteral("entity"), QStringLiteral("Entidade contábil."), QStringLiteral("N")},
             QStringLiteral("cop precisa de --entity N")},
            {{QStringLiteral("month"), QStringLiteral("Mês de referência, 01 a 12."), QStringLiteral("MM")},
             {},
             [](const QString &v) {
                 static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
                 return mesValido.match(v).hasMatch();
             },
             QStringLiteral("--month precisa de um mês de 01 a 12")},
            {{QStringLiteral("from"), QStringLiteral("Início do período (com --to; substitui --month)."), QStringLiteral("DD/MM/AAAA")}},
            {{QStringLiteral("to"), QStringLiteral("Fim do período."), QStringLiteral("DD/MM/AAAA")}},
            {{QStringLiteral("txt"), QStringLiteral("Arquivo a gravar."), QStringLiteral("ARQUIVO")}, semTxt,
             [](const QString &v) { return !v.trimmed().isEmpty(); }, semTxt},
            {{QStringLiteral("bare-queries"),
              QStringLiteral("Só as consultas das seções, sem gravar o arquivo: o piso do banco de dados, para "
                             "medição; uma linha CONSULTA por seção com as linhas lidas e os milissegundos.")}},
        },
        comandoCop,
        QStringLiteral("Uma linha por seção: estado (1 gerado, 3 nenhuma informação), linhas lidas e a seção.\n"
                       "Não altera COP4320.ini (a memória da janela).\n"
                       "Saída: 0 gerado; 2 recusado (entidade, período, arquivo) ou cancelado;\n"
                       "3 falha (banco de dados, arquivo)."),
    };

    ComandoCli conferir{
        QStringLiteral("check"),
        QStringLiteral("Confere um mês de uma entidade como a exportação, sem gravar arquivos nem mexer no banco: "
                       "todos os problemas de uma vez."),
        {
            exportar.opcoes.at(0), // --month
            exportar.opcoes.at(1), // --entity
            {{QStringLiteral("unit"), QStringLiteral("Unidade gestora (padrão: a da entidade)."), QStringLiteral("CODIGO")}},
            {{QStringLiteral("only-entity"), QStringLiteral("Somente dados da prefeitura.")}},
            {{QStringLiteral("format"), QStringLiteral("Formato da saída (padrão text)."), QStringLiteral("text|tsv|json")},
             {}, umDe({QString(), QStringLiteral("text"), QStringLiteral("tsv"), QStringLiteral("json")}),
             QStringLiteral("--format aceita text, tsv ou json")},
        },
        [](const QCommandLineParser &p) {
            ComandoConferencia::Pedido pedido;
            pedido.mes = p.value(QStringLiteral("month"));
            pedido.entidade = p.value(QStringLiteral("entity"));
            pedido.unidade = p.value(QStringLiteral("unit"));
            pedido.soEntidade = p.isSet(QStringLiteral("only-entity"));
            if (p.isSet(QStringLiteral("format")))
                pedido.formato = p.value(QStringLiteral("format"));
            return ComandoConferencia::executa(pedido, saida());
        },
        QStringLiteral("Os achados por arquivo, na ordem da exportação (verificação ou arquivo, tipo, chave, erro,\n"
                       "o que fazer), depois uma linha por arquivo (estado que teria, registros, bytes).\n"
                       "Nada é gravado: nem arquivos, nem LOG_ERROS.XML, nem a trava do diário; o que a\n"
                       "exportação grava no banco é desfeito no fim.\n"
                       "Saída: 0 nada encontrado; 1 achados; 2 recusado (entidade, mês, verificação sem a\n"
                       "qual não há o que conferir); 3 falha (banco de dados)."),
    };

    // Its options are checked by the command itself (exit 2, naming the option).
    ComandoCli pcasp{
        QStringLiteral("pcasp"),
        QStringLiteral("Mostra as regras de conta corrente do PCASP de uma UF do plano e ano; prepara cada SQL."),
        {
            {{QStringLiteral("uf"), QStringLiteral("UF do plano (padrão: a do motor no banco do ano)."), QStringLiteral("XX")}},
            {{QStringLiteral("year"), QStringLiteral("Exercício das regras (padrão: CADCLI.MEXER)."), QStringLiteral("AAAA")}},
            {{QStringLiteral("info"), QStringLiteral("Tipo de informação (padrão: todos com entrada)."), QStringLiteral("N")}},
            {{QStringLiteral("format"), QStringLiteral("Formato (padrão: todos com entrada)."), QStringLiteral("A|S|G|TCES|TCEG")}},
            {{QStringLiteral("prepare"), QStringLiteral("Prepara cada SQL na consulta de quem o usa, no banco do ano.")}},
        },
        [](const QCommandLineParser &p) {
            QTextStream erro(stderr);
            return ExecutaComandoPcasp({p.value(QStringLiteral("uf")), p.value(QStringLiteral("year")),
                                        p.value(QStringLiteral("info")), p.value(QStringLiteral("format")),
                                        p.isSet(QStringLiteral("prepare"))},
                                       saida(), erro);
        },
        QStringLiteral("Uma linha por entrada: código, formato, tipo e o texto entre aspas (\"A\": os nomes entre\n"
                       "colchetes); com --prepare, \"ok\" ou a mensagem do Firebird.\n"
                       "Saída: 0 mostrado; 1 sem entrada para o código e formato pedidos; 2 argumentos\n"
                       "inválidos; 3 SQL que não prepara ou falha do banco."),
    };
    ComandoCli relatorio{
        QStringLiteral("report"),
        QStringLiteral("Lista os relatórios do tribunal (--list) ou grava um deles em PDF ou planilha."),
        {},
        [](const QCommandLineParser &parser) {
            QTextStream erro(stderr);
            return ComandoRelatorio::executa(ComandoRelatorio::le(parser, parser.positionalArguments().mid(1)), saida(),
                                             erro);
        },
        ComandoRelatorio::ajuda(),
        QStringLiteral("NOME"),
    };
    for (const QCommandLineOption &o : ComandoRelatorio::opcoes())
        relatorio.opcoes << OpcaoCli{o};

    ComandoCli planilha{
        QStringLiteral("workbook"),
        QStringLiteral("Grava a planilha da execução da despesa para o Tribunal de Contas (.xlsx)."),
        {
            {{QStringLiteral("month"), QStringLiteral("Mês de referência, 01 a 12."), QStringLiteral("MM")},
             {},
             [](const QString &v) {
                 static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
                 return mesValido.match(v).hasMatch();
             },
             QStringLiteral("--month precisa de um mês de 01 a 12")},
            {{QStringLiteral("from"), QStringLiteral("Início do período, dd/mm/aaaa."), QStringLiteral("DATA")}},
            {{QStringLiteral("to"), QStringLiteral("Fim do período, dd/mm/aaaa."), QStringLiteral("DATA")}},
            {{QStringLiteral("entity"), QStringLiteral("Entidade contábil (sem ela: todas, consolidadas)."), QStringLiteral("N")}},
            {{QStringLiteral("only-payments"), QStringLiteral("Somente os pagamentos e seus descontos.")}},
            {{QStringLiteral("carried-over"),
              QStringLiteral("Mostra também os empenhos de restos a pagar (dotações extra-orçamentárias 3211...).")}},
            {{QStringLiteral("xlsx"), QStringLiteral("Planilha a gravar."), QStringLiteral("ARQUIVO")}},
            {{QStringLiteral("bare-query"),
              QStringLiteral("Só a consulta, cada linha lida e descartada, nada gravado (o piso do banco de dados, "
                             "para medição); imprime CONSULTA e as linhas lidas.")}},
        },
        [](const QCommandLineParser &p) {
            QTextStream erro(stderr);
            const auto valor = [&p](const char *nome) -> std::optional<QString> {
                const QString n = QString::fromLatin1(nome);
                return p.isSet(n) ? std::optional<QString>(p.value(n)) : std::nullopt;
            };
            OpcoesComandoPlanilha o;
            o.mes = valor("month");
            o.de = valor("from");
            o.ate = valor("to");
            o.entidade = valor("entity");
            o.somentePagamentos = p.isSet(QStringLiteral("only-payments"));
            o.restos = p.isSet(QStringLiteral("carried-over"));
            o.xlsx = p.value(QStringLiteral("xlsx"));
            o.somenteConsulta = p.isSet(QStringLiteral("bare-query"));
            o.progresso = isatty(fileno(stderr));
            return ComandoPlanilha::executa(o, saida(), erro);
        },
        ComandoPlanilha::ajuda(),
    };

    ComandoCli pacote{
        QStringLiteral("packet"),
        QStringLiteral("Mostra um arquivo de pacote de dados (binário ou XML) na forma XML."),
        {},
        [](const QCommandLineParser &parser) { return comandoPacote(parser.positionalArguments().mid(1)); },
        QStringLiteral("Lê os arquivos de definição do LC 101 (LC101_Anexo3_<ano>.xml, LC101_ANX10.XML...) e\n"
                       "qualquer outro pacote de dados, e escreve a tabela em XML na saída padrão.\n"
                       "Saída: 0 mostrado; 2 sem arquivo; 3 arquivo que não se lê."),
        QStringLiteral("ARQUIVO"),
    };

    ComandoCli acerto{
        QStringLiteral("fix"),
        QStringLiteral("Corrige o mês de envio ao SAGRES de um cadastro (fix send-month)."),
        {
            {{QStringLiteral("kind"), QStringLiteral("O cadastro."),
              QStringLiteral("program|action|unit|appropriation|link|revenue|supplier|account")},
             QStringLiteral("fix send-month precisa de --kind")},
            {{QStringLiteral("id"), QStringLiteral("O código do cadastro, como gravado."), QStringLiteral("ID")},
             QStringLiteral("fix send-month precisa de --id")},
            {{QStringLiteral("month"), QStringLiteral("Mês de envio, 01 a 12 do ano de CADCLI.MEXER."), QStringLiteral("MM")},
             QStringLiteral("fix send-month precisa de --month MM"),
             [](const QString &v) {
                 static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
                 return mesValido.match(v).hasMatch();
             },
             QStringLiteral("--month precisa de um mês de 01 a 12")},
        },
        [](const QCommandLineParser &p) {
            QTextStream erro(stderr);
            const QStringList args = p.positionalArguments().mid(1);
            if (args != QStringList{QStringLiteral("send-month")}) {
                erro << "lumar-cli: fix aceita somente send-month\n";
                return 2;
            }
            return ComandoAcerto::executa({p.value(QStringLiteral("kind")), p.value(QStringLiteral("id")),
                                           p.value(QStringLiteral("month"))},
                                          saida(), erro);
        },
        ComandoAcerto::ajuda(),
        QStringLiteral("send-month"),
    };

    LinhaComando linha;
    linha.programa = QStringLiteral("lumar-cli");
    linha.descricao = QStringLiteral("Lumar: exportação SAGRES e relatórios do TCE-PE pela linha de comando.");
    linha.gerais = {{QStringLiteral("home"), QStringLiteral("Pasta do programa (onde está VORA.INI)."), QStringLiteral("DIR")}};
    linha.comandos = {settings, demo, relatorioExemplo, exportar, conferir, copLayout, pcasp, relatorio, planilha, pacote,
                      acerto};
    return linha;
}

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

    CarregaTraducoesQt();
    // The data module of every command holds the PCASP engine of its client.
    Tdm::defineFabricaPCASP(&CriaPCASP);
    // The annual workbooks of the regional list.
    registraPlanilhasAnuais();

    try {
        return linhaComando().executa(QCoreApplication::arguments(), [](const QCommandLineParser &parser) {
            if (parser.isSet(QStringLiteral("home")))
                DefinePastaPrograma(parser.value(QStringLiteral("home")));
        });
    } catch (const EncerrarPrograma &) {
        return 3;
    } catch (const std::exception &e) {
        const RespostaExcecao r = ClassificaExcecao(e);
        if (r.caixa)
            Dialogo::atual().mensagem(*r.caixa);
        return 3;
    }
}
