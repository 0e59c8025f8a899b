// The generator contract on a small fake generator: the layout table gives
// the exact record bytes, the status entry goes "2" then "0"/"1"/"3", the
// error log keeps one row per type and key; and the run's shared routines.

#include "AmbienteGerador.h"

#include "sagres/ExportacaoSagres.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QFile>
#include <QtTest>

namespace {

// Two rows: a name with an accent, an amount, a date and a code.
const QString CONSULTA = QStringLiteral(
    "SELECT * FROM (SELECT CAST('Ação Social' AS VARCHAR(20)) AS NOME, CAST(1234.5 AS NUMERIC(18,2)) AS VALOR, "
    "CAST('2015-03-05' AS DATE) AS DATAE, CAST('7' AS VARCHAR(5)) AS COD FROM RDB$DATABASE "
    "UNION ALL SELECT CAST('' AS VARCHAR(20)), CAST(-2 AS NUMERIC(18,2)), CAST('2015-03-31' AS DATE), "
    "CAST('12' AS VARCHAR(5)) FROM RDB$DATABASE) WHERE 1 = %1");

// Builds generator 14 for "Falso.txt". comLinhas fills the query's "WHERE 1 = %1" with 1, so both
// rows come back, or with 0, so none do. Only the second row has a blank NOME, so only that row
// logs errors. Its two calls share the same type once letter case is ignored, which lets the tests
// check that the log keeps one row per type and key.
Gerador geradorFalso(bool comLinhas)
{
    Gerador g;
    g.numero = 14;
    g.arquivo = QStringLiteral("Falso.txt");
    g.legenda = QStringLiteral("14. FALSO ");
    // comLinhas is captured by value because the lambda is stored in the returned Gerador and runs
    // after this function has returned.
    g.consulta = [comLinhas](const ExportacaoSagres &) { return CONSULTA.arg(comLinhas ? 1 : 0); };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        if (q.texto(QStringLiteral("NOME")).trimmed().isEmpty()) {
            // Logged twice with different texts: one row only.
            v.erro(QStringLiteral("PROGRAMAS"), ExportacaoSagres::VAZIO(q.texto(QStringLiteral("NOME"))),
                   QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"), QStringLiteral("INFORME A DENOMINACAO"));
            v.erro(QStringLiteral("programas"), QStringLiteral("vázio"), QStringLiteral("OUTRO"), QStringLiteral("OUTRA"));
        }
    };
    // Widths add up to 6+4+12+10+8+6 = 46. Row one renders as "000000" + "0007" + "ACAO SOCIAL " +
    // "0001234,50" + "05032015" + "000000". The name loses its accent and is padded on the right,
    // the amount uses a comma and zero padding, and the date is DDMMYYYY. Row two gives "0012",
    // twelve blanks and "-000002,00", with the sign in the first position.
    g.layout = {
        CampoLayout::fixo(6, QStringLiteral("000000")),
        CampoLayout::codigo(4, QStringLiteral("COD")),
        CampoLayout::texto(12, QStringLiteral("NOME")),
        CampoLayout::valorComSinal(10, QStringLiteral("VALOR")),
        CampoLayout::data(8, QStringLiteral("DATAE")),
        CampoLayout::fixo(6, QStringLiteral("000000")),
    };
    return g;
}

} // namespace

class TesteGeradorSagres : public QObject
{
    Q_OBJECT

