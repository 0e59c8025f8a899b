/*
 * Runs a check of one month's SAGRES export without a screen and prints what it found. executa
 * installs a DialogoLinhaComando that answers "continue" as the current dialogue. It fills
 * OpcoesExportacao from the Pedido, resolves the entity through PreparaEntidade and calls
 * ExportacaoSagres::confere. The findings and checked files are written as text, TSV or JSON, and
 * the run's result becomes the command's exit code. PreparaEntidade reads the entity's unit and
 * type from TABEMPRESA, and MensagemDeFalha words a failure, naming the file in progress.
 */
#include "sagres/ComandoConferencia.h"

#include "sagres/DialogoLinhaComando.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/SinalEncerramento.h"
#include "shell/Tdm.h"
#include "shell/TratamentoErro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRegularExpression>

bool PreparaEntidade(ConexaoFirebird &conexao, Dialogo &dialogo, OpcoesExportacao &opcoes, bool soEntidade,
                     const QString *unidade)
{
    // Only a code of one to nine digits is looked up, which keeps toLongLong within range. Any
    // other code, the empty one included, leaves opcoes as it is and returns true.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    if (digitos.match(opcoes.empresa).hasMatch()) {
        Consulta q(conexao, QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ?"));
        q.parametro(0, opcoes.empresa.toLongLong());
        q.abre();
        if (!q.proximo()) {
            q.fecha();
            dialogo.mensagem(QStringLiteral("Entidade Contábil ") + opcoes.empresa + QStringLiteral(" não encontrada!"),
                             QStringLiteral("Atenção"), Icone::Aviso);
            return false;
        }
        // A null court code clears opcoes.unidade rather than keeping the value it had before.
        opcoes.unidade = q.nulo(2) ? QString() : q.texto(2);
        // somentePrefeitura is set on every lookup. It is true only when soEntidade was asked and
        // the trimmed type is "1"; otherwise it is false.
        opcoes.somentePrefeitura = soEntidade && q.texto(3).trimmed() == u"1";
        q.fecha();
    }
    // An explicit unit replaces the one read from the entity, even when the entity code was not
    // looked up.
    if (unidade)
        opcoes.unidade = unidade->trimmed();
    return true;
}

QString MensagemDeFalha(const ExportacaoSagres &exportacao, const std::exception &erro, const QString &verbo)
{
    const RespostaExcecao classe = ClassificaExcecao(erro);
    // When ClassificaExcecao gives a message box, its text is used. Otherwise the exception's
    // what() text, read as UTF-8, is used.
    QString texto = classe.caixa ? classe.caixa->texto : QString::fromUtf8(erro.what());
    // The prefix is joined with "\r", which DialogoLinhaComando::textoImpresso turns into a line
    // break when the message is printed.
    if (!exportacao.arquivoAtual().isEmpty())
        texto = QStringLiteral("Falha ao ") + verbo + QStringLiteral(" o arquivo ") + exportacao.arquivoAtual()
                + QStringLiteral(":\r") + texto;
    return texto;
}

namespace ComandoConferencia {

namespace {

// Indexed by the month minus one, so "13" maps to the thirteenth name.
const QStringList MESES = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                           QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                           QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                           QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
                           QStringLiteral("Final Anual")};

// A message on one line: its line breaks and tabs as spaces.
QString umaLinha(QString texto)
{
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n\\t]+"));
    return texto.replace(quebras, QStringLiteral(" "));
}

QString grupo(const Achado &a)
{
    return a.arquivo.isEmpty() ? QStringLiteral("Verificações antes dos arquivos") : a.arquivo;
}

QString tipoTexto(Achado::Tipo tipo)
{
    switch (tipo) {
    case Achado::Tipo::Verificacao:
        return QStringLiteral("VERIFICAÇÃO");
    case Achado::Tipo::Erro:
        return QStringLiteral("ERRO");
    case Achado::Tipo::Excesso:
        return QStringLiteral("EXCESSO");
    }
    return QString();
}

} // namespace

void imprimeTexto(const ExportacaoSagres &e, QTextStream &saida)
{
    QString atual;
    bool primeiro = true;
    for (const Achado &a : e.achados()) {
        // A header is printed each time the group changes from the previous finding's group, so
        // findings stay grouped only as long as they arrive in file order.
        if (primeiro || grupo(a) != atual) {
            atual = grupo(a);
            if (!primeiro)
                saida << '\n';
            saida << "== " << atual << " ==\n";
            primeiro = false;
        }
        // A verification finding prints its step and a message that may span several lines.
        // Continuation lines are indented four spaces so they stay under their heading. Every
        // other kind prints as one tab-separated line, with its breaks flattened by umaLinha.
        if (a.tipo == Achado::Tipo::Verificacao) {
            saida << '[' << a.passo << "] " << a.titulo << ": "
                  << DialogoLinhaComando::textoImpresso(a.erro).replace(QLatin1Char('\n'), QStringLiteral("\n    "))
                  << '\n';
            if (!a.solucao.isEmpty())
                saida << "    " << a.solucao << '\n';
        } else {
            saida << tipoTexto(a.tipo) << '\t' << a.titulo << '\t' << a.chave << '\t' << umaLinha(a.erro) << '\t'
                  << umaLinha(a.solucao) << '\n';
        }
    }
    // The blank line separating the file list from the findings is printed only when findings were
    // printed.
    if (!e.arquivosConferidos().isEmpty()) {
        if (!primeiro)
            saida << '\n';
        saida << "== Arquivos ==\n";
        for (const ArquivoConferido &f : e.arquivosConferidos())
            saida << TextoEstado(f.estado) << '\t' << f.registros << " registros\t" << f.bytes << " bytes\t"
                  << f.arquivo << '\n';
    }
    saida.flush();
}

