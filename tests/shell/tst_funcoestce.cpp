#include "shell/FuncoesTce.h"

#include <QTest>
#include <functional>

namespace {

Moeda m(const char *texto)
{
    bool ok = false;
    const Moeda v = Moeda::deTexto(QString::fromUtf8(texto), &ok);
    [&] { QVERIFY2(ok, texto); }();
    return v;
}

using FuncaoLargura = std::function<QString(const QString &, int)>;

FuncaoLargura funcaoLargura(const QString &nome)
{
    if (nome == u"PreencheTexto")
        return [](const QString &s, int n) { return PreencheTexto(n, s); };
    if (nome == u"ZerosEsquerda")
        return ZerosEsquerda;
    if (nome == u"ZerosDireita")
        return ZerosDireita;
    if (nome == u"CompletaZeros")
        return CompletaZeros;
    if (nome == u"CodigoNumerico")
        return CodigoNumerico;
    if (nome == u"CodigoComSinal")
        return CodigoComSinal;
    return {};
}

}

class TesteFuncoesTce : public QObject
{
    Q_OBJECT
private slots:
    // The width functions: which ones cut, which pad, on which side.
    void largura_data()
    {
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("PreencheTexto cuts") << "PreencheTexto" << "ABCDEFG" << 5 << "ABCDE";
        QTest::newRow("PreencheTexto pads right") << "PreencheTexto" << "AB" << 5 << "AB   ";
        QTest::newRow("PreencheTexto empty") << "PreencheTexto" << "" << 5 << "     ";
        QTest::newRow("PreencheTexto zero width") << "PreencheTexto" << "AB" << 0 << "";
        QTest::newRow("ZerosEsquerda keeps the left part") << "ZerosEsquerda" << "123456" << 4 << "1234";
        QTest::newRow("ZerosEsquerda pads left") << "ZerosEsquerda" << "12" << 4 << "0012";
        QTest::newRow("ZerosDireita cuts") << "ZerosDireita" << "123456" << 4 << "1234";
        QTest::newRow("ZerosDireita pads right") << "ZerosDireita" << "12" << 4 << "1200";
        QTest::newRow("CompletaZeros never cuts") << "CompletaZeros" << "123456" << 4 << "123456";
        QTest::newRow("CompletaZeros pads left") << "CompletaZeros" << "12" << 4 << "0012";
        QTest::newRow("CodigoNumerico drops point and hyphen") << "CodigoNumerico" << "1.234-5" << 8 << "00012345";
        QTest::newRow("CodigoNumerico empty") << "CodigoNumerico" << "" << 3 << "000";
        QTest::newRow("CodigoNumerico drops inner spaces, keeps comma") << "CodigoNumerico" << " 12 34,5 " << 8 << "001234,5";
        QTest::newRow("CodigoNumerico never cuts") << "CodigoNumerico" << "123456" << 4 << "123456";
        QTest::newRow("CodigoComSinal keeps the sign") << "CodigoComSinal" << "-1.234" << 6 << "-01234";
        QTest::newRow("CodigoComSinal minus anywhere") << "CodigoComSinal" << "12-3" << 6 << "-00123";
        QTest::newRow("CodigoComSinal without minus") << "CodigoComSinal" << "1.234" << 6 << "001234";
    }
    void largura()
    {
        QFETCH(QString, funcao);
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QCOMPARE(funcaoLargura(funcao)(texto, largura), esperado);
    }

