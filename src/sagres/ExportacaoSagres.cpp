/*
 * Drives a SAGRES export, or a check run, over a fixed table of files. executa runs
 * VerificacoesExportacao and takes its options, state and lookups. prepara then resets the log and
 * status, and gera walks the table, passing each row's generator to executaGerador, which opens
 * its query, validates each row and writes it. confere does the same with writes made inside a
 * trial transaction that is rolled back, and with ConversaConferencia in place of the
 * conversation. It counts records instead of writing files and turns notices, logged errors and
 * overflowing fields into findings. Parar is checked after each file and ends the run through
 * AbortoSilencioso.
 */
#include "sagres/ExportacaoSagres.h"

#include "sagres/VerificacoesExportacao.h"

#include "reports/Relatorio.h"
#include "shell/ArquivoIni.h"
#include "shell/ArquivoTexto.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"
#include "shell/Pastas.h"
#include "shell/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>


namespace {

// Size as the status list shows it: bytes / 1024 with two decimals, in the
// shortest decimal form with a comma, then " Kb".
QString tamanhoKb(qint64 bytes)
{
    // The size is rounded to the nearest hundredth of a kilobyte. For example, 1536 bytes gives
    // (153600+512)/1024 = 150, shown as "1,5 Kb", and 2048 bytes gives 200, shown as "2 Kb".
    const qint64 centesimos = (bytes * 100 + 512) / 1024;
    QString t = QString::number(centesimos / 100);
    const int resto = int(centesimos % 100);
    if (resto) {
        QString dec = QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0'));
        // Trailing zeros are dropped, so 150 hundredths prints as "1,5", not "1,50".
        while (dec.endsWith(QLatin1Char('0')))
            dec.chop(1);
        t += QLatin1Char(',') + dec;
    }
    return t + QStringLiteral(" Kb");
}

QString tamanhoKb(const QString &caminho)
{
    const QFileInfo fi(caminho);
    // A file that does not exist is shown as "1 Kb".
    if (!fi.exists())
        return QStringLiteral("1 Kb");
    return tamanhoKb(fi.size());
}

// A check run's conversation: what the checks would say is noted as
// findings; a question or a choice is answered the way that goes on.
class ConversaConferencia : public ConversaExportacao
{
public:
    ConversaConferencia(Dialogo &dialogo, QList<Achado> &achados) : ConversaExportacao(dialogo), m_achados(achados) {}

    bool pergunta(const QString &texto, const QString &titulo, bool simPara) override
    {
        nota(texto, titulo, simPara ? QStringLiteral("Pergunta: interromper a exportação? (respondido: não)")
                                    : QStringLiteral("Pergunta: continuar mesmo assim? (respondido: sim)"));
        // The answer given is the one that lets the run go on: no when yes would stop it, yes
        // otherwise. The note's text records that answer.
        return !simPara;
    }
    int escolha(const QString &texto, const QString &titulo, const QStringList &botoes, int quePara) override
    {
        // Button 1 is chosen when button 0 stops the run and a second button exists; otherwise
        // button 0 is chosen.
        const int outra = quePara == 0 && botoes.size() > 1 ? 1 : 0;
        QString opcoes = botoes.join(QStringLiteral(" / "));
        opcoes.remove(QLatin1Char('&'));
        QString escolhida = botoes.value(outra);
        escolhida.remove(QLatin1Char('&'));
        nota(texto, titulo, QStringLiteral("Escolha: ") + opcoes + QStringLiteral(" (respondido: ") + escolhida
                                + QStringLiteral(")"));
        return outra;
    }
    void aviso(const QString &texto, const QString &titulo) override { nota(texto, titulo, QString()); }
    void info(const QString &texto, const QString &titulo) override { nota(texto, titulo, QString()); }
    void erro(const QString &texto, const QString &titulo) override { nota(texto, titulo, QString()); }
    void imprime(const Relatorio &relatorio) override
    {
        nota(QStringLiteral("Relatório: ") + relatorio.titulo(), QStringLiteral("Relatório"), QString());
    }

private:
    // Each note becomes a Verificacao finding tagged with the current check step, with the
    // recorded answer stored in solucao.
    void nota(const QString &texto, const QString &titulo, const QString &pergunta)
    {
        Achado a;
        a.tipo = Achado::Tipo::Verificacao;
        a.passo = passo;
        a.titulo = titulo;
        a.erro = texto;
        a.solucao = pergunta;
        m_achados.append(a);
    }