// Each line starts with its record kind, ACHADO or ARQUIVO, so both tables can be split out of one
// stream. Text fields are flattened so that each record stays on one line.
void imprimeTsv(const ExportacaoSagres &e, QTextStream &saida)
{
    for (const Achado &a : e.achados())
        saida << "ACHADO\t" << TextoTipoAchado(a.tipo) << '\t' << a.passo << '\t' << a.arquivo << '\t'
              << umaLinha(a.titulo) << '\t' << umaLinha(a.chave) << '\t' << umaLinha(a.erro) << '\t'
              << umaLinha(a.solucao) << '\n';
    for (const ArquivoConferido &f : e.arquivosConferidos())
        saida << "ARQUIVO\t" << TextoEstado(f.estado) << '\t' << f.registros << '\t' << f.bytes << '\t'
              << f.maiorExcesso << '\t' << f.arquivo << '\n';
    saida.flush();
}

QByteArray json(const ExportacaoSagres &e, ExportacaoSagres::Resultado resultado)
{
    QJsonArray achados;
    for (const Achado &a : e.achados())
        achados.append(QJsonObject{{QStringLiteral("tipo"), TextoTipoAchado(a.tipo)},
                                   {QStringLiteral("passo"), a.passo},
                                   {QStringLiteral("arquivo"), a.arquivo},
                                   {QStringLiteral("titulo"), a.titulo},
                                   {QStringLiteral("chave"), a.chave},
                                   {QStringLiteral("erro"), a.erro},
                                   {QStringLiteral("solucao"), a.solucao}});
    QJsonArray arquivos;
    for (const ArquivoConferido &f : e.arquivosConferidos())
        arquivos.append(QJsonObject{{QStringLiteral("arquivo"), f.arquivo},
                                    {QStringLiteral("estado"), TextoEstado(f.estado)},
                                    {QStringLiteral("registros"), f.registros},
                                    {QStringLiteral("bytes"), f.bytes},
                                    {QStringLiteral("maiorExcesso"), f.maiorExcesso}});
    // Sucesso and ComErros have their own labels; any other result is labelled "interrompida".
    const char *nome = resultado == ExportacaoSagres::Resultado::Sucesso    ? "nada encontrado"
                       : resultado == ExportacaoSagres::Resultado::ComErros ? "com achados"
                                                                            : "interrompida";
    return QJsonDocument(QJsonObject{{QStringLiteral("resultado"), QString::fromLatin1(nome)},
                                     {QStringLiteral("achados"), achados},
                                     {QStringLiteral("arquivos"), arquivos}})
        .toJson(QJsonDocument::Indented);
}

int executa(const Pedido &pedido, QTextStream &saida)
{
    // Messages outside the findings (an entity that does not exist, a
    // failure) go to standard error; the run asks nothing.
    DialogoLinhaComando dialogo(DialogoLinhaComando::Resposta::Continuar);
    // Desinstala is declared after dialogo, so it is destroyed first. This clears the installed
    // pointer on every return or exception while the object it points to still exists.
    Dialogo::instala(&dialogo);
    struct Desinstala
    {
        ~Desinstala() { Dialogo::instala(nullptr); }
    } desinstala;

    OpcoesExportacao opcoes;
    opcoes.referencia = pedido.mes;
    // value() gives an empty name for an index out of range. For example, "03" gives "03 - Março",
    // while a month that is not 1 to 13 gives just "NN - ".
    opcoes.referenciaTexto = pedido.mes + QStringLiteral(" - ") + MESES.value(pedido.mes.toInt() - 1);
    opcoes.aplicaReferencia(pedido.mes);
    opcoes.empresa = pedido.entidade.trimmed();

    // dm and exportacao live outside the try, so the catch can still read
    // exportacao.arquivoAtual() for the failure message.
    Tdm dm;
    ExportacaoSagres exportacao(dm.Conexao, dialogo);
    try {
        dm.DataModuleCreate();
        SinalEncerramento sinais;
        // While sinais lives, its recebido signal calls exportacao.para(). The run reaches that
        // slot when DialogoLinhaComando::processaEventos lets the event loop through.
        QObject::connect(&sinais, &SinalEncerramento::recebido, [&exportacao] { exportacao.para(); });
        // An empty unit is passed as null, so the unit read from the entity is kept.
        if (!PreparaEntidade(dm.Conexao, dialogo, opcoes, pedido.soEntidade,
                             pedido.unidade.isEmpty() ? nullptr : &pedido.unidade))
            return Recusado;
        const ExportacaoSagres::Resultado r = exportacao.confere(opcoes);
        if (pedido.formato == u"json")
            saida << QString::fromUtf8(json(exportacao, r));
        else if (pedido.formato == u"tsv")
            imprimeTsv(exportacao, saida);
        else
            imprimeTexto(exportacao, saida);
        // Output is flushed before the exit code is chosen, so everything printed is on the stream
        // when the command ends.
        saida.flush();
        // The exit codes are 0 when nothing was found, 1 when there are findings, 2 when the run
        // stopped or was refused, and 3 on failure.
        switch (r) {
        case ExportacaoSagres::Resultado::Sucesso:
            return NadaEncontrado;
        case ExportacaoSagres::Resultado::ComErros:
            return ComAchados;
        case ExportacaoSagres::Resultado::Parada:
            return Recusado;
        }
        return Recusado;
    } catch (const EncerrarPrograma &) {
        return Falha;
    } catch (const std::exception &e) {
        dialogo.mensagem(MensagemDeFalha(exportacao, e, QStringLiteral("conferir")), QStringLiteral("Erro"), Icone::Erro);
        return Falha;
    }
}

} // namespace ComandoConferencia
