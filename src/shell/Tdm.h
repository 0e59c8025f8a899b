#pragma once

#include "shell/ConexaoFirebird.h"
#include "shell/TratamentoErro.h"

#include <optional>

class ArquivoIni;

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

    // Connects the year's database and reads the client record (CADCLI).
    void DataModuleCreate();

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
    static void preparaConexao(ConexaoFirebird &c);
    static void preparaConexaoAnt(ConexaoFirebird &c);
    static void preparaConexaoPCASP(ConexaoFirebird &c);
    static void verificaBiblioteca(const ParametrosConexao &p);
};
