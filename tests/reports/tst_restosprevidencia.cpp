// The outstanding-commitment annexes (V-A, V-B, VI) and the pension fund's
// reports on a small accounting year whose every amount is known: resource
// classes and source names, the rows each annex keeps, the fixed rows of the
// budget execution and their totals, the ledger's prefixes and closing rows.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoTC5A.h"
#include "reports/RelatorioAnexoTC5B.h"
#include "reports/RelatorioAnexoTC6.h"
#include "reports/RelatorioFunPrevI.h"
#include "reports/RelatorioFunPrevII.h"
#include "reports/RestosAPagar.h"
#include "shell/ConexaoFirebird.h"
#include "shell/ErroLumar.h"

#include <QtTest>

#include <memory>

namespace {

// Commitments 1–9 belong to the year's own files. Commitment 1 pays 400 of 1000 after liquidation,
// leaving 600; 3 and 8 are liquidated but unpaid (300 and 80); 2, 4, 5, 6 and 7 are not
// liquidated; 9 is dated April. Files 201–203 are extra ('S') and carry 2014 commitments: 10 is
// paid 1000 in March, 11 is 400 with row 12 annulling 100 in March through PKEMPA, and 13 has no
// movement. The sources carry court codes 13, 09, 05, an unknown 77, and none at all.
const char *const DADOS = R"(
UPDATE CADCLI SET CID = 'SÃO JOÃO', CONN = 'ANA CONTADORA', CON = 'CONTADORA', PREN = 'JOSÉ PREFEITO', PRE = 'PREFEITO', TESN = 'RITA', TES = 'TESOUREIRA';
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'FUNDO MUNICIPAL DE SAÚDE', '4');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'INSTITUTO DE PREVIDÊNCIA', '8');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'Saúde');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'Educação');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'Administração');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('09', 'Previdência Social');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO) VALUES ('301');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO) VALUES ('361');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO) VALUES ('122');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO) VALUES ('272');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('100', 'FONTES');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, VINCODIGO_TCE) VALUES ('100', '001', 'PRÓPRIOS', 'R', '13');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, VINCODIGO_TCE) VALUES ('100', '002', 'SUS', 'U', '09');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, VINCODIGO_TCE) VALUES ('100', '003', 'FUNDEB', 'U', '05');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, VINCODIGO_TCE) VALUES ('100', '004', 'DESCONHECIDA', 'U', '77');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '005', 'SEM TIPO');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR A');
INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'FORNECEDOR B');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, VINGRUPO, VINCODIGO) VALUES (101, 1, '10.301.0010.2001.0001', 'N', '100', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, VINGRUPO, VINCODIGO) VALUES (102, 2, '10.301.0010.2001.0001', 'N', '100', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, VINGRUPO, VINCODIGO) VALUES (103, 1, '10.301.0010.2001.0001', 'N', '100', '002');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, TIPO, VINGRUPO, VINCODIGO) VALUES (104, 1, '12.361.0020.2002.0001', 'N', 'FO', '100', '003');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, TIPO, VINGRUPO, VINCODIGO) VALUES (105, 1, '12.361.0020.2002.0001', 'N', 'FO', '100', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, VINGRUPO, VINCODIGO) VALUES (106, 1, '12.999.0020.2002.0001', 'N', '100', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, VINGRUPO, VINCODIGO) VALUES (107, 1, '04.122.0030.2003.0001', 'N', '100', '004');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, VINGRUPO, VINCODIGO) VALUES (108, 3, '09.272.0040.2004.0001', 'N', '100', '005');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, BALCO, RPROC, VINGRUPO, VINCODIGO) VALUES (201, 1, '10.301.0010.2001.0001', 'S', '321101', 'S', '100', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, BALCO, RPROC, TIPO, VINGRUPO, VINCODIGO) VALUES (202, 1, '12.361.0020.2002.0001', 'S', '321102', 'N', 'FO', '100', '003');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, BALCO, RPROC, VINGRUPO, VINCODIGO) VALUES (203, 1, '10.301.0010.2001.0001', 'S', '321101', 'S', '100', '001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ, DTPAG, VAPAG) VALUES (1, 1, 101, 1, '10.02.2015', 1000, 0, '20.02.2015', '25.02.2015', 400);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (2, 2, 102, 2, '01.03.2015', 500, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ) VALUES (3, 3, 103, 1, '05.03.2015', 300, 0, '10.03.2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (4, 4, 104, 1, '06.03.2015', 200, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (5, 5, 105, 2, '07.03.2015', 150, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (6, 6, 106, 2, '08.03.2015', 99, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (7, 7, 107, 1, '09.03.2015', 70, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ) VALUES (8, 8, 108, 2, '10.03.2015', 80, 0, '15.03.2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (9, 9, 101, 1, '05.04.2015', 999, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ, DTPAG, VAPAG, CFPRO_ANT) VALUES (10, 10, 201, 1, '10.11.2014', 1000, 0, '20.11.2014', '15.03.2015', 1000, '10.302.0010.2001.0001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (11, 11, 202, 2, '05.12.2014', 400, 0);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (12, 11, 11, 202, 2, '10.03.2015', -100, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (13, 13, 203, 1, '01.12.2014', 50, 0);
)";

// The pension fund: revenue and expense of kind 'PR' (and one revenue of
// another kind), the old chart's ledger with a row account ending in 0.
const char *const DADOS_FUNDO = R"(
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO) VALUES (301, 3, '1210.29.01.00', 'N', 'PR');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO) VALUES (302, 3, '1210.29.07.00', 'N', 'PR');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO) VALUES (303, 3, '1920.11.00.00', 'N', 'PR');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO) VALUES (304, 3, '1922.10.00.00', 'N', 'PR');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO) VALUES (305, 3, '1922.99.00.00', 'N', 'PR');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO) VALUES (306, 3, '2590.00.00.00', 'N', 'PR');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO) VALUES (307, 3, '1321.00.00.00', 'N', 'PR');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (308, 1, '1210.29.01.00', 'N');
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (301, 301, '10.02.2015', 100);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (302, 301, '10.03.2015', 200);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (303, 302, '11.03.2015', 50);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (304, 303, '12.03.2015', 30);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (305, 304, '13.03.2015', 7);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (306, 305, '14.03.2015', 11);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (307, 306, '15.03.2015', 1000);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (308, 307, '16.03.2015', 5);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (309, 308, '16.03.2015', 9999);
INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (310, 301, '10.04.2015', 777);
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1210.29.01.00', 'CONTRIBUIÇÃO PATRONAL');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1321.00.00.00', 'REMUNERAÇÃO DE DEPÓSITOS');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.0.00.00.00', 'DESPESAS CORRENTES');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.01.00', 'APOSENTADORIAS');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.00.00.00', 'OUTRAS DESPESAS CORRENTES');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, TIPO) VALUES (401, 3, '3.1.90.01.00', 'N', 'PR');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, TIPO) VALUES (402, 3, '3.1.90.05.00', 'N', 'PR');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, TIPO) VALUES (403, 3, '3.3.90.47.00', 'N', 'PR');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, TIPO) VALUES (404, 3, '4.5.90.63.00', 'N', 'PR');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (401, 401, 401, '10.03.2015', 100, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (402, 402, 402, '10.03.2015', 20, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (403, 403, 403, '10.03.2015', 3, 0);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (404, 404, 404, '10.02.2015', 40, 0);
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('310000', 'ATIVO FINANCEIRO');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311000', 'DISPONÍVEL');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311100', 'BANCOS');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311110', 'BANCO A');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311111', 'BANCO A CONTA 1');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('320000', 'PASSIVO FINANCEIRO');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('321100', 'RESTOS A PAGAR');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('410000', 'VARIAÇÕES ATIVAS');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('420000', 'VARIAÇÕES PASSIVAS');
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.03.2015', '311110', 'BANCO A', 100, 0);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.03.2015', '311111', 'BANCO A CONTA 1', 50, 10);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.02.2015', '311111', 'BANCO A CONTA 1', 20, 0);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.03.2015', '321150', 'RP PROCESSADOS', 0, 80);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.03.2015', '411150', 'RECEITA', 300, 0);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.03.2015', '421150', 'DESPESA', 0, 200);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.02.2015', '391101', 'RESULTADO', 30, 0);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.03.2015', '391101', 'RESULTADO', 0, 50);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.01.2015', '491101', 'RESULTADO', 0, 15);
INSERT INTO CONDIA (DATAE, BALCO, TITCO, DEBIT, CREDI) VALUES ('10.03.2015', '491101', 'RESULTADO', 25, 0);
)";

