-- Schema of the year database (filled in below).
CREATE TABLE CADCLI (CLNT1 VARCHAR(60));
