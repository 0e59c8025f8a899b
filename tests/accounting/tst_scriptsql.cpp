#include "accounting/ScriptSql.h"

#include <QTest>

class TesteScriptSql : public QObject
{
    Q_OBJECT
private slots:
    void divide()
    {
        const QString script = QStringLiteral(
            "-- a comment; with a semicolon\n"
            "CREATE TABLE T (A VARCHAR(5) DEFAULT ';');\n"
            "/* block; comment */ INSERT INTO T VALUES ('x;y');\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE P RETURNS (R INTEGER) AS\nBEGIN\n  R = 1;\n  SUSPEND;\nEND^\n"
            "SET TERM ; ^\n"
            "COMMIT;\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = 'b'; END^  -- marked\n"
            "SET TERM ; ^\n");
        const QStringList c = ScriptSql::divide(script);
        QCOMPARE(c.size(), 5);
        QCOMPARE(c[0], QStringLiteral("-- a comment; with a semicolon\nCREATE TABLE T (A VARCHAR(5) DEFAULT ';')"));
        QCOMPARE(c[1], QStringLiteral("/* block; comment */ INSERT INTO T VALUES ('x;y')"));
        QCOMPARE(c[2], QStringLiteral("CREATE PROCEDURE P RETURNS (R INTEGER) AS\nBEGIN\n  R = 1;\n  SUSPEND;\nEND"));
        QCOMPARE(c[3], QStringLiteral("COMMIT"));
        // A comment after a terminator does not hide the "SET TERM" after it.
        QCOMPARE(c[4], QStringLiteral("CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = 'b'; END"));
    }
};

QTEST_GUILESS_MAIN(TesteScriptSql)
#include "tst_scriptsql.moc"
