/*
 * Builds annex TC-16: the positive budget changes up to the requested month, printed as one line
 * for each month and kind of funding source. The rows come sorted by month, kind and date, and a
 * control break adds up each group into total, supplementary and special amounts. The law, decree
 * and dates printed with a group are those of its last row. When there are no rows at all, the
 * table shows "Sem Movimento no Período".
 */
#include "reports/RelatorioAnexoXVI.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

using namespace AnexoOrcamentario;

namespace {

// The kind of funding source of a budget change (DESALD.IE); a code
// without a text of its own prints as its number.
QString especie(const QVariant &ie)
{
    if (ie.isNull())
        return {};
    static const char *const textos[] = {"Anulação", "Excesso", "Superávit Financeiro", "Operação Crédito",
                                         "Superávit de Previsão"};
    // Only codes 1 to 5 have texts, and they index the array from zero, so code 3 prints
    // "Superávit Financeiro". Code 0 or 7 prints as "0" or "7".
    const int codigo = ie.toInt();
    if (codigo >= 1 && codigo <= 5)
        return QString::fromUtf8(textos[codigo - 1]);
    return QString::number(codigo);
}

}

ResultadoRelatorio RelatorioAnexoXVI::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoXVI::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                           Dialogo &dialogo)
{
    const int mes = AnexoCaixa::mesExigido(parametros, dialogo);
    if (!mes)
        return ResultadoRelatorio::recusa();
    const int ano = exercicio(conexao, parametros);
    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), mesRef(mes, ano));
    r.setAssinaturas({{cabecalho.CONN, cabecalho.CON}, {cabecalho.PREN, cabecalho.PRE}});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Número"), 1.0);
    r.adicionaColuna(QStringLiteral("Data"), 1.0, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Número"), 1.0);
    r.adicionaColuna(QStringLiteral("Data"), 1.0, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Espécie"), 2.0);
    r.adicionaColuna(QStringLiteral("Valor"), 1.4, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Suplementar"), 1.4, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Especial"), 1.4, Relatorio::Formato::Moeda);
    r.adicionaFaixaTitulo(QStringLiteral("AUTORIZAÇÃO LEGISLATIVA"), 0, 1);
    r.adicionaFaixaTitulo(QStringLiteral("DECRETO DE ABERTURA"), 2, 3);
    r.adicionaFaixaTitulo(QStringLiteral("FONTE DE RECURSOS"), 4, 4);
    r.adicionaFaixaTitulo(QStringLiteral("VALORES"), 5, 7);

    // Ordered by month, kind and date, so that each kind of a month is one
    // group, printed the same on every run.
    Consulta q(conexao, QStringLiteral(
        "select paramorc.lei, paramorc.dtlei, desald.decreto, extract(month from desald.dtlan) as Mes, desald.ie, "
        "desald.valor, desald.ficha, desdis.dotac, desald.dtlan "
        "from paramorc, desald "
        "left join desdis on desald.ficha = desdis.ficha "
        "where desald.valor > 0 and extract(month from desald.dtlan) <= ? "
        "order by 4, 5, 9"));
    // The single parameter is the month, and the filter keeps every change from the first month up
    // to that one. Each change row carries the law number and date of the paramorc rows it is
    // paired with.
    q.parametro(0, mes);
    AnexoOrcamentario::abre(q, dialogo);
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    const auto d = [&q](int c) { return q.nulo(c) ? QVariant() : QVariant(q.data(c)); };
    // One line per group: the sums, and the law, decree and dates of its
    // last row.
    bool temGrupo = false, temLinhas = false;
    QString chave;
    QVariantList ultima;
    Moeda valor, suplementar, especial;
    // imprime writes the open group's line, made of the last row's identifying cells followed by
    // the three sums, and then marks the group as printed.
    const auto imprime = [&] {
        if (!temGrupo)
            return;
        r.adicionaLinha(ultima + QVariantList{celula(valor), celula(suplementar), celula(especial)});
        temGrupo = false;
    };
    while (q.proximo()) {
        temLinhas = true;
        const QVariant ie = q.nulo(4) ? QVariant() : QVariant(q.inteiro(4));
        // The group key joins the month and the kind code, so month 3 with kind 2 gives "3|2". A
        // null kind gives "3|", which keeps it apart from every numbered kind.
        const QString estaChave = QString::number(q.inteiro(3)) + u'|' + (ie.isNull() ? QString() : ie.toString());
        if (!temGrupo || estaChave != chave) {
            imprime();
            chave = estaChave;
            valor = suplementar = especial = Moeda();
            temGrupo = true;
        }
        const Moeda v = q.nulo(5) ? Moeda() : q.moeda(5);
        valor += v;
        // A change whose appropriation has a nonzero DOTAC counts as supplementary. When there is
        // none, which includes a change with no matching DESDIS row, it counts as special. The sum
        // in Valor always equals the other two added together.
        if (!q.nulo(7) && !q.moeda(7).zero())
            suplementar += v;
        else
            especial += v;
        // This is rewritten on every row, so the line keeps the law, decree and dates of the
        // group's last change in date order.
        ultima = {t(0), d(1), t(2), d(8), especie(ie)};
    }
    q.fecha();
    // The last group is still open after the loop and only prints here.
    imprime();
    // temLinhas looks at query rows, not printed lines, so this message appears only when no
    // change matched at all.
    if (!temLinhas)
        r.adicionaTexto(QStringLiteral("Sem Movimento no Período"));
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(AnexoCaixa::cidade(conexao) + QStringLiteral(", ")
                    + RelatorioAnexoXI::dataExtenso(QDate::currentDate()));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
