// The binary form of the data packet: the encoding the accounting system's
// client datasets use when they save a file in their binary format (its LC
// 101 definition files among them). All numbers are little-endian.
//
//   signature        4 bytes   96 19 E0 BD
//   (two words)      4 + 4     1 and 18 in the files seen
//   field count      2
//   record count     4
//   (a word)         4         3 in the files seen
//   header size      2         bytes from the start to the first record
//   field descriptors, one per field:
//       name length 1, name, size 2, type 2, attributes 2,
//       property count 2, properties
//   dataset property count 2, dataset properties
//   records
//
// A property: name length 1, name, size 2, type 2, then `size` bytes.
//
// The type word holds the kind of the field in its low six bits (1 signed
// integer, 2 unsigned integer, 3 logical, 4 IEEE float, 5 BCD, 6 date,
// 7 time, 8 date and time, 9 string, 10 Unicode string, 11 bytes) and flags
// above them (0x40 variable length, 0x80 array). A field's size is the width
// of its value, or for a variable-length field the width of the length
// before each value. A string field's width in characters is its property
// WIDTH; a currency field is a float with the property SUBTYPE "Money".
//
// A record: its state (one byte: 0 unchanged, 1 original of a changed row,
// 2 deleted, 4 inserted, 8 changed), two bits per field saying whether the
// field is present (0), null (1) or, in a changed row, not changed (2) — four
// fields to a byte, the first field in the lowest bits — and then the values
// of the present fields in field order.

#include "shell/PacoteDados.h"

#include "shell/ErroLumar.h"
#include "shell/Moeda.h"
#include "shell/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <QtEndian>

#include <cstring>

namespace {

using Tipo = PacoteDados::Tipo;

constexpr char ASSINATURA[] = "\x96\x19\xE0\xBD";

enum : quint16 {
    T_INT = 1,
    T_UINT = 2,
    T_BOOL = 3,
    T_FLOAT = 4,
    T_BCD = 5,
    T_DATE = 6,
    T_TIME = 7,
    T_TIMESTAMP = 8,
    T_ZSTRING = 9,
    T_UNICODE = 10,
    T_BYTES = 11,
    T_VARIAVEL = 0x40,
    T_VETOR = 0x80,
};

enum : quint8 { E_ORIGINAL = 0x01, E_APAGADA = 0x02, E_INSERIDA = 0x04, E_ALTERADA = 0x08 };
enum { V_PRESENTE = 0, V_NULO = 1, V_INALTERADO = 2 };

constexpr quint16 ATRIBUTO_OBRIGATORIO = 0x0004;

// Days from 1 January of year 1 to the day before it: the base of the date
// values (day 1 is 1 January of year 1).
const QDate DIA_ZERO = QDate(1, 1, 1).addDays(-1);

[[noreturn]] void invalido(const QString &origem, const QString &motivo)
{
    throw ErroArquivo(QStringLiteral("O arquivo %1 não é um pacote de dados válido:\n%2").arg(origem, motivo),
                      origem);
}

class Leitor
{
public:
    Leitor(const QByteArray &b, const QString &origem) : m_b(b), m_origem(origem) {}

    qsizetype posicao() const { return m_pos; }
    void vaiPara(qsizetype p) { m_pos = p; }

