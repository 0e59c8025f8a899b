/*
 * Builds the annex TC-11 report for one month of a year. Six grouped sums per appropriation are
 * loaded into Somas first: changes before and in the month, and commitments and payments in and up
 * to the month. The main query then walks every appropriation that has a CFPRO, ordered by unit.
 * Each line looks up its amounts by ficha and derives the updated credit, the balance and the
 * amount still to pay. Groups break on the unit code, and the report ends with a grand total and a
 * place-and-date line.
 */
#include "reports/RelatorioAnexoXI.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"

#include <QLocale>

using namespace AnexoOrcamentario;

QString RelatorioAnexoXI::dataExtenso(const QDate &data)
{
    // The locale is fixed to Brazilian Portuguese, so the text does not follow the machine's
    // locale.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(data, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

ResultadoRelatorio RelatorioAnexoXI::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    // The month comes from the parameters' Tag. The static overload takes the date as a parameter,
    // and this overload passes today's date.
    return gera(dm.Conexao, parametros.Tag, exercicio(dm.Conexao, parametros), QDate::currentDate(), dialogo);
}

ResultadoRelatorio RelatorioAnexoXI::gera(ConexaoFirebird &conexao, int mes, int ano, const QDate &hoje,
                                          Dialogo &dialogo)
{
    if (mes < 1 || mes > 12)
        throw ErroLumar(QStringLiteral("Mês %1 inválido: escolha o mês de referência").arg(mes));
    // One grouped statement per measure, per appropriation.
    Somas supleAnt, supleMes, empMes, empAcu, pagosMes, pagosAcu;
    const QString alteracoes =
        QStringLiteral("SELECT FICHA, SUM(VALOR) FROM DESALD WHERE EXTRACT(MONTH FROM DTLAN) %1 ? GROUP BY FICHA");
    // Only the operator varies: < gives the changes before the month and = gives those within it.
    // Their sum below is the total of changes up to the month.
    supleAnt.le(conexao, dialogo, alteracoes.arg(u"<"), {mes});
    supleMes.le(conexao, dialogo, alteracoes.arg(u"="), {mes});
    const QString empenhos =
        QStringLiteral("SELECT FICHA, SUM(VADEM) FROM DESPES WHERE EXTRACT(MONTH FROM DATAE) %1 ? GROUP BY FICHA");
    empMes.le(conexao, dialogo, empenhos.arg(u"="), {mes});
    empAcu.le(conexao, dialogo, empenhos.arg(u"<="), {mes});
    // Payments of appropriations whose EXTRA is 'S' are excluded. A NULL EXTRA also fails the <>
    // test, so those payments are excluded too.
    const QString pagos = QStringLiteral("SELECT V.FICHA, SUM(V.VAPAG) FROM VIEWVAPAG V "
                                         "INNER JOIN DESDIS D ON D.FICHA = V.FICHA "
                                         "WHERE D.EXTRA <> 'S' AND EXTRACT(MONTH FROM V.DTPAG) %1 ? GROUP BY V.FICHA");
    pagosMes.le(conexao, dialogo, pagos.arg(u"="), {mes});
    pagosAcu.le(conexao, dialogo, pagos.arg(u"<="), {mes});

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    QString cidade;
    {
        // The city for the place-and-date line is the first CADCLI row's CID, or empty when the
        // table has no row.
        Consulta c(conexao, QStringLiteral("SELECT CID FROM CADCLI"));
        c.abre();
        if (c.proximo())
            cidade = c.texto(0).trimmed();
        c.fecha();
    }
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(), mesRef(mes, ano));
    r.setAssinaturas({{cabecalho.CONN, cabecalho.CON}, {cabecalho.PREN, cabecalho.PRE}});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("Função"), 0.8);
    r.adicionaColuna(QStringLiteral("Sub-\nPrograma"), 0.85);
    r.adicionaColuna(QStringLiteral("Projeto/\nAtividade"), 0.95);
    r.adicionaColuna(QStringLiteral("Natureza\nda Despesa"), 1.3);
    r.adicionaColuna(QStringLiteral("Dotação\nInicial"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Alterações\nNo Mês"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Alterações\nAté o Mês"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Dotação\nAtualizada"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("No Mês"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Até o Mês"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Saldo de\nDotação"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("No Mês"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Até o Mês"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaColuna(QStringLiteral("Despesas\nà Pagar"), 1.5, Relatorio::Formato::Moeda, true);
    r.adicionaFaixaTitulo(QStringLiteral("O R Ç A M E N T O"), 4, 7);
    r.adicionaFaixaTitulo(QStringLiteral("Despesa Empenhada"), 8, 9);
    r.adicionaFaixaTitulo(QStringLiteral("Despesa Paga"), 11, 12);

    Consulta q(conexao, QStringLiteral(
        "SELECT D.PODER, P.NOME AS NOMEPODER, O.PODER || O.ORGAO AS ORGAO, O.NOME AS NOMEORGAO, D.CODLO, "
        "U.NOME AS NOMEUNIDADE, D.FUNCAO, D.PROJATIV, D.FICHA, D.CFPRO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC, D.DOTAC "
        "FROM DESDIS D "
        "INNER JOIN TABPODER P ON P.PODER = D.PODER "
        "INNER JOIN TABORGAO O ON O.PODER = D.PODER AND O.ORGAO = D.ORGAO "
        "INNER JOIN TABUNIDADE U ON U.CODLO = D.CODLO "
        "WHERE D.CFPRO IS NOT NULL "
        "ORDER BY D.CODLO, D.CFPRO, D.CATEC"));
    AnexoOrcamentario::abre(q, dialogo);
    const auto t = [&q](int c) { return q.nulo(c) ? QString() : q.texto(c).trimmed(); };
    QStringList legenda;
    Quebras quebras(
        1, [&](int) { r.iniciaGrupo(legenda); }, [&](int) { r.fechaGrupo(QStringLiteral("TOTAIS")); });
    // legenda is set before quebras.linha because the group-opening callback reads it by
    // reference.
    while (q.proximo()) {
        legenda = {QStringLiteral("Unidade Orçamentária"), t(0) + QStringLiteral("  ") + t(1),
                   t(2) + QStringLiteral("  ") + t(3), t(4) + QStringLiteral("  ") + t(5)};
        quebras.linha({t(4)});
        const QString ficha = t(8);
        const Moeda dotac = q.moeda(13);
        // Worked example: a dotação of 1000, earlier changes of 200 and changes in the month of 50
        // give 250 up to the month and an updated credit of 1250. Committed 900 up to the month
        // leaves a balance of 350, and paid 600 leaves 300 still to pay.
        const Moeda sMes = supleMes.valor(ficha), sAcu = supleAnt.valor(ficha) + sMes;
        const Moeda dotacaoAtu = dotac + sAcu;
        const Moeda eAcu = empAcu.valor(ficha), pAcu = pagosAcu.valor(ficha);
        // Sub-Programa shows PROGRAMA (query column 11) and Natureza da Despesa shows CATEC
        // (column 12); SUBFUNCAO and CFPRO are not printed.
        r.adicionaLinha({t(6), t(11), t(7), t(12), celula(dotac), celula(sMes), celula(sAcu), celula(dotacaoAtu),
                         celula(empMes.valor(ficha)), celula(eAcu), celula(dotacaoAtu - eAcu),
                         celula(pagosMes.valor(ficha)), celula(pAcu), celula(eAcu - pAcu)});
    }
    q.fecha();
    quebras.termina();
    r.adicionaTotalGeral(QStringLiteral("TOTAL GERAL"));
    // An empty text line separates the totals from the place and date.
    r.adicionaTexto(QString());
    r.adicionaTexto(cidade + QStringLiteral(", ") + dataExtenso(hoje));
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
