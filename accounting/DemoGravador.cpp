#include "accounting/DemoGravador.h"

#include "shell/Consulta.h"
#include "shell/Transacao.h"

namespace {

// Rows per transaction: large enough that commits cost little, small enough
// that the engine's undo log of a batch stays small.
constexpr int ROWS_POR_LOTE = 100000;

}

DemoGravador::DemoGravador(ConexaoFirebird &conexao) : m_conexao(conexao) {}

DemoGravador::~DemoGravador()
{
    m_comandos.clear();
    m_transacao.reset(); // rolled back when not confirmed
}

Transacao &DemoGravador::transacao()
{
    if (!m_transacao)
        m_transacao = std::make_unique<Transacao>(m_conexao);
    return *m_transacao;
}

void DemoGravador::insere(const char *tabela, const char *colunas, const QVariantList &valores)
{
    std::string chave(tabela);
    chave += '|';
    chave += colunas;
    auto it = m_comandos.find(chave);
    if (it == m_comandos.end()) {
        QString marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QLatin1StringView(tabela), QLatin1StringView(colunas), marcas);
        it = m_comandos.emplace(chave, std::make_unique<Consulta>(transacao(), sql)).first;
    }
    Consulta &c = *it->second;
    for (int i = 0; i < valores.size(); ++i)
        c.parametro(i, valores.at(i));
    c.executa();
    ++m_total;
    if (++m_lote >= ROWS_POR_LOTE)
        confirma();
}

void DemoGravador::executa(const QString &sql)
{
    Consulta c(transacao(), sql);
    c.executa();
}

void DemoGravador::confirma()
{
    m_comandos.clear();
    if (m_transacao)
        m_transacao->commit();
    m_transacao.reset();
    m_lote = 0;
}