    QList<Achado> &m_achados;
};

// Counts '\n' bytes, plus one for a last line with no final newline. For example, "a\nb" gives 2
// and "a\n" gives 1. A file that cannot be opened gives 0, which ESCREVE_ESTATUS shows as empty.
qint64 contaLinhas(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    qint64 linhas = 0;
    bool pendente = false;
    char bloco[65536];
    qint64 lidos;
    while ((lidos = f.read(bloco, sizeof bloco)) > 0) {
        for (qint64 i = 0; i < lidos; ++i) {
            if (bloco[i] == '\n') {
                ++linhas;
                pendente = false;
            } else {
                pendente = true;
            }
        }
    }
    return linhas + (pendente ? 1 : 0);
}

} // namespace

QString TextoEstado(EstadoArquivo estado)
{
    // The state is written as its enum's number.
    return QString::number(int(estado));
}

QString TextoTipoAchado(Achado::Tipo tipo)
{
    switch (tipo) {
    case Achado::Tipo::Verificacao:
        return QStringLiteral("verificacao");
    case Achado::Tipo::Erro:
        return QStringLiteral("erro");
    case Achado::Tipo::Excesso:
        return QStringLiteral("excesso");
    }
    return QString();
}

void ValidacaoLinha::erro(const QString &tipo, const QString &id, const QString &erro, const QString &solucao)
{
    // Marks the row as having an error and records it in the run's log under the generator's
    // number.
    m_houveErro = true;
    m_exportacao.ESCREVE_ERRO(m_numero, tipo, id, erro, solucao);
}

ExportacaoSagres::ExportacaoSagres(ConexaoFirebird &conexao, Dialogo &dialogo)
    : m_conexao(conexao), m_dialogo(dialogo), m_conversa(dialogo), m_tabela(TabelaArquivos())
{
}

void ExportacaoSagres::defineGerador(int ordem, std::function<Gerador(ExportacaoSagres &)> fabrica)
{
    // ordem is one-based; an order outside 1 to the table's size is ignored.
    if (ordem >= 1 && ordem <= m_tabela.size())
        m_tabela[ordem - 1].fabrica = std::move(fabrica);
}

void ExportacaoSagres::limpaGeradores()
{
    for (LinhaArquivo &l : m_tabela)
        l.fabrica = {};
}

// ---------------------------------------------------------------------------
// Shared routines

void ExportacaoSagres::ESCREVE_ESTATUS(const QString &arq, EstadoArquivo condicao)
{
    // Gerando appends a new entry and makes it the current one. Later calls update that entry, so
    // each file's Gerando must come before its final state. Without a current entry, later calls
    // do nothing.
    if (condicao == EstadoArquivo::Gerando) {
        EntradaStatus entrada;
        entrada.arquivo = arq;
        entrada.estado = condicao;
        m_status.append(entrada);
        m_atual = int(m_status.size()) - 1;
        m_dialogo.processaEventos();
        return;
    }
    if (m_atual < 0)
        return;
    EntradaStatus &e = m_status[m_atual];
    if (condicao == EstadoArquivo::Vazio) {
        e.estado = condicao;
        return;
    }
    // The final state is checked against the file on disk: a file with no lines is marked Vazio
    // whatever state was passed.
    const QString caminho = opcoes.caminho + arq;
    const qint64 linhas = contaLinhas(caminho);
    if (linhas == 0) {
        e.estado = EstadoArquivo::Vazio;
        return;
    }
    e.linhas = linhas;
    e.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    e.tamanho = tamanhoKb(caminho);
    e.caminho = caminho;
    e.estado = condicao;
}

