#include "BancoTeste.h"

#include "shell/Consulta.h"
#include "shell/ConjuntoDados.h"
#include "shell/ErroBanco.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

const char *const AGENTES =
    "CREATE TABLE AGENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), UF CHAR(2), DATA DATE,\n"
    " SALARIO NUMERIC(15,2));\n"
    "CREATE TABLE DEPENDENTE (ID INTEGER NOT NULL PRIMARY KEY, AGENTE INTEGER REFERENCES AGENTE (CODIGO));\n"
    "INSERT INTO AGENTE VALUES (1, 'Ana', 'PE', '31.01.2015', 1234.50);\n"
    "INSERT INTO AGENTE VALUES (2, 'Bruno', 'PB', NULL, 0.05);\n"
    "INSERT INTO AGENTE VALUES (3, 'Clara', 'PE', '28.02.2015', NULL);\n"
    "INSERT INTO DEPENDENTE VALUES (1, 3);";

// The table as "CODIGO|NOME|SALARIO" lines in key order.
QStringList agentes(ConexaoFirebird &conexao)
{
    Consulta c(conexao, QStringLiteral("SELECT CODIGO, NOME, SALARIO FROM AGENTE ORDER BY CODIGO"));
    c.abre();
    QStringList linhas;
    while (c.proximo())
        linhas << c.texto(0) + u'|' + c.texto(1) + u'|' + c.texto(2);
    return linhas;
}

const QStringList ORIGINAIS = {QStringLiteral("1|Ana|1234.50"), QStringLiteral("2|Bruno|0.05"),
                               QStringLiteral("3|Clara|")};

Moeda m(const char *texto)
{
    return Moeda::deTexto(QString::fromLatin1(texto));
}

QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroLumar &e) {
        return e.mensagem();
    }
    return QStringLiteral("(no error)");
}

}

class TesteConjuntoDados : public QObject
{
    Q_OBJECT
private slots:
    void carregaENavega()
    {
        BancoTeste banco;
        banco.executa(QLatin1String(AGENTES));
        ConjuntoDados cds(QStringLiteral("cdsAGENTE"), banco.conexao,
                          QStringLiteral("SELECT * FROM AGENTE WHERE UF = :UF ORDER BY CODIGO"));
        QCOMPARE(mensagemDe([&] { cds.valor(QStringLiteral("NOME")); }),
                 QStringLiteral("Cannot perform this operation on a closed dataset"));
        cds.parametro(QStringLiteral("uf"), QStringLiteral("PE"));
        cds.abre();
        QVERIFY(cds.aberto());
        QCOMPARE(cds.registros(), 2);
        QCOMPARE(cds.linhaAtual(), 0);
        QCOMPARE(cds.valor(QStringLiteral("codigo")), QVariant(qlonglong(1)));
        QCOMPARE(cds.texto(QStringLiteral("NOME")), QStringLiteral("Ana"));
        QCOMPARE(cds.valor(QStringLiteral("SALARIO")).value<Moeda>(), m("1234.5"));
        QCOMPARE(cds.moeda(QStringLiteral("SALARIO")), m("1234.5"));
        QCOMPARE(cds.data(QStringLiteral("DATA")), QDate(2015, 1, 31));
        QCOMPARE(cds.texto(QStringLiteral("DATA")), QStringLiteral("31/01/2015"));

        cds.proximo();
        QVERIFY(!cds.eof());
        QCOMPARE(cds.inteiro(QStringLiteral("CODIGO")), 3);
        QVERIFY(cds.nulo(QStringLiteral("SALARIO")));
        QCOMPARE(cds.moeda(QStringLiteral("SALARIO")), Moeda());
        cds.proximo();
        QVERIFY(cds.eof());
        QCOMPARE(cds.inteiro(QStringLiteral("CODIGO")), 3); // the last row stays current

        QVERIFY(cds.localiza(QStringLiteral("CODIGO"), QStringLiteral("1")));
        QCOMPARE(cds.texto(QStringLiteral("NOME")), QStringLiteral("Ana"));
        QVERIFY(!cds.localiza(QStringLiteral("NOME"), QStringLiteral("Bruno")));
        QCOMPARE(cds.linhaAtual(), 0);

        QCOMPARE(mensagemDe([&] { cds.valor(QStringLiteral("NOME_MAE")); }),
                 QStringLiteral("cdsAGENTE: Field 'NOME_MAE' not found"));
        QCOMPARE(mensagemDe([&] { cds.defineValor(QStringLiteral("NOME"), QStringLiteral("X")); }),
                 QStringLiteral("cdsAGENTE: Dataset not in edit or insert mode"));

        cds.fecha();
        QVERIFY(!cds.aberto());
        QVERIFY(cds.vazio());
        cds.parametro(QStringLiteral("UF"), QStringLiteral("SP"));
        cds.abre();
        QVERIFY(cds.vazio());
        QVERIFY(cds.eof());
        QVERIFY(!cds.valor(QStringLiteral("NOME")).isValid());
        QCOMPARE(mensagemDe([&] { cds.exclui(); }),
                 QStringLiteral("cdsAGENTE: Cannot perform this operation on an empty dataset"));
    }

