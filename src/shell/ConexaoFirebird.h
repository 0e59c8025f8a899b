#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace Firebird {
class IMaster;
class IAttachment;
class IStatus;
class FbException;
}
class ErroBanco;
class Transacao;

// What a connection needs: the database as the Firebird client addresses it
// ("host[/port]:path" for a server, a plain path for the embedded engine),
// the user and password from the settings, and the connection's character set.
struct ParametrosConexao
{
    QString banco;
    QString usuario;
    QString senha;
    QString charset = QStringLiteral("WIN1252");
    QString biblioteca;

    bool local() const;
};

// One attachment to a Firebird database (SQL dialect 3). Statements and
// transactions are made on it by Consulta and Transacao.
class ConexaoFirebird
{
public:
    ConexaoFirebird() = default;
    explicit ConexaoFirebird(ParametrosConexao parametros);
    ~ConexaoFirebird();
    ConexaoFirebird(const ConexaoFirebird &) = delete;
    ConexaoFirebird &operator=(const ConexaoFirebird &) = delete;

    ParametrosConexao parametros;
    // Called just before every connect, to fill in the parameters.
    std::function<void(ConexaoFirebird &)> antesDeConectar;

    void conecta();
    void desconecta();
    bool conectada() const { return m_anexo != nullptr; }

    // Creates an empty database (default character set of `parametros`),
    // and leaves the connection open on it.
    void criaBanco(int tamanhoPagina = 8192);

    // A statement run in a transaction of its own, committed at once.
    // Returns the number of rows it changed.
    qint64 executa(const QString &sql, const QVariantList &valores = {});

    // A trial: while one is set, every transaction made on this connection
    // works inside it (its commit and rollback only end its own part), so
    // that rolling the trial back at the end undoes every change made
    // meanwhile. A statement that fails inside a trial leaves what came
    // before it in place until the trial ends: a trial that meets a failure
    // must be rolled back whole. Null ends it.
    void defineEnsaio(Transacao *ensaio) { m_ensaio = ensaio; }
    Transacao *ensaio() const { return m_ensaio; }

    Firebird::IMaster *master() const { return m_master; }
    Firebird::IAttachment *anexo(); // connects when needed

    // Text to and from the connection's character set.
    QString decodifica(QByteArrayView bytes) const;
    QByteArray codifica(QStringView texto) const;
    unsigned idCharset() const { return m_idCharset; }

    // The ErroBanco that carries a client library failure.
    ErroBanco traduz(const Firebird::FbException &e) const;
    static ErroBanco traduz(Firebird::IMaster *master, Firebird::IStatus *status, bool utf8);

private:
    void preparaCliente();
    void anexa(bool criar, int tamanhoPagina);

    Firebird::IMaster *m_master = nullptr;
    Firebird::IAttachment *m_anexo = nullptr;
    Transacao *m_ensaio = nullptr;
    unsigned m_idCharset = 53;
    bool m_utf8 = false;
};
