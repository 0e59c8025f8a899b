#pragma once

#include "shell/ConexaoFirebird.h"

#include <QDir>
#include <QString>
#include <QStringList>

class ArquivoIni;

// The keys of [VORA] in VORA.INI that locate the databases and folders.
struct ChavesVora
{
    QString ano;
    QString servidor;
    QString servidorTabdef;
    QString soServidor;
    QString caminhoBaseDados;
    QString diretorioServidor;
    QString caminhoBaseDadosTabdef;
    QString diretorioServidorTabdef;

    static ChavesVora le(const ArquivoIni &vora);
};

// Resolves a kind of folder from the keys: "D", "DA"[N], "TD", "RTM" are
// folders as this workstation sees them (for files), "B", "BA"[N], "TB" are
// names as the Firebird server sees them (for connection strings). Workstation
// paths use `separadorLocal`; server paths use "/" when SO_Servidor is exactly
// "LINUX", else "\". Without a server every kind is a local folder.
class ResolvedorPastas
{
public:
    explicit ResolvedorPastas(ChavesVora chaves, QChar separadorLocal = QDir::separator());

    // Ends with a separator; empty for an unknown kind. Creates the folders
    // of "TD" (with a server) and "RTM" when missing, unless `criar` is false;
    // throws ErroArquivo "Não é possível criar o diretório: " + folder.
    QString pasta(const QString &tipo, bool criar = true) const;

    // Everything before the first "VORA_8" (any letter case), then "VORA_8";
    // a value without it stays whole.
    static QString cortaAposVora8(const QString &valor);

private:
    QString anoMenos(const QString &tipo, int prefixo) const;

    ChavesVora m_chaves;
    QChar m_sep;
};

// The program folder (where VORA.INI, LOG_ERROS.XML and the help live):
// the one given with --home, else $LUMAR_HOME, else the executable's folder.
// Ends with a separator.
QString PastaPrograma();
void DefinePastaPrograma(const QString &pasta);

// The folder in which the settings file `nomeArquivo` is read: the program
// folder, or the per-user copy when TERMINAL_SERVICES=S. Ends with a separator.
QString PastaConfiguracao(const QString &nomeArquivo);
// The file `nome` in `pasta`, matched without regard to letter case.
QString ArquivoNaPasta(const QString &pasta, const QString &nome);
// Full path of the settings file in use.
QString ArquivoVora();

QString PastaSistema(const QString &tipo);

// The parameters shared by every connection: user and password from [VORA]
// (Usuario_Banco, Senha_Banco), else ISC_USER/ISC_PASSWORD, else Firebird's
// defaults; client library from the key DLL.
ParametrosConexao ParametrosComuns(const ArquivoIni &vora);

// True when a test connection to `nomeArquivo` in the folder of kind `tipo`
// ("D", "DA", "TD"...) opens; silent either way.
bool BaseExiste(const QString &nomeArquivo, const QString &tipo);

// Starts another program without waiting for it; the arguments go to it as
// they are, never through a shell.
bool ExecutaPrograma(const QString &programa, const QStringList &argumentos = {});
