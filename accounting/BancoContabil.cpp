#include "accounting/BancoContabil.h"

#include "accounting/ScriptSql.h"
#include "shell/ConexaoFirebird.h"
#include "shell/ErroLumar.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QStringList scripts(BancoContabil::Tipo tipo)
{
    if (tipo == BancoContabil::Pcasp)
        return {ScriptSql::recurso(QStringLiteral("sql/pcasp.sql"))};
    QString ano = ScriptSql::recurso(QStringLiteral("sql/ano.sql"));
    if (tipo == BancoContabil::AnoNomeado)
        ano = BancoContabil::semProprios(ano);
    return {ano, ScriptSql::recurso(QStringLiteral("sql/procedimentos.sql"))};
}

void criaDoZero(BancoContabil::Tipo tipo, const QString &caminho)
{
    ConexaoFirebird c;
    c.parametros.banco = caminho;
    c.parametros.usuario = QStringLiteral("SYSDBA");
    c.parametros.charset = QStringLiteral("WIN1252");
    c.criaBanco();
    for (const QString &s : scripts(tipo))
        ScriptSql::executa(c, s);
    c.desconecta();
}

// A made database, kept in the temporary folder under the hash of its
// scripts; made again when the scripts change.
QString modelo(BancoContabil::Tipo tipo)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &s : scripts(tipo))
        hash.addData(s.toUtf8());
    const QString pasta = QDir::tempPath() + QStringLiteral("/lumar-modelos/");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".FDB");
    if (QFileInfo::exists(arquivo))
        return arquivo;
    // Made under a name of this process, then renamed: two test programs
    // running at once never see a half-made model.
    const QString temporario = arquivo + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(temporario);
    criaDoZero(tipo, temporario);
    if (!QFile::rename(temporario, arquivo))
        QFile::remove(temporario); // another process made it first
    return arquivo;
}

}

QString BancoContabil::semProprios(const QString &script)
{
    static const QRegularExpression proprio(QStringLiteral("^[^\\n]*--\\s*proprio[ \\t]*(\\n|$)"),
                                            QRegularExpression::MultilineOption);
    // A table's last column or constraint may have gone: its list then
    // ends with a comma.
    static const QRegularExpression virgula(QStringLiteral(",(\\s*\\n\\s*\\);)"));
    return QString(script).remove(proprio).replace(virgula, QStringLiteral("\\1"));
}

void BancoContabil::cria(Tipo tipo, const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile::remove(caminho);
    const QString origem = modelo(tipo);
    if (!QFile::copy(origem, caminho))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o banco de dados: ") + caminho, caminho);
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}
