// `lumar-cli check` on the demo folder: the same findings as the export,
// nothing written anywhere, the database exactly as before.

#include "ExecucaoCli.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The tables the export writes to (the supplier register, the current
// accounts' balances, the January stamping, the journal lock), row for row.
const QStringList TABELAS = {QStringLiteral("TCEPE_SALDO_CC"), QStringLiteral("SAGRES_FORNECEDOR"),
                             QStringLiteral("CADCLI"),         QStringLiteral("DESDIS"),
                             QStringLiteral("RECDIS"),         QStringLiteral("DESCON"),
                             QStringLiteral("VINCODIGO"),      QStringLiteral("CONPLA_VORA")};

QStringList linhas(ConexaoFirebird &c, const QString &tabela)
{
    Consulta q(c, QStringLiteral("SELECT * FROM ") + tabela);
    q.abre();
    QStringList todas;
    while (q.proximo()) {
        QStringList campos;
        for (int i = 0; i < q.colunas(); ++i)
            campos << q.texto(i);
        todas << campos.join(QLatin1Char('|'));
    }
    q.fecha();
    std::sort(todas.begin(), todas.end());
    return todas;
}

// The error lines of `export` ("ERRO\tSEQ\tTIPO\tID\tERRO\tSOLUCAO") and the
// error findings of `check --format tsv`, as "SEQ|TIPO|ID|ERRO|SOLUCAO".
QStringList errosDaExportacao(const QString &saida)
{
    QStringList erros;
    for (const QString &l : saida.split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("ERRO\t")))
            erros << l.split(QLatin1Char('\t')).mid(1).join(QLatin1Char('|'));
    return erros;
}

QStringList errosDaConferencia(const QString &saida, const QString &tipo = QStringLiteral("erro"))
{
    QStringList erros;
    for (const QString &l : saida.split(QLatin1Char('\n'))) {
        const QStringList c = l.split(QLatin1Char('\t'));
        // ACHADO, tipo, passo, arquivo, titulo, chave, erro, solucao
        if (c.size() == 8 && c.at(0) == u"ACHADO" && c.at(1) == tipo)
            erros << QStringList{c.at(2), c.at(4), c.at(5), c.at(6), c.at(7)}.join(QLatin1Char('|'));
    }
    return erros;
}

} // namespace

