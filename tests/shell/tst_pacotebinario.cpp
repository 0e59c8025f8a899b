// The binary form of the data packet: packets built byte by byte here from
// the layout (signature, header, field descriptors, dataset properties,
// records), round trips through the writer, and one table read from its XML
// and binary forms.

#include "shell/ErroLumar.h"
#include "shell/Moeda.h"
#include "shell/PacoteDados.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

namespace {

using Tipo = PacoteDados::Tipo;

// Writes a packet the way the layout describes it.
struct Montador
{
    QByteArray campos;
    QByteArray props;
    QByteArray registros;
    int nCampos = 0, nProps = 0, nRegistros = 0;

    static void u16(QByteArray &b, quint16 v)
    {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    static void u32(QByteArray &b, quint32 v)
    {
        u16(b, quint16(v & 0xFFFF));
        u16(b, quint16(v >> 16));
    }
    static void nome(QByteArray &b, const QByteArray &n)
    {
        b.append(char(n.size()));
        b.append(n);
    }
    static void real(QByteArray &b, double d)
    {
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        u32(b, quint32(bits & 0xFFFFFFFF));
        u32(b, quint32(bits >> 32));
    }
    static QByteArray prop(const QByteArray &n, quint16 tipo, const QByteArray &dados)
    {
        QByteArray b;
        nome(b, n);
        u16(b, quint16(dados.size()));
        u16(b, tipo);
        b.append(dados);
        return b;
    }
    void campo(const QByteArray &n, quint16 tamanho, quint16 tipo, const QList<QByteArray> &propriedades = {})
    {
        nome(campos, n);
        u16(campos, tamanho);
        u16(campos, tipo);
        u16(campos, 0);
        u16(campos, quint16(propriedades.size()));
        for (const QByteArray &p : propriedades)
            campos.append(p);
        ++nCampos;
    }
    void registro(quint8 estado, const QList<int> &marcas, const QByteArray &valores)
    {
        registros.append(char(estado));
        QByteArray bits((nCampos + 3) / 4, '\0');
        for (int c = 0; c < marcas.size(); ++c)
            bits[c / 4] = char(quint8(bits[c / 4]) | (marcas[c] << ((c % 4) * 2)));
        registros.append(bits);
        registros.append(valores);
        ++nRegistros;
    }
    QByteArray pacote() const
    {
        QByteArray b("\x96\x19\xE0\xBD", 4);
        u32(b, 1);
        u32(b, 18);
        u16(b, quint16(nCampos));
        u32(b, quint32(nRegistros));
        u32(b, 3);
        u16(b, quint16(24 + campos.size() + 2 + props.size()));
        b.append(campos);
        u16(b, quint16(nProps));
        b.append(props);
        b.append(registros);
        return b;
    }
};

QByteArray texto(const QByteArray &s)
{
    QByteArray b;
    b.append(char(s.size()));
    b.append(s);
    return b;
}

QByteArray i32(qint32 v)
{
    QByteArray b;
    Montador::u32(b, quint32(v));
    return b;
}

QByteArray r8(double d)
{
    QByteArray b;
    Montador::real(b, d);
    return b;
}

// A table of the three kinds the definition files use.
Montador tabelaDefinicao()
{
    Montador m;
    QByteArray largura;
    Montador::u16(largura, 10);
    m.campo("RECEITA", 1, 0x49, {Montador::prop("WIDTH", 2, largura)});
    m.campo("JANEIRO", 8, 4, {Montador::prop("SUBTYPE", 9, QByteArray("Money\0", 6))});
    m.campo("SEQ", 4, 1);
    QByteArray lcid;
    Montador::u32(lcid, 1046);
    m.props = Montador::prop("LCID", 2, lcid);
    m.nProps = 1;
    return m;
}

PacoteDados exemplo()
{
    PacoteDados p;
    p.adicionaCampo(QStringLiteral("RECEITA"), Tipo::Texto, 10);
    p.adicionaCampo(QStringLiteral("NOME"), Tipo::Texto, 300);
    p.adicionaCampo(QStringLiteral("JANEIRO"), Tipo::Dinheiro);
    p.adicionaCampo(QStringLiteral("SEQ"), Tipo::Inteiro);
    p.adicionaCampo(QStringLiteral("N"), Tipo::InteiroCurto);
    p.adicionaCampo(QStringLiteral("X"), Tipo::Real);
    p.adicionaCampo(QStringLiteral("L"), Tipo::Logico);
    p.adicionaCampo(QStringLiteral("D"), Tipo::Data);
    p.acrescenta({QStringLiteral("0100.00.00"), QStringLiteral("Fundações Públicas ") + QString(250, u'x'),
                  QVariant::fromValue(Moeda::deEscalado(-12345678)), 7, -3, 0.125, true, QDate(2015, 2, 28)});
    p.acrescenta({QStringLiteral("0200.00.00"), {}, {}, {}, {}, {}, false, {}});
    p.defineParametros({{QStringLiteral("DEFAULT_ORDER"), QStringLiteral("1")}});
    return p;
}

void comparaTabelas(const PacoteDados &a, const PacoteDados &b)
{
    QCOMPARE(a.campos().size(), b.campos().size());
    for (int c = 0; c < a.campos().size(); ++c) {
        QCOMPARE(a.campos()[c].nome, b.campos()[c].nome);
        QCOMPARE(int(a.campos()[c].tipo), int(b.campos()[c].tipo));
        QCOMPARE(a.campos()[c].largura, b.campos()[c].largura);
    }
    QCOMPARE(a.registros(), b.registros());
    for (int l = 0; l < a.registros(); ++l)
        for (int c = 0; c < a.campos().size(); ++c)
            QCOMPARE(a.valor(l, c), b.valor(l, c));
}

}

class TestePacoteBinario : public QObject
{
    Q_OBJECT

private slots:
    void leCadaTipoENulos()
    {
        Montador m = tabelaDefinicao();
        m.registro(0, {0, 0, 0}, texto("0100.00.00") + r8(1234.56789) + i32(-5));
        m.registro(0, {0, 1, 1}, texto("0200.00.00"));
        PacoteDados p;
        p.carregaBytes(m.pacote(), QStringLiteral("teste"));
        QCOMPARE(p.formaLida(), PacoteDados::Forma::Binaria);
        QCOMPARE(p.campos().size(), 3);
        QCOMPARE(int(p.campos()[0].tipo), int(Tipo::Texto));
        QCOMPARE(p.campos()[0].largura, 10);
        QCOMPARE(int(p.campos()[1].tipo), int(Tipo::Dinheiro));
        QCOMPARE(int(p.campos()[2].tipo), int(Tipo::Inteiro));
        QCOMPARE(p.registros(), 2);
        QCOMPARE(p.texto(0, QStringLiteral("RECEITA")), QStringLiteral("0100.00.00"));
        // Currency is read rounded to four decimals.
        QCOMPARE(p.valor(0, QStringLiteral("JANEIRO")).value<Moeda>(), Moeda::deEscalado(12345679));
        QCOMPARE(p.valor(0, QStringLiteral("SEQ")).toLongLong(), -5);
        QVERIFY(!p.valor(1, QStringLiteral("JANEIRO")).isValid());
        QVERIFY(!p.valor(1, QStringLiteral("SEQ")).isValid());
        QCOMPARE(p.parametros(), (QList<QPair<QString, QString>>{{QStringLiteral("LCID"), QStringLiteral("1046")}}));
        // The dataset property goes back as it came.
        QVERIFY(p.bytes(PacoteDados::Forma::Binaria).contains(Montador::prop("LCID", 2, i32(1046))));
    }

