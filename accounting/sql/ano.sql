-- Schema of the year database (VORA<year>.FDB). The previous year's database
-- has the same schema. The database is created WIN1252 by the program that
-- runs this script; every text column takes that character set.
--
-- Conventions of the accounting system kept here:
--   * amounts are NUMERIC(18,2), zero by default;
--   * 'S'/'N' flags are CHAR(1);
--   * DT_INSERIR is the day a row entered the database (today by default):
--     the SAGRES export sends in each month only the rows inserted in it;
--   * codes are texts of the widths the accounting system gives them: budget
--     unit CODLO (7: branch 2, organ 2, unit 3), funding source VINGRUPO and
--     VINCODIGO (3 each), old chart account BALCO (6), PCASP account (21),
--     economic category CATEC ("C.G.MM.EE.DD"), revenue code CODRE
--     ("dddd.dd.dd.dd");
--   * tables without a natural key carry a surrogate ID that a trigger fills
--     from a generator when the row is inserted without one.
--
-- A line ending in "-- proprio" is this stand-in's own: a key, a constraint or
-- a trigger that the accounting system's real databases need not have. The
-- module never names such a column; the tests build a second year database
-- without these lines and run the export on it.

-- ---------------------------------------------------------------------------
-- Client record, entities and registers of the budget
-- ---------------------------------------------------------------------------

-- The municipality's client record: one row. MEXER is the financial year,
-- EMPRESA the client's own entity, EST its state; PRE/PREN, TES/TESN and
-- CON/CONN are the titles and names of the mayor, the treasurer and the
-- accountant who sign the reports; TRAVA and TRAVADIARIO are the posting
-- locks of the modules and of the journal; BLOQ* the maintenance lock.
CREATE TABLE CADCLI (
    EMPRESA      INTEGER,
    CLNT1        VARCHAR(80),
    CLNT2        VARCHAR(80),
    CGC          VARCHAR(18),
    ENDERE       VARCHAR(80),
    CID          VARCHAR(40),
    EST          CHAR(2),
    MEXER        VARCHAR(4),
    FORMATO_EMP  CHAR(1) DEFAULT 'P',
    PCASP        CHAR(1) DEFAULT 'S',
    PRE          VARCHAR(60),
    PREN         VARCHAR(60),
    TES          VARCHAR(60),
    TESN         VARCHAR(60),
    CON          VARCHAR(60),
    CONN         VARCHAR(60),
    TRAVA        DATE,
    TRAVADIARIO  DATE,
    BLOQBANCO    CHAR(1) DEFAULT 'N',
    BLOQNOME     VARCHAR(60),
    BLOQMSG      VARCHAR(250)
);

-- Picture printed on report templates.
CREATE TABLE LOGO (
    CODIGO  INTEGER NOT NULL,
    LOGO    BLOB SUB_TYPE BINARY,
    CONSTRAINT PK_LOGO PRIMARY KEY (CODIGO)
);

