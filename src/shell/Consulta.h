#pragma once

#include "shell/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
class FbException;
}
class ConexaoFirebird;
class Transacao;
class EstadoFb;

// A statement with bound parameters and, for a SELECT, a forward-only cursor
// with typed getters. Parameters are positional ("?") or named (":NOME", as
// the datasets of the program write them). Without a Transacao of the
// caller's, a query runs in a read-committed transaction of its own, committed
// when it is closed or executed.
//
//   Consulta c(conexao, "SELECT NOME, VALOR FROM T WHERE CODIGO = :CODIGO");
//   c.parametro("CODIGO", 12);
//   c.abre();
//   while (c.proximo()) { c.texto("NOME"); c.moeda("VALOR"); }
class Consulta
{
public:
    explicit Consulta(ConexaoFirebird &conexao, const QString &sql = {});
    explicit Consulta(Transacao &transacao, const QString &sql = {});
    ~Consulta();
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    void defineSql(const QString &sql);
    const QString &sql() const { return m_sql; }

    // A QVariant of QString, integers, double, bool, QDate, QTime, QDateTime,
    // QByteArray or Moeda; a null QVariant binds NULL.
    void parametro(int indice, const QVariant &valor);
    void parametro(const QString &nome, const QVariant &valor);

    void abre();
    // Opens on a worker thread and calls `enquantoEspera` every 50 ms until
    // the first row is ready (a query that sorts a year's rows hands it over
    // seconds later), so that a window keeps painting; the open's error, if
    // any, is thrown here. The connection is made on the calling thread.
    void abreEsperando(const std::function<void()> &enquantoEspera);
    bool proximo();
    void fecha();
    bool aberta() const { return m_aberta; }
    // Runs a statement that returns no cursor; the number of rows it changed.
    qint64 executa();

    int colunas() const { return int(m_colunas.size()); }
    QString nomeColuna(int c) const { return m_colunas.at(c).nome; }
    // -1 when the statement has no such column (case-insensitive).
    int indice(const QString &nome) const;
    // Like indice(), but a missing column is an error of the dataset layer.
    int coluna(const QString &nome) const;

    bool nulo(int c) const;
    QVariant valor(int c) const;
    QString texto(int c) const;
    qint64 inteiro(int c) const;
    Moeda moeda(int c) const;
    double real(int c) const;
    QDate data(int c) const;
    QDateTime dataHora(int c) const;

    bool nulo(const QString &nome) const { return nulo(coluna(nome)); }
    QVariant valor(const QString &nome) const { return valor(coluna(nome)); }
    QString texto(const QString &nome) const { return texto(coluna(nome)); }
    qint64 inteiro(const QString &nome) const { return inteiro(coluna(nome)); }
    Moeda moeda(const QString &nome) const { return moeda(coluna(nome)); }
    double real(const QString &nome) const { return real(coluna(nome)); }
    QDate data(const QString &nome) const { return data(coluna(nome)); }
    QDateTime dataHora(const QString &nome) const { return dataHora(coluna(nome)); }

private:
    struct Coluna
    {
        QString nome;
        unsigned tipo = 0;
        int subtipo = 0;
        unsigned comprimento = 0;
        int escala = 0;
        unsigned offset = 0;
        unsigned offsetNulo = 0;
    };

    Transacao &transacao();
    void prepara(EstadoFb &st);
    void liberaComando();
    QByteArray montaEntrada(EstadoFb &st, Firebird::IMessageMetadata *&meta);
    void leColunas(EstadoFb &st);
    QVariant valorDoParametro(int indice) const;
    [[noreturn]] void falha(const Firebird::FbException &e);
    QString textoBlob(int c) const;
    QByteArray bytesBlob(int c) const;
    const char *dado(int c) const { return m_saida.constData() + m_colunas[c].offset; }

    ConexaoFirebird &m_conexao;
    Transacao *m_transacaoExterna = nullptr;
    std::unique_ptr<Transacao> m_transacaoPropria;

    QString m_sql;
    QString m_sqlPosicional;
    QStringList m_nomesParametros;
    bool m_usaNomes = false;
    QList<QVariant> m_valores;
    QHash<QString, QVariant> m_valoresPorNome;

    Firebird::IStatement *m_comando = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Firebird::IMessageMetadata *m_metaSaida = nullptr;
    unsigned m_tipoComando = 0;
    QByteArray m_saida;
    QList<Coluna> m_colunas;
    QHash<QString, int> m_indices;
    bool m_aberta = false;
    bool m_linhaUnica = false;
    bool m_linhaEntregue = false;
};
