-- Views and stored procedures of the year database.
--
-- A commitment and its family: the commitment is the DESPES row without
-- PKEMPA; its reinforcements and annulments are DESPES rows whose PKEMPA is
-- the commitment's PKEMP. Liquidations and payments belong to the commitment
-- (DESSUB rows carry its PKEMP; a reinforcement or annulment row liquidated or
-- paid on its own counts for the commitment it points to). Every amount of a
-- family is therefore summed under COALESCE(PKEMPA, PKEMP).

-- Liquidations: a commitment liquidated whole (DESPES.DTLIQ; NUMSUB 0, the
-- convention for "no sub-commitment") and the liquidations in parts of the
-- commitments that were not liquidated whole (DESSUB.DATAE). A negative
-- VADEM reverses a liquidation; NUMSUBA is the liquidation it reverses.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU) AS
SELECT COALESCE(D.PKEMPA, D.PKEMP), 0, CAST(NULL AS INTEGER), D.DTLIQ, D.VADEM, D.PRODU
  FROM DESPES D
 WHERE D.DTLIQ IS NOT NULL
UNION ALL
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM, D.PRODU
  FROM DESSUB S
  JOIN DESPES D ON D.PKEMP = S.PKEMP
 WHERE S.DATAE IS NOT NULL
   AND D.DTLIQ IS NULL;

-- Payments per appropriation: the payment of a commitment without
-- sub-commitments (SUBEM = 0: DESPES.DTPAG, VAPAG) and the payments of the
-- sub-commitments (DESSUB.DTPAG, VAPAG). A negative VAPAG reverses a payment.
CREATE VIEW VIEWVAPAG (PKEMP, NUMSUB, FICHA, DTPAG, VAPAG) AS
SELECT COALESCE(D.PKEMPA, D.PKEMP), 0, D.FICHA, D.DTPAG, D.VAPAG
  FROM DESPES D
 WHERE D.DTPAG IS NOT NULL
   AND COALESCE(D.SUBEM, 0) = 0
   AND D.VAPAG <> 0
UNION ALL
SELECT S.PKEMP, S.NUMSUB, D.FICHA, S.DTPAG, S.VAPAG
  FROM DESSUB S
  JOIN DESPES D ON D.PKEMP = S.PKEMP
 WHERE S.DTPAG IS NOT NULL
   AND S.VAPAG <> 0;

SET TERM ^ ;

CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
    PKEMP        INTEGER,
    FICHA        INTEGER,
    CODIF        INTEGER,
    VADEM        NUMERIC(18,2),
    VALIQ        NUMERIC(18,2),
    VAPAG        NUMERIC(18,2),
    PROCESSADO   NUMERIC(18,2),
    NPROCESSADO  NUMERIC(18,2))
AS
BEGIN
  -- The commitments still payable at the end of the day DATA, one row per
  -- commitment: VADEM is what stands committed (the commitment with its
  -- reinforcements and annulments dated up to DATA), VALIQ what was
  -- liquidated and VAPAG what was paid up to DATA. PROCESSADO is liquidated
  -- and not paid (VALIQ - VAPAG), NPROCESSADO committed and not liquidated
  -- (VADEM - VALIQ). A commitment is payable while VADEM - VAPAG is above
  -- zero; movements dated on DATA count as done. The amounts are not clamped,
  -- so a payment without liquidation shows as a negative PROCESSADO.
  -- All movements are sorted once and summed per commitment; the commitment's
  -- own columns are then read by its key.
  FOR SELECT D.PKEMP, D.FICHA, D.CODIF, M.VADEM, M.VALIQ, M.VAPAG
        FROM (SELECT X.RAIZ, SUM(X.VADEM) AS VADEM, SUM(X.VALIQ) AS VALIQ, SUM(X.VAPAG) AS VAPAG
                FROM (SELECT COALESCE(E.PKEMPA, E.PKEMP) AS RAIZ, E.VADEM, 0 AS VALIQ, 0 AS VAPAG
                        FROM DESPES E
                       WHERE E.DATAE <= :DATA
                      UNION ALL
                      SELECT L.PKEMP, 0, L.VADEM, 0
                        FROM VIEWLIQ L
                       WHERE L.DATAE <= :DATA
                      UNION ALL
                      SELECT P.PKEMP, 0, 0, P.VAPAG
                        FROM VIEWVAPAG P
                       WHERE P.DTPAG <= :DATA) X
               GROUP BY X.RAIZ
              HAVING SUM(X.VADEM) - SUM(X.VAPAG) > 0) M
        JOIN DESPES D ON D.PKEMP = M.RAIZ
       WHERE D.PKEMPA IS NULL
        INTO :PKEMP, :FICHA, :CODIF, :VADEM, :VALIQ, :VAPAG
  DO
  BEGIN
    PROCESSADO = VALIQ - VAPAG;
    NPROCESSADO = VADEM - VALIQ;
    SUSPEND;
  END
