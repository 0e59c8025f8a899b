// The period rule of the report lists and the parameters each entry hands
// its report: texts, dates, Tag and the refusals with their messages.

#include "reports/DefinicaoRelatorio.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/RegistroRelatorios.h"

#include <QtTest>

namespace {

// The refusal texts are compared character for character, accents and spacing included.
const QString ESPECIFIQUE = QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!");
const QString MES_NECESSARIO = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");
const QString ESCOLHA_MES = QStringLiteral("Escolha o Mês de Referência !");

QDate d(const char *texto)
{
    // Text that does not match dd/MM/yyyy gives an invalid QDate.
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

}

class TesteParametrosRelatorio : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a report name, the chosen month (0 for none) and the typed period, then the
    // expected DTAINICIO and DTAFIM texts in dd.MM.yyyy, the window dates, Tag, and whether the
    // financial year had to be read. In January DTAINICIO starts on the 2nd while the window still
    // starts on the 1st.
    void periodo_data()
    {
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("dtaInicio");
        QTest::addColumn<QString>("dtaFim");
        QTest::addColumn<QDate>("inicioJanela");
        QTest::addColumn<QDate>("fimJanela");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("leuExercicio");

        // Financial year 2015 in every row.
        QTest::newRow("janeiro começa em 2 de janeiro")
            << "anexo-ii" << 1 << QDate() << QDate() << "02.01.2015" << "31.01.2015" << d("01/01/2015")
            << d("31/01/2015") << 1 << true;
        // Annex III receives the bimester as Tag, so May gives 3.
        QTest::newRow("maio, anexo III recebe o bimestre 3")
            << "anexo-iii" << 5 << QDate() << QDate() << "01.05.2015" << "31.05.2015" << d("01/05/2015")
            << d("31/05/2015") << 3 << true;
        QTest::newRow("fevereiro bissexto não, 28 dias")
            << "anexo-iv" << 2 << QDate() << QDate() << "01.02.2015" << "28.02.2015" << d("01/02/2015")
            << d("28/02/2015") << 2 << true;
        // A typed period is passed through as it is, with Tag 0 and no need to read the financial
        // year.
        QTest::newRow("período digitado fica como está, Tag 0")
            << "anexo-ii" << 0 << d("15/03/2015") << d("20/04/2015") << "15.03.2015" << "20.04.2015"
            << d("15/03/2015") << d("20/04/2015") << 0 << false;
        // A start typed in January moves DTAINICIO to the 2nd of the typed year, 02.01.2014, while
        // the window keeps the typed 10/01/2014.
        QTest::newRow("início digitado em janeiro vira 2 de janeiro do ano digitado")
            << "anexo-vii" << 0 << d("10/01/2014") << d("20/02/2014") << "02.01.2014" << "20.02.2014"
            << d("10/01/2014") << d("20/02/2014") << 0 << false;
        // A chosen month wins over typed dates: June replaces 15/03 to 20/04 and Tag becomes 6.
        QTest::newRow("o mês sobrepõe as datas digitadas")
            << "anexo-ii" << 6 << d("15/03/2015") << d("20/04/2015") << "01.06.2015" << "30.06.2015"
            << d("01/06/2015") << d("30/06/2015") << 6 << true;
        // With no end date, the end is the last day of the start's month in the financial year, so
        // a start of 15/03/2014 ends on 31.03.2015; this is the case in which the year is read
        // although no month is chosen.
        QTest::newRow("fim vazio: último dia do mês do início no exercício")
            << "anexo-ii" << 0 << d("15/03/2014") << QDate() << "15.03.2014" << "31.03.2015" << d("15/03/2014")
            << d("31/03/2015") << 0 << true;
        // Some entries get empty DTAINICIO and DTAFIM texts and only the window dates, either from
        // the month (Annex VI) or as typed (bank statement).
        QTest::newRow("anexo VI não recebe o período, só o mês")
            << "anexo-vi" << 12 << QDate() << QDate() << "" << "" << d("01/12/2015") << d("31/12/2015") << 12 << true;
        QTest::newRow("extrato recebe só as datas da lista")
            << "extrato-bancario" << 0 << d("05/02/2015") << d("25/02/2015") << "" << "" << d("05/02/2015")
            << d("25/02/2015") << 0 << false;
        // The annual regional lists always get Tag 99 and no dates, with or without a month.
        QTest::newRow("regional anual: 99 sem mês") << "anuais-ii" << 0 << QDate() << QDate() << "" << ""
                                                   << QDate() << QDate() << 99 << false;
        QTest::newRow("regional anual: 99 com mês") << "anuais" << 4 << QDate() << QDate() << "" << "" << QDate()
                                                   << QDate() << 99 << false;
        QTest::newRow("tabela I: o mês") << "tabela-i" << 7 << QDate() << QDate() << "" << "" << QDate() << QDate()
                                         << 7 << false;
        QTest::newRow("LC 101 dezembro: Tag 12") << "rcl" << 12 << QDate() << QDate() << "" << "" << QDate()
                                                 << QDate() << 12 << false;
    }

