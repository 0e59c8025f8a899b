#include "reports/RelatorioFunPrevI.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

#include <QMap>
#include <QSet>

namespace {

using Definicao = RelatorioFunPrevI::Definicao;
using Linha = RelatorioFunPrevI::Linha;

const QString TOTAL = QStringLiteral("TOTAL");

QList<Definicao> tabela(std::initializer_list<std::pair<const char *, const char *>> linhas)
{
    QList<Definicao> t;
    for (const auto &[conta, codigos] : linhas)
        t.append({QString::fromLatin1(conta), QString::fromLatin1(codigos).split(u' ', Qt::SkipEmptyParts)});
    return t;
}

struct Valores
{
    Moeda mes, acu;
};

// Amounts per code (revenue code or economic category) of the fund's
// appropriations: one grouped statement restricted to the codes the rows use.
QMap<QString, Valores> somas(ConexaoFirebird &conexao, Dialogo &dialogo, const QString &sql, const QString &campo,
                             const QList<Definicao> &linhas, const QDate &inicio, const QDate &fim)
{
    QStringList codigos;
    for (const Definicao &d : linhas)
        for (const QString &c : d.codigos)
            if (!codigos.contains(c))
                codigos << c;
    QStringList termos;
    for (int i = 0; i < codigos.size(); ++i)
        termos << campo + QStringLiteral(" LIKE ?");
    Consulta q(conexao, sql.arg(termos.join(QStringLiteral(" OR "))));
    int p = 0;
    q.parametro(p++, inicio);
    q.parametro(p++, fim);
    q.parametro(p++, fim);
    q.parametro(p++, QStringLiteral("PR"));
    for (const QString &c : std::as_const(codigos))
        q.parametro(p++, c + QLatin1Char('%'));
    AnexoOrcamentario::abre(q, dialogo);
    QMap<QString, Valores> r;
    if (!q.aberta())
        return r;
    while (q.proximo()) {
        Valores &v = r[q.nulo(0) ? QString() : q.texto(0).trimmed()];
        v.mes += q.nulo(1) ? Moeda() : q.moeda(1);
        v.acu += q.nulo(2) ? Moeda() : q.moeda(2);
    }
    q.fecha();
    return r;
}

QString titulo(ConexaoFirebird &conexao, const QString &sql, const QString &codigo)
{
    Consulta q(conexao, sql);
    q.parametro(0, codigo);
    q.abre();
    const QString t = q.proximo() && !q.nulo(0) ? q.texto(0).trimmed() : QString();
    q.fecha();
    return t;
}

QList<Linha> monta(ConexaoFirebird &conexao, const QList<Definicao> &definicoes, const QMap<QString, Valores> &valores,
                   const QString &sqlTitulo, int (*recuo)(const QString &))
{
    QList<Linha> linhas;
    Moeda mesTopo, acuTopo;
    for (const Definicao &d : definicoes) {
        Linha l;
        l.conta = d.conta;
        if (d.codigos.isEmpty()) {
            // The total is the sum of the top-level rows it stands under.
            l.valMes = mesTopo;
            l.valAcu = acuTopo;
            linhas.append(l);
            continue;
        }
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            for (const QString &c : d.codigos)
                if (it.key().startsWith(c)) {
                    l.valMes += it->mes;
                    l.valAcu += it->acu;
                    break;
                }
        l.nome = QString(recuo(d.conta), u' ') + titulo(conexao, sqlTitulo, d.conta);
        if (d.conta == u"1321.00.00")
            l.nome += QStringLiteral(" (Rend. Aplicação)");
        if (recuo(d.conta) == 0) {
            mesTopo += l.valMes;
            acuTopo += l.valAcu;
        }
        linhas.append(l);
    }
    return linhas;
}

}

const QList<Definicao> &RelatorioFunPrevI::linhasReceita()
{
    static const QList<Definicao> t = tabela({
        {"1000.00.00", "1210.29.01 1210.29.07 1210.46.01 1320 1321 1910 1912 1920 1922.99 1990.99"},
        {"1200.00.00", "1210.29.01 1210.29.07 1210.46.01"},
        {"1210.00.00", "1210.29.01 1210.29.07 1210.46.01"},
        {"1210.29.00", "1210.29.01 1210.29.07"},
        {"1210.29.01", "1210.29.01"},
        {"1210.29.07", "1210.29.07"},
        {"1210.46.00", "1210.46.01"},
        {"1210.46.01", "1210.46.01"},
        {"1300.00.00", "1320 1321"},
        {"1320.00.00", "1320"},
        {"1321.00.00", "1321"},
        {"1900.00.00", "1910 1912 1920 1922.99 1990.99"},
        {"1910.00.00", "1910"},
        {"1912.00.00", "1912"},
        {"1920.00.00", "1920"},
        {"1922.00.00", "1922.99"},
        {"1922.99.00", "1922.99"},
        {"1990.00.00", "1990.99"},
        {"1990.99.00", "1990.99"},
        {"2000.00.00", "2590"},
        {"2500.00.00", "2590"},
        {"2590.00.00", "2590"},
        {"TOTAL", ""},
    });
    return t;
}