END^

CREATE PROCEDURE CALCULA_SITUACAO (DATA DATE)
RETURNS (
    LANC      VARCHAR(10),
    PKEMP     INTEGER,
    NEMPG     INTEGER,
    FICHA     INTEGER,
    CODIF     INTEGER,
    TPEM      VARCHAR(2),
    ELEMENTO  VARCHAR(2),
    NUMSUB    INTEGER,
    DATAE     DATE,
    VADEM     NUMERIC(18,2),
    VALIQ     NUMERIC(18,2),
    VAPAG     NUMERIC(18,2))
AS
BEGIN
  -- Every movement of every commitment up to the day DATA, one row each, in
  -- the commitment's name (PKEMP, NEMPG, FICHA, CODIF, TPEM and ELEMENTO of
  -- the commitment, also for its reinforcements and annulments):
  --   LANC 'EMPENHO'    the commitment or a reinforcement (VADEM > 0),
  --   LANC 'ANULAÇÃO'   an annulment (VADEM < 0),
  --   LANC 'LIQUIDACAO' a liquidation (VALIQ; negative when reversed),
  --   LANC 'PAGAMENTO'  a payment (VAPAG; negative when reversed).
  -- DATAE is the date of the movement; the two amounts that do not belong to
  -- the movement's kind are zero.
  FOR SELECT IIF(E.VADEM < 0, CAST('ANULAÇÃO' AS VARCHAR(10)), CAST('EMPENHO' AS VARCHAR(10))), R.PKEMP, R.NEMPG, R.FICHA, R.CODIF, R.TPEM,
             R.ELEMENTO, 0, E.DATAE, E.VADEM, 0, 0
        FROM DESPES E
        JOIN DESPES R ON R.PKEMP = COALESCE(E.PKEMPA, E.PKEMP)
       WHERE E.DATAE <= :DATA
         AND E.VADEM <> 0
      UNION ALL
      SELECT CAST('LIQUIDACAO' AS VARCHAR(10)), R.PKEMP, R.NEMPG, R.FICHA, R.CODIF, R.TPEM, R.ELEMENTO,
             L.NUMSUB, L.DATAE, 0, L.VADEM, 0
        FROM VIEWLIQ L
        JOIN DESPES R ON R.PKEMP = L.PKEMP
       WHERE L.DATAE <= :DATA
      UNION ALL
      SELECT CAST('PAGAMENTO' AS VARCHAR(10)), R.PKEMP, R.NEMPG, R.FICHA, R.CODIF, R.TPEM, R.ELEMENTO,
             P.NUMSUB, P.DTPAG, 0, 0, P.VAPAG
        FROM VIEWVAPAG P
        JOIN DESPES R ON R.PKEMP = P.PKEMP
       WHERE P.DTPAG <= :DATA
        INTO :LANC, :PKEMP, :NEMPG, :FICHA, :CODIF, :TPEM, :ELEMENTO, :NUMSUB, :DATAE, :VADEM, :VALIQ, :VAPAG
  DO
    SUSPEND;
END^

CREATE PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (
    PKEMP       INTEGER,
    FICHA       INTEGER,
    CODIF       INTEGER,
    VAPAG       NUMERIC(18,2),
    VAPAGANULA  NUMERIC(18,2),
    VADEMANULA  NUMERIC(18,2))
AS
  DECLARE VARIABLE INICIO DATE;
