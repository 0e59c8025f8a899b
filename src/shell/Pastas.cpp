#include "shell/Pastas.h"

#include "shell/ArquivoIni.h"
#include "shell/ErroLumar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString g_pastaPrograma;

QString comSeparador(QString pasta, QChar sep)
{
    if (!pasta.endsWith(sep))
        pasta += sep;
    return pasta;
}

void criaPasta(const QString &pasta, bool comPais)
{
    if (QFileInfo(pasta).isDir())
        return;
    QDir d;
    const bool ok = comPais ? d.mkpath(pasta) : d.mkdir(pasta);
    if (!ok)
        throw ErroArquivo(QStringLiteral("Não é possível criar o diretório: ") + pasta, pasta);
}

}

ChavesVora ChavesVora::le(const ArquivoIni &vora)
{
    const QString s = QStringLiteral("VORA");
    ChavesVora c;
    c.ano = vora.valor(s, QStringLiteral("Ano"));
    c.servidor = vora.valor(s, QStringLiteral("Servidor"));
    c.servidorTabdef = vora.valor(s, QStringLiteral("ServidorTABDEF"));
    c.soServidor = vora.valor(s, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    c.caminhoBaseDados = vora.valor(s, QStringLiteral("Caminho_Base_Dados"));
    c.diretorioServidor = vora.valor(s, QStringLiteral("Diretorio_Servidor"));
    c.caminhoBaseDadosTabdef = vora.valor(s, QStringLiteral("Caminho_Base_Dados_TABDEF"));
    c.diretorioServidorTabdef = vora.valor(s, QStringLiteral("Diretorio_Servidor_TABDEF"));
    return c;
}

ResolvedorPastas::ResolvedorPastas(ChavesVora chaves, QChar separadorLocal)
    : m_chaves(std::move(chaves)), m_sep(separadorLocal)
{
    if (m_chaves.diretorioServidorTabdef.trimmed().isEmpty())
        m_chaves.diretorioServidorTabdef = m_chaves.diretorioServidor;
    if (m_chaves.caminhoBaseDadosTabdef.isEmpty())
        m_chaves.caminhoBaseDadosTabdef = cortaAposVora8(m_chaves.caminhoBaseDados);
    if (m_chaves.servidorTabdef.isEmpty())
        m_chaves.servidorTabdef = m_chaves.servidor;
}

QString ResolvedorPastas::cortaAposVora8(const QString &valor)
{
    const qsizetype i = valor.indexOf(QLatin1String("VORA_8"), 0, Qt::CaseInsensitive);
    if (i < 0)
        return valor;
    return valor.left(i) + QLatin1String("VORA_8");
}

QString ResolvedorPastas::anoMenos(const QString &tipo, int prefixo) const
{
    const QString resto = tipo.mid(prefixo);
    bool okN = true;
    const int n = resto.isEmpty() ? 1 : resto.toInt(&okN);
    bool okAno = false;
    const int ano = m_chaves.ano.toInt(&okAno);
    if (!okAno)
        throw ErroConversao(QStringLiteral("O ano \"%1\" da chave Ano de [VORA] em VORA.INI não é um número.")
                                .arg(m_chaves.ano));
    if (!okN)
        return QString();
    return QString::number(ano - n);
}

QString ResolvedorPastas::pasta(const QString &tipoInformado, bool criar) const
{
    const QString tipo = tipoInformado.trimmed().toUpper();
    const ChavesVora &c = m_chaves;
    const QString arq = QStringLiteral("ARQ");

    if (c.servidor.isEmpty()) {
        const QString base = c.caminhoBaseDados;
        if (tipo == u"D" || tipo == u"B")
            return base + arq + c.ano + m_sep;
        if (tipo.startsWith(u"DA") || tipo.startsWith(u"BA"))
            return base + arq + anoMenos(tipo, 2) + m_sep;
        if (tipo == u"TD" || tipo == u"TB")
            return comSeparador(cortaAposVora8(base), m_sep) + QStringLiteral("TABDEF") + m_sep;
        if (tipo == u"RTM") {
            const QString p = base + QStringLiteral("RTM") + m_sep;
            if (criar)
                criaPasta(p, false);
            return p;
        }
        return QString();
    }

    const QChar s = c.soServidor == u"LINUX" ? QLatin1Char('/') : QLatin1Char('\\');
    const QString servidor = c.servidor + QLatin1Char(':');
    if (tipo == u"D")
        return c.diretorioServidor + arq + c.ano + m_sep;
    if (tipo.startsWith(u"DA"))
        return c.diretorioServidor + arq + anoMenos(tipo, 2) + m_sep;
    if (tipo == u"B")
        return servidor + c.caminhoBaseDados + arq + c.ano + s;
    if (tipo.startsWith(u"BA"))
        return servidor + c.caminhoBaseDados + arq + anoMenos(tipo, 2) + s;
    if (tipo == u"TD") {
        const QString p = comSeparador(cortaAposVora8(c.diretorioServidorTabdef), m_sep) + QStringLiteral("TABDEF") + m_sep;
        if (criar)
            criaPasta(p, true);
        return p;
    }
    if (tipo == u"TB")
        return c.servidorTabdef + QLatin1Char(':') + comSeparador(c.caminhoBaseDadosTabdef, s) + QStringLiteral("TABDEF") + s;
    if (tipo == u"RTM") {
        const QString p = c.diretorioServidor + QStringLiteral("RTM") + m_sep;
        if (criar)
            criaPasta(p, false);
        return p;
    }
    return QString();
}

QString PastaPrograma()
{
    QString pasta = g_pastaPrograma;
    if (pasta.isEmpty())
        pasta = qEnvironmentVariable("LUMAR_HOME").trimmed();
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath();
    return comSeparador(QDir::toNativeSeparators(QDir(pasta).absolutePath()), QDir::separator());
}

void DefinePastaPrograma(const QString &pasta)
{
    g_pastaPrograma = pasta;
}

QString ArquivoNaPasta(const QString &pasta, const QString &nome)
{
    const QString exato = pasta + nome;
    if (QFileInfo::exists(exato))
        return exato;
    const QStringList achados = QDir(pasta).entryList({nome}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &a : achados)
        if (a.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta + a;
    return exato;
}

QString PastaConfiguracao(const QString &nomeArquivo)
{
    const QString programa = PastaPrograma();

    QString usuario;
    const QString appData = qEnvironmentVariable("APPDATA").trimmed();
    if (!appData.isEmpty()) {
        const QChar sep = appData.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
        usuario = appData + sep + QStringLiteral("Norvane") + sep + QStringLiteral("VORA_8") + sep;
    } else {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!config.isEmpty())
            usuario = comSeparador(config, QLatin1Char('/')) + QStringLiteral("Norvane/VORA_8/");
    }

    const ArquivoIni doPrograma(ArquivoNaPasta(programa, QStringLiteral("VORA.INI")));
    const bool porUsuario = doPrograma.valor(QStringLiteral("VORA"), QStringLiteral("TERMINAL_SERVICES"),
                                             QStringLiteral("N")) == u"S";
    if (!porUsuario || usuario.isEmpty())
        return programa;

    const QString copia = ArquivoNaPasta(usuario, nomeArquivo);
    if (!QFileInfo::exists(copia)) {
        const QString original = ArquivoNaPasta(programa, nomeArquivo);
        if (!QDir().mkpath(usuario) || !QFile::copy(original, usuario + nomeArquivo))
            return programa;
    }
    return QFileInfo::exists(ArquivoNaPasta(usuario, nomeArquivo)) ? usuario : programa;
}

QString ArquivoVora()
{
    return ArquivoNaPasta(PastaConfiguracao(QStringLiteral("VORA.INI")), QStringLiteral("VORA.INI"));
}

QString PastaSistema(const QString &tipo)
{
    return ResolvedorPastas(ChavesVora::le(ArquivoIni(ArquivoVora()))).pasta(tipo);
}

ParametrosConexao ParametrosComuns(const ArquivoIni &vora)
{
    const QString s = QStringLiteral("VORA");
    ParametrosConexao p;
    p.usuario = vora.valor(s, QStringLiteral("Usuario_Banco"));
    if (p.usuario.isEmpty())
        p.usuario = qEnvironmentVariable("ISC_USER");
    if (p.usuario.isEmpty())
        p.usuario = QStringLiteral("SYSDBA");
    p.senha = vora.valor(s, QStringLiteral("Senha_Banco"));
    if (p.senha.isEmpty())
        p.senha = qEnvironmentVariable("ISC_PASSWORD");
    if (p.senha.isEmpty())
        p.senha = QStringLiteral("masterkey");
    p.biblioteca = vora.valor(s, QStringLiteral("DLL"));
    return p;
}

bool BaseExiste(const QString &nomeArquivo, const QString &tipo)
{
    try {
        QString tipoBanco = tipo;
        const qsizetype d = tipoBanco.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
        if (d >= 0)
            tipoBanco[d] = QLatin1Char('B');
        ConexaoFirebird teste(ParametrosComuns(ArquivoIni(ArquivoVora())));
        teste.parametros.banco = PastaSistema(tipoBanco) + nomeArquivo;
        teste.conecta();
        teste.desconecta();
        return true;
    } catch (...) {
        return false;
    }
}

bool ExecutaPrograma(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}
