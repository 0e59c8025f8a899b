/*
 * Implements the report command. opcoes builds the accepted option list from the command's own
 * options plus every report's options. le sorts the parsed names into own options, report options
 * and names no report takes. executa refuses in a fixed order: listing, name, unknown options,
 * period shape, what the report accepts, output choice, required month or period, and
 * availability. All of these checks run before the database is opened. Only then does it open the
 * data module, build parameters, check the entity, and run the generator to a PDF or a workbook.
 * Each outcome maps to one of the Saida exit codes.
 */
#include "reports/ComandoRelatorio.h"

#include "reports/AnexoOrcamentario.h"

#include "reports/GeradorRelatorio.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RenderizadorRelatorio.h"
#include "shell/Consulta.h"
#include "shell/DialogoComando.h"
#include "shell/ErroLumar.h"
#include "shell/SinalEncerramento.h"
#include "shell/Tdm.h"
#include "shell/TratamentoErro.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// Every refusal line begins with this prefix.
const QString &PREFIXO = DialogoComando::PREFIXO;

// The options of the command itself; the reports' own come from the registry.
const QStringList PROPRIAS{QStringLiteral("list"), QStringLiteral("month"), QStringLiteral("from"), QStringLiteral("to"),
                           QStringLiteral("entity"), QStringLiteral("pdf"), QStringLiteral("xlsx"),
                           QStringLiteral("bare-queries")};

// Returns the union of option names over all reports, each name once. With soSemValor, only
// switches, meaning options with an empty placeholder, are kept.
QSet<QString> nomesOpcoesRelatorios(bool soSemValor = false)
{
    QSet<QString> nomes;
    for (const DefinicaoRelatorio &d : RegistroRelatorios::todos())
        for (const OpcaoRelatorio &o : d.opcoes)
            if (!soSemValor || o.valor.isEmpty())
                nomes.insert(o.nome);
    return nomes;
}

