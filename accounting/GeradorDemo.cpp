#include "accounting/GeradorDemo.h"

#include "accounting/BancoContabil.h"
#include "accounting/TabelasTribunal.h"
#include "shell/ErroLumar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void avisa(const OpcoesDemo &o, const QString &passo)
{
    if (o.progresso)
        o.progresso(passo);
}

void escreveVora(const QString &pasta, int ano)
{
    QFile f(pasta + QStringLiteral("VORA.INI"));
    if (!f.open(QIODevice::WriteOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo: ") + f.fileName(), f.fileName());
    const QString texto = QStringLiteral("[VORA]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\nSO_Servidor=LINUX\r\n\r\n"
                                         "[TCEPE_2014]\r\nBLOCO_NOTAS=\r\n")
                              .arg(ano)
                              .arg(pasta);
    f.write(texto.toUtf8());
}

}

void GeradorDemo::gera(const OpcoesDemo &o)
{
    const QString pasta = QDir(o.pasta).absolutePath() + QLatin1Char('/');
    if (QFileInfo::exists(pasta)) {
        if (!o.forcar)
            throw ErroArquivo(QStringLiteral("A pasta %1 já existe. Use --force para substituí-la.").arg(pasta), pasta);
        if (!QDir(pasta).removeRecursively())
            throw ErroArquivo(QStringLiteral("Não foi possível apagar a pasta: ") + pasta, pasta);
    }
    if (!QDir().mkpath(pasta + QStringLiteral("RTM")))
        throw ErroArquivo(QStringLiteral("Não é possível criar o diretório: ") + pasta, pasta);

    avisa(o, QStringLiteral("VORA.INI"));
    escreveVora(pasta, o.ano);
    avisa(o, QStringLiteral("TABDEF"));
    BancoContabil::cria(BancoContabil::Pcasp, pasta + QStringLiteral("TABDEF/TCE_PCASP.FDB"));
    TabelasTribunal::grava(pasta + QStringLiteral("TABDEF"));
    for (int ano : {o.ano - 1, o.ano}) {
        avisa(o, QStringLiteral("ARQ%1/VORA%1.FDB").arg(ano));
        BancoContabil::cria(BancoContabil::Ano, pasta + QStringLiteral("ARQ%1/VORA%1.FDB").arg(ano));
    }
}