void ExportacaoSagres::ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro,
                                    const QString &solucao)
{
    m_log.ESCREVE_ERRO(seq, tipo, id, erro, solucao);
}

QString ExportacaoSagres::VAZIO(const QString &texto)
{
    // Blank or whitespace-only text is replaced by the fixed marker; any other text is returned
    // untrimmed.
    return texto.trimmed().isEmpty() ? QStringLiteral("VÁZIO") : texto;
}

QString ExportacaoSagres::FormataEmpenho(const QString &numero, const QString &formato)
{
    // Numbers of five characters or fewer are returned as they are, whatever the format.
    if (numero.size() <= 5)
        return numero;
    if (formato == u"D") {
        // For example, "1230456", whose fourth character is '0', becomes "0"+"123"+"456" =
        // "0123456". "12345678" becomes "1234"+"678" = "1234678".
        if (numero.size() == 7)
            return numero.at(3) == QLatin1Char('0') ? QLatin1Char('0') + numero.left(3) + numero.right(3) : numero;
        if (numero.size() > 7)
            return numero.left(4) + numero.mid(5, 3);
        return numero;
    }
    // With format M, only six-character numbers get a leading zero, so "123456" becomes "0123456".
    // Format P and any other format keep the number.
    if (formato == u"M")
        return numero.size() == 6 ? QLatin1Char('0') + numero : numero;
    return numero;
}

QString ExportacaoSagres::filtroEmpresa(const QString &alias) const
{
    return filtroNaColuna(alias + QStringLiteral(".EMPRESA"));
}

QString ExportacaoSagres::filtroNaColuna(const QString &coluna) const
{
    return m_execucao.filtroNaColuna(coluna);
}

QString ExportacaoSagres::mes() const
{
    return m_execucao.mes();
}

bool ExportacaoSagres::janeiro() const
{
    return m_execucao.janeiro();
}

QString ExportacaoSagres::periodo(const QString &coluna) const
{
    return m_execucao.periodo(coluna);
}

// ---------------------------------------------------------------------------
// The generator contract

bool ExportacaoSagres::abreConsulta(const Gerador &g, Consulta &q)
{
    // An initial file is skipped when the initial files are not to be exported. The query stays
    // closed, so the caller treats the file as having no rows.
    if (g.inicial && opcoes.naoExportarIniciais)
        return false;
    // What a generator does before its query: fill the table the query
    // reads, load its look-ups.
    if (g.antes)
        g.antes();
    q.defineSql(g.consulta(*this));
    if (g.parametros) {
        const QVariantList valores = g.parametros(*this);
        // Parameters are bound by position, in the order the generator returns them.
        for (int i = 0; i < valores.size(); ++i)
            q.parametro(i, valores.at(i));
    }
    abreSemPrenderJanela(q);
    return true;
}

void ExportacaoSagres::abreSemPrenderJanela(Consulta &q)
{
    // Without a progress callback there is no window to keep alive, so the query opens on this
    // thread.
    if (!progresso) {
        q.abre();
        return;
    }
    // A query that sorts or groups a large month's rows hands over its first
    // row only when the engine has read them all, seconds later: it is opened
    // on a worker thread while this one keeps the window painted and
    // "Cancelar" clickable.
    q.abreEsperando([this] { mantemJanela(); });
}

void ExportacaoSagres::executaSoConsulta(const Gerador &g)
{
    // Query-only mode times each generator's query and counts its rows. It writes no file and adds
    // no status entry.
    ConsultaMedida medida{PREFIXO() + g.arquivo, 0, 0};
    QElapsedTimer relogio;
    relogio.start();
    Consulta q(m_conexao);
    if (abreConsulta(g, q)) {
        while (q.proximo())
            ++medida.linhas;
        q.fecha();
    }
    medida.milissegundos = relogio.elapsed();
    m_consultas.append(medida);
}

