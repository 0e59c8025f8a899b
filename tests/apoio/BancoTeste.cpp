#include "BancoTeste.h"

#include <QRegularExpression>

BancoTeste::BancoTeste(const QString &charset, const QString &nome)
{
    caminho = m_pasta.filePath(nome);
    conexao.parametros.banco = caminho;
    conexao.parametros.usuario = QStringLiteral("SYSDBA");
    conexao.parametros.charset = charset;
    conexao.criaBanco();
}

void BancoTeste::executa(const QString &script)
{
    static const QRegularExpression fim(QStringLiteral(";\\s*(\\n|$)"));
    for (const QString &comando : script.split(fim, Qt::SkipEmptyParts)) {
        if (!comando.trimmed().isEmpty())
            conexao.executa(comando);
    }
}
