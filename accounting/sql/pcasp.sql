-- Schema of the definitions database TCE_PCASP.FDB, shared by every year:
-- the rules of the public-sector chart of accounts (PCASP) by state. The
-- database is created WIN1252 by the program that runs this script.

-- One row per state. UTILIZA_*_PADRAO 'S' when the state takes the standard
-- rules for revenue, expense and the chart of accounts instead of its own;
-- EXERC_INICIAL is the first year in which the state uses the PCASP.
CREATE TABLE ESTADOS_PCASP (
    UF                      CHAR(2) NOT NULL,
    NOME                    VARCHAR(30),
    UTILIZA_RECEITA_PADRAO  CHAR(1) DEFAULT 'S',
    UTILIZA_DESPESA_PADRAO  CHAR(1) DEFAULT 'S',
    UTILIZA_PLANO_PADRAO    CHAR(1) DEFAULT 'S',
    EXERC_INICIAL           VARCHAR(4),
    CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- Groups of accounting events: each row is one account of the group, with
-- the side (D_C 'D' or 'C') on which the event posts it, per state and year.
CREATE TABLE GRUPO (
    GRUPO   VARCHAR(20) NOT NULL,
    CONTA   VARCHAR(21) NOT NULL,
    D_C     CHAR(1),
    EVENTO  VARCHAR(20),
    ANO     VARCHAR(4) NOT NULL,
    UF      CHAR(2) NOT NULL,
    CONSTRAINT PK_GRUPO PRIMARY KEY (UF, ANO, GRUPO, CONTA)
);
CREATE INDEX IX_GRUPO_EVENTO ON GRUPO (EVENTO);

-- Expense codes (compact form, "3390300100" for 3.3.90.30.01) to the accounts
-- of their commitment: the filters of the debit and credit accounts, SQL
-- conditions in which "/*CONTA*/" stands for the account column, and the
-- accounts of the variation and of the accrual.
CREATE TABLE TABCATEC (
    CATEC            VARCHAR(20) NOT NULL,
    UF               CHAR(2) NOT NULL,
    ANO              VARCHAR(4) NOT NULL,
    EMPENHO_DEBITO   VARCHAR(1000),
    EMPENHO_CREDITO  VARCHAR(1000),
    CONTA_VARIACAO   VARCHAR(21),
    CONTA_COMPETEN   VARCHAR(21),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (UF, ANO, CATEC)
);

-- Revenue codes (compact form, the state's leading digits) to the accounts of
-- their variation and accrual, with the filters of those accounts.
CREATE TABLE TABRECEITA (
    CODRE            VARCHAR(20) NOT NULL,
    UF               CHAR(2) NOT NULL,
    ANO              VARCHAR(4) NOT NULL,
    FILTRO_VARIACAO  VARCHAR(1000),
    FILTRO_COMPETEN  VARCHAR(1000),
    CONTA_VARIACAO   VARCHAR(21),
    CONTA_COMPETEN   VARCHAR(21),
    CONSTRAINT PK_TABRECEITA PRIMARY KEY (UF, ANO, CODRE)
);

-- Auxiliary files kept by name (NOMEARQ in upper case).
CREATE TABLE ARQ_AUX (
    CODIGO   INTEGER NOT NULL,
    NOMEARQ  VARCHAR(100),
    DADOS    BLOB SUB_TYPE BINARY,
    CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO)
);
CREATE UNIQUE INDEX IX_ARQ_AUX_NOMEARQ ON ARQ_AUX (NOMEARQ);

-- The states. Those with rules of their own for the current accounts keep
-- their own chart (UTILIZA_PLANO_PADRAO 'N'); those that use state revenue
-- and expense codes keep their own revenue and expense rules.
INSERT INTO ESTADOS_PCASP VALUES ('AC', 'Acre',                'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('AL', 'Alagoas',             'N', 'N', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('AM', 'Amazonas',            'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('AP', 'Amapá',               'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('BA', 'Bahia',               'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('CE', 'Ceará',               'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('DF', 'Distrito Federal',    'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('ES', 'Espírito Santo',      'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('GO', 'Goiás',               'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('MA', 'Maranhão',            'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('MG', 'Minas Gerais',        'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('MS', 'Mato Grosso do Sul',  'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('MT', 'Mato Grosso',         'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PA', 'Pará',                'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('PB', 'Paraíba',             'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PE', 'Pernambuco',          'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PI', 'Piauí',               'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PR', 'Paraná',              'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RJ', 'Rio de Janeiro',      'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RN', 'Rio Grande do Norte', 'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RO', 'Rondônia',            'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RR', 'Roraima',             'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RS', 'Rio Grande do Sul',   'N', 'N', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('SC', 'Santa Catarina',      'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('SE', 'Sergipe',             'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('SP', 'São Paulo',           'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('TO', 'Tocantins',           'N', 'N', 'S', '2014');
