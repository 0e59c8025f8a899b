/*
 * Implements the desktop Dialogo with Qt boxes placed over the active window, after turning the
 * texts' carriage returns into newlines. Once encerrando() has set m_encerrando, every method
 * returns at once without waiting for input.
 */
#include "app/ui/DialogoQt.h"

#include "reports/ui/PreviaRelatorio.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

namespace {

QMessageBox::Icon icone(Icone i)
{
    switch (i) {
    case Icone::Informacao:
        return QMessageBox::Information;
    case Icone::Aviso:
        return QMessageBox::Warning;
    case Icone::Erro:
        return QMessageBox::Critical;
    case Icone::Pergunta:
        return QMessageBox::Question;
    case Icone::Nenhum:
        break;
    }
    // Nenhum and any value outside the listed cases reach this line, so the box shows no icon.
    return QMessageBox::NoIcon;
}

// The texts use "\r" for line breaks, as the accounting system writes them.
QString linhas(QString texto)
{
    // The "\r\n" pair is replaced first so it becomes one break, not two: "a\r\nb" gives "a\nb",
    // not "a\n\nb".
    return texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}

void DialogoQt::mensagem(const Caixa &caixa)
{
    if (m_encerrando) {
        QTextStream(stderr) << caixa.titulo << ": " << linhas(caixa.texto) << '\n';
        return;
    }
    QMessageBox caixaQt(icone(caixa.icone), caixa.titulo, linhas(caixa.texto), QMessageBox::Ok,
                        QApplication::activeWindow());
    caixaQt.exec();
}

bool DialogoQt::pergunta(const QString &texto, const QString &titulo)
{
    if (m_encerrando)
        return false;
    QMessageBox caixa(QMessageBox::Question, titulo, linhas(texto), QMessageBox::NoButton,
                      QApplication::activeWindow());
    QAbstractButton *sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    caixa.exec();
    // Closing the box without choosing Sim leaves clickedButton different from sim, so it counts
    // as no.
    return caixa.clickedButton() == sim;
}

int DialogoQt::escolha(const QString &texto, const QString &titulo, const QStringList &botoes)
{
    if (m_encerrando)
        return -1;
    QMessageBox caixa(QMessageBox::Question, titulo, linhas(texto), QMessageBox::NoButton, QApplication::activeWindow());
    QList<QAbstractButton *> criados;
    for (const QString &b : botoes)
        criados << caixa.addButton(b, QMessageBox::AcceptRole);
    caixa.exec();
    // Buttons are added in the order of botoes, so the result is a position in that list, or -1
    // when the clicked button is not one of them.
    return int(criados.indexOf(caixa.clickedButton()));
}

void DialogoQt::processaEventos()
{
    QApplication::processEvents();
}

void DialogoQt::imprime(const Relatorio &relatorio)
{
    if (m_encerrando)
        return;
    PreviaRelatorio::mostra(relatorio, QApplication::activeWindow());
}
