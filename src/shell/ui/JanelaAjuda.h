#pragma once

#include <QWidget>

class QTextBrowser;

// The help viewer: the help pages (Ajuda) in a window of their own, with
// back, forward and the main topic. One viewer serves the whole program.
class JanelaAjuda : public QWidget
{
    Q_OBJECT
public:
    explicit JanelaAjuda(QWidget *pai = nullptr);

    void mostra(const QString &arquivo);
    QTextBrowser *navegador() const { return m_navegador; }

    // The viewer in use; null before the first help page is opened.
    static JanelaAjuda *atual();

private:
    QTextBrowser *m_navegador;
};

// Opens the help at a topic ("::/IDH_Topic40.htm") in the viewer. When the
// help or the topic's page is missing, the warning "Arquivo de Ajuda" tells
// the person to update the help.
void AbreAjuda(const QString &topico);

// F1 anywhere in the window opens the topic of the window class `classe`
// (Ajuda::topico).
void AjudaNoF1(QWidget *janela, const QString &classe);
