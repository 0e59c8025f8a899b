#pragma once

#include "reports/Relatorio.h"
#include "shell/Dialogo.h"

#include <QList>

// Records every message, question and choice; answers from a script given in
// advance (questions: yes/no in order; choices: the index of the button).
class DialogoGravador : public Dialogo
{
public:
    struct Registro
    {
        enum Tipo { Mensagem, Pergunta, Escolha } tipo;
        Caixa caixa;
        QStringList botoes;
    };

    DialogoGravador() { Dialogo::instala(this); }
    ~DialogoGravador() override { Dialogo::instala(nullptr); }

    using Dialogo::mensagem;
    void mensagem(const Caixa &caixa) override { registros.append({Registro::Mensagem, caixa, {}}); }
    bool pergunta(const QString &texto, const QString &titulo) override
    {
        registros.append({Registro::Pergunta, Caixa{texto, titulo, Icone::Pergunta}, {}});
        return respostas.isEmpty() ? false : respostas.takeFirst() != 0;
    }
    int escolha(const QString &texto, const QString &titulo, const QStringList &botoes) override
    {
        registros.append({Registro::Escolha, Caixa{texto, titulo, Icone::Pergunta}, botoes});
        return respostas.isEmpty() ? 0 : respostas.takeFirst();
    }

    // Keeps a copy of every report sent to print.
    void imprime(const Relatorio &relatorio) override { relatorios.append(relatorio); }

    QStringList textos() const
    {
        QStringList t;
        for (const auto &r : registros)
            t << r.caixa.texto;
        return t;
    }

    QList<Registro> registros;
    QList<int> respostas;
    QList<Relatorio> relatorios;
};