    // Alterations (one of them of the key), an insertion and a deletion go to
    // the table together; afterwards nothing is pending and the new values are
    // the ones later changes are keyed on.
    void aplicaEmUmaTransacao()
    {
        BancoTeste banco;
        banco.executa(QLatin1String(AGENTES) + QStringLiteral("\nDELETE FROM DEPENDENTE;"));
        ConjuntoDados cds(QStringLiteral("cdsAGENTE"), banco.conexao,
                          QStringLiteral("SELECT A.*, 'x' AS CALCULADO FROM AGENTE A ORDER BY CODIGO"));
        cds.novoRegistro = [](ConjuntoDados &d) { d.defineValor(QStringLiteral("CODIGO"), 0); };
        cds.abre();

        cds.edita();
        cds.defineValor(QStringLiteral("NOME"), QStringLiteral("Ana Maria"));
        cds.defineValor(QStringLiteral("SALARIO"), QVariant::fromValue(m("99999999999.99")));
        cds.proximo(); // posts
        cds.edita();
        cds.defineValor(QStringLiteral("CODIGO"), 20);
        cds.defineValor(QStringLiteral("CALCULADO"), QStringLiteral("y")); // not a column of AGENTE
        cds.posta();
        QVERIFY(cds.localiza(QStringLiteral("CODIGO"), 3));
        cds.exclui();
        cds.insere();
        QCOMPARE(cds.estado(), ConjuntoDados::Estado::Inserindo);
        QCOMPARE(cds.valor(QStringLiteral("CODIGO")), QVariant(qlonglong(0)));
        cds.defineValor(QStringLiteral("CODIGO"), 4);
        cds.defineValor(QStringLiteral("NOME"), QString::fromUtf8("D'Ávila; DROP TABLE AGENTE"));
        QCOMPARE(cds.alteracoesPendentes(), 3); // the insertion is not posted yet
        QCOMPARE(agentes(banco.conexao), ORIGINAIS);

        cds.aplica();
        QCOMPARE(cds.alteracoesPendentes(), 0);
        QCOMPARE(agentes(banco.conexao),
                 QStringList({QStringLiteral("1|Ana Maria|99999999999.99"),
                              QString::fromUtf8("4|D'Ávila; DROP TABLE AGENTE|"), QStringLiteral("20|Bruno|0.05")}));

        // Applied values are the new originals; an insertion deleted before
        // it was applied never reaches the table.
        QVERIFY(cds.localiza(QStringLiteral("CODIGO"), 20));
        cds.edita();
        cds.defineValor(QStringLiteral("SALARIO"), QStringLiteral("7,5"));
        cds.insere();
        cds.defineValor(QStringLiteral("CODIGO"), 9);
        cds.exclui();
        QCOMPARE(cds.alteracoesPendentes(), 1);
        cds.aplica();
        QCOMPARE(agentes(banco.conexao).last(), QStringLiteral("20|Bruno|7.50"));
    }

    void linhaRecusada_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("acao");
        QTest::addColumn<int>("tipoRecusado");
        QTest::addColumn<qint64>("codigo"); // 0: an error of the dataset
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("pendentes");
        QTest::addColumn<QStringList>("codigosNaTela");

