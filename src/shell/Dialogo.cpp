#include "shell/Dialogo.h"

#include <QTextStream>

namespace {

class DialogoPadrao : public Dialogo
{
public:
    using Dialogo::mensagem;
    void mensagem(const Caixa &caixa) override
    {
        QTextStream erro(stderr);
        QString texto = caixa.texto;
        texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        erro << caixa.titulo << ": " << texto << Qt::endl;
    }
    bool pergunta(const QString &texto, const QString &titulo) override
    {
        mensagem(Caixa{texto, titulo, Icone::Pergunta});
        return true;
    }
    int escolha(const QString &texto, const QString &titulo, const QStringList &) override
    {
        mensagem(Caixa{texto, titulo, Icone::Pergunta});
        return 0;
    }
};

DialogoPadrao g_padrao;
Dialogo *g_atual = nullptr;

}

Dialogo &Dialogo::atual()
{
    return g_atual ? *g_atual : g_padrao;
}

void Dialogo::instala(Dialogo *dialogo)
{
    g_atual = dialogo;
}