    QByteArrayView bytes(qsizetype n, const QString &oQue)
    {
        if (n < 0 || m_pos + n > m_b.size())
            invalido(m_origem, QStringLiteral("o arquivo termina antes do fim de %1 (byte %2).").arg(oQue).arg(m_pos));
        QByteArrayView v(m_b.constData() + m_pos, n);
        m_pos += n;
        return v;
    }
    quint8 u8(const QString &oQue) { return quint8(bytes(1, oQue)[0]); }
    quint16 u16(const QString &oQue) { return qFromLittleEndian<quint16>(bytes(2, oQue).data()); }
    quint32 u32(const QString &oQue) { return qFromLittleEndian<quint32>(bytes(4, oQue).data()); }
    QString nome(const QString &oQue)
    {
        const int n = u8(oQue);
        return Win1252::decodifica(bytes(n, oQue));
    }

private:
    const QByteArray &m_b;
    QString m_origem;
    qsizetype m_pos = 0;
};

void poe16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void poe32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void poeNome(QByteArray &b, const QString &nome)
{
    const QByteArray n = Win1252::codifica(nome).left(255);
    b.append(char(n.size()));
    b.append(n);
}

void poePropriedade(QByteArray &b, const QString &nome, quint16 tipo, const QByteArray &dados)
{
    poeNome(b, nome);
    poe16(b, quint16(dados.size()));
    poe16(b, tipo);
    b.append(dados);
}

QByteArray textoZ(const QString &s)
{
    QByteArray z = Win1252::codifica(s);
    z.append('\0');
    return z;
}

qint64 inteiroLe(QByteArrayView d, bool comSinal)
{
    switch (d.size()) {
    case 1:
        return comSinal ? qint64(qint8(d[0])) : qint64(quint8(d[0]));
    case 2:
        return comSinal ? qint64(qFromLittleEndian<qint16>(d.data())) : qint64(qFromLittleEndian<quint16>(d.data()));
    case 4:
        return comSinal ? qint64(qFromLittleEndian<qint32>(d.data())) : qint64(qFromLittleEndian<quint32>(d.data()));
    case 8:
        return qFromLittleEndian<qint64>(d.data());
    default:
        return 0;
    }
}

double realLe(QByteArrayView d)
{
    const quint64 bits = qFromLittleEndian<quint64>(d.data());
    double r;
    std::memcpy(&r, &bits, sizeof r);
    return r;
}

void poeReal(QByteArray &b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char c[8];
    qToLittleEndian(bits, c);
    b.append(c, 8);
}

// The text a property's value is shown as (a PARAMS attribute of the XML form).
QString textoPropriedade(quint16 tipo, QByteArrayView d)
{
    const quint16 base = tipo & 0x3F;
    if (!(tipo & T_VETOR)) {
        if (base == T_ZSTRING) {
            const qsizetype fim = d.indexOf('\0');
            return Win1252::decodifica(fim < 0 ? d : d.first(fim));
        }
        if ((base == T_INT || base == T_UINT) && (d.size() == 1 || d.size() == 2 || d.size() == 4 || d.size() == 8))
            return QString::number(inteiroLe(d, base == T_INT));
        if (base == T_BOOL && !d.isEmpty())
            return d.contains('\x01') || d.contains('\xFF') ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return QString::fromLatin1(d.toByteArray().toHex());
}

struct Descritor
{
    quint16 tamanho = 0;
    quint16 tipo = 0;
};

// The kind of a field read; false when this reader does not take it.
bool tipoDoDescritor(const Descritor &d, const QString &subtipo, Tipo &tipo)
{
    const quint16 base = d.tipo & 0x3F;
    if (d.tipo & T_VETOR)
        return false;
    switch (base) {
    case T_INT:
    case T_UINT:
        if (d.tamanho == 1 || d.tamanho == 2)
            tipo = Tipo::InteiroCurto;
        else if (d.tamanho == 4)
            tipo = base == T_INT ? Tipo::Inteiro : Tipo::InteiroLongo;
        else if (d.tamanho == 8)
            tipo = Tipo::InteiroLongo;
        else
            return false;
        return true;
    case T_BOOL:
        tipo = Tipo::Logico;
        return d.tamanho == 1 || d.tamanho == 2;
    case T_FLOAT:
        tipo = subtipo.compare(u"Money", Qt::CaseInsensitive) == 0 ? Tipo::Dinheiro : Tipo::Real;
        return d.tamanho == 8;
    case T_DATE:
        tipo = Tipo::Data;
        return d.tamanho == 4;
    case T_TIMESTAMP:
        tipo = Tipo::DataHora;
        return d.tamanho == 8;
    case T_ZSTRING:
        tipo = Tipo::Texto;
        return d.tamanho > 0 && (!(d.tipo & T_VARIAVEL) || d.tamanho == 1 || d.tamanho == 2 || d.tamanho == 4);
    default:
        return false;
    }
}

QString nomeTipoBinario(quint16 tipo)
{
    static const char *const nomes[] = {"desconhecido", "inteiro", "inteiro sem sinal", "lógico", "real", "BCD",
                                        "data", "hora", "data e hora", "texto", "texto Unicode", "bytes"};
    const quint16 base = tipo & 0x3F;
    QString s = base < std::size(nomes) ? QString::fromUtf8(nomes[base]) : QStringLiteral("tipo %1").arg(base);
    if (tipo & T_VETOR)
        s += QStringLiteral(" (vetor)");
    return s;
}

}

bool PacoteDados::ehBinario(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView(ASSINATURA, 4));
}

