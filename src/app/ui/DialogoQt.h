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
};
