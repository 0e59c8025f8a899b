// The bank statement and the regional tables on a small accounting database
// whose every movement is known, and the tender file of Table III.

#include "DadosExtrato.h"
#include "DialogoGravador.h"
#include "ExecucaoCli.h"
#include "SistemaContabilTeste.h"

#include "reports/ArquivoLicitacoes.h"
#include "reports/RelatorioExtrato.h"
#include "reports/RelatorioTabelaI.h"
#include "reports/RelatorioTabelaII.h"
#include "reports/RelatorioTabelaIII.h"
#include "shell/ConexaoFirebird.h"
#include "shell/ErroLumar.h"
#include "shell/Moeda.h"
#include "shell/Pastas.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include <memory>

// Registered as metatypes so whole option and argument structures can be QTest data columns.
Q_DECLARE_METATYPE(OpcoesExtrato)
Q_DECLARE_METATYPE(ArgumentosExtrato)

namespace {


// March 2015 with every other option left at its default. The argumentos rows show those defaults:
// any account, ordered by cheque, with discounts and the cash account included.
OpcoesExtrato marco()
{
    OpcoesExtrato o;
    o.inicio = QDate(2015, 3, 1);
    o.fim = QDate(2015, 3, 31);
    return o;
}

// The printed texts of the labelled rows with this label, in order.
QStringList rotuladas(const Relatorio &r, const QString &rotulo)
{
    // Formats only the columns that hold a valid value and joins them with spaces. For example, a
    // total row with debit and credit gives "260,00 420,00" with no blanks for the empty columns.
    QStringList t;
    for (const Relatorio::Item &it : r.itens())
        if (it.tipo == Relatorio::TipoItem::Rotulada && it.texto == rotulo) {
            QStringList valores;
            for (int c = 0; c < r.colunas().size(); ++c)
                if (it.valores.value(c).isValid())
                    valores << r.formata(it.valores.value(c), c);
            t << valores.join(u' ');
        }
    return t;
}

QStringList grupos(const Relatorio &r)
{
    // The first value of each group-start row is the group header text, such as the bank, branch
    // and account line.
    QStringList t;
    for (const Relatorio::Item &it : r.itens())
        if (it.tipo == Relatorio::TipoItem::InicioGrupo)
            t << it.valores.value(0).toString();
    return t;
}

QList<QStringList> detalhes(const Relatorio &r)
{
    // Unlike rotuladas, this formats every column, so an empty cell stays in the list as an empty
    // string.
    QList<QStringList> t;
    for (const Relatorio::Item &it : r.itens())
        if (it.tipo == Relatorio::TipoItem::Detalhe) {
            QStringList l;
            for (int c = 0; c < r.colunas().size(); ++c)
                l << r.formata(it.valores.value(c), c);
            t << l;
        }
    return t;
}

}

