// The commitment, liquidation and payment list on a small fixture database,
// and what the lists and the annual workbooks share: the creditor's number
// as printed, the economic category's pattern, the kind of commitments, the
// withholding marks and their toggling.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"
#include "reports/DadosListas.h"
#include "reports/MarcasRetencao.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelatorioAnexoExtra.h"
#include "reports/SituacaoEmpenhos.h"
#include "shell/ConexaoFirebird.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QtTest>

#include <memory>

using namespace SituacaoEmpenhos;

// Registers Tipo with the meta-type system so it can be a QTest data column and be read back with
// QFETCH in lista.
Q_DECLARE_METATYPE(SituacaoEmpenhos::Tipo)

class TesteListasEmpenhos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Created only after the fixture data is loaded, and released before the fixture system in
    // cleanupTestCase.
    std::unique_ptr<Tdm> m_dm;

    // The detail rows of the list: EMP/SUB/emission/liquidation/payment.
    static QStringList linhas(const Relatorio &r)
    {
        // Keeps columns 0, 1, 3, 4 and 5 of detail rows only, each formatted by the report's own
        // column format; since dates contain slashes, "100/0/05/03/2015//" reads commitment 100,
        // sub 0, emitted 05/03/2015, with no liquidation or payment date.
        QStringList l;
        for (const Relatorio::Item &i : r.itens())
            if (i.tipo == Relatorio::TipoItem::Detalhe)
                l << QStringList{r.formata(i.valores.value(0), 0), r.formata(i.valores.value(1), 1),
                                 r.formata(i.valores.value(3), 3), r.formata(i.valores.value(4), 4),
                                 r.formata(i.valores.value(5), 5)}
                         .join(u'/');
        return l;
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        // Order matters: the fixture system is built, the program folder is pointed at it, the
        // DADOS_LISTAS script fills it, and only then is the data module created.
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_sistema->executa(QString::fromUtf8(DADOS_LISTAS));
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
    }

    void cleanupTestCase()
    {
        // Released in the reverse order of creation.
        m_dm.reset();
        m_sistema.reset();
    }

    void inscricao_data()
    {
        QTest::addColumn<QString>("insmf");
        QTest::addColumn<QString>("impresso");
        // Eleven digits take the CPF mask and fourteen take the CNPJ mask; text already masked
        // comes back unchanged, while any other length, such as 13 characters, or an empty value
        // prints nothing.
        QTest::newRow("CPF") << "12345678901" << "123.456.789-01";
        QTest::newRow("CNPJ") << "12345678901234" << "12.345.678/9012-34";
        QTest::newRow("CPF já formatado") << "123.456.789-01" << "123.456.789-01";
        QTest::newRow("CNPJ já formatado") << "11.222.333/0001-81" << "11.222.333/0001-81";
        QTest::newRow("13 caracteres") << "1234567890123" << "";
        QTest::newRow("vazio") << "" << "";
    }

    void inscricao()
    {
        QFETCH(QString, insmf);
        QFETCH(QString, impresso);
        QCOMPARE(formataInscricao(insmf), impresso);
    }

    void categoria_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("padrao");
        // An empty entry or one with only the mask gives an empty pattern and is accepted. Each
        // blank position becomes the single-character wildcard '_' and '%' is appended, so "3.
        // .90.11.00" becomes "3._.90.11.00%". A quote, '%', a letter, missing dots or a thirteenth
        // digit are refused.
        QTest::newRow("vazia") << "" << true << "";
        QTest::newRow("só a máscara") << " . .  .  .  " << true << "";
        QTest::newRow("até o elemento") << "3.1.90" << true << "3.1.90.__.__%";
        QTest::newRow("como a máscara mostra") << "3.1.90.  .  " << true << "3.1.90.__.__%";
        QTest::newRow("branco no meio") << "3. .90.11.00" << true << "3._.90.11.00%";
        QTest::newRow("completa") << "3.3.90.30.00" << true << "3.3.90.30.00%";
        QTest::newRow("aspas") << "3.1'" << false << "";
        QTest::newRow("curinga") << "3.%" << false << "";
        QTest::newRow("sem pontos") << "31901" << false << "";
        QTest::newRow("longa demais") << "3.3.90.30.001" << false << "";
        QTest::newRow("letra") << "3.a" << false << "";
    }

    void categoria()
    {
        QFETCH(QString, digitada);
        QFETCH(bool, aceita);
        QFETCH(QString, padrao);
        const auto p = padraoCategoria(digitada);
        QCOMPARE(p.has_value(), aceita);
        if (aceita)
            QCOMPARE(*p, padrao);
        // The message is checked for every row, accepted entries included.
        QVERIFY(mensagemCategoria(digitada).contains(QStringLiteral("Categoria Econômica")));
    }

    void tipos()
    {
        QCOMPARE(condicao(Tipo::Todos), QString());
        QCOMPARE(condicao(Tipo::Orcamentarios), QStringLiteral("DESDIS.EXTRA='N'"));
        QCOMPARE(condicao(Tipo::Restos), QStringLiteral("DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'"));
        // Each kind's name maps back to the same kind, and an unknown name such as "outros" maps
        // to no kind.
        for (Tipo t : {Tipo::Todos, Tipo::Orcamentarios, Tipo::Extra, Tipo::Restos})
            QCOMPARE(tipoDoNome(nomeDoTipo(t)), std::optional<Tipo>(t));
        QVERIFY(!tipoDoNome(QStringLiteral("outros")));
        // The statement binds the dates and the pattern; nothing typed is in it.
        QCOMPARE(sql(Tipo::Todos, true, true).count(u'?'), 3);
        QVERIFY(!sql(Tipo::Todos, false, false).contains(QStringLiteral("EXTRA")));
    }

    void periodo()
    {
        // January begins on the 2nd and every other month on the 1st; February 2016 ends on the
        // 29th because 2016 is a leap year.
        QCOMPARE(RelatorioAnexoExtra::inicio(1, 2015), QDate(2015, 1, 2));
        QCOMPARE(RelatorioAnexoExtra::inicio(3, 2015), QDate(2015, 3, 1));
        QCOMPARE(RelatorioAnexoExtra::fim(2, 2016), QDate(2016, 2, 29));
        QCOMPARE(RelatorioAnexoExtra::textoMes(3), QStringLiteral("03 - Março"));
    }

    // Each kind's rows of a month; a date only under the amount that moved.
    void lista_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("empenhado");
        // Four movements of commitment 100 in March, in date order: emission of sub 0 on 05/03,
        // liquidation of sub 1 on 10/03, another sub 0 emission on 12/03, and payment of sub 1 on
        // 20/03; the committed total is 800,00.
        QTest::newRow("março, orçamentários")
            << 3 << Tipo::Orcamentarios
            << QStringList{"100/0/05/03/2015//", "100/1//10/03/2015/", "100/0/12/03/2015//", "100/1///20/03/2015"}
            << "800,00";
        // Commitment 95 has emission and liquidation on the same row (10/03) and its payment on a
        // second row.
        QTest::newRow("março, extra") << 3 << Tipo::Extra
                                      << QStringList{"95/0/10/03/2015/10/03/2015/", "95/0///15/03/2015"} << "100,00";
        // Restos shows only a payment, so nothing counts as committed in the month and the total
        // is 0,00.
        QTest::newRow("março, restos") << 3 << Tipo::Restos << QStringList{"90/0///22/03/2015"} << "0,00";
        // January starts on the 2nd: the commitment of the 1st is left out.
        QTest::newRow("janeiro") << 1 << Tipo::Orcamentarios
                                 << QStringList{"201/0/02/01/2015//", "201/0//15/01/2015/", "201/0///20/01/2015"}
                                 << "300,00";
    }

    void lista()
    {
        QFETCH(int, mes);
        QFETCH(Tipo, tipo);
        QFETCH(QStringList, linhas);
        QFETCH(QString, empenhado);
        DialogoGravador d;
        RelatorioAnexoExtra rel;
        // A month, year and kind produce one report that must not be refused.
        const ResultadoRelatorio r = rel.gera(m_dm->Conexao, mes, 2015, tipo, d);
        QVERIFY(!r.recusado);
        QCOMPARE(r.relatorios.size(), 1);
        const Relatorio &x = r.relatorios.first();
        QCOMPARE(TesteListasEmpenhos::linhas(x), linhas);
        // Column 17 carries the committed amount that the grand total sums.
        QCOMPARE(Relatorio::formataMoeda(x.totalGeral(17)), empenhado);
        QCOMPARE(x.titulo(), QStringLiteral("RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS"));
        QCOMPARE(x.subtitulos(), QStringList{RelatorioAnexoExtra::textoMes(mes)});
        // The fourth header line names the annex, and the first signature comes from the fixture
        // data.
        QCOMPARE(x.linhasCabecalho().at(3).texto, QStringLiteral("ANEXO EXTRA"));
        QCOMPARE(x.assinaturas().first().nome, QStringLiteral("ANA CONTADORA"));
    }

    // The list's row of commitment 100: creditor, appropriation, history.
    void colunas()
    {
        DialogoGravador d;
        RelatorioAnexoExtra rel;
        const Relatorio x = rel.gera(m_dm->Conexao, 3, 2015, Tipo::Orcamentarios, d).relatorios.first();
        // The first item is commitment 100's detail row; formatting all of its columns shows the
        // whole printed row.
        const Relatorio::Item &primeira = x.itens().front();
        QStringList celulas;
        for (int c = 0; c < x.colunas().size(); ++c)
            celulas << x.formata(primeira.valores.value(c), c);
        // The creditor's number is printed as stored digits, followed by the name, the
        // appropriation split into one code per column, and then the amounts.
        QCOMPARE(celulas, (QStringList{"100", "0", "OR", "05/03/2015", "", "", "11222333000181", "PAPELARIA CENTRAL LTDA",
                                       "02", "01", "04", "122", "0002", "2001", "30", "01", "001 100", "1.000,00",
                                       "0,00", "0,00"}));
        // The commitment's history follows its detail row as a separate Texto item.
        QCOMPARE(x.itens().at(1).tipo, Relatorio::TipoItem::Texto);
        QCOMPARE(x.itens().at(1).texto, QStringLiteral("Material de expediente"));
    }

    void registro()
    {
        const DefinicaoRelatorio *d = RegistroRelatorios::porNome(QStringLiteral("anexo-extra"));
        QVERIFY(d && d->disponivel());
        QVERIFY(d->opcao(QStringLiteral("kind")));
        QCOMPARE(d->opcao(QStringLiteral("kind"))->verifica(QStringLiteral("todos")).isEmpty(), false);
        QCOMPARE(d->opcao(QStringLiteral("kind"))->verifica(QStringLiteral("restos")), QString());
        const DefinicaoRelatorio *anual = RegistroRelatorios::porNome(QStringLiteral("anuais"));
        // The annual list's category option gives the same message text that mensagemCategoria is
        // checked for.
        QVERIFY(anual->opcao(QStringLiteral("category"))->verifica(QStringLiteral("3.1'")).contains(
            QStringLiteral("Categoria Econômica")));
    }

    void alterna_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<int>("clicada");
        QTest::addColumn<QStringList>("depois");
        // The marks in a row are exclusive: the clicked one becomes S and every other one N;
        // clicking one that is already S clears it to N; blanks become N. For example, S,S,N,N
        // clicked at 3 gives N,N,N,S.
        QTest::newRow("RPPS vira INSS") << QStringList{"N", "S"} << 0 << QStringList{"S", "N"};
        QTest::newRow("INSS de novo limpa") << QStringList{"S", "N"} << 0 << QStringList{"N", "N"};
        QTest::newRow("vazias") << QStringList{"", "", "", ""} << 2 << QStringList{"N", "N", "S", "N"};
        QTest::newRow("duas marcadas") << QStringList{"S", "S", "N", "N"} << 3 << QStringList{"N", "N", "N", "S"};
    }

    void alterna()
    {
        QFETCH(QStringList, antes);
        QFETCH(int, clicada);
        QFETCH(QStringList, depois);
        QCOMPARE(MarcasRetencao::alterna(antes, clicada), depois);
    }

    // The grids of both windows and a mark stored in RECDIS.
    void marcas()
    {
        using J = MarcasRetencao::Janela;
        // Each Ficha carries its number, description and marks; the marks are joined with ',', so
        // "S," means the first mark is S and the second is blank.
        const QList<MarcasRetencao::Ficha> receita = MarcasRetencao::le(m_dm->Conexao, J::Receita);
        QStringList l;
        for (const auto &f : receita)
            l << QStringLiteral("%1 %2 %3").arg(f.ficha).arg(f.descricao, f.marcas.join(u','));
        QCOMPARE(l, (QStringList{"102 INSS RETIDO S,", "103 CONSIGNAÇÃO BANCÁRIA ,", "104 RPPS RETIDO N,S"}));
        const QList<MarcasRetencao::Ficha> despesa = MarcasRetencao::le(m_dm->Conexao, J::Despesa);
        QCOMPARE(despesa.size(), 4);
        QCOMPARE(despesa.first().ficha, 101);
        // Expense fiche 101 has four mark columns with only the second one set.
        QCOMPARE(despesa.first().marcas, (QStringList{"", "S", "", ""}));

        // Toggling the first mark of fiche 104 turns N,S into S,N; it is stored and then read back
        // through the overload that takes one fiche.
        const QStringList novas = MarcasRetencao::alterna(receita.at(2).marcas, 0);
        MarcasRetencao::grava(m_dm->Conexao, J::Receita, 104, novas);
        QCOMPARE(MarcasRetencao::le(m_dm->Conexao, J::Receita, 104), (QStringList{"S", "N"}));
        // Writing the marks leaves IRRF and ISSQN NULL, shown as "--" through COALESCE.
        QCOMPARE(m_sistema->valor(QStringLiteral("SELECT COALESCE(IRRF, '-') || COALESCE(ISSQN, '-') FROM RECDIS WHERE FICHA = 104")),
                 QStringLiteral("--"));
        // Puts fiche 104 back to N,S, because the fixture database is shared by every test in this
        // class.
        MarcasRetencao::grava(m_dm->Conexao, J::Receita, 104, {QStringLiteral("N"), QStringLiteral("S")});
        // The error text is wrapped between two pairs of carriage returns with a fixed prefix and
        // suffix.
        QCOMPARE(MarcasRetencao::mensagemErro(QStringLiteral("lock")),
                 QStringLiteral("Atenção: O seguinte erro ocorreu: \r\rlock\r\rOperação Cancelada !!!"));
    }
};

QTEST_GUILESS_MAIN(TesteListasEmpenhos)
#include "tst_listasempenhos.moc"
