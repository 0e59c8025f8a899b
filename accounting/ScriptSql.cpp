#include "accounting/ScriptSql.h"

#include "shell/ConexaoFirebird.h"
#include "shell/ErroBanco.h"

#include <QFile>
#include <QRegularExpression>

QStringList ScriptSql::divide(const QString &script)
{
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            qsizetype fim = script.indexOf(c, i + 1);
            fim = fim < 0 ? n : fim + 1;
            atual += QStringView(script).mid(i, fim - i);
            i = fim;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            qsizetype fim = script.indexOf(u'\n', i);
            fim = fim < 0 ? n : fim;
            atual += QStringView(script).mid(i, fim - i);
            i = fim;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            qsizetype fim = script.indexOf(QLatin1String("*/"), i + 2);
            fim = fim < 0 ? n : fim + 2;
            atual += QStringView(script).mid(i, fim - i);
            i = fim;
        } else if (QStringView(script).mid(i).startsWith(terminador)) {
            const QString comando = atual.trimmed();
            atual.clear();
            i += terminador.size();
            // "SET TERM ^ ;" is ended by the terminator in force before it;
            // a comment may stand before it (one left on the line of the
            // statement before).
            static const QRegularExpression comentarios(QStringLiteral("^(\\s*--[^\\n]*(\\n|$))+"));
            const auto m = setTerm.match(QString(comando).remove(comentarios));
            if (m.hasMatch())
                terminador = m.captured(1);
            else if (!comando.isEmpty())
                comandos << comando;
        } else {
            atual += c;
            ++i;
        }
    }
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    return comandos;
}

void ScriptSql::executa(ConexaoFirebird &conexao, const QString &script)
{
    static const QRegularExpression ignorar(QStringLiteral("^(COMMIT( WORK)?|SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL)\\b.*)$"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    for (const QString &comando : divide(script)) {
        if (ignorar.match(comando).hasMatch())
            continue;
        try {
            conexao.executa(comando);
        } catch (const ErroBanco &e) {
            throw ErroBanco(e.mensagem() + QStringLiteral("\nNo comando:\n") + comando.left(300), e.codigo(),
                            e.codigos());
        }
    }
}

QString ScriptSql::recurso(const QString &nome)
{
    QFile f(QStringLiteral(":/accounting/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