        QTest::newRow("duplicate key on insert, kept pending")
            << 0 << int(AcaoReconciliacao::Mantem) << int(TipoAlteracao::Insercao) << qint64(335544665)
            << QStringLiteral("PRIMARY or UNIQUE KEY") << 2 << QStringList({"1", "2", "3", "1"});
        QTest::newRow("deletion of a row with dependants, cancelled")
            << 1 << int(AcaoReconciliacao::Cancela) << int(TipoAlteracao::Exclusao) << qint64(335544466)
            << QStringLiteral("FOREIGN KEY") << 1 << QStringList({"1", "2", "3"});
        QTest::newRow("alteration of a row deleted meanwhile")
            << 2 << int(AcaoReconciliacao::Mantem) << int(TipoAlteracao::Alteracao) << qint64(0)
            << QStringLiteral("Record/Key deleted") << 2 << QStringList({"1", "2", "3"});
        QTest::newRow("failed insertion, cancelled")
            << 0 << int(AcaoReconciliacao::Cancela) << int(TipoAlteracao::Insercao) << qint64(335544665)
            << QStringLiteral("PRIMARY or UNIQUE KEY") << 1 << QStringList({"1", "2", "3"});
    }

    // A refused row rolls the whole transaction back, goes to erroAplicacao
    // and its error reaches the caller; the other changes stay pending.
    void linhaRecusada()
    {
        QFETCH(int, caso);
        QFETCH(int, acao);
        QFETCH(int, tipoRecusado);
        QFETCH(qint64, codigo);
        QFETCH(QString, mensagem);
        QFETCH(int, pendentes);
        QFETCH(QStringList, codigosNaTela);

        BancoTeste banco;
        banco.executa(QLatin1String(AGENTES));
        ConjuntoDados cds(QStringLiteral("cdsAGENTE"), banco.conexao,
                          QStringLiteral("SELECT * FROM AGENTE ORDER BY CODIGO"));
        QAbstractItemModelTester testador(&cds, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<TipoAlteracao> recusas;
        cds.erroAplicacao = [&](TipoAlteracao tipo, const ErroLumar &) {
            recusas << tipo;
            return AcaoReconciliacao(acao);
        };
        cds.abre();
        cds.edita(); // applied before the refused row in every case
        cds.defineValor(QStringLiteral("NOME"), QStringLiteral("Ana Maria"));
        cds.posta();
        switch (caso) {
        case 0:
            cds.insere();
            cds.defineValor(QStringLiteral("CODIGO"), 1);
            break;
        case 1:
            cds.posiciona(2);
            cds.exclui();
            break;
        case 2:
            banco.conexao.executa(QStringLiteral("DELETE FROM AGENTE WHERE CODIGO = 2"));
            cds.posiciona(1);
            cds.edita();
            cds.defineValor(QStringLiteral("NOME"), QStringLiteral("Bruno Lima"));
            break;
        }
        const QStringList antes = agentes(banco.conexao);

        try {
            cds.aplica();
            QFAIL("applied");
        } catch (const ErroBanco &e) {
            QCOMPARE(e.codigo(), codigo);
            QVERIFY2(e.mensagem().contains(mensagem), qPrintable(e.mensagem()));
        } catch (const ErroConjuntoDados &e) {
            QCOMPARE(codigo, 0);
            QCOMPARE(e.mensagem(), mensagem);
        }
        QCOMPARE(recusas, QList<TipoAlteracao>{TipoAlteracao(tipoRecusado)});
        QCOMPARE(agentes(banco.conexao), antes);
        QCOMPARE(cds.alteracoesPendentes(), pendentes);
        QStringList naTela;
        for (int i = 0; i < cds.rowCount(); ++i)
            naTela << cds.data(cds.index(i, 0)).toString();
        QCOMPARE(naTela, codigosNaTela);
        QVERIFY(cds.localiza(QStringLiteral("NOME"), QStringLiteral("Ana Maria")));

        // The pending changes can still be discarded or applied.
        cds.descarta();
        QCOMPARE(cds.alteracoesPendentes(), 0);
    }

    // Fixed fields: the key, required fields and widths the dataset declares
    // are in force even where the table itself has no key.
    void camposDeclarados()
    {
        BancoTeste banco;
        banco.executa(QStringLiteral(
            "CREATE TABLE TCEPE_SALDO_CC (EMPRESA INTEGER, EXERCICIO VARCHAR(4), MES VARCHAR(10), BALCO VARCHAR(21),\n"
            " CONTACORRENTE VARCHAR(60), SALDO_INICIAL DOUBLE PRECISION, SALDO_INICIAL_DC CHAR(1));\n"
            "INSERT INTO TCEPE_SALDO_CC VALUES (1, '2015', '01', '111', 'A', 0.1, 'D');\n"
            "INSERT INTO TCEPE_SALDO_CC VALUES (1, '2015', '01', '111', 'B', 0.2, 'D');"));
        const auto chave = [](const char *nome, TipoCampo tipo, int largura) {
            return Campo{QLatin1String(nome), tipo, largura, true, true};
        };
        const QList<Campo> campos = {chave("EMPRESA", TipoCampo::Inteiro, 0), chave("EXERCICIO", TipoCampo::Texto, 4),
                                     chave("MES", TipoCampo::Texto, 10), chave("BALCO", TipoCampo::Texto, 21),
                                     chave("CONTACORRENTE", TipoCampo::Texto, 60),
                                     {QStringLiteral("SALDO_INICIAL"), TipoCampo::Moeda},
                                     {QStringLiteral("SALDO_INICIAL_DC"), TipoCampo::Texto, 1}};
        ConjuntoDados cds(QStringLiteral("cdsCC"), banco.conexao,
                          QStringLiteral("select * from tcepe_saldo_cc order by contacorrente"));
        cds.defineCampos(campos + QList<Campo>{{QStringLiteral("SALDO_FINAL"), TipoCampo::Moeda}});
        QCOMPARE(mensagemDe([&] { cds.abre(); }), QStringLiteral("cdsCC: Field 'SALDO_FINAL' not found"));
        QVERIFY(!cds.aberto());

        cds.defineCampos(campos);
        cds.abre();
        QCOMPARE(cds.valor(QStringLiteral("SALDO_INICIAL")), QVariant::fromValue(m("0.1")));

        cds.insere();
        cds.defineValor(QStringLiteral("EMPRESA"), QStringLiteral("1"));
        cds.defineValor(QStringLiteral("EXERCICIO"), QStringLiteral("2015"));
        cds.defineValor(QStringLiteral("MES"), QString());
        QCOMPARE(mensagemDe([&] { cds.posta(); }), QStringLiteral("Field 'MES' must have a value"));
        QCOMPARE(cds.estado(), ConjuntoDados::Estado::Inserindo);
        cds.defineValor(QStringLiteral("MES"), QStringLiteral("02"));
        cds.defineValor(QStringLiteral("BALCO"), QStringLiteral("111"));
        cds.defineValor(QStringLiteral("CONTACORRENTE"), QStringLiteral("C"));
        cds.defineValor(QStringLiteral("SALDO_INICIAL"), 2.675);
        cds.defineValor(QStringLiteral("SALDO_INICIAL_DC"), QStringLiteral("CD"));
        QCOMPARE(cds.valor(QStringLiteral("SALDO_INICIAL_DC")), QVariant(QStringLiteral("C")));
        cds.posta();

        QVERIFY(cds.localiza(QStringLiteral("CONTACORRENTE"), QStringLiteral("A")));
        cds.edita();
        cds.defineValor(QStringLiteral("SALDO_INICIAL"), QStringLiteral("10,25"));
        cds.aplica();

        Consulta c(banco.conexao, QStringLiteral("SELECT MES, CONTACORRENTE, SALDO_INICIAL, SALDO_INICIAL_DC "
                                                 "FROM TCEPE_SALDO_CC ORDER BY CONTACORRENTE"));
        c.abre();
        QStringList linhas;
        while (c.proximo())
            linhas << c.texto(0) + c.texto(1) + u'=' + c.moeda(2).texto(4) + c.texto(3);
        QCOMPARE(linhas, QStringList({"01A=10.2500D", "01B=0.2000D", "02C=2.6750C"}));
    }

    void descartaVoltaAoLido()
    {
        BancoTeste banco;
        banco.executa(QLatin1String(AGENTES));
        ConjuntoDados cds(QStringLiteral("cdsAGENTE"), banco.conexao,
                          QStringLiteral("SELECT CODIGO, NOME FROM AGENTE ORDER BY CODIGO"));
        QAbstractItemModelTester testador(&cds, QAbstractItemModelTester::FailureReportingMode::QtTest);
        cds.abre();
        cds.posiciona(1);
        cds.exclui();
        cds.edita();
        cds.defineValor(QStringLiteral("NOME"), QStringLiteral("Outra"));
        cds.posta();
        cds.insere();
        cds.defineValor(QStringLiteral("CODIGO"), 7);
        cds.cancela(); // the new row goes
        QCOMPARE(cds.registros(), 2);
        cds.insere();
        cds.defineValor(QStringLiteral("CODIGO"), 8);
        cds.posiciona(0);
        cds.exclui();
        QCOMPARE(cds.alteracoesPendentes(), 4);

        cds.descarta();
        QCOMPARE(cds.alteracoesPendentes(), 0);
        QStringList linhas;
        for (cds.primeiro(); !cds.eof(); cds.proximo())
            linhas << cds.texto(QStringLiteral("CODIGO")) + u'|' + cds.texto(QStringLiteral("NOME"));
        QCOMPARE(linhas, QStringList({"1|Ana", "2|Bruno", "3|Clara"}));
        cds.aplica(); // nothing to write
        QCOMPARE(agentes(banco.conexao), ORIGINAIS);
    }

    void modelo()
    {
        BancoTeste banco;
        banco.executa(QLatin1String(AGENTES));
        ConjuntoDados cds(QStringLiteral("cdsAGENTE"), banco.conexao,
                          QStringLiteral("SELECT CODIGO, NOME, DATA, SALARIO FROM AGENTE ORDER BY CODIGO"));
        QAbstractItemModelTester testador(&cds, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList erros;
        cds.erroEdicao = [&](const ErroLumar &e) { erros << e.mensagem(); };
        cds.abre();
        QCOMPARE(cds.rowCount(), 3);
        QCOMPARE(cds.columnCount(), 4);
        QCOMPARE(cds.headerData(3, Qt::Horizontal).toString(), QStringLiteral("SALARIO"));
        QCOMPARE(cds.data(cds.index(0, 3)).toString(), QStringLiteral("1234,50"));
        QCOMPARE(cds.data(cds.index(0, 3), Qt::EditRole), QVariant(QStringLiteral("1234,50")));
        QCOMPARE(cds.data(cds.index(0, 2)).toString(), QStringLiteral("31/01/2015"));
        QCOMPARE(cds.data(cds.index(0, 2), Qt::EditRole), QVariant(QDate(2015, 1, 31)));
        QCOMPARE(cds.data(cds.index(1, 2)).toString(), QString());
        QVERIFY(cds.flags(cds.index(0, 1)) & Qt::ItemIsEditable);

        // A cell edit is posted at once: a pending alteration of its row.
        QVERIFY(cds.setData(cds.index(2, 3), QStringLiteral("0,0001")));
        QCOMPARE(cds.estado(), ConjuntoDados::Estado::Navegando);
        QCOMPARE(cds.linhaAtual(), 2);
        QCOMPARE(cds.data(cds.index(2, 3)).toString(), QStringLiteral("0,0001"));
        QVERIFY(cds.setData(cds.index(1, 2), QDate(2015, 12, 31)));
        QCOMPARE(cds.alteracoesPendentes(), 2);

        // A value that does not convert is refused and reported, the row unchanged.
        QVERIFY(!cds.setData(cds.index(0, 0), QStringLiteral("1a")));
        QCOMPARE(erros, QStringList{QStringLiteral("'1a' is not a valid integer value")});
        QCOMPARE(cds.estado(), ConjuntoDados::Estado::Navegando);
        QCOMPARE(cds.data(cds.index(0, 0)).toString(), QStringLiteral("1"));

        // A row being inserted takes cell values without posting each one.
        cds.insere();
        QVERIFY(cds.setData(cds.index(3, 1), QStringLiteral("Nova")));
        QCOMPARE(cds.estado(), ConjuntoDados::Estado::Inserindo);
        QVERIFY(cds.setData(cds.index(3, 0), 4));
        cds.aplica();
        QCOMPARE(agentes(banco.conexao),
                 QStringList({"1|Ana|1234.50", "2|Bruno|0.05", "3|Clara|0.00", "4|Nova|"}));

        cds.defineSomenteLeitura(true);
        QVERIFY(!(cds.flags(cds.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!cds.setData(cds.index(0, 1), QStringLiteral("X")));
        QCOMPARE(cds.data(cds.index(0, 1)).toString(), QStringLiteral("Ana"));
    }
};

QTEST_GUILESS_MAIN(TesteConjuntoDados)
#include "tst_conjuntodados.moc"