void PacoteDados::carregaBinario(const QByteArray &dados, const QString &origem)
{
    Leitor l(dados, origem);
    const QString cabecalho = QStringLiteral("o cabeçalho");
    l.bytes(4, cabecalho);
    l.u32(cabecalho);
    l.u32(cabecalho);
    const int nCampos = l.u16(cabecalho);
    const qint64 nRegistros = qint32(l.u32(cabecalho));
    l.u32(cabecalho);
    const int tamanhoCabecalho = l.u16(cabecalho);
    if (nRegistros < 0)
        invalido(origem, QStringLiteral("número de registros negativo (%1).").arg(nRegistros));

    QList<Campo> campos;
    QList<Descritor> descritores;
    QHash<QString, int> indices;
    for (int i = 0; i < nCampos; ++i) {
        const QString oQue = QStringLiteral("a descrição do campo %1").arg(i + 1);
        Campo c;
        c.nome = l.nome(oQue);
        Descritor d;
        d.tamanho = l.u16(oQue);
        d.tipo = l.u16(oQue);
        const quint16 atributos = l.u16(oQue);
        const int nProps = l.u16(oQue);
        QString subtipo;
        int largura = 0;
        for (int p = 0; p < nProps; ++p) {
            const QString nome = l.nome(oQue);
            const int tamanho = l.u16(oQue);
            const quint16 tipo = l.u16(oQue);
            const QByteArrayView v = l.bytes(tamanho, oQue);
            if (nome.compare(u"SUBTYPE", Qt::CaseInsensitive) == 0)
                subtipo = textoPropriedade(tipo, v);
            else if (nome.compare(u"WIDTH", Qt::CaseInsensitive) == 0)
                largura = textoPropriedade(tipo, v).toInt();
        }
        if (c.nome.isEmpty())
            invalido(origem, QStringLiteral("o campo %1 não tem nome.").arg(i + 1));
        if (indices.contains(c.nome.toUpper()))
            invalido(origem, QStringLiteral("campo %1 repetido.").arg(c.nome));
        if (!tipoDoDescritor(d, subtipo, c.tipo))
            invalido(origem, QStringLiteral("tipo \"%1\" (tamanho %2) do campo %3 não suportado.")
                                 .arg(nomeTipoBinario(d.tipo))
                                 .arg(d.tamanho)
                                 .arg(c.nome));
        if (c.tipo == Tipo::Texto)
            c.largura = largura > 0 ? largura : ((d.tipo & T_VARIAVEL) ? 0 : d.tamanho - 1);
        c.obrigatorio = atributos & ATRIBUTO_OBRIGATORIO;
        indices.insert(c.nome.toUpper(), int(campos.size()));
        campos.append(c);
        descritores.append(d);
    }

    QList<QPair<QString, QString>> parametros;
    QList<PropriedadeBinaria> propriedades;
    const QString oQueProps = QStringLiteral("as propriedades do conjunto");
    const int nProps = l.u16(oQueProps);
    for (int p = 0; p < nProps; ++p) {
        PropriedadeBinaria pb;
        pb.nome = l.nome(oQueProps);
        const int tamanho = l.u16(oQueProps);
        pb.tipo = l.u16(oQueProps);
        pb.dados = l.bytes(tamanho, oQueProps).toByteArray();
        // The change log describes the rows as they were saved; they are read
        // in their current version, so it no longer applies.
        if (pb.nome == u"CHANGE_LOG" || pb.nome == u"DATASET_DELTA")
            continue;
        parametros.append({pb.nome, textoPropriedade(pb.tipo, pb.dados)});
        propriedades.append(pb);
    }
    if (l.posicao() != tamanhoCabecalho)
        invalido(origem, QStringLiteral("o cabeçalho diz ter %1 bytes, mas as descrições ocupam %2.")
                             .arg(tamanhoCabecalho)
                             .arg(l.posicao()));

    QList<QVariantList> linhas;
    const int bytesEstado = (nCampos + 3) / 4;
    for (qint64 r = 0; r < nRegistros; ++r) {
        const QString oQue = QStringLiteral("o registro %1").arg(r + 1);
        const quint8 estado = l.u8(oQue);
        const QByteArrayView bits = l.bytes(bytesEstado, oQue);
        QVariantList linha(nCampos);
        QList<bool> inalterado(nCampos, false);
        for (int c = 0; c < nCampos; ++c) {
            const int marca = (quint8(bits[c / 4]) >> ((c % 4) * 2)) & 0x3;
            if (marca == V_INALTERADO)
                inalterado[c] = true;
            if (marca != V_PRESENTE)
                continue;
            const Descritor &d = descritores[c];
            const Campo &campo = campos[c];
            const QString oQueCampo = QStringLiteral("%1 (campo %2)").arg(oQue, campo.nome);
            switch (campo.tipo) {
            case Tipo::Texto: {
                qsizetype n = d.tamanho;
                if (d.tipo & T_VARIAVEL)
                    n = qsizetype(inteiroLe(l.bytes(d.tamanho, oQueCampo), false));
                QByteArrayView v = l.bytes(n, oQueCampo);
                const qsizetype fim = v.indexOf('\0');
                if (fim >= 0)
                    v = v.first(fim);
                QString s = Win1252::decodifica(v);
                if (campo.largura > 0 && s.size() > campo.largura)
                    s.truncate(campo.largura);
                linha[c] = s;
                break;
            }
            case Tipo::InteiroCurto:
            case Tipo::Inteiro:
            case Tipo::InteiroLongo:
                linha[c] = qlonglong(inteiroLe(l.bytes(d.tamanho, oQueCampo), (d.tipo & 0x3F) == T_INT));
                break;
            case Tipo::Logico:
                linha[c] = inteiroLe(l.bytes(d.tamanho, oQueCampo), false) != 0;
                break;
            case Tipo::Real:
                linha[c] = realLe(l.bytes(8, oQueCampo));
                break;
            case Tipo::Dinheiro: {
                const double v = realLe(l.bytes(8, oQueCampo));
                try {
                    linha[c] = QVariant::fromValue(Moeda::deDouble(v));
                } catch (const std::exception &) {
                    invalido(origem, QStringLiteral("valor %1 fora da faixa do campo %2 no registro %3.")
                                         .arg(v)
                                         .arg(campo.nome)
                                         .arg(r + 1));
                }
                break;
            }
            case Tipo::Data: {
                const qint64 dias = inteiroLe(l.bytes(4, oQueCampo), true);
                linha[c] = DIA_ZERO.addDays(dias);
                break;
            }
            case Tipo::DataHora: {
                const double ms = realLe(l.bytes(8, oQueCampo));
                const qint64 msInteiros = qint64(ms);
                const QDate dia = DIA_ZERO.addDays(msInteiros / 86400000);
                linha[c] = QDateTime(dia, QTime(0, 0).addMSecs(int(msInteiros % 86400000)));
                break;
            }
            default:
                break;
            }
        }
        if (estado & E_ALTERADA) {
            // The later version of the row before it: its changed fields.
            if (linhas.isEmpty())
                invalido(origem, QStringLiteral("o registro %1 altera uma linha que não existe.").arg(r + 1));
            QVariantList &atual = linhas.last();
            for (int c = 0; c < nCampos; ++c)
                if (!inalterado[c])
                    atual[c] = linha[c];
            continue;
        }
        if (estado & E_APAGADA)
            continue;
        linhas.append(linha);
    }

    m_campos = campos;
    m_indices = indices;
    m_parametros = parametros;
    m_propriedades = propriedades;
    m_linhas = linhas;
    m_formaLida = Forma::Binaria;
}

