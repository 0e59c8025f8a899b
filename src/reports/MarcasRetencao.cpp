/*
 * Reads, toggles and stores the withholding marks of revenue accounts. A window's mark list sets
 * one column order, and both reads, the Ficha marks and the UPDATE parameters follow it. So a list
 * read by le can go through alterna and back to grava in the same order. The reads run on the
 * caller's connection; only grava opens a transaction of its own.
 */
#include "reports/MarcasRetencao.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Transacao.h"

QList<MarcasRetencao::Marca> MarcasRetencao::marcas(Janela janela)
{
    // The PREV column is the same in both windows: it is titled IPSEP here and RPPS in the expense
    // grid.
    if (janela == Janela::Receita)
        return {{QStringLiteral("INSS"), QStringLiteral("INSS")}, {QStringLiteral("PREV"), QStringLiteral("IPSEP")}};
    return {{QStringLiteral("INSS"), QStringLiteral("INSS")},
            {QStringLiteral("IRRF"), QStringLiteral("IRRF")},
            {QStringLiteral("ISSQN"), QStringLiteral("ISSQN")},
            {QStringLiteral("PREV"), QStringLiteral("RPPS")}};
}

QString MarcasRetencao::sql(Janela janela)
{
    if (janela == Janela::Receita)
        return QStringLiteral("SELECT DISTINCT RECDIS.PREV, RECDIS.INSS,RECDIS.FICHA,RECTAB.NOMRE FROM RECDIS "
                              "INNER JOIN RECTAB ON RECDIS.CODRE=RECTAB.CODRE "
                              "INNER JOIN DESCSUB ON DESCSUB.FICHA=RECDIS.FICHA "
                              "WHERE RECDIS.EXTRA='S' "
                              "ORDER BY RECDIS.FICHA");
    // The expense grid also lists accounts whose revenue code starts with 1113.05 or 1112.04, even
    // without the extra-budgetary flag. DISTINCT keeps one row per combination of the selected
    // columns.
    return QStringLiteral("SELECT DISTINCT RECDIS.PREV, RECDIS.INSS, recdis.issqn, recdis.irrf, RECDIS.FICHA, "
                          "RECTAB.NOMRE FROM RECDIS "
                          "INNER JOIN RECTAB ON RECDIS.CODRE=RECTAB.CODRE "
                          "INNER JOIN DESCSUB ON DESCSUB.FICHA=RECDIS.FICHA "
                          "WHERE RECDIS.EXTRA='S' or rectab.codre like '1113.05%' or rectab.codre like '1112.04%' "
                          "ORDER BY RECDIS.FICHA");
}

QList<MarcasRetencao::Ficha> MarcasRetencao::le(ConexaoFirebird &conexao, Janela janela)
{
    const QList<Marca> ms = marcas(janela);
    Consulta q(conexao, sql(janela));
    q.abre();
    QList<Ficha> fichas;
    while (q.proximo()) {
        Ficha f;
        f.ficha = q.inteiro(QStringLiteral("FICHA"));
        // A null description or mark becomes an empty string, the state that is neither "S" nor
        // "N".
        f.descricao = q.nulo(QStringLiteral("NOMRE")) ? QString() : q.texto(QStringLiteral("NOMRE")).trimmed();
        for (const Marca &m : ms)
            f.marcas << (q.nulo(m.coluna) ? QString() : q.texto(m.coluna).trimmed());
        fichas << f;
    }
    q.fecha();
    return fichas;
}

QStringList MarcasRetencao::le(ConexaoFirebird &conexao, Janela janela, qint64 ficha)
{
    const QList<Marca> ms = marcas(janela);
    QStringList colunas;
    for (const Marca &m : ms)
        colunas << m.coluna;
    // For the revenue window this builds "SELECT INSS, PREV FROM RECDIS WHERE FICHA = ?", so
    // column c of the row is mark c.
    Consulta q(conexao, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                            + QStringLiteral(" FROM RECDIS WHERE FICHA = ?"));
    q.parametro(0, ficha);
    q.abre();
    QStringList valores;
    // An account with no row gives an empty list, not a list of blanks.
    if (q.proximo())
        for (int c = 0; c < ms.size(); ++c)
            valores << (q.nulo(c) ? QString() : q.texto(c).trimmed());
    q.fecha();
    return valores;
}

QStringList MarcasRetencao::alterna(const QStringList &marcas, int indice)
{
    // A click on a mark that is already "S" clears the row; otherwise only the clicked mark is
    // "S". Example: {"N","S","N","N"} at 1 gives all "N", and at 2 gives {"N","N","S","N"}. An
    // index out of range gives all "N".
    const bool marcada = indice >= 0 && indice < marcas.size() && marcas.at(indice) == u"S";
    QStringList r;
    for (int i = 0; i < marcas.size(); ++i)
        r << (!marcada && i == indice ? QStringLiteral("S") : QStringLiteral("N"));
    return r;
}

void MarcasRetencao::grava(ConexaoFirebird &conexao, Janela janela, qint64 ficha, const QStringList &valores)
{
    const QList<Marca> ms = marcas(janela);
    QStringList atribuicoes;
    for (const Marca &m : ms)
        atribuicoes << m.coluna + QStringLiteral(" = ?");
    Transacao t(conexao);
    Consulta q(t, QStringLiteral("UPDATE RECDIS SET ") + atribuicoes.join(QStringLiteral(", "))
                      + QStringLiteral(" WHERE FICHA = ?"));
    for (int i = 0; i < ms.size(); ++i)
        q.parametro(i, valores.value(i));
    q.parametro(int(ms.size()), ficha);
    q.executa();
    // Committed only when executa returns; a thrown error leaves before the commit.
    t.commit();
}

QString MarcasRetencao::mensagemErro(const QString &mensagemBanco)
{
    return QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + mensagemBanco
           + QStringLiteral("\r\r") + QStringLiteral("Operação Cancelada !!!");
}
