#include "shell/Transacao.h"
#include "shell/UsoConexao.h"

#include "shell/ConexaoFirebird.h"
#include "shell/ErroBanco.h"
#include "shell/EstadoFb.h"

using namespace Firebird;

Transacao::Transacao(ConexaoFirebird &conexao, Isolamento isolamento, bool somenteLeitura)
    : m_conexao(conexao)
{
    if (Transacao *ensaio = conexao.ensaio(); ensaio && ensaio->ativa()) {
        m_tra = ensaio->handle();
        m_doEnsaio = true;
        return;
    }
    IAttachment *anexo = conexao.anexo();
    const unsigned char acesso = somenteLeitura ? isc_tpb_read : isc_tpb_write;
    const unsigned char tpbLeitura[] = {isc_tpb_version3, acesso,
                                        isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    const unsigned char tpbInstantaneo[] = {isc_tpb_version3, acesso,
                                            isc_tpb_concurrency, isc_tpb_wait};
    EstadoFb st(conexao.master());
    try {
        if (isolamento == Isolamento::Instantaneo)
            m_tra = anexo->startTransaction(&st, sizeof tpbInstantaneo, tpbInstantaneo);
        else
            m_tra = anexo->startTransaction(&st, sizeof tpbLeitura, tpbLeitura);
    } catch (const FbException &e) {
        throw conexao.traduz(e);
    }
    UsoConexao::registra(m_conexao, +1);
}

Transacao::~Transacao()
{
    try {
        rollback();
    } catch (...) {
    }
}

void Transacao::commit()
{
    if (!m_tra)
        return;
    if (m_doEnsaio) {
        m_tra = nullptr;
        return;
    }
    EstadoFb st(m_conexao.master());
    try {
        m_tra->commit(&st);
        m_tra = nullptr;
        UsoConexao::registra(m_conexao, -1);
    } catch (const FbException &e) {
        throw m_conexao.traduz(e);
    }
}

void Transacao::rollback()
{
    if (!m_tra)
        return;
    if (m_doEnsaio) {
        m_tra = nullptr;
        return;
    }
    EstadoFb st(m_conexao.master());
    try {
        m_tra->rollback(&st);
        m_tra = nullptr;
        UsoConexao::registra(m_conexao, -1);
    } catch (const FbException &e) {
        m_tra->release();
        m_tra = nullptr;
        UsoConexao::registra(m_conexao, -1);
        throw m_conexao.traduz(e);
    }
}