    struct Ambiente : AmbienteGerador
    {
        // The file name read by arquivo(), 000012032015Falso.txt, carries the "12" zero-padded to
        // six digits and the "03" given here.
        Ambiente()
        {
            periodo(QStringLiteral("03"), QStringLiteral("12"));
        }
        // The fake generator's file, by its full name.
        QByteArray arquivo() const
        {
            QFile f(saida.path() + QStringLiteral("/000012032015Falso.txt"));
            // A file that cannot be opened yields "<ausente>". This keeps a missing file distinct
            // from an existing empty one, which the estados test expects after a skipped run.
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
        }
    };

private slots:
    void registroPelaTabelaDeCampos()
    {
        Ambiente a;
        a.e->executaGerador(geradorFalso(true));
        QCOMPARE(a.arquivo(), QByteArray("0000000007ACAO SOCIAL 0001234,5005032015000000\r\n"
                                         "0000000012            -000002,0031032015000000\r\n"));
        // LarguraRegistro adds up the field widths; this is the 46 traced in geradorFalso.
        QCOMPARE(LarguraRegistro(geradorFalso(true).layout), 46);
        QVERIFY(a.e->ARQUIVOEXPORTAR);
        const EntradaStatus &s = a.e->status().first();
        QCOMPARE(s.arquivo, QStringLiteral("000012032015Falso.txt"));
        // State "0" goes with a run that logged errors; the same rows with no validator end in "1"
        // (semErroFicaUm).
        QCOMPARE(TextoEstado(s.estado), QStringLiteral("0"));
        QCOMPARE(s.linhas, 2);
        // The file holds two records of 46 bytes plus "\r\n" each, so 96 bytes. 96 / 1024 =
        // 0.09375, shown with two decimals and a comma as "0,09 Kb".
        QCOMPARE(s.tamanho, QStringLiteral("0,09 Kb"));
        QCOMPARE(s.caminho, a.saida.path() + QStringLiteral("/000012032015Falso.txt"));
        // One error row for the type and key, whatever the letter case.
        QCOMPARE(a.e->erros().registros(), 1);
        // SEQ carries the generator number, 14.
        QCOMPARE(a.e->erros().texto(0, QStringLiteral("SEQ")), QStringLiteral("14"));
        QCOMPARE(a.e->erros().texto(0, QStringLiteral("STATUS")), QStringLiteral("E"));
        // VAZIO turned the blank name into "VÁZIO", so the key is readable even though the source
        // field was empty.
        QCOMPARE(a.e->erros().texto(0, QStringLiteral("ID")), QStringLiteral("VÁZIO"));
        QCOMPARE(a.e->erros().texto(0, QStringLiteral("ERRO")), QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"));
        QVERIFY(a.e->houveErro());
    }

    // Each case gives the expected state and export flag. Rows give "0", and no rows give "3". An
    // initial file gives "3" when naoExportarIniciais is set, even though it has rows.
    void estados_data()
    {
        QTest::addColumn<bool>("comLinhas");
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<bool>("naoExportarIniciais");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("exportar");
        QTest::newRow("com linhas") << true << false << false << "0" << true;
        QTest::newRow("sem linhas") << false << false << false << "3" << false;
        QTest::newRow("inicial sem exportar iniciais") << true << true << true << "3" << false;
        QTest::newRow("inicial exportando iniciais") << true << true << false << "0" << true;
    }

    void estados()
    {
        QFETCH(bool, comLinhas);
        QFETCH(bool, inicial);
        QFETCH(bool, naoExportarIniciais);
        QFETCH(QString, estado);
        QFETCH(bool, exportar);
        Ambiente a;
        // A previous run's file is replaced.
        QFile velho(a.saida.path() + QStringLiteral("/000012032015Falso.txt"));
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("velho\r\n");
        velho.close();
        a.e->opcoes.naoExportarIniciais = naoExportarIniciais;
        Gerador g = geradorFalso(comLinhas);
        g.inicial = inicial;
        a.e->executaGerador(g);
        QCOMPARE(a.e->status().size(), 1);
        QCOMPARE(TextoEstado(a.e->status().first().estado), estado);
        QCOMPARE(a.e->ARQUIVOEXPORTAR, exportar);
        if (!exportar)
            QCOMPARE(a.arquivo(), QByteArray());
    }

    void semErroFicaUm()
    {
        Ambiente a;
        Gerador g = geradorFalso(true);
        // With no validator no error is logged, so the state ends in "1" and houveErro stays
        // false.
        g.valida = {};
        a.e->executaGerador(g);
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("1"));
        QVERIFY(!a.e->houveErro());
    }

