#include "pcasp/TPCASPDataVORA.h"

#include "shell/ConexaoFirebird.h"
#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

#include <exception>

namespace {

// Disconnects while an error is already on its way: a second failure must not
// replace the first.
void desconectaEmFalha(ConexaoFirebird &conexao)
{
    try {
        conexao.desconecta();
    } catch (...) {
    }
}

}

TPCASPDataVORA::TPCASPDataVORA(Tdm &dm) : TPCASPDataVORA(dm.cdsPCASP, dm.Conexao) {}

TPCASPDataVORA::TPCASPDataVORA(ConjuntoDados &cdsPCASP, ConexaoFirebird &conexao)
    : m_cdsPCASP(cdsPCASP), m_conexao(conexao)
{
}

ResultadoConsulta TPCASPDataVORA::ConsultaPCASP(const QString &sql, const QVariantHash &parametros)
{
    ConexaoFirebird &conexaoPCASP = m_cdsPCASP.conexao();
    ResultadoConsulta resultado;
    try {
        m_cdsPCASP.fecha();
        m_cdsPCASP.defineComando(sql);
        for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
            m_cdsPCASP.parametro(p.key(), p.value());
        m_cdsPCASP.abre();

        QStringList colunas;
        for (const Campo &campo : m_cdsPCASP.campos())
            colunas << campo.nome;
        resultado = ResultadoConsulta(colunas);
        for (int linha = 0; linha < m_cdsPCASP.registros(); ++linha) {
            m_cdsPCASP.posiciona(linha);
            QVariantList valores;
            valores.reserve(colunas.size());
            for (const QString &coluna : std::as_const(colunas))
                valores << m_cdsPCASP.valor(coluna);
            resultado.acrescenta(std::move(valores));
        }
    } catch (...) {
        m_cdsPCASP.fecha();
        desconectaEmFalha(conexaoPCASP);
        throw;
    }
    m_cdsPCASP.fecha();
    conexaoPCASP.desconecta();
    return resultado;
}

ResultadoConsulta TPCASPDataVORA::ConsultaContabil(const QString &sql)
{
    const bool estavaConectada = m_conexao.conectada();
    ResultadoConsulta resultado;
    try {
        Consulta consulta(m_conexao, sql);
        consulta.abre();
        QStringList colunas;
        for (int c = 0; c < consulta.colunas(); ++c)
            colunas << consulta.nomeColuna(c);
        resultado = ResultadoConsulta(colunas);
        while (consulta.proximo()) {
            QVariantList valores;
            valores.reserve(colunas.size());
            for (int c = 0; c < consulta.colunas(); ++c)
                valores << consulta.valor(c);
            resultado.acrescenta(std::move(valores));
        }
        consulta.fecha();
    } catch (...) {
        if (!estavaConectada)
            desconectaEmFalha(m_conexao);
        throw;
    }
    if (!estavaConectada)
        m_conexao.desconecta();
    return resultado;
}
