// The current-account rules of every plan UF: the entries the tables give,
// every SQL text prepared and run in its caller's statement over a few
// journal lines, the names of the "A" arrays, and the `pcasp` command.

#include "DialogoGravador.h"
#include "SistemaTeste.h"

#include "pcasp/ComandoPcasp.h"
#include "pcasp/ConsultaContaCorrente.h"
#include "pcasp/RegrasContaCorrente.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

const QString ANTES = QStringLiteral("<valor do chamador>");

// Journal columns as a select list: "CONDIA_TCE.UG, CONDIA_TCE.BALCO, ...".
QString lista(const char *colunas)
{
    QStringList r;
    for (const QString &c : QString::fromLatin1(colunas).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        r << (c.contains(QLatin1Char('.')) || c.contains(QLatin1Char('(')) ? c : QStringLiteral("CONDIA_TCE.") + c);
    return r.join(QStringLiteral(", "));
}

QStringList nomes(const char *n)
{
    return QString::fromLatin1(n).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const QStringList UFS_COM_REGRAS{"PE", "SP", "BA", "PR", "RR", "PI", "AC", "PB", "PA", "RO", "MG", "AM", "MT"};

} // namespace

class TesteRegrasEstados : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaTeste> m_sistema;
    std::unique_ptr<DialogoGravador> m_dialogo;
    std::unique_ptr<Tdm> m_dm;
    QStringList m_colunasDiario;

    int executa(const OpcoesPcasp &o, QString *saida = nullptr, QString *erro = nullptr)
    {
        QString s, e;
        QTextStream ts(&s), te(&e);
        const int r = ExecutaComandoPcasp(o, ts, te);
        if (saida)
            *saida = s;
        if (erro)
            *erro = e;
        return r;
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaTeste>(SistemaTeste::Ano | SistemaTeste::Pcasp);
        DefinePastaPrograma(m_sistema->programa());
        m_dialogo = std::make_unique<DialogoGravador>();
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();

        ConexaoFirebird &c = m_dm->Conexao;
        c.executa(QStringLiteral(
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '102', 'PROPRIOS', '0102')"));
        c.executa(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE, CODAUDESP) VALUES ('0201', 'SAUDE', '20100', 201)"));
        c.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'PAPELARIA', '12345678000190')"));
        c.executa(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00', 'IPTU')"));
        for (const char *conta : {"111110100", "522920101", "621200000"})
            c.executa(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN) "
                                     "VALUES (?, 'CONTA', 'D', 'S', 'F')"),
                      {QLatin1String(conta)});
        // A line of nulls but its account; an appropriation with a dotted
        // category and a text source group holding digits; a supplier's
        // commitment; a revenue.
        c.executa(QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO, DEBIT, CREDI) "
                                 "VALUES (1, 1, '2015-01-10', 5, '111110100', 10, 0)"));
        c.executa(QStringLiteral(
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, MES, IE, BALCO, DEBIT, CREDI, ISF, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, "
            "CDPROGRAMA, CDPROJATIV, CDACAO, CDCATEC, SUBDESDOBRO, FICHA_DES, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, "
            "FONCODIGO, FONRO, ANO_DOC, ANO_RESTO, EXERC_COMPET, NDOC, NUMLIQ, BANCO, AGENCIA, CONTA, CONTA_XML, CONTA_TIPO) "
            "VALUES (2, 1, '2015-01-11', '01', 5, '522920101', 200, 0, 'F', '0201', '02', '01', '10', '301', '0010', "
            "'2001', '2001', '3.3.90.30.01', '05', 8001, '001', '102', '1', '001', '02', '1', '2015', '2014', '2015', "
            "'12', 1, '001', '1234', '5678', '5678', '1')"));
        c.executa(QStringLiteral(
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO, DEBIT, CREDI, ISF, CODLO, CDCATEC, FORN_IDENT, FORN_TIPO, "
            "CODIF, NDOC, ANO_DOC, DATA_XML, LICIT, NUMLIC, FONGRUPO, ANO_RESTO) VALUES (3, 1, '2015-01-12', 5, "
            "'522920101', 0, 50, 'P', '0201', '3.3.90.39.05', '12345678000190', '2', 7, '13', '2015', '2015-01-12', "
            "'PREGAO', '4', '100', '2015')"));
        c.executa(QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO, DEBIT, CREDI, CODRE, VINGRUPO, "
                                 "VINCODIGO, FONGRUPO) VALUES (4, 1, '2015-01-13', 5, '621200000', 0, 80, '1112.02.00', "
                                 "'001', '102', '001')"));

        Consulta q(c, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONDIA_TCE'"));
        q.abre();
        while (q.proximo())
            m_colunasDiario << q.texto(0);
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        QVERIFY2(m_dialogo->registros.isEmpty(), qPrintable(m_dialogo->textos().join(QLatin1Char('\n'))));
    }

    void entradas_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QVariant>("esperado"); // ANTES when the caller's value stays
        QTest::addColumn<int>("tipo");          // TipoEntradaCC, -1 without an entry
        const QVariant antes(ANTES);
        const int nomesT = int(TipoEntradaCC::Nomes), selecao = int(TipoEntradaCC::ListaSelecao),
                  agrupamento = int(TipoEntradaCC::ListaAgrupamento), chave = int(TipoEntradaCC::ExpressaoChave);
        const char *dotacao = "UG BALCO CDCATEC CODLO UO UE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO VINGRUPO VINCODIGO";

        QTest::newRow("SP 2014 code 8: act columns")
            << "SP" << 2014 << 8 << "S" << QVariant(lista(dotacao) + QStringLiteral(", ") + lista("DATA_XML NUMEROATO TIPOATO"))
            << selecao;
        QTest::newRow("SP 2013 code 8: no act")
            << "SP" << 2013 << 8 << "S" << QVariant(lista(dotacao) + QStringLiteral(", CONDIA_TCE.DATA_XML")) << selecao;
        QTest::newRow("SP no G") << "SP" << 2016 << 3 << "G" << antes << -1;
        QTest::newRow("BA 2015 has no code 9") << "BA" << 2015 << 9 << "S" << antes << -1;
        QTest::newRow("BA 2016 code 9: the journal's ISF")
            << "BA" << 2016 << 9 << "S" << QVariant(lista("UG BALCO FONGRUPO ISF")) << selecao;
        QTest::newRow("BA 2015 code 99") << "BA" << 2015 << 99 << "A" << QVariant(nomes("UG BALCO FICHA_DES")) << nomesT;
        QTest::newRow("MT 2015 has no code 30") << "MT" << 2015 << 30 << "S" << antes << -1;
        const QString catecMT = QStringLiteral("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')");
        QTest::newRow("MT 2016 code 30: 15 columns")
            << "MT" << 2016 << 30 << "S"
            << QVariant(lista("UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV") + QStringLiteral(", ") + catecMT
                        + QStringLiteral(" AS CDCATEC, ") + lista("FONINDUSO FONGRUPO FONCODIGO FONRO NUMEROATO DECRETO DECRETO_TIPOALT"))
            << selecao;
        QTest::newRow("MT 2016 code 3") << "MT" << 2016 << 3 << "S" << QVariant(lista("UG BALCO FORN_TIPO FORN_IDENT")) << selecao;
        QTest::newRow("MT 2015 code 3") << "MT" << 2015 << 3 << "S" << QVariant(lista("UG BALCO FORN_IDENT")) << selecao;
        QTest::newRow("MT 2015 code 3 names") << "MT" << 2015 << 3 << "A" << QVariant(nomes("UG BALCO FORN_TIPO FORN_IDENT")) << nomesT;
        QTest::newRow("MT code 24: the category without alias")
            << "MT" << 2016 << 24 << "S"
            << QVariant(lista("UG BALCO NDOC ANO_DOC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV") + QStringLiteral(", ")
                        + catecMT + QStringLiteral(", ")
                        + lista("FONINDUSO FONGRUPO FONCODIGO FONRO FORN_TIPO FORN_IDENT"))
            << selecao;
        QTest::newRow("MT code 24 names without FONRO")
            << "MT" << 2016 << 24 << "A"
            << QVariant(nomes("UG BALCO NDOC ANO_DOC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC SUBDESDOBRO "
                              "FONINDUSO FONGRUPO FONCODIGO FORN_TIPO FORN_IDENT"))
            << nomesT;
        QTest::newRow("PB code 0 key") << "PB" << 2015 << 0 << "G" << QVariant(QStringLiteral("'Sem conta corrente'")) << chave;
        QTest::newRow("PB code 3 key")
            << "PB" << 2016 << 3 << "G" << QVariant(QStringLiteral("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")) << chave;
        const QString fonteMG = QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER), "
                                               "CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))");
        QTest::newRow("MG code 11 TCEG: the court's unit")
            << "MG" << 2015 << 11 << "TCEG"
            << QVariant(lista("UG BALCO CDCATEC TABUNIDADE.CODTCE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO")
                        + QStringLiteral(", ") + fonteMG)
            << agrupamento;
        QTest::newRow("MG code 11 G")
            << "MG" << 2015 << 11 << "G"
            << QVariant(lista("UG BALCO CDCATEC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO") + QStringLiteral(", ")
                        + fonteMG)
            << agrupamento;
        const QString dotacaoMG = lista("UG BALCO CDCATEC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO")
                                  + QStringLiteral(", ") + fonteMG + QStringLiteral(", ") + lista("FORN_IDENT FORN_TIPO");
        QTest::newRow("MG code 20 TCES: the resource kind")
            << "MG" << 2016 << 20 << "TCES"
            << QVariant(lista("UG BALCO CDCATEC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO")
                        + QStringLiteral(", CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER) AS FONGRUPO, "
                                         "CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2)) AS FONCODIGO, ")
                        + lista("FORN_IDENT FORN_TIPO") + QStringLiteral(", CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM CADCLI) THEN "
                                                   "'10000' ELSE '2'||CONDIA_TCE.ANO_RESTO END AS TIPORECURSO"))
            << selecao;
        QTest::newRow("MG code 20 TCEG: the year in the grouping text")
            << "MG" << 2016 << 20 << "TCEG"
            << QVariant(dotacaoMG + QStringLiteral(", CASE WHEN CONDIA_TCE.ANO_RESTO = '2016' THEN '10000' ELSE "
                                                   "'2'||CONDIA_TCE.ANO_RESTO END"))
            << agrupamento;
        QTest::newRow("MG code 0 has no G") << "MG" << 2015 << 0 << "TCES" << antes << -1;
        QTest::newRow("PA code 1 names")
            << "PA" << 2015 << 1 << "A" << QVariant(nomes("UG BALCO ISF EVTCE HISTOTCE")) << nomesT;
        QTest::newRow("PA code 7 names")
            << "PA" << 2015 << 7 << "A"
            << QVariant(QStringList{"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", QString(), QString()}) << nomesT;
        QTest::newRow("PA code 4 names")
            << "PA" << 2015 << 4 << "A"
            << QVariant(nomes("UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC SUBDESDOBRO FONINDUSO "
                              "FONGRUPO FONCODIGO EVTCE HISTOTCE"))
            << nomesT;
        QTest::newRow("AM code 5 names") << "AM" << 2015 << 5 << "A" << QVariant(QStringList{"CODRE"}) << nomesT;
        QTest::newRow("AM code 6 G is a list")
            << "AM" << 2015 << 6 << "G" << QVariant(lista("UG FORN_IDENT FORN_TIPO DESFOR.NOME CODIF")) << agrupamento;
        QTest::newRow("AM code 15 S aliases")
            << "AM" << 2015 << 15 << "S"
            << QVariant(QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE AS RECTAB_NOME")) << selecao;
        QTest::newRow("AC code 3 positional")
            << "AC" << 2015 << 3 << "S"
            << QVariant(QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21 "))
            << int(TipoEntradaCC::ClausulaAgrupamento);
        QTest::newRow("AC code 1 G") << "AC" << 2015 << 1 << "G" << QVariant(lista("ISF FONRO")) << agrupamento;
        QTest::newRow("RR code 1 G")
            << "RR" << 2015 << 1 << "G"
            << QVariant(QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), "
                                       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"))
            << agrupamento;
        QTest::newRow("RR code 0 no G") << "RR" << 2015 << 0 << "G" << antes << -1;
        QTest::newRow("PI 2016 code 16 names: no NDOC_TIPO")
            << "PI" << 2016 << 16 << "A"
            << QVariant(nomes("UG BALCO CODLO UO NDOC ANO_DOC DATA_XML BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML "
                              "CONTA_TIPO ORDPGSEQ"))
            << nomesT;
        QTest::newRow("PR code 0 names") << "PR" << 2015 << 0 << "A" << QVariant(nomes("UG BALCO ISF")) << nomesT;
        QTest::newRow("PR code 2 no G") << "PR" << 2015 << 2 << "G" << antes << -1;
        QTest::newRow("RO code 1 source")
            << "RO" << 2015 << 1 << "S"
            << QVariant(QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, COALESCE(CONDIA_TCE.FONCODIGO,'00') "
                                       "AS FONCODIGO, COALESCE(CONDIA_TCE.FONRO,0) AS FONRO, CONDIA_TCE.VINGRUPO, "
                                       "CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"))
            << selecao;
        QTest::newRow("PE code 1 key") << "PE" << 2015 << 1 << "G" << QVariant() << chave;
        QTest::newRow("PE code 0 G is a select list") << "PE" << 2015 << 0 << "G" << QVariant() << selecao;
        QTest::newRow("common entry key") << "TO" << 2015 << 3 << "G" << QVariant() << chave;
        QTest::newRow("lower case format") << "MG" << 2015 << 11 << "tceg" << antes << -1;
    }
    void entradas()
    {
        QFETCH(QString, uf);
        QFETCH(int, ano);
        QFETCH(int, codigo);
        QFETCH(QString, formato);
        QFETCH(QVariant, esperado);
        QFETCH(int, tipo);
        const RegrasContaCorrente regras = RegrasContaCorrente::Para(uf, ano);
        QVariant resultado(ANTES);
        QCOMPARE(regras.Expressao(codigo, formato, resultado), tipo >= 0);
        if (esperado.isValid())
            QCOMPARE(resultado, esperado);
        const std::optional<EntradaCC> e = regras.Entrada(codigo, formato);
        QCOMPARE(e ? int(e->tipo) : -1, tipo);
    }

    // Every text of every plan UF and year, prepared and run in its caller's
    // statement; every name of an "A" array a journal column, an alias of
    // its "S" or empty.
    void todasNoBanco_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<int>("ano");
        for (const QString &uf : UFS_COM_REGRAS + QStringList{"TO"})
            for (int ano = 2013; ano <= 2016; ++ano)
                QTest::addRow("%s %d", qPrintable(uf), ano) << uf << ano;
    }
    void todasNoBanco()
    {
        QFETCH(QString, uf);
        QFETCH(int, ano);
        const RegrasContaCorrente regras = RegrasContaCorrente::Para(uf, ano);
        QCOMPARE(regras.EntradaComum(), uf == u"TO");
        const QList<int> codigos = regras.EntradaComum() ? QList<int>{1} : regras.Codigos();
        QVERIFY(!codigos.isEmpty());
        QStringList falhas;
        int executadas = 0;
        for (int codigo : codigos) {
            for (const QString &formato : regras.Formatos(codigo)) {
                const EntradaCC e = *regras.Entrada(codigo, formato);
                QCOMPARE(e.valor.metaType(), e.tipo == TipoEntradaCC::Nomes ? QMetaType::fromType<QStringList>()
                                                                             : QMetaType::fromType<QString>());
                if (e.tipo == TipoEntradaCC::Nomes) {
                    QStringList aliases;
                    static const QRegularExpression alias(QStringLiteral("\\sAS\\s+([A-Z0-9_]+)"));
                    if (const auto s = regras.Entrada(codigo, QStringLiteral("S")))
                        for (auto m = alias.globalMatch(s->valor.toString()); m.hasNext();)
                            aliases << m.next().captured(1);
                    for (const QString &n : e.valor.toStringList())
                        if (!n.isEmpty() && !m_colunasDiario.contains(n) && !aliases.contains(n))
                            falhas << QStringLiteral("%1 %2 código %3 A: %4 não é coluna nem apelido").arg(uf).arg(ano).arg(codigo).arg(n);
                }
                const QString sql = *ConsultaContaCorrente(regras, codigo, formato);
                try {
                    Consulta q(m_dm->Conexao, sql);
                    q.abre();
                    int linhas = 0;
                    while (q.proximo())
                        ++linhas;
                    q.fecha();
                    if (linhas == 0)
                        falhas << QStringLiteral("%1 %2 código %3 %4: nenhuma linha\n%5").arg(uf).arg(ano).arg(codigo).arg(formato, sql);
                    ++executadas;
                } catch (const ErroLumar &x) {
                    falhas << QStringLiteral("%1 %2 código %3 %4: %5\n%6").arg(uf).arg(ano).arg(codigo).arg(formato, x.mensagem(), sql);
                }
            }
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("\n\n"))));
        QVERIFY(executadas > 0);
    }

    void comandoArgumentos_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("nomeada");
        QTest::newRow("UF") << "XX" << "2015" << "" << "" << "--uf";
        QTest::newRow("year") << "PE" << "15" << "" << "" << "--year";
        QTest::newRow("info") << "PE" << "2015" << "1a" << "" << "--info";
        QTest::newRow("format") << "PE" << "2015" << "" << "g" << "--format";
        QTest::newRow("text in the format") << "PE" << "2015" << "" << "G' OR 1=1" << "--format";
    }
    void comandoArgumentos()
    {
        QFETCH(QString, uf);
        QFETCH(QString, ano);
        QFETCH(QString, info);
        QFETCH(QString, formato);
        QFETCH(QString, nomeada);
        QString saida, erro;
        QCOMPARE(executa({uf, ano, info, formato, false}, &saida, &erro), int(PcaspArgumentos));
        QVERIFY2(erro.contains(nomeada), qPrintable(erro));
        QVERIFY(saida.isEmpty());
    }

    void comandoPcasp()
    {
        QString saida, erro;
        QCOMPARE(executa({QStringLiteral("BA"), QStringLiteral("2015"), QStringLiteral("9"), QStringLiteral("S"), false}, &saida, &erro),
                 int(PcaspSemEntrada));
        QVERIFY(saida.isEmpty());
        QCOMPARE(executa({QStringLiteral("sp"), QStringLiteral("2015"), {}, QStringLiteral("G"), false}), int(PcaspSemEntrada));

        QCOMPARE(executa({QStringLiteral("pa"), QStringLiteral("2015"), QStringLiteral("7"), {}, false}, &saida), int(PcaspOk));
        QCOMPARE(saida, QStringLiteral("7\tA\tnomes\t[UG, BALCO, FORN_TIPO, FORN_IDENT, \"\", \"\"]\n"
                                       "7\tS\tselecao\t\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT\"\n"));
        QCOMPARE(executa({QStringLiteral("TO"), QStringLiteral("2015"), {}, {}, false}, &saida), int(PcaspOk));
        QCOMPARE(saida.count(QLatin1Char('\n')), 3);
        QVERIFY(saida.startsWith(QStringLiteral("*\tA\tnomes\t[UG, BALCO, ISF]\n*\tS\tselecao\t")));
        QVERIFY(saida.contains(QStringLiteral("*\tG\texpressao\t\"CONDIA_TCE.UG||")));

        // On the year database: the first line gives the engine's UFs, the
        // rest its plan UF's entries, each prepared.
        QCOMPARE(executa({{}, {}, {}, QStringLiteral("G"), true}, &saida, &erro), int(PcaspOk));
        const QStringList linhas = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.value(0), QStringLiteral("UFReceita SP\tUFDespesa SP\tUFPlano PE\tUtilizaPcasp S"));
        QCOMPARE(linhas.size(), 9);
        for (const QString &l : linhas.mid(1))
            QVERIFY2(l.endsWith(QStringLiteral("\tok")), qPrintable(l));
        QVERIFY(linhas.at(2).startsWith(QStringLiteral("1\tG\texpressao\t\"CASE")));

        QCOMPARE(executa({QStringLiteral("AM"), QStringLiteral("2015"), QStringLiteral("6"), {}, true}, &saida), int(PcaspOk));
        QCOMPARE(saida.count(QStringLiteral("\tok\n")), 3);
    }
};

QTEST_GUILESS_MAIN(TesteRegrasEstados)
#include "tst_regrasestados.moc"
