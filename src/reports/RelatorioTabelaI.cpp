/*
 * Builds Table 1 from one query over the expenditure up to the reference date. Each distinct
 * supplier, address and tender becomes one report row, and cpEndereco and cpLicitacao assemble the
 * address and tender cells. The Tdm overload only resolves the fiscal year and wraps the single
 * report in a ResultadoRelatorio. The connection overload lays out the header, the columns and the
 * rows.
 */
#include "reports/RelatorioTabelaI.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/TabelasRegionais.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

QString RelatorioTabelaI::sql()
{
    // The LEFT JOIN keeps commitments that have no supplier record, and their name columns print
    // as empty cells. DISTINCT applies to all nine columns, so one supplier with two tenders gives
    // two rows.
    return QStringLiteral("SELECT DISTINCT B.NOME, B.ENDER, B.COMPL, B.CEPCI, B.UF, B.CEP, B.INSMF, A.LICIT, "
                          "A.PROCLIC AS NUMLIC "
                          "FROM DESPES A "
                          "LEFT JOIN DESFOR B ON A.CODIF = B.CODIF "
                          "WHERE A.DATAE <= ? "
                          "AND A.ELEMENTO LIKE '3%' "
                          "ORDER BY B.NOME");
}

QString RelatorioTabelaI::cpEndereco(const QString &ender, const QString &compl_, const QString &cepci,
                                     const QString &uf, const QString &cep)
{
    QString e = ender.trimmed();
    // Each part is trimmed and added only when it is not blank. For example, street "Rua A", no
    // complement, city "X", state "PI" and postal code "1" give "Rua A - X/PI - 1".
    if (!compl_.trimmed().isEmpty())
        e += QStringLiteral(" - ") + compl_.trimmed();
    if (!cepci.trimmed().isEmpty())
        e += QStringLiteral(" - ") + cepci.trimmed();
    if (!uf.trimmed().isEmpty())
        e += QStringLiteral("/") + uf.trimmed();
    if (!cep.trimmed().isEmpty())
        e += QStringLiteral(" - ") + cep.trimmed();
    return e;
}

QString RelatorioTabelaI::cpLicitacao(const QString &licit, const QString &numlic)
{
    // The kind is compared after trimming, so padded values still match. Otherwise one space joins
    // kind and number, e.g. "CONVITE" and " 12" give "CONVITE 12".
    if (licit.trimmed() == u"DISPENSA")
        return QStringLiteral("não há");
    return licit.trimmed() + u' ' + numlic.trimmed();
}

ResultadoRelatorio RelatorioTabelaI::gera(Tdm &dm, const ParametrosRelatorio &p, Dialogo &dialogo)
{
    ResultadoRelatorio r;
    r.relatorios << gera(dm.Conexao, p.mes, AnexoOrcamentario::exercicio(dm.Conexao, p), dialogo);
    return r;
}

Relatorio RelatorioTabelaI::gera(ConexaoFirebird &conexao, int mes, int exercicio, Dialogo &dialogo)
{
    Relatorio r;
    TabelasRegionais::cabecalho(conexao, r, titulo(), TabelasRegionais::mesRef(mes, exercicio));
    r.adicionaColuna(QStringLiteral("Razão Social"), 3.0);
    r.adicionaColuna(QStringLiteral("Endereço Completo"), 3.8);
    r.adicionaColuna(QStringLiteral("CNPJ / CGC / CPF"), 2.5);
    r.adicionaColuna(QStringLiteral("Nº do Processo\nLicitatório de Origem"), 2.6);

    Consulta q(conexao, sql());
    q.parametro(0, TabelasRegionais::data(mes, exercicio));
    AnexoOrcamentario::abre(q, dialogo);
    // Null columns become empty strings, which the address and tender helpers then skip or join as
    // blank.
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c); };
    // Checking q.aberta() lets the loop and the close below run only when the open succeeded.
    while (q.aberta() && q.proximo())
        r.adicionaLinha({t(0).trimmed(), cpEndereco(t(1), t(2), t(3), t(4), t(5)), t(6).trimmed(),
                         cpLicitacao(t(7), t(8))});
    if (q.aberta())
        q.fecha();
    return r;
}