void ExportacaoSagres::executaGerador(const Gerador &g)
{
    if (somenteConsultas) {
        executaSoConsulta(g);
        return;
    }
    const QString caminho = CaminhoTXT() + g.arquivo;
    const QString nome = PREFIXO() + g.arquivo;
    // m_arquivoAtual names the file while its generator runs, so MensagemDeFalha can name it if an
    // exception escapes. It is cleared only at the end of a normal pass.
    m_arquivoAtual = caminho;
    ESCREVE_ESTATUS(nome, EstadoArquivo::Gerando);
    EstadoArquivo estado = EstadoArquivo::Gerado;

    // A check run writes nowhere: it counts what the file would hold.
    std::optional<ArquivoTexto> arquivo; // created (or emptied) once, written once
    if (!m_conferindo)
        arquivo.emplace(caminho);
    ArquivoConferido conferido;
    conferido.arquivo = nome;
    // The counts are taken before the file, so that later only this file's log errors and overflow
    // findings are collected.
    const int errosAntes = m_log.erros().registros();
    const qsizetype achadosAntes = m_achados.size();
    m_progresso.legenda = g.legenda;
    m_progresso.linhas = 0;
    avisaProgresso(true);

    bool vazio = true;
    Consulta q(m_conexao);
    if (abreConsulta(g, q)) {
        while (q.proximo()) {
            vazio = false;
            // Any row of a file with marcaExportar means the run has something to export, which
            // executa requires before it reports success.
            if (g.marcaExportar)
                ARQUIVOEXPORTAR = true;
            if (g.valida) {
                ValidacaoLinha v(*this, g.numero);
                g.valida(q, v);
                if (v.houveErro())
                    estado = EstadoArquivo::ComErros;
                // A discarded record is neither written nor counted, but an error it raised still
                // marks the file as ComErros.
                if (v.registroDescartado())
                    continue;
            }
            if (arquivo) {
                arquivo->escreveRegistro(MontaRegistro(g.layout, q), g.fimDeLinha);
            } else {
                const QString registro = registroConferido(g, q, conferido);
                ++conferido.registros;
                // The bytes are the record's characters plus two for the line end when the
                // generator writes one.
                conferido.bytes += registro.size() + (g.fimDeLinha ? 2 : 0);
            }
            ++m_progresso.linhas;
            avisaProgresso(false);
        }
        q.fecha();
        // depois runs only when the query was opened, after the last row, and can also mark the
        // file with errors.
        if (g.depois) {
            ValidacaoLinha v(*this, g.numero);
            g.depois(v);
            if (v.houveErro())
                estado = EstadoArquivo::ComErros;
        }
    }
    if (arquivo) {
        arquivo->fecha();
        // A file whose query returned no rows is Vazio, even when depois raised errors.
        ESCREVE_ESTATUS(nome, vazio ? EstadoArquivo::Vazio : estado);
    } else {
        // With no file on disk for ESCREVE_ESTATUS to count, the check run fills the current
        // status entry from its own counts.
        conferido.estado = conferido.registros == 0 ? EstadoArquivo::Vazio : estado;
        if (m_atual >= 0) {
            EntradaStatus &e = m_status[m_atual];
            e.estado = conferido.estado;
            if (conferido.registros > 0) {
                e.linhas = conferido.registros;
                e.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
                e.tamanho = tamanhoKb(conferido.bytes);
            }
        }
        m_conferidos.append(conferido);
        // The file's logged errors go before its overflows, as the log
        // reads them.
        const QList<Achado> excessos = m_achados.mid(achadosAntes);
        m_achados.resize(achadosAntes);
        achadosDoLog(errosAntes, nome);
        m_achados.append(excessos);
    }
    avisaProgresso(true);
    m_arquivoAtual.clear();

    // Parar is read only here, between files, after pending events had a chance to set it, so a
    // stop asked for mid-file lets that file finish.
    m_dialogo.processaEventos();
    if (Parar)
        throw AbortoSilencioso{};
}

