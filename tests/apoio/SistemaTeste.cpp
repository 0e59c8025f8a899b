#include "SistemaTeste.h"

#include "accounting/BancoContabil.h"
#include "pcasp/CriaPCASP.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Tdm.h"

#include <QDir>
#include <QFile>

SistemaTeste::SistemaTeste(int bancos, const QString &ano)
{
    // The programs assemble the PCASP engine at start-up; so does every test system.
    Tdm::defineFabricaPCASP(&CriaPCASP);
    QDir().mkpath(programa());
    escreveVora(QStringLiteral("Ano=%1\r\nCaminho_Base_Dados=%2\r\n").arg(ano, dados()));
    const int y = ano.toInt();
    if (bancos & Ano)
        criaBanco(dados() + QStringLiteral("ARQ%1/VORA%1.FDB").arg(y), y);
    if (bancos & Anterior)
        criaBanco(dados() + QStringLiteral("ARQ%1/VORA%1.FDB").arg(y - 1), y - 1);
    if (bancos & Pcasp)
        BancoContabil::cria(BancoContabil::Pcasp, pasta() + QStringLiteral("dados/VORA_8/TABDEF/TCE_PCASP.FDB"));
}

void SistemaTeste::escreveVora(const QString &linhas) const
{
    QFile f(programa() + QStringLiteral("VORA.INI"));
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[VORA]\r\n").toUtf8() + linhas.toUtf8());
}

void SistemaTeste::criaBanco(const QString &caminho, int ano)
{
    BancoContabil::cria(BancoContabil::Ano, caminho);
    ConexaoFirebird c;
    c.parametros.banco = caminho;
    c.parametros.usuario = QStringLiteral("SYSDBA");
    c.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, EST, BLOQBANCO) VALUES (1, ?, ?, 'PE', 'N')"),
              {QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QString::number(ano)});
}
