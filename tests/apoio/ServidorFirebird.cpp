#include "ServidorFirebird.h"

#include "shell/ConexaoFirebird.h"
#include "shell/ErroBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

const QString RAIZ_FIREBIRD = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString SEGURANCA = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
const QString BINARIO = QStringLiteral("/usr/sbin/firebird");

}

ServidorFirebird::ServidorFirebird()
{
    m_iniciado = prepara();
}

ServidorFirebird::~ServidorFirebird()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(2000);
        }
    }
}

QString ServidorFirebird::endereco() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_porta);
}

bool ServidorFirebird::prepara()
{
    const QString raiz = m_raiz.path();
    for (const char *nome : {"plugins", "firebird.msg", "UDF"})
        QFile::link(RAIZ_FIREBIRD + QLatin1Char('/') + QLatin1String(nome), raiz + QLatin1Char('/') + QLatin1String(nome));
    // The server refuses a character-set module reached through a link: copy it.
    QDir(raiz).mkdir(QStringLiteral("intl"));
    for (const char *nome : {"fbintl.conf", "libfbintl.so"})
        QFile::copy(RAIZ_FIREBIRD + QStringLiteral("/intl/") + QLatin1String(nome),
                    raiz + QStringLiteral("/intl/") + QLatin1String(nome));
    QFile::copy(RAIZ_FIREBIRD + QStringLiteral("/plugins.conf"), raiz + QStringLiteral("/plugins.conf"));
    const QString seguranca = raiz + QStringLiteral("/security3.fdb");
    if (!QFile::copy(SEGURANCA, seguranca)) {
        m_erro = QStringLiteral("sem ") + SEGURANCA;
        return false;
    }
    QFile::setPermissions(seguranca, QFile::ReadOwner | QFile::WriteOwner);
    QFile(raiz + QStringLiteral("/databases.conf")).open(QIODevice::WriteOnly);

    m_porta = 30000 + int(QCoreApplication::applicationPid() % 20000);
    QFile conf(raiz + QStringLiteral("/firebird.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n"
                              "ServerMode = Super\nIpcName = lumar_teste_%1\nAuthServer = Srp\nUserManager = Srp\n")
                   .arg(m_porta)
                   .arg(seguranca)
                   .toUtf8());
    conf.close();

    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("FIREBIRD"), raiz);
    amb.insert(QStringLiteral("FIREBIRD_LOCK"), raiz + QStringLiteral("/lock"));

    // The password of SYSDBA in our own copy of the security database.
    QProcess isql;
    isql.setProcessEnvironment(amb);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), usuario(), seguranca});
    isql.write(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'; COMMIT; QUIT;\n").arg(usuario(), senha()).toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(20000) || isql.exitCode() != 0) {
        m_erro = QStringLiteral("isql-fb: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        return false;
    }

    m_processo.setProcessEnvironment(amb);
    m_processo.setProcessChannelMode(QProcess::ForwardedChannels);
    m_processo.start(BINARIO, {});
    if (!m_processo.waitForStarted(5000)) {
        m_erro = m_processo.errorString();
        return false;
    }
    // Ready when a connection gets past the network to the security check.
    for (int i = 0; i < 100; ++i) {
        ConexaoFirebird c;
        c.parametros.banco = endereco() + QStringLiteral(":/nao/existe.fdb");
        c.parametros.usuario = usuario();
        c.parametros.senha = senha();
        try {
            c.conecta();
        } catch (const ErroBanco &e) {
            if (e.contem(335544344)) // I/O error on the file: the server answered
                return true;
        }
        QThread::msleep(100);
    }
    m_erro = QStringLiteral("o servidor não respondeu na porta %1").arg(m_porta);
    return false;
}