// The printed texts of the first row whose label or first cell is `primeira`
// (of the `n`-th such row).
QStringList linha(const Relatorio &r, const QString &primeira, int n = 0)
{
    // Items are scanned in print order. A labelled row matches by its label and a detail row by
    // the text of its first cell; no other item ever matches.
    for (const Relatorio::Item &it : r.itens()) {
        const bool achou = it.tipo == Relatorio::TipoItem::Rotulada
                               ? it.texto == primeira
                               : it.tipo == Relatorio::TipoItem::Detalhe && it.valores.value(0).toString() == primeira;
        // n is decremented only on a match, so n = 1 returns the second matching row. Each cell is
        // formatted through formata, exactly as the report prints it.
        if (achou && n-- == 0) {
            QStringList t;
            for (int c = 0; c < r.colunas().size(); ++c)
                t << r.formata(it.valores.value(c), c);
            return t;
        }
    }
    // A missing row yields a one-element marker that names the label, so a failed QCOMPARE shows
    // what was sought instead of an empty list.
    return {QStringLiteral("<sem a linha %1>").arg(primeira)};
}

// The body as lines: group captions "[...]", paragraphs, labelled rows
// "label: values" and detail rows by their number column.
QStringList corpo(const Relatorio &r, int colunaNumero)
{
    QStringList t;
    for (const Relatorio::Item &it : r.itens()) {
        switch (it.tipo) {
        case Relatorio::TipoItem::InicioGrupo:
            // A group caption is taken from the item's last value.
            t << QStringLiteral("[") + it.valores.last().toString() + QStringLiteral("]");
            break;
        case Relatorio::TipoItem::Texto:
            if (!it.texto.isEmpty())
                t << it.texto;
            break;
        case Relatorio::TipoItem::Rotulada: {
            // Null cells are left out and the rest are joined by spaces. A subtotal with two
            // amounts therefore reads "label: 600,00 0,00".
            QStringList v;
            for (int c = 0; c < r.colunas().size(); ++c)
                if (!it.valores.value(c).isNull())
                    v << r.formata(it.valores.value(c), c);
            t << it.texto + QStringLiteral(": ") + v.join(u' ');
            break;
        }
        case Relatorio::TipoItem::Detalhe:
            // A detail row shrinks to "#" plus its number column. corpo thus checks order and
            // grouping, while linha checks a single row's cells.
            t << QStringLiteral("#") + it.valores.value(colunaNumero).toString();
            break;
        default:
            break;
        }
    }
    return t;
}

