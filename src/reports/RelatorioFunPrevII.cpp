/*
 * Builds the fund's accounting position from two queries: one grouped pass over the CONDIA ledger
 * fills a Razao with each account's period and year-to-date debits and credits and its (account,
 * title) pairs, and CONPLA supplies the titles of summary accounts. secoes walks four fixed
 * sections. For each it lists the matching ledger accounts with their summary accounts, prices
 * each row by summing every ledger account under its trimmed prefix, and adds the result-account
 * and SOMA closing rows. gera lays the sections out as a landscape table with month and
 * year-to-date debit and credit columns.
 */
#include "reports/RelatorioFunPrevII.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

using Linha = RelatorioFunPrevII::Linha;

// Debit and credit sums for the period (Mes) and up to its end (Acu); += merges the rows of one
// account and the accounts under a prefix.
struct Saldos
{
    Moeda debMes, creMes, debAcu, creAcu;
    Saldos &operator+=(const Saldos &o)
    {
        debMes += o.debMes;
        creMes += o.creMes;
        debAcu += o.debAcu;
        creAcu += o.creAcu;
        return *this;
    }
};

// Column totals of the rows that feed a SOMA row.
struct Totais
{
    Moeda devMes, devAcu, creMes, creAcu;
    void soma(const Linha &l)
    {
        devMes += l.devMes;
        devAcu += l.devAcu;
        creMes += l.creMes;
        creAcu += l.creAcu;
    }
};

struct Razao
{
    // Per account (sums over its titles), in account order.
    QMap<QString, Saldos> contas;
    // The distinct (account, title) pairs of the ledger.
    QList<std::pair<QString, QString>> titulos;
    QHash<QString, QString> plano; // CONPLA: account -> title

    // QMap keys are ordered, so the accounts beginning with p are contiguous from lowerBound(p),
    // and the loop stops at the first key that no longer starts with p. An empty p matches every
    // account.
    Saldos prefixo(const QString &p) const
    {
        Saldos s;
        for (auto it = contas.lowerBound(p); it != contas.cend() && it.key().startsWith(p); ++it)
            s += *it;
        return s;
    }
};

}

// Example: "310000" becomes "3100", then "310", then "31", and stops because '1' is not '0';
// "311200" becomes "3112" and stays; "311201" is returned unchanged.
QString RelatorioFunPrevII::prefixo(const QString &balco)
{
    QString p = balco;
    if (p.size() == 6 && p.mid(4, 2) == u"00")
        p.truncate(4);
    // Each check needs the exact length left by the previous truncation, so zeros are stripped
    // from the right one level at a time.
    for (int n = 4; n >= 2; --n)
        if (p.size() == n && p.at(n - 1) == u'0')
            p.truncate(n - 1);
    return p;
}

