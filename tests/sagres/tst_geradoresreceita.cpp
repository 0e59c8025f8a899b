// The revenue, extra-budgetary and transfer files on small fixture
// databases: whole records, the month and insertion-date filters, the edge
// cases of types and signs, each validation once, and a run whose only
// candidate is the funding-source file.

#include "AmbienteGerador.h"

#include "accounting/TabelasTribunal.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/ConexaoFirebird.h"
#include "shell/FuncoesTce.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QtTest>

#include <algorithm>

using Resultado = ExportacaoSagres::Resultado;

namespace {

// The municipality: the prefeitura (1) and the health fund (3) share the
// court code 1101, the câmara (2) and the SAAE (5, indirect administration)
// have their own. Funding links 100/001 (court 13) and 100/003 (court 18).
const char *ENTIDADES = R"(UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 1;
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '3', 1102);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO DE SAUDE', '4', 1101);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'SAAE', '2', 1104);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, DT_INSERIR) VALUES ('100', '001', 'Recursos Ordinários - Não Vinculados', '13', '01.01.2015');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, DT_INSERIR) VALUES ('100', '003', 'Receitas de Impostos - Saúde', '18', '01.01.2015');
)";

// Budget revenue of March: a tax collected in two entries (and one in
// February), a transfer with its FUNDEB deduction, the health fund's
// refunds above its receipts, and a câmara revenue outside the filter.
const char *RECEITA = R"(INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.04.31.00', 'IRRF', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1721.01.02.00', 'FPM', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) VALUES (10, 1, '1112.04.31.00', 'N', '100', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) VALUES (11, 1, '1721.01.02.00', 'N', '100', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) VALUES (12, 1, '9510.00.00.01', 'N', '100', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) VALUES (13, 2, '1112.04.31.00', 'N', '100', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) VALUES (14, 3, '1325.01.00.00', 'N', '100', '003');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, VALOR) VALUES (11, '9510.00.00.01', '1721.01.02.00', -2000);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (1, 10, '05.03.2015', 1000.50);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (2, 10, '31.03.2015', 234);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (3, 10, '28.02.2015', 999);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (4, 11, '10.03.2015', 5000);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC, FICHADEDUZ) VALUES (5, 12, '10.03.2015', -1000, 11);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC, FICHADEDUZ) VALUES (6, 12, '10.02.2015', -300, 11);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (7, 13, '10.03.2015', 77);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (8, 14, '11.03.2015', 20);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (9, 14, '12.03.2015', -70);
)";

// Extra-budgetary receipts of March: the item's court account wins over the
// sheet's, a 3237 account is always 451120100, a sheet whose item has no
// account keeps its own, a negative month, a month that nets to zero and a
// sheet not sent.
const char *RECEITA_EXTRA = R"(INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 1, '218810101');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 2, NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (20, 1, 'S', 1, '212101', '999999999', '10000069', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (21, 1, 'S', 2, '323701', '218810199', '10000070', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (22, 1, 'S', 2, '212101', '218810102', '10000074', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (23, 1, 'S', 2, '212101', '218810103', '10000078', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (24, 1, 'S', 2, '212101', '218810104', '10000077', 'S');
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (20, 20, '02.03.2015', 100);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (21, 20, '31.03.2015', 50);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (22, 20, '01.04.2015', 7);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (23, 21, '05.03.2015', 12.34);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (24, 22, '05.03.2015', -30.25);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (25, 23, '05.03.2015', 40);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (26, 24, '05.03.2015', 10);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (27, 24, '06.03.2015', -10);
)";

// Extra-budgetary payments of March: the sheet's court account wins over
// the item's, 3237 gives 351120100, carried-over sheets (3211) give
// 531200000 or 532200000 by RPROC, a sheet of the câmara is outside the
// filter.
const char *DESPESA_EXTRA = R"(INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 1, '218810101');
INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (2, 1, '218810101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (30, 1, 'S', 1, '212101', '218810109', '20000069', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC) VALUES (31, 1, 'S', 1, '321101', '218810109', '20000074', 'S', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC) VALUES (32, 1, 'S', 1, '321102', '218810109', '20000074', 'S', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (33, 1, 'S', 1, '323701', '218810109', '20000076', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (34, 1, 'S', 1, '212101', NULL, '20000077', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE) VALUES (35, 2, 'S', 1, '212101', NULL, '20000068', 'S');
INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (30, 30, '10.03.2015', 150.5);
INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (31, 30, '10.04.2015', 9);
INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (32, 31, '10.03.2015', 10);
INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (33, 32, '10.03.2015', 20);
INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (34, 33, '10.03.2015', -5);
INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (35, 34, '10.03.2015', 1);
INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (36, 35, '10.03.2015', 3);
)";