    void limpaTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("name with apostrophe, dash and slash")
            << QString::fromUtf8("  João d'Ávila – S/A  ") << "JOAO D AVILA S A";
        QTest::newRow("quotes, backslash and CR become spaces") << "a\"b\\c\rd" << "A B C D";
        QTest::newRow("hyphen, grave, acute accent, underscore removed")
            << QString::fromUtf8("a-b`c\u00B4d_e") << "ABCDE";
        QTest::newRow("runs of spaces: ceil(k/4)") << "a    b     c        d" << "A B  C  D";
        QTest::newRow("bullet removed after the spaces collapse")
            << QString::fromUtf8("a \u2022 b") << "A  B";
        QTest::newRow("keeps ordinal signs, o-slash and line feeds")
            << QString::fromUtf8("1º 2ª ø\nx") << QString::fromUtf8("1º 2ª ø\nX");
        QTest::newRow("only a to z upper-cased") << QString::fromUtf8("ßœx") << QString::fromUtf8("ßœX");
        QTest::newRow("control characters trimmed as blanks") << "\t\x01 abc \x02" << "ABC";
        QTest::newRow("non-breaking space is not blank") << QString::fromUtf8("\u00A0a") << QString::fromUtf8("\u00A0A");
    }
    void limpaTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(LimpaTexto(texto), esperado);
    }

    void textoSimples()
    {
        QCOMPARE(TiraAcentos(QString::fromUtf8("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ")),
                 QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"));
        QCOMPARE(TiraAcentos(QString::fromUtf8("ºªøŸ-x")), QString::fromUtf8("ºªøŸ-x"));
        QCOMPARE(TiraQuebras(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("abcd"));
        QCOMPARE(SoNumeros(QString::fromUtf8("12.345-6/7a٣")), QStringLiteral("1234567"));
        QCOMPARE(UltimoCaractereMaiusculo(QStringLiteral("12x")), QStringLiteral("X"));
        QCOMPARE(UltimoCaractereMaiusculo(QString()), QString());
    }

    void datas()
    {
        QCOMPARE(DataSagres(QDate(2015, 3, 7)), QStringLiteral("07032015"));
        QCOMPARE(DataSagres(QDate(5, 12, 31)), QStringLiteral("31120005"));
        QCOMPARE(DataSagres(QDate()), QStringLiteral("30121899"));
        QVERIFY(DataValida(QDate(2016, 2, 29)));
        QVERIFY(!DataValida(QDate()));
        QVERIFY(!DataValida(QDate(2015, 2, 29)));
        QVERIFY(!DataValida(QDate(10000, 1, 1)));
        QVERIFY(!DataValida(QDate(-1, 1, 1)));
    }

    void ultimoDiaMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("dia");
        QTest::newRow("leap February") << 2 << 2016 << 29;
        QTest::newRow("February") << 2 << 2015 << 28;
        QTest::newRow("century not leap") << 2 << 1900 << 28;
        QTest::newRow("400 years leap") << 2 << 2000 << 29;
        QTest::newRow("December") << 12 << 2015 << 31;
        QTest::newRow("April") << 4 << 2015 << 30;
        QTest::newRow("not a month") << 13 << 2015 << 0;
    }
    void ultimoDiaMes()
    {
        QFETCH(int, mes);
        QFETCH(int, ano);
        QFETCH(int, dia);
        QCOMPARE(UltimoDiaMes(mes, ano), dia);
    }

    void valorTextoMoeda_data()
    {
        QTest::addColumn<Moeda>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("decimal comma") << m("1234.5") << 2 << "1234,50";
        QTest::newRow("half away from zero") << m("0.125") << 2 << "0,13";
        QTest::newRow("negative half away from zero") << m("-0.125") << 2 << "-0,13";
        QTest::newRow("rounds to zero without sign") << m("-0.004") << 2 << "0,00";
        QTest::newRow("carry into the integer part") << m("999.995") << 2 << "1000,00";
        QTest::newRow("no decimals") << m("-2.5") << 0 << "-3";
        QTest::newRow("more decimals than kept") << m("1.2345") << 6 << "1,234500";
        QTest::newRow("largest amount, exact") << Moeda::deEscalado(std::numeric_limits<int64_t>::max()) << 4
                                               << "922337203685477,5807";
    }
    void valorTextoMoeda()
    {
        QFETCH(Moeda, valor);
        QFETCH(int, casas);
        QFETCH(QString, esperado);
        QCOMPARE(ValorTexto(valor, casas), esperado);
        QCOMPARE(ValorTexto(valor, casas, QLatin1Char('.')), QString(esperado).replace(u',', u'.'));
    }

    void valorTextoDouble_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("2.675 as a person reads it") << 2.675 << 2 << "2,68";
        QTest::newRow("1.005") << 1.005 << 2 << "1,01";
        QTest::newRow("negative half") << -2.5 << 0 << "-3";
        QTest::newRow("binary noise") << 0.1 + 0.2 << 2 << "0,30";
        QTest::newRow("small value rounds up") << 0.0005 << 3 << "0,001";
        QTest::newRow("small value rounds to zero") << -0.0004 << 3 << "0,000";
        QTest::newRow("large value, no exponent") << 1e20 << 2 << "100000000000000000000,00";
        QTest::newRow("not a number") << std::nan("") << 2 << "0,00";
    }
    void valorTextoDouble()
    {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(QString, esperado);
        QCOMPARE(ValorTexto(valor, casas), esperado);
    }

    void arredonda()
    {
        QCOMPARE(Arredonda(2.675, 2), 2.68);
        QCOMPARE(Arredonda(-1.005, 2), -1.01);
        QCOMPARE(Arredonda(1234.5, 0), 1235.0);
        QCOMPARE(Arredonda(m("-0.125"), 2), m("-0.13"));
        QCOMPARE(Arredonda(m("7.77775"), 6), m("7.7778"));
    }

    void campoValor_data()
    {
        QTest::addColumn<Moeda>("valor");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("semSinal");
        QTest::addColumn<QString>("comSinal");
        QTest::newRow("1234.5") << m("1234.5") << 16 << "0000000001234,50" << "0000000001234,50";
        QTest::newRow("-7") << m("-7") << 16 << "0000000000007,00" << "-000000000007,00";
        QTest::newRow("zero") << Moeda() << 6 << "000,00" << "000,00";
        QTest::newRow("third decimal rounds") << m("0.005") << 6 << "000,01" << "000,01";
        QTest::newRow("too wide keeps the first characters") << m("123456789") << 8 << "12345678" << "12345678";
    }
    void campoValor()
    {
        QFETCH(Moeda, valor);
        QFETCH(int, largura);
        QFETCH(QString, semSinal);
        QFETCH(QString, comSinal);
        QCOMPARE(CampoValor(largura, valor), semSinal);
        QCOMPARE(CampoValorComSinal(largura, valor), comSinal);
    }

    void valorSinal_data()
    {
        QTest::addColumn<Moeda>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("1234.5") << m("1234.5") << "+00000000000012345";
        QTest::newRow("1234") << m("1234") << "+00000000000001234";
        QTest::newRow("-0.05") << m("-0.05") << "-00000000000000005";
        QTest::newRow("zero") << Moeda() << "+00000000000000000";
        QTest::newRow("trailing zeros dropped") << m("10.10") << "+00000000000000101";
        QTest::newRow("16 digits rounded to 15") << m("123456789012.3456") << "+00123456789012346";
    }
    void valorSinal()
    {
        QFETCH(Moeda, valor);
        QFETCH(QString, esperado);
        QCOMPARE(ValorSinal(valor), esperado);
        QCOMPARE(ValorSinal(valor.paraDouble()), esperado);
    }

    void valorSinalDouble()
    {
        QCOMPARE(ValorSinal(0.1 + 0.2), QStringLiteral("+00000000000000003"));
        QCOMPARE(ValorSinal(-0.0), QStringLiteral("+00000000000000000"));
        // 1e20 has no fixed text within 15 digits: exponent notation.
        QCOMPARE(ValorSinal(1.5e20), QStringLiteral("+000000000000" "15E20"));
        QCOMPARE(ValorSinal(-1e-6), QStringLiteral("-00000000000000" "1E6"));
    }

    void contaAgencia_data()
    {
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("account with letter check digit") << "FormataConta" << "12.345-x" << "12345X";
        QTest::newRow("account with digit check digit") << "FormataConta" << "0012345-6" << "00123456";
        QTest::newRow("account ending blank") << "FormataConta" << "12345 " << "";
        QTest::newRow("account empty") << "FormataConta" << "" << "";
        QTest::newRow("branch of five digits") << "FormataAgencia" << "1234-5" << "012340";
        QTest::newRow("branch of six digits") << "FormataAgencia" << "01234-5" << "001235";
        QTest::newRow("branch short") << "FormataAgencia" << "12" << "000120";
        QTest::newRow("branch empty") << "FormataAgencia" << "" << "000000";
    }
    void contaAgencia()
    {
        QFETCH(QString, funcao);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(funcao == u"FormataConta" ? FormataConta(texto) : FormataAgencia(texto), esperado);
    }

    void naturezaSaldo_data()
    {
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<Moeda>("valor");
        QTest::addColumn<QString>("esperado"); // "nenhum": no value
        QTest::newRow("value decides, not nature") << "C" << "1.1" << m("250") << "0";
        QTest::newRow("negative is credit") << "D" << "1.1" << m("-0.0001") << "1";
        QTest::newRow("zero, nature C") << "C" << "1.1" << Moeda() << "1";
        QTest::newRow("zero, nature D") << "D" << "2.1.1" << Moeda() << "0";
        QTest::newRow("zero, class 2") << "" << "2.1.1" << Moeda() << "1";
        QTest::newRow("zero, class 7") << "" << "7.1" << Moeda() << "0";
        QTest::newRow("zero, class 8") << "" << "8.1" << Moeda() << "1";
        QTest::newRow("zero, class 9") << "" << "9.1" << Moeda() << "nenhum";
        QTest::newRow("zero, no account") << "" << "" << Moeda() << "nenhum";
    }
    void naturezaSaldo()
    {
        QFETCH(QString, natureza);
        QFETCH(QString, conta);
        QFETCH(Moeda, valor);
        QFETCH(QString, esperado);
        const std::optional<QString> r = NaturezaSaldo(natureza, conta, valor);
        if (esperado == u"nenhum")
            QVERIFY(!r.has_value());
        else
            QCOMPARE(r.value_or(QStringLiteral("nenhum")), esperado);
    }
};

QTEST_GUILESS_MAIN(TesteFuncoesTce)
#include "tst_funcoestce.moc"
