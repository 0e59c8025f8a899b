// The budget and planning files of the SAGRES export, each run through the
// generator contract on a small year database: whole records, the January
// and later-month filters, each validation's log row, and the rules that
// decide a field (law numbers, change types, elements, function codes).

#include "AmbienteGerador.h"

#include "sagres/ExportacaoSagres.h"
#include "sagres/Geradores.h"
#include "shell/FuncoesTce.h"

#include <QtTest>

namespace {

// Entity 1 (managing unit 123) is exported; entity 2 is not. Registers of
// January and of March, two appropriations of one classification, a March
// appropriation without initial value, an appropriation without function,
// revenue items with a deduction, and the March decrees.
const char *const BASE = R"(
UPDATE TABEMPRESA SET CODAUDESP = 123 WHERE EMPRESA = 1;
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL', '2', 456);
INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('123/2014', '2014-12-15');
INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (1, 'PPA', 'NV', '45', '2014-11-20');
INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (2, 'LDO', 'NV', '1215', '2014-06-30');
INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (3, 'PPA', 'AT', '1180', '2013-11-28');
INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (4, 'PPA', 'NV', '999', '2010-01-05');
INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0201001', 'Secretaria de Administração', '2015-01-02');
INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0201002', 'Fundo Municipal de Saúde', '2015-03-10');
INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0101001', 'Câmara Municipal', '2015-01-02');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'Gestão Administrativa', '2015-01-02');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'Manter os serviços da administração');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0010', 'Saúde da Família nas Comunidades Rurais e Urbanas de São João d''Aldeia e Distrit', '2015-03-10');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2001', 'Manutenção da Secretaria', '2', '2015-01-02');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('1005', 'Construção do Posto de Saúde', '1', '2015-03-10');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('0001', 'Reserva de Contingência', '3', '2015-01-02');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('100', '001', 'Recursos Ordinários', '1');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('100', '002', 'Saúde', '2');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES (1, 1, '0201001', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', '001', 1000, 'N', '2015-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES (2, 1, '0201001', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', '001', 234.5, 'N', '2015-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES (3, 1, '0201002', '10', '301', '0010', '1005', '4', '4', '90', '51', '100', '002', 0, 'N', '2015-03-10');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES (4, 2, '0101001', '01', '031', '0001', '2001', '3', '1', '90', '11', '100', '001', 800, 'N', '2015-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, DT_INSERIR) VALUES (5, 1, '0201001', NULL, '122', '0001', '2001', '3', '3', '90', '30', '100', '001', 50, 'N', '2015-01-02');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('1112.02.00.00', 'IPTU', '1112.02.00', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('1113.05.00.00', 'Taxas', '1113.05.00', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('1721.01.02.00', 'Cota-Parte do FPM', '1721.01.02', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('1325.99.00.00', 'Outras Receitas de Capital', '7332.99.00', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('1111.00.00.00', 'Antiga', '1111.00.00', 'N');
INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('9510.00.00.00', 'Deduções', NULL, 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, DT_INSERIR) VALUES (10, 1, '1721.01.02.00', 1000, 'N', '2015-01-02');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, DT_INSERIR) VALUES (11, 1, '1113.05.00.00', 500.25, 'N', '2015-03-10');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, DT_INSERIR) VALUES (12, 2, '1112.02.00.00', 300, 'N', '2015-01-02');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR) VALUES (10, '9510.17.21.01', '1721.01.02.00', '9721.01.02', -200);
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('1', '1200', '2015-01-08');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('12', NULL, '2015-03-08');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('13', '1241', '2015-03-15');
INSERT INTO DESALD (ID, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (1, 1, '1', 2, '2015-01-08', 50);
INSERT INTO DESALD (ID, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (2, 1, '12', 1, '2015-03-08', -100);
INSERT INTO DESALD (ID, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (3, 3, '12', 1, '2015-03-08', 100);
INSERT INTO DESALD (ID, FICHA, DECRETO, IE, DTLAN, VALOR) VALUES (4, 1, '13', 3, '2015-03-15', 250);
)";

// A carried-over commitment of a unit the year no longer has.
const char *const RESTO_SEM_UNIDADE = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, DOTAC, EXTRA, BALCO, DT_INSERIR) VALUES (20, 1, '0201001', 0, 'S', '321101', '2015-01-02');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (1, 1, 20, '2014-05-10', 300, '0299009');
)";

// Builds the expected bytes of a file: the lines joined by CR LF and converted to Latin-1, with a
// closing CR LF unless fimDeLinha is false. For {"a", "b"} it gives "a\r\nb\r\n". An empty list
// gives an empty array, which is what the rows that expect no file compare against.
QByteArray arquivo(const QStringList &linhas, bool fimDeLinha = true)
{
    // Latin-1 is enough because every expected record here is written in plain uppercase ASCII,
    // with accents already taken out.
    QByteArray bytes = linhas.join(QStringLiteral("\r\n")).toLatin1();
    // The empty check keeps an empty list from turning into a lone CR LF. The budget row passes
    // false because its single record is expected with no line end at all.
    if (fimDeLinha && !linhas.isEmpty())
        bytes += "\r\n";
    return bytes;
}

// Gives the blank tail of a text field, which is the field width minus the text length. For
// example, 23 spaces follow the 27 letters of the administration unit's name to fill its 50.
QString espacos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Fixture for every slot below. It holds a year database loaded with BASE plus an optional script,
// selects entity 1, adds an element table of four codes, and sets March as the default month.
struct Ambiente : AmbienteGerador
{
    explicit Ambiente(const QString &script = {})
    {
        // The script runs after BASE in the same call, so it can update or delete the base rows a
        // test needs to change.
        sistema.executa(QString::fromUtf8(BASE) + script);
        // Only entity 1 is selected. So entity 2's appropriation sheet 4, its revenue sheet 12 and
        // its council unit 0101001 must stay out of every file below.
        entidades({1}, true);
        // The two columns are declared before any row is added, because each row below gives a
        // code and then a description in this order.
        e->cdsElemXML.adicionaCampo(QStringLiteral("CODIGO"), PacoteDados::Tipo::Texto, 10);
        e->cdsElemXML.adicionaCampo(QStringLiteral("DESCRICAO"), PacoteDados::Tipo::Texto, 100);
        // These four codes are the elements of sheets 4, 5, 1 and 2, and 3. Any other element,
        // such as the 35 of the validation rows, is missing from the table and gets logged.
        for (const char *codigo : {"11", "30", "39", "51"})
            e->cdsElemXML.acrescenta({QString::fromLatin1(codigo), QStringLiteral("ELEMENTO")});
        // March is the default. The data-driven slots call mes again with their own month right
        // after construction.
        mes(QStringLiteral("03"));
    }

    // The period and the opening-files option as the reference presets them.
    void mes(const QString &mm)
    {
        // Both the period and the option below depend on the month, so tests switch months only
        // through this method.
        periodo(mm, QStringLiteral("000123"));
        // This runs after the period. With the March preset, the opening files come out empty with
        // state "3", as the March budget and forecast rows expect, while January writes them.
        e->opcoes.aplicaReferencia(mm);
    }
};

// The PPA and LDO hints differ only in the menu they name. So the hint a row expects shows which
// of the two checks fired.
const QString SOLUCAO_PPA = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
const QString SOLUCAO_LDO = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
// This hint is shared by the element and function validations, in both the appropriation file and
// the change file.
const QString SOLUCAO_FICHAS = QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS");

} // namespace