std::optional<QDate> leData(const QString &texto)
{
    // The pattern demands two, two and four digits, so a single-digit day is refused before
    // parsing. fromString then rejects impossible days, such as day 31 in a 30-day month.
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

QList<QCommandLineOption> ComandoRelatorio::opcoes()
{
    QList<QCommandLineOption> o{
        {QStringLiteral("list"), QStringLiteral("Lista os relatórios: nome, colunas da lista, o que pede, opções, disponível.")},
        {QStringLiteral("month"), QStringLiteral("Mês de referência, 01 a 12 (janeiro começa em 2 de janeiro)."), QStringLiteral("MM")},
        {QStringLiteral("from"), QStringLiteral("Início de um período digitado, dd/mm/aaaa."), QStringLiteral("DATA")},
        {QStringLiteral("to"), QStringLiteral("Fim do período, dd/mm/aaaa (padrão: último dia do mês de --from no exercício)."), QStringLiteral("DATA")},
        {QStringLiteral("entity"), QStringLiteral("Entidade contábil, nos relatórios que filtram por entidade."), QStringLiteral("N")},
        {QStringLiteral("pdf"), QStringLiteral("Arquivo PDF a gravar."), QStringLiteral("ARQUIVO")},
        {QStringLiteral("xlsx"), QStringLiteral("Planilha a gravar."), QStringLiteral("ARQUIVO")},
        {QStringLiteral("bare-queries"), QStringLiteral("Medição: só as consultas dos anexos orçamentários, cada linha lida e descartada.")},
    };
    // Each name is added once and described with the first report that declares it, because the
    // parser takes a name only once.
    QSet<QString> vistos;
    for (const DefinicaoRelatorio &d : RegistroRelatorios::todos())
        for (const OpcaoRelatorio &op : d.opcoes)
            if (!vistos.contains(op.nome)) {
                vistos.insert(op.nome);
                o << QCommandLineOption(op.nome, op.descricao + QStringLiteral(" (relatório ") + d.nome + u')', op.valor);
            }
    return o;
}

OpcoesComandoRelatorio ComandoRelatorio::le(const QCommandLineParser &parser, const QStringList &posicionais)
{
    OpcoesComandoRelatorio o;
    o.argumentos = posicionais;
    o.listar = parser.isSet(QStringLiteral("list"));
    // An unset option gives nullopt, so an option given with an empty value stays distinct;
    // executa relies on this for the empty --pdf and --xlsx check.
    const auto valor = [&parser](const char *nome) -> std::optional<QString> {
        const QString n = QString::fromLatin1(nome);
        if (!parser.isSet(n))
            return std::nullopt;
        return parser.value(n);
    };
    o.mes = valor("month");
    o.de = valor("from");
    o.ate = valor("to");
    o.entidade = valor("entity");
    o.pdf = valor("pdf");
    o.xlsx = valor("xlsx");
    o.somenteConsultas = parser.isSet(QStringLiteral("bare-queries"));
    const QSet<QString> dosRelatorios = nomesOpcoesRelatorios();
    // Options that are only switched on (--no-cash) have no value to read.
    const QSet<QString> semValor = nomesOpcoesRelatorios(true);
    // Own options and home are skipped here because they are read above or outside this routine. A
    // name listed twice lands once in naoAceitas.
    for (const QString &nome : parser.optionNames()) {
        if (nome == u"home" || PROPRIAS.contains(nome))
            continue;
        // The switch test comes first: a name that is a switch in one report and takes a value in
        // another is stored as a switch with an empty value.
        if (semValor.contains(nome))
            o.opcoes.insert(nome, QString());
        else if (dosRelatorios.contains(nome))
            o.opcoes.insert(nome, parser.value(nome));
        else if (!o.naoAceitas.contains(nome))
            o.naoAceitas << nome;
    }
    return o;
}

// Writes one tab-separated line per named report: name, trimmed ANEXOS caption, DEMONSTRATIVO,
// need, options, availability. The options column puts "--entity N" first when the report filters
// by entity, then its own options, then the outputs. For example, a report with option unit CODIGO
// and both outputs gives "--unit CODIGO --pdf|--xlsx".
QStringList ComandoRelatorio::lista()
{
    QStringList linhas;
    for (const DefinicaoRelatorio &d : RegistroRelatorios::todos()) {
        if (d.nome.isEmpty())
            continue;
        QStringList opcoes;
        for (const OpcaoRelatorio &o : d.opcoes)
            opcoes << QStringLiteral("--") + o.nome + (o.valor.isEmpty() ? QString() : u' ' + o.valor);
        if (d.filtroEntidade)
            opcoes.prepend(QStringLiteral("--entity N"));
        QStringList saidas;
        if (d.saidas & SaidaPdf)
            saidas << QStringLiteral("--pdf");
        if (d.saidas & SaidaPlanilha)
            saidas << QStringLiteral("--xlsx");
        opcoes << saidas.join(u'|');
        linhas << QStringList{d.nome, d.anexo.trimmed(), d.demonstrativo, d.necessidade(), opcoes.join(u' '),
                              d.disponivel() ? QStringLiteral("disponível") : QStringLiteral("não disponível")}
                      .join(u'\t');
    }
    return linhas;
}

int ComandoRelatorio::executa(const OpcoesComandoRelatorio &o, QTextStream &saida, QTextStream &erro)
{
    // Returns Recusado after writing the message, so each check below is a single return.
    const auto recusa = [&erro](const QString &texto) {
        erro << PREFIXO << texto << '\n';
        erro.flush();
        return int(Recusado);
    };
    // A list request ignores every other option except a report name, which is refused.
    if (o.listar) {
        if (!o.argumentos.isEmpty())
            return recusa(QStringLiteral("report --list não recebe o nome de um relatório"));
        for (const QString &linha : lista())
            saida << linha << '\n';
        saida.flush();
        return Gravado;
    }
    if (o.argumentos.isEmpty())
        return recusa(QStringLiteral("report precisa do nome de um relatório (report --list mostra os nomes)"));
    if (o.argumentos.size() > 1)
        return recusa(QStringLiteral("report recebe um só relatório; sobrou: ") + o.argumentos.mid(1).join(u' '));
    const QString nome = o.argumentos.first();
    const DefinicaoRelatorio *d = RegistroRelatorios::porNome(nome);
    if (!d)
        return recusa(QStringLiteral("relatório desconhecido: ") + nome + QStringLiteral(" (report --list mostra os nomes)"));
    const QString doRelatorio = QStringLiteral(" não se aplica ao relatório ") + nome;
    // Only the first unaccepted option is reported.
    if (!o.naoAceitas.isEmpty())
        return recusa(QStringLiteral("--") + o.naoAceitas.first() + doRelatorio);

    // The period the person gave.
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
    // Two digits are required: "1" is refused and "01" is accepted.
    if (o.mes && !mesValido.match(*o.mes).hasMatch())
        return recusa(QStringLiteral("--month precisa de um mês de 01 a 12"));
    if (o.mes && (o.de || o.ate))
        return recusa(QStringLiteral("use --month ou --from/--to, não os dois"));
    if (o.ate && !o.de)
        return recusa(QStringLiteral("--to precisa de --from (o início do período)"));
    EscolhaPeriodo escolha;
    if (o.mes)
        escolha.mes = o.mes->toInt();
    if (o.de) {
        const auto de = leData(*o.de);
        if (!de)
            return recusa(QStringLiteral("--from precisa de uma data válida no formato dd/mm/aaaa"));
        escolha.inicio = *de;
    }
    if (o.ate) {
        const auto ate = leData(*o.ate);
        if (!ate)
            return recusa(QStringLiteral("--to precisa de uma data válida no formato dd/mm/aaaa"));
        escolha.fim = *ate;
        // The annual workbooks refuse it with their own message.
        if (escolha.inicio > escolha.fim && d->tag != ConteudoTag::Anual)
            return recusa(QStringLiteral("--from precisa ser anterior ou igual a --to"));
    }

    // What this report takes.
    const bool recebeMes = d->necessidade() != u"nenhum";
    const bool recebePeriodo = d->lista == ListaRelatorios::Anexos || d->tag == ConteudoTag::Anual;
    if (o.mes && !recebeMes)
        return recusa(QStringLiteral("--month") + doRelatorio);
    if (o.de && !recebePeriodo)
        return recusa(QStringLiteral("--from") + doRelatorio
                      + (recebeMes ? QStringLiteral(": escolha o mês com --month") : QString()));
    if (o.entidade && !d->filtroEntidade)
        return recusa(QStringLiteral("--entity") + doRelatorio);
    // le accepted these names because some report declares them; here each must belong to this
    // report.
    for (auto it = o.opcoes.cbegin(); it != o.opcoes.cend(); ++it)
        if (!d->opcao(it.key()))
            return recusa(QStringLiteral("--") + it.key() + doRelatorio);
    // Only options that were given and have a checker are checked, and the first non-empty message
    // refuses.
    for (const OpcaoRelatorio &op : d->opcoes)
        if (o.opcoes.contains(op.nome) && op.verifica) {
            const QString problema = op.verifica(o.opcoes.value(op.nome));
            if (!problema.isEmpty())
                return recusa(problema);
        }
    if (o.pdf && o.xlsx)
        return recusa(QStringLiteral("use --pdf ou --xlsx, não os dois"));
    if (o.pdf && !(d->saidas & SaidaPdf))
        return recusa(QStringLiteral("o relatório ") + nome + QStringLiteral(" grava planilha: use --xlsx ARQUIVO"));
    if (o.xlsx && !(d->saidas & SaidaPlanilha))
        return recusa(QStringLiteral("o relatório ") + nome + QStringLiteral(" grava PDF: use --pdf ARQUIVO"));
    // The hint names the PDF whenever the report can write one, and the workbook otherwise.
    if (!o.pdf && !o.xlsx)
        return recusa(QStringLiteral("report ") + nome + QStringLiteral(" precisa de ")
                      + ((d->saidas & SaidaPdf) ? QStringLiteral("--pdf ARQUIVO") : QStringLiteral("--xlsx ARQUIVO")));
    if ((o.pdf && o.pdf->isEmpty()) || (o.xlsx && o.xlsx->isEmpty()))
        return recusa(QStringLiteral("--pdf e --xlsx precisam do nome do arquivo"));

    // The month or period its list asks for, with its list's message.
    if (d->exigeMes && !escolha.mes)
        return recusa(d->lista == ListaRelatorios::Anexos ? MensagensRelatorio::mesNecessario()
                                                          : MensagensRelatorio::escolhaMes());
    // An Anexos report needs a month or a start date; --to alone was already refused above.
    if (d->lista == ListaRelatorios::Anexos && !escolha.mes && !escolha.inicio.isValid())
        return recusa(MensagensRelatorio::especifiquePeriodo());

    if (!d->disponivel())
        return recusa(QStringLiteral("o relatório ") + nome + QStringLiteral(" ainda não está disponível"));

    // The command dialog serves as the global dialog for the whole run. Desinstala is declared
    // after it, so its destructor clears the global before dialogo is destroyed, on every return
    // or throw.
    DialogoComando dialogo(erro);
    Dialogo::instala(&dialogo);
    struct Desinstala
    {
        ~Desinstala() { Dialogo::instala(nullptr); }
    } desinstala;

    const QString arquivo = o.pdf ? *o.pdf : *o.xlsx;
    // Taken before anything is written, so the catch removes only a workbook this run created.
    const bool existia = QFileInfo::exists(arquivo);
    try {
        // Static setting; it is not reset when this call ends.
        AnexoOrcamentario::somenteConsultas = o.somenteConsultas;
        Tdm dm;
        dm.DataModuleCreate();
        // The exercise is supplied as a callable over the open connection. A refusal from the
        // parameter routine is returned with its own text.
        const MontagemParametros m =
            montaParametros(*d, escolha, [&dm] { return exercicioDoCliente(dm.Conexao); }, o.opcoes);
        if (!m.ok())
            return recusa(m.recusa->texto);
        ParametrosRelatorio p = m.parametros;
        if (d->tag == ConteudoTag::Anual) {
            // The annual workbooks' own period (none: the financial year).
            p.inicio = escolha.inicio;
            p.fim = escolha.fim;
        }
        if (o.entidade) {
            // At most nine digits, so toLongLong cannot overflow. The code must then exist in
            // TABEMPRESA.
            static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
            if (!digitos.match(*o.entidade).hasMatch())
                return recusa(QStringLiteral("--entity precisa do código de uma entidade contábil (só dígitos)"));
            Consulta q(dm.Conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"));
            q.parametro(0, o.entidade->toLongLong());
            q.abre();
            const bool existe = q.proximo();
            q.fecha();
            if (!existe)
                return recusa(QStringLiteral("Entidade Contábil ") + *o.entidade + QStringLiteral(" não encontrada!"));
            p.entidade = *o.entidade;
        }

        // fabrica is non-empty here, because unavailable reports were refused above.
        std::unique_ptr<GeradorRelatorio> gerador = d->fabrica();
        // A report that tells its progress shows it on a terminal.
        const bool terminal = isatty(fileno(stderr));
        // "\r\033[K" returns to the line start and clears the line, so each step rewrites the same
        // line.
        if (terminal)
            gerador->progresso = [&erro, &nome](int passo, int total) {
                erro << "\r\033[K" << nome << ": " << passo << "/" << total;
                erro.flush();
            };
        // Clears the last progress line on every way out of the try, including returns and
        // exceptions, so later messages start on a clean line.
        struct LimpaLinha
        {
            QTextStream &erro;
            bool terminal;
            ~LimpaLinha()
            {
                if (terminal) {
                    erro << "\r\033[K";
                    erro.flush();
                }
            }
        } limpaLinha{erro, terminal};
        // Sets the template name for the generator class before any generation.
        GeradorRelatorio::modelo(d->arquivoModelo());
        if (o.pdf) {
            // A refused generation writes nothing. conclui runs only after the PDF is saved, and
            // the output is the file name and page count, tab-separated.
            const ResultadoRelatorio r = gerador->gera(dm, p, dialogo);
            if (r.recusado)
                return Recusado;
            const int paginas = gravaPdf(r.relatorios, arquivo);
            gerador->conclui(dm, p, dialogo);
            saida << arquivo << '\t' << paginas << '\n';
        } else {
            // Ctrl-C and SIGTERM stop the workbook as its "Cancelar" does;
            // on a terminal the progress counts the rows written.
            SinalEncerramento sinais;
            // sinais lives only for this branch, so the signals stop the generator only while the
            // workbook is written.
            QObject::connect(&sinais, &SinalEncerramento::recebido, [&gerador] { gerador->para(); });
            // Replaces the per-step progress set above with a row count.
            if (terminal)
                gerador->progresso = [&erro](int feitas, int total) {
                    erro << "\r\033[K" << feitas << "/" << total << " linhas";
                    erro.flush();
                };
            const bool gravou = gerador->gravaPlanilha(dm, p, dialogo, arquivo);
            if (!gravou)
                return Recusado;
            gerador->conclui(dm, p, dialogo);
            // Prints the path that caminhoPlanilha gives for the requested name.
            saida << GeradorRelatorio::caminhoPlanilha(arquivo) << '\n';
        }
        saida.flush();
        return Gravado;
    } catch (const std::exception &e) {
        // A workbook that failed half-way is not left behind.
        if (o.xlsx && !existia)
            QFile::remove(arquivo);
        // A classified exception is shown in its own box. EncerrarPrograma without a box shows
        // nothing. Any other exception shows its text as an error. Every exception exits with
        // Falha.
        const RespostaExcecao resposta = ClassificaExcecao(e);
        if (resposta.caixa)
            dialogo.mensagem(*resposta.caixa);
        else if (!dynamic_cast<const EncerrarPrograma *>(&e))
            dialogo.mensagem(QString::fromUtf8(e.what()), QStringLiteral("Erro"), Icone::Erro);
        return Falha;
    }
}

QString ComandoRelatorio::ajuda()
{
    return QStringLiteral(
        "report --list mostra os relatórios; report NOME [--month MM | --from dd/mm/aaaa\n"
        "[--to dd/mm/aaaa]] [--entity N] [opções do relatório] (--pdf ARQUIVO | --xlsx ARQUIVO)\n"
        "grava um deles pela mesma regra de período da sua lista.\n"
        "Saída: 0 gravado; 2 recusado (nada gravado); 3 falha (banco de dados, arquivo).");
}
