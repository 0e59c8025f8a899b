#include "shell/TEvCheckCNPJ.h"
#include "shell/TEvCheckCPF.h"

#include <QTest>

namespace {

// Counts how many times the number is actually checked.
template <class Base>
class Contador : public Base
{
public:
    mutable int verificacoes = 0;

protected:
    bool verifica(const QString &numero) const override
    {
        ++verificacoes;
        return Base::verifica(numero);
    }
};

void setNumero(TEvCheckCPF &c, const QString &n) { c.setCPF(n); }
void setNumero(TEvCheckCNPJ &c, const QString &n) { c.setCNPJ(n); }

template <class Checker>
void confereNaoRecalcula()
{
    Contador<Checker> c;
    QVERIFY(c.Valid());
    setNumero(c, QString()); // same as the stored (empty) text
    QCOMPARE(c.verificacoes, 0);
    setNumero(c, QStringLiteral("111"));
    QCOMPARE(c.verificacoes, 1);
    QVERIFY(!c.Valid());
    setNumero(c, QStringLiteral("111"));
    QCOMPARE(c.verificacoes, 1);
    QVERIFY(!c.Valid());
    setNumero(c, QString());
    QCOMPARE(c.verificacoes, 2);
    QVERIFY(c.Valid());
}

} // namespace

class TesteCpfCnpj : public QObject
{
    Q_OBJECT
private slots:
    void validade_data()
    {
        QTest::addColumn<bool>("cnpj");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("valido");

        QTest::newRow("CPF with mask") << false << "529.982.247-25" << true;
        QTest::newRow("CPF digits only") << false << "52998224725" << true;
        QTest::newRow("CPF leading zeros") << false << "000.000.001-91" << true;
        QTest::newRow("CPF remainder 1 gives digit 0") << false << "100.000.001-08" << true;
        QTest::newRow("CPF other allowed separators") << false << "529 982 247/25_" << true;
        QTest::newRow("CPF wrong first digit") << false << "529.982.247-35" << false;
        QTest::newRow("CPF wrong second digit") << false << "529.982.247-24" << false;
        QTest::newRow("CPF empty") << false << "" << true;
        QTest::newRow("CPF mask left unfilled") << false << "___.___.___-__" << true;
        QTest::newRow("CPF eleven equal digits") << false << "111.111.111-11" << false;
        QTest::newRow("CPF eleven zeros") << false << "000.000.000-00" << false;
        QTest::newRow("CPF with a letter") << false << "529.982.247-25a" << false;
        QTest::newRow("CPF with a comma") << false << "529,982,247-25" << false;
        QTest::newRow("CPF 10 digits") << false << "529.982.247-2" << false;
        QTest::newRow("CPF 12 digits") << false << "529.982.247-250" << false;
        QTest::newRow("CPF given a CNPJ") << false << "11.222.333/0001-81" << false;

        QTest::newRow("CNPJ with mask") << true << "11.222.333/0001-81" << true;
        QTest::newRow("CNPJ digits only") << true << "12345678000195" << true;
        QTest::newRow("CNPJ remainder 1 gives digit 0") << true << "10.000.000/0009-00" << true;
        QTest::newRow("CNPJ wrong first digit") << true << "11.222.333/0001-91" << false;
        QTest::newRow("CNPJ wrong second digit") << true << "11.222.333/0001-82" << false;
        QTest::newRow("CNPJ mask of spaces") << true << "  .   .   /    -  " << true;
        QTest::newRow("CNPJ fourteen zeros") << true << "00000000000000" << false;
        QTest::newRow("CNPJ with letters") << true << "12.ABC.345/01DE-35" << false;
        QTest::newRow("CNPJ 13 digits") << true << "11.222.333/0001-8" << false;
        QTest::newRow("CNPJ given a CPF") << true << "529.982.247-25" << false;
    }
    void validade()
    {
        QFETCH(bool, cnpj);
        QFETCH(QString, numero);
        QFETCH(bool, valido);
        if (cnpj) {
            TEvCheckCNPJ c;
            c.setCNPJ(numero);
            QCOMPARE(c.CNPJ(), numero);
            QCOMPARE(c.Valid(), valido);
            QCOMPARE(TEvCheckCNPJ::valido(numero), valido);
        } else {
            TEvCheckCPF c;
            c.setCPF(numero);
            QCOMPARE(c.CPF(), numero);
            QCOMPARE(c.Valid(), valido);
            QCOMPARE(TEvCheckCPF::valido(numero), valido);
        }
    }

    // The result follows the number last set, and the same text set again is
    // not checked again.
    void mesmoTextoNaoRecalcula()
    {
        confereNaoRecalcula<TEvCheckCPF>();
        confereNaoRecalcula<TEvCheckCNPJ>();
    }
};

QTEST_GUILESS_MAIN(TesteCpfCnpj)
#include "tst_cpfcnpj.moc"
