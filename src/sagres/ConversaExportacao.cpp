/*
 * Forwards the export's conversation to the dialogue, giving each kind of message its icon. Before
 * each question or choice, a dialogue that also implements RespostaQuePara is told which answer
 * stops the run. CabecalhoExportacao adds the client's header from CADCLI.
 */
#include "sagres/ConversaExportacao.h"

#include "reports/Relatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"

bool ConversaExportacao::pergunta(const QString &texto, const QString &titulo, bool simPara)
{
    // Yes maps to 1 and no to 0, the values DialogoLinhaComando::pergunta compares its hint
    // against.
    if (auto *r = dynamic_cast<RespostaQuePara *>(&m_dialogo))
        r->proximaRespostaQuePara(simPara ? 1 : 0);
    return m_dialogo.pergunta(texto, titulo);
}

int ConversaExportacao::escolha(const QString &texto, const QString &titulo, const QStringList &botoes, int quePara)
{
    if (auto *r = dynamic_cast<RespostaQuePara *>(&m_dialogo))
        r->proximaRespostaQuePara(quePara);
    return m_dialogo.escolha(texto, titulo, botoes);
}

void ConversaExportacao::aviso(const QString &texto, const QString &titulo)
{
    m_dialogo.mensagem(texto, titulo, Icone::Aviso);
}

void ConversaExportacao::info(const QString &texto, const QString &titulo)
{
    m_dialogo.mensagem(texto, titulo, Icone::Informacao);
}

void ConversaExportacao::erro(const QString &texto, const QString &titulo)
{
    m_dialogo.mensagem(texto, titulo, Icone::Erro);
}

void ConversaExportacao::imprime(const Relatorio &relatorio)
{
    m_dialogo.imprime(relatorio);
}

void CabecalhoExportacao(ConexaoFirebird &conexao, Relatorio &r)
{
    Consulta q(conexao, QStringLiteral("SELECT MEXER, CLNT1, ENDERE, CGC FROM CADCLI"));
    q.abre();
    // Only the first CADCLI row is used; with no row, the report gets no client header.
    if (q.proximo())
        r.adicionaCabecalhoCliente(q.texto(0), q.texto(1), q.texto(2), q.texto(3));
    q.fecha();
}