// Each data row builds its own Ambiente, so no row sees another row's database changes, status
// entries or log.
class TesteGeradoresOrcamento : public QObject
{
    Q_OBJECT

private slots:
    // Every file of the group on the base data, in January and in March: the
    // whole file, its state, its line count, and the layout's width.
    void arquivos_data()
    {
        // The generator name as the registry knows it, the month as two digits, the layout width,
        // the whole expected file, and the state text that TextoEstado gives back.
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QString>("estado");

        // The first plan row in force; the budget law 123/2014 loses its year
        // to the field's width.
        QTest::newRow("orçamento, janeiro")
            << "Orcamento" << "01" << 67
            << arquivo({QStringLiteral("000000") + "2015" + "20112014" + "123201420" + "30062014" + "012152015" + "20112014"
                        + "000452015" + "000000"},
                       false)
            << "1";
        // In the January record above, the budget law field is 9 wide. Law 123/2014 gives the
        // digits 1232014, the year 2015 is appended, and 12320142015 is cut to 123201420. The LDO
        // law 1215 and the PPA law 45 are zero-filled to five before the year, giving 012152015
        // and 000452015. In March without opening files, nothing is written.
        QTest::newRow("orçamento, março sem arquivos iniciais") << "Orcamento" << "03" << 67 << QByteArray() << "3";

        // Unit record layout: zeros (6), unit code zero-filled to 10, name uppercased without
        // accents and padded to 50, then 000123 and zeros (6). That is 78 in all.
        const QString adm = QStringLiteral("000000") + "0000201001" + QStringLiteral("SECRETARIA DE ADMINISTRACAO") + espacos(23)
                            + QStringLiteral("000123000000");
        const QString saude = QStringLiteral("000000") + "0000201002" + QStringLiteral("FUNDO MUNICIPAL DE SAUDE") + espacos(26)
                              + QStringLiteral("000123000000");
        // January sends both units of entity 1, whatever their insertion date. The council's unit
        // 0101001 is used only by entity 2's sheet and is left out.
        QTest::newRow("unidades, janeiro") << "UnidadeOrcamentaria" << "01" << 78 << arquivo({adm, saude}) << "1";
        // March sends only the unit inserted in March.
        QTest::newRow("unidades, março") << "UnidadeOrcamentaria" << "03" << 78 << arquivo({saude}) << "1";

        // Program record layout: code zero-filled to 10, name padded to 70, objectives padded to
        // 150, zeros (6). That is 236 in all.
        const QString gestao = QStringLiteral("0000000001") + QStringLiteral("GESTAO ADMINISTRATIVA") + espacos(49)
                               + QStringLiteral("MANTER OS SERVICOS DA ADMINISTRACAO") + espacos(115)
                               + QStringLiteral("000000");
        // A name of 80 characters keeps 69 and a space; no objectives.
        const QString familia = QStringLiteral("0000000010")
                                + QStringLiteral("SAUDE DA FAMILIA NAS COMUNIDADES RURAIS E URBANAS DE SAO JOAO D ALDEI ")
                                + QStringLiteral("NADA INFORMADO") + espacos(136) + QStringLiteral("000000");
        // In the second record, the apostrophe of the name became a space and the missing
        // objectives became NADA INFORMADO. January sends both programs, and March only the one
        // inserted in March.
        QTest::newRow("programas, janeiro") << "Programas" << "01" << 236 << arquivo({gestao, familia}) << "1";
        QTest::newRow("programas, março") << "Programas" << "03" << 236 << arquivo({familia}) << "1";

        // Action record layout: zeros and code in 12, name padded to 70, one kind digit, zeros
        // (6). Kind 3 of the table is sent as 9, while kinds 1 and 2 are sent as they stand.
        const QString reserva = QStringLiteral("000000000001RESERVA DE CONTINGENCIA") + espacos(47) + QStringLiteral("9000000");
        const QString posto = QStringLiteral("000000001005CONSTRUCAO DO POSTO DE SAUDE") + espacos(42) + QStringLiteral("1000000");
        const QString manutencao = QStringLiteral("000000002001MANUTENCAO DA SECRETARIA") + espacos(46) + QStringLiteral("2000000");
        // The records come ordered by action code: 0001, 1005, 2001.
        QTest::newRow("ações, janeiro") << "Acao" << "01" << 89 << arquivo({reserva, posto, manutencao}) << "1";
        QTest::newRow("ações, março") << "Acao" << "03" << 89 << arquivo({posto}) << "1";

        // Sheets 1 and 2 summed; the March sheet without initial value is sent too.
        const QString dotAdm = QStringLiteral("000000") + "2015" + "0000201001" + "04" + "122" + "0001" + "002001" + "2"
                               + "100001" + "000000" + "3" + "3" + "90" + "39" + "0000000001234,50"
                               + QString(38, QLatin1Char('0'));
        // Appropriation record layout: zeros, year, unit (10), function (2), subfunction (3),
        // program (4), action (6), the action's kind digit, resource group and code (6), zeros
        // (6), category, group, modality (2), element (2), amount (16), and 38 zeros. Sheets 1 and
        // 2 share the whole classification, so 1000 + 234,5 gives 0000000001234,50. Sheet 5, which
        // has no function, is not in that sum.
        const QString dotSaude = QStringLiteral("000000") + "2015" + "0000201002" + "10" + "301" + "0010" + "001005" + "1"
                                 + "100002" + "000000" + "4" + "4" + "90" + "51" + "0000000000000,00"
                                 + QString(38, QLatin1Char('0'));
        // January also sends the March sheet, and entity 2's sheet 4 never appears.
        QTest::newRow("dotações, janeiro") << "Dotacao" << "01" << 108 << arquivo({dotAdm, dotSaude}) << "1";
        QTest::newRow("dotações, março") << "Dotacao" << "03" << 108 << arquivo({dotSaude}) << "1";

        // The whole table in January: an acronym gets dots, the item of court
        // code 7332.99.00 and the invalid one are left out, the deduction comes in.
        const QString fim8 = QStringLiteral("62120000000000000000000000");
        // Revenue record layout: zeros (6), code digits (11), name padded to 80, source code
        // digits padded to 11, and the common tail. That is 134 in all.
        const QString iptu = QStringLiteral("00000011120200000IPTU.......") + espacos(69) + QStringLiteral("11120200   ") + fim8;
        const QString taxas = QStringLiteral("00000011130500000TAXAS") + espacos(75) + QStringLiteral("11130500   ") + fim8;
        // The hyphen of Cota-Parte is dropped, not turned into a space.
        const QString fpm = QStringLiteral("00000017210102000COTAPARTE DO FPM") + espacos(64) + QStringLiteral("17210102   ") + fim8;
        // The deduction takes its code from COD_TCE 9721.01.02 and its name from the item it
        // deducts. The deductions item 9510, which has no source code, is not sent.
        const QString deducao = QStringLiteral("00000097210102000COTAPARTE DO FPM") + espacos(64) + QStringLiteral("97210102   ") + fim8;
        // The records come ordered by code. IPTU, which only entity 2's sheet uses, is sent anyway
        // because the whole table goes out in January.
        QTest::newRow("relacionamento da receita, janeiro")
            << "RelacionamentoReceitaOrcamentaria" << "01" << 134 << arquivo({iptu, taxas, fpm, deducao}) << "1";
        // Without the opening files: the items that got a budget line in the month.
        QTest::newRow("relacionamento da receita, março")
            << "RelacionamentoReceitaOrcamentaria" << "03" << 134 << arquivo({taxas}) << "1";

        // Records: zeros (6), year (4), revenue code (11), forecast amount (16,
        // decimal comma), managing unit (6), zeros (6).
        QTest::newRow("previsão, janeiro")
            << "PrevisaoReceita" << "01" << 49
            << arquivo({"0000002015111305000000000000000500,25000123000000", "0000002015172101020000000000001000,00000123000000",
                        "0000002015972101020000000000000200,00000123000000"})
            << "1";
        // The January forecast writes the deduction of -200 as 200,00 and includes the March sheet
        // 11, placed first by its code. March without opening files writes nothing.
        QTest::newRow("previsão, março sem arquivos iniciais") << "PrevisaoReceita" << "03" << 49 << QByteArray() << "3";

        // Decree 12 cancels in sheet 1 (with initial value) and supplements
        // sheet 3 (without); decree 13 uses the financial surplus.
        const QString adm12 = QStringLiteral("000000") + "2015" + "0000201001" + "04" + "122" + "0001" + "002001" + "2"
                              + "100001" + "000000";
        // The shared start of each change record, 48 wide: the sheet's appropriation key as in the
        // appropriation file, without its amount.
        const QString saude12 = QStringLiteral("000000") + "2015" + "0000201002" + "10" + "301" + "0010" + "001005" + "1"
                                + "100002" + "000000";
        // Each record then holds a digit 1, decree and year (9), type of change (2), category,
        // group, modality, element, the amount as a positive value, and zeros. Decree 12's -100 on
        // sheet 1 gives 100,00 with type 11.
        QTest::newRow("atualização, março")
            << "AtualizacaoOrcamentaria" << "03" << 88
            << arquivo({adm12 + "1" + "000122015" + "11" + "3" + "3" + "90" + "39" + "0000000000100,00" + "000000",
                        adm12 + "1" + "000132015" + "02" + "3" + "3" + "90" + "39" + "0000000000250,00" + "000000",
                        saude12 + "1" + "000122015" + "08" + "4" + "4" + "90" + "51" + "0000000000100,00" + "000000"})
            << "1";
        // January sends only decree 1. That is resource kind 2 on sheet 1, which has an initial
        // appropriation, and it gives type 03.
        QTest::newRow("atualização, janeiro")
            << "AtualizacaoOrcamentaria" << "01" << 88
            << arquivo({adm12 + "1" + "000012015" + "03" + "3" + "3" + "90" + "39" + "0000000000050,00" + "000000"}) << "1";

        // A decree without a law of its own carries the budget law.
        // Records: zeros (6), year (4), decree number and year (9), law number
        // and year (9), date ddMMyyyy (8), kind of decree (1), zeros (6).
        QTest::newRow("normas, março") << "NormaAtualizacao" << "03" << 43
                                      << arquivo({"0000002015000122015123201420080320151000000",
                                                  "0000002015000132015012412015150320151000000"})
                                      << "1";
    }