QString ExportacaoSagres::registroConferido(const Gerador &g, const Consulta &linha, ArquivoConferido &arquivo)
{
    // The record number is one-based, because the caller adds this record to the count only after
    // building it.
    const qint64 numero = arquivo.registros + 1;
    return MontaRegistro(g.layout, linha, [&](int campo, const QString &valor, int largura) {
        // maiorExcesso keeps the largest length-minus-width seen across the file's records.
        const int excesso = int(valor.size()) - largura;
        arquivo.maiorExcesso = std::max(arquivo.maiorExcesso, excesso);
        Achado a;
        a.tipo = Achado::Tipo::Excesso;
        a.passo = g.numero;
        a.arquivo = arquivo.arquivo;
        a.titulo = QStringLiteral("CAMPO MAIOR QUE O LAYOUT");
        a.chave = QStringLiteral("REGISTRO %1, CAMPO %2").arg(numero).arg(campo);
        a.erro = QStringLiteral("O valor \"%1\" tem %2 caracteres e o campo %3 tem %4; o arquivo leva só os %4 primeiros.")
                     .arg(valor)
                     .arg(valor.size())
                     .arg(campo)
                     .arg(largura);
        a.solucao = QStringLiteral("ENCURTE O DADO NA ORIGEM PARA QUE O TRIBUNAL O RECEBA INTEIRO");
        m_achados.append(a);
    });
}

void ExportacaoSagres::achadosDoLog(int desde, const QString &arquivo)
{
    const PacoteDados &log = m_log.erros();
    // Converts every log row from index desde onward; the log's SEQ becomes the finding's step.
    for (int i = desde; i < log.registros(); ++i) {
        Achado a;
        a.tipo = Achado::Tipo::Erro;
        a.passo = log.texto(i, QStringLiteral("SEQ")).toInt();
        a.arquivo = arquivo;
        a.titulo = log.texto(i, QStringLiteral("TIPO"));
        a.chave = log.texto(i, QStringLiteral("ID"));
        a.erro = log.texto(i, QStringLiteral("ERRO"));
        a.solucao = log.texto(i, QStringLiteral("SOLUCAO"));
        m_achados.append(a);
    }
}

void ExportacaoSagres::avisaProgresso(bool forcar)
{
    if (!progresso)
        return;
    // Updates are throttled to one every 200 ms unless forced. Forced updates mark the start and
    // the end of each file.
    if (!forcar && m_relogio.isValid() && m_relogio.elapsed() < 200)
        return;
    m_relogio.start();
    progresso(m_progresso);
    m_dialogo.processaEventos();
}

// ---------------------------------------------------------------------------
// Talking to the person

// ---------------------------------------------------------------------------
// The run

