#include "SistemaTeste.h"

#include "shell/ConexaoFirebird.h"

#include <QDir>
#include <QFile>

SistemaTeste::SistemaTeste(int bancos, const QString &ano)
{
    QDir().mkpath(programa());
    escreveVora(QStringLiteral("Ano=%1\r\nCaminho_Base_Dados=%2\r\n").arg(ano, dados()));
    const int y = ano.toInt();
    if (bancos & Ano)
        criaBanco(dados() + QStringLiteral("ARQ%1/VORA%1.FDB").arg(y));
    if (bancos & Anterior)
        criaBanco(dados() + QStringLiteral("ARQ%1/VORA%1.FDB").arg(y - 1));
    if (bancos & Pcasp)
        criaBanco(pasta() + QStringLiteral("dados/VORA_8/TABDEF/TCE_PCASP.FDB"));
}

void SistemaTeste::escreveVora(const QString &linhas) const
{
    QFile f(programa() + QStringLiteral("VORA.INI"));
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[VORA]\r\n").toUtf8() + linhas.toUtf8());
}

void SistemaTeste::criaBanco(const QString &caminho)
{
    QDir().mkpath(caminho.left(caminho.lastIndexOf(QLatin1Char('/'))));
    ConexaoFirebird c;
    c.parametros.banco = caminho;
    c.parametros.usuario = QStringLiteral("SYSDBA");
    c.criaBanco();
    c.executa(QStringLiteral("CREATE TABLE CADCLI (CLNT1 VARCHAR(60), BLOQBANCO CHAR(1), BLOQNOME VARCHAR(30), "
                             "BLOQMSG VARCHAR(200))"));
    c.executa(QStringLiteral("INSERT INTO CADCLI VALUES (?, 'N', NULL, NULL)"),
              {QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO")});
}
