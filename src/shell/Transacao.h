#pragma once

namespace Firebird {
class ITransaction;
}
class ConexaoFirebird;

enum class Isolamento {
    LeituraConfirmada, // read committed, record version, waits on locks
    Instantaneo,       // snapshot: one consistent state for a whole run
};

// A transaction on one connection; rolled back when it goes out of scope
// without a commit. During a trial of the connection
// (ConexaoFirebird::defineEnsaio) it is a part of the trial's transaction.
class Transacao
{
public:
    explicit Transacao(ConexaoFirebird &conexao, Isolamento isolamento = Isolamento::LeituraConfirmada,
                       bool somenteLeitura = false);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    void commit();
    void rollback();
    bool ativa() const { return m_tra != nullptr; }

    ConexaoFirebird &conexao() const { return m_conexao; }
    Firebird::ITransaction *handle() const { return m_tra; }

private:
    ConexaoFirebird &m_conexao;
    Firebird::ITransaction *m_tra = nullptr;
    bool m_doEnsaio = false; // the trial's transaction, lent
};