class TesteConferencia : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    QString demo() const { return m_pasta.path() + QStringLiteral("/demo"); }
    QString banco() const { return demo() + QStringLiteral("/ARQ2015/VORA2015.FDB"); }

    std::unique_ptr<ConexaoFirebird> conexao() const
    {
        auto c = std::make_unique<ConexaoFirebird>();
        c->parametros.banco = banco();
        c->parametros.usuario = QStringLiteral("SYSDBA");
        c->conecta();
        return c;
    }

    Execucao confere(const QString &mes, const QString &formato)
    {
        return executa({QStringLiteral("--home"), demo(), QStringLiteral("check"), QStringLiteral("--month"), mes,
                        QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--format"), formato});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo::exists(lumarCli()));
        const Execucao d = executa({QStringLiteral("demo"), QStringLiteral("--dir"), demo()});
        QVERIFY2(d.status == 0, qPrintable(d.erros));
    }

    // March, after its export: the check finds the export's errors and no
    // other, exits 1, and leaves the log, the settings, the folders and the
    // database as they were.
    void marcoComoAExportacao()
    {
        const QString pasta = m_pasta.path() + QStringLiteral("/saida");
        QVERIFY(QDir().mkpath(pasta));
        const Execucao x = executa({QStringLiteral("--home"), demo(), QStringLiteral("export"), QStringLiteral("--month"),
                                    QStringLiteral("03"), QStringLiteral("--entity"), QStringLiteral("1"),
                                    QStringLiteral("--answer"), QStringLiteral("continue"), QStringLiteral("--out"), pasta});
        QVERIFY2(x.status == 1, qPrintable(x.erros));
        const QStringList esperados = errosDaExportacao(x.saida);
        QVERIFY(!esperados.isEmpty());

        const QString log = demo() + QStringLiteral("/LOG_ERROS.XML");
        const QString param = demo() + QStringLiteral("/ARQ2015/TCEPEPARAM.ini");
        const QByteArray logAntes = bytes(log), paramAntes = bytes(param);
        QMap<QString, QStringList> antes;
        {
            auto c = conexao();
            for (const QString &t : TABELAS)
                antes[t] = linhas(*c, t);
        }
        const QStringList arquivosAntes = QDir(demo()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const Execucao tsv = confere(QStringLiteral("03"), QStringLiteral("tsv"));
        QVERIFY2(tsv.status == 1, qPrintable(tsv.erros + tsv.saida));
        QCOMPARE(errosDaConferencia(tsv.saida), esperados);
        // One line per file of the month, in the run's order.
        QCOMPARE(tsv.saida.count(QStringLiteral("\nARQUIVO\t")) + (tsv.saida.startsWith(QStringLiteral("ARQUIVO\t")) ? 1 : 0),
                 44);

        QCOMPARE(bytes(log), logAntes);
        QCOMPARE(bytes(param), paramAntes);
        QCOMPARE(QDir(demo()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), arquivosAntes);
        auto c = conexao();
        for (const QString &t : TABELAS)
            QCOMPARE(linhas(*c, t), antes.value(t));
    }

    // The JSON document reads back: a result, the findings and the files.
    void json()
    {
        const Execucao tsv = confere(QStringLiteral("03"), QStringLiteral("tsv"));
        const Execucao j = confere(QStringLiteral("03"), QStringLiteral("json"));
        QCOMPARE(j.status, tsv.status);
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(j.saida.toUtf8(), &erro);
        QVERIFY2(erro.error == QJsonParseError::NoError, qPrintable(erro.errorString()));
        const QJsonObject raiz = doc.object();
        QCOMPARE(raiz.value(QStringLiteral("resultado")).toString(), QStringLiteral("com achados"));
        const QJsonArray achados = raiz.value(QStringLiteral("achados")).toArray();
        int erros = 0;
        for (const QJsonValue &a : achados)
            erros += a.toObject().value(QStringLiteral("tipo")).toString() == u"erro" ? 1 : 0;
        QCOMPARE(erros, int(errosDaConferencia(tsv.saida).size()));
        const QJsonArray arquivos = raiz.value(QStringLiteral("arquivos")).toArray();
        QCOMPARE(arquivos.size(), 44);
        QVERIFY(arquivos.first().toObject().value(QStringLiteral("arquivo")).toString().endsWith(QStringLiteral("Orcamento.txt")));
    }

    // Refused before anything is checked: an entity that does not exist, a
    // reference out of range.
    void recusas()
    {
        const Execucao semEntidade = executa({QStringLiteral("--home"), demo(), QStringLiteral("check"),
                                              QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
                                              QStringLiteral("999")});
        QCOMPARE(semEntidade.status, 2);
        QVERIFY2(semEntidade.erros.contains(QStringLiteral("Entidade Contábil 999 não encontrada!")), qPrintable(semEntidade.erros));
        const Execucao mes = executa({QStringLiteral("--home"), demo(), QStringLiteral("check"), QStringLiteral("--month"),
                                      QStringLiteral("14"), QStringLiteral("--entity"), QStringLiteral("1")});
        QCOMPARE(mes.status, 2);
    }

    // A creditor's name longer than its 80-character field (the register
    // holds 100): the export cuts it; the check names the file, the record
    // and the field.
    void campoMaiorQueOLayout()
    {
        const QString nome = QStringLiteral("FORNECEDOR DE MATERIAIS DE CONSTRUCAO E SERVICOS GERAIS DO AGRESTE "
                                            "PERNAMBUCANO LTDA ME SA");
        QCOMPARE(nome.size(), 90);
        conexao()->executa(QStringLiteral("UPDATE SAGRES_DIVIDA SET CREDOR = ?"), {nome});
        const Execucao tsv = confere(QStringLiteral("13"), QStringLiteral("tsv"));
        QVERIFY2(tsv.status == 1, qPrintable(tsv.erros + tsv.saida));
        bool achou = false;
        for (const QString &l : tsv.saida.split(QLatin1Char('\n'))) {
            const QStringList c = l.split(QLatin1Char('\t'));
            // ACHADO, tipo, passo, arquivo, titulo, chave, erro, solucao
            if (c.size() == 8 && c.at(1) == u"excesso" && c.at(3).endsWith(QStringLiteral("DividaFundadaOutraOperacaoCredito.txt"))
                && c.at(5).startsWith(QStringLiteral("REGISTRO 1, CAMPO ")) && c.at(6).contains(nome)
                && c.at(6).contains(QStringLiteral("tem 90 caracteres")))
                achou = true;
        }
        QVERIFY2(achou, qPrintable(tsv.saida));
    }
};

QTEST_GUILESS_MAIN(TesteConferencia)
#include "tst_conferencia.moc"