// Transfers of March (and one of February). The prefeitura grants to the
// câmara (and takes part of it back), grants to the health fund (same court
// code), receives from the SAAE (indirect administration) and from the
// câmara.
const char *TRANSFERENCIAS = R"(INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('C1', 1, '100', '001');
INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('C2', 2, '100', '001');
INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('C3', 3, '100', '003');
INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('C5', 5, '100', '003');
INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR) VALUES (1, '10.03.2015', 1, 'C1', 2, 'C2', 1000);
INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR) VALUES (2, '27.03.2015', 1, 'C1', 2, 'C2', -25);
INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR) VALUES (3, '10.03.2015', 1, 'C1', 3, 'C3', 500);
INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR) VALUES (4, '25.03.2015', 5, 'C5', 1, 'C1', 800);
INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR) VALUES (5, '26.03.2015', 5, 'C5', 1, 'C1', -100);
INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR) VALUES (6, '25.02.2015', 1, 'C1', 2, 'C2', 4444);
INSERT INTO TRANSFENTIDADE (ID, DTLAN, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, VALOR) VALUES (7, '15.03.2015', 2, 'C2', 1, 'C1', 60);
)";

// Funding links inserted after January: one in February, one in March.
const char *FONTES = R"(INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, DT_INSERIR) VALUES ('100', '031', 'Convênio Federal - Cultura', '28', '20.02.2015');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, DT_INSERIR) VALUES ('100', '028', 'Convênio Estadual - Defesa Civil', '28', '10.03.2015');
)";

const QString Z = QStringLiteral("000000");

// The file's lines, sorted: the queries that group without ORDER BY give
// their rows in no stated order.
QStringList linhasOrdenadas(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<ausente>")};
    const QByteArray bytes = f.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return {QStringLiteral("<sem CR LF no fim>")};
    QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

struct Ambiente : AmbienteGerador
{
    Ambiente()
    {
        DefinePastaPrograma(sistema.programa());
        TabelasTribunal::grava(PastaSistema(QStringLiteral("TD")));
        sistema.executa(QString::fromUtf8(ENTIDADES));
        e->cdsXML_FONTE.carrega(ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), QStringLiteral("TCEPE_FONTE_RECURSO_2015.XML")));
        // The prefeitura exports the entities of its court code.
        entidades({1,3}, true);
        mes(3, QStringLiteral("1101"));
    }
    // The run's state for month m of 2015 and the managing unit.
    void mes(int m, const QString &unidade)
    {
        e->opcoes.referencia = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        e->opcoes.unidade = unidade;
        periodo(e->opcoes.referencia, CompletaZeros(unidade, 6));
    }
    // Runs the generator of that name as the run does.
    Gerador executa(const QString &nome)
    {
        const LinhaArquivo *linha = nullptr;
        for (const LinhaArquivo &l : TabelaArquivos())
            if (l.nome == nome)
                linha = &l;
        const bool existe = linha && Geradores().contains(nome);
        [&] { QVERIFY2(existe, qPrintable(nome + QStringLiteral(": sem linha na tabela de arquivos ou sem gerador"))); }();
        if (!existe)
            return {};
        const Gerador g = linha->gerador(*e);
        e->executaGerador(g);
        return g;
    }
    QString caminho(const QString &arquivo) const { return e->CaminhoTXT() + arquivo; }
};

} // namespace

