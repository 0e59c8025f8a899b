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

Tdm::FabricaPCASP &fabricaPCASP()
{
    static Tdm::FabricaPCASP fabrica;
    return fabrica;
}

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
    preparaConjuntos();
}

QString Tdm::comandoComAgente(const QString &tabela)
{
    return QStringLiteral("SELECT O.CODIGO, O.CODIGO_AG, AG.CPF, AG.NOME, O.UNIDADE, T.NOME AS NOME_UNIDADE, O.DTINI, O.DTFIM\r\n"
                          "FROM %1 O\r\n"
                          "INNER JOIN TCEPI_AGENTEPOLITICO AG ON AG.CODIGO = O.CODIGO_AG\r\n"
                          "LEFT JOIN TABUNIDADE T ON SUBSTRING(T.CODLO FROM 2 FOR 5) = O.UNIDADE\r\n"
                          "WHERE O.CODIGO =:CODIGO")
        .arg(tabela);
}

void Tdm::preparaConjuntos()
{
    using T = TipoCampo;
    const auto texto = [](const char *nome, int largura, bool chave = false) {
        return Campo{QLatin1String(nome), T::Texto, largura, chave, chave};
    };
    const auto campo = [](const char *nome, TipoCampo tipo, bool chave = false) {
        return Campo{QLatin1String(nome), tipo, 0, chave, chave};
    };
    const Campo codigo{QStringLiteral("CODIGO"), T::Inteiro, 0, true, true};

    cdsAGENTE.defineCampos({codigo, texto("CPF", 15), texto("RG", 10), texto("ORGAO", 10), texto("NOME", 60),
                            texto("MUNICIPIO", 60), texto("UF", 2), texto("EMAIL", 50), texto("TIPO", 1),
                            campo("DATA", T::Data)});
    const QList<Campo> comAgente{codigo, campo("CODIGO_AG", T::Inteiro), texto("CPF", 15), texto("NOME", 60),
                                 texto("UNIDADE", 10), texto("NOME_UNIDADE", 60), campo("DTINI", T::Data),
                                 campo("DTFIM", T::Data)};
    cdsORDENADOR.defineCampos(comAgente);
    cdsGESTOR.defineCampos(comAgente);
    cdsRESPO.defineCampos({codigo, texto("CPF", 11), texto("CRC", 10), texto("NOME", 60), texto("TIPO", 1),
                           texto("RAZAO", 70), texto("CNPJ", 14), texto("DDDFONE", 2), texto("FONE", 8),
                           texto("CELULAR", 8), texto("EMAIL", 50), texto("ENDERECO", 50), texto("NUMERO", 4),
                           texto("COMPLEMENTO", 50), texto("BAIRRO", 30), texto("MUNICIPIO", 60), texto("ESTADO", 2),
                           texto("CEP", 8), texto("ATIVO", 1)});
    QList<Campo> estat{texto("REFERENCIA", 10, true)};
    for (int i = 1; i <= 21; ++i)
        estat << Campo{QStringLiteral("CAMPO_%1").arg(i, 2, 10, QLatin1Char('0')), T::Inteiro};
    cdsESTAT.defineCampos(estat);
    cdsLANC.defineCampos({campo("EMPRESA", T::Inteiro, true), texto("MES", 2, true), campo("SEQ", T::Inteiro, true),
                          texto("CHAVE", 8), texto("VINCULO", 8)});
    cdsCC.defineCampos({campo("EMPRESA", T::Inteiro, true), texto("EXERCICIO", 4, true), texto("MES", 10, true),
                        texto("BALCO", 21, true), texto("CONTACORRENTE", 60, true), campo("SALDO_INICIAL", T::Moeda),
                        texto("SALDO_INICIAL_DC", 1), campo("DEBITO", T::Moeda), campo("CREDITO", T::Moeda),
                        campo("SALDO_FINAL", T::Moeda), texto("SALDO_FINAL_DC", 1), campo("DEBITO_ENCER", T::Moeda),
                        campo("CREDITO_ENCER", T::Moeda)});
    cdsFORNECEDOR.defineCampos({texto("CPFCNPJ", 20, true), Campo{QStringLiteral("REF"), T::Texto, 10, true, false},
                                texto("NOME", 80), texto("ENDERECO", 120), texto("NUMERO", 10), texto("BAIRRO", 80),
                                texto("CEP", 20), texto("FONE", 20), texto("TIPO", 10), texto("UF", 2),
                                texto("CIDADE", 80)});

    // Registers: a new row gets CODIGO 0 (the database gives the real one);
    // a refused post or update is shown in its readable form and still fails;
    // a refused deletion is undone, a refused insertion or change stays pending.
    for (ConjuntoDados *c : {&cdsAGENTE, &cdsGESTOR, &cdsORDENADOR, &cdsRESPO})
        c->novoRegistro = [](ConjuntoDados &d) { d.defineValor(QStringLiteral("CODIGO"), 0); };
    for (ConjuntoDados *c : {&cdsAGENTE, &cdsGESTOR, &cdsLANC, &cdsORDENADOR, &cdsRESPO}) {
        c->erroPostagem = [this](const ErroLumar &e) { TrataErroBanco(e.mensagem()); };
        c->erroAplicacao = [this, c](TipoAlteracao tipo, const ErroLumar &e) {
            if (c == &cdsAGENTE)
                TrataErroBanco(e.mensagem());
            return tipo == TipoAlteracao::Exclusao ? AcaoReconciliacao::Cancela : AcaoReconciliacao::Mantem;
        };
    }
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
    m_qrCliente.fecha();
    m_qrCliente.abre();
    m_qrCliente.primeiro();
    const FabricaPCASP &fabrica = fabricaPCASP();
    FPCASP = fabrica ? fabrica(*this) : nullptr;
}

void Tdm::defineFabricaPCASP(FabricaPCASP fabrica)
{
    fabricaPCASP() = std::move(fabrica);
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