    void linhaComAlteracaoPendenteLidaNaVersaoAtual()
    {
        Montador m = tabelaDefinicao();
        m.registro(1, {0, 0, 0}, texto("0100.00.00") + r8(10) + i32(1));   // original
        m.registro(8, {2, 0, 2}, r8(25.5));                                 // its change: JANEIRO only
        m.registro(4, {0, 1, 0}, texto("0300.00.00") + i32(3));            // inserted
        m.registro(2, {0, 0, 0}, texto("0400.00.00") + r8(1) + i32(4));    // deleted
        QByteArray log;
        Montador::u32(log, 1);
        m.props += Montador::prop("CHANGE_LOG", 0x82, log);
        ++m.nProps;
        PacoteDados p;
        p.carregaBytes(m.pacote(), QStringLiteral("teste"));
        QCOMPARE(p.registros(), 2);
        QCOMPARE(p.texto(0, QStringLiteral("RECEITA")), QStringLiteral("0100.00.00"));
        QCOMPARE(p.valor(0, QStringLiteral("JANEIRO")).value<Moeda>(), Moeda::deTexto(u"25.5"));
        QCOMPARE(p.valor(0, QStringLiteral("SEQ")).toLongLong(), 1);
        QCOMPARE(p.texto(1, QStringLiteral("RECEITA")), QStringLiteral("0300.00.00"));
        // The change log no longer applies to the rows as read.
        QCOMPARE(p.parametros().size(), 1);
    }

