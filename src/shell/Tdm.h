#pragma once

#include "shell/ConexaoFirebird.h"
#include "shell/ConjuntoDados.h"
#include "shell/Consulta.h"
#include "shell/PacoteDados.h"
#include "shell/TEvCheckCNPJ.h"
#include "shell/TEvCheckCPF.h"
#include "shell/TratamentoErro.h"

#include <functional>
#include <memory>
#include <optional>

class ArquivoIni;
class IPCASP;

// The data module: the three connections every window reaches the database
// through, filled in from VORA.INI just before each connects.
//   Conexao       the year's accounting database   VORA<Ano>.FDB
//   ConexaoAnt    the previous year's              VORA<Ano-1>.FDB
//   ConexaoPCASP  the definitions database         TCE_PCASP.FDB
class Tdm
{
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // The one instance of the run (created first at start-up).
    static Tdm &dm();
    static bool existe();

    ConexaoFirebird Conexao;
    ConexaoFirebird ConexaoAnt;
    ConexaoFirebird ConexaoPCASP;

    // Shared datasets. Those whose command is empty get it from the caller.
    ConjuntoDados cdsCadCli{QStringLiteral("cdsCadCli"), Conexao, QStringLiteral("select * from cadcli")};
    ConjuntoDados CdsEntidade{QStringLiteral("CdsEntidade"), Conexao,
                              QStringLiteral("select * from tabempresa order by empresa ascending"),
                              QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")}};
    ConjuntoDados cdsAux{QStringLiteral("cdsAux"), Conexao};
    ConjuntoDados cdsAux2{QStringLiteral("cdsAux2"), Conexao};
    ConjuntoDados cdsAuxAnt{QStringLiteral("cdsAuxAnt"), ConexaoAnt};
    ConjuntoDados cdsPCASP{QStringLiteral("cdsPCASP"), ConexaoPCASP};
    ConjuntoDados cdsPLANO{QStringLiteral("cdsPLANO"), Conexao};
    ConjuntoDados cdsAGENTE{QStringLiteral("cdsAGENTE"), Conexao,
                            QStringLiteral("SELECT * FROM TCEPI_AGENTEPOLITICO AG\r\nWHERE CODIGO =:CODIGO"),
                            QStringLiteral("TCEPI_AGENTEPOLITICO"), {QStringLiteral("CODIGO")}};
    ConjuntoDados cdsORDENADOR{QStringLiteral("cdsORDENADOR"), Conexao, comandoComAgente(QStringLiteral("TCEPI_ORDENADOR")),
                               QStringLiteral("TCEPI_ORDENADOR"), {QStringLiteral("CODIGO")}};
    ConjuntoDados cdsGESTOR{QStringLiteral("cdsGESTOR"), Conexao, comandoComAgente(QStringLiteral("TCEPI_GESTOR")),
                            QStringLiteral("TCEPI_GESTOR"), {QStringLiteral("CODIGO")}};
    ConjuntoDados cdsRESPO{QStringLiteral("cdsRESPO"), Conexao,
                           QStringLiteral("SELECT * FROM TCEPI_RESPOSANVEL\r\nWHERE CODIGO =:CODIGO"),
                           QStringLiteral("TCEPI_RESPOSANVEL"), {QStringLiteral("CODIGO")}};
    ConjuntoDados cdsESTAT{QStringLiteral("cdsESTAT"), Conexao,
                           QStringLiteral("SELECT * FROM TCEPI_ESTATISTICA\r\nWHERE REFERENCIA =:REFERENCIA"),
                           QStringLiteral("TCEPI_ESTATISTICA"), {QStringLiteral("REFERENCIA")}};
    ConjuntoDados cdsLANC{QStringLiteral("cdsLANC"), Conexao,
                          QStringLiteral("SELECT * FROM TCE_LANC_CONTABIL L WHERE L.CHAVE IS NULL;"),
                          QStringLiteral("TCE_LANC_CONTABIL"),
                          {QStringLiteral("EMPRESA"), QStringLiteral("MES"), QStringLiteral("SEQ")}};
    ConjuntoDados cdsCC{QStringLiteral("cdsCC"), Conexao, QStringLiteral("select * from TCEPE_SALDO_CC where empresa is null"),
                        QStringLiteral("TCEPE_SALDO_CC")};
    ConjuntoDados cdsFORNECEDOR{QStringLiteral("cdsFORNECEDOR"), Conexao, QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR"),
                                QStringLiteral("SAGRES_FORNECEDOR")};

    // General-purpose in-memory table loaded from and saved to data-packet files.
    PacoteDados cdsXML;

    // General-purpose queries and update statements, and those of cdsLANC.
    Consulta qrAux{Conexao};
    Consulta qrAtualiza{Conexao};
    Consulta QrPcasp{ConexaoPCASP};
    Consulta qrLANC{Conexao, QStringLiteral("SELECT COALESCE(MAX(L.SEQ), 0)+1 AS COD FROM TCE_LANC_CONTABIL L "
                                            "WHERE L.EMPRESA=:EMPRESA AND L.MES=:MES;")};
    Consulta qrDEL_LANC{Conexao, QStringLiteral("DELETE FROM TCE_LANC_CONTABIL L WHERE L.EMPRESA=:EMPRESA AND L.MES=:MES;")};

    // The checkers of the windows that validate numbers.
    TEvCheckCPF EvCheckCPF;
    TEvCheckCNPJ EvCheckCNPJ;

    // The client record (CADCLI), first row, read by DataModuleCreate.
    const ConjuntoDados &qrCliente() const { return m_qrCliente; }

    // Connects the year's database, reads the client record (CADCLI) and
    // creates the PCASP engine for its state (est) and year (mexer) through
    // the factory the program installed at start-up.
    void DataModuleCreate();

    // The PCASP engine of the client's state.
    std::shared_ptr<IPCASP> FPCASP;

    // Makes the engine for a data module whose client record is read. The
    // program assembles it at start-up (the engine lives in a layer above
    // this one); without one the data module holds no engine.
    using FabricaPCASP = std::function<std::shared_ptr<IPCASP>(Tdm &)>;
    static void defineFabricaPCASP(FabricaPCASP fabrica);

    // The readable form of a database error text, shown box by box; a
    // deadlock ends the program (throws EncerrarPrograma after its box).
    bool TrataErroBanco(const QString &mensagem);
    // The lock flags of CADCLI read on a fresh connection; nullopt when they
    // cannot be read.
    static std::optional<BloqueioBanco> verificaBloqueio();

    // The message shown when the client library or the embedded engine
    // cannot be loaded.
    static QString mensagemBibliotecaAusente(const QString &oQueFalta);

private:
    // Authorisers and managers: the register row with its agent's CPF and
    // name and the unit's name.
    static QString comandoComAgente(const QString &tabela);
    void preparaConjuntos();

    ConjuntoDados m_qrCliente{QStringLiteral("qrCliente"), Conexao, QStringLiteral("SELECT * FROM CADCLI")};

    static void preparaConexao(ConexaoFirebird &c);
    static void preparaConexaoAnt(ConexaoFirebird &c);
    static void preparaConexaoPCASP(ConexaoFirebird &c);
    static void verificaBiblioteca(const ParametrosConexao &p);
};
