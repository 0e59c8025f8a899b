#pragma once

#include <QString>

class ConexaoFirebird;
class Relatorio;
struct ParametrosRelatorio;

// The heading every court report shares: "ESTADO DE PERNAMBUCO", "TRIBUNAL
// DE CONTAS", the entity's name (CADCLI.CLNT1), the report's heading label
// ("ANEXO TC-01") and title, the period, the page number (printed by the
// report layer), and the three signature blocks CONN/CON, PREN/PRE and
// TESN/TES of the client record.
struct CabecalhoTribunal
{
    QString CLNT1;
    QString CONN, CON;
    QString PREN, PRE;
    QString TESN, TES;

    // Reads the client record (CADCLI) afresh.
    static CabecalhoTribunal le(ConexaoFirebird &conexao);

    // The period label: DTAINICIO + " até " + DTAFIM, "/" for every ".".
    static QString MesRef(const ParametrosRelatorio &parametros);

    // Fills the report's heading and signatures. `mesRef` empty: no period line.
    void preenche(Relatorio &relatorio, const QString &rotulo, const QString &titulo, const QString &mesRef) const;
};
