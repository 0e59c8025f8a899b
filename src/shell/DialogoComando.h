#pragma once

#include "shell/Dialogo.h"

#include <QTextStream>

// The person's side of a command-line run that asks nothing: every message
// goes to `erro` after "lumar-cli: ", its line breaks as new lines; a
// question is answered "no" and a choice takes its first button, and the
// answer is printed after the text. The event loop runs when the run lets
// events through, so that Ctrl-C and SIGTERM reach it.
class DialogoComando : public Dialogo
{
public:
    static const QString PREFIXO; // "lumar-cli: "

    explicit DialogoComando(QTextStream &erro) : m_erro(erro) {}

    using Dialogo::mensagem;
    void mensagem(const Caixa &caixa) override;
    bool pergunta(const QString &texto, const QString &titulo) override;
    int escolha(const QString &texto, const QString &titulo, const QStringList &botoes) override;
    void processaEventos() override;

private:
    QTextStream &m_erro;
};