const QList<Definicao> &RelatorioFunPrevI::linhasDespesa()
{
    static const QList<Definicao> t = tabela({
        {"3.0.00.00", "3.1.90.01 3.1.90.03 3.1.90.05 3.1.90.09 3.3.90.30 3.3.90.33 3.3.90.35 3.3.90.36 3.3.90.39 "
                      "3.3.90.93 3.3.90.47"},
        {"3.1.00.00", "3.1.90.01 3.1.90.03 3.1.90.05 3.1.90.09"},
        {"3.1.90.01", "3.1.90.01"},
        {"3.1.90.03", "3.1.90.03"},
        {"3.1.90.05", "3.1.90.05"},
        {"3.1.90.09", "3.1.90.09"},
        {"3.3.00.00", "3.3.90.30 3.3.90.33 3.3.90.35 3.3.90.36 3.3.90.39 3.3.90.93 3.3.90.47"},
        {"3.3.90.30", "3.3.90.30"},
        {"3.3.90.33", "3.3.90.33"},
        {"3.3.90.35", "3.3.90.35"},
        {"3.3.90.36", "3.3.90.36"},
        {"3.3.90.39", "3.3.90.39"},
        {"3.3.90.93", "3.3.90.93"},
        {"3.3.90.47", "3.3.90.47"},
        {"4.0.00.00", "4.5.90.63"},
        {"4.5.00.00", "4.5.90.63"},
        {"4.5.90.63", "4.5.90.63"},
        {"TOTAL", ""},
    });
    return t;
}

int RelatorioFunPrevI::recuoReceita(const QString &codigo)
{
    if (codigo.mid(1, 9) == u"000.00.00")
        return 0;
    if (codigo.mid(2, 8) == u"00.00.00")
        return 2;
    if (codigo.mid(5, 5) == u"00.00")
        return 4;
    if (codigo.mid(8, 2) == u"00")
        return 6;
    return 8;
}

int RelatorioFunPrevI::recuoDespesa(const QString &codigo)
{
    if (codigo.mid(2, 7) == u"0.00.00")
        return 0;
    if (codigo.mid(4, 5) == u"00.00")
        return 2;
    if (codigo.mid(7, 2) == u"00")
        return 4;
    return 6;
}

QList<Linha> RelatorioFunPrevI::receitas(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio,
                                         const QDate &fim)
{
    const QMap<QString, Valores> v = somas(
        conexao, dialogo,
        QStringLiteral("SELECT RECDIS.CODRE, SUM(IIF(RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ?, RECEIT.VAREC, 0)), "
                       "SUM(IIF(RECEIT.DTLAN <= ?, RECEIT.VAREC, 0)) FROM RECEIT "
                       "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                       "WHERE RECDIS.TIPO = ? AND (%1) GROUP BY RECDIS.CODRE"),
        QStringLiteral("RECDIS.CODRE"), linhasReceita(), inicio, fim);
    return monta(conexao, linhasReceita(), v,
                 QStringLiteral("SELECT FIRST 1 NOMRE FROM RECTAB WHERE SUBSTRING(CODRE FROM 1 FOR 10) = ? "
                                "ORDER BY CODRE"),
                 &recuoReceita);
}

QList<Linha> RelatorioFunPrevI::despesas(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio,
                                         const QDate &fim)
{
    const QMap<QString, Valores> v = somas(
        conexao, dialogo,
        QStringLiteral("SELECT DESDIS.CATEC, SUM(IIF(DESPES.DATAE >= ? AND DESPES.DATAE <= ?, DESPES.VADEM, 0)), "
                       "SUM(IIF(DESPES.DATAE <= ?, DESPES.VADEM, 0)) FROM DESPES "
                       "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                       "WHERE DESDIS.TIPO = ? AND (%1) GROUP BY DESDIS.CATEC"),
        QStringLiteral("DESDIS.CATEC"), linhasDespesa(), inicio, fim);
    return monta(conexao, linhasDespesa(), v,
                 QStringLiteral("SELECT FIRST 1 NOME FROM TABCATEC WHERE SUBSTRING(CATEC FROM 1 FOR 9) = ? "
                                "ORDER BY CATEC"),
                 &recuoDespesa);
}

ResultadoRelatorio RelatorioFunPrevI::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioFunPrevI::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                           Dialogo &dialogo)
{
    const QDate inicio = AnexoOrcamentario::data(parametros.DTAINICIO);
    const QDate fim = AnexoOrcamentario::data(parametros.DTAFIM);
    const QList<Linha> rec = receitas(conexao, dialogo, inicio, fim);
    const QList<Linha> des = despesas(conexao, dialogo, inicio, fim);

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, QString(), titulo(), CabecalhoTribunal::MesRef(parametros));
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Código"), 1.2);
    r.adicionaColuna(QStringLiteral("Especificação"), 5.6);
    for (int i = 0; i < 2; ++i) {
        r.adicionaColuna(QStringLiteral("Saldo\nDevedor"), 1.35, Relatorio::Formato::Moeda);
        r.adicionaColuna(QStringLiteral("Saldo\nCredor"), 1.35, Relatorio::Formato::Moeda);
    }
    r.adicionaFaixaTitulo(QStringLiteral("No Mês"), 2, 3);
    r.adicionaFaixaTitulo(QStringLiteral("Até o Mês"), 4, 5);
    const auto imprime = [&r](const QList<Linha> &linhas, bool credor) {
        for (const Linha &l : linhas) {
            const QVariant mes = AnexoOrcamentario::celula(l.valMes), acu = AnexoOrcamentario::celula(l.valAcu);
            const QVariantList v = credor ? QVariantList{QVariant(), mes, QVariant(), acu}
                                          : QVariantList{mes, QVariant(), acu, QVariant()};
            if (l.conta == TOTAL)
                r.adicionaLinhaRotulo(TOTAL, QVariantList{QVariant(), QVariant()} + v, Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);
            else
                r.adicionaLinha(QVariantList{l.conta, l.nome} + v);
        }
    };
    imprime(rec, true);
    r.adicionaTexto(QString());
    imprime(des, false);
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