QList<RelatorioFunPrevII::Secao> RelatorioFunPrevII::secoes(ConexaoFirebird &conexao, Dialogo &dialogo,
                                                            const QDate &inicio, const QDate &fim,
                                                            const std::function<void(int, int)> &progresso)
{
    const auto avanca = [&progresso](int p) {
        if (progresso)
            progresso(p, 100);
    };
    avanca(5);
    Razao razao;
    {
        // One grouped pass over the ledger: per account and title, the sums
        // of the period and up to its end.
        Consulta q(conexao, QStringLiteral(
            "SELECT BALCO, TITCO, SUM(IIF(DATAE >= ? AND DATAE <= ?, DEBIT, 0)), "
            "SUM(IIF(DATAE >= ? AND DATAE <= ?, CREDI, 0)), SUM(IIF(DATAE <= ?, DEBIT, 0)), "
            "SUM(IIF(DATAE <= ?, CREDI, 0)) FROM CONDIA GROUP BY BALCO, TITCO"));
        // Six placeholders in query order: the period bounds twice (period debit and credit), then
        // the end date twice (year-to-date debit and credit).
        const QVariantList p{inicio, fim, inicio, fim, fim, fim};
        for (int i = 0; i < p.size(); ++i)
            q.parametro(i, p.at(i));
        AnexoOrcamentario::abre(q, dialogo);
        if (q.aberta()) {
            const auto m = [&q](int c) { return q.nulo(c) ? Moeda() : q.moeda(c); };
            while (q.proximo()) {
                const QString balco = q.nulo(0) ? QString() : q.texto(0).trimmed();
                // An account comes back once per distinct title, so its sums are added, not
                // assigned; operator[] starts a new account at zero.
                razao.contas[balco] += Saldos{m(2), m(3), m(4), m(5)};
                razao.titulos.append({balco, q.nulo(1) ? QString() : q.texto(1).trimmed()});
            }
            q.fecha();
        }
    }
    {
        Consulta q(conexao, QStringLiteral("SELECT BALCO, TITCO FROM CONPLA"));
        AnexoOrcamentario::abre(q, dialogo);
        if (q.aberta()) {
            while (q.proximo())
                razao.plano.insert(q.texto(0).trimmed(), q.nulo(1) ? QString() : q.texto(1).trimmed());
            q.fecha();
        }
    }

    struct Definicao
    {
        QString titulo;
        QStringList prefixos;
        bool devedor;
    };
    // ATIVO and PASSIVO take the 3x accounts, the variations the 4x ones. devedor picks debit
    // minus credit in the Devedor columns or credit minus debit in the Credor columns. The
    // headless fourth section prints under the third.
    const QList<Definicao> definicoes{
        {QStringLiteral("ATIVO"), {"31", "33", "35", "37"}, true},
        {QStringLiteral("PASSIVO"), {"32", "34", "36", "38"}, false},
        {QStringLiteral("VARIAÇÕES PATRIMONIAIS"), {"41", "43", "45", "47"}, true},
        {QString(), {"42", "44", "46", "48"}, false},
    };
    QList<Secao> secoes;
    Totais totais;
    for (int s = 0; s < definicoes.size(); ++s) {
        const Definicao &d = definicoes.at(s);
        // Resets only at the start of each pair, so the SOMA after section 1 covers assets and
        // liabilities, and the one after section 3 covers both variation sections.
        if (s == 0 || s == 2)
            totais = Totais();
        // The section's accounts and their summary accounts, in account order.
        QList<std::pair<QString, QString>> lista;
        QSet<QString> vistos;
        const auto acrescenta = [&](const QString &balco, const QString &titulo) {
            const QString chave = balco + QChar(0x1f) + titulo;
            if (!vistos.contains(chave)) {
                vistos.insert(chave);
                lista.append({balco, titulo});
            }
        };
        for (const auto &[balco, titco] : std::as_const(razao.titulos)) {
            if (!std::any_of(d.prefixos.cbegin(), d.prefixos.cend(),
                             [&](const QString &p) { return balco.startsWith(p); }))
                continue;
            acrescenta(balco, QStringLiteral("      ") + titco);
            // Example: account "311203" looks up "311200", "311000" and "310000" in CONPLA. Each
            // one found is added with its title indented by 4, 2 or 0 spaces, while the account
            // itself gets 6.
            const std::pair<QString, int> niveis[] = {{balco.left(4) + QStringLiteral("00"), 4},
                                                      {balco.left(3) + QStringLiteral("000"), 2},
                                                      {balco.left(2) + QStringLiteral("0000"), 0}};
            for (const auto &[resumo, recuo] : niveis) {
                const auto it = razao.plano.constFind(resumo);
                if (it != razao.plano.cend())
                    acrescenta(resumo, QString(recuo, u' ') + *it);
            }
        }
        // Pairs sort by account, then title, so a summary code such as "310000" comes before
        // "311000" and "311203" and heads its group.
        std::sort(lista.begin(), lista.end());

        Secao secao;
        secao.titulo = d.titulo;
        for (const auto &[balco, titco] : std::as_const(lista)) {
            // A summary row such as "310000" sums every account beginning with "31"; a detail row
            // sums its own code and any longer code under it.
            const Saldos x = razao.prefixo(prefixo(balco));
            Linha l{balco, titco, {}, {}, {}, {}};
            if (d.devedor) {
                l.devMes = x.debMes - x.creMes;
                l.devAcu = x.debAcu - x.creAcu;
            } else {
                l.creMes = x.creMes - x.debMes;
                l.creAcu = x.creAcu - x.debAcu;
            }
            // Only top-level summary rows (characters 3 to 6 all zero) enter the totals, so
            // amounts already inside them are not counted twice.
            if (balco.mid(2, 4) == u"0000")
                totais.soma(l);
            secao.linhas.append(l);
        }

        // 391101 closes the first pair of sections and 491101 the second; value gives a zeroed
        // Saldos when the ledger lacks the account.
        const Saldos resultado = razao.contas.value(s < 2 ? QStringLiteral("391101") : QStringLiteral("491101"));
        const Moeda saldoMes = resultado.debMes - resultado.creMes, saldoAcu = resultado.debAcu - resultado.creAcu;
        // A debit month balance on 391101 becomes a debit row under ATIVO. A credit one becomes a
        // positive credit row under PASSIVO: debMes 100 and creMes 250 give saldoMes −150 and
        // ATIVO REAL LÍQUIDO with creMes 150.
        if (s == 0 && saldoMes > Moeda()) {
            Linha l{QStringLiteral("391101"), QStringLiteral("PASSIVO REAL DESCOBERTO"), saldoMes, {}, saldoAcu, {}};
            totais.soma(l);
            secao.linhas.append(l);
        } else if (s == 1 || s == 3) {
            if (s == 1 && saldoMes < Moeda()) {
                Linha l{QStringLiteral("391101"), QStringLiteral("ATIVO REAL LÍQUIDO"), {}, -saldoMes, {}, -saldoAcu};
                totais.soma(l);
                secao.linhas.append(l);
            } else if (s == 3) {
                // The last section always gets a 491101 row: Déficit in the debit columns when the
                // month balance is positive, otherwise Superávit with the negated balance in the
                // credit columns, a zero balance included.
                Linha l = saldoMes > Moeda()
                              ? Linha{QStringLiteral("491101"), QStringLiteral("RESULTADO PATRIMONIAL (Déficit)"),
                                      saldoMes, {}, saldoAcu, {}}
                              : Linha{QStringLiteral("491101"), QStringLiteral("RESULTADO PATRIMONIAL (Superávit)"),
                                      {}, -saldoMes, {}, -saldoAcu};
                totais.soma(l);
                secao.linhas.append(l);
            }
            // The SOMA totals pass through arredondado with 4 after PASSIVO and with 2 after the
            // last section.
            const int casas = s == 3 ? 2 : 4;
            secao.linhas.append(Linha{QStringLiteral("SOMA: "), QString(), totais.devMes.arredondado(casas),
                                      totais.creMes.arredondado(casas), totais.devAcu.arredondado(casas),
                                      totais.creAcu.arredondado(casas)});
        }
        secoes.append(secao);
        avanca(25 * (s + 1));
    }
    return secoes;
}

