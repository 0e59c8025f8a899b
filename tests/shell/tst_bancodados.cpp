#include "BancoTeste.h"

#include "shell/Consulta.h"
#include "shell/ErroBanco.h"
#include "shell/Transacao.h"

#include <QTest>

class TesteBancoDados : public QObject
{
    Q_OBJECT
private slots:
    void bancoNoneGuardaBytesWin1252()
    {
        // A database without a character set keeps the bytes the accounting
        // system's programs wrote: Windows-1252.
        BancoTeste banco(QStringLiteral("NONE"));
        banco.executa(QStringLiteral("CREATE TABLE T (NOME VARCHAR(40), FIXO CHAR(6));"));
        Consulta insere(banco.conexao, QStringLiteral("INSERT INTO T VALUES (?, ?)"));
        insere.parametro(0, QByteArray("A\xE7\xE3o \x80 S\xE3o Jo\xE3o"));
        insere.parametro(1, QByteArray("\xC1gua"));
        insere.executa();

        banco.conexao.desconecta();
        banco.conexao.parametros.charset = QStringLiteral("WIN1252");
        Consulta c(banco.conexao, QStringLiteral("SELECT NOME, FIXO FROM T WHERE NOME LIKE :P"));
        c.parametro(QStringLiteral("p"), QString::fromUtf8("Ação%"));
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.texto("nome"), QString::fromUtf8("Ação € São João"));
        QCOMPARE(c.texto(1), QString::fromUtf8("Água  ")); // CHAR keeps its padding
        QVERIFY(!c.proximo());
    }

    void bancoWin1252IdaEVolta()
    {
        BancoTeste banco;
        banco.executa(QString::fromUtf8("CREATE TABLE T (NOME VARCHAR(60), OBS BLOB SUB_TYPE TEXT);\n"
                                        "INSERT INTO T VALUES ('Crédito “especial” – ç', NULL);"));
        const QString longo = QString::fromUtf8("Histórico ").repeated(5000);
        banco.conexao.executa(QStringLiteral("UPDATE T SET OBS = ?"), {longo});
        Consulta c(banco.conexao, QStringLiteral("SELECT NOME, OBS FROM T"));
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.texto(0), QString::fromUtf8("Crédito “especial” – ç"));
        QCOMPARE(c.texto(1), longo);
        QCOMPARE(c.valor(1).toString(), longo);
    }

    void numericExato()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral("CREATE TABLE T (V NUMERIC(18,4), P NUMERIC(15,2), I INTEGER, D DOUBLE PRECISION);\n"
                                     "INSERT INTO T VALUES (12345678901234.5678, -0.05, 7, 0.1);\n"
                                     "INSERT INTO T VALUES (0.0001, 1234.50, -3, 2.675);"));
        Consulta insere(banco.conexao, QStringLiteral("INSERT INTO T (V, P) VALUES (?, ?)"));
        insere.parametro(0, QVariant::fromValue(Moeda::deTexto(u"-98765432109876.5432")));
        insere.parametro(1, QVariant::fromValue(Moeda::deTexto(u"10.005")));
        insere.executa();

        Consulta c(banco.conexao, QStringLiteral("SELECT V, P, I, D, V + V AS DOBRO FROM T ORDER BY V"));
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.moeda(0).texto(4), QStringLiteral("-98765432109876.5432"));
        QCOMPARE(c.moeda(1).texto(2), QStringLiteral("10.01")); // the column rounded 10.005 on insert
        QVERIFY(c.proximo());
        QCOMPARE(c.moeda("V").texto(4), QStringLiteral("0.0001"));
        QCOMPARE(c.texto("P"), QStringLiteral("1234.50"));
        QCOMPARE(c.inteiro("I"), -3);
        QCOMPARE(c.moeda("D").texto(2), QStringLiteral("2.68"));
        QVERIFY(c.proximo());
        QCOMPARE(c.moeda(0), Moeda::deEscalado(Q_INT64_C(123456789012345678)));
        QCOMPARE(c.valor(0).value<Moeda>(), c.moeda(0));
        QCOMPARE(c.moeda("DOBRO").texto(4), QStringLiteral("24691357802469.1356"));
        QCOMPARE(c.moeda("P").texto(2), QStringLiteral("-0.05"));
        QCOMPARE(c.real("D"), 0.1);
        QVERIFY(!c.proximo());
    }

    void nulosDeTodosOsTipos()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral(
            "CREATE TABLE T (A VARCHAR(5), B CHAR(3), C SMALLINT, D INTEGER, E BIGINT, F NUMERIC(18,4),\n"
            " G DOUBLE PRECISION, H FLOAT, J DATE, K TIME, L TIMESTAMP, M BLOB SUB_TYPE TEXT, N BLOB, O BOOLEAN);\n"
            "INSERT INTO T (A) VALUES (NULL);"));
        Consulta insere(banco.conexao, QStringLiteral("INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < 14; ++i)
            insere.parametro(i, QVariant());
        insere.executa();
        Consulta c(banco.conexao, QStringLiteral("SELECT * FROM T"));
        c.abre();
        int linhas = 0;
        while (c.proximo()) {
            ++linhas;
            for (int i = 0; i < c.colunas(); ++i) {
                QVERIFY2(c.nulo(i), qPrintable(c.nomeColuna(i)));
                QVERIFY(!c.valor(i).isValid());
                QCOMPARE(c.texto(i), QString());
                QCOMPARE(c.inteiro(i), 0);
                QCOMPARE(c.moeda(i), Moeda());
                QVERIFY(c.data(i).isNull());
            }
        }
        QCOMPARE(linhas, 2);
    }

    void datasEParametrosNomeados()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral("CREATE TABLE T (D DATE, TS TIMESTAMP, N INTEGER, S VARCHAR(10));"));
        Consulta insere(banco.conexao, QStringLiteral("INSERT INTO T VALUES (:DATA, :HORA, :N, ':NAO')"));
        insere.parametro(QStringLiteral("data"), QDate(2015, 2, 28));
        insere.parametro(QStringLiteral("HORA"), QDateTime(QDate(1899, 12, 30), QTime(23, 59, 58, 500)));
        insere.parametro(QStringLiteral("N"), 1);
        QCOMPARE(insere.executa(), 1);
        insere.parametro(QStringLiteral("N"), 2); // the prepared statement is used again
        insere.parametro(QStringLiteral("data"), QVariant());
        insere.executa();

        Consulta c(banco.conexao, QStringLiteral("SELECT D, TS, S, D + 1 AS SEGUINTE FROM T WHERE N = 1"));
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.data("D"), QDate(2015, 2, 28));
        QCOMPARE(c.data("SEGUINTE"), QDate(2015, 3, 1));
        QCOMPARE(c.dataHora("TS"), QDateTime(QDate(1899, 12, 30), QTime(23, 59, 58, 500)));
        QCOMPARE(c.texto("S"), QStringLiteral(":NAO"));
        QCOMPARE(c.texto("D"), QStringLiteral("28/02/2015"));
    }

    void parametroDeOutroTipoQueAColuna()
    {
        // Values bound with a type wider than the column's must arrive whole.
        BancoTeste banco;
        banco.executa(QStringLiteral("CREATE TABLE T (I INTEGER, S SMALLINT, D DATE, V NUMERIC(9,2), B BOOLEAN);"));
        banco.conexao.executa(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?)"),
                              {-7, qlonglong(-2), QDateTime(QDate(2015, 12, 31), QTime(18, 0)),
                               QVariant::fromValue(Moeda::deTexto(u"-1234.56")), true});
        Consulta c(banco.conexao, QStringLiteral("SELECT I, S, D, V, B FROM T WHERE I = ? AND V = ?"));
        c.parametro(0, QStringLiteral("-7"));
        c.parametro(1, -1234.56);
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.inteiro(0), -7);
        QCOMPARE(c.inteiro(1), -2);
        QCOMPARE(c.data(2), QDate(2015, 12, 31));
        QCOMPARE(c.moeda(3).texto(2), QStringLiteral("-1234.56"));
        QCOMPARE(c.valor(4), QVariant(true));
    }

    void errosTrazemCodigoDoFirebird()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);\nINSERT INTO T VALUES (1);"));
        struct Caso
        {
            const char *sql;
            qint64 codigo;
            const char *trecho;
        };
        const Caso casos[] = {
            {"INSERT INTO T VALUES (1)", 335544665, "violation of PRIMARY or UNIQUE KEY"},
            {"INSERT INTO T VALUES (NULL)", 335544347, "ID"},
            {"SELECT X FROM T", 335544569, "Column unknown"},
            {"SELECT * FROM NAO_HA", 335544569, "Table unknown"},
        };
        for (const Caso &caso : casos) {
            try {
                banco.conexao.executa(QString::fromLatin1(caso.sql));
                QFAIL(caso.sql);
            } catch (const ErroBanco &e) {
                QCOMPARE(e.codigo(), caso.codigo);
                QVERIFY2(e.mensagem().contains(QLatin1String(caso.trecho)), qPrintable(e.mensagem()));
            }
        }
        // A failed statement leaves the connection usable.
        Consulta c(banco.conexao, QStringLiteral("SELECT COUNT(*) FROM T"));
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.inteiro(0), 1);
        QVERIFY_THROWS_EXCEPTION(ErroConjuntoDados, c.texto("NAO_HA"));
    }

    void bancoInexistente()
    {
        ConexaoFirebird c;
        c.parametros.banco = QStringLiteral("/nao/existe/VORA2015.FDB");
        c.parametros.usuario = QStringLiteral("SYSDBA");
        try {
            c.conecta();
            QFAIL("conectou");
        } catch (const ErroBanco &e) {
            QVERIFY(e.contem(335544344)); // I/O error
            QVERIFY(e.mensagem().contains(QLatin1String("/nao/existe/VORA2015.FDB")));
        }
        QVERIFY(!c.conectada());
    }

    void transacaoDesfeitaSemCommit()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral("CREATE TABLE T (ID INTEGER);"));
        {
            Transacao t(banco.conexao);
            Consulta(t, QStringLiteral("INSERT INTO T VALUES (1)")).executa();
        }
        {
            Transacao t(banco.conexao, Isolamento::Instantaneo);
            Consulta(t, QStringLiteral("INSERT INTO T VALUES (2)")).executa();
            t.commit();
        }
        Consulta c(banco.conexao, QStringLiteral("SELECT LIST(ID) FROM T"));
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.texto(0), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TesteBancoDados)
#include "tst_bancodados.moc"