class TesteExtratoTabelas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // One connection shared by the direct report tests. linhaDeComando closes it before lumar-cli
    // opens the embedded database itself.
    ConexaoFirebird m_conexao;

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        m_sistema->executa(QString::fromUtf8(DADOS_EXTRATO));
        m_conexao.parametros.banco = m_sistema->bancoAno();
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
        DefinePastaPrograma(m_sistema->programa());
    }

    void argumentos_data()
    {
        // Rows build on the same options object step by step. The account is trimmed, and the bank
        // counts only when porConta is false. A blank account or bank becomes "%", ordering by
        // value gives "V", leaving out discounts gives "D", and leaving out the cash account adds
        // the BALCO NOT LIKE '3111%' filter.
        QTest::addColumn<OpcoesExtrato>("opcoes");
        QTest::addColumn<ArgumentosExtrato>("esperados");
        QTest::addColumn<QString>("juncao");
        const QString comCaixa = QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA ");
        const QString semCaixa = QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA WHERE C.BALCO NOT LIKE '3111%' ");
        OpcoesExtrato o = marco();
        QTest::newRow("conta em branco: todas") << o << ArgumentosExtrato{"%", "%", "C", "", false} << comCaixa;
        o.conta = QStringLiteral(" 12345-6 ");
        o.banco = QStringLiteral("001"); // the bank panel is off
        QTest::newRow("uma conta") << o << ArgumentosExtrato{"12345-6", "%", "C", "", false} << comCaixa;
        o.porConta = false;
        QTest::newRow("contas do banco") << o << ArgumentosExtrato{"%", "001", "C", "", false} << comCaixa;
        o.banco.clear();
        o.ordem = QLatin1Char('V');
        o.semDesconto = true;
        o.semCaixa = true;
        QTest::newRow("banco em branco, valor, sem descontos e caixa")
            << o << ArgumentosExtrato{"%", "%", "V", "D", true} << semCaixa;
    }

    void argumentos()
    {
        QFETCH(OpcoesExtrato, opcoes);
        QFETCH(ArgumentosExtrato, esperados);
        QFETCH(QString, juncao);
        // The SQL has six placeholders with the literal 'A' between the fourth and fifth.
        // parametros must therefore list account, bank, start, end, order and discount in that
        // order.
        const ArgumentosExtrato a = RelatorioExtrato::argumentos(opcoes);
        QCOMPARE(a, esperados);
        QCOMPARE(RelatorioExtrato::sql(a.semCaixa),
                 QStringLiteral("SELECT A.*, C.AGENCIA  FROM EXTRATO(?, ?, ?, ?, 'A', ?, ?) A ") + juncao);
        QCOMPARE(a.parametros(opcoes.inicio, opcoes.fim),
                 (QVariantList{esperados.conta, esperados.banco, opcoes.inicio, opcoes.fim, esperados.ordem,
                               esperados.desconto}));
    }

    void datas_data()
    {
        // dataVazia treats blank text, the empty mask, bare slashes and an all-zero date as "no
        // date". leData returns nothing for a day that does not exist or an incomplete year, which
        // value_or turns into an invalid QDate.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<QDate>("data");
        QTest::newRow("em branco") << "" << true << QDate();
        QTest::newRow("máscara vazia") << "  /  /    " << true << QDate();
        QTest::newRow("barras") << "/  /" << true << QDate();
        QTest::newRow("zeros") << "00/00/0000" << true << QDate();
        QTest::newRow("data") << "01/03/2015" << false << QDate(2015, 3, 1);
        QTest::newRow("dia que não existe") << "31/02/2015" << false << QDate();
        QTest::newRow("incompleta") << "12/03/20  " << false << QDate();
    }

    void datas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, vazia);
        QFETCH(QDate, data);
        QCOMPARE(RelatorioExtrato::dataVazia(texto), vazia);
        if (!vazia)
            QCOMPARE(RelatorioExtrato::leData(texto).value_or(QDate()), data);
    }

    void extrato_data()
    {
        // Expected groups, opening and closing balances, and the grand total of debits and
        // credits. For all accounts the debits are 250 from 12345-6 plus 10 from 12_45-6, giving
        // 260. The credits are 300 + 80 + 40, giving 420. Without the cash account its 40 drops
        // out, leaving 380.
        QTest::addColumn<OpcoesExtrato>("opcoes");
        QTest::addColumn<QStringList>("contas");
        QTest::addColumn<QStringList>("anteriores");
        QTest::addColumn<QStringList>("atuais");
        QTest::addColumn<QString>("totalGeral");
        OpcoesExtrato o = marco();
        QTest::newRow("todas")
            << o << QStringList{"12345-6", "12X45-6", "12_45-6", "CAIXA"}
            << QStringList{"1.000,00", "0,00", "0,00", "0,00"} << QStringList{"1.050,00", "80,00", "-10,00", "40,00"}
            << "260,00 420,00";
        o.semCaixa = true;
        QTest::newRow("sem tesouraria") << o << QStringList{"12345-6", "12X45-6", "12_45-6"}
                                        << QStringList{"1.000,00", "0,00", "0,00"}
                                        << QStringList{"1.050,00", "80,00", "-10,00"} << "260,00 380,00";
        o = marco();
        o.conta = QStringLiteral("12345-6");
        o.semDesconto = true;
        // Without the 50,00 discount, 12345-6 closes at 1.000 - 200 + 300 = 1.100,00, and its
        // total is 200,00 300,00.
        QTest::newRow("uma conta sem descontos") << o << QStringList{"12345-6"} << QStringList{"1.000,00"}
                                                 << QStringList{"1.100,00"} << "200,00 300,00";
        // "_" typed is the character itself, not any character.
        o = marco();
        o.conta = QStringLiteral("12_45-6");
        // If "_" were a wildcard, this would also match 12345-6 and 12X45-6; only the one account
        // comes back.
        QTest::newRow("conta com sublinhado") << o << QStringList{"12_45-6"} << QStringList{"0,00"}
                                              << QStringList{"-10,00"} << "10,00 0,00";
        o = marco();
        o.porConta = false;
        o.banco = QStringLiteral("001");
        QTest::newRow("banco 001") << o << QStringList{"12345-6", "12X45-6"} << QStringList{"1.000,00", "0,00"}
                                   << QStringList{"1.050,00", "80,00"} << "250,00 380,00";
    }

    void extrato()
    {
        QFETCH(OpcoesExtrato, opcoes);
        QFETCH(QStringList, contas);
        QFETCH(QStringList, anteriores);
        QFETCH(QStringList, atuais);
        QFETCH(QString, totalGeral);
        DialogoGravador dialogo;
        const ResultadoRelatorio r = RelatorioExtrato::gera(m_conexao, opcoes, dialogo);
        QVERIFY2(!r.recusado, qPrintable(dialogo.textos().join(u'|')));
        QCOMPARE(r.relatorios.size(), 1);
        const Relatorio &rel = r.relatorios.first();
        QStringList doGrupo;
        for (const QString &g : grupos(rel))
            doGrupo << g.section(QStringLiteral("Conta: "), 1).section(QStringLiteral(" - "), 0, 0);
        QCOMPARE(doGrupo, contas);
        QCOMPARE(rotuladas(rel, QStringLiteral("Saldo Anterior . . . ")), anteriores);
        QCOMPARE(rotuladas(rel, QStringLiteral("Saldo Atual . . . ")), atuais);
        QCOMPARE(rotuladas(rel, QStringLiteral("Total Geral . . ")), QStringList{totalGeral});
        QCOMPARE(rel.titulo(), QStringLiteral("EXTRATO DE CONTAS CORRENTES"));
        QCOMPARE(rel.subtitulos(), QStringList{QStringLiteral("Periodo de 01/03/2015 ate 31/03/2015")});
    }

    void linhasDoExtrato()
    {
        OpcoesExtrato o = marco();
        o.conta = QStringLiteral("12345-6");
        DialogoGravador dialogo;
        const Relatorio r = RelatorioExtrato::gera(m_conexao, o, dialogo).relatorios.value(0);
        // The order number of a payment, a receipt or a transfer in one column.
        QCOMPARE(detalhes(r),
                 (QList<QStringList>{{"2", "05/03/2015", "501", "000123", "PAGAMENTO A FORNECEDOR", "200,00", "0,00", "800,00"},
                                     {"3", "10/03/2015", "7", "", "RECEITA DO IPTU", "0,00", "300,00", "1.100,00"},
                                     {"4", "15/03/2015", "502", "DESCONTO", "DESCONTO DO INSS", "50,00", "0,00", "1.050,00"}}));
        QCOMPARE(grupos(r), QStringList{QStringLiteral(
                                "Banco: 001 BANCO DO BRASIL      Agência: 1234-5      Conta: 12345-6 - BANCO DO BRASIL - MOVIMENTO")});
        QCOMPARE(rotuladas(r, QStringLiteral("Total . . ")), QStringList{QStringLiteral("250,00 300,00")});
    }

    void recusas_data()
    {
        // Quotes, "%" and "_" in an account or bank are taken literally and match nothing. A
        // period with no movement, or an invalid start date, is refused before any report is
        // built.
        QTest::addColumn<OpcoesExtrato>("opcoes");
        QTest::addColumn<QString>("mensagem");
        OpcoesExtrato o = marco();
        o.conta = QStringLiteral("1' OR '1'='1");
        QTest::newRow("conta inexistente") << o << "Conta não cadastrada: 1' OR '1'='1";
        o.conta = QStringLiteral("%");
        QTest::newRow("conta %") << o << "Conta não cadastrada: %";
        o = marco();
        o.porConta = false;
        o.banco = QStringLiteral("999");
        QTest::newRow("banco inexistente") << o << "Banco não cadastrado! (999)";
        o.banco = QStringLiteral("0_1");
        QTest::newRow("banco com sublinhado") << o << "Banco não cadastrado! (0_1)";
        o = marco();
        o.inicio = QDate(2015, 4, 10);
        o.fim = QDate(2015, 4, 20);
        QTest::newRow("sem movimento") << o << "Não existe movimentação no periodo especificado!";
        o = marco();
        o.inicio = QDate();
        QTest::newRow("sem data inicial") << o << "Entre com a data inicial";
    }

    void recusas()
    {
        QFETCH(OpcoesExtrato, opcoes);
        QFETCH(QString, mensagem);
        DialogoGravador dialogo;
        const ResultadoRelatorio r = RelatorioExtrato::gera(m_conexao, opcoes, dialogo);
        // Each refusal shows exactly one dialog text.
        QVERIFY(r.recusado);
        QCOMPARE(dialogo.textos(), QStringList{mensagem});
    }

    void cpEndereco_data()
    {
        // Empty parts, including a complement that is a single blank, are skipped. The state is
        // attached with "/" even when the city is missing.
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QString>("endereco");
        QTest::newRow("sem complemento nem CEP") << QStringList{"RUA DA AURORA, 10", "", "RECIFE", "PE", ""}
                                                 << "RUA DA AURORA, 10 - RECIFE/PE";
        QTest::newRow("completo") << QStringList{"AV. NORTE, 5", "SALA 2", "OLINDA", "PE", "53000-000"}
                                  << "AV. NORTE, 5 - SALA 2 - OLINDA/PE - 53000-000";
        QTest::newRow("só a rua") << QStringList{"RUA DO SOL", " ", "", "", ""} << "RUA DO SOL";
        QTest::newRow("sem cidade") << QStringList{"RUA DO SOL", "", "", "PE", "55000-000"} << "RUA DO SOL/PE - 55000-000";
    }

    void cpEndereco()
    {
        QFETCH(QStringList, partes);
        QFETCH(QString, endereco);
        QCOMPARE(RelatorioTabelaI::cpEndereco(partes[0], partes[1], partes[2], partes[3], partes[4]), endereco);
    }

    void cpLicitacao_data()
    {
        // Only the word DISPENSA, with or without trailing blanks, becomes "não há", whatever the
        // number. Any other text is followed by a space and the number, so an empty number leaves
        // a trailing space.
        QTest::addColumn<QString>("licit");
        QTest::addColumn<QString>("numlic");
        QTest::addColumn<QString>("texto");
        QTest::newRow("dispensa") << "DISPENSA" << "" << "não há";
        QTest::newRow("dispensa com brancos") << "DISPENSA   " << "7" << "não há";
        QTest::newRow("dispensa de licitação") << "DISPENSA DE LICITAÇÃO" << "" << "DISPENSA DE LICITAÇÃO ";
        QTest::newRow("pregão") << "PREGÃO PRESENCIAL" << "012/2015" << "PREGÃO PRESENCIAL 012/2015";
    }

    void cpLicitacao()
    {
        QFETCH(QString, licit);
        QFETCH(QString, numlic);
        QFETCH(QString, texto);
        QCOMPARE(RelatorioTabelaI::cpLicitacao(licit, numlic), texto);
    }

    void tabelaI()
    {
        DialogoGravador dialogo;
        // March 2015. The fourth header line repeats the report's title.
        const Relatorio r = RelatorioTabelaI::gera(m_conexao, 3, 2015, dialogo);
        // The same supplier with two tenders in two rows; elements 5x and
        // April's commitments left out.
        QCOMPARE(detalhes(r),
                 (QList<QStringList>{
                     {"ALFA COMÉRCIO LTDA", "RUA DA AURORA, 10 - RECIFE/PE", "11.222.333/0001-81", "PREGÃO PRESENCIAL 012/2015"},
                     {"ALFA COMÉRCIO LTDA", "RUA DA AURORA, 10 - RECIFE/PE", "11.222.333/0001-81", "TOMADA DE PREÇOS 3/2015"},
                     {"BETA SERVIÇOS ME", "AV. NORTE, 5 - SALA 2 - OLINDA/PE - 53000-000", "22.333.444/0001-05", "não há"}}));
        QCOMPARE(r.titulo(), RelatorioTabelaI::titulo());
        QCOMPARE(r.subtitulos(), QStringList{QStringLiteral("03/2015")});
        QCOMPARE(r.linhasCabecalho().value(3).texto, RelatorioTabelaI::titulo());
    }

    void tabelaII()
    {
        DialogoGravador dialogo;
        const Relatorio r = RelatorioTabelaII::gera(m_conexao, 3, 2015, dialogo);
        // Numbers ascending as numbers; committed, liquidated and paid at 31/03.
        QCOMPARE(detalhes(r), (QList<QStringList>{{"ALFA COMÉRCIO LTDA", "2, 9, 10", "100,00", "400,00", "300,00"},
                                                  {"BETA SERVIÇOS ME", "4", "50,00", "0,00", "0,00"}}));
        QCOMPARE(RelatorioTabelaII::listas(m_conexao, QDate(2015, 4, 30), dialogo).value(2), QStringLiteral("4, 6"));
    }

    void arquivoLicitacoes()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(ArquivoLicitacoes::nomeArquivo());
        // Created empty at the first show.
        PacoteDados p = ArquivoLicitacoes::abreOuCria(arquivo);
        QVERIFY(QFileInfo::exists(arquivo));
        QCOMPARE(p.registros(), 0);
        QCOMPARE(ArquivoLicitacoes::le(arquivo).campos().size(), 6);

        p.acrescenta({QStringLiteral("045/2015"), QStringLiteral("PREGÃO PRESENCIAL"),
                      QStringLiteral("AÇO FORTE LTDA\r\nJOÃO & FILHOS ME\r\nCONCEIÇÃO \"SERVIÇOS\""),
                      QStringLiteral("AÇO FORTE LTDA"), QVariant::fromValue(Moeda::deTexto(u"12345.67")),
                      QVariant::fromValue(Moeda::deTexto(u"0.1"))});
        p.acrescenta({QStringLiteral("012/2015"), QStringLiteral("CONCORRÊNCIA")});
        // A row with no values is dropped on saving, so two records come back. They come back in a
        // different order from the one they were added in: 012/2015 is at index 0.
        p.acrescenta(); // a blank row of the grid is not saved
        ArquivoLicitacoes::grava(p, arquivo);
        const PacoteDados lido = ArquivoLicitacoes::le(arquivo);
        QCOMPARE(lido.registros(), 2);
        QCOMPARE(lido.texto(0, QStringLiteral("PROCESSO")), QStringLiteral("012/2015"));
        QCOMPARE(lido.texto(1, QStringLiteral("PARTICIPANTES")),
                 QStringLiteral("AÇO FORTE LTDA\r\nJOÃO & FILHOS ME\r\nCONCEIÇÃO \"SERVIÇOS\""));
        // Carriage-return line breaks, "&" and quotes survive the round trip, and so does a
        // currency value. A field that was never filled reads as an invalid QVariant.
        QCOMPARE(lido.valor(1, QStringLiteral("INICIAL")).value<Moeda>(), Moeda::deTexto(u"12345.67"));
        QVERIFY(!lido.valor(0, QStringLiteral("ADITIVOS")).isValid());

        const Relatorio r = RelatorioTabelaIII::gera(m_conexao, lido, 3, 2015);
        // Row 1 is 045/2015, in the same order as read. In the table the CRLF breaks become plain
        // line breaks and the amounts are formatted as currency.
        QCOMPARE(detalhes(r).value(1), (QStringList{"045/2015", "PREGÃO PRESENCIAL",
                                                    "AÇO FORTE LTDA\nJOÃO & FILHOS ME\nCONCEIÇÃO \"SERVIÇOS\"",
                                                    "AÇO FORTE LTDA", "12.345,67", "0,10"}));
    }

    void arquivoIlegivel_data()
    {
        // Text that is not XML, and a well-formed data packet with different fields, must both be
        // refused.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("não é um pacote") << QByteArray("isto não é XML");
        QTest::newRow("outro pacote") << QByteArray(
            "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA>"
            "<ROWDATA><ROW CODIGO=\"1\"/></ROWDATA></DATAPACKET>");
    }

    void arquivoIlegivel()
    {
        QFETCH(QByteArray, conteudo);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(ArquivoLicitacoes::nomeArquivo());
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        // The error must name the file with native separators. The file must also be left byte for
        // byte as it was, not replaced by a new empty one.
        try {
            ArquivoLicitacoes::abreOuCria(arquivo);
            QFAIL("lido");
        } catch (const ErroArquivo &e) {
            QVERIFY2(e.mensagem().contains(QDir::toNativeSeparators(arquivo)), qPrintable(e.mensagem()));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), conteudo);
    }

    void gravacaoQueFalha()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(ArquivoLicitacoes::nomeArquivo());
        PacoteDados p = ArquivoLicitacoes::vazio();
        p.acrescenta({QStringLiteral("1/2015"), QStringLiteral("CONVITE")});
        ArquivoLicitacoes::grava(p, arquivo);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        // A file system that refuses to grow a file beyond 64 bytes (the
        // superuser too): the temporary file is cut short.
        rlimit antigo{};
        // RLIMIT_FSIZE caps file size at 64 bytes for this process. SIGXFSZ is ignored so that
        // writing past the cap fails as an error instead of terminating the test.
        getrlimit(RLIMIT_FSIZE, &antigo);
        const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit curto = antigo;
        curto.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &curto);
        p.acrescenta({QStringLiteral("2/2015"), QStringLiteral("CONVITE")});
        bool falhou = false;
        try {
            ArquivoLicitacoes::grava(p, arquivo);
        } catch (const ErroArquivo &e) {
            falhou = true;
            QVERIFY2(e.mensagem().contains(QDir::toNativeSeparators(arquivo)), qPrintable(e.mensagem()));
        }
        // The limit and the handler are restored before any QVERIFY. A failing check returns from
        // the slot at once and would otherwise leave the cap in place for later tests.
        setrlimit(RLIMIT_FSIZE, &antigo);
        std::signal(SIGXFSZ, sinal);
        QVERIFY(falhou);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The failed save must leave the previously saved file unchanged.
        QCOMPARE(f.readAll(), antes);
    }

    // Last: lumar-cli opens the embedded database, one process at a time.
    void linhaDeComando_data()
    {
        // Each row gives arguments after "report", the expected status, the stderr text and texts
        // that must appear in the PDF. For status 2 the stderr text must match exactly. The
        // "tabela III sem arquivo" row succeeds but prints a notice that the tender file does not
        // exist.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("erros");
        QTest::addColumn<QStringList>("textos");
        const QStringList extrato{QStringLiteral("extrato-bancario"), QStringLiteral("--month"), QStringLiteral("03")};
        QTest::newRow("todas as contas") << extrato << 0 << ""
                                         << QStringList{"EXTRATO DE CONTAS CORRENTES", "Periodo de 01/03/2015 ate 31/03/2015",
                                                        "Total Geral . .", "260,00", "420,00"};
        QTest::newRow("uma conta, por valor")
            << extrato + QStringList{"--account", "12345-6", "--order", "valor", "--no-discounts"} << 0 << ""
            << QStringList{"Saldo Anterior . . .", "1.000,00", "Saldo Atual . . .", "1.100,00"};
        QTest::newRow("período digitado, banco 001, sem caixa")
            << QStringList{"extrato-bancario", "--from", "01/03/2015", "--to", "31/03/2015", "--bank", "001",
                           "--no-cash", "--page-per-account"}
            << 0 << "" << QStringList{"Conta: 12345-6", "Conta: 12X45-6", "250,00"};
        QTest::newRow("conta com aspas") << extrato + QStringList{"--account", "1' OR '1'='1"} << 2
                                         << "lumar-cli: Conta não cadastrada: 1' OR '1'='1\n" << QStringList{};
        QTest::newRow("banco inexistente") << extrato + QStringList{"--bank", "999"} << 2
                                           << "lumar-cli: Banco não cadastrado! (999)\n" << QStringList{};
        QTest::newRow("conta e banco") << extrato + QStringList{"--account", "12345-6", "--bank", "001"} << 2
                                       << "lumar-cli: Use --account ou --bank, não os dois.\n" << QStringList{};
        QTest::newRow("ordem desconhecida") << extrato + QStringList{"--order", "data"} << 2
                                            << "lumar-cli: --order precisa de cheque ou valor\n" << QStringList{};
        QTest::newRow("sem movimento")
            << QStringList{"extrato-bancario", "--from", "10/04/2015", "--to", "20/04/2015"} << 2
            << "lumar-cli: Não existe movimentação no periodo especificado!\n" << QStringList{};
        QTest::newRow("tabela I") << QStringList{"tabela-i", "--month", "03"} << 0 << ""
                                  << QStringList{"TABELA 1 - INFORMAÇÕES GERAIS", "03/2015", "não há"};
        QTest::newRow("tabela II") << QStringList{"tabela-ii", "--month", "03"} << 0 << ""
                                   << QStringList{"TABELA 2 - RELATÓRIO DE EMPENHOS", "2, 9, 10"};
        QTest::newRow("tabela III sem arquivo") << QStringList{"tabela-iii", "--month", "03"} << 0
                                                << "não existe: a tabela sai sem processos"
                                                << QStringList{"TABELA 3 - PROCESSO LICITATÓRIO", "03/2015"};
    }

    void linhaDeComando()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, erros);
        QFETCH(QStringList, textos);
        // Closes the shared connection so that only lumar-cli holds the embedded database.
        m_conexao.desconecta();
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("saida.pdf"));
        // --home points lumar-cli at the fixture's program folder. The report arguments follow,
        // and every run writes to the same PDF path.
        const Execucao e = executa(QStringList{QStringLiteral("--home"), m_sistema->programa(), QStringLiteral("report")}
                                   + argumentos + QStringList{QStringLiteral("--pdf"), pdf});
        QVERIFY2(e.status == status, qPrintable(e.erros));
        if (status != 0) {
            QCOMPARE(e.erros, erros);
            QVERIFY(!QFileInfo::exists(pdf));
            return;
        }
        QVERIFY2(erros.isEmpty() ? e.erros.isEmpty() : e.erros.contains(erros), qPrintable(e.erros));
        // This executa runs an external program: pdftotext extracts the PDF's text with its layout
        // kept and writes it to stdout.
        const QString texto = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).saida;
        for (const QString &t : textos)
            QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral(" em\n") + texto));
        // Running tabela-iii without a tender file must not create one, unlike
        // ArquivoLicitacoes::abreOuCria.
        QVERIFY(!QFileInfo::exists(ArquivoLicitacoes::caminho()) || argumentos.first() != u"tabela-iii");
    }
};

QTEST_GUILESS_MAIN(TesteExtratoTabelas)
#include "tst_extratotabelas.moc"