    void periodo()
    {
        QFETCH(QString, relatorio);
        QFETCH(int, mes);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        const DefinicaoRelatorio *def = RegistroRelatorios::porNome(relatorio);
        QVERIFY(def);
        bool leu = false;
        // The lambda records whether montaParametros asked for the financial year and always
        // answers 2015.
        const MontagemParametros m = montaParametros(*def, {mes, inicio, fim}, [&leu] {
            leu = true;
            return 2015;
        });
        // On a refusal the message text is shown with the failure.
        QVERIFY2(m.ok(), qPrintable(m.recusa ? m.recusa->texto : QString()));
        QTEST(m.parametros.DTAINICIO, "dtaInicio");
        QTEST(m.parametros.DTAFIM, "dtaFim");
        QTEST(m.parametros.inicio, "inicioJanela");
        QTEST(m.parametros.fim, "fimJanela");
        QTEST(m.parametros.Tag, "tag");
        QTEST(leu, "leuExercicio");
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        using F = MontagemParametros::Foco;

        // With neither a month nor a period, the "specify" message comes first even for an entry
        // that needs a month.
        QTest::newRow("sem mês nem período") << "anexo-ii" << 0 << QDate() << QDate() << ESPECIFIQUE << int(F::Inicio);
        QTest::newRow("sem mês nem período, entrada que pede mês")
            << "anexo-iii" << 0 << QDate() << QDate() << ESPECIFIQUE << int(F::Inicio);
        // A period alone is refused for an entry that needs a month, and focus goes to the month
        // field.
        QTest::newRow("período em entrada que pede mês")
            << "anexo-iii" << 0 << d("01/03/2015") << d("31/03/2015") << MES_NECESSARIO << int(F::Mes);
        QTest::newRow("início depois do fim")
            << "anexo-ii" << 0 << d("20/04/2015") << d("15/03/2015")
            << QStringLiteral("A Data Inicial do Período é Posterior à Data Final!") << int(F::Inicio);
        // The regional and LC 101 entries need a month and get the shorter message.
        QTest::newRow("regional sem mês") << "tabela-ii" << 0 << QDate() << QDate() << ESCOLHA_MES << int(F::Mes);
        QTest::newRow("LC 101 sem mês") << "dtp" << 0 << QDate() << QDate() << ESCOLHA_MES << int(F::Mes);
    }

    void recusas()
    {
        QFETCH(QString, relatorio);
        QFETCH(int, mes);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        const MontagemParametros m =
            montaParametros(*RegistroRelatorios::porNome(relatorio), {mes, inicio, fim}, [] { return 2015; });
        QVERIFY(!m.ok());
        QTEST(m.recusa->texto, "mensagem");
        // Every refusal carries the title "Atenção" and the information icon.
        QCOMPARE(m.recusa->titulo, QStringLiteral("Atenção"));
        QCOMPARE(m.recusa->icone, Icone::Informacao);
        QTEST(int(m.foco), "foco");
    }

    // The "..." entries validate the period like any other and launch nothing.
    void reticencias()
    {
        const DefinicaoRelatorio *e17 = RegistroRelatorios::entrada(ListaRelatorios::Anexos, 17);
        // Entry 17 of the annex list has no name and launches nothing; without a month or period
        // it is refused with ESPECIFIQUE, and month 3 alone is accepted.
        QVERIFY(e17 && e17->nome.isEmpty() && e17->lancamento == LancamentoRelatorio::Nenhum);
        QCOMPARE(montaParametros(*e17, {}, [] { return 2015; }).recusa->texto, ESPECIFIQUE);
        QVERIFY(montaParametros(*e17, {3, {}, {}}, [] { return 2015; }).ok());
    }

    void tagPorEntrada()
    {
        // Month 8 chosen: the month, the bimester for Annex III, 99 for the annual lists.
        QMap<QString, int> esperado;
        // Unnamed entries are skipped; every named entry must accept month 8 alone, and its Tag is
        // kept by name.
        for (const DefinicaoRelatorio &def : RegistroRelatorios::todos()) {
            if (def.nome.isEmpty())
                continue;
            const MontagemParametros m = montaParametros(def, {8, {}, {}}, [] { return 2015; });
            QVERIFY2(m.ok(), qPrintable(def.nome));
            esperado[def.nome] = m.parametros.Tag;
        }
        // bimestre(8) is 4 for Annex III; the annual lists give 99, while the bank statement and
        // units list give 0.
        QCOMPARE(esperado.value(QStringLiteral("anexo-iii")), 4);
        QCOMPARE(esperado.value(QStringLiteral("anuais")), 99);
        QCOMPARE(esperado.value(QStringLiteral("anuais-iii")), 99);
        QCOMPARE(esperado.value(QStringLiteral("extrato-bancario")), 0);
        QCOMPARE(esperado.value(QStringLiteral("unidades-entidades")), 0);
        for (const char *mesmo : {"anexo-i", "anexo-ii", "anexo-xiv", "oficio", "anexo-tc6", "tabela-iii",
                                     "anexo-extra", "rcl", "dtp"})
            QCOMPARE(esperado.value(QString::fromLatin1(mesmo)), 8);
    }

