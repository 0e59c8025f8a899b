// The one conversion of values into a field's kind: a table of each kind's
// conversions, and the datasets and the data packets giving the same answer.

#include "shell/ConjuntoDados.h"
#include "shell/ConversaoValor.h"
#include "shell/ErroLumar.h"
#include "shell/Moeda.h"
#include "shell/PacoteDados.h"

#include <QTest>

namespace {

QVariant vm(const char *texto)
{
    return QVariant::fromValue(Moeda::deTexto(QString::fromLatin1(texto)));
}

const QDate MARCO(2015, 3, 31);

} // namespace

class TesteConversaoValor : public QObject
{
    Q_OBJECT
private slots:
    void conversoes_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("esperado");
        QTest::addColumn<QString>("erro"); // empty when converted

        const auto linha = [](const char *nome, TipoValor tipo, const QVariant &valor, const QVariant &esperado,
                              FormaTexto forma = FormaTexto::Tela) {
            QTest::newRow(nome) << int(tipo) << int(forma) << valor << esperado << QString();
        };
        const auto recusa = [](const char *nome, TipoValor tipo, const QVariant &valor, const char *erro,
                               FormaTexto forma = FormaTexto::Tela) {
            QTest::newRow(nome) << int(tipo) << int(forma) << valor << QVariant() << QString::fromUtf8(erro);
        };
        const QVariant nulo;
        using T = TipoValor;
        using F = FormaTexto;

        // Null in every kind; a blank text is null where a text is not kept.
        linha("nulo em inteiro", T::Inteiro, nulo, nulo);
        linha("nulo em texto", T::Texto, nulo, nulo);
        linha("texto em branco em inteiro", T::Inteiro, QStringLiteral("  "), nulo);
        linha("texto em branco em moeda", T::Moeda, QString(), nulo);
        linha("texto em branco em data", T::Data, QStringLiteral(" "), nulo);
        linha("data nula em data", T::Data, QDate(), nulo);

        // Integers: whole numbers only, never rounded.
        linha("inteiro de int", T::Inteiro, 14, qlonglong(14));
        linha("inteiro de texto aparado", T::Inteiro, QStringLiteral(" -14 "), qlonglong(-14));
        linha("inteiro de real inteiro", T::Inteiro, 3.0, qlonglong(3));
        linha("inteiro de moeda inteira", T::Inteiro, vm("12.0000"), qlonglong(12));
        linha("inteiro de lógico", T::Inteiro, true, qlonglong(1));
        recusa("inteiro de real fracionário", T::Inteiro, 2.5, "'2,5' is not a valid integer value");
        recusa("inteiro de real fracionário (arquivo)", T::Inteiro, 2.5, "'2.5' is not a valid integer value",
               F::Arquivo);
        recusa("inteiro de moeda fracionária", T::Inteiro, vm("0.5"), "'0,50' is not a valid integer value");
        recusa("inteiro de texto fracionário", T::Inteiro, QStringLiteral("2,5"), "'2,5' is not a valid integer value");
        recusa("inteiro de texto inválido", T::Inteiro, QStringLiteral(" 14a"), "'14a' is not a valid integer value");
        recusa("inteiro de real fora da faixa", T::Inteiro, 1e19, "'1e+19' is not a valid integer value");
        recusa("inteiro de data", T::Inteiro, MARCO, "'31/03/2015' is not a valid integer value");

        // Reals: a comma or a point as the decimal separator.
        linha("real de texto com vírgula", T::Real, QStringLiteral("1,5"), 1.5);
        linha("real de texto com ponto", T::Real, QStringLiteral("-1.5"), -1.5);
        linha("real de moeda", T::Real, vm("2.675"), 2.675);
        linha("real de inteiro", T::Real, 3, 3.0);
        recusa("real de texto com milhar", T::Real, QStringLiteral("1.234,5"), "'1.234,5' is not a valid floating point value");
        recusa("real de data", T::Real, MARCO, "'31/03/2015' is not a valid floating point value");
        recusa("real de lógico", T::Real, false, "'False' is not a valid floating point value");

        // Amounts: exact, four decimals.
        linha("moeda de texto com vírgula", T::Moeda, QStringLiteral("1234,56"), vm("1234.56"));
        linha("moeda de texto com ponto", T::Moeda, QStringLiteral("0.0001"), vm("0.0001"));
        linha("moeda de real", T::Moeda, 2.675, vm("2.675"));
        linha("moeda de inteiro", T::Moeda, 7, vm("7"));
        recusa("moeda de texto com milhar", T::Moeda, QStringLiteral("1.234,56"), "'1.234,56' is not a valid floating point value");
        recusa("moeda de lógico", T::Moeda, true, "'True' is not a valid floating point value");

        // Dates.
        linha("data dd/MM/yyyy", T::Data, QStringLiteral("31/03/2015"), MARCO);
        linha("data dd.MM.yyyy", T::Data, QStringLiteral("31.03.2015"), MARCO);
        linha("data yyyy-MM-dd", T::Data, QStringLiteral("2015-03-31"), MARCO);
        linha("data yyyymmdd", T::Data, QStringLiteral("20150331"), MARCO);
        linha("data de data e hora", T::Data, QDateTime(MARCO, QTime(10, 20)), MARCO);
        recusa("data inexistente", T::Data, QStringLiteral("31/02/2015"), "'31/02/2015' is not a valid date");
        recusa("data de inteiro", T::Data, 20150331, "'20150331' is not a valid date");

