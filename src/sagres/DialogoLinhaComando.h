#pragma once

#include "sagres/ExportacaoSagres.h"
#include "shell/Dialogo.h"

#include <QTextStream>

// The person's side of a run without a screen: every message goes to standard
// error with its caption; a question is answered by the run's --answer
// ("stop" takes the answer that ends the run, "continue" the one that goes
// on) and the answer given is printed after it. Reports sent to print are
// named only.
class DialogoLinhaComando : public Dialogo, public RespostaQuePara
{
public:
    enum class Resposta { Parar, Continuar };

    explicit DialogoLinhaComando(Resposta resposta, FILE *destino = stderr);

    using Dialogo::mensagem;
    void mensagem(const Caixa &caixa) override;
    bool pergunta(const QString &texto, const QString &titulo) override;
    int escolha(const QString &texto, const QString &titulo, const QStringList &botoes) override;
    void imprime(const Relatorio &relatorio) override;
    // Runs what the event loop has pending (a Ctrl-C turned into a stop
    // request), as the window lets "Cancelar" through.
    void processaEventos() override;
    void proximaRespostaQuePara(int resposta) override { m_quePara = resposta; }

    // A message's text as printed: "\r\n" and "\r" become line breaks.
    static QString textoImpresso(const QString &texto);

private:
    QTextStream m_saida;
    Resposta m_resposta;
    int m_quePara = -1;
};