ParametrosRelatorio periodo(const QString &ini, const QString &fim)
{
    // Only the dates, as dd.MM.yyyy strings, and the year are set; every other field keeps
    // ParametrosRelatorio's defaults.
    ParametrosRelatorio p;
    p.DTAINICIO = ini;
    p.DTAFIM = fim;
    p.exercicio = 2015;
    return p;
}

}

// Builds one test accounting system loaded with both fixtures and calls the report generators
// directly on its year database. Their items, rows and figures are compared with amounts worked
// out by hand from the fixtures.
class TesteRestosPrevidencia : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    // Only its parameters are set, and each generator receives it as it is.
    ConexaoFirebird m_conexao;

private slots:
    void initTestCase()
    {
        m_sistema = std::make_unique<SistemaContabilTeste>();
        // Both scripts run once before any test, so every test sees the same data.
        m_sistema->executa(QString::fromUtf8(DADOS));
        m_sistema->executa(QString::fromUtf8(DADOS_FUNDO));
        m_conexao.parametros.banco = m_sistema->bancoAno();
        m_conexao.parametros.usuario = QStringLiteral("SYSDBA");
    }

    void classeRecurso_data()
    {
        // The "FMS" argument passed below is the name that part 1 puts before its class captions.
        QTest::addColumn<int>("parte");
        QTest::addColumn<QString>("tipoFicha");
        QTest::addColumn<QString>("tipoVinculo");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("classe");
        // In part 1, source type R or none gives order 1 and U gives order 2. In the other parts,
        // file type FO with U is Fundeb 40% and FM with O is Fundeb 60%. Type R or none gives own
        // resources at order 1, and U with no file type gives the other linked resources at order
        // 4.
        QTest::newRow("saúde própria") << 1 << "FO" << "R" << 1 << "FMS - Recursos próprios";
        QTest::newRow("saúde sem tipo") << 1 << "" << "" << 1 << "FMS - Recursos próprios";
        QTest::newRow("saúde vinculada") << 1 << "" << "U" << 2 << "FMS - Recursos vinculados (SUS, Convênios, etc.)";
        QTest::newRow("FO vinculada") << 2 << "FO" << "U" << 2 << "Fundeb 40%";
        QTest::newRow("FM vinculada") << 3 << "FM" << "O" << 3 << "Fundeb 60%";
        QTest::newRow("FO própria") << 2 << "FO" << "R" << 1 << "Recursos Próprios";
        QTest::newRow("FM sem tipo") << 2 << "FM" << "" << 1 << "Recursos Próprios";
        QTest::newRow("outra vinculada") << 3 << "" << "U" << 4
                                         << "Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)";
    }

    void classeRecurso()
    {
        QFETCH(int, parte);
        QFETCH(QString, tipoFicha);
        QFETCH(QString, tipoVinculo);
        QFETCH(int, ordem);
        QFETCH(QString, classe);
        // Both the sort order and the caption must match.
        QCOMPARE(RestosAPagar::classeRecurso(parte, QStringLiteral("FMS"), tipoFicha, tipoVinculo),
                 std::make_pair(ordem, classe));
    }

    void nomeFonte_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("05") << "05" << "Recursos do FUNDEB - Magistério";
        QTest::newRow("13") << "13" << "Recursos Ordinários – (Não vinculados)";
        QTest::newRow("24") << "24" << "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE";
        QTest::newRow("99") << "99" << "Outras Fontes";
        // Only the listed two-digit codes have names. 77 is unknown, and "5" is not padded to
        // "05", so both give an empty name.
        QTest::newRow("desconhecido") << "77" << "";
        QTest::newRow("sem zero") << "5" << "";
    }

    void nomeFonte()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QCOMPARE(RestosAPagar::nomeFonteTce(codigo), nome);
    }

    void anexoVA()
    {
        DialogoGravador dialogo;
        // Month 3 of 2015, dated 2 April 2015. That date gives the closing "SÃO JOÃO,
        // quinta-feira, 2 de abril de 2015" line.
        const ResultadoRelatorio res = RelatorioAnexoTC5A::gera(m_conexao, 3, 2015, QDate(2015, 4, 2), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC - V-A"));
        QCOMPARE(r.subtitulos(), QStringList{"Março/2015"});
        // The fund lists first in health; the commitment of April, the
        // extra-budgetary ones and the one with an unknown subfunction are
        // left out.
        const QString prefeitura = SistemaContabilTeste::cliente();
        // Column 1 holds the commitment number. Health's first amount is 600 (1000 − 400 paid) +
        // 300 = 900, and its second is the fund's 500. The grand totals are 600 + 300 + 80 = 980
        // and 500 + 150 + 200 + 70 = 920; commitment 6, whose subfunction 999 is unknown, adds
        // nothing.
        QCOMPARE(corpo(r, 1),
                 (QStringList{"[10 - Saúde]", "FUNDO MUNICIPAL DE SAÚDE",
                              "[FUNDO MUNICIPAL DE SAÚDE - Recursos próprios]", "#2",
                              "Subtotal do FUNDO MUNICIPAL DE SAÚDE - Recursos próprios: 0,00 500,00", prefeitura,
                              "[" + prefeitura + " - Recursos próprios]", "#1",
                              "Subtotal do " + prefeitura + " - Recursos próprios: 600,00 0,00",
                              "[" + prefeitura + " - Recursos vinculados (SUS, Convênios, etc.)]", "#3",
                              "Subtotal do " + prefeitura
                                  + " - Recursos vinculados (SUS, Convênios, etc.): 300,00 0,00",
                              "Subtotal da Função 10 - Saúde: 900,00 500,00",
                              "[12 - Educação]", prefeitura, "[Recursos Próprios]", "#5",
                              "Subtotal do Recursos Próprios: 0,00 150,00", "[Fundeb 40%]", "#4",
                              "Subtotal do Fundeb 40%: 0,00 200,00", "Subtotal da Função 12 - Educação: 0,00 350,00",
                              "[04 - Administração]", prefeitura,
                              "[Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)]", "#7",
                              "Subtotal do Outros Recursos Vinculados (Sário, Educação, PNATE, etc.): 0,00 70,00",
                              "Subtotal da Função 04 - Administração: 0,00 70,00",
                              "[09 - Previdência Social]", "INSTITUTO DE PREVIDÊNCIA", "[Recursos Próprios]", "#8",
                              "Subtotal do Recursos Próprios: 80,00 0,00",
                              "Subtotal da Função 09 - Previdência Social: 80,00 0,00",
                              "TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS: 980,00 920,00",
                              "SÃO JOÃO, quinta-feira, 2 de abril de 2015"}));
        // Source name, dates, functional code, creditor.
        QCOMPARE(linha(r, QStringLiteral("Recursos Transferidos pelo SUS")),
                 (QStringList{"Recursos Transferidos pelo SUS", "3", "05/03/2015", "10/03/2015",
                              "10.301.0010.2001.0001", "FORNECEDOR A", "300,00", "0,00"}));
        // An unknown court code prints no name; no court code reads "99".
        QCOMPARE(linha(r, QString()).mid(0, 2), (QStringList{"", "7"}));
        QCOMPARE(linha(r, QStringLiteral("Outras Fontes")).value(1), QStringLiteral("8"));
        QCOMPARE(r.assinaturas().size(), 2);
    }

    void anexoVB()
    {
        DialogoGravador dialogo;
        // With the same arguments as V-A, only the pension institute's commitment 8 appears.
        const ResultadoRelatorio res = RelatorioAnexoTC5B::gera(m_conexao, 3, 2015, QDate(2015, 4, 2), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.subtitulos(), (QStringList{RelatorioAnexoTC5B::titulo2(), "Março/2015"}));
        // Column 0 holds the number here. The single row, liquidated on 15 March and unpaid, makes
        // the total 80,00 and 0,00.
        QCOMPARE(corpo(r, 0),
                 (QStringList{"#8", RelatorioAnexoTC5B::rotuloTotal() + ": 80,00 0,00",
                              "SÃO JOÃO, quinta-feira, 2 de abril de 2015"}));
        // The cells are the number, the emission and liquidation dates, the file's functional
        // code, the creditor, and then the two amounts.
        QCOMPARE(linha(r, QStringLiteral("8")),
                 (QStringList{"8", "10/03/2015", "15/03/2015", "09.272.0040.2004.0001", "FORNECEDOR B", "80,00",
                              "0,00"}));
    }

    void anexoVI()
    {
        DialogoGravador dialogo;
        const ResultadoRelatorio res = RelatorioAnexoTC6::gera(m_conexao, 3, 2015, QDate(2015, 4, 2), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.linhasCabecalho().value(3).texto, QStringLiteral("ANEXO TC - VI"));
        // The commitment with no payment nor annulment in the year is left
        // out; the one whose subfunction is unknown is kept; the code of the
        // year it was made in gives the function.
        const QString prefeitura = SistemaContabilTeste::cliente();
        // Only 2014 commitments appear. #10's 1000, paid on 15 March, fills the first amount
        // column. #11's 100, annulled in March by row 12, fills the fourth.
        QCOMPARE(corpo(r, 1),
                 (QStringList{"[10 - Saúde]", prefeitura, "[" + prefeitura + " - Recursos próprios]", "#10",
                              "Subtotal do " + prefeitura + " - Recursos próprios: 1.000,00 0,00 0,00 0,00",
                              "Subtotal da Função 10 - Saúde: 1.000,00 0,00 0,00 0,00", "[12 - Educação]", prefeitura,
                              "[Fundeb 40%]", "#11", "Subtotal do Fundeb 40%: 0,00 0,00 0,00 100,00",
                              "Subtotal da Função 12 - Educação: 0,00 0,00 0,00 100,00",
                              RelatorioAnexoTC6::rotuloTotal() + ": 1.000,00 0,00 0,00 100,00",
                              "SÃO JOÃO, quinta-feira, 2 de abril de 2015"}));
        // The row is found by the name of source code 13 (file 201). Cells 1–5 are the number, the
        // emission and liquidation dates, CFPRO_ANT's code and the creditor.
        QCOMPARE(linha(r, QStringLiteral("Recursos Ordinários – (Não vinculados)")).mid(1, 5),
                 (QStringList{"10", "10/11/2014", "20/11/2014", "10.302.0010.2001.0001", "FORNECEDOR A"}));

        // In February nothing was paid or cancelled: no rows.
        const ResultadoRelatorio fev = RelatorioAnexoTC6::gera(m_conexao, 2, 2015, QDate(2015, 4, 2), dialogo);
        // The zero total is the first body line, so no group or detail row comes before it.
        QCOMPARE(corpo(fev.relatorios.first(), 1).first(),
                 RelatorioAnexoTC6::rotuloTotal() + QStringLiteral(": 0,00 0,00 0,00 0,00"));
    }

    void recuo_data()
    {
        // The indent grows with depth: 1000.00.00 is 0, 1200 is 2, 1210 is 4, 1210.29 is 6 and
        // 1210.29.01 is 8. Expense codes follow the same steps.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("recuo");
        QTest::newRow("1000.00.00") << "1000.00.00" << 0;
        QTest::newRow("1200.00.00") << "1200.00.00" << 2;
        QTest::newRow("1210.00.00") << "1210.00.00" << 4;
        QTest::newRow("1210.29.00") << "1210.29.00" << 6;
        QTest::newRow("1210.29.01") << "1210.29.01" << 8;
        QTest::newRow("3.0.00.00") << "3.0.00.00" << 0;
        QTest::newRow("3.1.00.00") << "3.1.00.00" << 2;
        QTest::newRow("4.5.90.00") << "4.5.90.00" << 4;
        QTest::newRow("3.1.90.05") << "3.1.90.05" << 6;
    }

    void recuo()
    {
        QFETCH(QString, codigo);
        QFETCH(int, recuo);
        // The length picks the function: ten characters means a revenue code, and the
        // nine-character expense codes go to recuoDespesa.
        QCOMPARE(codigo.size() == 10 ? RelatorioFunPrevI::recuoReceita(codigo) : RelatorioFunPrevI::recuoDespesa(codigo),
                 recuo);
    }

    void execucao()
    {
        DialogoGravador dialogo;
        const QDate inicio(2015, 3, 1), fim(2015, 3, 31);
        QStringList rec;
        // Each row becomes "account|name|month|to date". March from entity 3's PR files gives 200
        // + 50 + 30 + 11 + 5 = 296, and February's 100 makes 396 to date. 2590's 1000 brings the
        // totals to 1296 and 1396.
        for (const RelatorioFunPrevI::Linha &l : RelatorioFunPrevI::receitas(m_conexao, dialogo, inicio, fim))
            rec << l.conta + u'|' + l.nome + u'|' + l.valMes.texto(2) + u'|' + l.valAcu.texto(2);
        // 1920 counts in 1000.00.00; 1922.10 in no row; the total is the two
        // top-level rows; the revenue of another kind and of April is not read.
        QCOMPARE(rec.value(0), QStringLiteral("1000.00.00|RECEITAS CORRENTES|296.00|396.00"));
        // The name is indented by the row's recuo of 8 spaces, and February's 100 lifts the
        // to-date amount to 300.
        QCOMPARE(rec.value(4), QStringLiteral("1210.29.01|        CONTRIBUIÇÃO PATRONAL|200.00|300.00"));
        // The suffix " (Rend. Aplicação)" is added to the RECTAB name.
        QCOMPARE(rec.value(10), QStringLiteral("1321.00.00|    REMUNERAÇÃO DE DEPÓSITOS (Rend. Aplicação)|5.00|5.00"));
        // RECTAB has no names for 1920 or 1922, so only the indent shows. 1922 holds 1922.99's 11.
        QCOMPARE(rec.value(14), QStringLiteral("1920.00.00|    |30.00|30.00"));
        QCOMPARE(rec.value(15), QStringLiteral("1922.00.00|    |11.00|11.00"));
        // With recuo 0 and no name, this row carries 2590's 1000.
        QCOMPARE(rec.value(19), QStringLiteral("2000.00.00||1000.00|1000.00"));
        QCOMPARE(rec.last(), QStringLiteral("TOTAL||1296.00|1396.00"));
        QStringList des;
        for (const RelatorioFunPrevI::Linha &l : RelatorioFunPrevI::despesas(m_conexao, dialogo, inicio, fim))
            des << l.conta + u'|' + l.nome + u'|' + l.valMes.texto(2) + u'|' + l.valAcu.texto(2);
        // 3.3.90.47 counts in 3.0.00.00 as in 3.3.00.00; 3.1.90.05 in the total.
        QCOMPARE(des.value(0), QStringLiteral("3.0.00.00|DESPESAS CORRENTES|123.00|123.00"));
        QCOMPARE(des.value(1), QStringLiteral("3.1.00.00|  |120.00|120.00"));
        QCOMPARE(des.value(2), QStringLiteral("3.1.90.01|      APOSENTADORIAS|100.00|100.00"));
        QCOMPARE(des.value(6), QStringLiteral("3.3.00.00|  OUTRAS DESPESAS CORRENTES|3.00|3.00"));
        // Holds only February's 40, so the month's amount is zero.
        QCOMPARE(des.value(14), QStringLiteral("4.0.00.00||0.00|40.00"));
        QCOMPARE(des.last(), QStringLiteral("TOTAL||123.00|163.00"));

        // A period without movement: every row, all zero.
        const auto vazio = RelatorioFunPrevI::receitas(m_conexao, dialogo, QDate(2015, 5, 1), QDate(2015, 5, 31));
        // Every row is still returned even though May has no movement.
        QCOMPARE(vazio.size(), RelatorioFunPrevI::linhasReceita().size());
        QCOMPARE(vazio.first().valMes, Moeda());
        QCOMPARE(vazio.last().valMes, Moeda());
        // The to-date total still counts February through April: 100 + 1296 + 777 = 2173.
        QCOMPARE(vazio.last().valAcu, Moeda(1296 + 100 + 777));

        // Printed: revenue under the credit columns, expense under the debit ones.
        const ResultadoRelatorio res = RelatorioFunPrevI::gera(
            m_conexao, periodo(QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015")), dialogo);
        const Relatorio &r = res.relatorios.first();
        QCOMPARE(r.titulo(), RelatorioFunPrevI::titulo());
        QCOMPARE(r.subtitulos(), QStringList{"01/03/2015 até 31/03/2015"});
        // The printed report carries three signature blocks.
        QCOMPARE(r.assinaturas().size(), 3);
        QCOMPARE(linha(r, QStringLiteral("1000.00.00")).mid(2), (QStringList{"", "296,00", "", "396,00"}));
        QCOMPARE(linha(r, QStringLiteral("3.0.00.00")).mid(2), (QStringList{"123,00", "", "123,00", ""}));
        QCOMPARE(linha(r, QStringLiteral("TOTAL")).mid(2), (QStringList{"", "1.296,00", "", "1.396,00"}));
        // The second TOTAL row (n = 1) is the expense total, because the revenue rows are printed
        // first.
        QCOMPARE(linha(r, QStringLiteral("TOTAL"), 1).mid(2), (QStringList{"123,00", "", "163,00", ""}));
    }

    void prefixo_data()
    {
        // Trailing zeros are dropped only when there are two or more: 311100 becomes 3111, 310100
        // becomes 3101 and 300000 becomes 3. 311110 keeps its single zero and stays whole.
        QTest::addColumn<QString>("balco");
        QTest::addColumn<QString>("prefixo");
        QTest::newRow("311110") << "311110" << "311110";
        QTest::newRow("311100") << "311100" << "3111";
        QTest::newRow("311000") << "311000" << "311";
        QTest::newRow("310000") << "310000" << "31";
        QTest::newRow("311111") << "311111" << "311111";
        QTest::newRow("310100") << "310100" << "3101";
        QTest::newRow("300000") << "300000" << "3";
    }

    void prefixo()
    {
        QFETCH(QString, balco);
        QFETCH(QString, prefixo);
        QCOMPARE(RelatorioFunPrevII::prefixo(balco), prefixo);
    }

    void acompanhamento()
    {
        DialogoGravador dialogo;
        QList<int> passos;
        const auto secoes = RelatorioFunPrevII::secoes(m_conexao, dialogo, QDate(2015, 3, 1), QDate(2015, 3, 31),
                                                       [&passos](int p, int) { passos << p; });
        // Exactly these five steps must be reported, in this order.
        QCOMPARE(passos, (QList<int>{5, 25, 50, 75, 100}));
        QStringList t;
        // In March, 311110 has 100 and 311111 nets 50 − 10 = 40, or 60 to date with February's 20;
        // 310000 sums 140 and 160. 391101 has 50 credit in March and 30 − 50 = 20 credit to date.
        // 491101 has 25 debit in March and 25 − 15 = 10 debit to date. The liabilities' SOMA sets
        // 140 beside 80 + 50 = 130, and the variations' sets 300 + 25 = 325 beside 200.
        for (const auto &s : secoes) {
            t << QStringLiteral("== ") + s.titulo;
            for (const auto &l : s.linhas)
                t << QStringList{l.balco, l.titco, l.devMes.texto(2), l.creMes.texto(2), l.devAcu.texto(2),
                                 l.creAcu.texto(2)}
                         .join(u'|');
        }
        // 311110 sums itself alone; 311100 and 310000 their sub-accounts.
        QCOMPARE(t, (QStringList{
                        "== ATIVO",
                        "310000|ATIVO FINANCEIRO|140.00|0.00|160.00|0.00",
                        "311000|  DISPONÍVEL|140.00|0.00|160.00|0.00",
                        "311100|    BANCOS|140.00|0.00|160.00|0.00",
                        "311110|      BANCO A|100.00|0.00|100.00|0.00",
                        "311111|      BANCO A CONTA 1|40.00|0.00|60.00|0.00",
                        "== PASSIVO",
                        "320000|PASSIVO FINANCEIRO|0.00|80.00|0.00|80.00",
                        "321100|    RESTOS A PAGAR|0.00|80.00|0.00|80.00",
                        "321150|      RP PROCESSADOS|0.00|80.00|0.00|80.00",
                        "391101|ATIVO REAL LÍQUIDO|0.00|50.00|0.00|20.00",
                        "SOMA: ||140.00|130.00|160.00|100.00",
                        "== VARIAÇÕES PATRIMONIAIS",
                        "410000|VARIAÇÕES ATIVAS|300.00|0.00|300.00|0.00",
                        "411150|      RECEITA|300.00|0.00|300.00|0.00",
                        "== ",
                        "420000|VARIAÇÕES PASSIVAS|0.00|200.00|0.00|200.00",
                        "421150|      DESPESA|0.00|200.00|0.00|200.00",
                        "491101|RESULTADO PATRIMONIAL (Déficit)|25.00|0.00|10.00|0.00",
                        "SOMA: ||325.00|200.00|310.00|200.00",
                    }));
    }

    void fechamento_data()
    {
        // Each row gives a period and the closing rows expected in it, in order. In February,
        // 391101's 30 debit appears as PASSIVO REAL DESCOBERTO, while 491101 moves nothing and
        // shows January's 15 credit to date.
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QStringList>("fechos");
        // Assets and liabilities' closing rows from 391101, the variations'
        // from 491101, each with the period's and the to-date amounts.
        QTest::newRow("descoberto e superávit") << QDate(2015, 2, 1) << QDate(2015, 2, 28)
            << QStringList{"391101|PASSIVO REAL DESCOBERTO|30.00|0.00|30.00|0.00",
                           "491101|RESULTADO PATRIMONIAL (Superávit)|0.00|0.00|0.00|15.00"};
        // April has no movement, and no 391101 row appears. 491101 keeps the Superávit caption,
        // with 15 − 25 = −10 on the credit side to date.
        QTest::newRow("equilíbrio e resultado zero") << QDate(2015, 4, 1) << QDate(2015, 4, 30)
            << QStringList{"491101|RESULTADO PATRIMONIAL (Superávit)|0.00|0.00|0.00|-10.00"};
        // Starting on 2 January still takes in the 15 credited on 10 January, so both amounts are
        // 15.
        QTest::newRow("superávit") << QDate(2015, 1, 2) << QDate(2015, 1, 31)
            << QStringList{"491101|RESULTADO PATRIMONIAL (Superávit)|0.00|15.00|0.00|15.00"};
    }

    void fechamento()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QStringList, fechos);
        DialogoGravador dialogo;
        QStringList achados;
        int somas = 0;
        for (const auto &s : RelatorioFunPrevII::secoes(m_conexao, dialogo, inicio, fim))
            for (const auto &l : s.linhas) {
                // Only the two closing accounts are collected.
                if (l.balco == u"391101" || l.balco == u"491101")
                    achados << QStringList{l.balco, l.titco, l.devMes.texto(2), l.creMes.texto(2), l.devAcu.texto(2),
                                           l.creAcu.texto(2)}
                                   .join(u'|');
                // Adds 1 for each SOMA row, and every period must give exactly two.
                somas += l.balco == u"SOMA: ";
            }
        QCOMPARE(achados, fechos);
        QCOMPARE(somas, 2);
    }

    void bancoAntigo()
    {
        // An older database without the procedure: the message names it.
        SistemaContabilTeste antigo;
        // A separate system is used, so m_sistema keeps the procedure for the other tests.
        antigo.executa(QStringLiteral("DROP PROCEDURE CALCULA_SITUACAO_COM_ANULACAO;"));
        ConexaoFirebird c;
        c.parametros.banco = antigo.bancoAno();
        c.parametros.usuario = QStringLiteral("SYSDBA");
        DialogoGravador dialogo;
        try {
            // gera must throw; if it returns, QFAIL fails the test.
            RelatorioAnexoTC6::gera(c, 3, 2015, QDate(2015, 4, 2), dialogo);
            QFAIL("sem erro");
        } catch (const ErroLumar &e) {
            QVERIFY2(e.mensagem().contains(u"CALCULA_SITUACAO_COM_ANULACAO"), qPrintable(e.mensagem()));
        }
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TesteRestosPrevidencia)
#include "tst_restosprevidencia.moc"
