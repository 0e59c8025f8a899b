/*
 * Builds a two-sided financial balance sheet: revenue rows on the left and expense rows on the
 * right, each row a title with up to three value columns. lados chooses the path. The budgetary
 * form goes through orcamentario, which sums ledger entries per account, maps them onto fixed
 * account tables and patches two rows from commitment queries. The function and group forms go
 * through execucao, which reads revenue and payments per appropriation, sums them by code,
 * function or group, and appends cash balances. The totals of each side come only from the third
 * value column. relatorio lays out eight columns, sets the two lists side by side and adds a TOTAL
 * line.
 */
#include "reports/RelatorioAnexoI.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Tdm.h"

#include <QHash>

#include <map>

using AnexoOrcamentario::celula;

namespace {

using Linha = RelatorioAnexoI::Linha;
using Forma = RelatorioAnexoI::Forma;

// Debits and credits of one ledger account.
struct Movimento
{
    Moeda debito, credito;
};
using Contas = std::map<QString, Movimento>;

// The sums per account of a grouped statement "BALCO, debits, credits".
Contas leContas(ConexaoFirebird &conexao, Dialogo &dialogo, const QString &sql, const QVariantList &parametros)
{
    Consulta q(conexao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    AnexoOrcamentario::abre(q, dialogo);
    Contas contas;
    while (q.proximo()) {
        if (q.nulo(0))
            continue; // an entry without an account matches no pattern
        // operator[] creates a zeroed entry the first time an account is seen, so repeated rows
        // for the same account accumulate.
        Movimento &m = contas[q.texto(0)];
        m.debito += q.nulo(1) ? Moeda() : q.moeda(1);
        m.credito += q.nulo(2) ? Moeda() : q.moeda(2);
    }
    q.fecha();
    return contas;
}

// One value of one statement.
Moeda soma(ConexaoFirebird &conexao, Dialogo &dialogo, const QString &sql, const QVariantList &parametros)
{
    Consulta q(conexao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    AnexoOrcamentario::abre(q, dialogo);
    Moeda v;
    // An empty result or a null SUM, meaning no rows matched, yields zero.
    if (q.proximo() && !q.nulo(0))
        v = q.moeda(0);
    q.fecha();
    return v;
}

Moeda &colunaDe(Linha &l, int coluna)
{
    // Any column other than 2 or 3 lands in VALOR1, including out-of-range values.
    return coluna == 3 ? l.VALOR3 : coluna == 2 ? l.VALOR2 : l.VALOR1;
}

// A ledger row: its accounts' movement (or, for cash, their balance)
// summed from `contas`.
Linha contaDoRazao(const Contas &contas, const QString &filtro, const QString &codigo, const QString &titulo)
{
    Linha l;
    l.BALCO = codigo;
    l.NOME_CONTA = titulo;
    // Caption and spacer rows from the tables have neither filter nor code, so they carry no
    // value.
    if (filtro.isEmpty() && codigo.isEmpty())
        return l;
    // The filter "241%' or balco like '242%" yields the patterns "241%" and "242%", so the row
    // sums every account under either prefix.
    const QStringList padroes = RelatorioAnexoI::padroes(filtro);
    Moeda debito, credito;
    for (const auto &[balco, m] : contas)
        if (RelatorioAnexoI::casa(balco, padroes)) {
            debito += m.debito;
            credito += m.credito;
        }
    // Code length picks the column and the code picks the sign. For "2211", length 4 gives column
    // 2, and second character '2' gives credit minus debit.
    colunaDe(l, RelatorioAnexoI::coluna(codigo)) = RelatorioAnexoI::valor(codigo, debito, credito);
    return l;
}

Linha linha(const QString &codigo, int coluna, const QString &titulo, const Moeda &valor = Moeda())
{
    Linha l;
    l.BALCO = codigo;
    l.NOME_CONTA = titulo;
    colunaDe(l, coluna) = valor;
    return l;
}

// Returns the first row with the code, or nullptr if there is none; a pointer into the list stays
// valid only while nothing is appended to it.
Linha *procura(QList<Linha> &linhas, const QString &codigo)
{
    for (Linha &l : linhas)
        if (l.BALCO == codigo)
            return &l;
    return nullptr;
}

// Only VALOR3 is summed, so sub-rows in columns 1 and 2 are not counted a second time under their
// group rows.
Moeda totalLado(const QList<Linha> &linhas)
{
    Moeda t;
    for (const Linha &l : linhas)
        t += l.VALOR3;
    return t;
}

struct Conta
{
    // filtro may hold several patterns joined by the separator that padroes splits on; when both
    // filtro and codigo are empty, the row is a caption only.
    const char *filtro, *codigo, *titulo;
};

// The title for function code f sits at index f - 1, and the loop in orcamentario runs f from 1 to
// 28 over these 28 entries; the leading space indents the title.
const char *const FUNCOES[] = {
    " Legislativa",      " Judiciária",           " Essencial à Justiça", " Administração",       " Defesa Nacional",
    " Segurança Pública", " Relações Exteriores",  " Assistência Social",  " Previdência Social",  " Saúde",
    " Trabalho",         " Educação",             " Cultura",             " Direitos da Cidadania", " Urbanismo",
    " Habitação",        " Saneamento",           " Gestão Ambiental",    " Ciência e Tecnologia", " Agricultura",
    " Organização Agrária", " Indústria",         " Comércio e Serviços", " Comunicações",        " Energia",
    " Transporte",       " Desporto e Lazer",     " Encargos Especiais"};

// Leading spaces in titles mark sub-rows. Codes of length 2 go in column 3, lengths 3 to 5 in
// column 2, and length 6 in column 1. Rows whose code starts with "25" read the balances from
// before the period.
const Conta RECEITA_RAZAO[] = {
    {"221%", "22", "ORÇAMENTÁRIO"},
    {"2211%", "2211", " Receitas Correntes"},
    {"221101", "221101", "  Receita Tributária"},
    {"221102", "221102", "  Receita de Contribuições"},
    {"221103", "221103", "  Receita Patrimonial"},
    {"221104", "221104", "  Receita Agropecuária"},
    {"221105", "221105", "  Receita Industrial"},
    {"221106", "221106", "  Receita de Serviços"},
    {"221107", "221107", "  Transferências Correntes"},
    {"221109", "221109", "  Outras Receitas Correntes"},
    {"2212%", "2212", " Receita de Capital"},
    {"2219%", "2219", " Deduções da Receita Bruta"},
    {"241%' or balco like '242%", "24", "EXTRA-ORÇAMENTÁRIA"},
    {"241%", "241", " Restos a Pagar"},
    {"", "", "  (Contrapartida de despesa"},
    {"", "", "     a pagar)"},
    {"242%", "242", " Empenhos a Pagar"},
    {"", "", "  (Contrapartida)"},
    {"243%' or balco like '233%", "243", " Depósitos"},
    {"244%' or balco like '234%", "244", " Outras Operações"},
    {"", "", ""},
    {"25%", "25", "SALDO MES ANTERIOR"},
    {"251%", "251", " Disponível"},
    {"251101", "251101", "  Caixa"},
    {"251102' or balco like '251103' or balco like '251104", "251102", "  Bancos e Correspondentes"},
    {"251105", "251105", "  Vinculado do C/C Bancárias"},
    {"", "", "  Exatores"},
};

// Rows whose code starts with "25" here read the balances up to the end of the period instead of
// the period's movement.
const Conta DESPESA_RAZAO_FIM[] = {
    {"23%", "23", "EXTRA-ORÇAMENTÁRIA"},
    {"231%", "231", " Restos a Pagar"},
    {"", "", "  (Pagamento no Exercício)"},
    {"232%", "232", " Empenhos a Pagar"},
    {"", "", "  (Pagamento)"},
    {"233%' or balco like '243%", "233", " Depósitos"},
    {"234%' or balco like '244%", "234", " Outras Operações"},
    {"", "", ""},
    {"25%", "25", "SALDO PARA O MES SEGUINTE"},
    {"251%", "251", " Disponível"},
    {"251101", "251101", "  Caixa"},
    {"251102' or balco like '251103' or balco like '251104", "251102", "  Bancos e Correspondentes"},
    {"251105", "251105", "  Vinculado em C/C Bancárias"},
    {"", "", "  Exatores"},
};

// The tables hold UTF-8 literals, which need an explicit conversion to QString.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// "Financeiro - Orçamentário": the ledger's movement in the period (entries
// of kind 36 left out) and the cash accounts' balances before and at the end
// of it, each read once, grouped by account.
RelatorioAnexoI::Lados orcamentario(ConexaoFirebird &conexao, const QDate &inicio, const QDate &fim, int mes,
                                    Dialogo &dialogo)
{
    // Movement within the period of every account starting with 2, excluding entries whose ie is
    // '36'.
    const Contas movimento = leContas(
        conexao, dialogo,
        QStringLiteral("select balco, Cast(sum(debit) as Numeric(18,2)) as Deb, Cast(sum(credi) as Numeric(18,2)) "
                       "as Cre from condia where datae>=? and datae<=? and (balco like '2%') and (ie<>'36') "
                       "group by balco"),
        {inicio, fim});
    // All entries strictly before inicio on the 25 accounts, which gives the opening balances.
    const Contas anterior = leContas(
        conexao, dialogo,
        QStringLiteral("select balco, Cast(sum(debit) as Numeric(18,2)) as Deb, Cast(sum(credi) as Numeric(18,2)) "
                       "as Cre from condia where datae<? and (balco like '25%') group by balco"),
        {inicio});
    // Entries up to and including fim, which gives the closing balances.
    const Contas atual = leContas(
        conexao, dialogo,
        QStringLiteral("select balco, Cast(sum(debit) as Numeric(18,2)) as Deb, Cast(sum(credi) as Numeric(18,2)) "
                       "as Cre from condia where datae<=? and (balco like '25%') group by balco"),
        {fim});

    RelatorioAnexoI::Lados r;
    for (const Conta &c : RECEITA_RAZAO) {
        const QString codigo = u8(c.codigo);
        r.receita << contaDoRazao(codigo.startsWith(u"25") ? anterior : movimento, u8(c.filtro), codigo,
                                  u8(c.titulo));
    }
    // The expense side opens with the budgetary group, summed over every 211 account.
    r.despesa << contaDoRazao(movimento, QStringLiteral("211%"), QStringLiteral("21"), QStringLiteral("ORÇAMENTÁRIO"));
    for (int f = 1; f <= 28; ++f) {
        // For f = 5 this gives "211105", used both as an exact filter (it has no %) and as the
        // code; its length of 6 puts the value in column 1.
        const QString codigo = QStringLiteral("2111%1").arg(f, 2, 10, QLatin1Char('0'));
        r.despesa << contaDoRazao(movimento, codigo, codigo, u8(FUNCOES[f - 1]));
    }
    for (const Conta &c : DESPESA_RAZAO_FIM) {
        const QString codigo = u8(c.codigo);
        r.despesa << contaDoRazao(codigo.startsWith(u"25") ? atual : movimento, u8(c.filtro), codigo, u8(c.titulo));
    }

    // "Empenhos a Pagar" of the month from the commitments themselves: on the
    // left what was committed in the month and not paid in it, on the right
    // what was paid in the month of commitments of earlier months.
    Moeda aPagar, pagos;
    // A month outside 1..12 leaves both figures at zero. The queries match on the month number
    // only, not on the year.
    if (mes >= 1 && mes <= 12) {
        // m binds one placeholder and mm binds two, both set to the month.
        const QVariantList m{mes}, mm{mes, mes};
        // Committed this month, less this month's payments on main entries (SUBEM = 0) and on
        // sub-entries, all for commitments dated this month and for non-extra appropriations only.
        // For example, 1000 committed less 300 paid directly and 200 through sub-entries gives
        // 500.
        aPagar = soma(conexao, dialogo,
                      QStringLiteral("SELECT SUM(CAST(DP.VADEM AS NUMERIC(14,2))) AS NOMES FROM DESPES DP "
                                     "INNER JOIN DESDIS DD ON DD.FICHA=DP.FICHA WHERE DD.EXTRA='N' "
                                     "AND EXTRACT(MONTH FROM DP.DATAE)=?"),
                      m)
                 - soma(conexao, dialogo,
                        QStringLiteral("SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP "
                                       "INNER JOIN DESDIS DD ON DD.FICHA=DP.FICHA WHERE DP.SUBEM=0 AND DD.EXTRA='N' "
                                       "AND EXTRACT(MONTH FROM DP.DTPAG)=? AND EXTRACT(MONTH FROM DP.DATAE)=?"),
                        mm)
                 - soma(conexao, dialogo,
                        QStringLiteral("SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS "
                                       "INNER JOIN DESPES DP ON DP.PKEMP=DS.PKEMP INNER JOIN DESDIS DD "
                                       "ON DD.FICHA=DP.FICHA WHERE DD.EXTRA='N' AND EXTRACT(MONTH FROM DS.DTPAG)=? "
                                       "AND EXTRACT(MONTH FROM DP.DATAE)=?"),
                        mm);
        // This month's payments, both main and sub-entry, on commitments whose date falls in an
        // earlier month (the second placeholder compares with <).
        pagos = soma(conexao, dialogo,
                     QStringLiteral("SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP "
                                    "INNER JOIN DESDIS DD ON DD.FICHA=DP.FICHA WHERE DP.SUBEM=0 AND (DD.EXTRA='N') "
                                    "AND EXTRACT(MONTH FROM DP.DTPAG)=? AND EXTRACT(MONTH FROM DP.DATAE)<?"),
                     mm)
                + soma(conexao, dialogo,
                       QStringLiteral("SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS "
                                      "INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP INNER JOIN DESDIS DD "
                                      "ON DD.FICHA=DP.FICHA WHERE DD.EXTRA='N' AND EXTRACT(MONTH FROM DS.DTPAG)=? "
                                      "AND EXTRACT(MONTH FROM DS.DATAE)<?"),
                       mm);
    }
    // These overwrite the ledger figure in column 2 of rows 242 and 232 with the commitment-based
    // amounts.
    if (Linha *l = procura(r.receita, QStringLiteral("242")))
        l->VALOR2 = aPagar;
    if (Linha *l = procura(r.despesa, QStringLiteral("232")))
        l->VALOR2 = pagos;

    // The extra-budgetary groups add up their sub-groups.
    const auto grupo = [](QList<Linha> &linhas, const QString &codigo, const QStringList &partes) {
        Linha *g = procura(linhas, codigo);
        if (!g)
            return;
        Moeda t;
        for (const QString &p : partes)
            if (const Linha *l = procura(linhas, p))
                t += l->VALOR2;
        g->VALOR3 = t;
    };
    // With 241 = 100, 242 = 50, 243 = 0 and 244 = 20, row 24 gets 170 in place of its ledger
    // value.
    grupo(r.receita, QStringLiteral("24"), {QStringLiteral("241"), QStringLiteral("242"), QStringLiteral("243"),
                                           QStringLiteral("244")});
    grupo(r.despesa, QStringLiteral("23"), {QStringLiteral("231"), QStringLiteral("232"), QStringLiteral("233"),
                                           QStringLiteral("234")});
    return r;
}

// The cash of the bank accounts with a ledger account, by account: the
// balance before `inicio` and the balance up to `fim` (credits less debits
// of the cash book).
struct Caixa
{
    Moeda antes, fim;
};

std::map<QString, Caixa> caixas(ConexaoFirebird &conexao, Dialogo &dialogo, const QDate &inicio, const QDate &fim)
{
    // The first sum keeps only lines dated before inicio and the second covers everything through
    // fim; both are credits less debits, with nulls taken as zero, and accounts without balco are
    // excluded.
    Consulta q(conexao,
               QStringLiteral("select descon.balco, "
                              "Cast(sum(iif(ordcai.dtlan<?, coalesce(ordcai.CREDI,0)-coalesce(ordcai.DEBIT,0), 0)) "
                              "as Numeric(18,2)), "
                              "Cast(sum(coalesce(ordcai.CREDI,0)-coalesce(ordcai.DEBIT,0)) as Numeric(18,2)) "
                              "from ORDCAI inner join descon on descon.conta=ordcai.conta "
                              "where ordcai.dtlan<=? and descon.balco is not null group by descon.balco"));
    q.parametro(0, inicio);
    q.parametro(1, fim);
    AnexoOrcamentario::abre(q, dialogo);
    std::map<QString, Caixa> r;
    while (q.proximo()) {
        // Results are grouped by balco; += keeps a repeated key adding up rather than overwriting.
        Caixa &c = r[q.texto(0)];
        c.antes += q.nulo(1) ? Moeda() : q.moeda(1);
        c.fim += q.nulo(2) ? Moeda() : q.moeda(2);
    }
    q.fecha();
    return r;
}

void linhasCaixa(QList<Linha> &lado, const std::map<QString, Caixa> &contas, bool noFim, const QString &titulo)
{
    Moeda total, caixa, bancos, vinculado;
    for (const auto &[balco, c] : contas) {
        const Moeda v = noFim ? c.fim : c.antes;
        total += v;
        // 3111 counts as cash and any other 311 account as banks. 3121 accounts go to vinculado
        // through a separate test. Every account enters total, including those that fall in none
        // of the three.
        if (balco.startsWith(u"3111"))
            caixa += v;
        else if (balco.startsWith(u"311"))
            bancos += v;
        if (balco.startsWith(u"3121"))
            vinculado += v;
    }
    // One group row in column 3, which counts toward the side total, followed by three detail rows
    // in column 2.
    lado << linha(QStringLiteral("31"), 3, titulo, total)
         << linha(QStringLiteral("311101"), 2, QStringLiteral("  Caixa"), caixa)
         << linha(QStringLiteral("311102"), 2, QStringLiteral("  Bancos e Correspondentes"), bancos)
         << linha(QStringLiteral("312101"), 2, QStringLiteral("  Vinculado do C/C Bancárias"), vinculado);
}

// "Financeiro - Função" and "Financeiro - Grupo Econ.": the revenue
// collected and the payments of the period, each read once grouped by
// appropriation and added up here by code, function or group.
RelatorioAnexoI::Lados execucao(ConexaoFirebird &conexao, Forma forma, const QDate &inicio, const QDate &fim,
                                Dialogo &dialogo)
{
    RelatorioAnexoI::Lados r;

    // Revenue collected per appropriation, with its code and the name of
    // the code (extra-budgetary ones are listed by it).
    struct Receita
    {
        int ficha;
        QString codre, extra, nome;
        // nomeada is true when the left join to rectab found the revenue code.
        bool nomeada;
        Moeda valor;
    };
    QList<Receita> receitas;
    {
        Consulta q(conexao,
                   QStringLiteral("select recdis.ficha, recdis.codre, recdis.extra, rectab.codre, rectab.nomre, "
                                  "Cast(sum(varec) as Numeric(18,2)) as valor from receit "
                                  "inner join recdis on recdis.ficha=receit.ficha "
                                  "left join rectab on rectab.codre=recdis.codre "
                                  "where receit.dtlan>=? and receit.dtlan<=? "
                                  "group by 1, 2, 3, 4, 5 order by 1"));
        q.parametro(0, inicio);
        q.parametro(1, fim);
        AnexoOrcamentario::abre(q, dialogo);
        while (q.proximo())
            receitas.append({int(q.inteiro(0)), q.nulo(1) ? QString() : q.texto(1), q.texto(2).trimmed(),
                             q.nulo(4) ? QString() : q.texto(4).trimmed(), !q.nulo(3),
                             q.nulo(5) ? Moeda() : q.moeda(5)});
        q.fecha();
    }
    // Sums revenue whose code starts with any of the prefixes. Null codes are skipped, and break
    // stops one revenue from being counted twice if two prefixes match it.
    const auto receitaDe = [&](const QStringList &prefixos) {
        Moeda t;
        for (const Receita &x : std::as_const(receitas))
            for (const QString &p : prefixos)
                if (!x.codre.isNull() && x.codre.startsWith(p)) {
                    t += x.valor;
                    break;
                }
        return t;
    };
    // par("11", "11", "71", 2, …) puts, in column 2, the revenue whose code starts with 11 or 71
    // under the code "11".
    const auto par = [&](const char *codigo, const char *a, const char *b, int coluna, const char *titulo) {
        r.receita << linha(u8(codigo), coluna, u8(titulo), receitaDe({u8(a), u8(b)}));
    };
    // A caption row: empty code, column 3 and zero value, so it shows blank.
    r.receita << linha(QString(), 3, QStringLiteral("ORÇAMENTÁRIO"));
    par("1", "1", "7", 3, " Receitas Correntes");
    par("11", "11", "71", 2, "  Receita Tributária");
    par("12", "12", "72", 2, "  Receita de Contribuições");
    par("13", "13", "73", 2, "  Receita Patrimonial");
    par("14", "14", "74", 2, "  Receita Agropecuária");
    par("15", "15", "75", 2, "  Receita Industrial");
    par("16", "16", "76", 2, "  Receita de Serviços");
    par("17", "17", "77", 2, "  Transferências Correntes");
    par("19", "19", "79", 2, "  Outras Receitas Correntes");
    par("2", "2", "8", 3, " Receita de Capital");
    par("21", "21", "81", 2, "  Operações de Crédito");
    par("22", "22", "82", 2, "  Alienação de Bens");
    par("23", "23", "83", 2, "  Amortização de Empréstimo");
    par("24", "24", "84", 2, "  Transferências de Capital");
    par("25", "25", "85", 2, "  Outras Receitas de Capital");
    par("97", "97", "95", 3, " Deduções da Receita Corrente");
    r.receita << linha(QString(), 2, QString());
    {
        Moeda extra;
        QList<Linha> contas;
        for (const Receita &x : std::as_const(receitas))
            if (x.extra == u"S") {
                extra += x.valor;
                if (x.nomeada)
                    contas << linha(QStringLiteral("999"), 2, QStringLiteral("  ") + x.nome, x.valor);
            }
        // Detail rows sit in column 2, so only the 99 figure reaches the side total.
        r.receita << linha(QStringLiteral("99"), 3, QStringLiteral("EXTRA-ORÇAMENTÁRIA"), extra) << contas;
    }
    r.receita << linha(QString(), 2, QString());

    // Payments per appropriation, with what the rows add up by.
    struct Pagamento
    {
        QString extra, funcao, grupo, unidade;
        // temUnidade is true when the join to tabunidade found the unit.
        bool temUnidade;
        Moeda valor;
    };
    QList<Pagamento> pagamentos;
    {
        Consulta q(conexao,
                   QStringLiteral("select desdis.ficha, desdis.extra, desdis.funcao, desdis.GRUPO, tabunidade.codlo, "
                                  "tabunidade.nome, Cast(sum(a.vapag) as Numeric(18,2)) as valor from viewvapag a "
                                  "inner join desdis on desdis.ficha=a.ficha "
                                  "left join tabunidade on tabunidade.codlo=desdis.codlo "
                                  "where a.dtpag>=? and a.dtpag<=? group by 1, 2, 3, 4, 5, 6 order by 1"));
        q.parametro(0, inicio);
        q.parametro(1, fim);
        AnexoOrcamentario::abre(q, dialogo);
        while (q.proximo())
            pagamentos.append({q.texto(1).trimmed(), q.nulo(2) ? QString() : q.texto(2).trimmed(),
                               q.nulo(3) ? QString() : q.texto(3).trimmed(),
                               q.nulo(5) ? QString() : q.texto(5).trimmed(), !q.nulo(4),
                               q.nulo(6) ? Moeda() : q.moeda(6)});
        q.fecha();
    }
    // Sums the payments for which the given predicate returns true.
    const auto pago = [&](auto condicao) {
        Moeda t;
        for (const Pagamento &p : std::as_const(pagamentos))
            if (condicao(p))
                t += p.valor;
        return t;
    };
    // The budgetary figure counts payments with extra 'N'; a payment with any other flag counts in
    // neither this figure nor the extra 'S' one.
    r.despesa << linha(QStringLiteral("0000"), 3, QStringLiteral("ORÇAMENTÁRIO"),
                       pago([](const Pagamento &p) { return p.extra == u"N"; }));
    {
        const bool porFuncao = forma == Forma::Funcao;
        // The function form lists every function. The group form lists every group except '0'.
        // Each code is prefixed with "0000".
        Consulta q(conexao, porFuncao ? QStringLiteral("select distinct tabfuncao.funcao,tabfuncao.nome from tabfuncao")
                                      : QStringLiteral("select distinct tabGRUPO.GRUPO,tabGRUPO.nome from tabGRUPO "
                                                       "WHERE GRUPO<>'0'"));
        AnexoOrcamentario::abre(q, dialogo);
        while (q.proximo()) {
            const QString codigo = q.texto(0).trimmed();
            const QString nome = q.nulo(1) ? QString() : q.texto(1).trimmed();
            r.despesa << linha(QStringLiteral("0000") + codigo, 2, QStringLiteral("  ") + nome,
                               pago([&](const Pagamento &p) {
                                   // The appropriation's trimmed function or group must equal the
                                   // trimmed code exactly.
                                   return (porFuncao ? p.funcao : p.grupo) == codigo;
                               }));
        }
        q.fecha();
        // Blank rows follow the list: one in the function form and ten in the group form.
        for (int i = 0; i < (porFuncao ? 1 : 10); ++i)
            r.despesa << linha(QString(), 2, QString());
    }
    {
        QList<Linha> contas;
        for (const Pagamento &p : std::as_const(pagamentos))
            if (p.extra == u"S" && p.temUnidade)
                contas << linha(QStringLiteral("9900"), 2, QStringLiteral("  ") + p.unidade, p.valor);
        r.despesa << linha(QStringLiteral("99"), 3, QStringLiteral("EXTRA-ORÇAMENTÁRIA"),
                           pago([](const Pagamento &p) { return p.extra == u"S"; }))
                  << contas;
    }
    r.despesa << linha(QString(), 2, QString());

    // The balances are read once: the values before the period go to the revenue side and the
    // values at its end to the expense side.
    const std::map<QString, Caixa> contas = caixas(conexao, dialogo, inicio, fim);
    linhasCaixa(r.receita, contas, false, QStringLiteral("SALDO MES ANTERIOR"));
    linhasCaixa(r.despesa, contas, true, QStringLiteral("SALDO MES SEGUINTE"));
    return r;
}

QVariant celulaOuVazia(const Moeda &m)
{
    // Zero amounts show as empty cells rather than as 0,00.
    return m.zero() ? QVariant() : celula(m);
}

QList<QVariantList> valores(const QList<Linha> &linhas)
{
    QList<QVariantList> r;
    r.reserve(linhas.size());
    for (const Linha &l : linhas)
        r << QVariantList{l.NOME_CONTA, celulaOuVazia(l.VALOR1), celulaOuVazia(l.VALOR2), celulaOuVazia(l.VALOR3)};
    return r;
}

}

ResultadoRelatorio RelatorioAnexoI::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    return gera(dm.Conexao, parametros, dialogo);
}

ResultadoRelatorio RelatorioAnexoI::gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros,
                                         Dialogo &dialogo)
{
    Forma f = Forma::Orcamentario;
    // forma writes nothing when it returns false, so an unknown name keeps the budgetary default.
    forma(parametros.opcao(QStringLiteral("form")), &f);
    const QDate inicio = AnexoOrcamentario::data(parametros.DTAINICIO);
    const QDate fim = AnexoOrcamentario::data(parametros.DTAFIM);
    // Tag is passed as the month, and only the budgetary path uses it.
    const Lados l = lados(conexao, f, inicio, fim, parametros.Tag, dialogo);
    ResultadoRelatorio r;
    r.relatorios << relatorio(CabecalhoTribunal::le(conexao), f, l, CabecalhoTribunal::MesRef(parametros));
    return r;
}

