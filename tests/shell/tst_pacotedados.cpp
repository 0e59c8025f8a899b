#include "shell/ErroLumar.h"
#include "shell/Moeda.h"
#include "shell/PacoteDados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Tipo = PacoteDados::Tipo;

namespace {

Moeda m(const char *texto)
{
    return Moeda::deTexto(QString::fromLatin1(texto));
}

QVariant vm(const char *texto)
{
    return QVariant::fromValue(m(texto));
}

PacoteDados::Campo campo(const char *nome, Tipo tipo, int largura = 0, int decimais = 0, bool obrigatorio = false)
{
    return {QString::fromLatin1(nome), tipo, largura, decimais, obrigatorio};
}

// A packet with one field of every kind.
PacoteDados todosOsTipos()
{
    PacoteDados p;
    p.adicionaCampo(campo("SEQ", Tipo::Inteiro, 0, 0, true));
    p.adicionaCampo(campo("TEXTO", Tipo::Texto, 60));
    p.adicionaCampo(campo("UNI", Tipo::TextoUnicode, 20));
    p.adicionaCampo(campo("CURTO", Tipo::InteiroCurto));
    p.adicionaCampo(campo("LONGO", Tipo::InteiroLongo));
    p.adicionaCampo(campo("REAL", Tipo::Real));
    p.adicionaCampo(campo("DINHEIRO", Tipo::Dinheiro));
    p.adicionaCampo(campo("BCD", Tipo::Decimal, 18, 4));
    p.adicionaCampo(campo("DATA", Tipo::Data));
    p.adicionaCampo(campo("MOMENTO", Tipo::DataHora));
    p.adicionaCampo(campo("ATIVO", Tipo::Logico));
    p.adicionaCampo(campo("SOLUCAO", Tipo::Memo));
    p.defineParametros({{QStringLiteral("DEFAULT_ORDER"), QStringLiteral("1")},
                        {QStringLiteral("PRIMARY_KEY"), QStringLiteral("1")}});
    p.acrescenta({1, QString::fromUtf8("AÇÃO – “aspas” <&> \"'\" €"), QString::fromUtf8("Ωmega ā 😀"), -32768,
                  Q_INT64_C(9000000000000000001), 0.1, vm("-1234.5678"), vm("99999999999999.9999"),
                  QDate(2015, 1, 31), QDateTime(QDate(2015, 12, 31), QTime(23, 59, 58, 7)), true,
                  QString::fromUtf8("INFORME NO MÓDULO CONTAS\r\nlinha 2\tcom tabulação\n ")});
    p.acrescenta({2, QString(), QString(), 32767, Q_INT64_C(-9000000000000000000), -2.5e-300, vm("0.01"),
                  vm("-0.0001"), QDate(1899, 12, 30), QDateTime(QDate(2000, 2, 29), QTime(0, 0)), false,
                  QString()});
    p.acrescenta({3}); // every other field null
    return p;
}

QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroArquivo &e) {
        return e.mensagem();
    }
    return QStringLiteral("<nenhum ErroArquivo>");
}

QByteArray pacoteCom(const QByteArray &campos, const QByteArray &linhas)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + campos
           + "</FIELDS><PARAMS/></METADATA><ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>";
}

}

class TestePacoteDados : public QObject
{
    Q_OBJECT
private slots:
    // Every kind of value, nulls, accents, markup characters and line breaks
    // come back from the file as they went in, with the field definitions and
    // the parameters.
    void idaEVoltaDeTodosOsTipos()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString caminho = dir.filePath(QStringLiteral("TODOS.XML"));
        const PacoteDados original = todosOsTipos();
        original.grava(caminho);