    void bimestre_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("bimestre");
        // For months 1 to 12 the table equals (m + 1) / 2 in integer division, so 5 gives 3 and 12
        // gives 6; 0, meaning no month, gives 0.
        const int esperado[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
        for (int m = 0; m <= 12; ++m)
            QTest::addRow("%d", m) << m << esperado[m];
    }

    void bimestre()
    {
        QFETCH(int, mes);
        QTEST(PeriodoRelatorio::bimestre(mes), "bimestre");
    }

    void fimAoSairInicio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fim");
        // Only the month is taken from the typed start; the end is that month's last day in the
        // financial year, so 15/02/2012 gives 28/02/2015, and blank day and year are accepted.
        QTest::newRow("mês digitado, ano do exercício") << "15/02/2012" << d("28/02/2015");
        QTest::newRow("só o mês") << "  /04/    " << d("30/04/2015");
        // A blank month, an all-zero date or month 13 gives an invalid date.
        QTest::newRow("mês em branco") << "15/  /2015" << QDate();
        QTest::newRow("vazio") << "00/00/0000" << QDate();
        QTest::newRow("mês 13") << "01/13/2015" << QDate();
    }

    void fimAoSairInicio()
    {
        QFETCH(QString, texto);
        QTEST(PeriodoRelatorio::fimAoSairInicio(texto, 2015), "fim");
    }

    void itensDeMes()
    {
        const QStringList &itens = PeriodoRelatorio::itensMes();
        // Thirteen items, the first empty for "no month", so index m is month m.
        QCOMPARE(itens.size(), 13);
        QCOMPARE(itens.first(), QString());
        QCOMPARE(itens.at(3), QStringLiteral("03 - Março"));
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(PeriodoRelatorio::mesDoItem(itens.at(m)), m);
            // The second combo list starts at January with no empty item, hence m - 1; both lists
            // map back to 1 to 12, and an empty item maps to 0.
            QCOMPARE(PeriodoRelatorio::mesDoItem(PeriodoRelatorio::itensCombomes().at(m - 1)), m);
        }
        QCOMPARE(PeriodoRelatorio::mesDoItem(QString()), 0);
        // The combo item keeps a trailing space after the month name.
        QCOMPARE(PeriodoRelatorio::itensCombomes().first(), QStringLiteral("01 - Janeiro "));
    }

    void registro()
    {
        QStringList nomes;
        for (const DefinicaoRelatorio &def : RegistroRelatorios::todos())
            if (!def.nome.isEmpty())
                nomes << def.nome;
        // 34 named entries with no name repeated, since removeDuplicates removes nothing.
        QCOMPARE(nomes.size(), 34);
        QCOMPARE(nomes.removeDuplicates(), 0);
        // The list sizes count the unnamed "..." entries too, such as entry 17 of the annex list.
        QCOMPARE(RegistroRelatorios::lista(ListaRelatorios::Anexos).size(), 26);
        QCOMPARE(RegistroRelatorios::lista(ListaRelatorios::Regionais).size(), 7);
        QCOMPARE(RegistroRelatorios::lista(ListaRelatorios::LC101).size(), 2);
        QCOMPARE(RegistroRelatorios::entrada(ListaRelatorios::Anexos, 22)->anexo, QStringLiteral("..."));
        QCOMPARE(RegistroRelatorios::entrada(ListaRelatorios::Anexos, 25)->nome, QStringLiteral("anexo-tc6"));
        // Each entry names its model file, which need not follow the entry's own name, as "dtp"
        // shows.
        QCOMPARE(RegistroRelatorios::porNome(QStringLiteral("dtp"))->arquivoModelo(), QStringLiteral("TCEPE_ImpAnexo10.RTM"));
        QCOMPARE(RegistroRelatorios::porNome(QStringLiteral("anexo-i"))->arquivoModelo(),
                 QStringLiteral("TCEPE_FrmAnexo_I.RTM"));
        QCOMPARE(RegistroRelatorios::porNome(QStringLiteral("tabela-i"))->arquivoModelo(),
                 QStringLiteral("TCEPE_Tabela_I.RTM"));
        // An empty name finds no entry, so the unnamed entries cannot be reached through porNome.
        QVERIFY(!RegistroRelatorios::porNome(QString()));
    }
};

QTEST_GUILESS_MAIN(TesteParametrosRelatorio)
#include "tst_parametrosrelatorio.moc"
