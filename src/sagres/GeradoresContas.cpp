// The SAGRES files of the accounts, the cash and the balances: the court's
// chart of accounts (6), the bank accounts (7), the bank reconciliation (29),
// the opening and monthly balances of banks and cash (30, 31), the month's
// balances of the ledger accounts (45) and their balances by current
// account (46), which are also kept in TCEPE_SALDO_CC.

#include "sagres/GeradoresContas.h"

#include "pcasp/IPCASP.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"
#include "shell/Tdm.h"
#include "shell/Transacao.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>

namespace {

QString aspas(const QString &texto)
{
    QString t = texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The balance side of an amount; a blank when neither the amount, the
// account's nature nor its class tells it.
QString lado(const QString &dc, const QString &balco, const Moeda &valor)
{
    return NaturezaSaldo(dc.trimmed(), balco, valor).value_or(QString());
}

} // namespace

// ---------------------------------------------------------------------------
// 6. ElencoContas

NivelConta NivelDaConta(const QString &digitos)
{
    // The rules look at the nine digits of a PCASP account.
    const QString d = ZerosDireita(digitos, 9);
    const auto zeros = [&d](int de) { // positions de..9 (first is 1) all "0"
        for (int i = de - 1; i < 9; ++i)
            if (d[i] != u'0')
                return false;
        return true;
    };
    NivelConta n;
    if (d.mid(7, 2) != QLatin1String("00")) {
        n.nivel = 7;
        n.superior = d.left(7) + QStringLiteral("00");
    } else if (zeros(2)) {
        n.nivel = 1;
        n.superior = QStringLiteral("0000000000");
    } else if (zeros(3)) {
        n.nivel = 2;
        n.superior = d.left(1) + QStringLiteral("00000000");
    } else if (zeros(4)) {
        n.nivel = 3;
        n.superior = d.left(2) + QStringLiteral("0000000");
    } else if (zeros(5)) {
        n.nivel = 4;
        n.superior = d.left(3) + QStringLiteral("000000");
    } else if (zeros(6)) {
        n.nivel = 5;
        n.superior = d.left(4) + QStringLiteral("000000");
    } else {
        n.nivel = 6;
        n.superior = d.left(5) + QStringLiteral("0000");
    }
    // A level whose own digit is zero is the level above it (the superior
    // account stays as the rules gave it).
    const auto digito = [&d](int posicao) { return d[posicao - 1]; };
    if (n.nivel >= 2 && n.nivel <= 6) {
        if (digito(n.nivel - 1) == u'0' || (n.nivel == 6 && digito(4) == u'0'))
            n.nivel -= 1;
    } else if (n.nivel == 7 && digito(5) == u'0') {
        n.nivel = 6;
    }
    return n;
}

QString ExpressaoContaCorrenteG(const IPCASP &pcasp, int codigo)
{
    // Only a key expression goes into the balance query: a list of columns
    // (the "G" of most states) there would be a syntax error at the database.
    const std::optional<EntradaCC> entrada = pcasp.EntradaContaCorrente(codigo, QStringLiteral("G"));
    const QString expressao = entrada && entrada->tipo == TipoEntradaCC::ExpressaoChave ? entrada->valor.toString()
                                                                                       : QString();
    if (expressao.trimmed().isEmpty())
        throw ErroLumar(QStringLiteral("As regras do PCASP da UF %1 não têm a expressão da conta corrente (formato "
                                       "\"G\") do tipo de informação %2.\rO arquivo SaldosContasCorrentes.txt não "
                                       "pode ser gerado.")
                            .arg(pcasp.UFPlano())
                            .arg(codigo));
    return expressao;
}

namespace {

Gerador ElencoContas(ExportacaoSagres &e)
{
    struct Estado
    {
        QString d;      // the digits of the account code
        QString funcao; // its function text, as the court takes it
        NivelConta nivel;
    };
    auto s = std::make_shared<Estado>();
    const QString ano = e.ano();

    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        // Filled only when "Exportar Elenco Contábil" is ticked; otherwise the
        // query finds nothing and the file is left empty (state "3").
        return QStringLiteral(
                   "SELECT   CONPLA_TCE.BALCO,   CONPLA_TCE.TITCO, "
                   "CASE CONPLA_TCE.D_C WHEN 'D' THEN '0' WHEN 'C' THEN '1' ELSE '2' END AS NATUREZA, "
                   "CASE WHEN CONPLA_TCE.ESCRITURACAO IS NOT NULL THEN CONPLA_TCE.ESCRITURACAO "
                   "WHEN CONPLA_TCE.TIPO = 'A' THEN 'S' ELSE 'N' END AS ESCRITURACAO, "
                   "CONPLA_TCE.TIPO, CONPLA_TCE.FUNCAO, "
                   "CASE CONPLA_TCE.GRUPO WHEN 'O' THEN '1' WHEN 'C' THEN '4' ELSE '3' END AS SISTEMA, "
                   "CASE WHEN COALESCE(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 2 FOR 1), '') = '' THEN '99' "
                   "ELSE SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 2 FOR 1) END AS ESPECIFIC "
                   "FROM CONPLA_TCE ")
               + (x.opcoes.exportarElenco ? QString() : QStringLiteral("WHERE 1 = 0 ")) + QStringLiteral("ORDER BY 1");
    };
    g.valida = [s](const Consulta &q, ValidacaoLinha &) {
        s->d = SoNumeros(TiraQuebras(LimpaTexto(q.texto(QStringLiteral("BALCO")))));
        QString f = LimpaTexto(TiraQuebras(q.texto(QStringLiteral("FUNCAO")))).left(200);
        if (f.isEmpty())
            f = QStringLiteral("SEM DESCRIÇÃO INFORMADA");
        s->funcao = TiraQuebras(LimpaTexto(f));
        s->nivel = NivelDaConta(s->d);
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::fixo(4, ano),
        CampoLayout::regraPropria(20, [s](const Consulta &) { return ZerosDireita(s->d, 20); }),
        CampoLayout::texto(80, QStringLiteral("TITCO")),
        CampoLayout::regraPropria(8, [s](const Consulta &) { return s->d.left(8); }),
        CampoLayout::regraPropria(120, [s](const Consulta &) { return s->funcao; }),
        CampoLayout::coluna(1, QStringLiteral("NATUREZA")),
        CampoLayout::regraPropria(200, [s](const Consulta &) { return s->funcao; }),
        CampoLayout::coluna(1, QStringLiteral("ESCRITURACAO")),
        CampoLayout::coluna(1, QStringLiteral("SISTEMA")),
        CampoLayout::regraPropria(1, [s](const Consulta &) { return s->d.left(1); }),
        CampoLayout::regraPropria(20, [s](const Consulta &) { return ZerosDireita(s->nivel.superior, 20); }),
        CampoLayout::regraPropria(2, [s](const Consulta &) { return CodigoNumerico(QString::number(s->nivel.nivel), 2); }),
        CampoLayout::codigo(2, QStringLiteral("ESPECIFIC")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 7. CadastroContas

Gerador CadastroContas(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &e) {
        QString sql = QStringLiteral(
                          "SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR,  DESCON.BALCO_TCE, "
                          "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI,  TABEMPRESA.CODAUDESP FROM DESCON "
                          "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "
                          " WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' ")
                      + e.filtroEmpresa(QStringLiteral("DESCON"));
        // January sends every account; the other months only the accounts
        // opened in the month.
        if (e.execucao().referencia() != u"01")
            sql += QStringLiteral(" AND DESCON.DT_INSERIR BETWEEN %1 AND %2 ").arg(e.sDtIni(), e.sDtFim());
        return sql + QStringLiteral(" ORDER BY DESCON.EMPRESA, DESCON.CONTA");
    };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        const QString tipo = QStringLiteral("CADASTRO DE CONTA BANCARIA");
        const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
        const QString id = ExportacaoSagres::VAZIO(q.texto(QStringLiteral("CONTA"))) + QStringLiteral(" ENTIDADE = ")
                           + q.texto(QStringLiteral("EMPRESA"));
        const QString banco = SoNumeros(q.texto(QStringLiteral("BANCO")));
        if (!banco.isEmpty() && banco.toLongLong() == 0
            && !q.texto(QStringLiteral("BALCO_TCE")).startsWith(QLatin1String("111110100")))
            v.erro(tipo, id, QStringLiteral("NUMERO DO BANCO INVALIDO"), solucao);
        const QString numero = FormataConta(q.texto(QStringLiteral("CONTA")));
        if (numero.size() < 3)
            v.erro(tipo, id,
                   QStringLiteral("NÚMERO DA CONTA INVALIDO ") + numero
                       + QStringLiteral("(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!"),
                   solucao);
        if (TiraBrancos(q.texto(QStringLiteral("AGENCIA"))).isEmpty())
            v.erro(tipo, id, QStringLiteral("NUMERO DA AGENCIA INVALIDO"), solucao);
        if (TiraBrancos(q.texto(QStringLiteral("RECUR"))).size() < 5)
            v.erro(tipo, id, QStringLiteral("TITULO DA CONTA INVALIDO"), solucao);
        const QString classe = TiraBrancos(q.texto(QStringLiteral("CLASSPI")));
        if (classe.isEmpty()) {
            v.erro(tipo, id, QStringLiteral("CLASSIF. PE NÃO INFORMADA"), solucao);
        } else {
            bool ok = false;
            const int c = classe.toInt(&ok);
            if (!ok || c < 1 || c > 6)
                v.erro(tipo, id, QStringLiteral("CLASSIF. PE INVÁLIDA"), solucao);
        }
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(12, [](const Consulta &q) { return CodigoNumerico(FormataConta(q.texto(QStringLiteral("CONTA"))), 12); }),
        CampoLayout::regraPropria(3, [](const Consulta &q) { return ZerosEsquerda(q.texto(QStringLiteral("BANCO")), 3); }),
        CampoLayout::regraPropria(6, [](const Consulta &q) { return ZerosEsquerda(FormataAgencia(q.texto(QStringLiteral("AGENCIA"))), 6); }),
        CampoLayout::regraPropria(60, [](const Consulta &q) { return LimpaTexto(q.texto(QStringLiteral("RECUR"))); }),
        CampoLayout::regraPropria(20, [](const Consulta &q) { return ZerosDireita(q.texto(QStringLiteral("BALCO_TCE")), 20); }),
        CampoLayout::coluna(1, QStringLiteral("CLASSPI")),
        CampoLayout::codigo(6, QStringLiteral("CODAUDESP")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 29. ConciliacaoBancaria

Gerador ConciliacaoBancaria(ExportacaoSagres &)
{
    auto sequencia = std::make_shared<int>(0);

    Gerador g;
    g.antes = [sequencia] { *sequencia = 0; };
    g.consulta = [](const ExportacaoSagres &e) {
        return QStringLiteral(
                   "SELECT DISTINCT A.CONTA, "
                   "CASE A.GRUPO    WHEN 0 THEN '1'    WHEN 1 THEN '2'    WHEN 2 THEN '5'    WHEN 3 THEN '3'    "
                   "WHEN 4 THEN '4'  END AS GRUPO, "
                   "A.NOME, A.DTLAN, A.CHEQN, (A.CREDI+A.DEBIT) AS VALOR, A.SALDO, B.BALCO, B.CLASSPI "
                   "FROM CONCILIA(%2) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                   "WHERE (NOT B.BALCO LIKE '3111%' OR B.BALCO IS NULL) "
                   "AND A.DTLAN >= %1 AND A.DTLAN <= %2 "
                   "AND (((A.GRUPO > 0) AND (A.GRUPO < 5)) AND (CAST((A.CREDI+A.DEBIT) AS NUMERIC(14,2)) <> 0)) ")
                   .arg(e.sDtIni(), e.sDtFim())
               + e.filtroEmpresa(QStringLiteral("B")) + QStringLiteral(" ORDER BY A.CONTA, A.DTLAN, A.GRUPO DESC");
    };
    // The sequence runs over the whole file, not per account.
    g.valida = [sequencia](const Consulta &, ValidacaoLinha &) { ++*sequencia; };
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(12, [](const Consulta &q) {
            if (q.texto(QStringLiteral("BALCO")).startsWith(QLatin1String("3111")))
                return CodigoNumerico(QStringLiteral("0"), 12);
            return CodigoNumerico(q.texto(QStringLiteral("CONTA")).trimmed(), 12);
        }),
        CampoLayout::regraPropria(8, [sequencia](const Consulta &) { return CodigoNumerico(QString::number(*sequencia), 8); }),
        CampoLayout::coluna(1, QStringLiteral("GRUPO")),
        CampoLayout::regraPropria(150, [](const Consulta &q) {
            const QString nome = LimpaTexto(q.texto(QStringLiteral("NOME")));
            return nome.isEmpty() ? QStringLiteral("SEM DESCRICAO") : nome;
        }),
        CampoLayout::data(8, QStringLiteral("DTLAN")),
        CampoLayout::fixo(11, CodigoNumerico(QStringLiteral("0"), 11)),
        CampoLayout::valor(16, QStringLiteral("VALOR")),
        CampoLayout::coluna(1, QStringLiteral("CLASSPI")),
        CampoLayout::regraPropria(1, [](const Consulta &q) {
            return q.texto(QStringLiteral("CHEQN")).contains(digito) ? QStringLiteral("1") : QStringLiteral("4");
        }),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 30. SaldoInicial

Gerador SaldoInicial(ExportacaoSagres &)
{
    Gerador g;
    // The bank accounts, then one row per cash ledger code.
    g.consulta = [](const ExportacaoSagres &e) {
        const QString entidades = e.filtroEmpresa(QStringLiteral("A"));
        return QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI, SUM(A.SALDOINICIAL) AS SALDOINICIAL "
                              "FROM DESCON A      WHERE   (NOT A.BALCO LIKE '3111%' OR A.BALCO IS NULL) ")
               + entidades
               + QStringLiteral(" GROUP BY 1, 2, 3 UNION ALL "
                                "SELECT CAST('000000000000' AS VARCHAR(12)), A.BALCO, CAST('1' AS VARCHAR(2)), "
                                "SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A WHERE A.BALCO LIKE '3111%' ")
               + entidades + QStringLiteral(" GROUP BY 1, 2, 3 ");
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(12, [](const Consulta &q) { return CodigoNumerico(q.texto(QStringLiteral("CONTA")).trimmed(), 12); }),
        CampoLayout::valor(16, QStringLiteral("SALDOINICIAL")),
        CampoLayout::coluna(1, QStringLiteral("CLASSPI")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 31. SaldoMensal

Gerador SaldoMensal(ExportacaoSagres &)
{
    Gerador g;
    // One row per bank account with its cash-book balance at the end of the
    // month, then one row with the total of all cash accounts (only when
    // there is a cash account). The balances come from one pass over the
    // cash book, joined by account, each sum counting 0 when it has no row.
    g.consulta = [](const ExportacaoSagres &e) {
        const QString entidades = e.filtroEmpresa(QStringLiteral("A"));
        const QString saldos = QStringLiteral(
                                   "LEFT JOIN (SELECT B.CONTA, SUM(B.CREDI) AS CREDI, SUM(B.DEBIT) AS DEBIT FROM ORDCAI B "
                                   "WHERE B.DTLAN <= %1 GROUP BY B.CONTA) S ON S.CONTA = X.CONTA ")
                                   .arg(e.sDtFim());
        return QStringLiteral("SELECT 1 AS ORDEM, X.CONTA, X.BALCO, X.CLASSPI, "
                              "(COALESCE(S.CREDI, 0) - COALESCE(S.DEBIT, 0)) AS VALOR "
                              "FROM (SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI  FROM DESCON A "
                              "WHERE A.BALCO NOT LIKE '3111%' ")
               + entidades + QStringLiteral(") X ") + saldos
               + QStringLiteral("UNION ALL "
                                "SELECT 2, CAST('0' AS VARCHAR(12)), CAST(NULL AS VARCHAR(6)), CAST('1' AS VARCHAR(2)), "
                                "SUM(COALESCE(S.CREDI, 0) - COALESCE(S.DEBIT, 0)) "
                                "FROM (SELECT DISTINCT A.CONTA, A.BALCO FROM DESCON A    WHERE    A.BALCO LIKE '3111%' ")
               + entidades + QStringLiteral(") X ") + saldos
               + QStringLiteral("HAVING COUNT(*) > 0 ORDER BY 1, 2, 3, 4");
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(12, [](const Consulta &q) { return CodigoNumerico(q.texto(QStringLiteral("CONTA")).trimmed(), 12); }),
        // The bank balances go without sign, the cash total with it.
        CampoLayout::regraPropria(16, [](const Consulta &q) {
            const Moeda valor = q.moeda(QStringLiteral("VALOR"));
            return q.inteiro(QStringLiteral("ORDEM")) == 2 ? CampoValorComSinal(16, valor) : CampoValor(16, valor);
        }),
        CampoLayout::coluna(1, QStringLiteral("CLASSPI")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 45. SaldosContasContabeis

Gerador SaldosContasContabeis(ExportacaoSagres &e)
{
    const QString solucao =
        QStringLiteral("VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( ") + e.execucao().codigosEntidades() + QStringLiteral(" )");

    Gerador g;
    g.consulta = [](const ExportacaoSagres &x) {
        const QString de = QStringLiteral("FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO "
                                          "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.UG WHERE (B.ESCRITURACAO = 'S') ")
                           + x.filtroNaColuna(QStringLiteral("A.UG"));
        if (x.execucao().referencia() == u"13")
            // The closing: the opening balance of the closing entries (month
            // 13), the movements of both closing months, the balance after
            // the result entries (month 14).
            return QStringLiteral("SELECT 13 AS MES, C.CODAUDESP, A.BALCO, "
                                  "SUM(CASE WHEN A.MES = '13' THEN A.SALDO_INICIAL ELSE 0 END) AS SALDO_INICIAL, "
                                  "SUM(A.CREDI) AS CREDI, SUM(A.DEBIT) AS DEBIT, "
                                  "SUM(CASE WHEN A.MES = '14' THEN A.SALDO_FINAL ELSE 0 END) AS SALDO_FINAL, "
                                  "B.D_C, B.TITCO ")
                   + de
                   + QStringLiteral(" AND A.MES IN ('13', '14') "
                                    "AND (A.SALDO_INICIAL <> 0 OR A.DEBIT <> 0 OR A.CREDI <> 0 OR A.SALDO_FINAL <> 0) "
                                    "GROUP BY C.CODAUDESP, A.BALCO, B.D_C, B.TITCO ORDER BY C.CODAUDESP, A.BALCO");
        return QStringLiteral("SELECT A.MES, C.CODAUDESP, A.BALCO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, "
                              "SUM(A.CREDI) AS CREDI, SUM(A.DEBIT) AS DEBIT, SUM(A.SALDO_FINAL) AS SALDO_FINAL, "
                              "B.D_C, B.TITCO ")
               + de + QStringLiteral(" AND A.MES = '%1' ").arg(x.execucao().referencia())
               + QStringLiteral("GROUP BY A.MES, C.CODAUDESP, A.BALCO, B.D_C, B.TITCO ORDER BY A.BALCO, C.CODAUDESP");
    };
    g.valida = [solucao](const Consulta &q, ValidacaoLinha &v) {
        const Moeda calculado = q.moeda(QStringLiteral("SALDO_INICIAL")) - q.moeda(QStringLiteral("CREDI"))
                                + q.moeda(QStringLiteral("DEBIT"));
        if (Arredonda(calculado, 2) != Arredonda(q.moeda(QStringLiteral("SALDO_FINAL")), 2))
            v.erro(QStringLiteral("SALDOS DAS CONTAS CONTÁBEIS"), QStringLiteral("CONTA: ") + q.texto(QStringLiteral("BALCO")),
                   QStringLiteral("SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT"), solucao);
    };
    const auto ladoDe = [](const QString &coluna) {
        return [coluna](const Consulta &q) {
            return lado(q.texto(QStringLiteral("D_C")), q.texto(QStringLiteral("BALCO")), q.moeda(coluna));
        };
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(20, [](const Consulta &q) { return ZerosDireita(q.texto(QStringLiteral("BALCO")), 20); }),
        CampoLayout::valor(16, QStringLiteral("SALDO_INICIAL")),
        CampoLayout::regraPropria(1, ladoDe(QStringLiteral("SALDO_INICIAL"))),
        CampoLayout::valor(16, QStringLiteral("DEBIT")),
        CampoLayout::valor(16, QStringLiteral("CREDI")),
        CampoLayout::valor(16, QStringLiteral("SALDO_FINAL")),
        CampoLayout::regraPropria(1, ladoDe(QStringLiteral("SALDO_FINAL"))),
        CampoLayout::fixo(16, CodigoNumerico(QStringLiteral("0,00"), 16)),
        CampoLayout::fixo(16, CodigoNumerico(QStringLiteral("0,00"), 16)),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// 46. SaldosContasCorrentes

// The opening or the movement query: one row per journal entry of an account
// kept in the books, with its current account worked out by the engine's
// expression for the account's information code (1 to 7), or "99" for an
// account without a code; accounts whose code is neither are left out. The
// rows are summed by the program (somaContasCorrentes), so the engine neither
// groups nor sorts the year's entries: the query streams, and memory stays
// that of the sums.
QString consultaContasCorrentes(const ExportacaoSagres &e, const QStringList &expressoes, bool abertura,
                                const QString &inicio)
{
    const bool anual = e.execucao().referencia() == u"13";
    const QString movimento = anual ? QStringLiteral("  and (CONDIA_TCE.IE <= 34) ")
                                    : QStringLiteral(" AND ((CONDIA_TCE.IE > 1) and (CONDIA_TCE.IE < 32)) ");
    const QString tipo = QStringLiteral("TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))");
    const auto periodo = [&](bool semCodigo) {
        if (abertura)
            return anual ? QStringLiteral(" AND (CONDIA_TCE.IE < 32) ")
                         : QStringLiteral(" AND (CONDIA_TCE.DATAE < %1) ").arg(inicio);
        if (anual)
            return QStringLiteral(" AND (CONDIA_TCE.IE >= 32) ") + (semCodigo ? movimento : QString());
        return QStringLiteral(" AND (CONDIA_TCE.DATAE >= %1) AND (CONDIA_TCE.DATAE <= %2) ").arg(inicio, e.sDtFim())
               + movimento;
    };
    QString contaCorrente = QStringLiteral("CASE ") + tipo;
    QStringList codigos;
    for (int i = 1; i <= 7; ++i) {
        contaCorrente += QStringLiteral(" WHEN '(%1)' THEN COALESCE((").arg(i) + expressoes.at(i - 1)
                         + QStringLiteral("), '99')");
        codigos << QStringLiteral("'(%1)'").arg(i);
    }
    contaCorrente += QStringLiteral(" ELSE '99' END");
    // The unit and funding-source registers are joined only when an
    // expression reads them: each is joined by its key, so leaving it out
    // changes no row and saves two look-ups per entry.
    const QString todas = expressoes.join(QLatin1Char(' '));
    const auto le = [&todas](const QString &tabela) {
        return todas.contains(QRegularExpression(QStringLiteral("(^|[^A-Z0-9_$])") + tabela + QStringLiteral("\\s*\\."),
                                                 QRegularExpression::CaseInsensitiveOption));
    };
    QString juncoes;
    if (le(QStringLiteral("TABUNIDADE")))
        juncoes += QStringLiteral("LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO ");
    if (le(QStringLiteral("VINCODIGO")))
        juncoes += QStringLiteral("LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO "
                                  "AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO ");
    // The journal drives the query through its date (or entry-kind) index and
    // each entry's account is read by its key ("|| ''" keeps the engine from
    // walking the journal account by account); the entity filter is checked
    // row by row ("+0"), its index covering nearly every entry.
    return QStringLiteral("SELECT CONDIA_TCE.BALCO, CONPLA_TCE.D_C, ") + contaCorrente
           + QStringLiteral(" AS CONTACORRENTE, CONDIA_TCE.DEBIT, CONDIA_TCE.CREDI "
                            "FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO || '' ")
           + juncoes + QStringLiteral("WHERE (CONPLA_TCE.ESCRITURACAO = 'S') ")
           + e.filtroNaColuna(QStringLiteral("CONDIA_TCE.UG+0")) + QStringLiteral(" AND ((") + tipo
           + QStringLiteral(" IN (") + codigos.join(QLatin1Char(',')) + QStringLiteral(")") + periodo(false)
           + QStringLiteral(") OR ((CONPLA_TCE.ESPECIFIC IS NULL OR TRIM(CONPLA_TCE.ESPECIFIC) = '')")
           + periodo(true) + QStringLiteral("))");
}

// The sums of one account and current account over the rows of the query
// above, in the order the pairs first appear.
struct SomaContaCorrente
{
    QString balco;
    QString contaCorrente;
    QString dc;
    Moeda debito;
    Moeda credito;
};

QString chaveContaCorrente(const QString &balco, const QString &contaCorrente)
{
    return balco + QChar(u'\x1f') + contaCorrente;
}

QList<SomaContaCorrente> somaContasCorrentes(ExportacaoSagres &e, Transacao &t, const QString &sql)
{
    QList<SomaContaCorrente> somas;
    QHash<QString, qsizetype> posicao;
    Consulta q(t, sql);
    q.abre();
    const int cBalco = q.coluna(QStringLiteral("BALCO"));
    const int cDc = q.coluna(QStringLiteral("D_C"));
    const int cConta = q.coluna(QStringLiteral("CONTACORRENTE"));
    const int cDebito = q.coluna(QStringLiteral("DEBIT"));
    const int cCredito = q.coluna(QStringLiteral("CREDI"));
    while (q.proximo()) {
        const QString balco = q.texto(cBalco);
        // Grouped as the engine compares text: trailing blanks do not count.
        QString conta = q.texto(cConta);
        while (conta.endsWith(QLatin1Char(' ')))
            conta.chop(1);
        const QString chave = chaveContaCorrente(balco, conta);
        auto p = posicao.constFind(chave);
        if (p == posicao.cend()) {
            p = posicao.insert(chave, somas.size());
            somas.append({balco, conta, q.texto(cDc), Moeda(), Moeda()});
        }
        SomaContaCorrente &soma = somas[*p];
        soma.debito += q.moeda(cDebito);
        soma.credito += q.moeda(cCredito);
        e.mantemJanela();
    }
    q.fecha();
    return somas;
}

Gerador SaldosContasCorrentes(ExportacaoSagres &e)
{
    // The stored balances' month: the annual closing keeps its own ("14"),
    // apart from December's.
    const QString mes = e.execucao().referencia() == u"13" ? QStringLiteral("14") : e.execucao().referencia();

    Gerador g;
    // Works out the month's balances by current account and replaces the
    // month's rows of TCEPE_SALDO_CC with them in one transaction: the old
    // rows go only when the new ones are all in; any failure leaves the
    // table as it was. The file is then written from the stored rows.
    g.antes = [&e, mes] {
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
        if (!digitos.match(e.execucao().unidade()).hasMatch())
            throw ErroConversao(QStringLiteral("A Unidade Gestora (%1) não é um código numérico!").arg(e.execucao().unidade()));
        const IPCASP *pcasp = Tdm::existe() ? Tdm::dm().FPCASP.get() : nullptr;
        if (!pcasp)
            throw ErroLumar(QStringLiteral("O PCASP não foi iniciado: o arquivo SaldosContasCorrentes.txt não pode ser gerado."));
        QStringList expressoes;
        for (int i = 1; i <= 7; ++i)
            expressoes << ExpressaoContaCorrenteG(*pcasp, i);

        // January (and the closing) open with the entries of 1 January: the
        // period starts on the 2nd. Local to this file: the run's own start
        // date is left as it is.
        const QString inicio = e.execucao().referencia() == u"01" || e.execucao().referencia() == u"13"
                                   ? QStringLiteral("'02.01.") + e.ano() + QLatin1Char('\'')
                                   : e.sDtIni();

        struct Abertura
        {
            Moeda saldo;
            QString dc;
        };
        QHash<QString, Abertura> aberturas;
        const auto chave = [](const SomaContaCorrente &s) { return chaveContaCorrente(s.balco, s.contaCorrente); };
        Transacao t(e.conexao());
        for (const SomaContaCorrente &s : somaContasCorrentes(e, t, consultaContasCorrentes(e, expressoes, true, inicio)))
            aberturas.insert(chave(s), {s.debito - s.credito, s.dc});
        Consulta apaga(t, QStringLiteral("DELETE FROM TCEPE_SALDO_CC WHERE EMPRESA = ? AND EXERCICIO = ? AND MES = ?"));
        apaga.parametro(0, e.execucao().unidade().toLongLong());
        apaga.parametro(1, e.ano());
        apaga.parametro(2, mes);
        apaga.executa();
        Consulta insere(t, QStringLiteral(
                               "INSERT INTO TCEPE_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_INICIAL, "
                               "SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, SALDO_FINAL_DC, DEBITO_ENCER, CREDITO_ENCER) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
        insere.parametro(0, e.execucao().unidade().toLongLong());
        insere.parametro(1, e.ano());
        insere.parametro(2, mes);
        for (const SomaContaCorrente &m : somaContasCorrentes(e, t, consultaContasCorrentes(e, expressoes, false, inicio))) {
            const auto a = aberturas.constFind(chave(m));
            const Moeda inicial = a != aberturas.cend() ? a->saldo : Moeda();
            const QString dcInicial = a != aberturas.cend() ? a->dc : m.dc;
            const Moeda final = m.debito - m.credito + inicial;
            const auto ladoOuNulo = [](const QString &l) { return l.isEmpty() ? QVariant() : QVariant(l); };
            insere.parametro(3, m.balco);
            insere.parametro(4, m.contaCorrente);
            insere.parametro(5, QVariant::fromValue(inicial));
            insere.parametro(6, ladoOuNulo(lado(dcInicial, m.balco, inicial)));
            insere.parametro(7, QVariant::fromValue(m.debito));
            insere.parametro(8, QVariant::fromValue(m.credito));
            insere.parametro(9, QVariant::fromValue(final));
            insere.parametro(10, ladoOuNulo(lado(m.dc, m.balco, final)));
            insere.executa();
        }
        t.commit();
    };
    g.consulta = [mes](const ExportacaoSagres &x) {
        return QStringLiteral("SELECT BALCO, CONTACORRENTE, SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, "
                              "SALDO_FINAL_DC FROM TCEPE_SALDO_CC WHERE EMPRESA = %1 AND EXERCICIO = %2 AND MES = %3 "
                              "ORDER BY BALCO, CONTACORRENTE")
            .arg(QString::number(x.execucao().unidade().toLongLong()), aspas(x.ano()), aspas(mes));
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(20, [](const Consulta &q) { return ZerosDireita(q.texto(QStringLiteral("BALCO")), 20); }),
        CampoLayout::regraPropria(30, [](const Consulta &q) { return q.texto(QStringLiteral("CONTACORRENTE")).trimmed(); }),
        CampoLayout::valor(16, QStringLiteral("SALDO_INICIAL")),
        CampoLayout::coluna(1, QStringLiteral("SALDO_INICIAL_DC")),
        CampoLayout::valor(16, QStringLiteral("DEBITO")),
        CampoLayout::valor(16, QStringLiteral("CREDITO")),
        CampoLayout::valor(16, QStringLiteral("SALDO_FINAL")),
        CampoLayout::coluna(1, QStringLiteral("SALDO_FINAL_DC")),
        CampoLayout::fixo(16, CodigoNumerico(QStringLiteral("0,00"), 16)),
        CampoLayout::fixo(16, CodigoNumerico(QStringLiteral("0,00"), 16)),
        CampoLayout::zeros(),
    };
    return g;
}

} // namespace

void RegistraGeradoresContas(MapaGeradores &mapa)
{
    mapa.insert(QStringLiteral("ElencoContas"), [](ExportacaoSagres &e) { return ElencoContas(e); });
    mapa.insert(QStringLiteral("CadastroContas"), [](ExportacaoSagres &e) { return CadastroContas(e); });
    mapa.insert(QStringLiteral("ConciliacaoBancaria"), [](ExportacaoSagres &e) { return ConciliacaoBancaria(e); });
    mapa.insert(QStringLiteral("SaldoInicial"), [](ExportacaoSagres &e) { return SaldoInicial(e); });
    mapa.insert(QStringLiteral("SaldoMensal"), [](ExportacaoSagres &e) { return SaldoMensal(e); });
    mapa.insert(QStringLiteral("SaldosContasContabeis"), [](ExportacaoSagres &e) { return SaldosContasContabeis(e); });
    mapa.insert(QStringLiteral("SaldosContasCorrentes"), [](ExportacaoSagres &e) { return SaldosContasCorrentes(e); });
}