BEGIN
  -- Per commitment, what happened to it in the financial year up to the day
  -- DATA (from 1 January of DATA's year): VAPAG the payments, VAPAGANULA the
  -- reversed payments (negative), VADEMANULA the annulments of the commitment
  -- (negative). The year's movements are what the annex of carried-over
  -- commitments paid or cancelled in the year asks for; payments made in the
  -- years before, which a carried-over commitment may bring along, are left
  -- out. Commitments with none of the three movements are not returned.
  INICIO = DATEADD(-EXTRACT(YEARDAY FROM DATA) DAY TO DATA);
  FOR SELECT D.PKEMP, D.FICHA, D.CODIF, M.VAPAG, M.VAPAGANULA, M.VADEMANULA
        FROM (SELECT X.RAIZ, SUM(X.VAPAG) AS VAPAG,
                     SUM(X.VAPAGANULA) AS VAPAGANULA, SUM(X.VADEMANULA) AS VADEMANULA
                FROM (SELECT COALESCE(E.PKEMPA, E.PKEMP) AS RAIZ, 0 AS VAPAG, 0 AS VAPAGANULA,
                             E.VADEM AS VADEMANULA
                        FROM DESPES E
                       WHERE E.DATAE >= :INICIO
                         AND E.DATAE <= :DATA
                         AND E.VADEM < 0
                      UNION ALL
                      SELECT P.PKEMP, IIF(P.VAPAG > 0, P.VAPAG, 0), IIF(P.VAPAG < 0, P.VAPAG, 0), 0
                        FROM VIEWVAPAG P
                       WHERE P.DTPAG >= :INICIO
                         AND P.DTPAG <= :DATA) X
               GROUP BY X.RAIZ
              HAVING SUM(X.VAPAG) <> 0 OR SUM(X.VAPAGANULA) <> 0 OR SUM(X.VADEMANULA) <> 0) M
        JOIN DESPES D ON D.PKEMP = M.RAIZ
       WHERE D.PKEMPA IS NULL
        INTO :PKEMP, :FICHA, :CODIF, :VAPAG, :VAPAGANULA, :VADEMANULA
  DO
    SUSPEND;
END^

CREATE PROCEDURE RECEITA_NIVEL (INI DATE, FIM DATE)
RETURNS (
    FICHA           INTEGER,
    N1              VARCHAR(13),
    N2              VARCHAR(13),
    N3              VARCHAR(13),
    N4              VARCHAR(13),
    N5              VARCHAR(13),
    N6              VARCHAR(13),
    N7              VARCHAR(13),
    NOME1           VARCHAR(60),
    NOME2           VARCHAR(60),
    NOME3           VARCHAR(60),
    NOME4           VARCHAR(60),
    NOME5           VARCHAR(60),
    NOME6           VARCHAR(60),
    NOME7           VARCHAR(60),
    ORCADA_INICIAL  NUMERIC(18,2),
    ORCADA_ATUAL    NUMERIC(18,2),
    MES             NUMERIC(18,2),
    ATUAL           NUMERIC(18,2))
AS
  DECLARE VARIABLE CODIGO VARCHAR(13);
  DECLARE VARIABLE INICIO_ANO DATE;
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE DIGITOS INTEGER;
  DECLARE VARIABLE C CHAR(1);
  DECLARE VARIABLE ZERO3 CHAR(1);
  DECLARE VARIABLE ZERO4 CHAR(1);
  DECLARE VARIABLE ZERO5 CHAR(1);
BEGIN
  -- The budget revenue by level, one row per budget revenue appropriation
  -- (RECDIS with EXTRA 'N'; extra-budgetary receipts are not budget revenue):
  --   MES             collected from INI to FIM,
  --   ATUAL           collected from 1 January of FIM's year to FIM,
  --   ORCADA_INICIAL  the forecast of the year (RECDIS.TOTOR),
  --   ORCADA_ATUAL    the updated forecast; this database keeps no
  --                   re-estimate of revenue, so it is the initial forecast.
  -- N7 is the appropriation's own revenue code, the most detailed level, and
  -- is never null. N1 to N6 are its synthetic codes, in the same mask with the
  -- digits below the level zeroed: N1 category (1 digit), N2 origin (2), N3
  -- species (3), N4 rubric (4), N5 paragraph (6), N6 sub-paragraph (8 digits,
  -- or the whole code when it is shorter). A level the code does not reach -
  -- N3, N4 or N5 whose own digits are all zero - is null. NOME1 to NOME7 are
  -- the names of the codes in RECTAB.
  INICIO_ANO = DATEADD(-EXTRACT(YEARDAY FROM FIM) DAY TO FIM);
  FOR SELECT R.FICHA, R.CODRE, COALESCE(R.TOTOR, 0),
             COALESCE(SUM(IIF(E.DTLAN >= :INI, E.VAREC, 0)), 0),
             COALESCE(SUM(E.VAREC), 0)
        FROM RECDIS R
        LEFT JOIN RECEIT E ON E.FICHA = R.FICHA AND E.DTLAN >= :INICIO_ANO AND E.DTLAN <= :FIM
       WHERE COALESCE(R.EXTRA, 'N') = 'N'
       GROUP BY R.FICHA, R.CODRE, R.TOTOR
        PLAN SORT (JOIN (R NATURAL, E INDEX (IX_RECEIT_FICHA)))
        INTO :FICHA, :CODIGO, :ORCADA_INICIAL, :MES, :ATUAL
  DO
  BEGIN
    ORCADA_ATUAL = ORCADA_INICIAL;
    N1 = ''; N2 = ''; N3 = ''; N4 = ''; N5 = ''; N6 = '';
    ZERO3 = 'S'; ZERO4 = 'S'; ZERO5 = 'S';
    DIGITOS = 0;
    I = 1;
    WHILE (I <= CHAR_LENGTH(COALESCE(CODIGO, ''))) DO
    BEGIN
      C = SUBSTRING(CODIGO FROM I FOR 1);
      IF (C BETWEEN '0' AND '9') THEN
      BEGIN
        DIGITOS = DIGITOS + 1;
        N1 = N1 || IIF(DIGITOS <= 1, C, '0');
        N2 = N2 || IIF(DIGITOS <= 2, C, '0');
        N3 = N3 || IIF(DIGITOS <= 3, C, '0');
        N4 = N4 || IIF(DIGITOS <= 4, C, '0');
        N5 = N5 || IIF(DIGITOS <= 6, C, '0');
        N6 = N6 || IIF(DIGITOS <= 8, C, '0');
        IF (C <> '0') THEN
        BEGIN
          IF (DIGITOS = 3) THEN ZERO3 = 'N';
          IF (DIGITOS = 4) THEN ZERO4 = 'N';
          IF (DIGITOS IN (5, 6)) THEN ZERO5 = 'N';
        END
      END
      ELSE
      BEGIN
        N1 = N1 || C; N2 = N2 || C; N3 = N3 || C;
        N4 = N4 || C; N5 = N5 || C; N6 = N6 || C;
      END
      I = I + 1;
    END
    IF (ZERO3 = 'S') THEN N3 = NULL;
    IF (ZERO4 = 'S') THEN N4 = NULL;
    IF (ZERO5 = 'S') THEN N5 = NULL;
    N7 = CODIGO;
    NOME1 = NULL; NOME2 = NULL; NOME3 = NULL; NOME4 = NULL; NOME5 = NULL; NOME6 = NULL; NOME7 = NULL;
    SELECT NOMRE FROM RECTAB WHERE CODRE = :N1 INTO :NOME1;
    SELECT NOMRE FROM RECTAB WHERE CODRE = :N2 INTO :NOME2;
    SELECT NOMRE FROM RECTAB WHERE CODRE = :N3 INTO :NOME3;
    SELECT NOMRE FROM RECTAB WHERE CODRE = :N4 INTO :NOME4;
    SELECT NOMRE FROM RECTAB WHERE CODRE = :N5 INTO :NOME5;
    SELECT NOMRE FROM RECTAB WHERE CODRE = :N6 INTO :NOME6;
    SELECT NOMRE FROM RECTAB WHERE CODRE = :N7 INTO :NOME7;
    SUSPEND;
  END
END^

CREATE PROCEDURE VIEWVAPAG_ORDPG (INI DATE, FIM DATE)
RETURNS (
    ORDPG   INTEGER,
    PKEMP   INTEGER,
    FICHA   INTEGER,
    CODIF   INTEGER,
    NEMPG   INTEGER,
    NUMSUB  INTEGER,
    DTPAG   DATE,
    VAPAG   NUMERIC(18,2))
AS
BEGIN
  -- The payments made from INI to FIM with their payment orders, from the
  -- split of the orders by commitment (RATEIO_PAGAMENTO): one row per order,
  -- commitment, sub-commitment and day, VAPAG the gross amount paid
  -- (withholdings settled by discount included, reversals subtracted). The
  -- rows of item 99999 are not payments of the commitment and are left out;
  -- a payment whose rows add up to zero is not returned. FICHA, CODIF and
  -- NEMPG are the commitment's.
  FOR SELECT R.ORDPG, R.PKEMP, D.FICHA, D.CODIF, D.NEMPG, COALESCE(R.NUMSUB, 0), R.DTLAN, SUM(R.VALOR)
        FROM RATEIO_PAGAMENTO R
        JOIN DESPES D ON D.PKEMP = R.PKEMP
       WHERE R.DTLAN >= :INI
         AND R.DTLAN <= :FIM
         AND COALESCE(R.ITEM, 0) <> 99999
       GROUP BY R.ORDPG, R.PKEMP, D.FICHA, D.CODIF, D.NEMPG, COALESCE(R.NUMSUB, 0), R.DTLAN
      HAVING SUM(R.VALOR) <> 0
        INTO :ORDPG, :PKEMP, :FICHA, :CODIF, :NEMPG, :NUMSUB, :DTPAG, :VAPAG
  DO
    SUSPEND;
END^

CREATE PROCEDURE EXTRATO (
    PADRAO_CONTA  VARCHAR(20),
    PADRAO_BANCO  VARCHAR(10),
    DATA_INICIAL  DATE,
    DATA_FINAL    DATE,
    MODO          VARCHAR(1),
    ORDEM         VARCHAR(1),
    SEM_DESCONTO  VARCHAR(1))
RETURNS (
    NLANC      INTEGER,
    CONTA      VARCHAR(12),
    CHEQN      VARCHAR(15),
    DATA       DATE,
    HISTO      VARCHAR(150),
    DEBIT      NUMERIC(18,2),
    CREDIT     NUMERIC(18,2),
    SALDO      NUMERIC(18,2),
    ORDPG      INTEGER,
    ORDCRE     INTEGER,
    NTRANSF    INTEGER,
    BANCO      VARCHAR(3),
    BANCONOME  VARCHAR(60),
    BALCO      VARCHAR(6),
    RECUR      VARCHAR(16),
    TIPO       VARCHAR(2),
    TITCO      VARCHAR(100),
    SALDOA     NUMERIC(18,2))
AS
BEGIN
  -- Statement of the bank and cash accounts whose number is LIKE
  -- PADRAO_CONTA and whose bank is LIKE PADRAO_BANCO ('%' for all), from the
  -- cash book ORDCAI: one row per movement from DATA_INICIAL to DATA_FINAL,
  -- accounts in number order. SALDOA is the account's balance before the
  -- period, SALDO the balance after the row (money in is CREDIT, money out
  -- DEBIT). Within an account the movements run by date and, within a day,
  -- by cheque number (ORDEM 'C') or by amount (ORDEM 'V'), so that the
  -- running balance closes every day. SEM_DESCONTO 'D' leaves out the
  -- entries of withholdings settled by discount (cheque number 'DESCONTO').
  -- MODO 'A' (analytic, one row per movement) is the only mode there is.
  -- Accounts without movement in the period give no row.
  FOR SELECT C.CONTA, C.BANCO, B.NOME, C.BALCO, C.RECUR, C.TIPO, P.TITCO
        FROM DESCON C
        LEFT JOIN BANCOS B ON B.BANCO = C.BANCO
        LEFT JOIN CONPLA P ON P.BALCO = C.BALCO
       WHERE C.CONTA LIKE :PADRAO_CONTA
         AND COALESCE(C.BANCO, '') LIKE :PADRAO_BANCO
       ORDER BY C.CONTA
        INTO :CONTA, :BANCO, :BANCONOME, :BALCO, :RECUR, :TIPO, :TITCO
  DO
  BEGIN
    SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0)
      FROM ORDCAI O
     WHERE O.CONTA = :CONTA
       AND O.DTLAN < :DATA_INICIAL
      PLAN (O INDEX (IX_ORDCAI_CONTA))
      INTO :SALDOA;
    SALDO = SALDOA;
    FOR SELECT O.REG, H.CHEQN, O.DTLAN, O.NOME, COALESCE(O.DEBIT, 0), COALESCE(O.CREDI, 0),
               H.ORDPG, O.ORDCRE, O.NTRANSF
          FROM ORDCAI O
          LEFT JOIN CHEQORD H ON H.CHEQORD = O.CHEQORD
         WHERE O.CONTA = :CONTA
           AND O.DTLAN >= :DATA_INICIAL
           AND O.DTLAN <= :DATA_FINAL
           AND (COALESCE(:SEM_DESCONTO, '') <> 'D' OR COALESCE(H.CHEQN, '') <> 'DESCONTO')
          PLAN SORT (JOIN (O INDEX (IX_ORDCAI_CONTA), H INDEX (PK_CHEQORD)))
         ORDER BY O.DTLAN,
                  IIF(:ORDEM = 'V', COALESCE(O.DEBIT, 0) + COALESCE(O.CREDI, 0), 0),
                  H.CHEQN, O.REG
          INTO :NLANC, :CHEQN, :DATA, :HISTO, :DEBIT, :CREDIT, :ORDPG, :ORDCRE, :NTRANSF
    DO
    BEGIN
      SALDO = SALDO + CREDIT - DEBIT;
      SUSPEND;
    END
  END