RelatorioAnexoI::Lados RelatorioAnexoI::lados(ConexaoFirebird &conexao, Forma forma, const QDate &inicio,
                                              const QDate &fim, int mes, Dialogo &dialogo)
{
    Lados r = forma == Forma::Orcamentario ? orcamentario(conexao, inicio, fim, mes, dialogo)
                                           : execucao(conexao, forma, inicio, fim, dialogo);
    // Totals are computed after the path-specific patches, so they include the group values set by
    // grupo.
    r.totalReceita = totalLado(r.receita);
    r.totalDespesa = totalLado(r.despesa);
    return r;
}

Relatorio RelatorioAnexoI::relatorio(const CabecalhoTribunal &cabecalho, Forma forma, const Lados &lados,
                                     const QString &mesRef)
{
    Relatorio r;
    cabecalho.preenche(r, rotulo(), titulo(forma), mesRef);
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    // "R$" over the value columns only in the budgetary form.
    const QString rs = forma == Forma::Orcamentario ? QStringLiteral("R$") : QString();
    // Two blocks of four columns, a title and three values each: columns 0–3 for revenue and 4–7
    // for expense, matching the bands and the divider below.
    for (int lado = 0; lado < 2; ++lado) {
        r.adicionaColuna(QStringLiteral("Títulos"), 3.4);
        for (int c = 0; c < 3; ++c)
            r.adicionaColuna(rs, 1.3, Relatorio::Formato::Moeda);
    }
    r.adicionaFaixaTitulo(QStringLiteral("RECEITA"), 0, 3);
    r.adicionaFaixaTitulo(QStringLiteral("DESPESA"), 4, 7);
    r.setDivisoria(4);
    r.adicionaLadoALado(valores(lados.receita), valores(lados.despesa), 4);
    // Eight cells, with the totals under each side's third value column (3 and 7).
    r.adicionaLinhaRotulo(QStringLiteral("TOTAL"),
                          {QVariant(), QVariant(), QVariant(), celula(lados.totalReceita), QVariant(), QVariant(),
                           QVariant(), celula(lados.totalDespesa)},
                          Relatorio::OpcaoLinha::Negrito, Relatorio::Traco::Simples);
    return r;
}

