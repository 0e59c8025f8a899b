// The cash, payment and credit annexes and the cover letter on a small
// accounting year whose every amount is known; the amount in words.

#include "DadosCaixa.h"
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoVII.h"
#include "reports/RelatorioAnexoX.h"
#include "reports/RelatorioAnexoXII.h"
#include "reports/RelatorioAnexoXIII.h"
#include "reports/RelatorioAnexoXIV.h"
#include "reports/RelatorioAnexoXV.h"
#include "reports/RelatorioAnexoXVI.h"
#include "reports/RelatorioAnexoXVII.h"
#include "reports/RelatorioOficio.h"
#include "reports/ValorExtenso.h"
#include "shell/ConexaoFirebird.h"

#include <QtTest>

#include <memory>

namespace {

// Parameters for a typed period. Dates are in dotted dd.mm.yyyy form. Tag and mes are both set to
// the month, and 0 (the default) means no month. The year is fixed at 2015.
ParametrosRelatorio periodo(const QString &ini, const QString &fim, int mes = 0)
{
    ParametrosRelatorio p;
    p.DTAINICIO = ini;
    p.DTAFIM = fim;
    p.Tag = mes;
    p.mes = mes;
    p.exercicio = 2015;
    return p;
}

// Month-only parameters with the dates left empty, for the annexes driven by month (X, XIV, XV,
// XVI). mesExigido passes 0 and 13 to get a refusal.
ParametrosRelatorio mes(int m)
{
    ParametrosRelatorio p;
    p.Tag = m;
    p.mes = m;
    p.exercicio = 2015;
    return p;
}

// The printed texts of every row (labelled rows begin with their label),
// group captions as "[caption lines]" and paragraphs as they stand.
QStringList texto(const Relatorio &r)
{
    QStringList t;
    for (const Relatorio::Item &it : r.itens()) {
        QStringList celulas;
        // A labelled row falls through to the detail case, so its label comes first and its cells
        // follow.
        switch (it.tipo) {
        case Relatorio::TipoItem::Rotulada:
            celulas << it.texto;
            [[fallthrough]];
        case Relatorio::TipoItem::Detalhe:
            for (int c = 0; c < r.colunas().size(); ++c) {
                const QString s = r.formata(it.valores.value(c), c);
                // Cells that format to nothing are dropped, so a row reads "Saldo
                // Anterior:|100,00|-" with no empty fields between the bars.
                if (!s.isEmpty())
                    celulas << s;
            }
            t << celulas.join(u'|');
            break;
        // Each group caption value becomes one part, joined by "/" inside brackets, e.g. "[01
        // PODER EXECUTIVO/0102  SECRETARIA DE SAÚDE/…]".
        case Relatorio::TipoItem::InicioGrupo: {
            QStringList l;
            for (const QVariant &v : it.valores)
                l << v.toString();
            t << u'[' + l.join(u'/') + u']';
            break;
        }
        case Relatorio::TipoItem::Texto:
            t << it.texto;
            break;
        // Other item kinds add no line, so indices and mid() ranges in the tests count only these
        // four kinds.
        default:
            break;
        }
    }
    return t;
}

}

class TesteAnexosCaixa : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Points at the year database of the accounting system built in initTestCase. Every figure
    // expected below comes from the DADOS_CAIXA script loaded there.
    ConexaoFirebird m_conexao;