        // Dates with time.
        linha("data e hora dd/MM/yyyy HH:mm:ss", T::DataHora, QStringLiteral("31/03/2015 10:20:30"),
              QDateTime(MARCO, QTime(10, 20, 30)));
        linha("data e hora ISO", T::DataHora, QStringLiteral("2015-03-31T10:20:30.250"),
              QDateTime(MARCO, QTime(10, 20, 30, 250)));
        linha("data e hora de pacote", T::DataHora, QStringLiteral("20150331T10:20:305"), QDateTime(MARCO, QTime(10, 20, 30, 500)));
        linha("data e hora de data", T::DataHora, MARCO, QDateTime(MARCO, QTime(0, 0)));
        linha("data e hora de texto de data", T::DataHora, QStringLiteral("31/03/2015"), QDateTime(MARCO, QTime(0, 0)));
        recusa("data e hora inválida", T::DataHora, QStringLiteral("31/03/2015 25:00:00"),
               "'31/03/2015 25:00:00' is not a valid date and time");

        // Logical values.
        linha("lógico de texto", T::Logico, QStringLiteral("true"), true);
        linha("lógico de texto maiúsculo", T::Logico, QStringLiteral("FALSE"), false);
        linha("lógico de inteiro", T::Logico, 0, false);
        recusa("lógico de sim", T::Logico, QStringLiteral("Sim"), "'Sim' is not a valid boolean value");

        // Texts: a text is kept as given; other values are written in the form asked.
        linha("texto mantido", T::Texto, QStringLiteral(" a "), QStringLiteral(" a "));
        linha("texto vazio mantido", T::Texto, QString(), QString());
        linha("texto de real (tela)", T::Texto, 2.5, QStringLiteral("2,5"));
        linha("texto de real (arquivo)", T::Texto, 2.5, QStringLiteral("2.5"), F::Arquivo);
        linha("texto de moeda (tela)", T::Texto, vm("1234.5"), QStringLiteral("1234,50"));
        linha("texto de moeda (arquivo)", T::Texto, vm("1234.5"), QStringLiteral("1234.5"), F::Arquivo);
        linha("texto de data (tela)", T::Texto, MARCO, QStringLiteral("31/03/2015"));
        linha("texto de data (arquivo)", T::Texto, MARCO, QStringLiteral("2015-03-31"), F::Arquivo);
        linha("texto de lógico (tela)", T::Texto, true, QStringLiteral("True"));
        linha("texto de lógico (arquivo)", T::Texto, true, QStringLiteral("true"), F::Arquivo);
    }

    void conversoes()
    {
        QFETCH(int, tipo);
        QFETCH(int, forma);
        QFETCH(QVariant, valor);
        QFETCH(QVariant, esperado);
        QFETCH(QString, erro);
        try {
            const QVariant obtido = ConverteValor(valor, TipoValor(tipo), FormaTexto(forma));
            QVERIFY2(erro.isEmpty(), qPrintable(QStringLiteral("aceito: ") + obtido.toString()));
            QCOMPARE(obtido.metaType(), esperado.metaType());
            QCOMPARE(obtido, esperado);
        } catch (const ErroConversao &e) {
            QCOMPARE(e.mensagem(), erro);
        }
    }

    // The field is named in the message when it is known.
    void campoNaMensagem()
    {
        try {
            ConverteValor(2.5, TipoValor::Inteiro, FormaTexto::Arquivo, QStringLiteral("SEQ"));
            QFAIL("fração aceita num inteiro");
        } catch (const ErroConversao &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("'2.5' is not a valid integer value for field 'SEQ'"));
        }
    }

    // A dataset and a data packet take or refuse the same values in an
    // integer and in an amount field.
    void conjuntoEPacoteConcordam_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("inteiro"); // an integer field takes it
        QTest::newRow("2.5") << QVariant(2.5) << false;
        QTest::newRow("3.0") << QVariant(3.0) << true;
        QTest::newRow("moeda 0,5") << vm("0.5") << false;
        QTest::newRow("texto 2,5") << QVariant(QStringLiteral("2,5")) << false;
        QTest::newRow("texto 14") << QVariant(QStringLiteral(" 14 ")) << true;
        QTest::newRow("texto em branco") << QVariant(QStringLiteral(" ")) << true;
        QTest::newRow("data") << QVariant(MARCO) << false;
    }

    void conjuntoEPacoteConcordam()
    {
        QFETCH(QVariant, valor);
        QFETCH(bool, inteiro);
        PacoteDados p;
        p.adicionaCampo(QStringLiteral("N"), PacoteDados::Tipo::InteiroLongo);
        p.adicionaCampo(QStringLiteral("V"), PacoteDados::Tipo::Decimal);
        const auto pacote = [&](const char *campo) {
            p.esvazia();
            p.acrescenta(QVariantHash{{QString::fromLatin1(campo), valor}});
            return p.valor(0, QString::fromLatin1(campo));
        };
        if (inteiro) {
            QCOMPARE(pacote("N"), ConjuntoDados::converte(valor, TipoCampo::Inteiro));
        } else {
            QVERIFY_THROWS_EXCEPTION(ErroConversao, pacote("N"));
            QVERIFY_THROWS_EXCEPTION(ErroConversao, ConjuntoDados::converte(valor, TipoCampo::Inteiro));
        }
        if (valor.metaType().id() == QMetaType::QDate) {
            QVERIFY_THROWS_EXCEPTION(ErroConversao, pacote("V"));
            QVERIFY_THROWS_EXCEPTION(ErroConversao, ConjuntoDados::converte(valor, TipoCampo::Moeda));
        } else {
            QCOMPARE(pacote("V"), ConjuntoDados::converte(valor, TipoCampo::Moeda));
        }
    }
};

QTEST_GUILESS_MAIN(TesteConversaoValor)
#include "tst_conversaovalor.moc"
