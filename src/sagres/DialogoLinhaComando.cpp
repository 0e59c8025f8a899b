/*
 * Answers the export's dialogue in a run without a screen. Each message, question and answer is
 * written to the stream it was given, standard error by default. The hint from
 * proximaRespostaQuePara decides one answer and is consumed by it.
 */
#include "sagres/DialogoLinhaComando.h"

#include "reports/Relatorio.h"

#include <QCoreApplication>

DialogoLinhaComando::DialogoLinhaComando(Resposta resposta, FILE *destino) : m_saida(destino), m_resposta(resposta)
{
}

QString DialogoLinhaComando::textoImpresso(const QString &texto)
{
    QString t = texto;
    // "\r\n" is replaced first so it becomes one break rather than two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void DialogoLinhaComando::mensagem(const Caixa &caixa)
{
    m_saida << "[" << caixa.titulo << "] " << textoImpresso(caixa.texto) << "\n";
    m_saida.flush();
}

bool DialogoLinhaComando::pergunta(const QString &texto, const QString &titulo)
{
    // Without a hint from the run, "stop" answers no (the safer answer of a
    // "continue anyway?" question).
    const int quePara = m_quePara < 0 ? 0 : m_quePara;
    // The hint is reset so that it never carries over to a later question that got no hint.
    m_quePara = -1;
    // With Parar and a hint of 1 (yes stops the run), the answer is yes; with Continuar the same
    // hint gives no. Without a hint, quePara is 0, so Parar answers no and Continuar answers yes.
    const bool sim = m_resposta == Resposta::Parar ? quePara == 1 : quePara != 1;
    m_saida << "[" << titulo << "] " << textoImpresso(texto) << "\n"
            << "Resposta: " << (sim ? "Sim" : "Não") << "\n";
    m_saida.flush();
    return sim;
}

int DialogoLinhaComando::escolha(const QString &texto, const QString &titulo, const QStringList &botoes)
{
    const int quePara = m_quePara < 0 ? 0 : m_quePara;
    m_quePara = -1;
    int indice = quePara;
    // With Continuar, the answer is a button other than the stopping one: 1 when button 0 stops,
    // otherwise 0. With a single button, the stopping index is kept.
    if (m_resposta == Resposta::Continuar && botoes.size() > 1)
        indice = quePara == 0 ? 1 : 0;
    QString botao = botoes.value(indice);
    // Ampersand accelerator marks are removed before printing.
    botao.remove(QLatin1Char('&'));
    m_saida << "[" << titulo << "] " << textoImpresso(texto) << "\n"
            << "Resposta: " << botao << "\n";
    m_saida.flush();
    return indice;
}

void DialogoLinhaComando::processaEventos()
{
    QCoreApplication::processEvents();
}

void DialogoLinhaComando::imprime(const Relatorio &relatorio)
{
    m_saida << "Relatório: " << relatorio.titulo() << "\n";
    m_saida.flush();
}