private slots:
    // The system is created once for all slots, and the same data serves every annex and month
    // tested.
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS_CAIXA));
        m_conexao.parametros.banco = m_sistema->bancoAno();
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
    }

    // Zero and one trillion both expect an empty string. Half a cent rounds up to one cent, and a
    // negative amount is written without its sign. Connectors follow the table, e.g. 1001 is "mil
    // e um" and 1250 is "mil duzentos e cinquenta".
    void valorExtenso_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("extenso");
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("meio centavo arredonda") << "0.005" << "um centavo";
        QTest::newRow("1,00") << "1" << "um real";
        QTest::newRow("0,01") << "0.01" << "um centavo";
        QTest::newRow("2,35") << "2.35" << "dois reais e trinta e cinco centavos";
        QTest::newRow("100,00") << "100" << "cem reais";
        QTest::newRow("101,00") << "101" << "cento e um reais";
        QTest::newRow("1.001,00") << "1001" << "mil e um reais";
        QTest::newRow("1.100,00") << "1100" << "mil e cem reais";
        QTest::newRow("1.250,00") << "1250" << "mil duzentos e cinquenta reais";
        QTest::newRow("21.000,00") << "21000" << "vinte e um mil reais";
        QTest::newRow("1.000.000,00") << "1000000" << "um milhão de reais";
        QTest::newRow("2.500.000,10") << "2500000.10" << "dois milhões e quinhentos mil reais e dez centavos";
        QTest::newRow("3.000.000.000,00") << "3000000000" << "três bilhões de reais";
        QTest::newRow("1.001.019,00") << "1001019" << "um milhão mil e dezenove reais";
        QTest::newRow("negativo") << "-14.99" << "quatorze reais e noventa e nove centavos";
        QTest::newRow("maior antes do trilhão")
            << "999999999999.99"
            << "novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e noventa e nove "
               "mil novecentos e noventa e nove reais e noventa e nove centavos";
        QTest::newRow("um trilhão") << "1000000000000" << "";
    }

    void valorExtenso()
    {
        QFETCH(QString, valor);
        QFETCH(QString, extenso);
        // Moeda::deTexto reads the dot as the decimal separator, so "2.35" is two reais and
        // thirty-five centavos.
        QCOMPARE(ValorExtenso(Moeda::deTexto(valor)), extenso);
    }

    void termoDeSaldo_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("trecho");
        // A negative balance keeps its sign in figures and adds "devedor" inside the parentheses.
        // Zero leaves the parentheses with only the two spaces around the empty words.
        QTest::newRow("credor") << "497" << "R$ 497,00 ( quatrocentos e noventa e sete reais ), conforme";
        QTest::newRow("devedor") << "-3504.5"
                                 << "R$ -3.504,50 ( três mil quinhentos e quatro reais e cinquenta centavos "
                                    "\"devedor\" ), conforme";
        QTest::newRow("zero") << "0" << "R$ 0,00 (  ), conforme";
    }

    void termoDeSaldo()
    {
        QFETCH(QString, saldo);
        QFETCH(QString, trecho);
        const QString t = RelatorioAnexoXV::textoTermo(QDate(2015, 3, 31), Moeda::deTexto(saldo));
        // The term starts with nine spaces of indentation and the date written out in full with
        // the month capitalised.
        QVERIFY2(t.startsWith(QStringLiteral("         Em 31 de Março de 2015, procedeu-se a apuração de saldo")),
                 qPrintable(t));
        QVERIFY2(t.contains(trecho), qPrintable(t));
        QVERIFY(t.endsWith(QStringLiteral("integra o PRESENTE TERMO.")));
    }

    void anexoVII()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoVII::gera(
            m_conexao, periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015"), 3), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC-07"));
        QCOMPARE(r.titulo(), QStringLiteral("RAZÃO DE BANCO/CAIXA"));
        QCOMPARE(r.subtitulos(), QStringList{"01/03/2015 até 31/03/2015"});
        QCOMPARE(r.assinaturas().size(), 3);
        // Opening -100, a receipt of 50 and a payment of 30 on one day: the
        // day closes at 80 "-". The payment order's two commitments and
        // documents one per line; the movement linked to nothing and the
        // treasury's cash (no bank) are not in the ledger.
        const QStringList esperado{
            "[Conta: 1001   001/FPM   BANCO DO BRASIL]",
            "Saldo Anterior:|100,00|-",
            "[10/03/2015]",
            "10|RECEITA DE IPTU|RECEITA DE IPTU|50,00|+",
            "11|LIMPEZA LTDA|NF 101\nNF 202|1/0\n2/1|LIMPEZA LTDA|30,00|-",
            "Saldo Atual:|80,00|-",
            "[12/03/2015]",
            "12|TRANSFERÊNCIA PARA O FUNDEB|TRANSFERÊNCIA PARA O FUNDEB|20,00|-",
            "Saldo Atual:|100,00|-",
            "[15/03/2015]",
            "15|SERVIDORES MUNICIPAIS|FOLHA 03|3/0|SERVIDORES MUNICIPAIS|50,00|-",
            "Saldo Atual:|150,00|-",
            "Resumo:",
            "Saldo Anterior =|-100,00",
            "Débitos =|100,00",
            "Créditos = |50,00",
            "Saldo Atual =|-150,00",
            "[Conta: 2001   104/FUNDEB   CAIXA ECONÔMICA FEDERAL]",
            "Saldo Anterior:|500,00|+",
            "[12/03/2015]",
            "13|TRANSFERÊNCIA DO FPM|TRANSFERÊNCIA DO FPM|20,00|+",
            "Saldo Atual:|520,00|+",
            "[15/03/2015]",
            "14|SERVIDORES MUNICIPAIS|FOLHA 03|3/0|SERVIDORES MUNICIPAIS|150,00|-",
            "Saldo Atual:|370,00|+",
            "Resumo:",
            "Saldo Anterior =|500,00",
            "Débitos =|150,00",
            "Créditos = |20,00",
            "Saldo Atual =|370,00",
        };
        QCOMPARE(texto(r), esperado);
    }

    // The same payment line must appear for a one-day period with month 0. The opening balance is
    // still 100 "-", and the dialog must record no message at all.
    void anexoVIISemMes()
    {
        // A typed period without a month: the commitments and documents come
        // from the period itself (nothing fails to convert).
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoVII::gera(
            m_conexao, periodo(QStringLiteral("10.03.2015"), QStringLiteral("10.03.2015")), dialogo);
        const QStringList t = texto(res.relatorios.first());
        QVERIFY2(t.contains(QStringLiteral("11|LIMPEZA LTDA|NF 101\nNF 202|1/0\n2/1|LIMPEZA LTDA|30,00|-")),
                 qPrintable(t.join(u'\n')));
        QVERIFY(t.contains(QStringLiteral("Saldo Anterior:|100,00|-")));
        QVERIFY(dialogo.textos().isEmpty());
    }

    void pagamentos()
    {
        DialogoGravador dialogo;
        const ParametrosRelatorio p = periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015"), 3);
        // XII and XIII share one set of parameters and one dialog.
        const Relatorio xii = RelatorioAnexoXII::gera(m_conexao, p, dialogo).relatorios.first();
        QCOMPARE(xii.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC-12"));
        QCOMPARE(xii.assinaturas().size(), 2);
        // Order 2 is paid from two accounts: the account of its lowest
        // cheque (2, on 2001).
        QCOMPARE(texto(xii).mid(0, 4),
                 (QStringList{"10|P-001|1|02/03/2015|3.3.90.30.00|2001|1001|09/03/2015|10/03/2015|LIMPEZA LTDA|10,00",
                              "10|P-002|2|03/03/2015|3.3.90.30.00|2001|1001|09/03/2015|10/03/2015|LIMPEZA LTDA|20,00",
                              "15|P-003|3|02/03/2015|3.1.90.11.00|2002|2001|14/03/2015|15/03/2015|SERVIDORES "
                              "MUNICIPAIS|200,00",
                              "TOTAL GERAL|230,00"}));
        QVERIFY(texto(xii).last().startsWith(QStringLiteral("SÃO JOÃO, ")));

        const Relatorio xiii = RelatorioAnexoXIII::gera(m_conexao, p, dialogo).relatorios.first();
        QCOMPARE(xiii.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC-13"));
        // Account and cheque of one and the same cheque.
        QCOMPARE(texto(xiii).mid(0, 4),
                 (QStringList{"10/03/2015|1\n1001 / 850001|MATERIAL DE LIMPEZA E HIGIENE PARA OS POSTOS DE "
                              "SAÚDE|LIMPEZA LTDA|10,00",
                              "10/03/2015|1\n1001 / 850001|MATERIAL DE LIMPEZA E HIGIENE PARA OS POSTOS DE "
                              "SAÚDE|LIMPEZA LTDA|20,00",
                              "15/03/2015|2\n2001 / 000777|FOLHA DE MARÇO|SERVIDORES MUNICIPAIS|200,00",
                              "TOTAL GERAL|230,00"}));
    }

    void anexoX()
    {
        DialogoGravador dialogo;
        // mes(3) alone is enough: the subtitle is built from month and year as "Março/2015".
        const Relatorio r = RelatorioAnexoX::gera(m_conexao, mes(3), dialogo).relatorios.first();
        QCOMPARE(r.subtitulos(), QStringList{"Março/2015"});
        // Reductions print positive; April is left out.
        QCOMPARE(texto(r), (QStringList{"[01  PODER EXECUTIVO/0102  SECRETARIA DE SAÚDE/0102001  FUNDO MUNICIPAL DE SAÚDE]",
                                        "10|3.3.90.30.00|MATERIAL DE CONSUMO|150,00|350,00|50,00|50,00",
                                        "12|3.1.90.11.00|VENCIMENTOS|500,00|500,00|0,00|0,00",
                                        "Total |650,00|850,00|50,00|50,00",
                                        "TOTAL GERAL|650,00|850,00|50,00|50,00"}));
    }

    void anexoXIV()
    {
        DialogoGravador dialogo;
        const Relatorio r = RelatorioAnexoXIV::gera(m_conexao, mes(3), dialogo).relatorios.first();
        QCOMPARE(r.subtitulos(), QStringList{"Março/2015"});
        // A unit with no movement is still listed with zeros, so the total equals the Saúde row.
        QCOMPARE(texto(r).mid(0, 3), (QStringList{"0102|SECRETARIA DE SAÚDE|400,00|500,00|200,00|300,00",
                                                  "0103|SECRETARIA DE OBRAS|0,00|0,00|0,00|0,00",
                                                  "TOTAL|400,00|500,00|200,00|300,00"}));
    }

    void anexoXV()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoXV::gera(m_conexao, mes(3), dialogo);
        // Two reports come back: the balance table first, then the term.
        QCOMPARE(res.relatorios.size(), 2);
        const Relatorio &quadro = res.relatorios.at(0);
        QCOMPARE(quadro.subtitulos(), QStringList{"Março/2015"});
        QVERIFY(quadro.assinaturas().isEmpty());
        // The treasury's cash has no bank: a group of its own, so that the
        // grand total is the book's balance.
        QCOMPARE(texto(quadro), (QStringList{"[Banco: 001  BB]", "1001|FPM|-150,00", "1002|ICMS|77,00", "Total: BB|-73,00",
                                             "[Banco: 104  CEF]", "2001|FUNDEB|370,00", "Total: CEF|370,00",
                                             "[Banco: (contas sem banco)]", "0001|CAIXA|200,00", "Total: |200,00",
                                             "TOTAL GERAL|497,00"}));
        const Relatorio &termo = res.relatorios.at(1);
        QCOMPARE(termo.titulo(), QStringLiteral("TERMO DE CONFERÊNCIA DE SALDO"));
        QCOMPARE(termo.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC-15"));
        QCOMPARE(termo.subtitulos(), QStringList{"Março/2015"});
        const QStringList t = texto(termo);
        QVERIFY(t.contains(RelatorioAnexoXV::textoTermo(QDate(2015, 3, 31), Moeda(497))));
        QVERIFY(t.contains(QStringLiteral("PE, terça-feira, 31 de março de 2015")));
        // The signatures are read by index; value() gives an empty entry instead of failing when
        // the list is shorter.
        QCOMPARE(termo.assinaturas().value(0).cargo, QStringLiteral("Tesoureiro(a)"));
        QCOMPARE(termo.assinaturas().value(0).nome, QStringLiteral("RITA TESOUREIRA"));
        QCOMPARE(termo.assinaturas().value(1).cargo, QStringLiteral("PREFEITO MUNICIPAL"));

        // December ends in the red: "devedor".
        const ResultadoRelatorio dez = RelatorioAnexoXV::gera(m_conexao, mes(12), dialogo);
        QCOMPARE(texto(dez.relatorios.at(0)).last(), QStringLiteral("TOTAL GERAL|-3.504,00"));
        QVERIFY(texto(dez.relatorios.at(1)).join(u'\n').contains(
            QStringLiteral("R$ -3.504,00 ( três mil quinhentos e quatro reais \"devedor\" )")));
    }

    void anexoXVI()
    {
        DialogoGravador dialogo;
        const Relatorio r = RelatorioAnexoXVI::gera(m_conexao, mes(3), dialogo).relatorios.first();
        // One line per month and kind, kinds interleaved by date included;
        // decree and date of the group's last row; kind 9 as its number.
        QCOMPARE(texto(r).mid(0, 4),
                 (QStringList{"1234|15/12/2014|D-1|10/02/2015|Anulação|200,00|200,00|0,00",
                              "1234|15/12/2014|D-5|20/03/2015|Anulação|140,00|140,00|0,00",
                              "1234|15/12/2014|D-3|05/03/2015|Excesso|500,00|0,00|500,00",
                              "1234|15/12/2014|D-6|26/03/2015|9|10,00|10,00|0,00"}));
        QVERIFY(!texto(r).contains(QStringLiteral("Sem Movimento no Período")));
        // A month without movement prints a single first line saying so.
        const Relatorio janeiro = RelatorioAnexoXVI::gera(m_conexao, mes(1), dialogo).relatorios.first();
        QCOMPARE(texto(janeiro).first(), QStringLiteral("Sem Movimento no Período"));
    }

    void anexoXVII_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("colunas");
        // Default mode, six columns, last column = first + second - third: 0 + 80 - 30 = 50, 800 +
        // 50 - 300 = 550. Totals: 840 + 140 - 330 = 650.
        QTest::newRow("inscrição e baixa")
            << "" << QStringList{"313201|CONSIGNAÇÕES INSS|0,00|80,00|30,00|50,00",
                                 "313201|CONSIGNAÇÕES INSS|40,00|0,00|0,00|40,00",
                                 "321101|RESTOS A PAGAR PROCESSADOS|800,00|50,00|300,00|550,00",
                                 "322101|DEPÓSITOS DE TERCEIROS|0,00|10,00|0,00|10,00",
                                 "TOTAIS|840,00|140,00|330,00|650,00"}
            << 6;
        // Only what was entered: the write-offs are ignored and not shown.
        QTest::newRow("só inscrição")
            << "inscricao" << QStringList{"313201|CONSIGNAÇÕES INSS|0,00|80,00|80,00",
                                          "313201|CONSIGNAÇÕES INSS|40,00|0,00|40,00",
                                          "321101|RESTOS A PAGAR PROCESSADOS|1.000,00|50,00|1.050,00",
                                          "322101|DEPÓSITOS DE TERCEIROS|0,00|10,00|10,00",
                                          "TOTAIS|1.040,00|140,00|1.180,00"}
            << 5;
    }

    void anexoXVII()
    {
        QFETCH(QString, modo);
        QFETCH(QStringList, linhas);
        QFETCH(int, colunas);
        ParametrosRelatorio p = periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015"), 3);
        // The "mode" option is inserted only when the row names one, so the first row tests the
        // report with the option absent.
        if (!modo.isEmpty())
            p.opcoes.insert(QStringLiteral("mode"), modo);
        DialogoGravador dialogo;
        const Relatorio r = RelatorioAnexoXVII::gera(m_conexao, p, dialogo).relatorios.first();
        QCOMPARE(r.colunas().size(), colunas);
        QCOMPARE(texto(r).mid(0, 5), linhas);
        QCOMPARE(r.subtitulos(), QStringList{"01/03/2015 até 31/03/2015"});
    }

    void mesExigido()
    {
        // Without a month: the list's message, nothing printed.
        for (int indice = 0; indice < 4; ++indice) {
            DialogoGravador dialogo;
            ResultadoRelatorio r;
            switch (indice) {
            case 0: r = RelatorioAnexoX::gera(m_conexao, mes(0), dialogo); break;
            case 1: r = RelatorioAnexoXIV::gera(m_conexao, mes(0), dialogo); break;
            case 2: r = RelatorioAnexoXV::gera(m_conexao, mes(0), dialogo); break;
            default: r = RelatorioAnexoXVI::gera(m_conexao, mes(13), dialogo); break;
            }
            QVERIFY(r.recusado);
            QCOMPARE(dialogo.textos(),
                     QStringList{QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!")});
        }
    }

    void oficio_data()
    {
        QTest::addColumn<bool>("timbrado");
        QTest::newRow("papel timbrado") << true;
        QTest::newRow("papel comum") << false;
    }

    void oficio()
    {
        QFETCH(bool, timbrado);
        RelatorioOficio::Carta carta;
        carta.mes = 3;
        carta.exercicio = 2015;
        carta.numero = QStringLiteral("012/2015");
        carta.data = QDate(2015, 4, 6);
        carta.destinatario = RelatorioOficio::destinatarioPadrao();
        // With letterhead paper the header has no "ANEXO TC-18" and there is no subtitle; with
        // plain paper both appear.
        carta.papelTimbrado = timbrado;
        const Relatorio r = RelatorioOficio::gera(m_conexao, carta);
        QCOMPARE(r.titulo(), QStringLiteral("Ofício GP Nº 012/2015"));
        const QStringList t = texto(r);
        // 6 April 2015 is written with its weekday, after the city name.
        QVERIFY(t.contains(QStringLiteral("SÃO JOÃO, segunda-feira, 6 de abril de 2015")));
        QVERIFY(t.contains(QStringLiteral("AO: Dr. Inspetor Regional")));
        QVERIFY(t.contains(RelatorioOficio::corpo(3)));
        QVERIFY(RelatorioOficio::corpo(3).endsWith(QStringLiteral("referentes ao mês de Março do ano em curso.")));
        QCOMPARE(r.assinaturas().size(), 1);
        QCOMPARE(r.assinaturas().first().nome, QStringLiteral("JOSÉ PREFEITO"));
        QStringList cabecalho;
        for (const Relatorio::LinhaCabecalho &l : r.linhasCabecalho())
            cabecalho << l.texto;
        QCOMPARE(cabecalho.contains(QStringLiteral("ANEXO TC-18")), !timbrado);
        QCOMPARE(r.subtitulos(), timbrado ? QStringList{} : QStringList{"Março/2015"});
    }

    void oficioDataInvalida_data()
    {
        QTest::addColumn<QString>("data");
        // An impossible day, the blank input mask and an ISO date must each give an invalid date
        // and a message naming the "Data" field.
        QTest::newRow("dia que não existe") << "31/02/2015";
        QTest::newRow("em branco na máscara") << "  /  /    ";
        QTest::newRow("outro formato") << "2015-03-31";
    }

    void oficioDataInvalida()
    {
        QFETCH(QString, data);
        QVERIFY(!RelatorioOficio::leData(data).isValid());
        QVERIFY(RelatorioOficio::mensagemData(data).contains(QStringLiteral("campo Data")));
    }
};

// Generates a main without a GUI application that runs every private slot of this class.
QTEST_GUILESS_MAIN(TesteAnexosCaixa)
#include "tst_anexoscaixa.moc"