bool RelatorioAnexoI::forma(const QString &nome, Forma *forma)
{
    // Trimmed and case-insensitive, so " Funcao " selects Funcao; an empty name means the
    // budgetary form.
    const QString n = nome.trimmed().toLower();
    Forma f;
    if (n.isEmpty() || n == u"orcamentario")
        f = Forma::Orcamentario;
    else if (n == u"funcao")
        f = Forma::Funcao;
    else if (n == u"grupo")
        f = Forma::Grupo;
    else
        return false;
    // A null pointer lets callers only check that a name is valid.
    if (forma)
        *forma = f;
    return true;
}

QStringList RelatorioAnexoI::nomesFormas()
{
    return {QStringLiteral("orcamentario"), QStringLiteral("funcao"), QStringLiteral("grupo")};
}

QString RelatorioAnexoI::mensagemForma(const QString &nome)
{
    return QStringLiteral("Forma do balancete desconhecida: \"%1\". Use orcamentario, funcao ou grupo.").arg(nome);
}

QStringList RelatorioAnexoI::itensForma()
{
    return {QStringLiteral("Financeiro - Orçamentário"), QStringLiteral("Financeiro - Função"),
            QStringLiteral("Financeiro - Grupo Econ.")};
}

QString RelatorioAnexoI::titulo(Forma forma)
{
    // Grupo falls through to the generic title.
    switch (forma) {
    case Forma::Orcamentario:
        return QStringLiteral("BALANCETE FINANCEIRO E ORÇAMENTÁRIO");
    case Forma::Funcao:
        return QStringLiteral("BALANCETE FINANCEIRO POR FUNÇÃO");
    case Forma::Grupo:
        break;
    }
    return QStringLiteral("BALANCETE FINANCEIRO");
}