    // Runs one generator for one row and checks its whole output, its width, its log and its
    // status entry.
    void arquivos()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, mes);
        QFETCH(int, largura);
        QFETCH(QByteArray, esperado);
        QFETCH(QString, estado);
        // A fresh fixture starts in March, and the row's month replaces that month before the
        // width is read.
        Ambiente a;
        a.mes(mes);
        // The width is read from the layout itself, so it is checked even for rows that expect no
        // file.
        QCOMPARE(LarguraRegistro(a.gerador(gerador).layout), largura);
        const QByteArray bytes = a.gera(gerador);
        // The comparison is byte for byte, so the CR LF ends and the padding both count.
        QCOMPARE(bytes, esperado);
        // Splitting on LF leaves each record with its CR. The piece after the last CR LF is empty
        // and skipped, while the budget record, which has no line end, is chopped by zero.
        for (const QByteArray &linha : bytes.split('\n'))
            if (!linha.isEmpty())
                QCOMPARE(linha.chopped(linha.endsWith('\r') ? 1 : 0).size(), largura);
        // The base data raises no validation, so no row here may log anything.
        QCOMPARE(a.log(), QStringList());
        // One generator run must add exactly one status entry.
        QCOMPARE(a.e->status().size(), 1);
        QCOMPARE(TextoEstado(a.e->status().first().estado), estado);
        // The count is the number of LFs with a minimum of one. So the budget record, which has no
        // line end, counts as 1, and the two-unit January file counts as 2.
        if (!esperado.isEmpty())
            QCOMPARE(a.e->status().first().linhas, qMax<qsizetype>(1, esperado.count('\n')));
    }

    // Each validation of the group: its log row (number, type, key, message,
    // hint), the file's state and the records written all the same.
    void validacoes_data()
    {
        // Unlike arquivos, these rows also carry a script that breaks the base data, and the
        // number of records still expected.
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("linhas");

        // Sequence 1, the type, and the empty-key marker that every budget-file row below shares.
        const QString ppa = QStringLiteral("1|PPA/LDO|VÁZIO|");
        // With no plan registered, the file is not written at all, and the log row gives the LDO
        // hint.
        QTest::newRow("plano não cadastrado")
            << "Orcamento" << "01" << "DELETE FROM PPA_CADASTRO;"
            << QStringList{ppa + "CADASTRO NÃO ENCONTRADO|" + SOLUCAO_LDO} << "3" << 0;
        // The budget law's date is the plan's, so its own message never
        // follows the plan's (same type and key).
        QTest::newRow("plano de dois anos antes")
            << "Orcamento" << "01" << "UPDATE PPA_CADASTRO SET DTAPROV = '2013-12-31' WHERE ID = 1;"
            << QStringList{ppa + "DATA DA APROVAÇÃO DO PPA INVALIDA|" + SOLUCAO_PPA} << "0" << 1;
        // A plan approved in the year after the exercise raises nothing, unlike the plan dated two
        // years before in the row above.
        QTest::newRow("plano do ano seguinte") << "Orcamento" << "01"
                                              << "UPDATE PPA_CADASTRO SET DTAPROV = '2016-01-10' WHERE ID = 1;"
                                              << QStringList() << "1" << 1;
        // A NULL LDO date is logged, and the file is still written with its one record, with state
        // "0".
        QTest::newRow("ldo sem data") << "Orcamento" << "01" << "UPDATE PPA_CADASTRO SET DTAPROV = NULL WHERE ID = 2;"
                                      << QStringList{ppa + "DATA DA APROVAÇÃO DA LDO INVALIDA|" + SOLUCAO_LDO} << "0" << 1;
        // Clearing the PPA's law gives the budget-law message, but with the PPA hint.
        QTest::newRow("ppa sem lei") << "Orcamento" << "01" << "UPDATE PPA_CADASTRO SET LEI = NULL WHERE ID = 1;"
                                     << QStringList{ppa + "NUMERO DA LEI ORCAMENTARIA INVALIDO|" + SOLUCAO_PPA} << "0" << 1;
        // An empty law is refused just like a NULL one.
        QTest::newRow("ldo sem lei") << "Orcamento" << "01" << "UPDATE PPA_CADASTRO SET LEI = '' WHERE ID = 2;"
                                     << QStringList{ppa + "NUMERO DA LEI LDO INVALIDO|" + SOLUCAO_LDO} << "0" << 1;
        // The budget parameter's missing law has its own type, ORÇAMENTO, and a hint naming the
        // parameters menu.
        QTest::newRow("orçamento sem lei")
            << "Orcamento" << "01" << "UPDATE PARAMORC SET LEI = NULL;"
            << QStringList{"1|ORÇAMENTO|VÁZIO|NUMERO DA LEI ORÇAMENTARIA INVALIDO|INFORME NO MODULO ORÇAMENTO, MENU "
                           "PARÂMETROS, ITEM ORÇAMENTÁRIO, CAMPO Nº DA LEI"}
            << "0" << 1;
        // A second budget-parameter row or guidelines law in force does not
        // stop the file: the first of each is sent.
        QTest::newRow("dois parâmetros e duas ldo")
            << "Orcamento" << "01"
            << "INSERT INTO PARAMORC (LEI) VALUES ('777');\nINSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, "
               "DTAPROV) VALUES (5, 'LDO', 'NV', '888', '2014-07-01');"
            << QStringList() << "1" << 1;
        // Two faults give one log row: only the plan's date is expected, not the LDO's law.
        QTest::newRow("plano sem data e ldo sem lei")
            << "Orcamento" << "01"
            << "UPDATE PPA_CADASTRO SET DTAPROV = NULL WHERE ID = 1;\nUPDATE PPA_CADASTRO SET LEI = NULL WHERE ID = 2;"
            << QStringList{ppa + "DATA DA APROVAÇÃO DO PPA INVALIDA|" + SOLUCAO_PPA} << "0" << 1;

        // The unit is keyed by its code in parentheses, with sequence 2.
        QTest::newRow("unidade sem nome")
            << "UnidadeOrcamentaria" << "03" << "UPDATE TABUNIDADE SET NOME = NULL WHERE CODLO = '0201002';"
            << QStringList{"2|UNIDADE ORCAMENTARIA|(0201002)|DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO|INFORME OU "
                           "CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"}
            << "0" << 1;
        // The carried-over commitment names unit 0299009, which TABUNIDADE lacks. The row has the
        // empty key, and the file still holds three records.
        QTest::newRow("unidade de restos inexistente")
            << "UnidadeOrcamentaria" << "01" << RESTO_SEM_UNIDADE
            << QStringList{"2|UNIDADE ORCAMENTARIA|VÁZIO|CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO "
                           "ATUAL|ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"}
            << "0" << 3;
        // The empty name is logged with the empty key, not with the program code.
        QTest::newRow("programa sem nome")
            << "Programas" << "03" << "UPDATE TABPROGRAMA SET NOME = '' WHERE PROGRAMA = '0010';"
            << QStringList{"3|PROGRAMAS|VÁZIO|DENOMINACAO DO PROGRAMA INVALIDO|INFORME NO MODULO PPA/LDO MENU "
                           "CADASTRO, TABELA DE PROGRAMAS"}
            << "0" << 1;
        // Unlike the program, the action is keyed by its bare code.
        QTest::newRow("ação sem nome")
            << "Acao" << "03" << "UPDATE TABPROJATIV SET NOME = NULL WHERE PROJATIV = '1005';"
            << QStringList{"4|ACAO|1005|DENOMINACAO DA ACAO INVALIDA|INFORME NO MODULO CONTAS MENU CADASTRO "
                           "AUXILIARES, TABELA DA DESPESA, PROJETO"}
            << "0" << 1;
        // The key joins category, group, modality and element, then the unit, with two spaces
        // before the dash.
        QTest::newRow("elemento fora da tabela")
            << "Dotacao" << "03" << "UPDATE DESDIS SET ELEMENTO = '35' WHERE FICHA = 3;"
            << QStringList{"5|DOTAÇÃO|CATEC: 4.4.90.35  - UNIDADE: 0201002|ELEMENTO DE DESPESA INVÁLIDO|" + SOLUCAO_FICHAS}
            << "0" << 1;
        // The change file logs under the appropriation file's number.
        QTest::newRow("elemento fora da tabela na atualização")
            << "AtualizacaoOrcamentaria" << "03" << "UPDATE DESDIS SET ELEMENTO = '35' WHERE FICHA = 3;"
            << QStringList{"5|DOTAÇÃO|CATEC: 4.4.90.35  - UNIDADE: 0201002|ELEMENTO DE DESPESA INVÁLIDO|" + SOLUCAO_FICHAS}
            << "0" << 3;
        // The key names the entity, the sheet and the function, each label inside its own quotes.
        // %1 takes each row's function.
        const QString funcao = QStringLiteral("6|DOTAÇÃO|\"ENTIDADE \"1, \"FICHA. \"3, \"FUNCAO. \"%1|CODIGO DA FUNÇÃO "
                                              "INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE|")
                               + SOLUCAO_FICHAS;
        // 29 is refused while 28 and 99 pass, so these rows pin the edges of the function check.
        QTest::newRow("função 29") << "Dotacao" << "03" << "UPDATE DESDIS SET FUNCAO = '29' WHERE FICHA = 3;"
                                   << QStringList{funcao.arg("29")} << "0" << 1;
        // A code that is not a number is refused and logged as typed.
        QTest::newRow("função não numérica") << "Dotacao" << "03" << "UPDATE DESDIS SET FUNCAO = 'X1' WHERE FICHA = 3;"
                                             << QStringList{funcao.arg("X1")} << "0" << 1;
        QTest::newRow("função 28") << "Dotacao" << "03" << "UPDATE DESDIS SET FUNCAO = '28' WHERE FICHA = 3;"
                                   << QStringList() << "1" << 1;
        QTest::newRow("função 99") << "Dotacao" << "03" << "UPDATE DESDIS SET FUNCAO = '99' WHERE FICHA = 3;"
                                   << QStringList() << "1" << 1;
        // A sheet without a function is neither sent nor checked: there is no log and no lines,
        // and the state is "3".
        QTest::newRow("função nula: nem enviada nem conferida")
            << "Dotacao" << "03" << "UPDATE DESDIS SET FUNCAO = NULL WHERE FICHA = 3;" << QStringList() << "3" << 0;
        // The function check runs also when the month sends no appropriation.
        QTest::newRow("função conferida sem dotação a enviar")
            << "Dotacao" << "03"
            << "UPDATE DESDIS SET FUNCAO = '30' WHERE FICHA = 3;\nUPDATE DESDIS SET PROJATIV = '9999' WHERE FICHA = 3;"
            << QStringList{funcao.arg("30")} << "3" << 0;
        // Decree 12 has no law of its own and cannot borrow the cleared budget law, so it is
        // logged under sequence 13. Both decree records are still written.
        QTest::newRow("decreto sem lei")
            << "NormaAtualizacao" << "03" << "UPDATE PARAMORC SET LEI = NULL;"
            << QStringList{"13|DECRETOS|12|NUMERO DA LEI INVALIDO|INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO "
                           "DE DOTACAO, 1-SUPLEMENTACAO"}
            << "0" << 2;
    }

    // Runs a row with its script, forcing the opening files on. It then checks the log, the state,
    // the record count and the error flag.
    void validacoes()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, mes);
        QFETCH(QString, script);
        QFETCH(QStringList, log);
        QFETCH(QString, estado);
        QFETCH(int, linhas);
        // The row's script runs right after BASE, before the entity and month are set.
        Ambiente a(script);
        a.mes(mes);
        // This must come after mes, because mes presets this option from the month and would
        // otherwise override it.
        a.e->opcoes.naoExportarIniciais = false;
        const QByteArray bytes = a.gera(gerador);
        // The whole log is compared, so an extra row, or rows in another order, fail.
        QCOMPARE(a.log(), log);
        QCOMPARE(TextoEstado(a.e->status().first().estado), estado);
        // Same counting rule as arquivos: the number of LFs with a minimum of one, and zero for an
        // empty file.
        QCOMPARE(qsizetype(bytes.isEmpty() ? 0 : qMax<qsizetype>(1, bytes.count('\n'))), qsizetype(linhas));
        // The error flag must be raised exactly when a log row is expected, including the rows
        // whose state stays "3".
        QCOMPARE(a.e->houveErro(), !log.isEmpty());
    }

    // The type of change, from the kind of resource, the line's initial
    // appropriation and the sign of the change.
    void tipoDeAlteracao_data()
    {
        QTest::addColumn<int>("ie");
        QTest::addColumn<int>("ficha"); // 1: with initial appropriation; 3: without
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("tipo");
        // With resource kind 1, the sign and the sheet decide: a positive change on a sheet
        // without an initial appropriation gives 08, one with it gives 04, and a negative change
        // gives 11.
        QTest::newRow("anulação, suplementa sem dotação") << 1 << 3 << "100" << "08";
        QTest::newRow("anulação, suplementa com dotação") << 1 << 1 << "100" << "04";
        QTest::newRow("anulação, reduz") << 1 << 1 << "-100" << "11";
        // Kind 2 without an initial appropriation gives 09. Kind 3 gives 02 with one and 07
        // without. Kind 4 with one gives 01. Kinds 8 and 9 give 13 and 12, and kind 7 has no rule
        // and gets 00.
        QTest::newRow("excesso sem dotação") << 2 << 3 << "100" << "09";
        QTest::newRow("superávit com dotação") << 3 << 1 << "100" << "02";
        QTest::newRow("superávit sem dotação") << 3 << 3 << "100" << "07";
        QTest::newRow("operação de crédito com dotação") << 4 << 1 << "100" << "01";
        QTest::newRow("transposição positiva") << 8 << 1 << "100" << "13";
        QTest::newRow("transposição negativa") << 9 << 3 << "-100" << "12";
        QTest::newRow("tipo sem regra") << 7 << 1 << "100" << "00";
    }

    // Replaces every change with one March change under decree 13, so the file has a single record
    // whatever the row.
    void tipoDeAlteracao()
    {
        QFETCH(int, ie);
        QFETCH(int, ficha);
        QFETCH(QString, valor);
        QFETCH(QString, tipo);
        Ambiente a(QStringLiteral("DELETE FROM DESALD;\nINSERT INTO DESALD (ID, FICHA, DECRETO, IE, DTLAN, VALOR) "
                                  "VALUES (9, %1, '13', %2, '2015-03-15', %3);")
                       .arg(ficha)
                       .arg(ie)
                       .arg(valor));
        // The fixture's default March month is kept, so the new change falls in the period.
        const QByteArray bytes = a.gera(QStringLiteral("AtualizacaoOrcamentaria"));
        QCOMPARE(bytes.count('\n'), 1);
        // Offset 58 is the 48-character key plus the digit and the 9-character decree.
        QCOMPARE(QString::fromLatin1(bytes.mid(58, 2)), tipo);
        // Offset 66 follows the type, category, group, modality and element (2+1+1+2+2). The
        // negative rows also come out as 100,00.
        QCOMPARE(QString::fromLatin1(bytes.mid(66, 16)), QStringLiteral("0000000000100,00"));
    }

    // An element none or "00" is sent as "99" without looking it up; any
    // other is sent as it stands.
    void elemento_data()
    {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("erro");
        // None of the first three rows is logged, while 35 is sent as it stands and is still
        // logged.
        QTest::newRow("00") << "'00'" << "99" << false;
        QTest::newRow("vazio") << "''" << "99" << false;
        QTest::newRow("nulo") << "NULL" << "99" << false;
        QTest::newRow("da tabela") << "'30'" << "30" << false;
        QTest::newRow("fora da tabela") << "'35'" << "35" << true;
    }

    void elemento()
    {
        QFETCH(QString, elemento);
        QFETCH(QString, campo);
        QFETCH(bool, erro);
        // %1 is an SQL literal that carries its own quotes, so NULL goes in unquoted.
        Ambiente a(QStringLiteral("UPDATE DESDIS SET ELEMENTO = %1 WHERE FICHA = 3;").arg(elemento));
        // In March only sheet 3 is sent, so the file's one record is the one the script changed.
        const QByteArray bytes = a.gera(QStringLiteral("Dotacao"));
        // Offset 52 is zeros 6, year 4, unit 10, function 2, subfunction 3, program 4, action 6,
        // kind 1, resource 6, zeros 6, category 1, group 1 and modality 2.
        QCOMPARE(QString::fromLatin1(bytes.mid(52, 2)), campo);
        QCOMPARE(a.e->houveErro(), erro);
    }

    // A line break typed into a name does not break the record.
    void quebraDeLinha_data()
    {
        // Each row breaks a name that the default March sends in a file of exactly one record.
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("largura");
        // ASCII_CHAR puts the CR and LF inside the stored value itself.
        QTest::newRow("unidade") << "UnidadeOrcamentaria"
                                 << "UPDATE TABUNIDADE SET NOME = 'Fundo' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
                                    "'de Saúde' WHERE CODLO = '0201002';"
                                 << 78;
        QTest::newRow("ação") << "Acao"
                              << "UPDATE TABPROJATIV SET NOME = 'Construção' || ASCII_CHAR(10) || 'do Posto' WHERE "
                                 "PROJATIV = '1005';"
                              << 89;
        QTest::newRow("receita") << "RelacionamentoReceitaOrcamentaria"
                                 << "UPDATE RECTAB SET NOMRE = 'Taxas' || ASCII_CHAR(10) || 'Diversas' WHERE CODRE = "
                                    "'1113.05.00.00';"
                                 << 134;
    }

    void quebraDeLinha()
    {
        QFETCH(QString, gerador);
        QFETCH(QString, script);
        QFETCH(int, largura);
        Ambiente a(script);
        const QByteArray bytes = a.gera(gerador);
        // A single LF means the name's break did not start a new record. The size adds the closing
        // CR LF to the width, so no byte of the break is left in.
        QCOMPARE(bytes.count('\n'), 1);
        QCOMPARE(bytes.size(), largura + 2);
    }

    // Neither the decree nor the budget parameters have a law: the field
    // holds five zeros and the year.
    void decretoSemLeiNenhuma()
    {
        // In the March normas file, decree 12 borrows the budget law and shows 123201420. With
        // that law cleared, the field holds 00000 plus 2015, and the rest of the record stays the
        // same.
        Ambiente a(QStringLiteral("UPDATE PARAMORC SET LEI = NULL;"));
        const QByteArray bytes = a.gera(QStringLiteral("NormaAtualizacao"));
        // Only the first record, decree 12's, is compared.
        QCOMPARE(bytes.left(43), QByteArray("0000002015000122015000002015080320151000000"));
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TesteGeradoresOrcamento)
#include "tst_geradoresorcamento.moc"