    // The XML form saved with pending changes reads the same way.
    void xmlComAlteracaoPendente()
    {
        PacoteDados p;
        p.carregaBytes(QByteArrayLiteral(
            "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"RECEITA\" fieldtype=\"string\" WIDTH=\"10\"/>"
            "<FIELD attrname=\"JANEIRO\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
            "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/></FIELDS>"
            "<PARAMS CHANGE_LOG=\"1 0 8 3 0 2\" LCID=\"1046\"/></METADATA><ROWDATA>"
            "<ROW RowState=\"1\" RECEITA=\"0100.00.00\" JANEIRO=\"10\" SEQ=\"1\"/>"
            "<ROW RowState=\"8\" JANEIRO=\"25.5\"/>"
            "<ROW RowState=\"2\" RECEITA=\"0400.00.00\"/>"
            "<ROW RowState=\"4\" RECEITA=\"0300.00.00\"/>"
            "</ROWDATA></DATAPACKET>"));
        QCOMPARE(p.registros(), 2);
        QCOMPARE(p.valor(0, QStringLiteral("JANEIRO")).value<Moeda>(), Moeda::deTexto(u"25.5"));
        QCOMPARE(p.valor(0, QStringLiteral("SEQ")).toLongLong(), 1);
        QCOMPARE(p.texto(1, QStringLiteral("RECEITA")), QStringLiteral("0300.00.00"));
        QCOMPARE(p.parametros(), (QList<QPair<QString, QString>>{{QStringLiteral("LCID"), QStringLiteral("1046")}}));
    }

    void recusaPacotesDefeituosos_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("trecho");
        Montador m = tabelaDefinicao();
        m.registro(0, {0, 0, 0}, texto("0100.00.00") + r8(1) + i32(1));
        const QByteArray bom = m.pacote();
        QTest::newRow("cortado no registro") << bom.left(bom.size() - 3) << "termina antes do fim de o registro 1";
        QTest::newRow("cortado no cabeçalho") << bom.left(30) << "termina antes do fim";
        Montador bcd;
        bcd.campo("V", 34, 5);
        QTest::newRow("tipo não suportado") << bcd.pacote() << "tipo \"BCD\"";
        QByteArray tamanho = bom;
        tamanho[22] = char(tamanho[22] + 1);
        QTest::newRow("tamanho do cabeçalho") << tamanho << "o cabeçalho diz ter";
    }

    void recusaPacotesDefeituosos()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, trecho);
        PacoteDados p;
        try {
            p.carregaBytes(bytes, QStringLiteral("LC101.xml"));
            QFAIL("aceitou");
        } catch (const ErroArquivo &e) {
            const QString texto = QString::fromUtf8(e.what());
            QVERIFY2(texto.contains(QStringLiteral("LC101.xml")) && texto.contains(trecho), qPrintable(texto));
        }
    }

    void idaEVoltaPeloArquivo()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("LC101_Anexo3_2015.xml"));
        const PacoteDados original = exemplo();
        original.grava(arquivo, PacoteDados::Forma::Binaria);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(PacoteDados::ehBinario(f.readAll()));
        PacoteDados lido;
        lido.carrega(arquivo);
        comparaTabelas(original, lido);
        QCOMPARE(lido.parametros(), original.parametros());
        // Written again, the same bytes.
        QCOMPARE(lido.bytes(PacoteDados::Forma::Binaria), original.bytes(PacoteDados::Forma::Binaria));
    }

    void xmlEBinarioDaoAMesmaTabela()
    {
        const PacoteDados original = exemplo();
        PacoteDados doXml, doBinario;
        doXml.carregaBytes(original.bytes(PacoteDados::Forma::Xml));
        doBinario.carregaBytes(original.bytes(PacoteDados::Forma::Binaria));
        QCOMPARE(doXml.formaLida(), PacoteDados::Forma::Xml);
        comparaTabelas(doXml, doBinario);
    }
};

QTEST_APPLESS_MAIN(TestePacoteBinario)
#include "tst_pacotebinario.moc"