ExportacaoSagres::Resultado ExportacaoSagres::executa(const OpcoesExportacao &op)
{
    opcoes = op;
    m_arquivoAtual.clear();
    try {
        VerificacoesExportacao verificacoes(m_conexao, m_conversa, opcoes);
        // A refusal by the checks ends the run before anything is prepared or written.
        if (!verificacoes.executa())
            return Resultado::Parada;
        opcoes = verificacoes.opcoes();
        m_execucao = verificacoes.estado();
        cdsElemXML = verificacoes.elementos();
        cdsXML_FONTE = verificacoes.fontes();
        prepara();
        m_dialogo.processaEventos();
        // A stop asked for during the checks or preparation ends the run before any file is
        // generated.
        if (Parar) {
            m_conversa.info(QStringLiteral("Operação Cancelada!!"));
            return Resultado::Parada;
        }
        gera();
    } catch (const AbortoSilencioso &) {
        m_dialogo.mensagem(QStringLiteral("Operação Cancelada pelo Usuário!"), QStringLiteral("Gerando Arquivo"),
                           Icone::Erro);
        return Resultado::Parada;
    }
    // Step 32.
    if (m_log.houveErro()) {
        m_conversa.aviso(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
              QStringLiteral("Resultado..."));
        resultadoJaneiro();
        return Resultado::ComErros;
    }
    if (!ARQUIVOEXPORTAR) {
        m_conversa.aviso(QStringLiteral("Nenhum Arquivo para Ser Exportado!"), QStringLiteral("Resultado"));
        resultadoJaneiro();
        return Resultado::Parada;
    }
    m_conversa.info(QStringLiteral("Arquivos Gerados Com Sucesso!"), QStringLiteral("Resultado..."));
    {
        Consulta q(m_conexao, QStringLiteral("SELECT TRAVADIARIO FROM CADCLI"));
        q.abre();
        const QDate trava = q.proximo() ? q.data(0) : QDate();
        q.fecha();
        // The diary lock is moved to the period's end only when none is set or it is not later
        // than that end; a later lock stays. The message shows the date with slashes in place of
        // dots.
        if (!trava.isValid() || trava <= DtFim()) {
            m_conexao.executa(QStringLiteral("update cadcli set travadiario = ") + sDtFim());
            QString data = sDtFim();
            m_conversa.info(QStringLiteral("Trava Diário adiciona com sucesso! Data(") + data.replace(QLatin1Char('.'), QLatin1Char('/'))
                 + QStringLiteral(")."));
        }
    }
    resultadoJaneiro();
    return Resultado::Sucesso;
}

ExportacaoSagres::Resultado ExportacaoSagres::confere(const OpcoesExportacao &op)
{
    opcoes = op;
    m_arquivoAtual.clear();
    m_achados.clear();
    m_conferidos.clear();
    ConversaConferencia conversa(m_dialogo, m_achados);
    // Everything the run writes to the database happens in the trial and is
    // rolled back at the end, whatever happens.
    Transacao ensaio(m_conexao);
    struct Fim
    {
        ExportacaoSagres &e;
        Transacao &ensaio;
        // Runs on every return and exception from confere. It detaches the trial, clears
        // m_conferindo and rolls back. A rollback failure is swallowed so that the destructor
        // never throws.
        ~Fim()
        {
            e.m_conexao.defineEnsaio(nullptr);
            e.m_conferindo = false;
            try {
                ensaio.rollback();
            } catch (...) {
            }
        }
    } fim{*this, ensaio};
    m_conexao.defineEnsaio(&ensaio);
    m_conferindo = true;

    VerificacoesExportacao verificacoes(m_conexao, conversa, opcoes);
    // A failure at a numbered step ends with a single finding naming that step. A failure reported
    // with step 0 goes on to generate with whatever options and state the checks left.
    const bool passou = verificacoes.executa(true);
    if (!passou && verificacoes.passoQueParou() > 0) {
        Achado a;
        a.passo = verificacoes.passoQueParou();
        a.titulo = QStringLiteral("Conferência interrompida");
        a.erro = QStringLiteral("A conferência parou na verificação %1: sem ela não há o que conferir. Corrija o que "
                                "ela diz e confira de novo.")
                     .arg(a.passo);
        m_achados.append(a);
        return Resultado::Parada;
    }
    opcoes = verificacoes.opcoes();
    m_execucao = verificacoes.estado();
    cdsElemXML = verificacoes.elementos();
    cdsXML_FONTE = verificacoes.fontes();
    try {
        prepara();
        gera();
    } catch (const AbortoSilencioso &) {
        return Resultado::Parada;
    }
    // Sucesso only when nothing at all was noted, including plain notices that the checks would
    // have shown.
    return m_achados.isEmpty() ? Resultado::Sucesso : Resultado::ComErros;
}