QByteArray PacoteDados::bytesBinarios() const
{
    QByteArray campos;
    QList<Descritor> descritores;
    for (int i = 0; i < m_campos.size(); ++i) {
        const Campo &c = m_campos[i];
        Descritor d;
        QByteArray props;
        int nProps = 0;
        switch (c.tipo) {
        case Tipo::Texto: {
            int largura = c.largura;
            if (largura <= 0) {
                largura = 1;
                for (const QVariantList &l : m_linhas)
                    if (l[i].isValid())
                        largura = std::max(largura, int(l[i].toString().size()));
            }
            largura = std::min(largura, 32767);
            d.tamanho = largura < 256 ? 1 : 2;
            d.tipo = T_ZSTRING | T_VARIAVEL;
            QByteArray w;
            poe16(w, quint16(largura));
            poePropriedade(props, QStringLiteral("WIDTH"), T_UINT, w);
            ++nProps;
            break;
        }
        case Tipo::InteiroCurto:
            d = {2, T_INT};
            break;
        case Tipo::Inteiro:
            d = {4, T_INT};
            break;
        case Tipo::InteiroLongo:
            d = {8, T_INT};
            break;
        case Tipo::Logico:
            d = {2, T_BOOL};
            break;
        case Tipo::Real:
            d = {8, T_FLOAT};
            break;
        case Tipo::Dinheiro:
            d = {8, T_FLOAT};
            poePropriedade(props, QStringLiteral("SUBTYPE"), T_ZSTRING, textoZ(QStringLiteral("Money")));
            ++nProps;
            break;
        case Tipo::Data:
            d = {4, T_DATE};
            break;
        case Tipo::DataHora:
            d = {8, T_TIMESTAMP};
            break;
        case Tipo::TextoUnicode:
        case Tipo::Decimal:
        case Tipo::Memo:
            throw ErroArquivo(QStringLiteral("O campo %1 é de um tipo que o pacote binário deste programa não grava.")
                                  .arg(c.nome),
                              QString());
        }
        poeNome(campos, c.nome);
        poe16(campos, d.tamanho);
        poe16(campos, d.tipo);
        poe16(campos, c.obrigatorio ? ATRIBUTO_OBRIGATORIO : 0);
        poe16(campos, quint16(nProps));
        campos.append(props);
        descritores.append(d);
    }

    QByteArray props;
    int nProps = 0;
    for (const auto &p : m_parametros) {
        bool escrita = false;
        for (const PropriedadeBinaria &pb : m_propriedades) {
            if (pb.nome == p.first && textoPropriedade(pb.tipo, pb.dados) == p.second) {
                poePropriedade(props, pb.nome, pb.tipo, pb.dados);
                escrita = true;
                break;
            }
        }
        if (!escrita)
            poePropriedade(props, p.first, T_ZSTRING, textoZ(p.second));
        ++nProps;
    }

    QByteArray b(ASSINATURA, 4);
    poe32(b, 1);
    poe32(b, 18);
    poe16(b, quint16(m_campos.size()));
    poe32(b, quint32(m_linhas.size()));
    poe32(b, 3);
    const qsizetype tamanhoCabecalho = 24 + campos.size() + 2 + props.size();
    if (tamanhoCabecalho > 0xFFFF)
        throw ErroArquivo(QStringLiteral("O pacote tem campos demais para a forma binária."), QString());
    poe16(b, quint16(tamanhoCabecalho));
    b.append(campos);
    poe16(b, quint16(nProps));
    b.append(props);

    const int bytesEstado = int((m_campos.size() + 3) / 4);
    for (const QVariantList &linha : m_linhas) {
        b.append('\0');
        QByteArray bits(bytesEstado, '\0');
        QByteArray valores;
        for (int c = 0; c < m_campos.size(); ++c) {
            const QVariant &v = linha[c];
            if (!v.isValid()) {
                bits[c / 4] = char(quint8(bits[c / 4]) | (V_NULO << ((c % 4) * 2)));
                continue;
            }
            const Descritor &d = descritores[c];
            switch (m_campos[c].tipo) {
            case Tipo::Texto: {
                const QByteArray s = Win1252::codifica(v.toString()).left(d.tamanho == 1 ? 255 : 32767);
                if (d.tamanho == 1)
                    valores.append(char(s.size()));
                else
                    poe16(valores, quint16(s.size()));
                valores.append(s);
                break;
            }
            case Tipo::InteiroCurto:
            case Tipo::Logico:
                poe16(valores, quint16(m_campos[c].tipo == Tipo::Logico ? (v.toBool() ? 0xFFFF : 0) : v.toLongLong()));
                break;
            case Tipo::Inteiro:
                poe32(valores, quint32(qint32(v.toLongLong())));
                break;
            case Tipo::InteiroLongo: {
                char n[8];
                qToLittleEndian(qint64(v.toLongLong()), n);
                valores.append(n, 8);
                break;
            }
            case Tipo::Real:
                poeReal(valores, v.toDouble());
                break;
            case Tipo::Dinheiro:
                poeReal(valores, v.value<Moeda>().paraDouble());
                break;
            case Tipo::Data:
                poe32(valores, quint32(qint32(DIA_ZERO.daysTo(v.toDate()))));
                break;
            case Tipo::DataHora: {
                const QDateTime dt = v.toDateTime();
                poeReal(valores, double(DIA_ZERO.daysTo(dt.date())) * 86400000.0 + dt.time().msecsSinceStartOfDay());
                break;
            }
            default:
                break;
            }
        }
        b.append(bits);
        b.append(valores);
    }
    return b;
}
