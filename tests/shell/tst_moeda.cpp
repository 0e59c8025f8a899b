#include "shell/Moeda.h"
#include "shell/Win1252.h"

#include <QTest>

class TesteMoeda : public QObject
{
    Q_OBJECT
private slots:
    void numerico_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<int>("escala");
        QTest::addColumn<QString>("texto4");
        QTest::addColumn<QString>("texto2");
        QTest::newRow("numeric 18,4 beyond a double") << Q_INT64_C(123456789012345678) << 4 << "12345678901234.5678" << "12345678901234.57";
        QTest::newRow("half up at 2 decimals") << Q_INT64_C(1005) << 3 << "1.0050" << "1.01";
        QTest::newRow("half away from zero, negative") << Q_INT64_C(-1005) << 3 << "-1.0050" << "-1.01";
        QTest::newRow("rounding to zero loses the sign") << Q_INT64_C(-4) << 3 << "-0.0040" << "0.00";
        QTest::newRow("scale above four rounds") << Q_INT64_C(123455) << 5 << "1.2346" << "1.23";
        QTest::newRow("integer") << Q_INT64_C(7) << 0 << "7.0000" << "7.00";
    }
    void numerico()
    {
        QFETCH(qint64, valor);
        QFETCH(int, escala);
        QFETCH(QString, texto4);
        QFETCH(QString, texto2);
        const Moeda m = Moeda::deNumerico(valor, escala);
        QCOMPARE(m.texto(4), texto4);
        QCOMPARE(m.texto(2), texto2);
        bool ok = false;
        QCOMPARE(Moeda::deTexto(texto4, &ok), m);
        QVERIFY(ok);
    }
    void aritmetica()
    {
        const Moeda a = Moeda::deTexto(u"0.1");
        Moeda soma;
        for (int i = 0; i < 10; ++i)
            soma += a;
        QCOMPARE(soma, Moeda(1));
        QCOMPARE((Moeda::deTexto(u"10") / Moeda(3)).texto(4), QStringLiteral("3.3333"));
        QCOMPARE((Moeda::deTexto(u"2.5") * Moeda::deTexto(u"0.0001")).texto(4), QStringLiteral("0.0003"));
        QCOMPARE(Moeda(5) / Moeda(), Moeda());
        bool ok = true;
        Moeda::deTexto(u"12a", &ok);
        QVERIFY(!ok);
        QCOMPARE(Moeda::deTexto(u"1.234,5", &ok), Moeda());
        QVERIFY(!ok);
    }
    void win1252()
    {
        const QByteArray bytes("\x80\x93\xC7\xE3o\x81", 6);
        const QString texto = Win1252::decodifica(bytes);
        QCOMPARE(texto, QString::fromUtf8("€“Ção\u0081"));
        QCOMPARE(Win1252::codifica(texto), bytes);
        QCOMPARE(Win1252::codifica(QString::fromUtf8("a\u0101b😀")), QByteArray("a?b?"));
    }
};

QTEST_GUILESS_MAIN(TesteMoeda)
#include "tst_moeda.moc"
