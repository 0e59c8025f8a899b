#include "accounting/TabelasTribunal.h"
#include "shell/PacoteDados.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList nomesDosCampos(const PacoteDados &p)
{
    QStringList l;
    for (const auto &c : p.campos())
        l << c.nome;
    return l;
}

// The synthetic code right above an eight-digit revenue code (levels
// C.O.E.R.AA.SS): the code with its last non-zero level zeroed; empty for a
// category.
QString pai(const QString &codigo)
{
    static const int inicio[] = {0, 1, 2, 3, 4, 6};
    static const int tamanho[] = {1, 1, 1, 1, 2, 2};
    for (int n = 5; n > 0; --n) {
        const QString nivel = codigo.mid(inicio[n], tamanho[n]);
        if (nivel != QString(tamanho[n], u'0'))
            return codigo.left(inicio[n]) + QString(8 - inicio[n], u'0');
    }
    return {};
}

}

class TesteTabelasTribunal : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    PacoteDados le(const QString &arquivo)
    {
        PacoteDados p;
        p.carrega(QDir(m_dir.path()).filePath(arquivo));
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The folder does not exist yet: grava makes it.
        TabelasTribunal::grava(QDir(m_dir.path()).filePath(QStringLiteral("TABDEF")));
    }

    void tabelas_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QString>("formatoCodigo");
        QTest::addColumn<int>("minimo");
        const QStringList basicas{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
        QTest::newRow("elementos") << "TCEPE_ELEMENTODESP_2015.XML" << basicas << "^\\d{2}$" << 75;
        QTest::newRow("subelementos")
            << "TCEPE_SUBELEMDESP_2015.XML"
            << QStringList{QStringLiteral("CODIGO"), QStringLiteral("ELEMENTO"), QStringLiteral("SUB"),
                           QStringLiteral("DESCRICAO")}
            << "^\\d{5}$" << 100;
        QTest::newRow("fontes") << "TCEPE_FONTE_RECURSO_2015.XML" << basicas << "^\\d{2}$" << 23;
        QTest::newRow("receita orçamentária")
            << "TCEPE_RECEITAORC_2014.XML"
            << QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")}
            << "^\\d{8}$" << 80;
        QTest::newRow("receita extra") << "TCEPE_RECEITAEXT_2015.XML" << basicas << "^1\\d{7}$" << 26;
        QTest::newRow("despesa extra") << "TCEPE_DESPESAEXT_2015.XML" << basicas << "^2\\d{7}$" << 26;
    }

    // Each file is in the folder, reads back as a data packet with the
    // columns the programs use, and its codes are filled, digits only and
    // unique.
    void tabelas()
    {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, colunas);
        QFETCH(QString, formatoCodigo);
        QFETCH(int, minimo);
        const PacoteDados p = le(QStringLiteral("TABDEF/") + arquivo);
        QCOMPARE(nomesDosCampos(p), colunas);
        QVERIFY2(p.registros() >= minimo, qPrintable(QString::number(p.registros())));
        const QRegularExpression formato(formatoCodigo);
        QSet<QString> vistos;
        for (int l = 0; l < p.registros(); ++l) {
            const QString codigo = p.texto(l, QStringLiteral("CODIGO"));
            QVERIFY2(formato.match(codigo).hasMatch(), qPrintable(codigo));
            QVERIFY2(!vistos.contains(codigo), qPrintable(QStringLiteral("repetido: ") + codigo));
            vistos.insert(codigo);
            QVERIFY2(!p.texto(l, QStringLiteral("DESCRICAO")).trimmed().isEmpty(), qPrintable(codigo));
        }
        QCOMPARE(TabelasTribunal::pacote(arquivo).bytes(), p.bytes());
    }

    // What the generators look up: elements by the two digits of ELEMENTO,
    // sub-elements by element and three-digit sub-element (with "999" where an
    // element has no breakdown), funding sources by two digits, extra items
    // by eight.
    void consultasDosGeradores()
    {
        const PacoteDados elementos = le(QStringLiteral("TABDEF/TCEPE_ELEMENTODESP_2015.XML"));
        for (const char *e : {"01", "03", "04", "11", "13", "14", "30", "36", "39", "47", "51", "52", "92", "93"})
            QVERIFY2(elementos.localiza(QStringLiteral("CODIGO"), QString::fromLatin1(e)) >= 0, e);
        QCOMPARE(elementos.texto(elementos.localiza(QStringLiteral("CODIGO"), QStringLiteral("30")),
                                 QStringLiteral("DESCRICAO")),
                 QStringLiteral("Material de Consumo"));

        const PacoteDados subs = le(QStringLiteral("TABDEF/TCEPE_SUBELEMDESP_2015.XML"));
        const QStringList chave{QStringLiteral("ELEMENTO"), QStringLiteral("SUB")};
        QVERIFY(subs.localiza(chave, {QStringLiteral("30"), QStringLiteral("001")}) >= 0);
        QVERIFY(subs.localiza(chave, {QStringLiteral("30"), QStringLiteral("999")}) < 0);
        QVERIFY(subs.localiza(chave, {QStringLiteral("92"), QStringLiteral("999")}) >= 0);
        for (int l = 0; l < subs.registros(); ++l) {
            const QString elemento = subs.texto(l, QStringLiteral("ELEMENTO"));
            QCOMPARE(subs.texto(l, QStringLiteral("CODIGO")), elemento + subs.texto(l, QStringLiteral("SUB")));
            QVERIFY2(elementos.localiza(QStringLiteral("CODIGO"), elemento) >= 0, qPrintable(elemento));
        }
        for (int l = 0; l < elementos.registros(); ++l) {
            const QString e = elementos.texto(l, QStringLiteral("CODIGO"));
            QVERIFY2(subs.localiza(QStringLiteral("ELEMENTO"), e) >= 0, qPrintable(QStringLiteral("sem subelemento: ") + e));
        }

        const PacoteDados fontes = le(QStringLiteral("TABDEF/TCEPE_FONTE_RECURSO_2015.XML"));
        QCOMPARE(fontes.texto(fontes.localiza(QStringLiteral("CODIGO"), QStringLiteral("13")),
                              QStringLiteral("DESCRICAO")),
                 QStringLiteral("Recursos Ordinários - (Não vinculados)"));

        const PacoteDados receitas = le(QStringLiteral("TABDEF/TCEPE_RECEITAEXT_2015.XML"));
        const PacoteDados despesas = le(QStringLiteral("TABDEF/TCEPE_DESPESAEXT_2015.XML"));
        QCOMPARE(receitas.registros(), 26);
        QCOMPARE(despesas.registros(), 26);
        QCOMPARE(receitas.texto(receitas.localiza(QStringLiteral("CODIGO"), QStringLiteral("10000067")),
                                QStringLiteral("DESCRICAO")),
                 QStringLiteral("Consignações – INSS (Educação – demais)"));
        QCOMPARE(despesas.texto(despesas.localiza(QStringLiteral("CODIGO"), QStringLiteral("20000067")),
                                QStringLiteral("DESCRICAO")),
                 QStringLiteral("Consignações - INSS (Educação - demais)"));
    }

    // The budget-revenue classification is a tree: every code but the
    // categories has its synthetic parent in the table, a code with children
    // is synthetic ('S') and an analytic one ('A') has none; the FUNDEB
    // deductions are there under codes beginning with 9.
    void arvoreDaReceita()
    {
        const PacoteDados p = le(QStringLiteral("TABDEF/TCEPE_RECEITAORC_2014.XML"));
        QHash<QString, QString> tipos;
        for (int l = 0; l < p.registros(); ++l)
            tipos.insert(p.texto(l, QStringLiteral("CODIGO")), p.texto(l, QStringLiteral("TIPO")));
        QSet<QString> comFilhos;
        for (auto it = tipos.cbegin(); it != tipos.cend(); ++it) {
            QVERIFY2(it.value() == u"S" || it.value() == u"A", qPrintable(it.key()));
            const QString acima = pai(it.key());
            if (acima.isEmpty())
                continue;
            QVERIFY2(tipos.value(acima) == u"S", qPrintable(it.key() + QStringLiteral(" sem pai sintético ") + acima));
            comFilhos.insert(acima);
        }
        for (auto it = tipos.cbegin(); it != tipos.cend(); ++it)
            QVERIFY2((it.value() == u"S") == comFilhos.contains(it.key()), qPrintable(it.key()));
        for (const char *c : {"11120200", "11130500", "17210102", "17220101", "17240100", "97210102", "97220101"})
            QVERIFY2(tipos.value(QString::fromLatin1(c)) == u"A", c);
    }
};

QTEST_GUILESS_MAIN(TesteTabelasTribunal)
#include "tst_tabelastribunal.moc"