void ExportacaoSagres::resultadoJaneiro()
{
    // Only a January reference shows the two instructions.
    if (opcoes.referencia != u"01")
        return;
    m_conversa.info(QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!"),
         QStringLiteral("Instruções"));
    m_conversa.info(QStringLiteral("Após importar os arquivo referênte ao mês de Janeiro, será necessário fazer uma vinculação "
                        "manual dentro do SAGRES\rpara isso acesse o Cadastro de Contas Bancária do SAGRES localize a "
                        "Conta \"1 - Caixa\" que já vem pré cadastrada no SAGRES\re vincule relacionando com a nossa "
                        "conta contábil \"111210100000000 - CAIXA\", com mostra a imagem abaixo."),
         QStringLiteral("Configurando Conta Caixa no SAGRES"));
}

void ExportacaoSagres::verificaUnidades()
{
    VerificacoesExportacao verificacoes(m_conexao, m_conversa, opcoes);
    verificacoes.listaUnidadesRestos();
}

void ExportacaoSagres::prepara()
{
    // 25. January: every existing record counts as inserted on 1 January;
    // the five tables are stamped together or not at all.
    if (opcoes.referencia == u"01") {
        Transacao t(m_conexao);
        for (const char *tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_VORA"}) {
            // The stamp uses the run's year, for example '01.01.2015'.
            Consulta u(t, QStringLiteral("UPDATE %1 SET DT_INSERIR = '01.01.%2'").arg(QLatin1String(tabela), ano()));
            u.executa();
        }
        t.commit();
    }
    // 26. A fresh error log. The file keeps the previous run's log until
    // this run's is written whole (at its end).
    m_log.limpa();
    // 27.
    ARQUIVOEXPORTAR = false;
    m_status.clear();
    m_atual = -1;
    m_semGerador.clear();
    // 28.
    m_conexao.executa(QStringLiteral("update descon set CLASSPI = 1 where CLASSPI is null"));
    // 29. The prefix and the folder of the files come from the run's state.
    // What a run of the same files killed half-way left behind.
    for (const LinhaArquivo &l : m_conferindo ? QList<LinhaArquivo>() : m_tabela)
        ArquivoTexto::removeTemporario(CaminhoTXT() + l.arquivo);
}

void ExportacaoSagres::gera()
{
    // 31.
    const QList<LinhaArquivo> todas = m_tabela;
    // Reference "13" takes the six rows from index 42, the table's rows 43 to 48. Any other
    // reference takes the first 44 rows, so rows 43 and 44 belong to both.
    const QList<LinhaArquivo> linhas = opcoes.referencia == u"13" ? todas.mid(42, 6) : todas.mid(0, 44);
    m_progresso = ProgressoExportacao{};
    m_progresso.arquivos = int(linhas.size());
    try {
        for (const LinhaArquivo &l : linhas) {
            ++m_progresso.arquivo;
            // A row with no factory is listed in m_semGerador and counted in progress, but gets no
            // status entry.
            if (!l.fabrica) {
                m_semGerador << l.arquivo;
                continue;
            }
            executaGerador(l.gerador(*this));
        }
    } catch (...) {
        // The log keeps what was found up to the failure or the stop.
        try {
            if (!m_conferindo)
                m_log.grava();
        } catch (...) {
        }
        throw;
    }
    if (!m_conferindo)
        m_log.grava();
}

Relatorio ExportacaoSagres::relatorioErros() const
{
    Relatorio r;
    r.setTitulo(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
    r.adicionaSubtitulo(QStringLiteral("Referência: ") + opcoes.referenciaTexto);
    CabecalhoExportacao(m_conexao, r);
    // The report lists the log's errors under the run's title, reference and client header.
    m_log.preencheRelatorio(r);
    return r;
}
