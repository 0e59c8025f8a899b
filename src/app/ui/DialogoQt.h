#pragma once

#include "shell/Dialogo.h"

class QWidget;

// The desktop's answer to Dialogo: modal message boxes over the active window.
class DialogoQt : public Dialogo
{
public:
    using Dialogo::mensagem;
    void mensagem(const Caixa &caixa) override;
    bool pergunta(const QString &texto, const QString &titulo) override;
    int escolha(const QString &texto, const QString &titulo, const QStringList &botoes) override;
    void processaEventos() override;
    // Opens the report in the print preview, modal over the active window.
    void imprime(const Relatorio &relatorio) override;

    // The program is ending (a signal asked it to): nothing more waits for
    // the person. Messages go to standard error, questions and choices take
    // the answer of a box closed without a button (no; none), reports are
    // not shown.
    void encerrando() { m_encerrando = true; }

private:
    bool m_encerrando = false;
};