int RelatorioAnexoI::coluna(const QString &codigo)
{
    // "24" gives 3, "241" gives 2 and "221101" gives 1; lengths 0, 1 or more than 5 also give 1.
    const qsizetype n = codigo.size();
    if (n == 2)
        return 3;
    if (n >= 3 && n <= 5)
        return 2;
    return 1;
}

Moeda RelatorioAnexoI::valor(const QString &codigo, const Moeda &debito, const Moeda &credito)
{
    // A second character of '2' or '4' (codes such as 22, 2211, 24, 241) means credit minus debit,
    // except 243 and 244, which take credits alone. 233 and 234 take debits alone, and every other
    // code takes debit minus credit. For 2211 with debit 10 and credit 100 the result is 90.
    const QChar segundo = codigo.size() > 1 ? codigo.at(1) : QChar();
    if (segundo == u'2' || segundo == u'4')
        return codigo == u"243" || codigo == u"244" ? credito : credito - debito;
    return codigo == u"233" || codigo == u"234" ? debito : debito - credito;
}

QStringList RelatorioAnexoI::padroes(const QString &filtro)
{
    // An empty filter gives no patterns, so casa never matches.
    if (filtro.isEmpty())
        return {};
    return filtro.split(QStringLiteral("' or balco like '"));
}

bool RelatorioAnexoI::casa(const QString &balco, const QStringList &padroes)
{
    for (const QString &p : padroes) {
        // A trailing % means a prefix match and anything else exact equality: "25%" matches
        // 251101, while "251105" matches only itself.
        if (p.endsWith(u'%') ? balco.startsWith(QStringView(p).chopped(1)) : balco == p)
            return true;
    }
    return false;
}