-- Accounting entities of the municipality. TIPO: '1' prefeitura, '2'
-- indirect administration, '4' fund, '8' own pension regime (RPPS), ...;
-- CODAUDESP is the entity's managing-unit code at the court.
CREATE TABLE TABEMPRESA (
    EMPRESA    INTEGER NOT NULL,
    NOME       VARCHAR(80),
    CGC        VARCHAR(18),
    TIPO       VARCHAR(2),
    CODAUDESP  INTEGER,
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- Budget parameters (one row): the budget law and its date.
CREATE TABLE PARAMORC (
    LEI    VARCHAR(20),
    DTLEI  DATE
);

-- Laws of the multi-year plan and of the budget guidelines: MODULO 'PPA' or
-- 'LDO', TIPO_LANC 'NV' for the law in force.
CREATE TABLE PPA_CADASTRO (
    ID         INTEGER NOT NULL,  -- proprio
    MODULO     VARCHAR(3),
    TIPO_LANC  VARCHAR(2),
    LEI        VARCHAR(20),
    DTAPROV    DATE,
    CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (ID)  -- proprio
);

-- Decrees that open or change appropriations.
CREATE TABLE CADDECRETO (
    DECRETO  VARCHAR(10) NOT NULL,
    LEI      VARCHAR(20),
    DTLAN    DATE,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);
CREATE INDEX IX_CADDECRETO_DTLAN ON CADDECRETO (DTLAN);

-- Branches (poder), organs and budget units. CODLO = PODER || ORGAO || UNIDADE.
CREATE TABLE TABPODER (
    PODER  VARCHAR(2) NOT NULL,
    NOME   VARCHAR(80),
    CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

CREATE TABLE TABORGAO (
    PODER  VARCHAR(2) NOT NULL,
    ORGAO  VARCHAR(2) NOT NULL,
    NOME   VARCHAR(80),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

-- Budget units. CODTCE and CODAUDESP are the unit's and its entity's codes at
-- the court.
CREATE TABLE TABUNIDADE (
    CODLO       VARCHAR(7) NOT NULL,
    PODER       VARCHAR(2),
    ORGAO       VARCHAR(2),
    UNIDADE     VARCHAR(3),
    NOME        VARCHAR(100),
    CODTCE      VARCHAR(10),
    CODAUDESP   INTEGER,
    DT_INSERIR  DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (CODLO)
);
CREATE INDEX IX_TABUNIDADE_DT_INSERIR ON TABUNIDADE (DT_INSERIR);

-- Functions and subfunctions of government.
CREATE TABLE TABFUNCAO (
    FUNCAO  VARCHAR(2) NOT NULL,
    NOME    VARCHAR(80),
    CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO)
);

CREATE TABLE TABSUBFUNCAO (
    SUBFUNCAO  VARCHAR(3) NOT NULL,
    CONSTRAINT PK_TABSUBFUNCAO PRIMARY KEY (SUBFUNCAO)
);

-- Programmes of the budget and their objectives in the multi-year plan.
CREATE TABLE TABPROGRAMA (
    PROGRAMA    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(150),
    OBJETIVO    VARCHAR(500),
    DT_INSERIR  DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);
CREATE INDEX IX_TABPROGRAMA_DT_INSERIR ON TABPROGRAMA (DT_INSERIR);

CREATE TABLE PPATABPROGRAMAS (
    PROGRAMA   VARCHAR(4) NOT NULL,
    OBJETIVOS  VARCHAR(1000),
    CONSTRAINT PK_PPATABPROGRAMAS PRIMARY KEY (PROGRAMA)
);

-- Projects and activities. TIPO: '1' project, '2' activity, '3'/'4' special
-- operations.
CREATE TABLE TABPROJATIV (
    PROJATIV    VARCHAR(6) NOT NULL,
    NOME        VARCHAR(150),
    TIPO        VARCHAR(1),
    INDICADOR   VARCHAR(500),
    DT_INSERIR  DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);
CREATE INDEX IX_TABPROJATIV_DT_INSERIR ON TABPROJATIV (DT_INSERIR);

-- Actions within a project or activity.
CREATE TABLE TABACAO (
    PROJATIV  VARCHAR(6) NOT NULL,
    ACAO      VARCHAR(6) NOT NULL,
    NOME      VARCHAR(150),
    CONSTRAINT PK_TABACAO PRIMARY KEY (PROJATIV, ACAO)
);

-- Budget lines of the expense plan (unit and project/activity).
CREATE TABLE DESORC (
    ID        INTEGER NOT NULL,  -- proprio
    CODLO     VARCHAR(7),
    PROJATIV  VARCHAR(6),
    CONSTRAINT PK_DESORC PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_DESORC_PROJATIV ON DESORC (PROJATIV);
CREATE INDEX IX_DESORC_CODLO ON DESORC (CODLO);

-- Economic categories of expense ("C.G.MM.EE.DD") and their names.
CREATE TABLE TABCATEC (
    CATEC       VARCHAR(20) NOT NULL,
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    NOME        VARCHAR(150),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

-- Groups of expense nature (the G of the economic category).
CREATE TABLE TABGRUPO (
    GRUPO  VARCHAR(1) NOT NULL,
    NOME   VARCHAR(80),
    CONSTRAINT PK_TABGRUPO PRIMARY KEY (GRUPO)
);

-- Funding-source groups and funding sources (application links).
-- VINCODIGO.TIPO: 'R' own resources, 'U'/'O' earmarked, 'A'/'F'/'E' the
-- indirect administration's kinds; VINCODIGO_TCE is the court's code.
CREATE TABLE VINGRUPO (
    VINGRUPO      VARCHAR(3) NOT NULL,
    VINGRUPONOME  VARCHAR(40),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE VINCODIGO (
    VINGRUPO       VARCHAR(3) NOT NULL,
    VINCODIGO      VARCHAR(3) NOT NULL,
    VINCODIGONOME  VARCHAR(40),
    VINCODIGO_TCE  VARCHAR(4),
    TIPO           VARCHAR(1),
    CLASSE         VARCHAR(1),
    DT_INSERIR     DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);
CREATE INDEX IX_VINCODIGO_DT_INSERIR ON VINCODIGO (DT_INSERIR);

-- Funding-source groups of the COP layout.
CREATE TABLE FONGRUPO (
    FONGRUPO      VARCHAR(5) NOT NULL,
    FONGRUPODESC  VARCHAR(80),
    CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

-- ---------------------------------------------------------------------------
-- Chart of accounts and ledgers
-- ---------------------------------------------------------------------------

-- The accounting system's own chart (six-digit accounts), and the accounts
-- that have a function text.
CREATE TABLE CONPLA (
    BALCO  VARCHAR(6) NOT NULL,
    TITCO  VARCHAR(100),
    D_C    CHAR(1),
    CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

CREATE TABLE CONPLA_FUNCAO (
    BALCO   VARCHAR(6) NOT NULL,
    CONSTRAINT PK_CONPLA_FUNCAO PRIMARY KEY (BALCO)
);

-- Accounts of the own chart opened per entity during the year.
CREATE TABLE CONPLA_VORA (
    ID          INTEGER NOT NULL,  -- proprio
    EMPRESA     INTEGER,
    BALCO       VARCHAR(6),
    TITCO       VARCHAR(100),
    D_C         CHAR(1),
    DT_INSERIR  DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_CONPLA_VORA PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_CONPLA_VORA_DT_INSERIR ON CONPLA_VORA (DT_INSERIR);
CREATE INDEX IX_CONPLA_VORA_EMPRESA ON CONPLA_VORA (EMPRESA, BALCO);

-- Daily ledger of the own chart. IE is the kind of entry.
CREATE TABLE CONDIA (
    ID       INTEGER NOT NULL,  -- proprio
    EMPRESA  INTEGER,
    DATAE    DATE,
    BALCO    VARCHAR(6),
    TITCO    VARCHAR(100),
    IE       SMALLINT,
    DEBIT    NUMERIC(18,2) DEFAULT 0,
    CREDI    NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_CONDIA PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_CONDIA_DATAE ON CONDIA (DATAE);
CREATE INDEX IX_CONDIA_BALCO ON CONDIA (BALCO, DATAE);

-- The public-sector chart of accounts (PCASP) as the court publishes it.
-- ESPECIFIC begins with the information code in parentheses ("(1)" ... "(7)")
-- of the accounts that keep current accounts; GRUPO 'O' budgetary, 'C'
-- control, 'P' patrimonial; TIPO 'A' analytic; IDENTIFICADOR_SUP_FINAN the
-- default financial-surplus attribute ('F', 'P' or 'X').
CREATE TABLE CONPLA_TCE (
    BALCO                    VARCHAR(21) NOT NULL,
    TITCO                    VARCHAR(150),
    D_C                      CHAR(1),
    TIPO                     CHAR(1),
    GRUPO                    CHAR(1),
    ESCRITURACAO             CHAR(1),
    ESPECIFIC                VARCHAR(20),
    IDENTIFICADOR_SUP_FINAN  CHAR(1),
    FUNCAO                   VARCHAR(2000),
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- Monthly balance sheets of the PCASP ledger per entity (UG); MES '01' to
-- '12', '13' and '14' for the closing entries of 31 December.
CREATE TABLE CONPLA_TCE_MES (
    UG             INTEGER NOT NULL,
    MES            VARCHAR(2) NOT NULL,
    BALCO          VARCHAR(21) NOT NULL,
    SALDO_INICIAL  NUMERIC(18,2) DEFAULT 0,
    DEBIT          NUMERIC(18,2) DEFAULT 0,
    CREDI          NUMERIC(18,2) DEFAULT 0,
    SALDO_FINAL    NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (UG, MES, BALCO)
);
CREATE INDEX IX_CONPLA_TCE_MES_MES ON CONPLA_TCE_MES (MES, UG);

-- The PCASP journal: one line per account and side of an entry, with the
-- attributes that make up the current-account keys. UG is the entity; IE the
-- kind of entry (1 to 4 opening and monthly routine entries, 32 to 34 the
-- closing entries of 31 December); ISF the financial-surplus attribute.
CREATE TABLE CONDIA_TCE (
    ID                  INTEGER NOT NULL,  -- proprio
    UG                  INTEGER,
    DATAE               DATE,
    MES                 VARCHAR(2),
    IE                  SMALLINT,
    BALCO               VARCHAR(21),
    DEBIT               NUMERIC(18,2) DEFAULT 0,
    CREDI               NUMERIC(18,2) DEFAULT 0,
    HISTOTCE            VARCHAR(500),
    EVTCE               VARCHAR(10),
    ISF                 CHAR(1),
    CODLO               VARCHAR(7),
    UE                  VARCHAR(10),
    UO                  VARCHAR(10),
    CDORGAO             VARCHAR(5),
    CDFUNCAO            VARCHAR(2),
    CDSUBFUNCAO         VARCHAR(3),
    CDPROGRAMA          VARCHAR(4),
    CDPROJATIV          VARCHAR(6),
    CDACAO              VARCHAR(6),
    CDCATEC             VARCHAR(20),
    SUBDESDOBRO         VARCHAR(8),
    GRUPO_DES           VARCHAR(1),
    FICHA_DES           INTEGER,
    REGIMEDESPESA       VARCHAR(2),
    VINGRUPO            VARCHAR(3),
    VINCODIGO           VARCHAR(3),
    FONINDUSO           VARCHAR(1),
    FONGRUPO            VARCHAR(5),
    FONCODIGO           VARCHAR(4),
    FONRO               VARCHAR(10),
    CODRE               VARCHAR(20),
    ANO_DOC             VARCHAR(4),
    ANO_RESTO           VARCHAR(4),
    EXERC_COMPET        VARCHAR(4),
    AD_PERIODO          VARCHAR(10),
    DTREF               DATE,
    NDOC                VARCHAR(20),
    NDOC_TIPO           VARCHAR(2),
    TPEM_NDOC           VARCHAR(2),
    NUMLIQ              INTEGER,
    ORDPGSEQ            INTEGER,
    DOC_FIN             VARCHAR(20),
    DOC_FIN_TIPO        VARCHAR(2),
    CODIF               INTEGER,
    FORN_IDENT          VARCHAR(14),
    FORN_TIPO           VARCHAR(1),
    BANCO               VARCHAR(3),
    AGENCIA             VARCHAR(6),
    DVAGENCIA           VARCHAR(1),
    CONTA               VARCHAR(12),
    CONTA_XML           VARCHAR(15),
    DVCONTA_XML         VARCHAR(1),
    CONTA_TIPO          VARCHAR(2),
    DATA_XML            DATE,
    LICIT               VARCHAR(30),
    NUMLIC              VARCHAR(20),
    PROCESSO            VARCHAR(20),
    CONTRATO            VARCHAR(20),
    NUMCONTRATO         VARCHAR(20),
    ANO_CONTRATO        VARCHAR(4),
    CONTRATO_TIPO       VARCHAR(2),
    CONTRATO_ADIT       VARCHAR(10),
    CONTRATO_ADIT_ANO   VARCHAR(4),
    NUMCONV             VARCHAR(20),
    ANO_CONV            VARCHAR(4),
    CONVENIO_ADIT       VARCHAR(10),
    CONVENIO_ADIT_ANO   VARCHAR(4),
    DECRETO             VARCHAR(10),
    DECRETO_TIPOALT     VARCHAR(2),
    TIPOATO             VARCHAR(2),
    NUMEROATO           VARCHAR(20),
    OBRA_ANO            VARCHAR(4),
    OBRA_NUMERO         VARCHAR(10),
    CHAPA_PAT           VARCHAR(20),
    GRUPO_PAT           VARCHAR(10),
    CODCONTRIBUICAO     VARCHAR(10),
    CODDIVIDA_FUNDADA   VARCHAR(10),
    ORGAOCONCESSOR      VARCHAR(10),
    ORGAORECEBEDOR      VARCHAR(10),
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);
CREATE INDEX IX_CONDIA_TCE_UG ON CONDIA_TCE (UG, DATAE);
CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);
-- The closing entries (IE 32 and up) are read apart from the year's others.
CREATE INDEX IX_CONDIA_TCE_IE ON CONDIA_TCE (IE);

-- Links of ledger entries to the court's entry keys, numbered per entity and
-- month.
CREATE TABLE TCE_LANC_CONTABIL (
    EMPRESA  INTEGER NOT NULL,
    MES      VARCHAR(2) NOT NULL,
    SEQ      INTEGER NOT NULL,
    CHAVE    VARCHAR(8),
    VINCULO  VARCHAR(8),
    CONSTRAINT PK_TCE_LANC_CONTABIL PRIMARY KEY (EMPRESA, MES, SEQ)
);

-- Current-account balances of the PCASP accounts, written by the SAGRES export
-- per managing unit (EMPRESA), year and month ('14' for the annual closing).
CREATE TABLE TCEPE_SALDO_CC (
    EMPRESA           INTEGER NOT NULL,
    EXERCICIO         VARCHAR(4) NOT NULL,
    MES               VARCHAR(10) NOT NULL,
    BALCO             VARCHAR(21) NOT NULL,
    CONTACORRENTE     VARCHAR(60) NOT NULL,
    SALDO_INICIAL     NUMERIC(18,2) DEFAULT 0,
    SALDO_INICIAL_DC  CHAR(1),
    DEBITO            NUMERIC(18,2) DEFAULT 0,
    CREDITO           NUMERIC(18,2) DEFAULT 0,
    SALDO_FINAL       NUMERIC(18,2) DEFAULT 0,
    SALDO_FINAL_DC    CHAR(1),
    DEBITO_ENCER      NUMERIC(18,2) DEFAULT 0,
    CREDITO_ENCER     NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_TCEPE_SALDO_CC PRIMARY KEY (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE)
);

-- ---------------------------------------------------------------------------
-- Banks, bank accounts and the cash book
-- ---------------------------------------------------------------------------

CREATE TABLE BANCOS (
    BANCO      VARCHAR(3) NOT NULL,
    NOME       VARCHAR(60),
    BANCONOME  VARCHAR(60),
    SIGLA      VARCHAR(10),
    CONVENIO   VARCHAR(20),
    DTINIC     DATE,
    CONSTRAINT PK_BANCOS PRIMARY KEY (BANCO)
);

-- Bank and cash accounts (accounts whose BALCO begins with 3111 are cash).
-- RECUR is the account's title, CONTAC the full account number as the bank
-- writes it, BALCO_TCE its PCASP account, CLASSPI its class at the court (1 to
-- 6), TIPO 'FM'/'FO'/'EI'/'EF' the FUNDEB and education kinds; SALDOINICIAL
-- the balance on 1 January; FONINDUSO, FONGRUPO and FONCODIGO its source of
-- resources (use indicator, group, code).
CREATE TABLE DESCON (
    CONTA         VARCHAR(12) NOT NULL,
    EMPRESA       INTEGER,
    BANCO         VARCHAR(3),
    AGENCIA       VARCHAR(6),
    CONTAC        VARCHAR(20),
    RECUR         VARCHAR(16),
    BALCO         VARCHAR(6),
    BALCO_TCE     VARCHAR(21),
    CLASSPI       VARCHAR(2),
    TIPO          VARCHAR(2),
    VINGRUPO      VARCHAR(3),
    VINCODIGO     VARCHAR(3),
    FONINDUSO     VARCHAR(1),
    FONGRUPO      VARCHAR(5),
    FONCODIGO     VARCHAR(4),
    SALDOINICIAL  NUMERIC(18,2) DEFAULT 0,
    DEBIT         NUMERIC(18,2) DEFAULT 0,
    CREDI         NUMERIC(18,2) DEFAULT 0,
    SALDO         NUMERIC(18,2) DEFAULT 0,
    DT_INSERIR    DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);
CREATE INDEX IX_DESCON_DT_INSERIR ON DESCON (DT_INSERIR);
CREATE INDEX IX_DESCON_EMPRESA ON DESCON (EMPRESA);

-- Payment orders: creditor, object (PRODU), payment date; COMP 'S' when the
-- order is complete (paid). ORDPGSEQ is the order's number within its entity.
CREATE TABLE ORDPAG (
    ORDPG     INTEGER NOT NULL,
    ORDPGSEQ  INTEGER,
    EMPRESA   INTEGER,
    CODIF     INTEGER,
    DTPAG     DATE,
    COMP      CHAR(1) DEFAULT 'S',
    PRODU     VARCHAR(1000),
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);
CREATE INDEX IX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

-- Cheques (or transfers) that pay a payment order from a bank account.
CREATE TABLE CHEQORD (
    CHEQORD  INTEGER NOT NULL,
    ORDPG    INTEGER,
    CONTA    VARCHAR(12),
    CHEQN    VARCHAR(15),
    CONSTRAINT PK_CHEQORD PRIMARY KEY (CHEQORD)
);
CREATE INDEX IX_CHEQORD_ORDPG ON CHEQORD (ORDPG);

-- Receipt orders.
CREATE TABLE ORDCRE (
    ORDCRE   INTEGER NOT NULL,
    EMPRESA  INTEGER,
    VALOR    NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

-- Cash and bank book: one movement per row on an account; money in is CREDI,
-- money out DEBIT (the balance of an account is CREDI - DEBIT). A row comes
-- from the cheque of a payment order (CHEQORD), a receipt order (ORDCRE) or a
-- transfer (NTRANSF). The balance of 1 January is a movement of that day.
CREATE TABLE ORDCAI (
    REG      INTEGER NOT NULL,
    CONTA    VARCHAR(12),
    DTLAN    DATE,
    NOME     VARCHAR(150),
    DEBIT    NUMERIC(18,2) DEFAULT 0,
    CREDI    NUMERIC(18,2) DEFAULT 0,
    CHEQORD  INTEGER,
    ORDCRE   INTEGER,
    NTRANSF  INTEGER,
    CONSTRAINT PK_ORDCAI PRIMARY KEY (REG)
);
CREATE INDEX IX_ORDCAI_CONTA ON ORDCAI (CONTA, DTLAN);
CREATE INDEX IX_ORDCAI_DTLAN ON ORDCAI (DTLAN);

-- Items of the bank reconciliation of an account, as the reconciliation
-- module records them: GRUPO 1 credits of the bank not yet booked, 2 debits
-- of the bank not yet booked, 3 cheques and debits booked but not yet cleared
-- by the bank, 4 deposits booked but not yet credited by the bank. DTBAIXA is
-- the day the item was settled (null while it is open).
CREATE TABLE CONCILIACAO (
    ID       INTEGER NOT NULL,
    CONTA    VARCHAR(12),
    GRUPO    SMALLINT,
    DTLAN    DATE,
    NOME     VARCHAR(150),
    CHEQN    VARCHAR(15),
    VALOR    NUMERIC(18,2) DEFAULT 0,
    DTBAIXA  DATE,
    CONSTRAINT PK_CONCILIACAO PRIMARY KEY (ID)
);
CREATE INDEX IX_CONCILIACAO_CONTA ON CONCILIACAO (CONTA, DTLAN);

-- Transfers between the municipality's own entities.
CREATE TABLE TRANSFENTIDADE (
    ID               INTEGER NOT NULL,  -- proprio
    DTLAN            DATE,
    ENTIDADEORIGEM   INTEGER,
    CONTAORIGEM      VARCHAR(12),
    ENTIDADEDESTINO  INTEGER,
    CONTADESTINO     VARCHAR(12),
    VALOR            NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_TRANSFENTIDADE_DTLAN ON TRANSFENTIDADE (DTLAN);

-- ---------------------------------------------------------------------------
-- Expense
-- ---------------------------------------------------------------------------

-- Extra-budgetary items of an entity, with their PCASP account.
CREATE TABLE EXTRA (
    EMPRESA    INTEGER NOT NULL,
    EXTRA      INTEGER NOT NULL,
    BALCO_TCE  VARCHAR(21),
    CONSTRAINT PK_EXTRA PRIMARY KEY (EMPRESA, EXTRA)
);

-- Expense appropriations ("fichas"). EXTRA 'N' budgetary, 'S'
-- extra-budgetary (BALCO 3211... the carried-over commitments, RPROC 'S' when
-- they are processed). DOTAC is the initial appropriation; CFPRO the
-- functional-programmatic code "FF.SSS.PPPP.AAAA.AAAA"; CREDITO null for an
-- ordinary credit, 'ES' special, 'EX' extraordinary; TIPO the kind of the line
-- ('PR' pension fund, 'FO'/'FM' the FUNDEB shares, 'ID'/'DV'/'DJ' personnel
-- deductions). COD_TCE and EXP_TCE: the court's code and whether the
-- extra-budgetary sheet is sent.
CREATE TABLE DESDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    PODER        VARCHAR(2),
    ORGAO        VARCHAR(2),
    UNIDADE      VARCHAR(3),
    CODLO        VARCHAR(7),
    FUNCAO       VARCHAR(2),
    SUBFUNCAO    VARCHAR(3),
    PROGRAMA     VARCHAR(4),
    PROJATIV     VARCHAR(6),
    ACAO         VARCHAR(6),
    CFPRO        VARCHAR(25),
    CATEC        VARCHAR(20),
    CATEGORIA    VARCHAR(1),
    GRUPO        VARCHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    DESDOBRO     VARCHAR(2),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    FONGRUPO     VARCHAR(5),
    DOTAC        NUMERIC(18,2) DEFAULT 0,
    CREDITO      VARCHAR(2),
    TIPO         VARCHAR(2),
    EXTRA        CHAR(1) DEFAULT 'N',
    FICHA_EXTRA  INTEGER,
    BALCO        VARCHAR(6),
    BALCO_TCE    VARCHAR(21),
    COD_TCE      VARCHAR(18),
    EXP_TCE      CHAR(1) DEFAULT 'N',
    RPROC        CHAR(1),
    DT_INSERIR   DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IX_DESDIS_EMPRESA ON DESDIS (EMPRESA);
CREATE INDEX IX_DESDIS_CODLO ON DESDIS (CODLO);
CREATE INDEX IX_DESDIS_DT_INSERIR ON DESDIS (DT_INSERIR);

-- Changes of appropriations: VALOR > 0 a supplementation, < 0 a reduction;
-- IE the kind of its resource (1 annulment, 2 excess, 3 financial surplus,
-- 4 credit operation, 5 forecast surplus, 8/9 transpositions).
CREATE TABLE DESALD (
    ID       INTEGER NOT NULL,  -- proprio
    FICHA    INTEGER,
    DECRETO  VARCHAR(10),
    IE       SMALLINT,
    DTLAN    DATE,
    VALOR    NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_DESALD PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IX_DESALD_DTLAN ON DESALD (DTLAN);

-- Creditors (suppliers). INSMF is the formatted CPF (14) or CNPJ (18), CEPCI
-- the city, CODTIP the kind ('01'/'02' the payroll's people), AUDESP_NUMERO
-- the digits of the CNPJ when the supplier is one of the entities.
CREATE TABLE DESFOR (
    CODIF          INTEGER NOT NULL,
    NOME           VARCHAR(80),
    INSMF          VARCHAR(18),
    CODTIP         VARCHAR(2),
    ENDER          VARCHAR(120),
    NUMERO         VARCHAR(10),
    COMPL          VARCHAR(50),
    BAIRRO         VARCHAR(80),
    CEP            VARCHAR(10),
    CEPCI          VARCHAR(80),
    UF             CHAR(2),
    TELEF          VARCHAR(20),
    AUDESP_NUMERO  VARCHAR(14),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);
CREATE INDEX IX_DESFOR_INSMF ON DESFOR (INSMF);
CREATE INDEX IX_DESFOR_AUDESP ON DESFOR (AUDESP_NUMERO);

-- Public works.
CREATE TABLE CADOBRA (
    SEQUENCIAL  INTEGER NOT NULL,
    ANO         VARCHAR(4),
    NUMERO      VARCHAR(10),
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- Commitments (empenhos). A commitment is a row with VADEM > 0 and no PKEMPA;
-- its reinforcements (REFORCO 'S', VADEM > 0) and annulments (VADEM < 0) are
-- rows of their own whose PKEMPA is the commitment's PKEMP. TPEM: 'OR'
-- ordinary, 'ES' estimated, 'GL' global, 'AD' advance, 'RD' reservation, 'EX'
-- carried over. A commitment of the year before (carried over, "restos a
-- pagar") keeps its old date and, in the *_ANT columns, its old unit,
-- functional code and economic category.
-- Liquidation and payment: with SUBEM = 0 the commitment is liquidated whole
-- on DTLIQ and paid on DTPAG (VAPAG); otherwise its liquidations and payments
-- are the rows of DESSUB (a commitment liquidated whole on DTLIQ may still be
-- paid in DESSUB instalments).
CREATE TABLE DESPES (
    PKEMP       INTEGER NOT NULL,
    PKEMPA      INTEGER,
    NEMPG       INTEGER,
    FICHA       INTEGER,
    CODIF       INTEGER,
    DATAE       DATE,
    VADEM       NUMERIC(18,2) DEFAULT 0,
    TPEM        VARCHAR(2),
    REFORCO     CHAR(1),
    TIPO        VARCHAR(2),
    CATEC       VARCHAR(20),
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    PRODU       VARCHAR(1000),
    LICIT       VARCHAR(30),
    PROCLIC     VARCHAR(20),
    CONTRATO    VARCHAR(20),
    CODOBRA     INTEGER,
    PROC        VARCHAR(20),
    DOCUM       VARCHAR(30),
    VENCI       DATE,
    SUBEM       INTEGER DEFAULT 0,
    DTLIQ       DATE,
    DTPAG       DATE,
    VAPAG       NUMERIC(18,2) DEFAULT 0,
    CODLO_ANT   VARCHAR(7),
    CFPRO_ANT   VARCHAR(25),
    CATEC_ANT   VARCHAR(20),
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IX_DESPES_DTLIQ ON DESPES (DTLIQ);
CREATE INDEX IX_DESPES_DTPAG ON DESPES (DTPAG);
CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX IX_DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX IX_DESPES_CODIF ON DESPES (CODIF);

-- Sub-commitments: the liquidations of a commitment in parts (DATAE, VADEM)
-- and their payments (DTPAG, VAPAG). A row with a negative VADEM reverses the
-- liquidation NUMSUBA; RETIDO is the amount withheld, DOC the invoice.
CREATE TABLE DESSUB (
    PKEMP    INTEGER NOT NULL,
    NUMSUB   INTEGER NOT NULL,
    NUMSUBA  INTEGER,
    DATAE    DATE,
    VADEM    NUMERIC(18,2) DEFAULT 0,
    DTPAG    DATE,
    VAPAG    NUMERIC(18,2) DEFAULT 0,
    RETIDO   NUMERIC(18,2) DEFAULT 0,
    DOC      VARCHAR(30),
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);
CREATE INDEX IX_DESSUB_DATAE ON DESSUB (DATAE);
CREATE INDEX IX_DESSUB_DTPAG ON DESSUB (DTPAG);

-- Withholdings of a liquidation: FICHA is the revenue sheet that receives the
-- withheld amount; COMP 'S' when it is compensated in the payment.
CREATE TABLE DESCSUB (
    PKEMP   INTEGER NOT NULL,
    NUMSUB  INTEGER NOT NULL,
    FICHA   INTEGER NOT NULL,
    VALOR   NUMERIC(18,2) DEFAULT 0,
    COMP    CHAR(1) DEFAULT 'S',
    CONSTRAINT PK_DESCSUB PRIMARY KEY (PKEMP, NUMSUB, FICHA)
);
CREATE INDEX IX_DESCSUB_FICHA ON DESCSUB (FICHA);

-- The payment orders that pay each sub-commitment (NUMSUB 0: the commitment
-- paid whole).
CREATE TABLE SUBORD (
    PKEMP   INTEGER NOT NULL,
    NUMSUB  INTEGER NOT NULL,
    ORDPG   INTEGER NOT NULL,
    CONSTRAINT PK_SUBORD PRIMARY KEY (PKEMP, NUMSUB, ORDPG)
);
CREATE INDEX IX_SUBORD_ORDPG ON SUBORD (ORDPG);

-- Payments split by commitment: each row is the part of a payment order
-- (ORDPG, item ITEM) that pays the liquidation NUMSUB of commitment PKEMP
-- from account CONTA by cheque CHEQN ('DESCONTO' for the part settled by
-- withholding). ID identifies the payment (several rows may share it); VALOR
-- is the gross amount (negative for a reversal), DESCO the deduction, ANULA
-- the part annulled. Rows of item 99999 are not payments of the commitment.
CREATE TABLE RATEIO_PAGAMENTO (
    ID_RATEIO  INTEGER NOT NULL,  -- proprio
    ID         INTEGER,
    EMPRESA    INTEGER,
    ORDPG      INTEGER,
    ITEM       INTEGER,
    PKEMP      INTEGER,
    NEMPG      INTEGER,
    NUMSUB     INTEGER DEFAULT 0,
    CONTA      VARCHAR(12),
    CHEQN      VARCHAR(15),
    DTLAN      DATE,
    VALOR      NUMERIC(18,2) DEFAULT 0,
    DESCO      NUMERIC(18,2) DEFAULT 0,
    ANULA      NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID_RATEIO)  -- proprio
);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
CREATE INDEX IX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);

-- ---------------------------------------------------------------------------
-- Revenue
-- ---------------------------------------------------------------------------

-- Revenue codes and names, synthetic levels included ("1000.00.00.00" ...).
-- CODRE_ORIGEM is the court's code, VALIDO 'S' for the codes of the year.
CREATE TABLE RECTAB (
    CODRE         VARCHAR(13) NOT NULL,
    NOMRE         VARCHAR(60),
    CODRE_ORIGEM  VARCHAR(25),
    FONGRUPO      VARCHAR(5),
    VALIDO        CHAR(1) DEFAULT 'S',
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- Revenue appropriations ("fichas"): TOTOR is the forecast of the year.
-- EXTRA 'S' for the extra-budgetary receipts (withholdings, deposits).
-- TIPO marks kinds the reports look for ('PR' pension fund, 'TI', 'FU', 'RP',
-- 'OD', 'CS', 'CP', 'CI', 'CF'); INSS, PREV, IRRF and ISSQN mark the accounts
-- that receive those withholdings.
CREATE TABLE RECDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    CODRE        VARCHAR(13),
    TOTOR        NUMERIC(18,2) DEFAULT 0,
    EXTRA        CHAR(1) DEFAULT 'N',
    FICHA_EXTRA  INTEGER,
    TIPO         VARCHAR(2),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    BALCO        VARCHAR(6),
    BALCO_TCE    VARCHAR(21),
    COD_TCE      VARCHAR(18),
    EXP_TCE      CHAR(1) DEFAULT 'N',
    INSS         CHAR(1),
    PREV         CHAR(1),
    IRRF         CHAR(1),
    ISSQN        CHAR(1),
    DT_INSERIR   DATE DEFAULT CURRENT_DATE,
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IX_RECDIS_CODRE ON RECDIS (CODRE);
CREATE INDEX IX_RECDIS_EMPRESA ON RECDIS (EMPRESA);
CREATE INDEX IX_RECDIS_DT_INSERIR ON RECDIS (DT_INSERIR);

-- Revenue entries. DTLAN is the entry date, DTREC the collection date; an
-- annulment is a negative entry with the NLANC of the entry it annuls. A
-- withholding from a payment carries the commitment (PKEMP, NUMSUB); a
-- deduction entry carries in FICHADEDUZ the sheet it deducts from.
CREATE TABLE RECEIT (
    ID          INTEGER NOT NULL,  -- proprio
    NLANC       INTEGER,
    FICHA       INTEGER,
    DTLAN       DATE,
    DTREC       DATE,
    VAREC       NUMERIC(18,2) DEFAULT 0,
    CONTA       VARCHAR(12),
    HISTO       VARCHAR(500),
    FICHADEDUZ  INTEGER,
    PKEMP       INTEGER,
    NUMSUB      INTEGER,
    CONSTRAINT PK_RECEIT PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA, DTLAN);
CREATE INDEX IX_RECEIT_DTLAN ON RECEIT (DTLAN);
CREATE INDEX IX_RECEIT_PKEMP ON RECEIT (PKEMP);
CREATE INDEX IX_RECEIT_FICHADEDUZ ON RECEIT (FICHADEDUZ);

-- Deductions from budget revenue (FUNDEB): the revenue sheet FICHA, the
-- deducted code CODRE, the deduction's code CODRE_REF ('9510...'), its
-- forecast VALOR and its court code.
CREATE TABLE RECORC_DEDUCOES (
    FICHA      INTEGER NOT NULL,
    CODRE_REF  VARCHAR(25) NOT NULL,
    CODRE      VARCHAR(13),
    COD_TCE    VARCHAR(25),
    VALOR      NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (FICHA, CODRE_REF)
);

-- Revenue forecast per revenue code: yearly total and monthly collection
-- goals.
CREATE TABLE PREREC (
    ID          INTEGER NOT NULL,  -- proprio
    CODRE       VARCHAR(13),
    TOTAL       NUMERIC(18,2) DEFAULT 0,
    VJANEIRO    NUMERIC(18,2) DEFAULT 0,
    VFEVEREIRO  NUMERIC(18,2) DEFAULT 0,
    VMARCO      NUMERIC(18,2) DEFAULT 0,
    VABRIL      NUMERIC(18,2) DEFAULT 0,
    VMAIO       NUMERIC(18,2) DEFAULT 0,
    VJUNHO      NUMERIC(18,2) DEFAULT 0,
    VJULHO      NUMERIC(18,2) DEFAULT 0,
    VAGOSTO     NUMERIC(18,2) DEFAULT 0,
    VSETEMBRO   NUMERIC(18,2) DEFAULT 0,
    VOUTUBRO    NUMERIC(18,2) DEFAULT 0,
    VNOVEMBRO   NUMERIC(18,2) DEFAULT 0,
    VDEZEMBRO   NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_PREREC PRIMARY KEY (ID)  -- proprio
);
CREATE INDEX IX_PREREC_CODRE ON PREREC (CODRE);

-- ---------------------------------------------------------------------------
-- Registers of the court's export
-- ---------------------------------------------------------------------------

-- Political agents. TIPO: '1' mayor, '2' vice-mayor, '3' councillor, '4'
-- council president, '5' municipal secretary, '6' others. DATA decides the
-- month in which the agent is sent.
CREATE TABLE TCEPI_AGENTEPOLITICO (
    CODIGO     INTEGER NOT NULL,
    CPF        VARCHAR(15),
    RG         VARCHAR(10),
    ORGAO      VARCHAR(10),
    NOME       VARCHAR(60),
    MUNICIPIO  VARCHAR(60),
    UF         VARCHAR(2),
    EMAIL      VARCHAR(50),
    TIPO       VARCHAR(1),
    DATA       DATE,
    CONSTRAINT PK_TCEPI_AGENTEPOLITICO PRIMARY KEY (CODIGO)
);

-- Expense authorisers and unit managers: the agent CODIGO_AG in charge of the
-- budget unit UNIDADE (a CODLO) from DTINI to DTFIM.
CREATE TABLE TCEPI_ORDENADOR (
    CODIGO     INTEGER NOT NULL,
    CODIGO_AG  INTEGER,
    UNIDADE    VARCHAR(10),
    DTINI      DATE,
    DTFIM      DATE,
    CONSTRAINT PK_TCEPI_ORDENADOR PRIMARY KEY (CODIGO),
    CONSTRAINT FK_TCEPI_ORDENADOR_AGENTE FOREIGN KEY (CODIGO_AG) REFERENCES TCEPI_AGENTEPOLITICO (CODIGO)
);
CREATE INDEX IX_TCEPI_ORDENADOR_UNIDADE ON TCEPI_ORDENADOR (UNIDADE, DTINI);

CREATE TABLE TCEPI_GESTOR (
    CODIGO     INTEGER NOT NULL,
    CODIGO_AG  INTEGER,
    UNIDADE    VARCHAR(10),
    DTINI      DATE,
    DTFIM      DATE,
    CONSTRAINT PK_TCEPI_GESTOR PRIMARY KEY (CODIGO),
    CONSTRAINT FK_TCEPI_GESTOR_AGENTE FOREIGN KEY (CODIGO_AG) REFERENCES TCEPI_AGENTEPOLITICO (CODIGO)
);
CREATE INDEX IX_TCEPI_GESTOR_UNIDADE ON TCEPI_GESTOR (UNIDADE, DTINI);

-- Technicians responsible for sending the accounts. TIPO '1' accountant, '2'
-- accounting technician; ATIVO 'N' when deactivated.
CREATE TABLE TCEPI_RESPOSANVEL (
    CODIGO       INTEGER NOT NULL,
    CPF          VARCHAR(11),
    CRC          VARCHAR(10),
    NOME         VARCHAR(60),
    TIPO         VARCHAR(1),
    RAZAO        VARCHAR(70),
    CNPJ         VARCHAR(14),
    DDDFONE      VARCHAR(2),
    FONE         VARCHAR(8),
    CELULAR      VARCHAR(8),
    EMAIL        VARCHAR(50),
    ENDERECO     VARCHAR(50),
    NUMERO       VARCHAR(4),
    COMPLEMENTO  VARCHAR(50),
    BAIRRO       VARCHAR(30),
    MUNICIPIO    VARCHAR(60),
    ESTADO       VARCHAR(2),
    CEP          VARCHAR(8),
    ATIVO        VARCHAR(1),
    CONSTRAINT PK_TCEPI_RESPOSANVEL PRIMARY KEY (CODIGO)
);

-- Statistics kept per reference.
CREATE TABLE TCEPI_ESTATISTICA (
    REFERENCIA  VARCHAR(10) NOT NULL,
    CAMPO_01  INTEGER, CAMPO_02  INTEGER, CAMPO_03  INTEGER, CAMPO_04  INTEGER,
    CAMPO_05  INTEGER, CAMPO_06  INTEGER, CAMPO_07  INTEGER, CAMPO_08  INTEGER,
    CAMPO_09  INTEGER, CAMPO_10  INTEGER, CAMPO_11  INTEGER, CAMPO_12  INTEGER,
    CAMPO_13  INTEGER, CAMPO_14  INTEGER, CAMPO_15  INTEGER, CAMPO_16  INTEGER,
    CAMPO_17  INTEGER, CAMPO_18  INTEGER, CAMPO_19  INTEGER, CAMPO_20  INTEGER,
    CAMPO_21  INTEGER,
    CONSTRAINT PK_TCEPI_ESTATISTICA PRIMARY KEY (REFERENCIA)
);

-- Suppliers already sent to the court, each under the reference "MM.YYYY" of
-- the month in which it was first sent. TIPO '1' CPF, '2' CNPJ, '3' none.
CREATE TABLE SAGRES_FORNECEDOR (
    CPFCNPJ   VARCHAR(20) NOT NULL,
    REF       VARCHAR(10) NOT NULL,
    NOME      VARCHAR(80),
    ENDERECO  VARCHAR(120),
    NUMERO    VARCHAR(10),
    BAIRRO    VARCHAR(80),
    CEP       VARCHAR(20),
    FONE      VARCHAR(20),
    TIPO      VARCHAR(10),
    UF        VARCHAR(2),
    CIDADE    VARCHAR(80),
    CONSTRAINT PK_SAGRES_FORNECEDOR PRIMARY KEY (CPFCNPJ)
);
CREATE INDEX IX_SAGRES_FORNECEDOR_REF ON SAGRES_FORNECEDOR (REF);

-- Funded debt of the year: TIPO '1' and '2' credit operations (internal,
-- external), '3' other operations; balance, amount inscribed and amount
-- written off in the year.
CREATE TABLE SAGRES_DIVIDA (
    SEQUENCIAL     INTEGER NOT NULL,
    EMPRESA        INTEGER,
    ANO            VARCHAR(4),
    TIPO           VARCHAR(1),
    SUBTIPO        VARCHAR(2),
    LEI            VARCHAR(20),
    DTLEI          DATE,
    CONTRATO       VARCHAR(20),
    CREDOR         VARCHAR(100),
    VLR_SALDO      NUMERIC(18,2) DEFAULT 0,
    VLR_INSCRICAO  NUMERIC(18,2) DEFAULT 0,
    VLR_BAIXA      NUMERIC(18,2) DEFAULT 0,
    CONSTRAINT PK_SAGRES_DIVIDA PRIMARY KEY (SEQUENCIAL)
);

-- ---------------------------------------------------------------------------
-- Codes: generators and the triggers that use them
-- ---------------------------------------------------------------------------

CREATE GENERATOR GEN_TCEPI_AGENTEPOLITICO;
CREATE GENERATOR GEN_TCEPI_ORDENADOR;
CREATE GENERATOR GEN_TCEPI_GESTOR;
CREATE GENERATOR GEN_TCEPI_RESPOSANVEL;
CREATE GENERATOR GEN_PPA_CADASTRO;
CREATE GENERATOR GEN_DESORC;
CREATE GENERATOR GEN_CONPLA_VORA;
CREATE GENERATOR GEN_CONDIA;
CREATE GENERATOR GEN_CONDIA_TCE;
CREATE GENERATOR GEN_ORDCAI;
CREATE GENERATOR GEN_CONCILIACAO;
CREATE GENERATOR GEN_TRANSFENTIDADE;
CREATE GENERATOR GEN_DESALD;
CREATE GENERATOR GEN_RATEIO_PAGAMENTO;
CREATE GENERATOR GEN_RECEIT;
CREATE GENERATOR GEN_PREREC;

-- Raised by the lock trigger of TABEMPRESA.
CREATE EXCEPTION TABEMPRESA_TRAVADA 'As entidades (TABEMPRESA) não podem ser alteradas com o período contábil travado (CADCLI.TRAVA ou TRAVADIARIO). Libere a trava na contabilidade.';

SET TERM ^ ;

-- The register windows post a new row with CODIGO 0 and the database gives
-- it its code: the next value of the generator, kept above any code that was
-- typed in by hand.
CREATE TRIGGER TCEPI_AGENTEPOLITICO_BI FOR TCEPI_AGENTEPOLITICO
ACTIVE BEFORE INSERT POSITION 0
AS
DECLARE VARIABLE MAIOR INTEGER;
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
  BEGIN
    NEW.CODIGO = GEN_ID(GEN_TCEPI_AGENTEPOLITICO, 1);
    SELECT MAX(CODIGO) FROM TCEPI_AGENTEPOLITICO INTO :MAIOR;
    IF (MAIOR IS NOT NULL AND NEW.CODIGO <= MAIOR) THEN
      NEW.CODIGO = GEN_ID(GEN_TCEPI_AGENTEPOLITICO, MAIOR - NEW.CODIGO + 1);
  END
END^

CREATE TRIGGER TCEPI_ORDENADOR_BI FOR TCEPI_ORDENADOR
ACTIVE BEFORE INSERT POSITION 0
AS
DECLARE VARIABLE MAIOR INTEGER;
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
  BEGIN
    NEW.CODIGO = GEN_ID(GEN_TCEPI_ORDENADOR, 1);
    SELECT MAX(CODIGO) FROM TCEPI_ORDENADOR INTO :MAIOR;
    IF (MAIOR IS NOT NULL AND NEW.CODIGO <= MAIOR) THEN
      NEW.CODIGO = GEN_ID(GEN_TCEPI_ORDENADOR, MAIOR - NEW.CODIGO + 1);
  END
END^

CREATE TRIGGER TCEPI_GESTOR_BI FOR TCEPI_GESTOR
ACTIVE BEFORE INSERT POSITION 0
AS
DECLARE VARIABLE MAIOR INTEGER;
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
  BEGIN
    NEW.CODIGO = GEN_ID(GEN_TCEPI_GESTOR, 1);
    SELECT MAX(CODIGO) FROM TCEPI_GESTOR INTO :MAIOR;
    IF (MAIOR IS NOT NULL AND NEW.CODIGO <= MAIOR) THEN
      NEW.CODIGO = GEN_ID(GEN_TCEPI_GESTOR, MAIOR - NEW.CODIGO + 1);
  END
END^

CREATE TRIGGER TCEPI_RESPOSANVEL_BI FOR TCEPI_RESPOSANVEL
ACTIVE BEFORE INSERT POSITION 0
AS
DECLARE VARIABLE MAIOR INTEGER;
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
  BEGIN
    NEW.CODIGO = GEN_ID(GEN_TCEPI_RESPOSANVEL, 1);
    SELECT MAX(CODIGO) FROM TCEPI_RESPOSANVEL INTO :MAIOR;
    IF (MAIOR IS NOT NULL AND NEW.CODIGO <= MAIOR) THEN
      NEW.CODIGO = GEN_ID(GEN_TCEPI_RESPOSANVEL, MAIOR - NEW.CODIGO + 1);
  END
END^

-- Surrogate keys: a row inserted without one gets the generator's next value.
CREATE TRIGGER PPA_CADASTRO_BI FOR PPA_CADASTRO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_PPA_CADASTRO, 1); END^  -- proprio

CREATE TRIGGER DESORC_BI FOR DESORC ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_DESORC, 1); END^  -- proprio

CREATE TRIGGER CONPLA_VORA_BI FOR CONPLA_VORA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CONPLA_VORA, 1); END^  -- proprio

CREATE TRIGGER CONDIA_BI FOR CONDIA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CONDIA, 1); END^  -- proprio

CREATE TRIGGER CONDIA_TCE_BI FOR CONDIA_TCE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CONDIA_TCE, 1); END^  -- proprio

CREATE TRIGGER ORDCAI_BI FOR ORDCAI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.REG IS NULL) THEN NEW.REG = GEN_ID(GEN_ORDCAI, 1);
END^

CREATE TRIGGER CONCILIACAO_BI FOR CONCILIACAO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CONCILIACAO, 1);
END^

CREATE TRIGGER TRANSFENTIDADE_BI FOR TRANSFENTIDADE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_TRANSFENTIDADE, 1); END^  -- proprio

CREATE TRIGGER DESALD_BI FOR DESALD ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_DESALD, 1); END^  -- proprio

CREATE TRIGGER RATEIO_PAGAMENTO_BI FOR RATEIO_PAGAMENTO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID_RATEIO IS NULL) THEN NEW.ID_RATEIO = GEN_ID(GEN_RATEIO_PAGAMENTO, 1); END^  -- proprio

CREATE TRIGGER RECEIT_BI FOR RECEIT ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_RECEIT, 1); END^  -- proprio

CREATE TRIGGER PREREC_BI FOR PREREC ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_PREREC, 1); END^  -- proprio

-- The accounting system refuses a change to the entities while a posting
-- lock is set (CADCLI.TRAVA or TRAVADIARIO): whoever changes them must lift
-- the lock in the same transaction and put it back before committing.
CREATE TRIGGER TABEMPRESA_TRAVA FOR TABEMPRESA ACTIVE BEFORE UPDATE OR DELETE POSITION 0 AS
BEGIN
  IF (EXISTS(SELECT 1 FROM CADCLI WHERE TRAVA IS NOT NULL OR TRAVADIARIO IS NOT NULL)) THEN
    EXCEPTION TABEMPRESA_TRAVADA;
END^

SET TERM ; ^
