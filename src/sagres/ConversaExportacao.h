#pragma once

#include <QString>
#include <QStringList>

class ConexaoFirebird;
class Dialogo;
class Relatorio;

// One answer that ends the run; a command line uses it to answer "stop" or
// "continue" without knowing each question. The run tells the dialogue
// before every question or choice, when the dialogue implements this.
class RespostaQuePara
{
public:
    virtual ~RespostaQuePara() = default;
    // For a yes/no question: 1 = yes, 0 = no; for a choice: the button index.
    virtual void proximaRespostaQuePara(int resposta) = 0;
};

// How the export's checks and its run talk to the person: messages,
// questions, choices and printed lists, through the dialogue. A check run
// puts another in its place, which notes what would have been said.
class ConversaExportacao
{
public:
    explicit ConversaExportacao(Dialogo &dialogo) : m_dialogo(dialogo) {}
    virtual ~ConversaExportacao() = default;

    // `simPara`: answering "yes" stops the run.
    virtual bool pergunta(const QString &texto, const QString &titulo, bool simPara);
    // `quePara`: the index of the button that stops the run.
    virtual int escolha(const QString &texto, const QString &titulo, const QStringList &botoes, int quePara);
    virtual void aviso(const QString &texto, const QString &titulo = QStringLiteral("Atenção"));
    virtual void info(const QString &texto, const QString &titulo = QStringLiteral("Atenção"));
    virtual void erro(const QString &texto, const QString &titulo);
    virtual void imprime(const Relatorio &relatorio);
    Dialogo &dialogo() const { return m_dialogo; }

    // The check being run (1 to 24), 0 outside the checks.
    int passo = 0;

private:
    Dialogo &m_dialogo;
};

// The client's header (year, name, address, CNPJ) of the lists the export
// prints.
void CabecalhoExportacao(ConexaoFirebird &conexao, Relatorio &relatorio);
