/*
 * Keeps the export's error log in memory as a data packet, built with fixed fields by novo() and
 * written whole to arquivo() by grava(). ESCREVE_ERRO adds an entry only for a (type, key) pair
 * not yet in m_chaves, and sets m_erro when it does. limpa() resets the packet, the set and the
 * flag together so that they stay in step. preencheRelatorio reads a sorted copy and leaves the
 * stored order untouched.
 */
#include "sagres/LogErrosSagres.h"

#include "reports/Relatorio.h"
#include "shell/Pastas.h"

namespace {

// Width of the log's type and key columns.
constexpr int LARGURA_CHAVE = 60;

}

LogErrosSagres::LogErrosSagres() : m_erros(novo())
{
}

PacoteDados LogErrosSagres::novo()
{
    PacoteDados log(QStringLiteral("cdsXML_Erros"));
    log.adicionaCampo(QStringLiteral("SEQ"), PacoteDados::Tipo::Inteiro);
    log.adicionaCampo(QStringLiteral("STATUS"), PacoteDados::Tipo::Texto, 1);
    log.adicionaCampo(QStringLiteral("TIPO"), PacoteDados::Tipo::Texto, LARGURA_CHAVE);
    log.adicionaCampo(QStringLiteral("ID"), PacoteDados::Tipo::Texto, LARGURA_CHAVE);
    log.adicionaCampo(QStringLiteral("ERRO"), PacoteDados::Tipo::Texto, 256);
    log.adicionaCampo(QStringLiteral("SOLUCAO"), PacoteDados::Tipo::Memo);
    return log;
}

QString LogErrosSagres::arquivo()
{
    return PastaPrograma() + QStringLiteral("LOG_ERROS.XML");
}

void LogErrosSagres::ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro,
                                  const QString &solucao)
{
    // The key is built the way the log compares entries: each part is cut to 60 characters and
    // case-folded, so ("Empenho", "12A") and ("EMPENHO", "12a") count as one entry.
    const std::pair<QString, QString> chave{tipo.left(LARGURA_CHAVE).toCaseFolded(),
                                           id.left(LARGURA_CHAVE).toCaseFolded()};
    if (m_chaves.contains(chave))
        return;
    m_chaves.insert(chave);
    // Each entry added here gets STATUS "E", and the type and key are stored with their original
    // case.
    m_erros.acrescenta({seq, QStringLiteral("E"), tipo, id, erro, solucao});
    m_erro = true;
}

void LogErrosSagres::limpa()
{
    m_erros = novo();
    m_chaves.clear();
    m_erro = false;
}

void LogErrosSagres::grava() const
{
    m_erros.grava(arquivo());
}

void LogErrosSagres::preencheRelatorio(Relatorio &r) const
{
    r.adicionaColuna(QStringLiteral("Erro:"), 1);
    r.adicionaColuna(QStringLiteral("Solução:"), 1);
    // Sorting a copy keeps m_erros in insertion order and lets the method stay const.
    PacoteDados log = m_erros;
    log.ordena(QStringLiteral("TIPO;ID"), true);
    QString tipo, id;
    bool abertoTipo = false, abertoId = false;
    for (int i = 0; i < log.registros(); ++i) {
        const QString t = log.texto(i, QStringLiteral("TIPO"));
        const QString k = log.texto(i, QStringLiteral("ID"));
        // Groups change when the text differs case-insensitively, which matches the folded keys. A
        // new type first closes the open key group and then the type group, so key groups always
        // nest inside type groups.
        if (!abertoTipo || t.compare(tipo, Qt::CaseInsensitive) != 0) {
            if (abertoId)
                r.fechaGrupo();
            if (abertoTipo)
                r.fechaGrupo();
            r.iniciaGrupo(QStringLiteral("Tipo: ") + t);
            abertoTipo = true;
            abertoId = false;
            tipo = t;
        }
        if (!abertoId || k.compare(id, Qt::CaseInsensitive) != 0) {
            if (abertoId)
                r.fechaGrupo();
            r.iniciaGrupo(QStringLiteral("ID: ") + k);
            abertoId = true;
            id = k;
        }
        r.adicionaLinha({log.texto(i, QStringLiteral("ERRO")), log.texto(i, QStringLiteral("SOLUCAO"))});
    }
    if (abertoId)
        r.fechaGrupo();
    if (abertoTipo)
        r.fechaGrupo();
}
