#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "shell/ConexaoFirebird.h"
#include "shell/ErroBanco.h"
#include "shell/FuncoesJanela.h"
#include "shell/Pastas.h"
#include "shell/PrincipalPE.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

namespace {

using Fichas = QStringList; // "BALCO_TCE|COD_TCE" per sheet, "~" for null

QString sqlValor(const QString &v)
{
    return v == QLatin1String("~") ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\'');
}

void insereFichas(const SistemaContabilTeste &s, const QString &tabela, const Fichas &fichas)
{
    int ficha = 1;
    for (const QString &f : fichas) {
        const QStringList v = f.split(QLatin1Char('|'));
        s.executa(QStringLiteral("INSERT INTO %1 (FICHA, EMPRESA, BALCO_TCE, COD_TCE) VALUES (%2, 1, %3, %4)")
                      .arg(tabela)
                      .arg(ficha++)
                      .arg(sqlValor(v[0]), sqlValor(v[1])));
    }
}

Fichas leFichas(const SistemaContabilTeste &s, const QString &tabela)
{
    Fichas r;
    const QVariantList balco = s.coluna(QStringLiteral("SELECT BALCO_TCE FROM %1 ORDER BY FICHA").arg(tabela));
    const QVariantList cod = s.coluna(QStringLiteral("SELECT COD_TCE FROM %1 ORDER BY FICHA").arg(tabela));
    for (qsizetype i = 0; i < balco.size(); ++i)
        r << (balco[i].isNull() ? QStringLiteral("~") : balco[i].toString()) + QLatin1Char('|')
                 + (cod[i].isNull() ? QStringLiteral("~") : cod[i].toString());
    return r;
}

ConexaoFirebird conexaoAno(const SistemaContabilTeste &s)
{
    ParametrosConexao p;
    p.banco = s.bancoAno();
    p.usuario = QStringLiteral("SYSDBA");
    return ConexaoFirebird(p);
}

}