ResultadoRelatorio RelatorioFunPrevII::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo, progresso);
}

ResultadoRelatorio RelatorioFunPrevII::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                            Dialogo &dialogo, const std::function<void(int, int)> &progresso)
{
    const QDate inicio = AnexoOrcamentario::data(parametros.DTAINICIO);
    const QDate fim = AnexoOrcamentario::data(parametros.DTAFIM);
    const QList<Secao> lista = secoes(conexao, dialogo, inicio, fim, progresso);

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, QString(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Código"), 1.0);
    r.adicionaColuna(QStringLiteral("Especificação"), 5.6);
    for (int i = 0; i < 2; ++i) {
        r.adicionaColuna(QStringLiteral("Saldo\nDevedor"), 1.35, Relatorio::Formato::Moeda);
        r.adicionaColuna(QStringLiteral("Saldo\nCredor"), 1.35, Relatorio::Formato::Moeda);
    }
    r.adicionaFaixaTitulo(QStringLiteral("Classificação Contábil"), 0, 1);
    r.adicionaFaixaTitulo(QStringLiteral("No Mês"), 2, 3);
    r.adicionaFaixaTitulo(QStringLiteral("Até o Mês"), 4, 5);
    const auto c = [](const Moeda &m) { return AnexoOrcamentario::celula(m); };
    for (const Secao &s : lista) {
        if (!s.titulo.isEmpty())
            r.adicionaTexto(s.titulo, Relatorio::OpcaoLinha::Negrito);
        for (const Linha &l : s.linhas) {
            const QVariantList v{c(l.devMes), c(l.creMes), c(l.devAcu), c(l.creAcu)};
            // SOMA rows are recognised by their code text and printed as a bold labelled row with
            // a rule, with the code and title cells left empty.
            if (l.balco == u"SOMA: ")
                r.adicionaLinhaRotulo(l.balco, QVariantList{QVariant(), QVariant()} + v, Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);
            else
                r.adicionaLinha(QVariantList{l.balco, l.titco} + v);
        }
    }
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
