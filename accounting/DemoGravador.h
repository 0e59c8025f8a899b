#pragma once

#include <QString>
#include <QVariantList>

#include <map>
#include <memory>
#include <string>

class ConexaoFirebird;
class Consulta;
class Transacao;

// Writes the demo's rows fast: each INSERT is prepared once per batch and
// run again for every row with new parameters, inside one transaction that is
// committed every few thousand rows (a new batch then prepares its statements
// again).
class DemoGravador
{
public:
    explicit DemoGravador(ConexaoFirebird &conexao);
    ~DemoGravador();
    DemoGravador(const DemoGravador &) = delete;
    DemoGravador &operator=(const DemoGravador &) = delete;

    // INSERT INTO tabela (colunas) VALUES (?, ...): one value per column, a
    // null QVariant for NULL. `colunas` is a comma-separated list.
    void insere(const char *tabela, const char *colunas, const QVariantList &valores);
    // A statement without parameters, in the current batch.
    void executa(const QString &sql);
    // Commits what was written; the next row starts a new batch.
    void confirma();
    ConexaoFirebird &conexao() { return m_conexao; }
    qint64 linhas() const { return m_total; }

private:
    Transacao &transacao();

    ConexaoFirebird &m_conexao;
    std::unique_ptr<Transacao> m_transacao;
    std::map<std::string, std::unique_ptr<Consulta>> m_comandos;
    int m_lote = 0;
    qint64 m_total = 0;
};
