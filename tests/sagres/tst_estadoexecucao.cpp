#include "sagres/EstadoExecucao.h"

#include <QtTest>

// The run's state: the period of each reference, the file prefix and the
// entity filter worked out from it.
class TesteEstadoExecucao : public QObject
{
    Q_OBJECT

private slots:
    void periodo_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("janeiro");
        QTest::newRow("janeiro") << 2015 << "01" << "'01.01.2015'" << "'31.01.2015'" << "01" << true;
        QTest::newRow("fevereiro") << 2015 << "02" << "'01.02.2015'" << "'28.02.2015'" << "02" << false;
        QTest::newRow("fevereiro bissexto") << 2016 << "02" << "'01.02.2016'" << "'29.02.2016'" << "02" << false;
        QTest::newRow("dezembro") << 2015 << "12" << "'01.12.2015'" << "'31.12.2015'" << "12" << false;
        // The year's closing is 31 December alone.
        QTest::newRow("encerramento") << 2015 << "13" << "'31.12.2015'" << "'31.12.2015'" << "12" << false;
    }

    void periodo()
    {
        QFETCH(int, ano);
        QFETCH(QString, referencia);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, mes);
        QFETCH(bool, janeiro);
        const EstadoExecucao e = EstadoExecucao(ano, referencia).comUnidade(QStringLiteral("12"));
        QCOMPARE(e.literalInicio(), inicio);
        QCOMPARE(e.literalFim(), fim);
        QCOMPARE(e.mes(), mes);
        QCOMPARE(e.janeiro(), janeiro);
        QCOMPARE(e.periodo(QStringLiteral("A.DATAE")),
                 QStringLiteral("(A.DATAE >= %1 AND A.DATAE <= %2)").arg(inicio, fim));
        QCOMPARE(e.prefixo(), QStringLiteral("000012") + referencia + QString::number(ano));
    }

    void filtroEntidades()
    {
        const EstadoExecucao base(2015, QStringLiteral("03"));
        QCOMPARE(base.filtroNaColuna(QStringLiteral("B.EMPRESA")), QString());
        QCOMPARE(base.comEntidades({7}, false).filtroNaColuna(QStringLiteral("TABEMPRESA.EMPRESA")),
                 QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (7)) "));
        const EstadoExecucao unidade = base.comEntidades({1, 3}, true);
        QCOMPARE(unidade.filtroNaColuna(QStringLiteral("A.UG")), QStringLiteral(" AND (A.UG IN (1,3) OR A.UG IS NULL) "));
        QCOMPARE(unidade.listaEntidades(), QStringLiteral("(1,3)"));
        QCOMPARE(unidade.codigosEntidades(), QStringLiteral("1,3"));
        // Each copy adds its piece and leaves the others as they were.
        const EstadoExecucao formato = unidade.comFormatoEmpenho(QStringLiteral("D"));
        QCOMPARE(formato.formatoEmpenho(), QStringLiteral("D"));
        QCOMPARE(unidade.formatoEmpenho(), QStringLiteral("P"));
        QCOMPARE(formato.entidades(), (QList<qint64>{1, 3}));
    }
};

QTEST_GUILESS_MAIN(TesteEstadoExecucao)
#include "tst_estadoexecucao.moc"