class TestePrincipalPE : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qunsetenv("APPDATA"); }

    // The court codes move from BALCO_TCE to COD_TCE only while no sheet of
    // the table has a code; the two tables are independent.
    void migracaoCodigos_data()
    {
        QTest::addColumn<Fichas>("desdis");
        QTest::addColumn<Fichas>("recdis");
        QTest::addColumn<Fichas>("desdisDepois");
        QTest::addColumn<Fichas>("recdisDepois");
        QTest::newRow("both empty: both move")
            << Fichas{"3319011|~", "3319013|", "~|~"} << Fichas{"1112|"}
            << Fichas{"~|3319011", "~|3319013", "~|~"} << Fichas{"~|1112"};
        QTest::newRow("an expense code: expense untouched, revenue moves")
            << Fichas{"3319011|~", "3319013|3390"} << Fichas{"1112|~"}
            << Fichas{"3319011|~", "3319013|3390"} << Fichas{"~|1112"};
        QTest::newRow("a revenue code: revenue untouched")
            << Fichas{"3319011|"} << Fichas{"1112|~", "1113|4110"}
            << Fichas{"~|3319011"} << Fichas{"1112|~", "1113|4110"};
        QTest::newRow("no sheets") << Fichas{} << Fichas{} << Fichas{} << Fichas{};
    }
    void migracaoCodigos()
    {
        QFETCH(Fichas, desdis);
        QFETCH(Fichas, recdis);
        SistemaContabilTeste s;
        insereFichas(s, QStringLiteral("DESDIS"), desdis);
        insereFichas(s, QStringLiteral("RECDIS"), recdis);
        ConexaoFirebird c = conexaoAno(s);
        PrincipalPE::preparaBanco(c);
        QTEST(leFichas(s, QStringLiteral("DESDIS")), "desdisDepois");
        QTEST(leFichas(s, QStringLiteral("RECDIS")), "recdisDepois");

        // Once moved, a second start leaves everything as it is.
        const Fichas antes = leFichas(s, QStringLiteral("DESDIS")) + leFichas(s, QStringLiteral("RECDIS"));
        PrincipalPE::preparaBanco(c);
        QCOMPARE(leFichas(s, QStringLiteral("DESDIS")) + leFichas(s, QStringLiteral("RECDIS")), antes);
    }

    // A failure after the copy (here: the clearing is refused) undoes the
    // copy too; the preparation stops there, with the error.
    void migracaoFalhaNaoDeixaMeioCaminho()
    {
        SistemaContabilTeste s;
        insereFichas(s, QStringLiteral("DESDIS"), {"3319011|~", "3319013|"});
        insereFichas(s, QStringLiteral("RECDIS"), {"1112|~"});
        s.executa(QStringLiteral("ALTER TABLE DESDIS ADD CONSTRAINT CK_TESTE_BALCO CHECK (BALCO_TCE IS NOT NULL)"));
        ConexaoFirebird c = conexaoAno(s);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, PrincipalPE::preparaBanco(c));
        QCOMPARE(leFichas(s, QStringLiteral("DESDIS")), (Fichas{"3319011|~", "3319013|"}));
        QCOMPARE(leFichas(s, QStringLiteral("RECDIS")), (Fichas{"1112|~"}));
    }

    void clienteEUnidadeDoOrdenador_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("indireta");
        QTest::newRow("prefeitura") << QStringLiteral("1") << false;
        QTest::newRow("indirect administration") << QStringLiteral("2") << true;
    }
    void clienteEUnidadeDoOrdenador()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, indireta);
        SistemaContabilTeste s(QStringLiteral("2015"), tipo);
        s.executa(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'ANA');\n"
                                 "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '');\n"
                                 "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (2, 1, '0201001');\n"
                                 "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (3, 1, NULL);\n"));
        PrincipalPE::defineEntidadeIndireta(!indireta);
        ConexaoFirebird c = conexaoAno(s);
        DadosCliente lidos;
        PrincipalPE::preparaBanco(c, [&](const DadosCliente &d) { lidos = d; });
        QCOMPARE(lidos.exercicio, QStringLiteral("2015"));
        QCOMPARE(lidos.cliente, SistemaContabilTeste::cliente());
        QCOMPARE(lidos.entidadeIndireta, indireta);
        QCOMPARE(PrincipalPE::entidadeIndireta(), indireta);
        QCOMPARE(s.coluna(QStringLiteral("SELECT UNIDADE FROM TCEPI_ORDENADOR ORDER BY CODIGO")),
                 (QVariantList{QVariant(), QStringLiteral("0201001"), QVariant()}));
    }

    // Managers without a unit come from the register's former structure:
    // the whole register goes, after the message.
    void verificaGestores_data()
    {
        QTest::addColumn<QStringList>("unidades"); // "~" for null
        QTest::addColumn<bool>("exclui");
        QTest::newRow("no managers") << QStringList{} << false;
        QTest::newRow("every one with a unit") << QStringList{"0201001", "0202001"} << false;
        QTest::newRow("one without unit (null)") << QStringList{"0201001", "~"} << true;
        QTest::newRow("one with an empty unit") << QStringList{"", "0202001"} << true;
    }
    void verificaGestores()
    {
        QFETCH(QStringList, unidades);
        QFETCH(bool, exclui);
        SistemaContabilTeste s;
        s.executa(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'ANA')"));
        for (int i = 0; i < unidades.size(); ++i)
            s.executa(QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (%1, 1, %2)")
                          .arg(i + 1)
                          .arg(sqlValor(unidades[i])));
        DialogoGravador dialogo;
        ConexaoFirebird c = conexaoAno(s);
        PrincipalPE::verificaGestores(c);
        if (exclui) {
            QCOMPARE(dialogo.registros.size(), 1);
            QCOMPARE(dialogo.registros[0].caixa, (Caixa{PrincipalPE::mensagemGestores(), QStringLiteral("LUMAR"), Icone::Nenhum}));
            QVERIFY(PrincipalPE::mensagemGestores().startsWith(QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\ragora")));
            QVERIFY(PrincipalPE::mensagemGestores().endsWith(QStringLiteral("Cadastro!\rClique no Botão \"Excluir Todos\"")));
        } else {
            QVERIFY(dialogo.registros.isEmpty());
        }
        QCOMPARE(s.valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_GESTOR")).toInt(), exclui ? 0 : unidades.size());
    }

    void acertaCadastrosDuplicados()
    {
        QTemporaryDir pasta;
        DefinePastaPrograma(pasta.path());
        const QString programa = PastaPrograma() + PrincipalPE::executavelAcertaDuplicados();
        DialogoGravador dialogo;

        // Missing: where to save it.
        PrincipalPE::acertaCadastrosDuplicados();
        QCOMPARE(dialogo.registros.size(), 1);
        QCOMPARE(dialogo.registros[0].caixa,
                 (Caixa{PrincipalPE::mensagemAcertaAusente(PastaPrograma()), QStringLiteral("Atenção"), Icone::Informacao}));
        QVERIFY(dialogo.registros[0].caixa.texto.contains(PastaPrograma()));

        // There but cannot start.
        QFile arquivo(programa);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("#!/bin/sh\ntouch \"$0.rodou\"\n");
        arquivo.close();
        PrincipalPE::acertaCadastrosDuplicados();
        QCOMPARE(dialogo.registros.size(), 2);
        QCOMPARE(dialogo.registros[1].caixa,
                 (Caixa{QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r               "
                                       "Favor Verificar !!!               "),
                        QStringLiteral("Atenção"), Icone::Informacao}));

        // Started, without waiting and without a word.
        arquivo.setPermissions(arquivo.permissions() | QFileDevice::ExeOwner);
        PrincipalPE::acertaCadastrosDuplicados();
        QCOMPARE(dialogo.registros.size(), 2);
        QTRY_VERIFY(QFile::exists(programa + QStringLiteral(".rodou")));
    }

    void legenda()
    {
        QTemporaryDir pasta;
        const QString dir = pasta.path() + QLatin1Char('/');
        const QString executavel = QCoreApplication::applicationFilePath();
        QCOMPARE(PrincipalPE::legenda(dir, executavel), QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));

        QFile anterior(dir + PrincipalPE::executavelAnterior());
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.close();
        const QString data = QLocale::system().toString(QFileInfo(executavel).lastModified(), QLocale::ShortFormat);
        QCOMPARE(PrincipalPE::legenda(dir, executavel),
                 QStringLiteral("VORA 8.0 - MODULO LUMAR - Atualizado dia ") + data + QStringLiteral("   Versão : ")
                     + VersaoPrograma());
    }

    void formatos()
    {
        PrincipalPE::defineFormatos();
        QCOMPARE(QLocale().toString(QDate(2015, 3, 7), QLocale::ShortFormat), QStringLiteral("07/03/2015"));
        QCOMPARE(PrincipalPE::mesesExtenso().size(), 12);
        QCOMPARE(PrincipalPE::mesExtenso(3), QStringLiteral("Março"));
        QCOMPARE(PrincipalPE::mesExtenso(12), QStringLiteral("Dezembro"));
        QCOMPARE(PrincipalPE::mesExtenso(13), QString());
    }
};

QTEST_GUILESS_MAIN(TestePrincipalPE)
#include "tst_principalpe.moc"
