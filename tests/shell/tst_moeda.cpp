#include "shell/ErroLumar.h"
#include "shell/Moeda.h"
#include "shell/Win1252.h"

#include <QTest>

#include <functional>
#include <limits>

Q_DECLARE_METATYPE(std::function<Moeda()>)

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
    // At the ends of the range a value is exact; one ten-thousandth beyond,
    // every conversion and operation refuses it, naming the value.
    void faixa_data()
    {
        QTest::addColumn<std::function<Moeda()>>("conta");
        QTest::addColumn<QString>("valor"); // "" when the result fits
        QTest::addColumn<QString>("texto4");
        const Moeda maior = Moeda::deEscalado(std::numeric_limits<int64_t>::max());
        const Moeda menor = Moeda::deEscalado(std::numeric_limits<int64_t>::min());
        const Moeda d = Moeda::deEscalado(1);
        using F = std::function<Moeda()>;
        QTest::newRow("texto no maior") << F([] { return Moeda::deTexto(u"922337203685477.5807"); }) << "" << "922337203685477.5807";
        QTest::newRow("texto no menor") << F([] { return Moeda::deTexto(u"-922337203685477,5808"); }) << "" << "-922337203685477.5808";
        QTest::newRow("texto além") << F([] { return Moeda::deTexto(u"922337203685478"); }) << "922337203685478" << "";
        QTest::newRow("texto além por arredondamento") << F([] { return Moeda::deTexto(u"922337203685477.58075"); })
                                                       << "922337203685477.58075" << "";
        QTest::newRow("texto de vinte dígitos") << F([] { return Moeda::deTexto(u"-12345678901234567890"); })
                                                << "-12345678901234567890" << "";
        QTest::newRow("numérico no maior") << F([] { return Moeda::deNumerico(9223372036854775807, 4); }) << ""
                                           << "922337203685477.5807";
        QTest::newRow("numérico 18,2 além") << F([] { return Moeda::deNumerico(9223372036854775807, 2); })
                                            << "92233720368547758.07" << "";
        QTest::newRow("double além") << F([] { return Moeda::deDouble(1e15); }) << "1000000000000000.0000" << "";
        QTest::newRow("soma no maior") << F([=] { return (maior - d) + d; }) << "" << "922337203685477.5807";
        QTest::newRow("soma além") << F([=] { return maior + d; }) << "922337203685477.5808" << "";
        QTest::newRow("acumula além") << F([=] { Moeda m = maior; m += d; return m; }) << "922337203685477.5808" << "";
        QTest::newRow("subtração além") << F([=] { return menor - d; }) << "-922337203685477.5809" << "";
        QTest::newRow("desconta além") << F([=] { Moeda m = menor; m -= d; return m; }) << "-922337203685477.5809" << "";
        QTest::newRow("oposto do menor") << F([=] { return -menor; }) << "922337203685477.5808" << "";
        QTest::newRow("absoluto do menor") << F([=] { return menor.abs(); }) << "922337203685477.5808" << "";
        QTest::newRow("vezes inteiro além") << F([=] { return maior * 2; }) << "1844674407370955.1614" << "";
        QTest::newRow("produto além") << F([=] { return maior * Moeda(2); }) << "1844674407370955.1614" << "";
        QTest::newRow("quociente além") << F([=] { return maior / Moeda::deTexto(u"0.5"); }) << "1844674407370955.1614" << "";
        QTest::newRow("arredondado além") << F([=] { return maior.arredondado(3); }) << "922337203685477.5810" << "";
    }
    void faixa()
    {
        QFETCH(std::function<Moeda()>, conta);
        QFETCH(QString, valor);
        QFETCH(QString, texto4);
        try {
            const Moeda m = conta();
            QVERIFY2(valor.isEmpty(), qPrintable(QStringLiteral("aceitou ") + m.texto(4)));
            QCOMPARE(m.texto(4), texto4);
        } catch (const ErroConversao &e) {
            QVERIFY2(!valor.isEmpty(), qPrintable(e.mensagem()));
            QCOMPARE(e.mensagem(), QStringLiteral("O valor %1 está fora da faixa dos valores monetários "
                                                  "(-922337203685477.5808 a 922337203685477.5807).")
                                       .arg(valor));
        }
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