    // fimDeLinha false drops the "\r\n" after the record. marcaExportar false leaves
    // ARQUIVOEXPORTAR unset. " ROWS 1" keeps only the first row.
    void umRegistroSemFimDeLinhaENaoMarcaExportar()
    {
        Ambiente a;
        Gerador g = geradorFalso(true);
        g.valida = {};
        g.fimDeLinha = false;
        g.marcaExportar = false;
        g.consulta = [](const ExportacaoSagres &) { return CONSULTA.arg(1) + QStringLiteral(" ROWS 1"); };
        int antes = 0;
        // The hook is captured by reference and counted, to check that it runs exactly once for a
        // run.
        g.antes = [&antes] { ++antes; };
        a.e->executaGerador(g);
        QCOMPARE(antes, 1);
        QCOMPARE(a.arquivo(), QByteArray("0000000007ACAO SOCIAL 0001234,5005032015000000"));
        QVERIFY(!a.e->ARQUIVOEXPORTAR);
        QCOMPARE(a.e->status().first().linhas, 1);
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("1"));
    }

    // para() is called before the run starts, yet the file is still written in full and gets its
    // state. Only after that does executaGerador throw AbortoSilencioso.
    void paradaDepoisDoArquivo()
    {
        Ambiente a;
        a.e->para();
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, a.e->executaGerador(geradorFalso(true)));
        // The file was finished before the stop.
        QCOMPARE(a.arquivo().count('\n'), 2);
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("0"));
    }

    // Written straight through ESCREVE_ESTATUS: Gerando shows "2", then Gerado on an empty file
    // turns into "3" rather than "0" or "1".
    void umSemLinhaViraTres()
    {
        Ambiente a;
        QFile vazio(a.saida.path() + QStringLiteral("/X.txt"));
        QVERIFY(vazio.open(QIODevice::WriteOnly));
        vazio.close();
        a.e->ESCREVE_ESTATUS(QStringLiteral("X.txt"), EstadoArquivo::Gerando);
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("2"));
        a.e->ESCREVE_ESTATUS(QStringLiteral("X.txt"), EstadoArquivo::Gerado);
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("3"));
        // The line count is expected to stay at -1, not 0, for an entry made this way.
        QCOMPARE(a.e->status().first().linhas, -1);
    }

    // The second error is logged under generator 15. It merges into the first row only when the
    // type matches ignoring case and the key is the same.
    void escreveErro_data()
    {
        QTest::addColumn<QStringList>("segundo"); // TIPO, ID
        QTest::addColumn<int>("linhas");
        QTest::newRow("mesmo tipo e chave") << QStringList{"EMPENHO", "123"} << 1;
        QTest::newRow("caixa diferente") << QStringList{"Empenho", "123"} << 1;
        QTest::newRow("outra chave") << QStringList{"EMPENHO", "124"} << 2;
        QTest::newRow("outro tipo") << QStringList{"LIQUIDACAO", "123"} << 2;
    }

    void escreveErro()
    {
        QFETCH(QStringList, segundo);
        QFETCH(int, linhas);
        Ambiente a;
        a.e->ESCREVE_ERRO(14, QStringLiteral("EMPENHO"), QStringLiteral("123"), QStringLiteral("A"), QStringLiteral("B"));
        a.e->ESCREVE_ERRO(15, segundo.at(0), segundo.at(1), QStringLiteral("C"), QStringLiteral("D"));
        QCOMPARE(a.e->erros().registros(), linhas);
        // In every case row 0 still holds the first call's text "A".
        QCOMPARE(a.e->erros().texto(0, QStringLiteral("ERRO")), QStringLiteral("A"));
    }

    // Numbers under seven characters, and format P, pass through unchanged. Under D, a seven-digit
    // number whose fourth digit is 0 loses that digit and gains a leading zero: "2010001" becomes
    // "201" + "001", then "0201001". Longer D numbers come down to seven characters. M pads six
    // digits to seven with a leading zero.
    void formataEmpenho_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("curto") << "12345" << "D" << "12345";
        QTest::newRow("formato P") << "1234567" << "P" << "1234567";
        QTest::newRow("D sete, quarto zero") << "2010001" << "D" << "0201001";
        QTest::newRow("D sete, quarto não zero") << "2011001" << "D" << "2011001";
        QTest::newRow("D mais de sete") << "201500123" << "D" << "2015012";
        QTest::newRow("D seis") << "201501" << "D" << "201501";
        QTest::newRow("M seis") << "201501" << "M" << "0201501";
        QTest::newRow("M sete") << "2015012" << "M" << "2015012";
    }

    void formataEmpenho()
    {
        QFETCH(QString, numero);
        QFETCH(QString, formato);
        QFETCH(QString, esperado);
        QCOMPARE(ExportacaoSagres::FormataEmpenho(numero, formato), esperado);
    }

    // Only a blank value becomes "VÁZIO"; anything else is returned as is.
    void vazio()
    {
        QCOMPARE(ExportacaoSagres::VAZIO(QStringLiteral("  ")), QStringLiteral("VÁZIO"));
        QCOMPARE(ExportacaoSagres::VAZIO(QStringLiteral("A1")), QStringLiteral("A1"));
    }

    // A list position is not the file number: entry 11 (Empenhos.txt) is numbered 14 and the last
    // entry is 50. Month "03" selects 44 entries and the annual reference "13" selects 6. Entries
    // 0, 21 and 27 are flagged inicial.
    void tabelaDeArquivos()
    {
        const QList<LinhaArquivo> &t = TabelaArquivos();
        QCOMPARE(t.size(), 48);
        QCOMPARE(t.at(11).arquivo, QStringLiteral("Empenhos.txt"));
        QCOMPARE(t.at(11).numero(), 14);
        QCOMPARE(t.at(47).numero(), 50);
        const QList<LinhaArquivo> mes = ArquivosDaReferencia(QStringLiteral("03"));
        QCOMPARE(mes.size(), 44);
        QCOMPARE(mes.last().nome, QStringLiteral("SaldosContasCorrentes"));
        const QList<LinhaArquivo> anual = ArquivosDaReferencia(QStringLiteral("13"));
        QCOMPARE(anual.size(), 6);
        QCOMPARE(anual.first().nome, QStringLiteral("SaldosContasContabeis"));
        QVERIFY(t.at(0).inicial && t.at(21).inicial && t.at(27).inicial);
    }

    // January is the only case that exports initial files and the elenco. March and "13" both skip
    // initial files and the elenco.
    void opcoesPelaReferencia_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("naoIniciais");
        QTest::addColumn<bool>("elenco");
        QTest::newRow("janeiro") << "01" << false << true;
        QTest::newRow("março") << "03" << true << false;
        QTest::newRow("final anual") << "13" << true << false;
    }

    void opcoesPelaReferencia()
    {
        QFETCH(QString, mes);
        QFETCH(bool, naoIniciais);
        QFETCH(bool, elenco);
        OpcoesExportacao o;
        o.aplicaReferencia(mes);
        QCOMPARE(o.naoExportarIniciais, naoIniciais);
        QCOMPARE(o.exportarElenco, elenco);
    }
};

QTEST_GUILESS_MAIN(TesteGeradorSagres)
#include "tst_geradorsagres.moc"
