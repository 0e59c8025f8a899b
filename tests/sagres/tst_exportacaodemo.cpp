// The whole SAGRES export of the demo, by `lumar-cli`, on two year databases
// with the same data: the stand-in's own and one without the lines of ano.sql
// marked "-- proprio" (its own keys, constraints and triggers), which holds
// only the tables and columns the module names, as a user's database may.
// Both must give the same files, byte for byte. Then the texts of the
// database carry control characters, and every record must stay one line.

#include "ExecucaoCli.h"
#include "accounting/GeradorDemo.h"
#include "shell/CampoLayout.h"
#include "sagres/ExportacaoSagres.h"
#include "sagres/TabelaArquivos.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include "DialogoGravador.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each file of a folder by name, with its bytes.
QMap<QString, QByteArray> arquivos(const QString &pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        if (f.open(QIODevice::ReadOnly))
            r.insert(nome, f.readAll());
    }
    return r;
}

// A copy of a demo folder that works on its own: VORA.INI names the copy.
bool copiaDemo(const QString &origem, const QString &destino)
{
    QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString alvo = destino + arquivo.mid(origem.size());
        if (!QDir().mkpath(QFileInfo(alvo).absolutePath()) || !QFile::copy(arquivo, alvo))
            return false;
    }
    QFile ini(destino + QStringLiteral("/VORA.INI"));
    if (!ini.open(QIODevice::ReadOnly))
        return false;
    QByteArray texto = ini.readAll();
    ini.close();
    texto.replace(QDir(origem).absolutePath().toUtf8(), QDir(destino).absolutePath().toUtf8());
    return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write(texto) == texto.size();
}

ConexaoFirebird *conexaoAno(const QString &demo)
{
    auto *c = new ConexaoFirebird;
    c->parametros.banco = demo + QStringLiteral("/ARQ2015/VORA2015.FDB");
    c->parametros.usuario = QStringLiteral("SYSDBA");
    c->parametros.charset = QStringLiteral("WIN1252");
    c->conecta();
    return c;
}

const QStringList MESES = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("13")};

} // namespace

class TesteExportacaoDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    QString completo() const { return m_pasta.path() + QStringLiteral("/completo"); }
    QString nomeado() const { return m_pasta.path() + QStringLiteral("/nomeado"); }
    QString saida(const QString &demo, const QString &mes) const { return demo + QStringLiteral("-saida") + mes; }

    // The export of a reference into its own folder, every question answered
    // "continue".
    Execucao exporta(const QString &demo, const QString &mes, const QString &pasta, const QStringList &mais = {})
    {
        QDir().mkpath(pasta);
        return executa(QStringList{QStringLiteral("--home"), demo, QStringLiteral("export"), QStringLiteral("--month"), mes,
                                   QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--answer"),
                                   QStringLiteral("continue"), QStringLiteral("--out"), pasta}
                       + mais);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        OpcoesDemo o;
        o.pasta = completo();
        GeradorDemo::gera(o);
        o.pasta = nomeado();
        o.soColunasNomeadas = true;
        GeradorDemo::gera(o);
        // The second database really lacks the stand-in's own keys.
        std::unique_ptr<ConexaoFirebird> c(conexaoAno(nomeado()));
        Consulta q(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME IN ('ID', 'ID_RATEIO') "
                                      "AND RDB$RELATION_NAME IN ('CONDIA_TCE', 'RECEIT', 'RATEIO_PAGAMENTO', 'DESALD')"));
        q.abre();
        QVERIFY(q.proximo());
        QCOMPARE(q.inteiro(0), 1); // RATEIO_PAGAMENTO.ID, the payment's number, stays
        q.fecha();
        c->desconecta();
        // The runs on the stand-in's database, which the tests compare with.
        for (const QString &mes : MESES) {
            const Execucao e = exporta(completo(), mes, saida(completo(), mes));
            QVERIFY2(e.status == 0 || e.status == 1, qPrintable(e.erros));
        }
    }

    void colunasNomeadas_data()
    {
        QTest::addColumn<QString>("mes");
        for (const QString &mes : MESES)
            QTest::newRow(qPrintable(mes)) << mes;
    }

    // The same files, byte for byte, from a database with only the named
    // columns.
    void colunasNomeadas()
    {
        QFETCH(QString, mes);
        const Execucao e = exporta(nomeado(), mes, saida(nomeado(), mes));
        QVERIFY2(e.status == 0 || e.status == 1, qPrintable(e.erros + e.saida));
        const QMap<QString, QByteArray> esperados = arquivos(saida(completo(), mes));
        const QMap<QString, QByteArray> achados = arquivos(saida(nomeado(), mes));
        QCOMPARE(achados.keys(), esperados.keys());
        int comDados = 0;
        for (auto it = esperados.cbegin(); it != esperados.cend(); ++it) {
            QVERIFY2(achados.value(it.key()) == it.value(), qPrintable(it.key()));
            comDados += it.value().isEmpty() ? 0 : 1;
        }
        QVERIFY(comDados > 0);
    }

    void consultasNomeadas_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("arquivos");
        QTest::newRow("mês") << "03" << 44;
        QTest::newRow("final anual") << "13" << 6;
    }

    // Every generator's query is prepared and fetched on the named columns.
    void consultasNomeadas()
    {
        QFETCH(QString, mes);
        QFETCH(int, arquivos);
        const Execucao e = exporta(nomeado(), mes, m_pasta.path() + QStringLiteral("/consultas") + mes,
                                   {QStringLiteral("--bare-queries")});
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), arquivos);
        for (const QString &l : linhas)
            QVERIFY2(l.startsWith(QStringLiteral("CONSULTA\t")), qPrintable(l));
    }

    void caracteresDeControle_data()
    {
        QTest::addColumn<int>("caractere");
        QTest::newRow("CR") << 13;
        QTest::newRow("LF") << 10;
        QTest::newRow("TAB") << 9;
        QTest::newRow("SOH") << 1;
        QTest::newRow("DEL") << 127;
    }

    // The character goes into the middle of every text the files write from
    // the database (names, descriptions, court codes, bank data, the
    // current-account key's parts): each file still has one line per record,
    // as many as without it, each of its layout's width.
    void caracteresDeControle()
    {
        QFETCH(int, caractere);
        const QString demo = m_pasta.path() + QStringLiteral("/controle%1").arg(caractere);
        QVERIFY(copiaDemo(completo(), demo));
        {
            // Table, column and declared length of each text source.
            static const QList<std::tuple<const char *, const char *, int>> fontes = {
                {"DESCON", "RECUR", 16},          {"DESCON", "CONTAC", 20},
                {"DESFOR", "NOME", 80},           {"DESFOR", "ENDER", 120},
                {"DESFOR", "BAIRRO", 80},         {"DESPES", "PRODU", 1000},
                {"DESDIS", "COD_TCE", 18},        {"RECDIS", "COD_TCE", 18},
                {"SAGRES_DIVIDA", "CREDOR", 100}, {"SAGRES_DIVIDA", "CONTRATO", 20},
                {"CONDIA_TCE", "CONTA_XML", 15},  {"TABUNIDADE", "NOME", 100},
                {"TABPROGRAMA", "NOME", 150},     {"TABPROJATIV", "NOME", 150},
                {"VINCODIGO", "VINCODIGONOME", 40}, {"TCEPI_AGENTEPOLITICO", "NOME", 60},
                {"TCEPI_RESPOSANVEL", "NOME", 60}, {"TCEPI_RESPOSANVEL", "ENDERECO", 50},
                {"CADDECRETO", "LEI", 20},        {"RECTAB", "NOMRE", 60},
            };
            std::unique_ptr<ConexaoFirebird> c(conexaoAno(demo));
            for (const auto &[tabela, coluna, tamanho] : fontes)
                c->executa(QStringLiteral("UPDATE %1 SET %2 = SUBSTRING(%2 FROM 1 FOR 4) || ASCII_CHAR(%3) || "
                                          "SUBSTRING(%2 FROM 5) WHERE CHAR_LENGTH(%2) > 4 AND CHAR_LENGTH(%2) < %4")
                               .arg(QLatin1StringView(tabela), QLatin1StringView(coluna))
                               .arg(caractere)
                               .arg(tamanho));
            c->desconecta();
        }
        ConexaoFirebird semBanco;
        DialogoGravador dialogo;
        ExportacaoSagres exportacao(semBanco, dialogo);
        QStringList alterados;
        for (const QString &mes : {QStringLiteral("01"), QStringLiteral("13")}) {
            const Execucao e = exporta(demo, mes, saida(demo, mes));
            QVERIFY2(e.status == 0 || e.status == 1, qPrintable(e.erros));
            const QMap<QString, QByteArray> limpos = arquivos(saida(completo(), mes));
            const QMap<QString, QByteArray> achados = arquivos(saida(demo, mes));
            QCOMPARE(achados.keys(), limpos.keys());
            for (const LinhaArquivo &l : ArquivosDaReferencia(mes)) {
                if (!l.fabrica)
                    continue;
                const Gerador g = l.fabrica(exportacao);
                const int largura = LarguraRegistro(g.layout);
                for (auto it = achados.cbegin(); it != achados.cend(); ++it) {
                    if (it.key().mid(12) != l.arquivo || it.value().isEmpty())
                        continue;
                    if (it.value() != limpos.value(it.key()))
                        alterados << l.arquivo;
                    QList<QByteArray> linhas = it.value().split('\n');
                    QCOMPARE(linhas.size(), limpos.value(it.key()).count('\n') + 1);
                    if (g.fimDeLinha)
                        QVERIFY2(linhas.takeLast().isEmpty(), qPrintable(it.key()));
                    for (QByteArray registro : std::as_const(linhas)) {
                        if (g.fimDeLinha) {
                            QVERIFY2(registro.endsWith('\r'), qPrintable(it.key()));
                            registro.chop(1);
                        }
                        QCOMPARE(registro.size(), largura);
                        for (const char b : registro)
                            QVERIFY2(uchar(b) >= 32 && uchar(b) != 127, qPrintable(it.key()));
                    }
                }
            }
        }
        // The texts reached the files: a bank account's title is written as
        // it stands.
        QVERIFY2(alterados.contains(QStringLiteral("CadastroContas.txt")), qPrintable(alterados.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TesteExportacaoDemo)
#include "tst_exportacaodemo.moc"
