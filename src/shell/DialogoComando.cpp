#include "shell/DialogoComando.h"

#include <QCoreApplication>

const QString DialogoComando::PREFIXO = QStringLiteral("lumar-cli: ");

void DialogoComando::mensagem(const Caixa &caixa)
{
    QString texto = caixa.texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_erro << PREFIXO << texto << '\n';
    m_erro.flush();
}

bool DialogoComando::pergunta(const QString &texto, const QString &titulo)
{
    mensagem(texto + QStringLiteral(" (não)"), titulo);
    return false;
}

int DialogoComando::escolha(const QString &texto, const QString &titulo, const QStringList &botoes)
{
    mensagem(texto + QStringLiteral(" (") + botoes.value(0) + u')', titulo);
    return 0;
}

void DialogoComando::processaEventos()
{
    QCoreApplication::processEvents();
}
