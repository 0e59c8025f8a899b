/*
 * Checks a Firebird schema built through BancoContabil::cria against what the accounting program
 * expects from it. initTestCase creates a year database and a definitions database in one
 * temporary directory and keeps both connections open in fields. It then seeds the year database
 * with a few commitments, revenue entries and bank movements, and every later slot reads that
 * shared state. Each data-driven slot pairs a _data function that adds rows with a test function
 * that runs SQL through Consulta and compares amounts as two-decimal text. Some slots only prove
 * that tables, columns and statements exist and run; others trace the seeded numbers through the
 * stored procedures and views.
 */
#include "accounting/BancoContabil.h"
#include "accounting/ScriptSql.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The stand-in for the accounting system's databases: the tables and columns
// the program reads, the procedures and views with the columns it asks for,
// and what their results mean on a small year of data.
class TesteEsquema : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // Connection to the year database. The seed script, valor(), the schema listing for "ano"
    // rows, every procedure test and the register inserts all go through it.
    ConexaoFirebird m_ano;
    // Connection to the definitions database. Only the "pcasp" rows of colunas (through banco())
    // and the estados slot read it.
    ConexaoFirebird m_pcasp;

    // Builds a database of the given kind at caminho, then connects to it as SYSDBA with the
    // WIN1252 character set. cria runs before the parameters are set and conecta is called, so the
    // file exists by the time the connection opens. colunasNomeadas reuses this helper for a
    // third, throw-away database.
    static void abre(ConexaoFirebird &c, BancoContabil::Tipo tipo, const QString &caminho)
    {
        BancoContabil::cria(tipo, caminho);
        c.parametros.banco = caminho;
        c.parametros.usuario = QStringLiteral("SYSDBA");
        c.parametros.charset = QStringLiteral("WIN1252");
        c.conecta();
    }

    // Turns the banco column of a data row into a connection. Only the exact text "pcasp" selects
    // the definitions database; any other name, including a misspelt one, falls back to the year
    // database.
    ConexaoFirebird &banco(const QString &nome) { return nome == QLatin1String("pcasp") ? m_pcasp : m_ano; }

    // One value of the first row (empty when there is no row).
    QString valor(const QString &sql)
    {
        // Always runs on the year database and reads column 0 of the first row as text, so a
        // multi-row query is silently cut to its first row. The callers use it for single
        // aggregates such as COUNT(*), SUM or LIST.
        Consulta c(m_ano, sql);
        c.abre();
        return c.proximo() ? c.texto(0) : QString();
    }

private slots:
    // Runs once before the first test. A failure here skips the whole class, since no connection
    // would exist.
    void initTestCase()
    {
        // The database paths below come from this directory. An invalid temporary directory would
        // give paths with nowhere to live.
        QVERIFY(m_pasta.isValid());
        // The year database goes under ARQ2015 and the definitions database under TABDEF, so both
        // files share the directory and are removed with it when the test object is destroyed.
        abre(m_ano, BancoContabil::Ano, m_pasta.filePath(QStringLiteral("ARQ2015/VORA2015.FDB")));
        abre(m_pcasp, BancoContabil::Pcasp, m_pasta.filePath(QStringLiteral("TABDEF/TCE_PCASP.FDB")));

        // A commitment of 1 000,00 reinforced by 200,00 and annulled by 100,00,
        // liquidated in parts (600,00, 300,00, then the 300,00 reversed) and
        // paid 400,00; a commitment liquidated and paid whole; a commitment
        // carried over from 2014, liquidated then, paid in instalments over
        // both years and partly annulled in 2015.
        ScriptSql::executa(m_ano, QString::fromUtf8(R"(
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (10, 1, '0201001', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (20, 1, '0201001', 'S', '321101', 'S');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, SUBEM) VALUES (1, 101, 10, 5, '10.02.2015', 1000, 'OR', 2);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) VALUES (2, 1, 102, 10, 5, '20.02.2015', 200, 'S');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (3, 1, 103, 10, 5, '25.02.2015', -100);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (1, 1, '05.03.2015', 600, '10.03.2015', 400);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '15.04.2015', 300);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 3, 2, '05.05.2015', -300);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, SUBEM, DTLIQ, DTPAG, VAPAG) VALUES (4, 104, 10, 6, '01.03.2015', 500, 'OR', 0, '02.03.2015', '20.03.2015', 500);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, SUBEM, DTLIQ) VALUES (5, 55, 20, 7, '10.11.2014', 800, 'OR', 3, '20.11.2014');
INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 1, '15.12.2014', 300);
INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 2, '10.03.2015', 200);
INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 3, '12.03.2015', -50);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, DTLIQ) VALUES (6, 5, 56, 20, 7, '30.06.2015', -100, '30.06.2015');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (1, 9, 1, 1, 101, 1, '12345-6', '000123', '10.03.2015', 350);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (1, 9, 1, 1, 101, 1, '000000000000', 'DESCONTO', '10.03.2015', 50);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (1, 9, 99999, 1, 101, 1, '12345-6', '000123', '10.03.2015', 7);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) VALUES (2, 11, 1, 4, 104, 0, '12345-6', '000125', '20.03.2015', 500);

INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00.00', 'Imposto s/ a Propriedade Predial e Territorial Urbana');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (1, 1, '1112.02.00.00', 5000, 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (2, 1, '1325.00.00.00', 100, 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (3, 1, '1112.02.00.00', 999, 'S');
INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '15.01.2015', 100);
INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '01.03.2015', 200);
INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '20.03.2015', -30);
INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '31.03.2015', 50);
INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '01.04.2015', 70);
INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '31.12.2014', 9999);
INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '10.03.2015', 500);

INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'Banco do Brasil S.A.');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311102', 'BANCOS CONTA MOVIMENTO');
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR) VALUES ('12345-6', '001', '1234', '311102', 'BB MOVIMENTO');
INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (1, 9, '12345-6', '000123');
INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (2, 9, '12345-6', '000124');
INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (3, 9, '12345-6', 'DESCONTO');
INSERT INTO ORDCAI (REG, CONTA, DTLAN, NOME, CREDI) VALUES (1, '12345-6', '01.01.2015', 'SALDO DE 2014', 1000);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, NOME, DEBIT, CHEQORD) VALUES (2, '12345-6', '05.03.2015', 'Pagamento', 200, 1);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, NOME, DEBIT, CHEQORD) VALUES (3, '12345-6', '05.03.2015', 'Pagamento', 50, 2);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, NOME, DEBIT, CHEQORD) VALUES (4, '12345-6', '06.03.2015', 'Desconto', 30, 3);
INSERT INTO ORDCAI (REG, CONTA, DTLAN, NOME, CREDI, ORDCRE) VALUES (5, '12345-6', '07.03.2015', 'Receita', 50, 1);
INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, CHEQN, VALOR) VALUES ('12345-6', 3, '05.03.2015', 'Cheque não compensado', '000123', 200);
INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, VALOR, DTBAIXA) VALUES ('12345-6', 1, '20.03.2015', 'Rendimento', 12.34, '02.04.2015');
INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, VALOR, DTBAIXA) VALUES ('12345-6', 4, '10.03.2015', 'Depósito', 50, '15.03.2015');
INSERT INTO CONCILIACAO (CONTA, GRUPO, DTLAN, NOME, VALOR) VALUES ('12345-6', 2, '10.04.2015', 'Tarifa', 5);
)"));
    }

    // Every table and column the program reads or writes exists.
    void colunas_data()
    {
        // Each row names a database ("ano" or "pcasp"), a table, and a comma-separated list of the
        // columns that must exist in it.
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("colunas");
        // Each entry is "TABLE: COL, COL, ..." and is split at the first colon by linha below.
        // "LOGO: " carries no columns, so for it only the table's existence is checked.
        const char *const ano[] = {
            "BANCOS: BANCO, BANCONOME, CONVENIO, DTINIC, NOME, SIGLA",
            "CADCLI: BLOQBANCO, BLOQMSG, BLOQNOME, CGC, CID, CLNT1, CLNT2, CON, CONN, EMPRESA, ENDERE, EST, "
            "FORMATO_EMP, MEXER, PCASP, PRE, PREN, TES, TESN, TRAVA, TRAVADIARIO",
            "CADDECRETO: DECRETO, DTLAN, LEI",
            "CADOBRA: ANO, NUMERO, SEQUENCIAL",
            "CHEQORD: CHEQN, CONTA, ORDPG, CHEQORD",
            "CONDIA: BALCO, CREDI, DATAE, DEBIT, EMPRESA, IE, TITCO",
            "CONDIA_TCE: AD_PERIODO, AGENCIA, ANO_CONTRATO, ANO_CONV, ANO_DOC, ANO_RESTO, BALCO, BANCO, CDACAO, "
            "CDCATEC, CDFUNCAO, CDORGAO, CDPROGRAMA, CDPROJATIV, CDSUBFUNCAO, CHAPA_PAT, CODCONTRIBUICAO, "
            "CODDIVIDA_FUNDADA, CODIF, CODLO, CODRE, CONTA, CONTA_TIPO, CONTA_XML, CONTRATO, CONTRATO_ADIT, "
            "CONTRATO_ADIT_ANO, CONTRATO_TIPO, CONVENIO_ADIT, CONVENIO_ADIT_ANO, CREDI, DATAE, DATA_XML, DEBIT, "
            "DECRETO, DECRETO_TIPOALT, DOC_FIN, DOC_FIN_TIPO, DTREF, DVAGENCIA, DVCONTA_XML, EVTCE, EXERC_COMPET, "
            "FICHA_DES, FONCODIGO, FONGRUPO, FONINDUSO, FONRO, FORN_IDENT, FORN_TIPO, GRUPO_DES, GRUPO_PAT, "
            "HISTOTCE, IE, ISF, LICIT, MES, NDOC, NDOC_TIPO, NUMCONTRATO, NUMCONV, NUMEROATO, NUMLIC, NUMLIQ, "
            "OBRA_ANO, OBRA_NUMERO, ORDPGSEQ, ORGAOCONCESSOR, ORGAORECEBEDOR, PROCESSO, REGIMEDESPESA, SUBDESDOBRO, "
            "TIPOATO, TPEM_NDOC, UE, UG, UO, VINCODIGO, VINGRUPO",
            "CONPLA: BALCO, D_C, TITCO",
            "CONPLA_FUNCAO: BALCO",
            "CONPLA_TCE: BALCO, D_C, ESCRITURACAO, ESPECIFIC, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO",
            "CONPLA_TCE_MES: BALCO, CREDI, DEBIT, MES, SALDO_FINAL, SALDO_INICIAL, UG",
            "CONPLA_VORA: BALCO, DT_INSERIR, D_C, EMPRESA, TITCO",
            "DESALD: DECRETO, DTLAN, FICHA, IE, VALOR",
            "DESCON: AGENCIA, BALCO, BALCO_TCE, BANCO, CLASSPI, CONTA, CONTAC, CREDI, DEBIT, DT_INSERIR, EMPRESA, "
            "FONCODIGO, FONGRUPO, FONINDUSO, RECUR, SALDO, SALDOINICIAL, TIPO, VINCODIGO, VINGRUPO",
            "DESCSUB: COMP, FICHA, NUMSUB, PKEMP, VALOR",
            "DESDIS: ACAO, BALCO, BALCO_TCE, CATEC, CATEGORIA, CFPRO, CODLO, COD_TCE, CREDITO, DESDOBRO, DOTAC, "
            "DT_INSERIR, ELEMENTO, EMPRESA, EXP_TCE, EXTRA, FICHA, FICHA_EXTRA, FONGRUPO, FUNCAO, GRUPO, MODALIDADE, "
            "ORGAO, PODER, PROGRAMA, PROJATIV, RPROC, SUBFUNCAO, TIPO, UNIDADE, VINCODIGO, VINGRUPO",
            "DESFOR: AUDESP_NUMERO, BAIRRO, CEP, CEPCI, CODIF, CODTIP, COMPL, ENDER, INSMF, NOME, NUMERO, TELEF, UF",
            "DESORC: CODLO, PROJATIV",
            "DESPES: CATEC, CATEC_ANT, CATEGORIA, CFPRO_ANT, CODIF, CODLO_ANT, CODOBRA, CONTRATO, DATAE, DESDOBRO, "
            "DOCUM, DTLIQ, DTPAG, ELEMENTO, FICHA, GRUPO, LICIT, MODALIDADE, NEMPG, PKEMP, PKEMPA, PROC, PROCLIC, "
            "PRODU, REFORCO, SUBEM, TIPO, TPEM, VADEM, VAPAG, VENCI, VINCODIGO, VINGRUPO",
            "DESSUB: DATAE, DOC, DTPAG, NUMSUB, NUMSUBA, PKEMP, RETIDO, VADEM, VAPAG",
            "EXTRA: BALCO_TCE, EMPRESA, EXTRA",
            "FONGRUPO: FONGRUPO, FONGRUPODESC",
            "LOGO: ",
            "ORDCAI: CHEQORD, CONTA, CREDI, DEBIT, DTLAN, NOME, NTRANSF, ORDCRE, REG",
            "ORDCRE: ORDCRE",
            "ORDPAG: CODIF, COMP, DTPAG, EMPRESA, ORDPG, ORDPGSEQ, PRODU",
            "PARAMORC: DTLEI, LEI",
            "PPATABPROGRAMAS: OBJETIVOS, PROGRAMA",
            "PPA_CADASTRO: DTAPROV, LEI, MODULO, TIPO_LANC",
            "PREREC: CODRE, TOTAL, VABRIL, VAGOSTO, VDEZEMBRO, VFEVEREIRO, VJANEIRO, VJULHO, VJUNHO, VMAIO, VMARCO, "
            "VNOVEMBRO, VOUTUBRO, VSETEMBRO",
            "RATEIO_PAGAMENTO: ANULA, CHEQN, CONTA, DESCO, DTLAN, EMPRESA, ID, ITEM, NEMPG, NUMSUB, ORDPG, PKEMP, VALOR",
            "RECDIS: BALCO, BALCO_TCE, CODRE, COD_TCE, DT_INSERIR, EMPRESA, EXP_TCE, EXTRA, FICHA, FICHA_EXTRA, "
            "INSS, IRRF, ISSQN, PREV, TIPO, TOTOR, VINCODIGO, VINGRUPO",
            "RECEIT: CONTA, DTLAN, DTREC, FICHA, FICHADEDUZ, HISTO, NLANC, NUMSUB, PKEMP, VAREC",
            "RECORC_DEDUCOES: CODRE, CODRE_REF, COD_TCE, FICHA, VALOR",
            "RECTAB: CODRE, CODRE_ORIGEM, FONGRUPO, NOMRE, VALIDO",
            "SUBORD: NUMSUB, ORDPG, PKEMP",
            "SAGRES_DIVIDA: ANO, CONTRATO, CREDOR, DTLEI, EMPRESA, LEI, SEQUENCIAL, SUBTIPO, TIPO, VLR_BAIXA, "
            "VLR_INSCRICAO, VLR_SALDO",
            "SAGRES_FORNECEDOR: BAIRRO, CEP, CIDADE, CPFCNPJ, ENDERECO, FONE, NOME, NUMERO, REF, TIPO, UF",
            "TABACAO: ACAO, NOME, PROJATIV",
            "TABCATEC: CATEC, CATEGORIA, DESDOBRO, ELEMENTO, GRUPO, MODALIDADE, NOME",
            "TABEMPRESA: CGC, CODAUDESP, EMPRESA, NOME, TIPO",
            "TABFUNCAO: FUNCAO, NOME",
            "TABGRUPO: GRUPO, NOME",
            "TABORGAO: NOME, ORGAO, PODER",
            "TABPODER: NOME, PODER",
            "TABPROGRAMA: DT_INSERIR, NOME, OBJETIVO, PROGRAMA",
            "TABPROJATIV: DT_INSERIR, INDICADOR, NOME, PROJATIV, TIPO",
            "TABSUBFUNCAO: SUBFUNCAO",
            "TABUNIDADE: CODAUDESP, CODLO, CODTCE, DT_INSERIR, NOME, ORGAO, PODER, UNIDADE",
            "TCEPE_SALDO_CC: BALCO, CONTACORRENTE, CREDITO, CREDITO_ENCER, DEBITO, DEBITO_ENCER, EMPRESA, EXERCICIO, "
            "MES, SALDO_FINAL, SALDO_FINAL_DC, SALDO_INICIAL, SALDO_INICIAL_DC",
            "TCEPI_AGENTEPOLITICO: CODIGO, CPF, DATA, EMAIL, MUNICIPIO, NOME, ORGAO, RG, TIPO, UF",
            "TCEPI_ESTATISTICA: CAMPO_01, CAMPO_02, CAMPO_03, CAMPO_04, CAMPO_05, CAMPO_06, CAMPO_07, CAMPO_08, "
            "CAMPO_09, CAMPO_10, CAMPO_11, CAMPO_12, CAMPO_13, CAMPO_14, CAMPO_15, CAMPO_16, CAMPO_17, CAMPO_18, "
            "CAMPO_19, CAMPO_20, CAMPO_21, REFERENCIA",
            "TCEPI_GESTOR: CODIGO, CODIGO_AG, DTFIM, DTINI, UNIDADE",
            "TCEPI_ORDENADOR: CODIGO, CODIGO_AG, DTFIM, DTINI, UNIDADE",
            "TCEPI_RESPOSANVEL: ATIVO, BAIRRO, CELULAR, CEP, CNPJ, CODIGO, COMPLEMENTO, CPF, CRC, DDDFONE, EMAIL, "
            "ENDERECO, ESTADO, FONE, MUNICIPIO, NOME, NUMERO, RAZAO, TIPO",
            "TCE_LANC_CONTABIL: CHAVE, EMPRESA, MES, SEQ, VINCULO",
            "TRANSFENTIDADE: CONTADESTINO, CONTAORIGEM, DTLAN, ENTIDADEDESTINO, ENTIDADEORIGEM, VALOR",
            "VINCODIGO: CLASSE, DT_INSERIR, TIPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, VINGRUPO",
            "VINGRUPO: VINGRUPO, VINGRUPONOME",
        };
        // Same format as the year list, checked against the definitions database. TABCATEC appears
        // in both lists with different columns, which the database prefix in the row name keeps
        // apart.
        const char *const pcasp[] = {
            "ESTADOS_PCASP: UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, UTILIZA_PLANO_PADRAO, EXERC_INICIAL",
            "GRUPO: GRUPO, CONTA, D_C, EVENTO, ANO, UF",
            "TABCATEC: CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN",
            "TABRECEITA: CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN",
            "ARQ_AUX: CODIGO, DADOS, NOMEARQ",
        };
        // Splits one entry: section(':', 0, 0) is the table name and section(':', 1) everything
        // after the first colon, trimmed. The row is named "<database> <table>", e.g. "pcasp
        // TABCATEC", so the two TABCATEC rows stay distinct.
        auto linha = [](const char *banco, const char *texto) {
            const QString t = QString::fromLatin1(texto);
            const QString tabela = t.section(u':', 0, 0);
            QTest::addRow("%s %s", banco, qPrintable(tabela))
                << QString::fromLatin1(banco) << tabela << t.section(u':', 1).trimmed();
        };
        for (const char *t : ano)
            linha("ano", t);
        for (const char *t : pcasp)
            linha("pcasp", t);
    }

    // Reads the table's column names from the Firebird system table RDB$RELATION_FIELDS, then
    // reports which listed columns are missing. It checks only that names exist, not their types.
    void colunas()
    {
        QFETCH(QString, banco);
        QFETCH(QString, tabela);
        QFETCH(QString, colunas);
        // System-table names are fixed-width CHAR and come back padded with blanks, so TRIM is
        // needed for the names to match the set lookups. The table name is bound as positional
        // parameter 0, and the comparison is exact, so table names must be given in upper case as
        // Firebird stores them.
        Consulta c(this->banco(banco),
                   QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"));
        c.parametro(0, tabela);
        c.abre();
        QSet<QString> existentes;
        while (c.proximo())
            existentes.insert(c.texto(0));
        // A table that is absent returns no rows. Without this check every listed column would be
        // reported missing under a less helpful message.
        QVERIFY2(!existentes.isEmpty(), "tabela inexistente");
        QStringList faltam;
        // SkipEmptyParts makes the empty list of "LOGO: " yield no columns, and trimming each
        // piece drops the blanks that follow the commas.
        for (const QString &coluna : colunas.split(u',', Qt::SkipEmptyParts))
            if (!existentes.contains(coluna.trimmed()))
                faltam << coluna.trimmed();
        // The failure message is the missing column names joined by spaces, so one failing row
        // reports all of its gaps at once.
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(u' ')));
    }

    // The procedures and views answer with the columns the program uses, and
    // statements as the program writes them run on the schema (quoted codes
    // against numeric columns, dates in both literal forms, text blobs).
    void consultas_data()
    {
        // One column only, the statement text. The rows are written the way the program writes
        // them: mixed date literals (MM/DD/YYYY and DD.MM.YYYY), lower-case SQL, numeric codes
        // compared with quoted strings.
        QTest::addColumn<QString>("sql");
        // CALCULA_APAGAR takes a single date and is asked for every output column the program
        // reads.
        QTest::newRow("CALCULA_APAGAR") << "SELECT PKEMP, FICHA, CODIF, VADEM, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR('01.01.2015')";
        // Date literals in MM/DD/YYYY form, with the procedure joined back to DESPES and DESDIS by
        // PKEMP and FICHA.
        QTest::newRow("CALCULA_SITUACAO")
            << "SELECT A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE,SUM(A.VADEM)V,SUM(A.VALIQ)L,SUM(A.VAPAG)P "
               "FROM CALCULA_SITUACAO('12/31/2015')A INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP "
               "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE A.DATAE>='01/01/2015' AND DESDIS.EXTRA='N' "
               "GROUP BY A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE ORDER BY DESPES.NEMPG";
        // The same procedure with the dotted date form, filtering on its TPEM column and joining
        // by its LANC-level FICHA.
        QTest::newRow("CALCULA_SITUACAO por movimento")
            << "SELECT C.LANC, C.NEMPG, C.FICHA, C.NUMSUB, C.TPEM, C.CODIF, C.DATAE, C.ELEMENTO, C.VADEM, C.VALIQ, C.VAPAG "
               "FROM CALCULA_SITUACAO('31.12.2015') C LEFT JOIN DESFOR DF ON DF.CODIF = C.CODIF "
               "LEFT JOIN DESPES DP ON DP.PKEMP = C.PKEMP LEFT JOIN DESDIS DD ON DD.FICHA = C.FICHA "
               "WHERE DP.DATAE >= '01.01.2015' AND C.TPEM <> 'EX' ORDER BY DD.EMPRESA, C.NEMPG, C.FICHA, C.NUMSUB";
        // A correlated subquery on VIEWLIQ inside the select list, and a LIKE on a BALCO prefix.
        QTest::newRow("CALCULA_SITUACAO_COM_ANULACAO")
            << "SELECT A.PKEMP, A.FICHA, A.CODIF, A.VAPAG, A.VAPAGANULA, A.VADEMANULA, "
               "(SELECT FIRST 1 L.DATAE FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP) AS DATALIQ "
               "FROM CALCULA_SITUACAO_COM_ANULACAO('31.12.2015') A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "WHERE (B.BALCO LIKE '3211%')";
        // RECEITA_NIVEL with a period: all seven levels, their names, the budget columns and the
        // MES/ATUAL amounts.
        QTest::newRow("RECEITA_NIVEL")
            << "SELECT A.FICHA, A.N1, A.N2, A.N3, A.N4, A.N5, A.N6, A.N7, A.NOME1, A.NOME2, A.NOME3, A.NOME4, "
               "A.NOME5, A.NOME6, A.NOME7, A.ORCADA_INICIAL, A.ORCADA_ATUAL, A.MES, A.ATUAL "
               "FROM RECEITA_NIVEL('01.03.2015','31.03.2015') A INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA "
               "WHERE N7 IS NOT NULL AND RECDIS.VINGRUPO='001'";
        // Groups by position (GROUP BY 1,2) over a SUBSTRING of a level that may be null, hence
        // the COALESCE to an empty string.
        QTest::newRow("RECEITA_NIVEL previsão")
            << "SELECT DISTINCT SUBSTRING(COALESCE(A.N7,'') FROM 1 FOR 13) AS CODRE, E.CODAUDESP, "
               "SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR FROM RECEITA_NIVEL('01.01.2015','31.01.2015') A "
               "INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
               "WHERE (COALESCE(A.N7,'') <> '') AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) "
               "AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') GROUP BY 1,2";
        // VIEWVAPAG_ORDPG is a selectable procedure with a period. Its ORDPG feeds a correlated
        // lookup into CHEQORD, and EXTRACT(DAY) serves as the first sort key.
        QTest::newRow("VIEWVAPAG_ORDPG")
            << "SELECT EXTRACT(DAY FROM VW.DTPAG) DIA, VW.NEMPG, DP.DATAE, DD.CATEC, DD.PROJATIV, DP.VENCI, VW.DTPAG, "
               "VW.CODIF, DF.NOME, VW.VAPAG, DP.SUBEM, DP.PROC, VW.NUMSUB, VW.FICHA, "
               "(SELECT FIRST 1 CONTA FROM CHEQORD WHERE CHEQORD.ORDPG=VW.ORDPG) AS CONTA "
               "FROM VIEWVAPAG_ORDPG('03/01/2015','03/31/2015') VW INNER JOIN DESPES DP ON DP.PKEMP=VW.PKEMP "
               "INNER JOIN DESDIS DD ON DD.FICHA=DP.FICHA LEFT JOIN DESFOR DF ON DF.CODIF=VW.CODIF ORDER BY 1,2";
        // All seven EXTRATO arguments in the program's order, with '%' wildcards for account and
        // bank and an empty seventh argument.
        QTest::newRow("EXTRATO")
            << "SELECT A.NLANC, A.CONTA, A.CHEQN, A.DATA, A.HISTO, A.DEBIT, A.CREDIT, A.SALDO, A.ORDPG, A.ORDCRE, "
               "A.NTRANSF, A.BANCO, A.BANCONOME, A.BALCO, A.RECUR, A.TIPO, A.TITCO, A.SALDOA, C.AGENCIA "
               "FROM EXTRATO('%','%','03/01/2015','03/31/2015','A','C','') A "
               "INNER JOIN DESCON C ON A.CONTA = C.CONTA WHERE C.BALCO NOT LIKE '3111%' ";
        // CONCILIA's GRUPO numbers are remapped by CASE. CAST to NUMERIC(14,2) removes rows whose
        // credit plus debit is zero.
        QTest::newRow("CONCILIA")
            << "SELECT DISTINCT A.CONTA, CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5' WHEN 3 THEN '3' "
               "WHEN 4 THEN '4' END AS GRUPO, A.NOME, A.DTLAN, A.CHEQN, (A.CREDI+A.DEBIT) AS VALOR, A.SALDO, B.BALCO, "
               "B.CLASSPI FROM CONCILIA('31.03.2015') A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
               "WHERE (NOT B.BALCO LIKE '3111%' OR B.BALCO IS NULL) AND A.DTLAN >= '01.03.2015' "
               "AND A.DTLAN <= '31.03.2015' AND (((A.GRUPO > 0) AND (A.GRUPO < 5)) "
               "AND (CAST((A.CREDI+A.DEBIT) AS NUMERIC(14,2)) <> 0)) ORDER BY A.CONTA, A.DTLAN, A.GRUPO DESC";
        // A self-join of VIEWLIQ through NUMSUBA, which links a reversal to the liquidation it
        // reverses.
        QTest::newRow("VIEWLIQ")
            << "SELECT B.CODLO AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, SUM(A.VADEM) AS VADEM "
               "FROM VIEWLIQ A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
               "LEFT JOIN VIEWLIQ Q ON Q.PKEMP = A.PKEMP AND Q.NUMSUBA = A.NUMSUB "
               "WHERE (A.DATAE >= '01.03.2015' AND A.DATAE <= '31.03.2015') "
               "GROUP BY B.CODLO, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU";
        // Lower-case names and an aggregate cast to NUMERIC(14,2). SQL identifiers are
        // case-insensitive here.
        QTest::newRow("VIEWVAPAG")
            << "select Cast(sum(a.vapag) as Numeric(14,2)) as valor from viewvapag a inner join desdis on "
               "desdis.ficha=a.ficha where a.dtpag>='03/01/2015' and a.dtpag<='03/31/2015' and desdis.extra='N'";
        // IE compared with a list of quoted codes, and UG compared with the quoted '1'.
        QTest::newRow("ledger totals")
            << "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>='01.03.2015' "
               "AND DATAE<='31.03.2015' AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') "
               "AND UG = '1'";
        // ITEM compared with a quoted '99999'. In the seed data this leaves out the 7,00 split row
        // of order 9.
        QTest::newRow("split totals")
            << "SELECT A.PKEMP, A.NEMPG, CAST(SUM(A.VALOR) AS NUMERIC(14,2)) FROM RATEIO_PAGAMENTO A "
               "WHERE A.DTLAN >= '01.03.2015' AND A.DTLAN <= '31.03.2015' AND A.ITEM <> '99999' GROUP BY 1, 2";
        // CODAUDESP is cast to INTEGER after COALESCE to '0', so a null code becomes 0 rather than
        // a conversion error.
        QTest::newRow("units of carried-over commitments")
            << "SELECT DISTINCT P.CODLO_ANT AS UNIDADE, SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS NOME, "
               "CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) AS CODAUDESP FROM CALCULA_APAGAR('01.03.2015') C "
               "INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
               "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0)";
        // PRODU is read as a text blob. SUBSTRING then CAST to VARCHAR(250) turns it into a string
        // that UPPER and LIKE accept.
        QTest::newRow("personnel rows")
            << "SELECT SUM(H.VADEM) VADEM FROM DESPES H INNER JOIN DESDIS ON DESDIS.FICHA=H.FICHA "
               "WHERE EXTRACT(MONTH FROM H.DATAE)=3 AND DESDIS.PODER<>'01' AND "
               "((H.CATEC LIKE '3.1.__.%' AND H.CATEC NOT LIKE '3.1.__.11%') OR "
               "(UPPER(CAST(SUBSTRING(PRODU FROM 1 FOR 250) AS VARCHAR(250))) LIKE '%PASEP%' AND H.ELEMENTO=47))";
        // Several joins to TABEMPRESA and DESCON, a CASE on TIPO and the sign of VALOR, and string
        // concatenation of the two VIN codes.
        QTest::newRow("transfers")
            << "SELECT D.CODAUDESP AS ENT_BENEF, O.CODAUDESP AS ENT_TRANSF, CASE WHEN O.TIPO = 2 THEN '1' "
               "WHEN T.VALOR < 0 THEN '4' ELSE '5' END AS TIPO, (C.VINGRUPO||C.VINCODIGO) AS VINCODIGO_TCE, "
               "SUM(T.VALOR) AS VALOR FROM TRANSFENTIDADE T INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
               "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO INNER JOIN DESCON C ON C.CONTA = T.CONTADESTINO "
               "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
               "WHERE D.CODAUDESP = 1 AND (D.CODAUDESP <> O.CODAUDESP) GROUP BY 1, 2, 3, 4";
        // Unqualified columns over joins: each must belong to one table only.
        QTest::newRow("appropriations with names")
            << "SELECT dd.ficha, cfpro, dd.catec, c.nome, a.nome FROM desdis dd LEFT JOIN tabcatec c ON c.catec = dd.catec "
               "LEFT JOIN tabprojativ pa ON pa.projativ = dd.projativ LEFT JOIN tabunidade u ON u.codlo = dd.codlo "
               "LEFT JOIN taborgao o ON o.poder = dd.poder AND o.orgao = dd.orgao LEFT JOIN tabpoder p ON p.poder = dd.poder "
               "LEFT JOIN tabacao a ON a.acao = dd.acao AND a.projativ = dd.projativ "
               "WHERE (not cfpro is null) or (not cfpro='')";
        // CODRE and TIPO are unqualified over a join of RECEIT and RECDIS, so each must exist in
        // only one of the two tables or the statement fails as ambiguous.
        QTest::newRow("revenue by code and kind")
            << "SELECT SUM(VAREC) VADEM FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
               "WHERE EXTRACT(MONTH FROM DTLAN)=3 AND (CODRE LIKE '1210.29.07%' OR (CODRE LIKE '12%' AND TIPO='CS'))";
        // DATAE and VADEM are unqualified across DESPES and DESDIS, and MM/DD/YYYY literals are
        // used.
        QTest::newRow("expense of the fund")
            << "select sum(vadem) as Total from despes  left join desdis on desdis.ficha=despes.ficha  where "
               "(desdis.catec like '3.1.90.01%') and datae>='03/01/2015' and datae<='03/31/2015' and desdis.tipo='PR'";
        // A SUBSTRING over CODLO is used as a join key, with an IN subquery filtering on PODER.
        QTest::newRow("managers with agents")
            << "SELECT O.UNIDADE, A.CPF, O.DTINI AS DATA, '1' AS TIPO FROM TCEPI_ORDENADOR O "
               "INNER JOIN TCEPI_AGENTEPOLITICO A ON O.CODIGO_AG = A.CODIGO "
               "LEFT JOIN TABUNIDADE T ON SUBSTRING(T.CODLO FROM 2 FOR 5) = O.UNIDADE "
               "WHERE EXTRACT(MONTH FROM O.DTINI) = 3 AND O.UNIDADE IN (SELECT CODLO FROM TABUNIDADE WHERE PODER <> 99)";
    }

    // No value is compared. A row passes when the statement prepares and every row fetches, which
    // proves the named objects, columns and literal forms are accepted. The empty loop body exists
    // only to drive the fetch to the end.
    void consultas()
    {
        QFETCH(QString, sql);
        Consulta c(m_ano, sql);
        c.abre();
        while (c.proximo()) {
        }
    }

    // What stands payable at the end of a day, processed (liquidated, not
    // paid) and not processed (committed, not liquidated).
    void calculaApagar_data()
    {
        // A date in DD.MM.YYYY form, a PKEMP, and three expected amounts as two-decimal text.
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("pkemp");
        QTest::addColumn<QString>("vadem"); // empty: the commitment is not payable
        QTest::addColumn<QString>("processado");
        QTest::addColumn<QString>("naoProcessado");
        // Commitment 1 is dated 10.02.2015, so a day earlier CALCULA_APAGAR must return no row for
        // it.
        QTest::newRow("before the commitment") << "09.02.2015" << 1 << "" << "" << "";
        QTest::newRow("on the day it is made") << "10.02.2015" << 1 << "1000.00" << "0.00" << "1000.00";
        // 1000,00 plus the reinforcement of 200,00 (PKEMP 2) minus the annulment of 100,00 (PKEMP
        // 3) gives 1100,00. Both are in the commitment's name, and none of it is liquidated yet.
        QTest::newRow("reinforced and annulled") << "28.02.2015" << 1 << "1100.00" << "0.00" << "1100.00";
        // The 600,00 sub-commitment dated 05.03 counts on its own day. The 400,00 payment is dated
        // 10.03 and is still ahead, so 600,00 is processed and 1100 − 600 = 500,00 is not.
        QTest::newRow("part liquidated") << "05.03.2015" << 1 << "1100.00" << "600.00" << "500.00";
        // After the payment of 400,00 on 10.03, the processed part is 600 − 400 = 200,00. VADEM
        // stays 1100,00, because payments do not lower it.
        QTest::newRow("part paid") << "31.03.2015" << 1 << "1100.00" << "200.00" << "500.00";
        // The second liquidation of 300,00 on 15.04 moves money from not processed to processed:
        // 500 − 300 = 200,00 left and 200 + 300 = 500,00 processed.
        QTest::newRow("second liquidation") << "30.04.2015" << 1 << "1100.00" << "500.00" << "200.00";
        // The −300,00 reversal on 05.05 undoes the second liquidation, returning to 200,00
        // processed and 500,00 not processed.
        QTest::newRow("liquidation reversed") << "31.05.2015" << 1 << "1100.00" << "200.00" << "500.00";
        QTest::newRow("whole, not liquidated") << "01.03.2015" << 4 << "500.00" << "0.00" << "500.00";
        QTest::newRow("whole, liquidated") << "19.03.2015" << 4 << "500.00" << "500.00" << "0.00";
        // Commitment 4 is paid in full (500,00 on 20.03), so nothing stands payable and no row is
        // expected.
        QTest::newRow("whole, paid") << "20.03.2015" << 4 << "" << "" << "";
        // The 2014 commitment of 800,00 was liquidated on 20.11.2014 and had 300,00 paid on
        // 15.12.2014, so 800 − 300 = 500,00 is processed at the opening. Nothing of it is
        // unliquidated.
        QTest::newRow("carried over at the opening") << "01.01.2015" << 5 << "800.00" << "500.00" << "0.00";
        // The annulment of 100,00 (PKEMP 6, pointing at 5) lowers VADEM to 700,00. Payments total
        // 300 + 200 − 50 = 450,00, so 700 − 450 = 250,00 remains processed.
        QTest::newRow("carried over, paid and annulled") << "31.12.2015" << 5 << "700.00" << "250.00" << "0.00";
    }

    // The date is bound as a QDate parsed from the row's DD.MM.YYYY text, and the PKEMP as an
    // integer, both through named parameters. An empty expected VADEM means the query must produce
    // no row at all. Otherwise exactly one row must come back.
    void calculaApagar()
    {
        QFETCH(QString, data);
        QFETCH(int, pkemp);
        QFETCH(QString, vadem);
        QFETCH(QString, processado);
        QFETCH(QString, naoProcessado);
        Consulta c(m_ano, QStringLiteral("SELECT PKEMP, VADEM, PROCESSADO, NPROCESSADO, FICHA, CODIF "
                                         "FROM CALCULA_APAGAR(:DATA) WHERE PKEMP = :PKEMP"));
        c.parametro(QStringLiteral("DATA"), QDate::fromString(data, QStringLiteral("dd.MM.yyyy")));
        c.parametro(QStringLiteral("PKEMP"), pkemp);
        c.abre();
        if (vadem.isEmpty()) {
            QVERIFY(!c.proximo());
            return;
        }
        QVERIFY(c.proximo());
        QCOMPARE(c.moeda("VADEM").texto(2), vadem);
        QCOMPARE(c.moeda("PROCESSADO").texto(2), processado);
        QCOMPARE(c.moeda("NPROCESSADO").texto(2), naoProcessado);
        // Commitment 5 was seeded on sheet 20 and the others on sheet 10, which checks that FICHA
        // is carried through from DESPES.
        QCOMPARE(c.inteiro("FICHA"), pkemp == 5 ? 20 : 10);
        QVERIFY(!c.proximo());
    }

    // The movements of a commitment, each in the commitment's name.
    void calculaSituacao()
    {
        // Groups the movements of commitment 1 by kind. Because the annulment and the
        // reinforcement rows carry their own NEMPG (103, 102) in DESPES, MIN and MAX of NEMPG both
        // being 101 shows that every movement is reported under the commitment's number.
        Consulta c(m_ano, QStringLiteral("SELECT LANC, COUNT(*), SUM(VADEM), SUM(VALIQ), SUM(VAPAG), MIN(NEMPG), MAX(NEMPG) "
                                         "FROM CALCULA_SITUACAO('31.12.2015') WHERE PKEMP = 1 GROUP BY LANC ORDER BY LANC"));
        c.abre();
        QStringList linhas;
        while (c.proximo())
            linhas << QStringLiteral("%1 %2 %3 %4 %5 %6-%7")
                          .arg(c.texto(0))
                          .arg(c.inteiro(1))
                          .arg(c.moeda(2).texto(2), c.moeda(3).texto(2), c.moeda(4).texto(2))
                          .arg(c.inteiro(5))
                          .arg(c.inteiro(6));
        // EMPENHO has 2 rows, 1000 + 200 = 1200,00, since the reinforcement counts as a
        // commitment. LIQUIDACAO has 3 rows, 600 + 300 − 300 = 600,00. The single annulment is
        // −100,00 and the single payment is 400,00. The LANC text carries non-ASCII letters, so it
        // is built from UTF-8.
        const QStringList esperado{
            QString::fromUtf8("ANULAÇÃO 1 -100.00 0.00 0.00 101-101"),
            QStringLiteral("EMPENHO 2 1200.00 0.00 0.00 101-101"),
            QStringLiteral("LIQUIDACAO 3 0.00 600.00 0.00 101-101"),
            QStringLiteral("PAGAMENTO 1 0.00 0.00 400.00 101-101"),
        };
        QCOMPARE(linhas, esperado);
        // As at an earlier day only the movements up to it.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CALCULA_SITUACAO('09.03.2015') WHERE PKEMP = 1")),
                 QStringLiteral("4"));
    }

    // A carried-over commitment: only the year's payments, reversals and
    // annulments count.
    void calculaSituacaoComAnulacao()
    {
        // Rows are expected for commitments 1, 4 and 5 only. The reinforcement, annulment and
        // PKEMP-6 rows do not appear on their own, and the list is sorted so the comparison is
        // stable.
        Consulta c(m_ano, QStringLiteral("SELECT PKEMP, FICHA, VAPAG, VAPAGANULA, VADEMANULA "
                                         "FROM CALCULA_SITUACAO_COM_ANULACAO('31.12.2015') ORDER BY PKEMP"));
        c.abre();
        QStringList linhas;
        while (c.proximo())
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(c.inteiro(0))
                          .arg(c.inteiro(1))
                          .arg(c.moeda(2).texto(2), c.moeda(3).texto(2), c.moeda(4).texto(2));
        // For commitment 5, VAPAG is only the 200,00 paid in 2015; the 300,00 of 2014 is left out.
        // The −50,00 goes to VAPAGANULA, and the −100,00 annulment of 30.06 goes to VADEMANULA.
        const QStringList esperado{
            QStringLiteral("1 10 400.00 0.00 -100.00"),
            QStringLiteral("4 10 500.00 0.00 0.00"),
            QStringLiteral("5 20 200.00 -50.00 -100.00"),
        };
        QCOMPARE(linhas, esperado);
        // By 31.01.2015 none of the seeded commitments has a movement in the year: the first is
        // commitment 1 on 10.02, and commitment 5's first 2015 payment is on 10.03. An empty
        // result is therefore expected.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CALCULA_SITUACAO_COM_ANULACAO('31.01.2015')")),
                 QStringLiteral("0"));
    }

    // Revenue of a period and of the year up to its end, budget sheets only.
    void receitaNivel_data()
    {
        // Sheet 1 receipts in 2015 are 100 (15.01), 200 (01.03), −30 (20.03), 50 (31.03) and 70
        // (01.04). The 9999 dated 31.12.2014 never counts. MES sums the period and ATUAL sums from
        // 1 January up to the period's end.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("atual");
        QTest::newRow("January") << "01.01.2015" << "31.01.2015" << "100.00" << "100.00";
        // The only January receipt is on the 15th, so starting the period on the 2nd still yields
        // 100,00.
        QTest::newRow("January from the 2nd") << "02.01.2015" << "31.01.2015" << "100.00" << "100.00";
        // No receipt falls in February, yet ATUAL still carries January's 100,00, since it does
        // not start at inicio.
        QTest::newRow("February, nothing") << "01.02.2015" << "28.02.2015" << "0.00" << "100.00";
        // 200 − 30 + 50 = 220,00 in the month, with the annulment netted, and 100 + 220 = 320,00
        // for the year.
        QTest::newRow("March, with an annulment") << "01.03.2015" << "31.03.2015" << "220.00" << "320.00";
        // 70,00 in April, and 320 + 70 = 390,00 up to its end.
        QTest::newRow("April") << "01.04.2015" << "30.04.2015" << "70.00" << "390.00";
        // When the period starts on 1 January, MES and ATUAL cover the same days and must agree at
        // 320,00.
        QTest::newRow("first quarter") << "01.01.2015" << "31.03.2015" << "320.00" << "320.00";
    }

    // The dates are pasted into the SQL as DD.MM.YYYY literals rather than bound. Both budget
    // columns equal sheet 1's TOTOR of 5000,00, because no budget change is seeded.
    void receitaNivel()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, mes);
        QFETCH(QString, atual);
        Consulta c(m_ano, QStringLiteral("SELECT FICHA, MES, ATUAL, ORCADA_INICIAL, ORCADA_ATUAL FROM RECEITA_NIVEL('%1', '%2') "
                                         "ORDER BY FICHA").arg(inicio, fim));
        c.abre();
        QVERIFY(c.proximo());
        QCOMPARE(c.inteiro("FICHA"), 1);
        QCOMPARE(c.moeda("MES").texto(2), mes);
        QCOMPARE(c.moeda("ATUAL").texto(2), atual);
        QCOMPARE(c.moeda("ORCADA_INICIAL").texto(2), QStringLiteral("5000.00"));
        QCOMPARE(c.moeda("ORCADA_ATUAL").texto(2), QStringLiteral("5000.00"));
        // Sheet 2 has a budget but no receipts and must still appear. Sheet 3 is extra-budgetary
        // (EXTRA 'S'), and its 500,00 receipt must not produce a row.
        QVERIFY(c.proximo());
        QCOMPARE(c.inteiro("FICHA"), 2);
        QVERIFY(!c.proximo()); // the extra-budgetary sheet is not budget revenue
    }

    // The synthetic codes of a revenue code, level by level, and their names.
    void niveisDaReceita_data()
    {
        // niveis holds N1 to N7 and nomes holds NOME1 to NOME7, each joined with '|'. Names exist
        // only for codes seeded in RECTAB, so 1110.00.00.00 and 1112.00.00.00 have empty names.
        QTest::addColumn<int>("ficha");
        QTest::addColumn<QString>("niveis");
        QTest::addColumn<QString>("nomes");
        QTest::newRow("1112.02.00.00")
            << 1
            << "1000.00.00.00|1100.00.00.00|1110.00.00.00|1112.00.00.00|1112.02.00.00|1112.02.00.00|1112.02.00.00"
            << QString::fromUtf8("RECEITAS CORRENTES|RECEITA TRIBUTÁRIA|||"
                                 "Imposto s/ a Propriedade Predial e Territorial Urbana|"
                                 "Imposto s/ a Propriedade Predial e Territorial Urbana|"
                                 "Imposto s/ a Propriedade Predial e Territorial Urbana");
        // Code 1325.00.00.00 has 00 in its second group, so level 5 is empty. RECTAB holds no
        // entry on its path except 1000.00.00.00, which leaves every name but the first empty.
        QTest::newRow("1325.00.00.00, no paragraph")
            << 2 << "1000.00.00.00|1300.00.00.00|1320.00.00.00|1325.00.00.00||1325.00.00.00|1325.00.00.00"
            << "RECEITAS CORRENTES||||||";
    }

    // Reads the 14 level columns of one sheet by position: 0 to 6 for codes and 7 to 13 for names.
    void niveisDaReceita()
    {
        QFETCH(int, ficha);
        QFETCH(QString, niveis);
        QFETCH(QString, nomes);
        Consulta c(m_ano, QStringLiteral("SELECT N1, N2, N3, N4, N5, N6, N7, NOME1, NOME2, NOME3, NOME4, NOME5, NOME6, NOME7 "
                                         "FROM RECEITA_NIVEL('01.01.2015', '31.12.2015') WHERE FICHA = ?"));
        c.parametro(0, ficha);
        c.abre();
        QVERIFY(c.proximo());
        QStringList n, m;
        for (int i = 0; i < 7; ++i) {
            n << c.texto(i);
            m << c.texto(7 + i);
        }
        // A null level comes out of texto as an empty piece of the joined string, so the join
        // cannot tell null from empty. The nulo check below does that.
        QCOMPARE(n.join(u'|'), niveis);
        QCOMPARE(m.join(u'|'), nomes);
        QVERIFY(c.nulo(4) == niveis.split(u'|').at(4).isEmpty()); // an unreached level is null, not empty
    }

    // The liquidation and payment views over whole commitments and
    // sub-commitments, and the payments with their orders.
    void liquidacoesEPagamentos_data()
    {
        // Each row is a single-value query and the text it must return.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        // In March, sub-commitment 1 was liquidated for 600,00 on 05.03 and commitment 4 for
        // 500,00 on 02.03, giving 1100,00.
        QTest::newRow("liquidated in March")
            << "SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN '01.03.2015' AND '31.03.2015'" << "1100.00";
        // 600 + 300 − 300 + 500, plus the −100,00 annulment liquidated on 30.06, gives 1000,00.
        // Commitment 5's 800,00 dates from 2014 and falls outside.
        QTest::newRow("liquidated in the year")
            << "SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN '01.01.2015' AND '31.12.2015'" << "1000.00";
        // The −300,00 sub-commitment (NUMSUB 3) names NUMSUBA 2, the liquidation it reverses.
        QTest::newRow("reversal points to the liquidation")
            << "SELECT NUMSUBA FROM VIEWLIQ WHERE VADEM < 0 AND PKEMP = 1" << "2";
        // The 800,00 of commitment 5 plus the −100,00 annulment (PKEMP 6, PKEMPA 5) gives 700,00.
        // This shows the view reports the annulment under the commitment it annuls.
        QTest::newRow("annulled liquidation counts for its commitment")
            << "SELECT SUM(VADEM) FROM VIEWLIQ WHERE PKEMP = 5" << "700.00";
        // On sheet 10, 400,00 was paid on 10.03 and 500,00 on 20.03, giving 900,00.
        QTest::newRow("paid in March, sheet 10")
            << "SELECT SUM(VAPAG) FROM VIEWVAPAG WHERE FICHA = 10 AND DTPAG BETWEEN '01.03.2015' AND '31.03.2015'"
            << "900.00";
        // Sheet 20's 2015 payments are 200 − 50 = 150,00. The 300,00 of 15.12.2014 is filtered out
        // by date.
        QTest::newRow("paid in the year, sheet 20")
            << "SELECT SUM(VAPAG) FROM VIEWVAPAG WHERE FICHA = 20 AND DTPAG >= '01.01.2015'" << "150.00";
        // LIST over a subquery ordered by ORDPG makes the concatenated output order-stable. Order
        // 9 pays 400,00 to sub-commitment 1 of commitment 101, and order 11 pays 500,00 to the
        // whole commitment 104, which has sub-commitment 0.
        QTest::newRow("orders of March")
            << "SELECT LIST(ORDPG || '/' || NEMPG || '/' || NUMSUB || '=' || VAPAG, ' ') "
               "FROM (SELECT * FROM VIEWVAPAG_ORDPG('01.03.2015', '31.03.2015') ORDER BY ORDPG)"
            << "9/101/1=400.00 11/104/0=500.00";
    }

    // The comparison is on text, so the scale matters: 1100.00 matches but 1100 would not.
    void liquidacoesEPagamentos()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        QCOMPARE(valor(sql), esperado);
    }

    // The bank statement: opening balance, running balance, order of the
    // movements and the discount entries.
    void extrato_data()
    {
        // ordem selects the sort ('C' by cheque, 'V' by amount). A 'D' in desconto leaves out
        // discount entries. linhas lists NLANC:running balance in output order.
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("linhas");
        // The opening balance is 1000,00. Then 200 (cheque 000123) gives 800, 50 (000124) gives
        // 750, the 30,00 discount gives 720, and the 50,00 credit gives 770,00.
        QTest::newRow("by cheque") << "C" << "" << "2:800.00 3:750.00 4:720.00 5:770.00";
        // The two debits of 05.03 swap when sorted by amount: 50,00 first (1000 − 50 = 950), then
        // 200,00 (750). The rest is unchanged.
        QTest::newRow("by amount") << "V" << "" << "3:950.00 2:750.00 4:720.00 5:770.00";
        // Without the 30,00 discount (register 4), the balance goes 800 and 750, then the 50,00
        // credit brings it to 800,00.
        QTest::newRow("without discounts") << "C" << "D" << "2:800.00 3:750.00 5:800.00";
    }

    // The account pattern '123%' matches the seeded account 12345-6, and the dates use MM/DD/YYYY.
    // Every row must repeat the opening balance of 1000,00, the bank name found through
    // DESCON.BANCO and the account title found through DESCON.BALCO in CONPLA.
    void extrato()
    {
        QFETCH(QString, ordem);
        QFETCH(QString, desconto);
        QFETCH(QString, linhas);
        Consulta c(m_ano, QStringLiteral("SELECT NLANC, SALDO, SALDOA, BANCONOME, TITCO, CHEQN FROM "
                                         "EXTRATO('123%', '%', '03/01/2015', '03/31/2015', 'A', '%1', '%2')")
                              .arg(ordem, desconto));
        c.abre();
        QStringList obtidas;
        while (c.proximo()) {
            obtidas << QStringLiteral("%1:%2").arg(c.inteiro("NLANC")).arg(c.moeda("SALDO").texto(2));
            QCOMPARE(c.moeda("SALDOA").texto(2), QStringLiteral("1000.00"));
            QCOMPARE(c.texto("BANCONOME"), QStringLiteral("Banco do Brasil S.A."));
            QCOMPARE(c.texto("TITCO"), QStringLiteral("BANCOS CONTA MOVIMENTO"));
        }
        QCOMPARE(obtidas.join(u' '), linhas);
        // No account starts with 9, so the statement must be empty even over the whole year. This
        // time the dates use DD.MM.YYYY.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM EXTRATO('9%', '%', '01.01.2015', '31.12.2015', 'A', 'C', '')")),
                 QStringLiteral("0"));
    }

    // The reconciliation from the book balance to the bank's, with the items
    // open at the day.
    void concilia_data()
    {
        // Each line is GRUPO CREDI DEBIT SALDO, joined with '|'. The expected order, book balance
        // (group 0) first, is the order CONCILIA returns, since the query has no ORDER BY.
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("linhas");
        // The book balance at 31.03 is the statement's 770,00. The uncompensated cheque of 200,00
        // adds to 970,00, and the 12,34 yield, open until 02.04, adds to 982,34. The 50,00 deposit
        // closed on 15.03 and does not appear.
        QTest::newRow("end of March") << "31.03.2015"
                                      << QString::fromUtf8("0 0.00 0.00 770.00|3 200.00 0.00 970.00|1 12.34 0.00 982.34");
        // By 30.04 the yield has closed but the cheque, which has no DTBAIXA, remains open. The
        // 5,00 fee of 10.04 is a debit, so 970 − 5 = 965,00.
        QTest::newRow("end of April") << "30.04.2015" << "0 0.00 0.00 770.00|3 200.00 0.00 970.00|2 0.00 5.00 965.00";
        // On 04.03 no movement after the opening has happened and no item is open yet, so only the
        // 1000,00 book balance remains.
        QTest::newRow("before any item") << "04.03.2015" << "0 0.00 0.00 1000.00";
    }

    // The date is pasted into the SQL, and the result is restricted to the seeded account.
    void concilia()
    {
        QFETCH(QString, data);
        QFETCH(QString, linhas);
        Consulta c(m_ano, QStringLiteral("SELECT GRUPO, CREDI, DEBIT, SALDO FROM CONCILIA('%1') WHERE CONTA = '12345-6'").arg(data));
        c.abre();
        QStringList obtidas;
        while (c.proximo())
            obtidas << QStringLiteral("%1 %2 %3 %4")
                           .arg(c.inteiro(0))
                           .arg(c.moeda(1).texto(2), c.moeda(2).texto(2), c.moeda(3).texto(2));
        QCOMPARE(obtidas.join(u'|'), linhas);
    }

    // The registers post new rows with code 0 and the database gives the
    // code, staying above codes typed in by hand.
    void codigoDosCadastros_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("agents") << "TCEPI_AGENTEPOLITICO";
        QTest::newRow("authorisers") << "TCEPI_ORDENADOR";
        QTest::newRow("managers") << "TCEPI_GESTOR";
        QTest::newRow("technicians") << "TCEPI_RESPOSANVEL";
    }

    // These inserts write into the shared year database, and the seed script puts nothing in these
    // tables, so each starts empty. A 0 gets 1. The typed 7 is kept. The next 0 gets 8, above it.
    // NULL gets 9. Hence "1 7 8 9".
    void codigoDosCadastros()
    {
        QFETCH(QString, tabela);
        const QString insere = QStringLiteral("INSERT INTO %1 (CODIGO) VALUES (%2)");
        m_ano.executa(insere.arg(tabela, QStringLiteral("0")));
        m_ano.executa(insere.arg(tabela, QStringLiteral("7")));
        m_ano.executa(insere.arg(tabela, QStringLiteral("0")));
        m_ano.executa(insere.arg(tabela, QStringLiteral("NULL")));
        QCOMPARE(valor(QStringLiteral("SELECT LIST(CODIGO, ' ') FROM (SELECT CODIGO FROM %1 ORDER BY CODIGO)").arg(tabela)),
                 QStringLiteral("1 7 8 9"));
    }

    // The year's database with the named columns alone: the same tables,
    // procedures and views, without the columns marked as the stand-in's own.
    void colunasNomeadas()
    {
        // A local connection to a third database under NOMEADO, built as AnoNomeado. It shares
        // nothing with m_ano and goes away when the slot returns.
        ConexaoFirebird nomeado;
        abre(nomeado, BancoContabil::AnoNomeado, m_pasta.filePath(QStringLiteral("NOMEADO/VORA2015.FDB")));
        // Lists every column of every user table as "TABLE.COLUMN". RDB$SYSTEM_FLAG is 0 or null
        // for user relations, so the COALESCE keeps rows whose flag is null.
        const auto colunas = [](ConexaoFirebird &c) {
            Consulta q(c, QStringLiteral("SELECT TRIM(F.RDB$RELATION_NAME) || '.' || TRIM(F.RDB$FIELD_NAME) "
                                         "FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
                                         "F.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
            q.abre();
            QSet<QString> r;
            while (q.proximo())
                r.insert(q.texto(0));
            return r;
        };
        const QSet<QString> todas = colunas(m_ano);
        const QSet<QString> nomeadas = colunas(nomeado);
        // The named database must add no table or column that the full year database lacks.
        QVERIFY((nomeadas - todas).isEmpty());
        // QSet has no order, so the difference is sorted before it is compared as one string.
        QStringList proprias = (todas - nomeadas).values();
        proprias.sort();
        // Exactly these ten key columns may be missing from the named database; any other
        // difference fails.
        QCOMPARE(proprias.join(u' '),
                 QStringLiteral("CONDIA.ID CONDIA_TCE.ID CONPLA_VORA.ID DESALD.ID DESORC.ID PPA_CADASTRO.ID PREREC.ID "
                                "RATEIO_PAGAMENTO.ID_RATEIO RECEIT.ID TRANSFENTIDADE.ID"));
        // Rows go in without the keys.
        nomeado.executa(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '02.01.2015', 10)"));
        // Both inserts leave out the key columns listed above, and they must still succeed on the
        // named database.
        nomeado.executa(QStringLiteral("INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO) VALUES (1, '02.01.2015', 1, '1')"));
        // The named database was never seeded, so the count is only the row inserted just above.
        Consulta q(nomeado, QStringLiteral("SELECT COUNT(*) FROM RECEIT"));
        q.abre();
        QVERIFY(q.proximo());
        QCOMPARE(q.inteiro(0), 1);
    }

    // The definitions database lists the 27 states in order; Pernambuco keeps
    // its own chart of accounts.
    void estados()
    {
        // Reads the state list of the definitions database in order, remembering PE's
        // UTILIZA_PLANO_PADRAO flag. If no PE row exists, planoPe stays empty and the last compare
        // fails.
        Consulta c(m_pcasp, QStringLiteral("SELECT UF, UTILIZA_PLANO_PADRAO FROM ESTADOS_PCASP ORDER BY UF"));
        c.abre();
        QStringList ufs;
        QString planoPe;
        while (c.proximo()) {
            ufs << c.texto(0);
            if (c.texto(0) == QLatin1String("PE"))
                planoPe = c.texto(1);
        }
        // The 27 state codes in alphabetical order, so both a missing and an extra state fail.
        QCOMPARE(ufs.join(u' '), QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC "
                                                "SE SP TO"));
        QCOMPARE(planoPe, QStringLiteral("N"));
    }
};

// Supplies a main() that runs the slots with a QCoreApplication and no GUI. The .moc include below
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TesteEsquema)
#include "tst_esquema.moc"
