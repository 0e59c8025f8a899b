#include "shell/Tdm.h"

#include "shell/ArquivoIni.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroBanco.h"
#include "shell/FbCliente.h"
#include "shell/Pastas.h"

#include <QFileInfo>

namespace {

Tdm *g_dm = nullptr;

const QString SECAO = QStringLiteral("VORA");
const QString TITULO_ERRO_BANCO = QStringLiteral("Erro na Base de Dados");

[[noreturn]] void encerra(const QString &texto)
{
    Dialogo::atual().mensagem(texto, TITULO_ERRO_BANCO, Icone::Erro);
    throw EncerrarPrograma(texto);
}

}

Tdm::Tdm()
{
    g_dm = this;
    Conexao.antesDeConectar = &Tdm::preparaConexao;
    ConexaoAnt.antesDeConectar = &Tdm::preparaConexaoAnt;
    ConexaoPCASP.antesDeConectar = &Tdm::preparaConexaoPCASP;
}

Tdm::~Tdm()
{
    if (g_dm == this)
        g_dm = nullptr;
}

Tdm &Tdm::dm()
{
    Q_ASSERT(g_dm);
    return *g_dm;
}

bool Tdm::existe()
{
    return g_dm != nullptr;
}

QString Tdm::mensagemBibliotecaAusente(const QString &oQueFalta)
{
    return QStringLiteral("Um arquivo necessário para o correto funcionamento do sistema não foi encontrado (")
           + oQueFalta
           + QStringLiteral(") !!! \r\rSOLUÇÃO:\rInstale o cliente do Firebird 3 (pacotes libfbclient2 e "
                            "firebird3.0-server-core) ou informe na chave DLL de VORA.INI a biblioteca correta."
                            "\r\rO Sistema será finalizado.");
}

void Tdm::verificaBiblioteca(const ParametrosConexao &p)
{
    try {
        auto *master = FbCliente::master(p.biblioteca);
        if (p.local()) {
            const QString plugin = FbCliente::pluginMotorEmbarcado(master);
            if (!QFileInfo::exists(plugin))
                encerra(mensagemBibliotecaAusente(plugin));
        }
    } catch (const ErroBibliotecaFirebird &) {
        encerra(mensagemBibliotecaAusente(FbCliente::bibliotecaEfetiva(p.biblioteca)));
    }
}

void Tdm::preparaConexao(ConexaoFirebird &c)
{
    if (c.conectada())
        return;
    const ArquivoIni vora(ArquivoVora());
    const QString ano = vora.valor(SECAO, QStringLiteral("Ano"));
    const QString banco = QStringLiteral("VORA") + ano + QStringLiteral(".FDB");
    ParametrosConexao p = ParametrosComuns(vora);
    p.banco = PastaSistema(QStringLiteral("B")) + banco;
    verificaBiblioteca(p);
    if (!BaseExiste(banco, QStringLiteral("D")))
        encerra(QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    c.desconecta();
    c.parametros = p;
}

void Tdm::preparaConexaoAnt(ConexaoFirebird &c)
{
    if (c.conectada())
        return;
    const ArquivoIni vora(ArquivoVora());
    bool ok = false;
    const int ano = vora.valor(SECAO, QStringLiteral("Ano")).toInt(&ok);
    const QString banco = QStringLiteral("VORA") + (ok ? QString::number(ano - 1) : QString()) + QStringLiteral(".FDB");
    ParametrosConexao p = ParametrosComuns(vora);
    p.banco = (ok ? PastaSistema(QStringLiteral("BA")) : QString()) + banco;
    verificaBiblioteca(p);
    if (!ok || !BaseExiste(banco, QStringLiteral("DA")))
        Dialogo::atual().mensagem(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns "
                                                 "relatórios ficarão incompletos sem essas informações!"),
                                  QStringLiteral("Atençao"), Icone::Aviso);
    c.desconecta();
    c.parametros = p;
}

void Tdm::preparaConexaoPCASP(ConexaoFirebird &c)
{
    if (c.conectada())
        return;
    const ArquivoIni vora(ArquivoVora());
    const QString banco = QStringLiteral("TCE_PCASP.FDB");
    ParametrosConexao p = ParametrosComuns(vora);
    p.banco = PastaSistema(QStringLiteral("TB")) + banco;
    p.charset = QStringLiteral("WIN1252");
    verificaBiblioteca(p);
    c.desconecta();
    if (!BaseExiste(banco, QStringLiteral("TD")))
        encerra(QStringLiteral("Base de Dados do sistema não encontrada ") + banco
                + QStringLiteral("!!! O Sistema será finalizado."));
    c.parametros = p;
}

void Tdm::DataModuleCreate()
{
    Consulta qrCliente(Conexao, QStringLiteral("SELECT * FROM CADCLI"));
    qrCliente.abre();
    qrCliente.proximo();
}

std::optional<BloqueioBanco> Tdm::verificaBloqueio()
{
    try {
        const ArquivoIni vora(ArquivoVora());
        ConexaoFirebird c(ParametrosComuns(vora));
        c.parametros.banco = PastaSistema(QStringLiteral("B")) + QStringLiteral("VORA")
                             + vora.valor(SECAO, QStringLiteral("Ano")) + QStringLiteral(".FDB");
        Consulta q(c, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        q.abre();
        BloqueioBanco b;
        if (q.proximo()) {
            b.bloqBanco = q.texto(0);
            b.bloqNome = q.texto(1);
            b.bloqMsg = q.texto(2);
        }
        q.fecha();
        return b;
    } catch (...) {
        return std::nullopt;
    }
}

bool Tdm::TrataErroBanco(const QString &mensagem)
{
    const RespostaErroBanco r = ::TrataErroBanco(mensagem, &Tdm::verificaBloqueio);
    for (const Caixa &caixa : r.caixas) {
        Dialogo::atual().processaEventos();
        Dialogo::atual().mensagem(caixa);
    }
    if (r.encerrar)
        throw EncerrarPrograma(mensagem);
    return true;
}