class TesteGeradoresReceita : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qunsetenv("APPDATA"); }

    // Whole records of each file; the lines are compared sorted.
    void registros_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QStringList>("linhas");

        const QString receita = QString::fromUtf8(RECEITA);
        // Revenue records: zeros (6), revenue code (11), kind (1: revenue, 2:
        // refund), amount (16, decimal comma), managing unit (6), source of
        // resources (6), zeros (6).
        // A negative deduction is typed 1; a tax refund above its receipts, 2.
        QTest::newRow("receita orçamentária")
            << "ReceitaOrcamentaria" << receita << 3 << "1101"
            << QStringList{Z + "11120431000" + "1" + "0000000001234,50" + "001101" + "100001" + Z,
                           Z + "13250100000" + "2" + "0000000000050,00" + "001101" + "100003" + Z,
                           Z + "17210102000" + "1" + "0000000005000,00" + "001101" + "100001" + Z,
                           Z + "97210102000" + "1" + "0000000001000,00" + "001101" + "100001" + Z};
        QTest::newRow("receita orçamentária de fevereiro")
            << "ReceitaOrcamentaria" << receita << 2 << "1101"
            << QStringList{Z + "11120431000" + "1" + "0000000000999,00" + "001101" + "100001" + Z,
                           Z + "97210102000" + "1" + "0000000000300,00" + "001101" + "100001" + Z};
        // A deduction of an invalid revenue code is not sent.
        QTest::newRow("dedução de código inválido")
            << "ReceitaOrcamentaria" << receita + "UPDATE RECTAB SET VALIDO = 'N' WHERE CODRE = '1721.01.02.00';\n" << 2
            << "1101" << QStringList{Z + "11120431000" + "1" + "0000000000999,00" + "001101" + "100001" + Z};

        // Extra-budget records: zeros (6), court account (20), kind by the
        // sign (1), amount (16, decimal comma), managing unit (6), court code
        // of the item (8), zeros (6).
        QTest::newRow("receita extra")
            << "ReceitaExtra" << QString::fromUtf8(RECEITA_EXTRA) << 3 << "1101"
            << QStringList{Z + "21881010100000000000" + "1" + "0000000000150,00" + "001101" + "10000069" + Z,
                           Z + "21881010200000000000" + "2" + "0000000000030,25" + "001101" + "10000074" + Z,
                           Z + "45112010000000000000" + "1" + "0000000000012,34" + "001101" + "10000070" + Z};

        QTest::newRow("despesa extra")
            << "DespesaExtra" << QString::fromUtf8(DESPESA_EXTRA) << 3 << "1101"
            << QStringList{Z + "21881010100000000000" + "1" + "0000000000001,00" + "001101" + "20000077" + Z,
                           Z + "21881010900000000000" + "1" + "0000000000150,50" + "001101" + "20000069" + Z,
                           Z + "35112010000000000000" + "2" + "0000000000005,00" + "001101" + "20000076" + Z,
                           Z + "53120000000000000000" + "1" + "0000000000010,00" + "001101" + "20000074" + Z,
                           Z + "53220000000000000000" + "1" + "0000000000020,00" + "001101" + "20000074" + Z};

        const QString transferencias = QString::fromUtf8(TRANSFERENCIAS);
        // From the SAAE (TIPO 2) type 1 whatever the sign, summed; from the
        // câmara type 5; from the health fund (same court code) nothing.
        QTest::newRow("recebidas")
            << "TransferenciaRecebida" << transferencias << 3 << "1101"
            << QStringList{Z + "001101" + "001102" + "5" + "0000000000060,00" + "100001" + Z,
                           Z + "001101" + "001104" + "1" + "0000000000700,00" + "100001" + Z};
        // An entity whose type was left blank is neither type 1 nor an error.
        QTest::newRow("recebidas de entidade sem tipo")
            << "TransferenciaRecebida" << transferencias + "UPDATE TABEMPRESA SET TIPO = ' ' WHERE EMPRESA = 2;\n" << 3 << "1101"
            << QStringList{Z + "001101" + "001102" + "5" + "0000000000060,00" + "100001" + Z,
                           Z + "001101" + "001104" + "1" + "0000000000700,00" + "100001" + Z};
        // The negative row is summed apart, as type 4.
        QTest::newRow("concedidas")
            << "TransferenciaConcedida" << transferencias << 3 << "1101"
            << QStringList{Z + "001101" + "001102" + "4" + "0000000000025,00" + "100001" + Z,
                           Z + "001101" + "001102" + "5" + "0000000001000,00" + "100001" + Z};
        // The SAAE's own unit: the funding link of its own account.
        QTest::newRow("concedidas pelo SAAE")
            << "TransferenciaConcedida" << transferencias << 3 << "1104"
            << QStringList{Z + "001104" + "001101" + "4" + "0000000000100,00" + "100003" + Z,
                           Z + "001104" + "001101" + "5" + "0000000000800,00" + "100003" + Z};
        QTest::newRow("recebidas em fevereiro pela câmara")
            << "TransferenciaRecebida" << transferencias << 2 << "1102"
            << QStringList{Z + "001102" + "001101" + "5" + "0000000004444,00" + "100001" + Z};

        const QString fontes = QString::fromUtf8(FONTES);
        // Records: zeros (6), source code (6), name (80), court code (2),
        // zeros (6).
        // January lists every link, whenever it was inserted.
        QTest::newRow("fontes em janeiro")
            << "RelacionamentoFonteRecurso" << fontes << 1 << "1101"
            << QStringList{Z + "100001" + QStringLiteral("RECURSOS ORDINARIOS NAO VINCULADOS").leftJustified(80) + "13" + Z,
                           Z + "100003" + QStringLiteral("RECEITAS DE IMPOSTOS SAUDE").leftJustified(80) + "18" + Z,
                           Z + "100028" + QStringLiteral("CONVENIO ESTADUAL DEFESA CIVIL").leftJustified(80) + "28" + Z,
                           Z + "100031" + QStringLiteral("CONVENIO FEDERAL CULTURA").leftJustified(80) + "28" + Z};
        // Later months list only the links inserted in them.
        QTest::newRow("fontes em fevereiro")
            << "RelacionamentoFonteRecurso" << fontes << 2 << "1101"
            << QStringList{Z + "100031" + QStringLiteral("CONVENIO FEDERAL CULTURA").leftJustified(80) + "28" + Z};
        QTest::newRow("fontes em março")
            << "RelacionamentoFonteRecurso" << fontes << 3 << "1101"
            << QStringList{Z + "100028" + QStringLiteral("CONVENIO ESTADUAL DEFESA CIVIL").leftJustified(80) + "28" + Z};
    }

    void registros()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, script);
        QFETCH(int, mes);
        QFETCH(QString, unidade);
        QFETCH(QStringList, linhas);
        Ambiente a;
        a.sistema.executa(script);
        a.mes(mes, unidade);
        const Gerador g = a.executa(gerador);
        const QStringList escritas = linhasOrdenadas(a.caminho(g.arquivo));
        QCOMPARE(escritas, linhas);
        for (const QString &l : escritas)
            QCOMPARE(l.size(), LarguraRegistro(g.layout));
        QCOMPARE(a.e->status().first().arquivo, a.e->PREFIXO() + g.arquivo);
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("1"));
        QVERIFY(a.e->ARQUIVOEXPORTAR);
        QVERIFY(!a.e->houveErro());
    }

    // The width of every layout, as the court's layout tables give it.
    void larguras()
    {
        Ambiente a;
        const QList<QPair<QString, int>> larguras = {
            {QStringLiteral("ReceitaOrcamentaria"), 52},   {QStringLiteral("ReceitaExtra"), 63},
            {QStringLiteral("DespesaExtra"), 63},          {QStringLiteral("TransferenciaRecebida"), 47},
            {QStringLiteral("TransferenciaConcedida"), 47}, {QStringLiteral("RelacionamentoFonteRecurso"), 100},
        };
        for (const auto &[nome, largura] : larguras)
            QCOMPARE(LarguraRegistro(Geradores().value(nome)(*a.e).layout), largura);
    }

    // Nothing in the month: state 3, no line, and nothing counts as exported.
    void nadaNoMes_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("mes");
        QTest::newRow("receita orçamentária") << "ReceitaOrcamentaria" << QString::fromUtf8(RECEITA) << 4;
        QTest::newRow("receita extra") << "ReceitaExtra" << QString::fromUtf8(RECEITA_EXTRA) << 5;
        QTest::newRow("despesa extra") << "DespesaExtra" << QString::fromUtf8(DESPESA_EXTRA) << 5;
        QTest::newRow("recebidas") << "TransferenciaRecebida" << QString::fromUtf8(TRANSFERENCIAS) << 4;
        // The unit is the receiving side: what it granted is not received.
        QTest::newRow("recebidas, só concedidas no mês")
            << "TransferenciaRecebida"
            << QString::fromUtf8(TRANSFERENCIAS) + "DELETE FROM TRANSFENTIDADE WHERE ENTIDADEDESTINO = 1;\n" << 3;
        QTest::newRow("concedidas") << "TransferenciaConcedida" << QString::fromUtf8(TRANSFERENCIAS) << 4;
        // The base links were inserted in January.
        QTest::newRow("fontes") << "RelacionamentoFonteRecurso" << QString() << 3;
    }

    void nadaNoMes()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, script);
        QFETCH(int, mes);
        Ambiente a;
        if (!script.isEmpty())
            a.sistema.executa(script);
        a.mes(mes, QStringLiteral("1101"));
        const Gerador g = a.executa(gerador);
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("3"));
        QCOMPARE(linhasOrdenadas(a.caminho(g.arquivo)), QStringList());
        QVERIFY(!a.e->ARQUIVOEXPORTAR);
    }

    // Each validation logs once, marks the file "0" and the record is still
    // written.
    void validacoes_data()
    {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("erro"); // SEQ, TIPO, ID, ERRO, SOLUCAO
        QTest::addColumn<int>("linhas");

        const QString despesa = QStringLiteral(
            "INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (1, 1, '218810103');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO, COD_TCE, EXP_TCE) VALUES (30, 1, 'S', 1, '212101', '%1', 'S');\n"
            "INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (30, 30, '10.03.2015', 10);\n"
            "INSERT INTO DESPES (PKEMP, FICHA, DTPAG, VAPAG) VALUES (31, 30, '11.03.2015', 10);\n");
        const QString solucaoDespesa = QStringLiteral(
            "INFORME NO MODULO [LUMAR] MENU \"Relacionamentos SAGRES\" > \"Relacionamento das Despesas Extra\", ALTERE E CORRIJA O CÓDIGO TCE");
        QTest::newRow("código da despesa extra fora da tabela")
            << "DespesaExtra" << despesa.arg(QStringLiteral("20000780"))
            << QStringList{"23", "DESPESA EXTRA", "CÓDIGO TCE: 20000780", "CÓDIGO TCE INVÁLIDO", solucaoDespesa} << 1;
        // The table is searched with the code's digits.
        QTest::newRow("código da despesa extra com pontos")
            << "DespesaExtra" << despesa.arg(QStringLiteral("2.0000.078")) << QStringList{} << 1;

        const QString fonte = QStringLiteral(
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, DT_INSERIR) VALUES ('100', '%1', '%2', %3, '10.03.2015');\n");
        const QString tipo = QStringLiteral("RELACIONAMENTO DAS FONTES DE RECURSO");
        const QString relacionamento = QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO");
        const QString solucaoRelacionamento = QStringLiteral(
            "INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"");
        // Two links without a court code: one log row for the same key.
        QTest::newRow("fonte sem relacionamento")
            << "RelacionamentoFonteRecurso"
            << fonte.arg("040", "Sem Relacionamento", "NULL") + fonte.arg("041", "Outra Sem Relacionamento", "'  '")
            << QStringList{"42", tipo, "RELACIONAMENTO: VÁZIO", relacionamento, solucaoRelacionamento} << 2;
        QTest::newRow("fonte fora da tabela")
            << "RelacionamentoFonteRecurso" << fonte.arg("040", "Fonte Inexistente", "'77'")
            << QStringList{"42", tipo, "RELACIONAMENTO: 77", relacionamento, solucaoRelacionamento} << 1;
        QTest::newRow("fonte com relacionamento entre brancos")
            << "RelacionamentoFonteRecurso" << fonte.arg("040", "Fonte Com Brancos", "' 28 '") << QStringList{} << 1;
        // A name of four characters is logged and still written.
        QTest::newRow("nome curto")
            << "RelacionamentoFonteRecurso" << fonte.arg("029", "CIDE", "'19'")
            << QStringList{"42", tipo, "DESCRIÇÃO: CIDE", "NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES",
                           "INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- VINCULOS(CÓDIGO DE APLICAÇÃO)\""}
            << 1;
        // The length counts after cleaning: "A-B/C" becomes "AB C".
        QTest::newRow("nome curto depois de limpo")
            << "RelacionamentoFonteRecurso" << fonte.arg("029", "A-B/C", "'19'")
            << QStringList{"42", tipo, "DESCRIÇÃO: AB C", "NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES",
                           "INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- VINCULOS(CÓDIGO DE APLICAÇÃO)\""}
            << 1;
    }

    void validacoes()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, script);
        QFETCH(QStringList, erro);
        QFETCH(int, linhas);
        Ambiente a;
        a.sistema.executa(script);
        const Gerador g = a.executa(gerador);
        QCOMPARE(linhasOrdenadas(a.caminho(g.arquivo)).size(), linhas);
        const PacoteDados &log = a.e->erros();
        if (erro.isEmpty()) {
            QCOMPARE(log.registros(), 0);
            QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("1"));
            return;
        }
        QCOMPARE(log.registros(), 1);
        QCOMPARE(log.texto(0, QStringLiteral("SEQ")), erro.at(0));
        QCOMPARE(log.texto(0, QStringLiteral("STATUS")), QStringLiteral("E"));
        QCOMPARE(log.texto(0, QStringLiteral("TIPO")), erro.at(1));
        QCOMPARE(log.texto(0, QStringLiteral("ID")), erro.at(2));
        QCOMPARE(log.texto(0, QStringLiteral("ERRO")), erro.at(3));
        QCOMPARE(log.texto(0, QStringLiteral("SOLUCAO")), erro.at(4));
        QCOMPARE(TextoEstado(a.e->status().first().estado), QStringLiteral("0"));
    }

    // A whole run whose only file with something to send could be the
    // funding-source list: a month without new links ends with nothing to
    // export and leaves the journal lock alone.
    void execucaoSoComFontes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<QString>("ultimaMensagem");
        QTest::addColumn<QString>("trava");
        QTest::newRow("nenhuma fonte nova") << "" << Resultado::Parada
                                            << "Resultado: Nenhum Arquivo para Ser Exportado!" << "";
        QTest::newRow("fonte nova no mês") << QString::fromUtf8(FONTES) << Resultado::Sucesso
                                           << "Atenção: Trava Diário adiciona com sucesso! Data('31/03/2015')."
                                           << "2015-03-31";
    }

    void execucaoSoComFontes()
    {
        QFETCH(QString, script);
        QFETCH(Resultado, resultado);
        QFETCH(QString, ultimaMensagem);
        QFETCH(QString, trava);
        Ambiente a;
        // What the run's checks ask for in March.
        a.sistema.executa(QStringLiteral(
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'AGENTE');\n"
            "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '02001', '01.01.2015');\n"
            "INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '02001', '01.01.2015');\n"
            "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, VALIDO) VALUES ('1', '1721.33.11', 'S');\n"
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (1, 1, '01.03.2015', 1, '1');\n"
            "INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (2, 1, '31.03.2015', 5, '1');\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (1, '03', '1');\n"
            "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (3, '03', '1');\n"));
        if (!script.isEmpty())
            a.sistema.executa(script);
        Tdm dm;
        dm.DataModuleCreate();
        DialogoGravador d;
        ExportacaoSagres e(dm.Conexao, d);
        e.limpaGeradores();
        for (const LinhaArquivo &l : TabelaArquivos())
            if (Geradores().contains(l.nome) && l.arquivo.contains(QLatin1String("FonteRecurso")))
                e.defineGerador(l.ordem, Geradores().value(l.nome));
        OpcoesExportacao o;
        o.referencia = QStringLiteral("03");
        o.aplicaReferencia(o.referencia);
        o.empresa = QStringLiteral("1");
        o.unidade = QStringLiteral("1101");
        o.caminho = a.saida.path() + QLatin1Char('/');
        QCOMPARE(e.executa(o), resultado);
        QVERIFY(!d.registros.isEmpty());
        QCOMPARE(d.registros.last().caixa.titulo + QStringLiteral(": ") + d.registros.last().caixa.texto, ultimaMensagem);
        const QString depois = a.sistema.valor(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI"));
        QCOMPARE(depois.isEmpty() ? QString() : QDate::fromString(depois.left(10), Qt::ISODate).toString(Qt::ISODate), trava);
    }
};

QTEST_GUILESS_MAIN(TesteGeradoresReceita)
#include "tst_geradoresreceita.moc"
