#pragma once

#include <QString>
#include <QStringList>

class Relatorio;

// What the program says to the person, as a window would show it.
enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

struct Caixa
{
    QString texto;
    QString titulo;
    Icone icone = Icone::Informacao;

    bool operator==(const Caixa &) const = default;
};

// Core never opens a window: it talks to the person through this interface.
// The desktop answers with dialogs, the command line with standard error and
// its --answer option, the tests with a recorder that checks every text.
class Dialogo
{
public:
    virtual ~Dialogo() = default;

    virtual void mensagem(const Caixa &caixa) = 0;
    // A question with the answers yes and no.
    virtual bool pergunta(const QString &texto, const QString &titulo) = 0;
    // A choice between named buttons; returns the index of the one pressed.
    virtual int escolha(const QString &texto, const QString &titulo, const QStringList &botoes) = 0;
    // Lets pending window messages through during long work (repaint, stop button).
    virtual void processaEventos() {}
    // Shows a report in the preview for printing; without a screen to show
    // it on, nothing happens.
    virtual void imprime(const Relatorio &relatorio) { Q_UNUSED(relatorio); }

    void mensagem(const QString &texto, const QString &titulo, Icone icone = Icone::Informacao)
    {
        mensagem(Caixa{texto, titulo, icone});
    }

    // The one the program uses now. Never null: before a program installs its
    // own, messages go to standard error and questions take their first answer.
    static Dialogo &atual();
    static void instala(Dialogo *dialogo);
};