        PacoteDados lido;
        lido.carrega(caminho);
        QCOMPARE(lido.campos().size(), original.campos().size());
        for (int c = 0; c < original.campos().size(); ++c) {
            const auto &a = original.campos()[c];
            const auto &b = lido.campos()[c];
            QCOMPARE(b.nome, a.nome);
            QCOMPARE(int(b.tipo), int(a.tipo));
            QCOMPARE(b.largura, a.largura);
            QCOMPARE(b.decimais, a.decimais);
            QCOMPARE(b.obrigatorio, a.obrigatorio);
        }
        QCOMPARE(lido.parametros(), original.parametros());
        QCOMPARE(lido.registros(), 3);
        for (int l = 0; l < 3; ++l) {
            for (int c = 0; c < original.campos().size(); ++c) {
                const QVariant a = original.valor(l, c);
                const QVariant b = lido.valor(l, c);
                const QString onde = QStringLiteral("linha %1 campo %2").arg(l).arg(original.campos()[c].nome);
                QVERIFY2(a.isValid() == b.isValid(), qPrintable(onde));
                QVERIFY2(a.metaType() == b.metaType(), qPrintable(onde));
                QVERIFY2(a == b, qPrintable(onde + QStringLiteral(": ") + a.toString() + QStringLiteral(" / ") + b.toString()));
            }
        }
        QVERIFY(!lido.valor(2, QStringLiteral("TEXTO")).isValid());
        QCOMPARE(lido.valor(1, QStringLiteral("TEXTO")), QVariant(QString())); // empty, not null
        QCOMPARE(lido.bytes(), original.bytes());
    }

    // The byte form of a small packet: the declaration without an encoding,
    // the METADATA, one element per line, UTF-8 text, nulls left out.
    void formaEmBytes()
    {
        PacoteDados p;
        p.adicionaCampo(campo("CODIGO", Tipo::Texto, 4, 0, true));
        p.adicionaCampo(campo("VALOR", Tipo::Decimal, 10, 2));
        p.adicionaCampo(campo("DATA", Tipo::Data));
        p.adicionaCampo(campo("NOTA", Tipo::Memo));
        p.defineParametros({{QStringLiteral("DEFAULT_ORDER"), QStringLiteral("1")}});
        p.acrescenta({QStringLiteral("30"), vm("12.5"), QDate(2015, 1, 31), QString::fromUtf8("Ç\r\n")});
        p.acrescenta({QStringLiteral("39")});
        const QByteArray esperado = "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
                                    "<DATAPACKET Version=\"2.0\">\n"
                                    "<METADATA>\n"
                                    "<FIELDS>\n"
                                    "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"4\" required=\"true\"/>\n"
                                    "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"10\"/>\n"
                                    "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>\n"
                                    "<FIELD attrname=\"NOTA\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>\n"
                                    "</FIELDS>\n"
                                    "<PARAMS DEFAULT_ORDER=\"1\"/>\n"
                                    "</METADATA>\n"
                                    "<ROWDATA>\n"
                                    "<ROW CODIGO=\"30\" VALOR=\"12.5\" DATA=\"20150131\" NOTA=\"\xC3\x87&#13;&#10;\"/>\n"
                                    "<ROW CODIGO=\"39\"/>\n"
                                    "</ROWDATA>\n"
                                    "</DATAPACKET>\n";
        QCOMPARE(p.bytes(), esperado);
    }

    void codificacoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray w1252 = "A\xC7\xC3O \x96 \x80";
        const QByteArray utf8 = "A\xC3\x87\xC3\x83O \xE2\x80\x93 \xE2\x82\xAC";
        const QByteArray campos = "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>";
        const auto com = [&](const QByteArray &declaracao, const QByteArray &nome) {
            QByteArray b = pacoteCom(campos, "<ROW NOME=\"" + nome + "\"/>");
            b.replace("<?xml version=\"1.0\" standalone=\"yes\"?>", declaracao);
            return b;
        };
        const QByteArray semCodificacao = "<?xml version=\"1.0\" standalone=\"yes\"?>";
        QTest::newRow("Windows-1252 sem declaração") << com(semCodificacao, w1252);
        QTest::newRow("UTF-8 sem declaração") << com(semCodificacao, utf8);
        QTest::newRow("sem declaração XML") << com("", w1252);
        QTest::newRow("windows-1252 declarado")
            << com("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>", w1252);
        QTest::newRow("UTF-8 declarado") << com("<?xml version='1.0' encoding='UTF-8'?>", utf8);
        QTest::newRow("UTF-8 com BOM") << "\xEF\xBB\xBF" + com(semCodificacao, utf8);
    }

    // Files of the accounting system carry Windows-1252 bytes and no encoding;
    // ours are UTF-8: both read alike.
    void codificacoes()
    {
        QFETCH(QByteArray, bytes);
        PacoteDados p;
        p.carregaBytes(bytes);
        QCOMPARE(p.registros(), 1);
        QCOMPARE(p.texto(0, QStringLiteral("nome")), QString::fromUtf8("AÇÃO – €"));
    }

    void malformado_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        const QByteArray codigo = "<FIELD attrname=\"CODIGO\" fieldtype=\"i4\"/>";
        QTest::newRow("vazio") << QByteArray() << "o arquivo está vazio.";
        QTest::newRow("não é XML") << QByteArray("CODIGO;DESCRICAO\r\n30;Material") << "linha 1";
        QTest::newRow("cortado") << pacoteCom(codigo, "<ROW CODIGO=\"1\"/>").left(120) << "linha 1";
        QTest::newRow("outra raiz") << QByteArray("<?xml version=\"1.0\"?><LISTA/>") << "<LISTA>";
        QTest::newRow("sem METADATA")
            << QByteArray("<DATAPACKET Version=\"2.0\"></DATAPACKET>") << "falta o elemento METADATA.";
        QTest::newRow("tipo desconhecido")
            << pacoteCom("<FIELD attrname=\"X\" fieldtype=\"nested\"/>", "") << "tipo \"nested\" do campo X";
        QTest::newRow("campo sem nome") << pacoteCom("<FIELD fieldtype=\"i4\"/>", "") << "campo sem nome";
        QTest::newRow("inteiro inválido") << pacoteCom(codigo, "<ROW CODIGO=\"1\"/><ROW CODIGO=\"1,5\"/>")
                                          << "valor \"1,5\" inválido para o campo CODIGO (i4) na linha 2.";
        QTest::newRow("data inválida")
            << pacoteCom("<FIELD attrname=\"D\" fieldtype=\"date\"/>", "<ROW D=\"20150230\"/>")
            << "valor \"20150230\" inválido para o campo D (date)";
        QTest::newRow("atributo que não é campo")
            << pacoteCom(codigo, "<ROW CODIGO=\"1\" NOME=\"x\"/>") << "a linha 1 traz NOME, que não é um campo.";
        QTest::newRow("UTF-8 declarado e inválido")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET>\xC7</DATAPACKET>")
            << "não está em UTF-8";
        QTest::newRow("codificação desconhecida")
            << QByteArray("<?xml version=\"1.0\" encoding=\"EBCDIC-X\"?><DATAPACKET/>")
            << "codificação não suportada: EBCDIC-X.";
    }

    // A file that is not a data packet is refused with a message that names
    // it and says what is wrong; the table keeps what it had.
    void malformado()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("RUIM.XML"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        PacoteDados p = todosOsTipos();
        const QString mensagem = mensagemDe([&] { p.carrega(caminho); });
        QVERIFY2(mensagem.startsWith(QStringLiteral("O arquivo %1 não é um pacote de dados válido:\n")
                                         .arg(QDir::toNativeSeparators(caminho))),
                 qPrintable(mensagem));
        QVERIFY2(mensagem.contains(motivo), qPrintable(mensagem));
        QCOMPARE(p.registros(), 3);
        QCOMPARE(p.campos().size(), 12);
    }

    // Files that cannot be opened or written, each named in the message; a
    // failed write leaves no partial file behind.
    void arquivoInacessivel()
    {
        QTemporaryDir dir;
        const QString ausente = dir.filePath(QStringLiteral("AUSENTE.XML"));
        PacoteDados p = todosOsTipos();
        QVERIFY(mensagemDe([&] { p.carrega(ausente); })
                    .startsWith(QStringLiteral("Não foi possível abrir o arquivo: ") + QDir::toNativeSeparators(ausente)));
        const QString semPasta = dir.filePath(QStringLiteral("NAO_HA/LOG_ERROS.XML"));
        QVERIFY(mensagemDe([&] { p.grava(semPasta); })
                    .startsWith(QStringLiteral("Não foi possível criar o arquivo: ") + QDir::toNativeSeparators(semPasta)));
        QVERIFY(!QFile::exists(semPasta));
    }

    // A change-log state on a row is not a field and is passed over.
    void estadoDaLinhaIgnorado()
    {
        PacoteDados p;
        p.carregaBytes(pacoteCom("<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"2\"/>",
                                 "<ROW RowState=\"4\" CODIGO=\"30\"/>"));
        QCOMPARE(p.registros(), 1);
        QCOMPARE(p.texto(0, QStringLiteral("CODIGO")), QStringLiteral("30"));
        QCOMPARE(p.bytes().contains("RowState"), false);
    }

    // Values are held in their field's kind: converted when set, texts cut to
    // the field's width, a value the field cannot take refused.
    void conversoes()
    {
        PacoteDados p(QStringLiteral("cdsXML_Erros"));
        p.adicionaCampo(QStringLiteral("SEQ"), Tipo::Inteiro);
        p.adicionaCampo(QStringLiteral("STATUS"), Tipo::Texto, 1);
        p.adicionaCampo(QStringLiteral("VALOR"), Tipo::Decimal);
        p.adicionaCampo(QStringLiteral("DATA"), Tipo::Data);
        p.acrescenta(QVariantHash{{QStringLiteral("seq"), QStringLiteral(" 14 ")},
                                  {QStringLiteral("STATUS"), QStringLiteral("ERRO")},
                                  {QStringLiteral("VALOR"), QStringLiteral("1234,56")},
                                  {QStringLiteral("DATA"), QStringLiteral("2015-03-31")}});
        QCOMPARE(p.valor(0, QStringLiteral("SEQ")), QVariant(qlonglong(14)));
        QCOMPARE(p.valor(0, QStringLiteral("STATUS")), QVariant(QStringLiteral("E")));
        QCOMPARE(p.valor(0, QStringLiteral("VALOR")).value<Moeda>(), m("1234.56"));
        QCOMPARE(p.valor(0, QStringLiteral("DATA")), QVariant(QDate(2015, 3, 31)));
        QCOMPARE(p.texto(0, QStringLiteral("DATA")), QStringLiteral("31/03/2015"));

        QVERIFY_THROWS_EXCEPTION(ErroConversao, p.defineValor(0, QStringLiteral("SEQ"), QStringLiteral("14a")));
        QVERIFY_THROWS_EXCEPTION(ErroConversao, p.defineValor(0, QStringLiteral("SEQ"), Q_INT64_C(1) << 40));
        QVERIFY_THROWS_EXCEPTION(ErroConversao, p.acrescenta({1, QString(), QString(), QStringLiteral("31/02/2015")}));
        QCOMPARE(p.registros(), 1);
        QCOMPARE(p.valor(0, QStringLiteral("SEQ")), QVariant(qlonglong(14)));
        try {
            p.valor(0, QStringLiteral("CORRIGIR"));
            QFAIL("campo inexistente aceito");
        } catch (const ErroConjuntoDados &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("cdsXML_Erros: Field 'CORRIGIR' not found"));
        }
        QVERIFY_THROWS_EXCEPTION(ErroConjuntoDados, p.adicionaCampo(QStringLiteral("seq"), Tipo::Inteiro));
        QVERIFY_THROWS_EXCEPTION(ErroConjuntoDados, p.adicionaCampo(QStringLiteral("NOME UNIDADE"), Tipo::Texto));
    }

    // Key searches as the generators make them (one field, two fields, a
    // value given as text), with or without regard to case, and sorting on
    // several fields with nulls first.
    void localizaEOrdena()
    {
        PacoteDados p;
        p.adicionaCampo(QStringLiteral("ELEMENTO"), Tipo::Inteiro);
        p.adicionaCampo(QStringLiteral("SUB"), Tipo::Texto, 3);
        p.adicionaCampo(QStringLiteral("DESCRICAO"), Tipo::Texto, 256);
        p.acrescenta({39, QStringLiteral("999"), QStringLiteral("outros")});
        p.acrescenta({30, QStringLiteral("016"), QStringLiteral("Expediente")});
        p.acrescenta({30, QStringLiteral("001"), QStringLiteral("Combustíveis")});
        p.acrescenta({QVariant(), QStringLiteral("000"), QStringLiteral("sem elemento")});
        p.acrescenta({30, QStringLiteral("001"), QStringLiteral("repetido")});

        QCOMPARE(p.localiza(QStringList{QStringLiteral("ELEMENTO"), QStringLiteral("SUB")},
                            {QStringLiteral("30"), QStringLiteral("001")}),
                 2);
        QCOMPARE(p.localiza(QStringList{QStringLiteral("ELEMENTO"), QStringLiteral("SUB")},
                            {30, QStringLiteral("001")}, false, 3),
                 4);
        QCOMPARE(p.localiza(QStringLiteral("ELEMENTO"), QStringLiteral("3x")), -1);
        QCOMPARE(p.localiza(QStringLiteral("ELEMENTO"), QVariant()), 3);
        QCOMPARE(p.localiza(QStringLiteral("DESCRICAO"), QStringLiteral("OUTROS")), -1);
        QCOMPARE(p.localiza(QStringLiteral("DESCRICAO"), QStringLiteral("OUTROS"), true), 0);

        p.ordena(QStringLiteral("ELEMENTO;SUB"));
        QStringList ordem;
        for (int l = 0; l < p.registros(); ++l)
            ordem << p.texto(l, QStringLiteral("DESCRICAO"));
        QCOMPARE(ordem, (QStringList{QStringLiteral("sem elemento"), QStringLiteral("Combustíveis"),
                                     QStringLiteral("repetido"), QStringLiteral("Expediente"),
                                     QStringLiteral("outros")}));
        p.ordena(QStringLiteral("DESCRICAO"), true, true);
        QCOMPARE(p.texto(0, QStringLiteral("DESCRICAO")), QStringLiteral("sem elemento"));
        QCOMPARE(p.texto(4, QStringLiteral("DESCRICAO")), QStringLiteral("Combustíveis"));
    }
};

QTEST_GUILESS_MAIN(TestePacoteDados)
#include "tst_pacotedados.moc"
