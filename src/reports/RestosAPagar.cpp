/*
 * Reads the commitments left to pay, or those paid or cancelled, from stored procedures of the
 * accounting database, and folds the procedure's rows into one Linha per commitment. le first
 * checks through exigeObjetos that the procedure and VIEWLIQ exist. It then builds one query whose
 * columns, joins and filter depend on the Fonte, and classifies each commitment with parte,
 * classeRecurso and nomeFonteTce. It adds first liquidation dates from a second query and sorts
 * the list. imprimeAgrupado relies on that sorted order, because it opens and closes groups only
 * when function, entity or resource class changes from one line to the next. fecho appends the
 * signatures and the place-and-date line.
 */
#include "reports/RestosAPagar.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/Relatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace RestosAPagar {

QString nomeFonteTce(const QString &codigo)
{
    // Built once, on the first call; a code not in the table, or an empty code, gives an empty
    // name.
    static const QHash<QString, QString> nomes = [] {
        static const char *const tabela[][2] = {
            {"05", "Recursos do FUNDEB - Magistério"},
            {"06", "Recursos do FUNDEB - Outras Despesas"},
            {"09", "Recursos Transferidos pelo SUS"},
            {"12", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp. financeira)"},
            {"13", "Recursos Ordinários – (Não vinculados)"},
            {"16", "Recursos Transferidos pelo FNAS"},
            {"17", "Impostos e Transferências Educação - MDE"},
            {"18", "Impostos e Transferências Saúde"},
            {"19", "Transferências da CIDE"},
            {"20", "Alienação de Bens"},
            {"21", "Recursos do Salário-Educação"},
            {"22", "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
            {"23", "Recursos do Programa Nacional de Alimentação Escolar – PNAE"},
            {"24", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
            {"25", "Outras Transferências do FNDE"},
            {"26", "Transferências de Convênios – Educação"},
            {"27", "Transferências de Convênios – Saúde"},
            {"28", "Transferências de Outros Convênios"},
            {"29", "Recursos de Serviços de Saúde"},
            {"30", "Operações de Crédito – Educação"},
            {"31", "Operações de Crédito – Saúde"},
            {"32", "Outras Operações de Crédito"},
            {"99", "Outras Fontes"},
        };
        QHash<QString, QString> h;
        for (const auto &par : tabela)
            h.insert(QString::fromLatin1(par[0]), QString::fromUtf8(par[1]));
        return h;
    }();
    return nomes.value(codigo);
}

// Any code other than "10" or "12", the empty string included, gives part 3; the part is the first
// sort key and also steers classeRecurso.
int parte(const QString &funcao)
{
    if (funcao == u"10")
        return 1;
    if (funcao == u"12")
        return 2;
    return 3;
}

// Returns the resource order, used as a sort key, and its caption. An empty link type or "R"
// counts as own resources. In part 1 the caption carries the entity, e.g. entity "E" with type "R"
// gives {1, "E - Recursos próprios"}. Elsewhere, linked FO and FM sheets give 2 and 3, own
// resources give 1, and any other linked resource gives 4, so an FO sheet with own resources falls
// under 1.
std::pair<int, QString> classeRecurso(int parteUniao, const QString &entidade, const QString &tipoFicha,
                                      const QString &tipoVinculo)
{
    const bool proprio = tipoVinculo.isEmpty() || tipoVinculo == u"R";
    if (parteUniao == 1)
        return proprio ? std::pair{1, entidade + QStringLiteral(" - Recursos próprios")}
                       : std::pair{2, entidade + QStringLiteral(" - Recursos vinculados (SUS, Convênios, etc.)")};
    if (tipoFicha == u"FO" && !proprio)
        return {2, QStringLiteral("Fundeb 40%")};
    if (tipoFicha == u"FM" && !proprio)
        return {3, QStringLiteral("Fundeb 60%")};
    if (proprio)
        return {1, QStringLiteral("Recursos Próprios")};
    return {4, QStringLiteral("Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)")};
}

void exigeObjetos(ConexaoFirebird &conexao, const QStringList &procedimentos, const QStringList &visoes)
{
    // Binds the name, reports whether the system-table lookup returns a row, and closes the query
    // before returning.
    const auto existe = [&conexao](const QString &sql, const QString &nome) {
        Consulta q(conexao, sql);
        q.parametro(0, nome);
        q.abre();
        const bool achou = q.proximo();
        q.fecha();
        return achou;
    };
    // Procedures are checked before views, and the first missing object stops the check with an
    // ErroLumar that names it.
    for (const QString &p : procedimentos)
        if (!existe(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"), p))
            throw ErroLumar(QStringLiteral("O banco de dados não tem o procedimento %1, que este relatório lê: "
                                           "atualize o banco de dados do sistema contábil.")
                                .arg(p));
    for (const QString &v : visoes)
        if (!existe(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), v))
            throw ErroLumar(QStringLiteral("O banco de dados não tem a visão %1, que este relatório lê: "
                                           "atualize o banco de dados do sistema contábil.")
                                .arg(v));
}

namespace {

// A null column gives a null string; any other value is trimmed, so comparisons such as == u"S"
// see no surrounding blanks.
QString texto(const Consulta &q, int c)
{
    return q.nulo(c) ? QString() : q.texto(c).trimmed();
}

// The first liquidation date of every commitment, from one grouped pass.
QHash<qint64, QDate> datasLiquidacao(ConexaoFirebird &conexao, Dialogo &dialogo)
{
    Consulta q(conexao, QStringLiteral("SELECT L.PKEMP, MIN(L.DATAE) FROM VIEWLIQ L GROUP BY L.PKEMP"));
    AnexoOrcamentario::abre(q, dialogo);
    QHash<qint64, QDate> datas;
    // When the query is not open, no dates are returned and every line keeps an invalid
    // liquidation date.
    if (!q.aberta())
        return datas;
    while (q.proximo())
        if (!q.nulo(1))
            datas.insert(q.inteiro(0), q.data(1));
    q.fecha();
    return datas;
}

}

// One Linha per commitment of the chosen source up to dataFim, sorted; empty when
// AnexoOrcamentario::somenteConsultas is set.
QList<Linha> le(ConexaoFirebird &conexao, Dialogo &dialogo, Fonte fonte, const QDate &dataFim)
{
    const bool vi = fonte == Fonte::PagosOuAnulados;
    exigeObjetos(conexao, {vi ? QStringLiteral("CALCULA_SITUACAO_COM_ANULACAO") : QStringLiteral("CALCULA_APAGAR")},
                 {QStringLiteral("VIEWLIQ")});
    // In this mode only the procedure's query is opened, through AnexoOrcamentario::abre, and no
    // rows are read.
    if (AnexoOrcamentario::somenteConsultas) {
        // The floor the database sets: one call of the procedure, read whole.
        Consulta q(conexao, vi ? QStringLiteral("SELECT * FROM CALCULA_SITUACAO_COM_ANULACAO(?)")
                               : QStringLiteral("SELECT * FROM CALCULA_APAGAR(?)"));
        q.parametro(0, dataFim);
        AnexoOrcamentario::abre(q, dialogo);
        return {};
    }

    // The commitment's own code when set, the sheet's otherwise; the function is its first two
    // characters, and the subfunction is the three characters from the fourth.
    const QString funcional = QStringLiteral("COALESCE(D.CFPRO_ANT, B.CFPRO)");
    // The loop reads columns by position, so their order is fixed: 11 is the subfunction, a typed
    // NULL for PagosOuAnulados, and 14 to 16 are the amounts.
    QString sql = QStringLiteral("SELECT A.PKEMP, D.NEMPG, D.DATAE, %1, F.NOME, E.TIPO, E.NOME, B.TIPO, V.TIPO, "
                                 "COALESCE(V.VINCODIGO_TCE, '99'), R.NOME, %2, D.VADEM, B.RPROC, ")
                      .arg(funcional, vi ? QStringLiteral("CAST(NULL AS VARCHAR(3))") : QStringLiteral("S.SUBFUNCAO"));
    // The other sources add a constant zero as the third amount, so columns 14 to 16 exist for
    // every source.
    sql += vi ? QStringLiteral("A.VAPAG, A.VAPAGANULA, A.VADEMANULA FROM CALCULA_SITUACAO_COM_ANULACAO(?) A ")
              : QStringLiteral("A.PROCESSADO, A.NPROCESSADO, CAST(0 AS NUMERIC(18,2)) FROM CALCULA_APAGAR(?) A ");
    sql += QStringLiteral("INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                          "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                          "LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                          "LEFT JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                          "LEFT JOIN TABFUNCAO R ON R.FUNCAO = SUBSTRING(%1 FROM 1 FOR 2) ")
               .arg(funcional);
    // APagar keeps rows without a matching subfunction and leaves column 11 null for the loop to
    // judge; APagarRpps drops such rows through the inner join.
    if (fonte == Fonte::APagar)
        sql += QStringLiteral("LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = SUBSTRING(%1 FROM 4 FOR 3) ").arg(funcional);
    else if (fonte == Fonte::APagarRpps)
        sql += QStringLiteral("INNER JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = SUBSTRING(%1 FROM 4 FOR 3) ").arg(funcional);
    if (vi)
        sql += QStringLiteral("WHERE B.BALCO LIKE ?");
    else if (fonte == Fonte::APagar)
        sql += QStringLiteral("WHERE B.EXTRA = 'N'");
    else
        sql += QStringLiteral("WHERE B.EXTRA = 'N' AND E.TIPO = ?");

    Consulta q(conexao, sql);
    // The procedure's ? comes first in the text, so the date is parameter 0 and the WHERE value,
    // when there is one, is parameter 1.
    q.parametro(0, dataFim);
    if (vi)
        q.parametro(1, QStringLiteral("3211%"));
    else if (fonte == Fonte::APagarRpps)
        q.parametro(1, QStringLiteral("8"));
    AnexoOrcamentario::abre(q, dialogo);

    QList<Linha> linhas;
    // Grouped on the commitment (its other columns follow from it).
    QHash<qint64, qsizetype> porEmpenho;
    while (q.proximo()) {
        const QString codigo = texto(q, 3);
        const QString funcao = codigo.left(2);
        const int p = parte(funcao);
        // In APagar, a row of part 2 or 3 whose subfunction did not match is skipped; part 1 rows
        // are kept either way.
        if (fonte == Fonte::APagar && p != 1 && q.nulo(11))
            continue; // education and the other functions need a known subfunction
        const qint64 pkemp = q.inteiro(0);
        Moeda valores[3];
        for (int i = 0; i < 3; ++i)
            valores[i] = q.nulo(14 + i) ? Moeda() : q.moeda(14 + i);
        const auto it = porEmpenho.constFind(pkemp);
        Linha *l;
        // The first row of a commitment fills its descriptive fields; later rows only add to its
        // amounts.
        if (it == porEmpenho.cend()) {
            porEmpenho.insert(pkemp, linhas.size());
            Linha n;
            n.ordem = p;
            // Entity type "4" sorts before every other type.
            n.ordemFundo = texto(q, 5) == u"4" ? 1 : 2;
            n.funcao = funcao;
            n.nomeFuncao = funcao + QStringLiteral(" - ") + texto(q, 10);
            n.nome = texto(q, 6);
            const auto [ordemRecurso, tipoRecurso] = classeRecurso(p, n.nome, texto(q, 7), texto(q, 8));
            n.ordemRecurso = ordemRecurso;
            n.tipoRecurso = tipoRecurso;
            n.nomeFonte = nomeFonteTce(texto(q, 9));
            n.pkemp = pkemp;
            // A null number gives 0 and a null date gives an invalid QDate.
            n.nempg = q.nulo(1) ? 0 : q.inteiro(1);
            n.datae = q.nulo(2) ? QDate() : q.data(2);
            n.funcional = codigo;
            n.credor = texto(q, 4);
            linhas.append(n);
            // The pointer is used only within this iteration, before the next append could move
            // the list's storage.
            l = &linhas.last();
        } else {
            l = &linhas[*it];
        }
        l->vadem += q.nulo(12) ? Moeda() : q.moeda(12);
        if (vi) {
            // Rows with RPROC "S" feed slots 0 and 2, and other rows feed slots 1 and 3. E.g. an
            // "S" row with amounts 100, 20 and 30 adds 120 to slot 0 and 30 to slot 2, which
            // becomes -30 after the negation below.
            const bool processado = texto(q, 13) == u"S";
            const Moeda pago = valores[0] + valores[1];
            l->valores[processado ? 0 : 1] += pago;
            l->valores[processado ? 2 : 3] += valores[2];
        } else {
            // Slots 2 and 3 stay at their initial value for these sources.
            l->valores[0] += valores[0];
            l->valores[1] += valores[1];
        }
    }
    q.fecha();

    if (vi) {
        // Listed only when paid or cancelled.
        linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                    [](const Linha &l) {
                                        return l.valores[0].zero() && l.valores[1].zero() && l.valores[2].zero()
                                               && l.valores[3].zero();
                                    }),
                     linhas.end());
        for (Linha &l : linhas) {
            // Done after the removal; the zero test there does not depend on the sign.
            l.valores[2] = -l.valores[2];
            l.valores[3] = -l.valores[3];
        }
    }

    // A commitment with no liquidation date gets an invalid QDate, which imprimeAgrupado prints as
    // a null cell.
    const QHash<qint64, QDate> liquidacoes = datasLiquidacao(conexao, dialogo);
    for (Linha &l : linhas)
        l.dataLiq = liquidacoes.value(l.pkemp);

    // pkemp comes last in each key, and each pkemp occurs once, so the order is total.
    if (fonte == Fonte::APagarRpps)
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
            return std::tie(a.datae, a.nempg, a.pkemp) < std::tie(b.datae, b.nempg, b.pkemp);
        });
    else
        // Part, function, fund order, entity, resource order and class,
        // source name, issue date.
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
            // This order keeps lines of the same function, entity and resource class next to each
            // other, which imprimeAgrupado needs so that each group opens once.
            return std::tie(a.ordem, a.funcao, a.ordemFundo, a.nome, a.ordemRecurso, a.tipoRecurso, a.nomeFonte,
                            a.datae, a.nempg, a.pkemp)
                   < std::tie(b.ordem, b.funcao, b.ordemFundo, b.nome, b.ordemRecurso, b.tipoRecurso, b.nomeFonte,
                              b.datae, b.nempg, b.pkemp);
        });
    return linhas;
}