END^

CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (
    CONTA  VARCHAR(12),
    GRUPO  SMALLINT,
    NOME   VARCHAR(150),
    DTLAN  DATE,
    CHEQN  VARCHAR(15),
    CREDI  NUMERIC(18,2),
    DEBIT  NUMERIC(18,2),
    SALDO  NUMERIC(18,2))
AS
  DECLARE VARIABLE VALOR NUMERIC(18,2);
BEGIN
  -- The bank reconciliation of every account at the end of the day DATA,
  -- from the book balance to the bank's balance. For each account:
  --   GRUPO 0  the book balance (cash book ORDCAI up to DATA), in SALDO;
  --   then the items of CONCILIACAO still open at DATA (dated up to DATA and
  --   not settled by then), in date order:
  --   GRUPO 1  credits of the bank not yet booked        (CREDI, added),
  --   GRUPO 2  debits of the bank not yet booked         (DEBIT, subtracted),
  --   GRUPO 3  cheques and debits booked, not yet cleared (CREDI, added),
  --   GRUPO 4  deposits booked, not yet credited          (DEBIT, subtracted).
  -- SALDO of an item row is the balance reconciled so far, so the last row of
  -- an account gives the balance the bank statement should show. Amounts
  -- are positive; an item of another group is left out.
  FOR SELECT C.CONTA,
             COALESCE((SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O
                        WHERE O.CONTA = C.CONTA AND O.DTLAN <= :DATA
                        PLAN (O INDEX (IX_ORDCAI_CONTA))), 0)
        FROM DESCON C
       ORDER BY C.CONTA
        INTO :CONTA, :SALDO
  DO
  BEGIN
    GRUPO = 0;
    NOME = 'SALDO CONTÁBIL';
    DTLAN = DATA;
    CHEQN = NULL;
    CREDI = 0;
    DEBIT = 0;
    SUSPEND;
    FOR SELECT I.GRUPO, I.NOME, I.DTLAN, I.CHEQN, ABS(COALESCE(I.VALOR, 0))
          FROM CONCILIACAO I
         WHERE I.CONTA = :CONTA
           AND I.DTLAN <= :DATA
           AND (I.DTBAIXA IS NULL OR I.DTBAIXA > :DATA)
           AND I.GRUPO BETWEEN 1 AND 4
         ORDER BY I.DTLAN, I.ID
          INTO :GRUPO, :NOME, :DTLAN, :CHEQN, :VALOR
    DO
    BEGIN
      CREDI = IIF(GRUPO IN (1, 3), VALOR, 0);
      DEBIT = IIF(GRUPO IN (2, 4), VALOR, 0);
      SALDO = SALDO + CREDI - DEBIT;
      SUSPEND;
    END
  END
END^

SET TERM ; ^
