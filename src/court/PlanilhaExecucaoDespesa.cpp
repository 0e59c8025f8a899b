/*
 * Writes the expense-execution workbook: one row per event of a commitment (the commitment itself,
 * liquidation, deduction, payment, annulment) for the chosen period and entity. verifica() turns
 * the typed options into a period and an optional entity. sql() builds one UNION statement of up
 * to five selects, ordered by entity, commitment, sub-number and event order. grava() streams the
 * rows into sheets and heads each entity's group. The entity number is the only bound value and is
 * bound once per "?"; the dates are written into the text. progresso and mostra are optional
 * callbacks, and para() sets a flag checked once per row.
 */
#include "court/PlanilhaExecucaoDespesa.h"

#include "court/PlanilhaXlsx.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"

#include <QRegularExpression>

namespace {

const QString ATENCAO = QStringLiteral("Atenção");

// Columns of the statement, in its order.
enum Coluna {
    EMPRESA, NEMPG, SUB, ORDEM, DATAE, DATALIQ, DATAPAG, DATAANULA, TIPO, NOME, INSMF, ENDER, NUMERO, BAIRRO, CEPCI,
    UF, PRODU, CODLO, FUNCAO, SUBFUNCAO, FUNCIONAL, CATEC, ENTIDADE, PROCLIC, ORD_PAG, CONTA_BANCARIA, VEMP, VLIQ,
    VPAG, VANU, VIR, VISS, VINSS, VRPPS, VOUTROS, VLIQUIDO
};

// Rows written between two reports of progress (and two passes of the
// event loop).
constexpr qint64 LOTE = 500;

// Quotes a date as 'dd.MM.yyyy' for the SQL text; for example, 5 March 2024 becomes '05.03.2024'.
QString literal(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

// The commitment's kind, from its TPEM and the appropriation's EXTRA.
QString tipo(const QString &a, const QString &dotacao)
{
    // TPEM is tested before EXTRA, so TPEM 'ES' gives 'E' even when the appropriation's EXTRA is
    // 'S'. Any other row gets a typed NULL, so every part agrees on the column's type.
    return QStringLiteral("CASE WHEN %1.TPEM = 'ES' THEN 'E' WHEN %1.TPEM = 'GL' THEN 'G' WHEN %1.TPEM = 'OR' THEN 'O' "
                          "WHEN %1.TPEM = 'AN' THEN 'A' WHEN %2.EXTRA = 'S' THEN 'R' ELSE CAST(NULL AS VARCHAR(1)) END")
        .arg(a, dotacao);
}

// The columns every part shares after the dates: kind, creditor, history,
// classification (the commitment's former codes when it has them), entity
// and bidding process.
QString comuns(const QString &dotacao)
{
    // dotacao is the appropriation's alias: B in most parts and C in the payments. A non-empty
    // former code (CODLO_ANT, CFPRO_ANT or CATEC_ANT) replaces the appropriation's code. The text
    // ends with ", " so that ORD_PAG can follow.
    return tipo(QStringLiteral("A"), dotacao) + QStringLiteral(
               " AS TIPO, F.NOME, F.INSMF, F.ENDER, F.NUMERO, F.BAIRRO, F.CEPCI, F.UF, "
               "CAST(SUBSTRING(A.PRODU FROM 1 FOR 200) AS VARCHAR(200)) AS PRODU, "
               "CASE WHEN COALESCE(A.CODLO_ANT, '') <> '' THEN A.CODLO_ANT ELSE %1.CODLO END AS CODLO, "
               "%1.FUNCAO, %1.SUBFUNCAO, "
               "CASE WHEN COALESCE(A.CFPRO_ANT, '') <> '' THEN A.CFPRO_ANT ELSE %1.CFPRO END AS FUNCIONAL, "
               "CASE WHEN COALESCE(A.CATEC_ANT, '') <> '' THEN A.CATEC_ANT ELSE %1.CATEC END AS CATEC, "
               "E.NOME AS ENTIDADE, A.PROCLIC, ")
        .arg(dotacao);
}

// Typed constants, so each UNION part yields columns of the same type where it has no value of its
// own.
const QString DATA_NULA = QStringLiteral("CAST(NULL AS DATE)");
const QString ZERO = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
const QString SEM_TEXTO = QStringLiteral("CAST('' AS VARCHAR(20))");

QString valores(const QString &vemp, const QString &vliq, const QString &vpag, const QString &vanu,
                const QString &voutros, const QString &vliquido)
{
    // IR, ISS, INSS and RPPS are zero in every part; only the six amounts passed in vary.
    return QStringList{vemp + QStringLiteral(" AS VEMP"), vliq + QStringLiteral(" AS VLIQ"), vpag + QStringLiteral(" AS VPAG"),
                       vanu + QStringLiteral(" AS VANU"), ZERO + QStringLiteral(" AS VIR"), ZERO + QStringLiteral(" AS VISS"),
                       ZERO + QStringLiteral(" AS VINSS"), ZERO + QStringLiteral(" AS VRPPS"),
                       voutros + QStringLiteral(" AS VOUTROS"), vliquido + QStringLiteral(" AS VLIQUIDO")}
        .join(QStringLiteral(", "));
}

// The four event dates in fixed order; each part fills one of them and passes DATA_NULA for the
// rest.
QString datas(const QString &e, const QString &l, const QString &p, const QString &a)
{
    return e + QStringLiteral(" AS DATAE, ") + l + QStringLiteral(" AS DATALIQ, ") + p + QStringLiteral(" AS DATAPAG, ") + a
           + QStringLiteral(" AS DATAANULA, ");
}

bool preenchida(const QString &data)
{
    // Any digit counts, so an empty mask "  /  /" is not filled, while "1 /  /" is and then fails
    // in leData.
    for (const QChar c : data)
        if (c.isDigit())
            return true;
    return false;
}

std::optional<QDate> leData(const QString &texto)
{
    // The pattern rejects "1/3/2024" before parsing. "31/02/2024" passes it, but fromString gives
    // an invalid date; both cases return nullopt.
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString dma(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}

PlanilhaExecucaoDespesa::PlanilhaExecucaoDespesa(ConexaoFirebird &conexao, Dialogo &dialogo)
    : m_conexao(conexao), m_dialogo(dialogo)
{
}

QString PlanilhaExecucaoDespesa::mensagemPeriodo()
{
    return QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");
}

QString PlanilhaExecucaoDespesa::mensagemSemDados()
{
    return QStringLiteral("Sem Dados para Exportar...");
}

QString PlanilhaExecucaoDespesa::mensagemErro()
{
    return QStringLiteral("\\Ocorreu erro ao executar a transferência\\");
}

const QStringList &PlanilhaExecucaoDespesa::titulos()
{
    // One title per sheet column, in the order grava writes them; larguras holds the widths at the
    // same indices.
    static const QStringList t{
        QStringLiteral("EMPENHO"), QStringLiteral("SUB"), QStringLiteral("DATA EMPENHO"), QStringLiteral("DATA LIQUIDAÇÃO"),
        QStringLiteral("DATA PAGAMENTO"), QStringLiteral("DATA ANULAÇÃO"), QStringLiteral("TIPO"),
        QStringLiteral("NOME/RAZÃO SOCIAL DO CREDOR"), QStringLiteral("CPF/CNPJ DO CREDOR"), QStringLiteral("ENDEREÇO"),
        QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
        QStringLiteral("HISTÓRICO"), QStringLiteral("CLAS. INSTITUCIONAL"), QStringLiteral("CLAS. FUNCIONAL"),
        QStringLiteral("CLAS. PROGRAMÁTICA"), QStringLiteral("NATUREZA DA DESPESA"), QStringLiteral("VALOR DO EMPENHO"),
        QStringLiteral("VALOR LIQUIDAÇÃO"), QStringLiteral("VALOR BRUTO PAGO"), QStringLiteral("VALOR ANULADO"),
        QStringLiteral("IR NA FONTE"), QStringLiteral("ISS NA FONTE"), QStringLiteral("INSS NA FONTE"),
        QStringLiteral("RPPS NA FONTE"), QStringLiteral("OUTROS DESCONTOS NA FONTE"), QStringLiteral("VALOR LIQUÍDO PAGO"),
        QStringLiteral("LICITAÇÃO"), QStringLiteral("Nº PAGAMENTO"), QStringLiteral("CONTA BANCÁRIA")};
    return t;
}

const QList<double> &PlanilhaExecucaoDespesa::larguras()
{
    static const QList<double> l{10, 8, 18, 18, 18, 18, 5, 52, 20, 26, 9, 20, 30, 3, 70, 20,
                                 20, 20, 21, 20, 20, 20, 20, 15, 15, 15, 15, 30, 20, 15, 15, 30};
    return l;
}

QString PlanilhaExecucaoDespesa::sql(const QDate &inicio, const QDate &fim, bool comEmpresa, bool somentePagamentos,
                                     bool restos)
{
    // BETWEEN includes both bounds.
    const QString entre = QStringLiteral(" BETWEEN ") + literal(inicio) + QStringLiteral(" AND ") + literal(fim);
    // With restos, appropriations with EXTRA 'S' also count when their BALCO starts with 3211;
    // otherwise only EXTRA 'N' counts.
    const QString orcamento = restos ? QStringLiteral(" AND ((B.EXTRA = 'N') or ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%'))) ")
                                     : QStringLiteral(" AND (B.EXTRA = 'N') ");
    QString orcamentoC = orcamento;
    // The payment selects join the appropriation as C, so the same filter is rewritten with that
    // alias.
    orcamentoC.replace(QStringLiteral("B."), QStringLiteral("C."));
    // The filter is appended to every select, adding one "?" to each.
    const QString empresa = comEmpresa ? QStringLiteral(" AND (E.EMPRESA = ?) ") : QString();
    const auto juncoes = [](const QString &dotacao) {
        return QStringLiteral(" INNER JOIN DESDIS %1 ON %1.FICHA = A.FICHA "
                              "INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
                              "INNER JOIN TABEMPRESA E ON E.EMPRESA = %1.EMPRESA ")
            .arg(dotacao);
    };

    // Commitments: DESPES rows with a positive VADEM dated in the period, with ORDEM 1 and SUB 0.
    const QString empenhos =
        QStringLiteral("SELECT E.EMPRESA, A.NEMPG, 0 AS SUB, 1 AS ORDEM, ")
        + datas(QStringLiteral("A.DATAE"), DATA_NULA, DATA_NULA, DATA_NULA) + comuns(QStringLiteral("B"))
        + SEM_TEXTO + QStringLiteral(" AS ORD_PAG, ") + SEM_TEXTO + QStringLiteral(" AS CONTA_BANCARIA, ")
        + valores(QStringLiteral("A.VADEM"), ZERO, ZERO, ZERO, ZERO, ZERO) + QStringLiteral(" FROM DESPES A")
        + juncoes(QStringLiteral("B")) + QStringLiteral("WHERE (A.VADEM > 0) AND (A.DATAE") + entre + QStringLiteral(")")
        + orcamento + empresa;
    // Liquidations come from VIEWLIQ with ORDEM 2, linked to their commitment by PKEMP and
    // carrying their own sub-number.
    const QString liquidacoes =
        QStringLiteral("SELECT E.EMPRESA, A.NEMPG, L.NUMSUB AS SUB, 2 AS ORDEM, ")
        + datas(DATA_NULA, QStringLiteral("L.DATAE"), DATA_NULA, DATA_NULA) + comuns(QStringLiteral("B"))
        + SEM_TEXTO + QStringLiteral(" AS ORD_PAG, ") + SEM_TEXTO + QStringLiteral(" AS CONTA_BANCARIA, ")
        + valores(ZERO, QStringLiteral("L.VADEM"), ZERO, ZERO, ZERO, ZERO)
        + QStringLiteral(" FROM VIEWLIQ L INNER JOIN DESPES A ON A.PKEMP = L.PKEMP") + juncoes(QStringLiteral("B"))
        + QStringLiteral("WHERE (L.VADEM > 0) AND (L.DATAE") + entre + QStringLiteral(")") + orcamento + empresa;
    // With deducao, rows with DESCO > 0 go in at ORDEM 3 with DESCO as VOUTROS. Otherwise, rows
    // with VALOR > 0 go in at ORDEM 4 with the gross amount and the net VALOR − ANULA − DESCO.
    // Example: VALOR 1000, ANULA 0 and DESCO 150 give a deduction row of 150 and a payment row of
    // 1000 gross and 850 net.
    const auto pagamento = [&](bool deducao) {
        const QString valor = QStringLiteral("COALESCE(R.VALOR, 0)");
        const QString liquido = QStringLiteral("CAST(COALESCE(R.VALOR, 0) - COALESCE(R.ANULA, 0) - COALESCE(R.DESCO, 0) "
                                               "AS NUMERIC(18,2))");
        return QStringLiteral("SELECT E.EMPRESA, A.NEMPG, R.NUMSUB AS SUB, %1 AS ORDEM, ").arg(deducao ? 3 : 4)
               + datas(DATA_NULA, DATA_NULA, QStringLiteral("R.DTLAN"), DATA_NULA) + comuns(QStringLiteral("C"))
               + QStringLiteral("CAST(R.ORDPG AS VARCHAR(20)) AS ORD_PAG, CAST(R.CONTA AS VARCHAR(20)) AS CONTA_BANCARIA, ")
               + (deducao ? valores(ZERO, ZERO, ZERO, ZERO, QStringLiteral("R.DESCO"), ZERO)
                          : valores(ZERO, ZERO, valor, ZERO, ZERO, liquido))
               + QStringLiteral(" FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP")
               + juncoes(QStringLiteral("C")) + QStringLiteral("WHERE (R.DTLAN") + entre + QStringLiteral(")")
               + (deducao ? QStringLiteral(" AND (R.DESCO > 0)") : QStringLiteral(" AND (R.VALOR > 0)")) + orcamentoC
               + empresa;
    };
    // The deductions and the payments are one part: a payment with a
    // deduction gives its two rows.
    const QString pagamentos = pagamento(true) + QStringLiteral(" UNION ") + pagamento(false);
    // Annulments: DESPES rows with a negative VADEM, with ORDEM 5 and SUB 0.
    const QString anulacoes =
        QStringLiteral("SELECT E.EMPRESA, A.NEMPG, 0 AS SUB, 5 AS ORDEM, ")
        + datas(DATA_NULA, DATA_NULA, DATA_NULA, QStringLiteral("A.DATAE")) + comuns(QStringLiteral("B"))
        + SEM_TEXTO + QStringLiteral(" AS ORD_PAG, ") + SEM_TEXTO + QStringLiteral(" AS CONTA_BANCARIA, ")
        + valores(ZERO, ZERO, ZERO, QStringLiteral("A.VADEM"), ZERO, ZERO) + QStringLiteral(" FROM DESPES A")
        + juncoes(QStringLiteral("B")) + QStringLiteral("WHERE (A.VADEM < 0) AND (A.DATAE") + entre + QStringLiteral(")")
        + orcamento + empresa;

    // With somentePagamentos only deductions and payments are selected, so with an entity the
    // statement holds two "?" instead of five.
    const QStringList partes = somentePagamentos ? QStringList{pagamentos}
                                                 : QStringList{empenhos, liquidacoes, pagamentos, anulacoes};
    // Ordering by entity, commitment, sub-number and ORDEM keeps each sub-number's events in
    // sequence. Commitment and annulment both have SUB 0, so an annulment comes before the events
    // of higher sub-numbers. UNION, not UNION ALL, so rows alike in every column appear once.
    return partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4");
}

VerificacaoPlanilha PlanilhaExecucaoDespesa::verifica(const OpcoesPlanilha &o)
{
    VerificacaoPlanilha v;
    // Stores the message and focus in v and returns that copy, so each refusal ends verifica() at
    // once.
    const auto recusa = [&v](const QString &texto, VerificacaoPlanilha::Foco foco, Icone icone = Icone::Aviso) {
        v.recusa = Caixa{texto, ATENCAO, icone};
        v.foco = foco;
        return v;
    };

    // The period: the typed dates when both hold something, else the month
    // shown (a period typed for an earlier run does not outlive it).
    if (preenchida(o.dataInicio) && preenchida(o.dataFim)) {
        const auto inicio = leData(o.dataInicio);
        if (!inicio)
            return recusa(QStringLiteral("A data inicial do período (") + o.dataInicio.trimmed()
                              + QStringLiteral(") não é uma data válida!\rDigite a data como dd/mm/aaaa."),
                          VerificacaoPlanilha::Foco::Inicio);
        const auto fim = leData(o.dataFim);
        if (!fim)
            return recusa(QStringLiteral("A data final do período (") + o.dataFim.trimmed()
                              + QStringLiteral(") não é uma data válida!\rDigite a data como dd/mm/aaaa."),
                          VerificacaoPlanilha::Foco::Fim);
        if (*inicio > *fim)
            return recusa(QStringLiteral("A data inicial do período (") + dma(*inicio)
                              + QStringLiteral(") é posterior à data final (") + dma(*fim) + QStringLiteral(")!"),
                          VerificacaoPlanilha::Foco::Inicio);
        // The financial year is read only after both dates parse, and both dates must fall in it.
        // Example: in 2024, 15/12/2023 to 10/01/2024 focuses the start date, and 02/01/2024 to
        // 05/01/2025 focuses the end date.
        const int ano = exercicioDoCliente(m_conexao);
        if (inicio->year() != ano || fim->year() != ano)
            return recusa(QStringLiteral("O período (") + dma(*inicio) + QStringLiteral(" a ") + dma(*fim)
                              + QStringLiteral(") está fora do exercício de %1!\rInforme datas de 01/01/%1 a 31/12/%1.")
                                    .arg(ano),
                          inicio->year() != ano ? VerificacaoPlanilha::Foco::Inicio : VerificacaoPlanilha::Foco::Fim);
        v.inicio = *inicio;
        v.fim = *fim;
    } else if (o.mes >= 1 && o.mes <= 12) {
        const int ano = exercicioDoCliente(m_conexao);
        v.inicio = QDate(ano, o.mes, 1);
        // Example: month 2 in 2024 gives 01/02/2024 to 29/02/2024.
        v.fim = QDate(ano, o.mes, v.inicio.daysInMonth());
    } else {
        // Reached when the dates are not both filled and there is no month from 1 to 12; the
        // message is informational and points to the month box.
        return recusa(mensagemPeriodo(), VerificacaoPlanilha::Foco::Mes, Icone::Informacao);
    }

    // The entity: blank is every one; otherwise the number of a row of
    // TABEMPRESA, bound as a parameter.
    const QString empresa = o.empresa.trimmed();
    if (!empresa.isEmpty()) {
        // At most nine digits, so toLongLong cannot overflow, and signs or inner spaces are
        // refused.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
        if (!digitos.match(empresa).hasMatch())
            return recusa(QStringLiteral("Entidade Contábil \"") + empresa
                              + QStringLiteral("\" inválida!\rDigite o número da entidade ou deixe em branco para "
                                               "consolidar todas."),
                          VerificacaoPlanilha::Foco::Empresa);
        Consulta q(m_conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"));
        q.parametro(0, empresa.toLongLong());
        q.abre();
        const bool existe = q.proximo();
        q.fecha();
        if (!existe)
            return recusa(QStringLiteral("Entidade Contábil ") + empresa + QStringLiteral(" não encontrada!"),
                          VerificacaoPlanilha::Foco::Empresa);
        // v.empresa stays empty for a blank entity; sql() and the binding read that as every
        // entity.
        v.empresa = empresa.toLongLong();
    }
    return v;
}

qint64 PlanilhaExecucaoDespesa::somenteConsulta(const OpcoesPlanilha &o)
{
    const VerificacaoPlanilha v = verifica(o);
    if (!v.ok()) {
        m_dialogo.mensagem(*v.recusa);
        return -1;
    }
    Consulta q(m_conexao, sql(v.inicio, v.fim, v.empresa.has_value(), o.somentePagamentos, o.restos));
    // Counts the "?" in the text the query holds, and every one receives the same entity number.
    if (v.empresa)
        for (int i = 0; i < q.sql().count(QLatin1Char('?')); ++i)
            q.parametro(i, *v.empresa);
    q.abre();
    qint64 n = 0;
    while (q.proximo())
        ++n;
    q.fecha();
    return n;
}

PlanilhaExecucaoDespesa::Resultado PlanilhaExecucaoDespesa::grava(const OpcoesPlanilha &o, const QString &caminho)
{
    // The counters restart so that the event and sheet counts reflect only this run.
    m_parar = false;
    m_eventos = 0;
    m_folhas = 0;
    const VerificacaoPlanilha v = verifica(o);
    if (!v.ok()) {
        m_dialogo.mensagem(*v.recusa);
        return Resultado::Recusada;
    }
    const QString comando = sql(v.inicio, v.fim, v.empresa.has_value(), o.somentePagamentos, o.restos);
    // One "?" in each select (the payments part holds two).
    const int parametros = v.empresa ? int(comando.count(QLatin1Char('?'))) : 0;
    const auto liga = [&](Consulta &q) {
        for (int i = 0; i < parametros; ++i)
            q.parametro(i, *v.empresa);
    };
    const auto espera = [this] { m_dialogo.processaEventos(); };

    // -1 marks an uncounted total. It is passed on only when progresso is set, and in that case
    // the count has replaced it.
    qint64 total = -1;
    if (progresso) {
        Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM (") + comando.left(comando.lastIndexOf(QStringLiteral(" ORDER BY ")))
                                  + QStringLiteral(")"));
        liga(c);
        c.abreEsperando(espera);
        total = c.proximo() ? c.inteiro(0) : 0;
        c.fecha();
        // An empty count stops the run before any file is opened.
        if (total == 0) {
            m_dialogo.mensagem(mensagemSemDados(), ATENCAO);
            return Resultado::SemDados;
        }
    }

    Consulta q(m_conexao, comando);
    liga(q);
    q.abreEsperando(espera);
    // The first row is fetched before the workbook is created, so an empty result leaves no file
    // even when no count was made; this is why the loop below is a do-while.
    if (!q.proximo()) {
        q.fecha();
        m_dialogo.mensagem(mensagemSemDados(), ATENCAO);
        return Resultado::SemDados;
    }

    // Calls mostra(true) now and mostra(false) on every later exit from grava, early returns and
    // exceptions included.
    struct Mostrando
    {
        const std::function<void(bool)> &mostra;
        explicit Mostrando(const std::function<void(bool)> &m) : mostra(m)
        {
            if (mostra)
                mostra(true);
        }
        ~Mostrando()
        {
            if (mostra)
                mostra(false);
        }
    } mostrando(mostra);
    if (progresso)
        progresso(0, total);
    m_dialogo.processaEventos();

    try {
        PlanilhaXlsx p(caminho);
        // Three rows is the least a sheet can hold: titles, an entity heading and one event. With
        // 3, each further event of the same entity opens a new sheet, repeats the heading at row 1
        // and goes in row 2.
        const int limite = qMax(3, linhasPorFolha);
        int linha = 0;
        // Column widths and bold titles go in row 0 of each new sheet, and data resume at row 1.
        const auto abreFolha = [&] {
            ++m_folhas;
            p.novaFolha(QStringLiteral("Plan%1").arg(m_folhas));
            const QList<double> &l = larguras();
            for (int c = 0; c < COLUNAS; ++c)
                p.largura(c, l.at(c));
            const QStringList &t = titulos();
            for (int c = 0; c < COLUNAS; ++c)
                p.texto(0, c, t.at(c), PlanilhaXlsx::Formato::Negrito);
            linha = 1;
        };
        // Writes the heading at the current row and moves past it.
        const auto cabecalho = [&](const QString &entidade) {
            p.texto(linha++, 0, QStringLiteral("ENTIDADE: ") + entidade, PlanilhaXlsx::Formato::Negrito);
        };

        abreFolha();
        QString entidade;
        bool primeira = true;
        do {
            if (m_parar)
                return Resultado::Parada;
            // A group starts when the ENTIDADE name changes, not EMPRESA, so consecutive entities
            // with the same name share one heading.
            const QString esta = q.texto(ENTIDADE);
            if (primeira || esta != entidade) {
                // A heading never ends a sheet without an event under it.
                if (linha + 2 > limite)
                    abreFolha();
                cabecalho(esta);
                entidade = esta;
                primeira = false;
            } else if (linha + 1 > limite) {
                abreFolha();
                cabecalho(entidade);
            }

            p.texto(linha, 0, q.texto(NEMPG));
            p.texto(linha, 1, q.texto(SUB));
            for (int c = 0; c < 4; ++c)
                p.data(linha, 2 + c, q.nulo(DATAE + c) ? QDate() : q.data(DATAE + c));
            // Eight texts in a row: TIPO, NOME, INSMF, ENDER, NUMERO, BAIRRO, CEPCI and UF go to
            // columns 6 to 13.
            for (int c = 0; c < 8; ++c)
                p.texto(linha, 6 + c, q.texto(TIPO + c));
            p.texto(linha, 14, TiraQuebras(q.texto(PRODU)));
            p.texto(linha, 15, q.texto(CODLO));
            // Example: FUNCAO "10" and SUBFUNCAO "301" give "10.301".
            p.texto(linha, 16, q.texto(FUNCAO) + QLatin1Char('.') + q.texto(SUBFUNCAO));
            p.texto(linha, 17, q.texto(FUNCIONAL));
            p.texto(linha, 18, q.texto(CATEC));
            // Amounts go to columns 19 to 28 in Coluna's order, from VEMP to VLIQUIDO; a NULL
            // becomes 0.0.
            for (int c = 0; c < 10; ++c)
                p.numero(linha, 19 + c, q.nulo(VEMP + c) ? 0.0 : q.moeda(VEMP + c).paraDouble(), PlanilhaXlsx::Formato::Moeda);
            p.texto(linha, 29, q.texto(PROCLIC));
            p.texto(linha, 30, q.texto(ORD_PAG));
            p.texto(linha, 31, q.texto(CONTA_BANCARIA));
            ++linha;
            ++m_eventos;

            // Every LOTE events, progress is reported and events are processed; that is where a
            // para() from the window takes effect.
            if (m_eventos % LOTE == 0) {
                if (progresso)
                    progresso(m_eventos, total);
                m_dialogo.processaEventos();
            }
        } while (q.proximo());
        q.fecha();
        // Checked again because para() may come during the last processaEventos.
        if (m_parar)
            return Resultado::Parada;
        if (progresso)
            progresso(m_eventos, total);
        // fecha() is reached only after every row; a stop returns before it.
        p.fecha();
    } catch (const ErroArquivo &e) {
        // Only file errors get the transfer message in front, joined by "\r", and keep their path;
        // any other exception passes out unchanged.
        throw ErroArquivo(mensagemErro() + QStringLiteral("\r") + e.mensagem(), e.caminho());
    }
    return Resultado::Gravada;
}