// Takes the city from the first CADCLI row, empty when there is none. Sets two signature pairs
// from the header, then adds an empty line and "city, date" with hoje formatted by
// RelatorioAnexoXI::dataExtenso.
void fecho(ConexaoFirebird &conexao, const CabecalhoTribunal &cabecalho, Relatorio &relatorio, const QDate &hoje)
{
    QString cidade;
    Consulta c(conexao, QStringLiteral("SELECT CID FROM CADCLI"));
    c.abre();
    if (c.proximo())
        cidade = texto(c, 0);
    c.fecha();
    relatorio.setAssinaturas({{cabecalho.CONN, cabecalho.CON}, {cabecalho.PREN, cabecalho.PRE}});
    relatorio.adicionaTexto(QString());
    relatorio.adicionaTexto(cidade + QStringLiteral(", ") + RelatorioAnexoXI::dataExtenso(hoje));
}

// Prints function groups, each holding one group per entity and resource class, with the entity
// name in bold before its first group. The lines must be ordered so that equal values of these
// fields are adjacent. valores is how many of each line's amounts become cells.
void imprimeAgrupado(Relatorio &r, const QList<Linha> &linhas, int valores)
{
    QString funcaoAtual, nomeFuncao, nomeAtual, recursoAtual, tipoRecurso;
    bool aberto = false;
    // The captions read tipoRecurso and nomeFuncao when called, so the closings below run before
    // those names change to the new line's values.
    const auto fechaRecurso = [&] { r.fechaGrupo(QStringLiteral("Subtotal do ") + tipoRecurso); };
    const auto fechaFuncao = [&] {
        fechaRecurso();
        r.fechaGrupo(QStringLiteral("Subtotal da Função ") + nomeFuncao);
    };
    for (const Linha &l : linhas) {
        // A new function also counts as a new entity and resource class, so all three restart
        // together.
        const bool novaFuncao = !aberto || l.funcao != funcaoAtual;
        if (aberto && novaFuncao)
            fechaFuncao();
        if (novaFuncao) {
            funcaoAtual = l.funcao;
            nomeFuncao = l.nomeFuncao;
            r.iniciaGrupo(l.nomeFuncao);
            nomeAtual.clear();
            recursoAtual.clear();
        }
        const bool novoNome = novaFuncao || l.nome != nomeAtual;
        const bool novoRecurso = novoNome || l.tipoRecurso != recursoAtual;
        // Within one function, a change of entity closes the resource group even when the class
        // stays the same, because novoRecurso includes novoNome.
        if (!novaFuncao && novoRecurso)
            fechaRecurso();
        if (novoNome) {
            nomeAtual = l.nome;
            r.adicionaTexto(l.nome, Relatorio::OpcaoLinha::Negrito);
        }
        if (novoRecurso) {
            recursoAtual = l.tipoRecurso;
            tipoRecurso = l.tipoRecurso;
            r.iniciaGrupo(l.tipoRecurso);
        }
        aberto = true;
        // Six leading cells: source name, number, issue date, liquidation date (a null variant
        // when unknown), functional code and creditor.
        QVariantList v{l.nomeFonte, l.nempg, l.datae, l.dataLiq.isValid() ? QVariant(l.dataLiq) : QVariant(),
                       l.funcional, l.credor};
        for (int i = 0; i < valores; ++i)
            v << AnexoOrcamentario::celula(l.valores[i]);
        r.adicionaLinha(v);
    }
    // An empty list opens and closes no group.
    if (aberto)
        fechaFuncao();
}

}
