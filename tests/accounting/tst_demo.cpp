#include "accounting/GeradorDemo.h"
#include "accounting/TabelasTribunal.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/FuncoesTce.h"
#include "shell/TEvCheckCNPJ.h"
#include "shell/TEvCheckCPF.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The demo municipality at scale 1: the conditions under which the SAGRES
// export run stops or warns do not hold for January, March, December or the
// annual closing; every file of the export finds rows; the deliberate faults
// are there; and the same options make the same data.
class TesteDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    ConexaoFirebird m_ano;
    qint64 m_tempo = 0;

    static constexpr int ANO = 2015;
    // The entities exported with the prefeitura: those of its court code.
    static constexpr const char *PREFEITURA = "(1, 3)";

    static ConexaoFirebird &abre(ConexaoFirebird &c, const QString &banco)
    {
        c.parametros.banco = banco;
        c.parametros.usuario = QStringLiteral("SYSDBA");
        c.parametros.charset = QStringLiteral("WIN1252");
        c.conecta();
        return c;
    }

    // The run's period of a reference ("01" ... "12", "13") put into a query.
    static QString periodo(QString sql, const QString &referencia)
    {
        const int mes = referencia == u"13" ? 12 : referencia.toInt();
        const QDate fim(ANO, mes, QDate(ANO, mes, 1).daysInMonth());
        const QString ini = referencia == u"13" ? QStringLiteral("'31.12.%1'").arg(ANO)
                                                : QStringLiteral("'01.%1.%2'").arg(mes, 2, 10, QLatin1Char('0')).arg(ANO);
        sql.replace(QLatin1String("{ini}"), ini);
        sql.replace(QLatin1String("{fim}"), fim.toString(QStringLiteral("''dd.MM.yyyy''")));
        sql.replace(QLatin1String("{mes}"), QString::number(mes));
        sql.replace(QLatin1String("{mm}"), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
        sql.replace(QLatin1String("{ent}"), QLatin1String(PREFEITURA));
        return sql;
    }

    static QVariant valor(ConexaoFirebird &c, const QString &sql)
    {
        Consulta q(c, sql);
        q.abre();
        return q.proximo() ? q.valor(0) : QVariant();
    }

    // The first value of a query; a failing query fails the test.
    qint64 numero(const QString &sql)
    {
        try {
            return valor(m_ano, sql).toLongLong();
        } catch (const std::exception &e) {
            QTest::qFail(e.what(), __FILE__, __LINE__);
            return -1;
        }
    }

    Moeda total(const QString &sql)
    {
        Consulta q(m_ano, sql);
        q.abre();
        return q.proximo() && !q.nulo(0) ? Arredonda(q.moeda(0), 2) : Moeda();
    }

    // A fingerprint of the rows of a few tables.
    static QStringList impressao(ConexaoFirebird &c)
    {
        const char *const consultas[] = {
            "SELECT COUNT(*), SUM(MOD(HASH(PKEMP||'|'||NEMPG||'|'||FICHA||'|'||CODIF||'|'||DATAE||'|'||VADEM||'|'||"
            "COALESCE(PRODU, '')), 1000003)) FROM DESPES",
            "SELECT COUNT(*), SUM(MOD(HASH(PKEMP||'|'||NUMSUB||'|'||COALESCE(DATAE, '')||'|'||VADEM||'|'||"
            "COALESCE(DTPAG, '')||'|'||VAPAG), 1000003)) FROM DESSUB",
            "SELECT COUNT(*), SUM(MOD(HASH(NLANC||'|'||FICHA||'|'||DTLAN||'|'||VAREC||'|'||CONTA), 1000003)) FROM RECEIT",
            "SELECT COUNT(*), SUM(MOD(HASH(UG||'|'||DATAE||'|'||IE||'|'||BALCO||'|'||DEBIT||'|'||CREDI||'|'||"
            "HISTOTCE), 1000003)) FROM CONDIA_TCE",
            "SELECT COUNT(*), SUM(MOD(HASH(CODIF||'|'||NOME||'|'||COALESCE(INSMF, '')), 1000003)) FROM DESFOR",
            "SELECT COUNT(*), SUM(MOD(HASH(ID||'|'||ORDPG||'|'||PKEMP||'|'||CONTA||'|'||CHEQN||'|'||VALOR), 1000003)) "
            "FROM RATEIO_PAGAMENTO",
        };
        QStringList r;
        for (const char *sql : consultas) {
            Consulta q(c, QString::fromLatin1(sql));
            q.abre();
            q.proximo();
            r << q.texto(0) + '/' + q.texto(1);
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        OpcoesDemo o;
        o.pasta = m_pasta.filePath(QStringLiteral("demo"));
        o.ano = ANO;
        QElapsedTimer relogio;
        relogio.start();
        GeradorDemo::gera(o);
        m_tempo = relogio.elapsed();
        abre(m_ano, m_pasta.filePath(QStringLiteral("demo/ARQ%1/VORA%1.FDB").arg(ANO)));
    }

    void cleanupTestCase() { m_ano.desconecta(); }

    // The run's checks (stops, questions and warnings) find nothing: each
    // query counts what would make the run stop, ask or warn.
    void verificacoesDaExportacao_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("sql");
        const QList<QPair<const char *, const char *>> passos = {
            {"09 unidade dos restos a pagar",
             "SELECT COUNT(*) FROM CALCULA_APAGAR('01.01.2015') A JOIN DESDIS D ON D.FICHA = A.FICHA "
             "JOIN DESPES P ON P.PKEMP = A.PKEMP WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = P.CODLO_ANT)"},
            {"10 cadastros e tabela da receita",
             "SELECT COUNT(*) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TCEPI_AGENTEPOLITICO) "
             "OR NOT EXISTS (SELECT 1 FROM TCEPI_ORDENADOR) OR NOT EXISTS (SELECT 1 FROM TCEPI_GESTOR) "
             "OR NOT EXISTS (SELECT 1 FROM RECTAB R WHERE (R.VALIDO = 'S') AND (R.CODRE_ORIGEM LIKE '1721.33.1%'))"},
            {"11 pagamentos sem rateio",
             "SELECT COUNT(*) FROM ORDPAG O LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG "
             "WHERE O.COMP = 'S' AND O.DTPAG >= {ini} AND O.DTPAG <= {fim} AND R.ID IS NULL"},
            {"12 rateio diferente dos pagamentos",
             "SELECT COUNT(*) FROM (SELECT R.PKEMP, R.NEMPG, CAST(SUM(R.VALOR) AS NUMERIC(14,2)) AS RATEIO "
             "FROM RATEIO_PAGAMENTO R WHERE R.DTLAN >= {ini} AND R.DTLAN <= {fim} AND R.ITEM <> '99999' "
             "GROUP BY R.PKEMP, R.NEMPG) X WHERE X.RATEIO <> COALESCE((SELECT CAST(SUM(S.VAPAG) AS NUMERIC(14,2)) "
             "FROM DESSUB S WHERE S.PKEMP = X.PKEMP AND S.DTPAG >= {ini} AND S.DTPAG <= {fim}), 0)"},
            {"12 pagamentos sem rateio por empenho",
             "SELECT COUNT(*) FROM (SELECT S.PKEMP, CAST(SUM(S.VAPAG) AS NUMERIC(14,2)) AS PAGO FROM DESSUB S "
             "WHERE S.DTPAG >= {ini} AND S.DTPAG <= {fim} GROUP BY S.PKEMP) X WHERE X.PAGO <> COALESCE(("
             "SELECT CAST(SUM(R.VALOR) AS NUMERIC(14,2)) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = X.PKEMP "
             "AND R.DTLAN >= {ini} AND R.DTLAN <= {fim} AND R.ITEM <> '99999'), 0)"},
            {"16 ordens com mais de um cheque",
             "SELECT COUNT(*) FROM (SELECT D.CODLO, R.ORDPG, R.EMPRESA, R.NEMPG, R.NUMSUB, EXTRACT(YEAR FROM R.DTLAN) AS ANO "
             "FROM RATEIO_PAGAMENTO R JOIN DESPES P ON P.PKEMP = R.PKEMP JOIN DESFOR F ON F.CODIF = P.CODIF "
             "JOIN DESDIS D ON D.FICHA = P.FICHA JOIN DESCON C ON C.CONTA = R.CONTA "
             "JOIN VINCODIGO V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO "
             "WHERE R.DTLAN >= {ini} AND R.DTLAN <= {fim} AND P.VADEM > 0 AND R.CHEQN <> 'DESCONTO' "
             "GROUP BY 1, 2, 3, 4, 5, 6 HAVING COUNT(*) > 1)"},
            {"17 lançamentos iniciais e mensais",
             "SELECT COUNT(*) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CONDIA_TCE WHERE IE IN (1, 2, 3, 4) "
             "AND DATAE >= {ini} AND DATAE <= {fim})"},
            {"18 última data do diário",
             "SELECT COUNT(*) FROM RDB$DATABASE WHERE COALESCE((SELECT EXTRACT(MONTH FROM MAX(DATAE)) FROM CONDIA_TCE "
             "WHERE IE > 3 AND IE < 32), 0) < {mes}"},
            {"19 entidades sem código do SAGRES",
             "SELECT COUNT(*) FROM TABEMPRESA WHERE CODAUDESP IS NULL OR CODAUDESP = 0"},
            {"20 ordenadores sem unidade",
             "SELECT COUNT(*) FROM TCEPI_ORDENADOR O JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG "
             "WHERE EXTRACT(MONTH FROM O.DTINI) = {mes} AND COALESCE(TRIM(O.UNIDADE), '') = ''"},
            {"21 restos a pagar datados no exercício",
             "SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.BALCO LIKE '3211%' "
             "AND EXTRACT(YEAR FROM P.DATAE) = 2015 AND P.VADEM > 0"},
            {"23 balancete mensal",
             "SELECT COUNT(*) FROM TABEMPRESA E WHERE NOT EXISTS (SELECT 1 FROM CONPLA_TCE_MES M "
             "WHERE M.MES = '{mm}' AND M.UG = E.EMPRESA) AND EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.IE > 3 "
             "AND C.UG = E.EMPRESA)"},
        };
        for (const char *referencia : {"01", "03", "12", "13"}) {
            for (const auto &[nome, sql] : passos)
                QTest::addRow("%s %s", referencia, nome) << QString::fromLatin1(referencia) << QString::fromUtf8(sql);
        }
        QTest::addRow("13 06 encerramento do diário")
            << QStringLiteral("13")
            << QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT * FROM CONDIA_TCE "
                              "WHERE IE IN (33,34) AND DATAE = '31.12.2015') OR (SELECT TRIM(TIPO) FROM TABEMPRESA "
                              "WHERE EMPRESA = 1) <> '1'");
    }

    void verificacoesDaExportacao()
    {
        QFETCH(QString, referencia);
        QFETCH(QString, sql);
        QCOMPARE(numero(periodo(sql, referencia)), 0);
    }

    // The revenue and the expense of the modules equal the ledger's, in
    // every month and entity (the run's consistency warnings).
    void consistenciaReceitaDespesa_data()
    {
        QTest::addColumn<QString>("referencia");
        for (int mes = 1; mes <= 13; ++mes)
            QTest::addRow("%02d", mes) << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    }

    void consistenciaReceitaDespesa()
    {
        QFETCH(QString, referencia);
        for (int entidade = 1; entidade <= 5; ++entidade) {
            const QString e = QString::number(entidade);
            const Moeda receita = total(periodo(QStringLiteral(
                "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
                "WHERE RECEIT.DTLAN>={ini} AND RECEIT.DTLAN<={fim} AND EXTRA='N' AND RECDIS.EMPRESA = ") + e, referencia));
            const Moeda receitaDiario = total(periodo(QStringLiteral(
                "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>={ini} AND "
                "DATAE<={fim} AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') AND UG = '")
                + e + '\'', referencia));
            QCOMPARE(receitaDiario.texto(2), receita.texto(2));
            const Moeda despesa = total(periodo(QStringLiteral(
                "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
                "DESPES.DATAE>={ini} AND DESPES.DATAE<={fim} AND EXTRA='N'  AND VADEM<>0 AND DESDIS.EMPRESA = ") + e,
                referencia));
            const Moeda despesaDiario = total(periodo(QStringLiteral(
                "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>={ini} AND DATAE<={fim} AND BALCO "
                "LIKE '52292%' AND IE NOT IN ('32','33','34') AND UG = ") + e, referencia));
            QCOMPARE(despesaDiario.texto(2), despesa.texto(2));
        }
    }

    // No two bank accounts of the exported entities share the court's key
    // (the run's duplicate check).
    void contasBancariasSemDuplicidade()
    {
        Consulta q(m_ano, QStringLiteral("SELECT DESCON.CONTA FROM DESCON INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "
                                         "DESCON.EMPRESA WHERE DESCON.BALCO_TCE NOT LIKE '111110100%'"));
        q.abre();
        QSet<QString> chaves;
        int contas = 0;
        while (q.proximo()) {
            const QString chave = CodigoNumerico(FormataConta(q.texto(0)), 12);
            QVERIFY2(!chaves.contains(chave), qPrintable(chave));
            chaves.insert(chave);
            ++contas;
        }
        QVERIFY(contas >= 10);
    }

    // The journal balances, and the monthly balance sheets add it up.
    void diarioEBalancetes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("lançamentos equilibrados por entidade e dia")
            << QStringLiteral("SELECT COUNT(*) FROM (SELECT UG, DATAE FROM CONDIA_TCE GROUP BY UG, DATAE "
                              "HAVING SUM(DEBIT) <> SUM(CREDI))");
        QTest::newRow("saldo final = inicial + débitos - créditos")
            << QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE SALDO_INICIAL - CREDI + DEBIT <> SALDO_FINAL");
        QTest::newRow("movimento do mês igual ao do diário")
            << QStringLiteral("SELECT COUNT(*) FROM (SELECT UG, BALCO, EXTRACT(MONTH FROM DATAE) AS MES, SUM(DEBIT) AS D, "
                              "SUM(CREDI) AS C FROM CONDIA_TCE WHERE IE NOT IN (1, 33, 34) GROUP BY 1, 2, 3) X "
                              "LEFT JOIN CONPLA_TCE_MES M ON M.UG = X.UG AND M.BALCO = X.BALCO AND CAST(M.MES AS "
                              "INTEGER) = X.MES WHERE COALESCE(M.DEBIT, 0) <> X.D OR COALESCE(M.CREDI, 0) <> X.C");
        QTest::newRow("saldo de cada mês é o final do anterior")
            << QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE_MES B ON B.UG = A.UG AND "
                              "B.BALCO = A.BALCO AND CAST(B.MES AS INTEGER) = CAST(A.MES AS INTEGER) + 1 "
                              "WHERE B.SALDO_INICIAL <> A.SALDO_FINAL");
        QTest::newRow("contas de controle e de resultado encerradas")
            << QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = '14' AND SALDO_FINAL <> 0 "
                              "AND BALCO NOT STARTING WITH '1' AND BALCO NOT STARTING WITH '2'");
        // The current accounts as the court's balance file keys them: each
        // closes at the end of the year, and no line of an account that keeps
        // them lacks its key.
        const QString chave = QStringLiteral(
            "CASE TRIM(SUBSTRING(P.ESPECIFIC FROM 1 FOR 4)) "
            "WHEN '(1)' THEN CASE WHEN COALESCE(C.ISF, P.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' "
            "WHEN COALESCE(C.ISF, P.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END "
            "WHEN '(2)' THEN REPLACE((C.CDFUNCAO||C.CDSUBFUNCAO||SUBSTRING(C.CDCATEC FROM 1 FOR 9)||"
            "(C.VINGRUPO||C.VINCODIGO)), '.', '') "
            "WHEN '(3)' THEN REPLACE((RIGHT(C.CODRE||'000', 11)||(C.VINGRUPO||C.VINCODIGO)), '.', '') "
            "WHEN '(4)' THEN REPLACE((C.ANO_DOC||C.CDFUNCAO||C.CDSUBFUNCAO||SUBSTRING(C.CDCATEC FROM 1 FOR 9)||"
            "(C.VINGRUPO||C.VINCODIGO)), '.', '') "
            "WHEN '(5)' THEN REPLACE((C.CDFUNCAO||C.CDSUBFUNCAO||SUBSTRING(C.CDCATEC FROM 1 FOR 9)||"
            "(C.VINGRUPO||C.VINCODIGO)||C.ANO_DOC), '.', '') "
            "WHEN '(6)' THEN REPLACE((RIGHT(('000'||C.BANCO),3)||RIGHT(('000000'||C.AGENCIA),5)||"
            "RIGHT(('0'||C.DVAGENCIA),1)||RIGHT(('00000000000'||C.CONTA_XML),11)||RIGHT(('0'||C.DVCONTA_XML),1)||"
            "CASE WHEN COALESCE(C.ISF, P.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' WHEN COALESCE(C.ISF, "
            "P.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END), '.', '') "
            "WHEN '(7)' THEN (C.VINGRUPO||C.VINCODIGO) ELSE '' END");
        QTest::newRow("contas correntes encerradas")
            << QStringLiteral("SELECT COUNT(*) FROM (SELECT C.UG, C.BALCO, %1 AS CHAVE FROM CONDIA_TCE C JOIN CONPLA_TCE P "
                              "ON P.BALCO = C.BALCO WHERE C.BALCO >= '3' GROUP BY 1, 2, 3 "
                              "HAVING SUM(C.DEBIT) <> SUM(C.CREDI))").arg(chave);
        QTest::newRow("chave de conta corrente em todas as linhas")
            << QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE C JOIN CONPLA_TCE P ON P.BALCO = C.BALCO "
                              "WHERE %1 IS NULL").arg(chave);
        QTest::newRow("saldo do banco no diário igual ao do livro caixa")
            << QStringLiteral("SELECT COUNT(*) FROM DESCON D WHERE D.BALCO NOT STARTING WITH '3111' AND "
                              "COALESCE((SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O WHERE O.CONTA = D.CONTA), 0) "
                              "<> COALESCE((SELECT SUM(C.DEBIT) - SUM(C.CREDI) FROM CONDIA_TCE C WHERE C.UG = D.EMPRESA "
                              "AND C.BALCO STARTING WITH '1111' AND C.CONTA = D.CONTA), 0)");
    }

    void diarioEBalancetes()
    {
        QFETCH(QString, sql);
        QCOMPARE(numero(sql), 0);
    }

    // Every file of the export has records in January and March, and the
    // annual files in "13": the rows their queries start from, for the
    // prefeitura's managing unit.
    void registrosDosArquivos_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("sql");
        const char *const insercao = " AND ({mm} = 1 OR (X.DT_INSERIR >= {ini} AND X.DT_INSERIR <= {fim}))";
        const QList<QPair<const char *, QString>> mensais = {
            {"UnidadeOrcamentaria", QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE X JOIN DESDIS D ON D.CODLO = X.CODLO "
                                                   "WHERE D.EXTRA = 'N' AND D.EMPRESA IN {ent}") + insercao},
            {"Programas", QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA X WHERE 1 = 1") + insercao},
            {"Acao", QStringLiteral("SELECT COUNT(*) FROM TABPROJATIV X WHERE 1 = 1") + insercao},
            {"Dotacao", QStringLiteral("SELECT COUNT(*) FROM DESDIS X WHERE X.EXTRA = 'N' AND X.FUNCAO IS NOT NULL "
                                       "AND X.EMPRESA IN {ent}") + insercao},
            {"CadastroContas", QStringLiteral("SELECT COUNT(*) FROM DESCON X WHERE X.BALCO_TCE NOT LIKE '111110100%' "
                                              "AND X.EMPRESA IN {ent}") + insercao},
            {"RelacionamentoFonteRecurso", QStringLiteral("SELECT COUNT(*) FROM VINCODIGO X WHERE 1 = 1") + insercao},
            {"RelacionamentoReceitaOrcamentaria",
             QStringLiteral("SELECT COUNT(*) FROM RECDIS X JOIN RECTAB T ON T.CODRE = X.CODRE WHERE 1 = 1") + insercao},
            {"AtualizacaoOrcamentaria", QStringLiteral("SELECT COUNT(*) FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA "
                                                       "JOIN CADDECRETO D ON D.DECRETO = B.DECRETO WHERE B.DTLAN >= {ini} "
                                                       "AND B.DTLAN <= {fim} AND C.EMPRESA IN {ent}")},
            {"NormaAtualizacao", QStringLiteral("SELECT COUNT(*) FROM CADDECRETO WHERE DTLAN >= {ini} AND DTLAN <= {fim}")},
            {"Empenhos", QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR C ON "
                                        "C.CODIF = A.CODIF JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = "
                                        "A.VINCODIGO JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV WHERE A.VADEM > 0 AND "
                                        "A.REFORCO IS NULL AND B.EXTRA = 'N' AND B.EMPRESA IN {ent} AND A.DATAE >= {ini} "
                                        "AND A.DATAE <= {fim}")},
            {"EmpenhoEstorno", QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "
                                              "A.VADEM < 0 AND B.EXTRA = 'N' AND B.EMPRESA IN {ent} AND A.DATAE >= {ini} "
                                              "AND A.DATAE <= {fim} AND A.PKEMPA IS NOT NULL")},
            {"EmpenhoReforco", QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "
                                              "A.VADEM > 0 AND A.REFORCO = 'S' AND B.EXTRA = 'N' AND B.EMPRESA IN {ent} "
                                              "AND A.DATAE >= {ini} AND A.DATAE <= {fim}")},
            {"Liquidacao", QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B "
                                          "ON B.FICHA = P.FICHA WHERE A.DATAE >= {ini} AND A.DATAE <= {fim} AND B.EXTRA = "
                                          "'N' AND A.VADEM > 0 AND B.EMPRESA IN {ent}")},
            {"LiquidacaoEstorno", QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN "
                                                 "DESDIS B ON B.FICHA = P.FICHA WHERE A.DATAE >= {ini} AND A.DATAE <= {fim} "
                                                 "AND B.EXTRA = 'N' AND A.VADEM < 0 AND B.EMPRESA IN {ent}")},
            {"Pagamentos", QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN "
                                          "DESDIS C ON C.FICHA = B.FICHA WHERE A.DTLAN >= {ini} AND A.DTLAN <= {fim} AND "
                                          "C.EXTRA = 'N' AND A.VALOR > 0 AND C.EMPRESA IN {ent}")},
            {"ItemPagamento", QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                             "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN DESCON E ON E.CONTA = A.CONTA WHERE "
                                             "A.DTLAN >= {ini} AND A.DTLAN <= {fim} AND C.EXTRA = 'N' AND A.VALOR > 0 AND "
                                             "A.CHEQN <> 'DESCONTO' AND C.EMPRESA IN {ent}")},
            {"PagamentoEstorno", QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = "
                                                "A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA WHERE A.DTLAN >= {ini} AND "
                                                "A.DTLAN <= {fim} AND C.EXTRA = 'N' AND A.VALOR < 0 AND A.CHEQN <> "
                                                "'DESCONTO' AND C.EMPRESA IN {ent}")},
            {"Retencao", QStringLiteral("SELECT COUNT(*) FROM RECEIT A JOIN DESCSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = "
                                        "A.NUMSUB AND S.FICHA = A.FICHA JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C "
                                        "ON C.FICHA = B.FICHA WHERE A.DTLAN >= {ini} AND A.DTLAN <= {fim} AND C.EXTRA = "
                                        "'N' AND S.COMP = 'S' AND C.EMPRESA IN {ent}")},
            {"ReceitaOrcamentaria", QStringLiteral("SELECT COUNT(*) FROM RECEITA_NIVEL({ini}, {fim}) A JOIN RECDIS R ON "
                                                   "R.FICHA = A.FICHA WHERE A.MES <> 0 AND R.EMPRESA IN {ent}")},
            {"ReceitaExtra", QStringLiteral("SELECT COUNT(*) FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA JOIN EXTRA X "
                                            "ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA WHERE B.EXTRA = 'S' AND "
                                            "B.EXP_TCE = 'S' AND A.DTLAN >= {ini} AND A.DTLAN <= {fim} AND B.EMPRESA IN {ent}")},
            {"DespesaExtra", QStringLiteral("SELECT COUNT(*) FROM VIEWVAPAG A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN EXTRA "
                                            "X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA WHERE B.EXTRA = 'S' AND "
                                            "B.EXP_TCE = 'S' AND A.DTPAG >= {ini} AND A.DTPAG <= {fim} AND B.EMPRESA IN {ent}")},
            {"EstornoRestos", QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "
                                             "A.VADEM < 0 AND B.BALCO LIKE '3211%' AND A.DATAE >= {ini} AND A.DATAE <= "
                                             "{fim} AND B.EMPRESA IN {ent}")},
            {"PagamentosRestos", QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                                "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN DESCON D ON D.CONTA = A.CONTA "
                                                "WHERE A.DTLAN >= {ini} AND A.DTLAN <= {fim} AND C.BALCO LIKE '3211%' AND "
                                                "A.VALOR > 0 AND C.EMPRESA IN {ent}")},
            {"RetencaoRestos", QStringLiteral("SELECT COUNT(*) FROM RECEIT A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN "
                                              "DESDIS C ON C.FICHA = B.FICHA WHERE A.DTLAN >= {ini} AND A.DTLAN <= {fim} AND "
                                              "C.BALCO LIKE '3211%' AND C.EMPRESA IN {ent}")},
            {"PagamentoRestoEstorno", QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = "
                                                     "A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA JOIN DESCON E ON E.CONTA = "
                                                     "A.CONTA JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
                                                     "WHERE A.DTLAN >= {ini} AND A.DTLAN <= {fim} AND A.VALOR < 0 AND "
                                                     "C.BALCO LIKE '3211%' AND C.EMPRESA IN {ent} AND (SELECT FIRST 1 P.ID "
                                                     "FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = S.PKEMP AND P.NUMSUB = "
                                                     "S.NUMSUBA) IS NOT NULL")},
            {"LiquidacaoRestos", QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN "
                                                "DESDIS B ON B.FICHA = P.FICHA WHERE A.DATAE >= {ini} AND A.DATAE <= {fim} "
                                                "AND B.BALCO LIKE '3211%' AND A.VADEM > 0 AND B.EMPRESA IN {ent}")},
            {"LiquidacaoRestosEstorno", QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP "
                                                       "JOIN DESDIS B ON B.FICHA = P.FICHA WHERE A.DATAE >= {ini} AND "
                                                       "A.DATAE <= {fim} AND B.BALCO LIKE '3211%' AND A.VADEM < 0 AND "
                                                       "B.EMPRESA IN {ent}")},
            {"ConciliacaoBancaria", QStringLiteral("SELECT COUNT(*) FROM CONCILIA({fim}) A JOIN DESCON B ON B.CONTA = "
                                                   "A.CONTA WHERE B.BALCO NOT LIKE '3111%' AND A.DTLAN >= {ini} AND "
                                                   "A.DTLAN <= {fim} AND A.GRUPO BETWEEN 1 AND 4 AND A.CREDI + A.DEBIT <> 0 "
                                                   "AND B.EMPRESA IN {ent}")},
            {"SaldoMensal", QStringLiteral("SELECT COUNT(*) FROM DESCON A WHERE A.EMPRESA IN {ent}")},
            {"Fornecedores", QStringLiteral("SELECT COUNT(DISTINCT A.CODIF) FROM DESFOR A JOIN DESPES E ON E.CODIF = A.CODIF "
                                            "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.DATAE <= {fim} AND (D.EXTRA = 'N' "
                                            "OR D.BALCO LIKE '3211%') AND E.VADEM <> 0 AND D.EMPRESA IN {ent} AND "
                                            "A.CODTIP IN ('01', '02') AND ({mm} = 1 OR NOT EXISTS (SELECT 1 FROM "
                                            "SAGRES_FORNECEDOR S WHERE S.REF <> '{mm}.2015' AND S.CPFCNPJ = "
                                            "REPLACE(REPLACE(REPLACE(A.INSMF, '.', ''), '-', ''), '/', '')))")},
            {"AgentePolitico", QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO WHERE EXTRACT(MONTH FROM DATA) = {mes}")},
            {"Ordenador", QStringLiteral("SELECT COUNT(*) FROM TCEPI_ORDENADOR O JOIN DESDIS D ON D.CODLO = O.UNIDADE WHERE "
                                         "D.EXTRA = 'N' AND D.EMPRESA IN {ent} AND (EXTRACT(MONTH FROM O.DTINI) = {mes} OR "
                                         "EXTRACT(MONTH FROM O.DTFIM) = {mes})")},
            {"Gestor", QStringLiteral("SELECT COUNT(*) FROM TCEPI_GESTOR O JOIN DESDIS D ON D.CODLO = O.UNIDADE WHERE "
                                      "D.EXTRA = 'N' AND D.EMPRESA IN {ent} AND (EXTRACT(MONTH FROM O.DTINI) = {mes} OR "
                                      "EXTRACT(MONTH FROM O.DTFIM) = {mes})")},
            {"TecnicoResponsavel", QStringLiteral("SELECT COUNT(*) FROM TCEPI_RESPOSANVEL WHERE ATIVO IS NULL")},
            {"TransferenciaRecebida", QStringLiteral("SELECT COUNT(*) FROM TRANSFENTIDADE T JOIN TABEMPRESA O ON O.EMPRESA = "
                                                     "T.ENTIDADEORIGEM JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
                                                     "JOIN DESCON C ON C.CONTA = T.CONTADESTINO WHERE D.CODAUDESP = 1101 AND "
                                                     "T.DTLAN >= {ini} AND T.DTLAN <= {fim} AND D.CODAUDESP <> O.CODAUDESP")},
            {"TransferenciaConcedida", QStringLiteral("SELECT COUNT(*) FROM TRANSFENTIDADE T JOIN TABEMPRESA O ON O.EMPRESA "
                                                      "= T.ENTIDADEORIGEM JOIN TABEMPRESA D ON D.EMPRESA = "
                                                      "T.ENTIDADEDESTINO JOIN DESCON C ON C.CONTA = T.CONTAORIGEM WHERE "
                                                      "O.CODAUDESP = 1101 AND T.DTLAN >= {ini} AND T.DTLAN <= {fim} AND "
                                                      "D.CODAUDESP <> O.CODAUDESP")},
            {"SaldosContasContabeis", QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = "
                                                     "A.BALCO WHERE B.ESCRITURACAO = 'S' AND A.MES = '{mm}' AND A.UG IN {ent}")},
            {"SaldosContasCorrentes", QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE C JOIN CONPLA_TCE P ON P.BALCO = "
                                                     "C.BALCO WHERE P.ESCRITURACAO = 'S' AND C.IE > 1 AND C.IE < 32 AND "
                                                     "C.DATAE >= {ini} AND C.DATAE <= {fim} AND C.UG IN {ent} AND "
                                                     "P.ESPECIFIC STARTING WITH '('")},
        };
        const QList<QPair<const char *, QString>> janeiro = {
            {"Orcamento", QStringLiteral("SELECT COUNT(*) FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA' "
                                         "AND EXISTS (SELECT 1 FROM PARAMORC) AND EXISTS (SELECT 1 FROM PPA_CADASTRO L "
                                         "WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO')")},
            {"ElencoContas", QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")},
            {"PrevisaoReceita", QStringLiteral("SELECT COUNT(*) FROM RECEITA_NIVEL({ini}, {fim}) A JOIN RECDIS R ON R.FICHA = "
                                               "A.FICHA WHERE A.ORCADA_INICIAL <> 0 AND R.EMPRESA IN {ent}")},
            {"RestosInscritos", QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR({ini}) A JOIN DESDIS B ON B.FICHA = "
                                               "A.FICHA JOIN DESPES D ON D.PKEMP = A.PKEMP JOIN DESFOR F ON F.CODIF = A.CODIF "
                                               "JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                                               "WHERE B.BALCO LIKE '3211%' AND A.VADEM > 0 AND B.EMPRESA IN {ent}")},
            {"SaldoInicial", QStringLiteral("SELECT COUNT(*) FROM DESCON A WHERE A.EMPRESA IN {ent} AND A.SALDOINICIAL <> 0")},
        };
        const QList<QPair<const char *, QString>> anuais = {
            {"SaldosContasContabeis", QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = "
                                                     "A.BALCO WHERE B.ESCRITURACAO = 'S' AND A.MES IN ('13', '14') AND "
                                                     "A.UG IN {ent} AND (A.DEBIT <> 0 OR A.CREDI <> 0)")},
            {"SaldosContasCorrentes", QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE C JOIN CONPLA_TCE P ON P.BALCO = "
                                                     "C.BALCO WHERE P.ESCRITURACAO = 'S' AND C.IE >= 32 AND C.UG IN {ent}")},
            {"DividaFundadaOperacaoCredito", QStringLiteral("SELECT COUNT(*) FROM SAGRES_DIVIDA A WHERE A.ANO = '2015' AND "
                                                            "A.TIPO IN ('1', '2') AND A.EMPRESA IN {ent}")},
            {"DividaFundadaOutraOperacaoCredito", QStringLiteral("SELECT COUNT(*) FROM SAGRES_DIVIDA A WHERE A.ANO = "
                                                                 "'2015' AND A.TIPO = '3' AND A.EMPRESA IN {ent}")},
        };
        for (const char *referencia : {"01", "03"})
            for (const auto &[arquivo, sql] : mensais)
                QTest::addRow("%s %s", referencia, arquivo) << QString::fromLatin1(referencia) << sql;
        for (const auto &[arquivo, sql] : janeiro)
            QTest::addRow("01 %s", arquivo) << QStringLiteral("01") << sql;
        for (const auto &[arquivo, sql] : anuais)
            QTest::addRow("13 %s", arquivo) << QStringLiteral("13") << sql;
    }

    void registrosDosArquivos()
    {
        QFETCH(QString, referencia);
        QFETCH(QString, sql);
        QVERIFY(numero(periodo(sql, referencia)) > 0);
    }

    // A small town: a few thousand commitments a year, spread over the
    // months, with their payments, the revenue and the carried-over ones.
    void quantidades_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        const QString empenhos = QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "
                                                "A.VADEM > 0 AND A.REFORCO IS NULL AND B.EXTRA = 'N' ");
        QTest::newRow("empenhos do ano") << empenhos << 1500 << 9000;
        QTest::newRow("empenhos de janeiro") << empenhos + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) = 1") << 100 << 2000;
        QTest::newRow("empenhos de março") << empenhos + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) = 3") << 100 << 2000;
        QTest::newRow("pagamentos") << QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE VALOR > 0") << 1500 << 20000;
        QTest::newRow("receitas") << QStringLiteral("SELECT COUNT(*) FROM RECEIT") << 1000 << 20000;
        QTest::newRow("restos a pagar")
            << QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR('01.01.2015') A JOIN DESDIS D ON D.FICHA = A.FICHA "
                              "WHERE D.BALCO LIKE '3211%'")
            << 50 << 3000;
        QTest::newRow("lançamentos do diário") << QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE") << 20000 << 200000;
        QTest::newRow("meses com inserções") << QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(MONTH FROM DT_INSERIR)) FROM DESDIS") << 2 << 12;
    }

    void quantidades()
    {
        QFETCH(QString, sql);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        const qint64 n = numero(sql);
        QVERIFY2(n >= minimo && n <= maximo, qPrintable(QString::number(n)));
    }

    // The deliberate faults that the export's error log shows.
    void falhasDeliberadas()
    {
        PacoteDados elementos;
        elementos.carrega(m_pasta.filePath(QStringLiteral("demo/TABDEF/TCEPE_ELEMENTODESP_2015.XML")));
        QCOMPARE(elementos.localiza(QStringLiteral("CODIGO"), QStringLiteral("35")), -1);
        QVERIFY(elementos.localiza(QStringLiteral("CODIGO"), QStringLiteral("39")) >= 0);
        QVERIFY(numero(QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.ELEMENTO = "
                                      "'35' AND B.EMPRESA = 1 AND A.DATAE <= '31.01.2015'")) > 0);

        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE COALESCE(NOME, '') = ''")), 1);
        QVERIFY(numero(QStringLiteral("SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = "
                                      "'N' AND A.DATAE <= '31.01.2015' AND CHAR_LENGTH(A.PRODU) < 50")) > 0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE CHAR_LENGTH(TRIM(VINCODIGONOME)) < 5")), 1);

        const PacoteDados extras = TabelasTribunal::pacote(QStringLiteral("TCEPE_DESPESAEXT_2015.XML"));
        Consulta q(m_ano, QStringLiteral("SELECT DISTINCT B.COD_TCE FROM VIEWVAPAG A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                         "WHERE B.EXTRA = 'S' AND B.EXP_TCE = 'S' AND A.DTPAG <= '31.01.2015' AND B.EMPRESA = 1"));
        q.abre();
        int invalidos = 0;
        while (q.proximo())
            invalidos += extras.localiza(QStringLiteral("CODIGO"), q.texto(0)) < 0;
        QCOMPARE(invalidos, 1);

        // One supplier's CNPJ is wrong, and it sells in January; every other
        // taxpayer number of the registers is valid.
        Consulta f(m_ano, QStringLiteral("SELECT F.INSMF, (SELECT COUNT(*) FROM DESPES D WHERE D.CODIF = F.CODIF AND "
                                         "D.DATAE BETWEEN '01.01.2015' AND '31.01.2015') FROM DESFOR F WHERE F.INSMF IS NOT NULL"));
        f.abre();
        int errados = 0;
        while (f.proximo()) {
            const QString n = f.texto(0);
            const bool valido = n.size() == 14 ? TEvCheckCPF::valido(n) : TEvCheckCNPJ::valido(n);
            if (!valido) {
                ++errados;
                QVERIFY2(n.size() == 18 && f.inteiro(1) > 0, qPrintable(n));
            }
        }
        QCOMPARE(errados, 1);
        Consulta a(m_ano, QStringLiteral("SELECT CPF FROM TCEPI_AGENTEPOLITICO UNION ALL SELECT CPF FROM TCEPI_RESPOSANVEL "
                                         "UNION ALL SELECT CGC FROM TABEMPRESA"));
        a.abre();
        while (a.proximo()) {
            const QString n = a.texto(0);
            QVERIFY2(n.size() == 18 ? TEvCheckCNPJ::valido(n) : TEvCheckCPF::valido(n), qPrintable(n));
        }
    }

    // The previous year's database holds the commitments that were carried
    // over, with the same numbers, and a year of revenue and expense.
    void anoAnterior()
    {
        ConexaoFirebird anterior;
        abre(anterior, m_pasta.filePath(QStringLiteral("demo/ARQ%1/VORA%1.FDB").arg(ANO - 1)));
        QCOMPARE(valor(anterior, QStringLiteral("SELECT MEXER FROM CADCLI")).toString(), QString::number(ANO - 1));
        QCOMPARE(valor(anterior, QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(MONTH FROM DTLAN)) FROM RECEIT")).toInt(), 12);
        QCOMPARE(valor(anterior, QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(MONTH FROM DATAE)) FROM DESPES")).toInt(), 12);
        const qint64 pagaveis = valor(anterior, QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR('31.12.2014')")).toLongLong();
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR('01.01.2015') A JOIN DESDIS D ON D.FICHA = "
                                       "A.FICHA WHERE D.BALCO LIKE '3211%'")),
                 pagaveis);
        anterior.desconecta();
    }

    // The same options make the same data (checked when a demo is quick to
    // make, so that the test stays short).
    void mesmasOpcoesMesmosDados()
    {
        if (m_tempo > 4000)
            QSKIP("demo lenta nesta máquina");
        OpcoesDemo o;
        o.pasta = m_pasta.filePath(QStringLiteral("outra"));
        o.ano = ANO;
        GeradorDemo::gera(o);
        ConexaoFirebird outra;
        abre(outra, m_pasta.filePath(QStringLiteral("outra/ARQ%1/VORA%1.FDB").arg(ANO)));
        QCOMPARE(impressao(outra), impressao(m_ano));
        outra.desconecta();
    }
};

QTEST_GUILESS_MAIN(TesteDemo)
#include "tst_demo.moc"
