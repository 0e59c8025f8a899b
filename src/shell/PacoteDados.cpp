#include "shell/PacoteDados.h"

#include "shell/ConversaoValor.h"
#include "shell/ErroLumar.h"
#include "shell/Moeda.h"
#include "shell/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using Tipo = PacoteDados::Tipo;

bool ehTexto(Tipo t)
{
    return t == Tipo::Texto || t == Tipo::TextoUnicode || t == Tipo::Memo;
}

bool ehInteiro(Tipo t)
{
    return t == Tipo::InteiroCurto || t == Tipo::Inteiro || t == Tipo::InteiroLongo;
}

TipoValor tipoValor(Tipo t)
{
    switch (t) {
    case Tipo::Texto:
    case Tipo::TextoUnicode:
    case Tipo::Memo:
        return TipoValor::Texto;
    case Tipo::InteiroCurto:
    case Tipo::Inteiro:
    case Tipo::InteiroLongo:
        return TipoValor::Inteiro;
    case Tipo::Real:
        return TipoValor::Real;
    case Tipo::Dinheiro:
    case Tipo::Decimal:
        return TipoValor::Moeda;
    case Tipo::Data:
        return TipoValor::Data;
    case Tipo::DataHora:
        return TipoValor::DataHora;
    case Tipo::Logico:
        return TipoValor::Logico;
    }
    return TipoValor::Texto;
}

// The range an integer field holds.
bool cabe(qlonglong n, Tipo t)
{
    switch (t) {
    case Tipo::InteiroCurto:
        return n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max();
    case Tipo::Inteiro:
        return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
    default:
        return true;
    }
}

QString textoReal(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QDate leData(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^\\d{8}$"));
    if (!re.match(t).hasMatch())
        return {};
    return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
}

// The value of a ROW attribute in the field's kind; an invalid QVariant when
// the text is not a value of that kind.
QVariant doArquivo(const QString &t, const PacoteDados::Campo &c)
{
    bool ok = false;
    switch (c.tipo) {
    case Tipo::Texto:
    case Tipo::TextoUnicode:
        return c.largura > 0 && t.size() > c.largura ? t.left(c.largura) : t;
    case Tipo::Memo:
        return t;
    case Tipo::InteiroCurto:
    case Tipo::Inteiro:
    case Tipo::InteiroLongo: {
        const qlonglong n = t.trimmed().toLongLong(&ok);
        return ok && cabe(n, c.tipo) ? QVariant(n) : QVariant();
    }
    case Tipo::Real: {
        const double d = t.trimmed().toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case Tipo::Dinheiro:
    case Tipo::Decimal: {
        const Moeda m = Moeda::deTexto(t, &ok);
        if (ok && !t.contains(u','))
            return QVariant::fromValue(m);
        // A value in exponent form ("1.5E-3").
        const double d = t.trimmed().toDouble(&ok);
        return ok ? QVariant::fromValue(Moeda::deDouble(d)) : QVariant();
    }
    case Tipo::Data: {
        const QDate d = leData(t);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Tipo::DataHora: {
        const QDateTime d = DataHoraCompacta(t);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Tipo::Logico:
        if (t.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return false;
        return {};
    }
    return {};
}

QString paraArquivo(const QVariant &v, Tipo t)
{
    switch (t) {
    case Tipo::Texto:
    case Tipo::TextoUnicode:
    case Tipo::Memo:
        return v.toString();
    case Tipo::InteiroCurto:
    case Tipo::Inteiro:
    case Tipo::InteiroLongo:
        return QString::number(v.toLongLong());
    case Tipo::Real:
        return textoReal(v.toDouble());
    case Tipo::Dinheiro:
    case Tipo::Decimal:
        // As many decimals as the amount has (up to four).
        return TextoDoValor(QVariant::fromValue(v.value<Moeda>()), FormaTexto::Arquivo);
    case Tipo::Data:
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case Tipo::DataHora:
        return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'hh:mm:sszzz"));
    case Tipo::Logico:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return {};
}

struct NomeTipo
{
    Tipo tipo;
    const char *fieldtype;
    const char *subtype;
};

constexpr NomeTipo NOMES_TIPO[] = {
    {Tipo::Texto, "string", nullptr},
    {Tipo::TextoUnicode, "string.uni", nullptr},
    {Tipo::InteiroCurto, "i2", nullptr},
    {Tipo::Inteiro, "i4", nullptr},
    {Tipo::InteiroLongo, "i8", nullptr},
    {Tipo::Real, "r8", nullptr},
    {Tipo::Dinheiro, "r8", "Money"},
    {Tipo::Decimal, "fixed", nullptr},
    {Tipo::Data, "date", nullptr},
    {Tipo::DataHora, "dateTime", nullptr},
    {Tipo::Logico, "boolean", nullptr},
    {Tipo::Memo, "bin.hex", "Text"},
};

const NomeTipo &nomeTipo(Tipo t)
{
    for (const NomeTipo &n : NOMES_TIPO)
        if (n.tipo == t)
            return n;
    throw std::logic_error("PacoteDados: tipo sem nome");
}

// The kind of a FIELD from its fieldtype and SUBTYPE; false when this
// reader does not know it.
bool tipoDoArquivo(QStringView fieldtype, QStringView subtype, Tipo &tipo)
{
    const auto igual = [](QStringView a, const char *b) {
        return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
    };
    if (igual(fieldtype, "r8")) {
        tipo = igual(subtype, "Money") ? Tipo::Dinheiro : Tipo::Real;
        return true;
    }
    if (igual(fieldtype, "bin.hex")) {
        // Only text blobs (memos); binary blobs are not kept in these files.
        if (!igual(subtype, "Text") && !igual(subtype, "WideText"))
            return false;
        tipo = Tipo::Memo;
        return true;
    }
    if (igual(fieldtype, "fixedFMT")) {
        tipo = Tipo::Decimal;
        return true;
    }
    for (const NomeTipo &n : NOMES_TIPO) {
        if (n.subtype == nullptr && igual(fieldtype, n.fieldtype)) {
            tipo = n.tipo;
            return true;
        }
    }
    return false;
}

QString descricaoTipo(Tipo t)
{
    const NomeTipo &n = nomeTipo(t);
    QString s = QString::fromLatin1(n.fieldtype);
    if (n.subtype)
        s += QStringLiteral(" (%1)").arg(QLatin1StringView(n.subtype));
    return s;
}

// XML 1.0 cannot carry most control characters, not even escaped; such a
// character (never meaningful in these tables) is written as "?".
QString textoXml(const QString &s)
{
    QString r = s;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t c = r[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < r.size() && r[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const bool valido = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
                            || (c >= 0xE000 && c <= 0xFFFD);
        if (!valido)
            r[i] = u'?';
    }
    return r;
}

[[noreturn]] void invalido(const QString &origem, const QString &motivo)
{
    throw ErroArquivo(QStringLiteral("O arquivo %1 não é um pacote de dados válido:\n%2").arg(origem, motivo),
                      origem);
}

// The text of the packet. A byte-order mark or the declaration's encoding
// decides; with neither, valid UTF-8 is UTF-8 and anything else is taken as
// Windows-1252, the code page of the files the accounting system writes.
QString decodifica(const QByteArray &bytes, const QString &origem)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString s = utf8(QByteArrayView(bytes).sliced(3));
        if (utf8.hasError())
            invalido(origem, QStringLiteral("o texto não está em UTF-8."));
        return s;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        QString s = utf16(bytes);
        if (utf16.hasError())
            invalido(origem, QStringLiteral("o texto não está em UTF-16."));
        if (s.startsWith(QChar::ByteOrderMark))
            s.remove(0, 1);
        return s;
    }

    static const QRegularExpression declaracao(
        QStringLiteral("^\\s*<\\?xml\\s[^>]*?encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto m = declaracao.match(QString::fromLatin1(bytes.left(300)));
    const QString codificacao = m.hasMatch() ? m.captured(1).trimmed().toLower() : QString();

    if (codificacao.isEmpty() || codificacao == u"utf-8" || codificacao == u"utf8") {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString s = utf8(bytes);
        if (!utf8.hasError())
            return s;
        if (!codificacao.isEmpty())
            invalido(origem, QStringLiteral("o texto não está em UTF-8, como a declaração diz."));
        return Win1252::decodifica(bytes);
    }
    if (codificacao == u"windows-1252" || codificacao == u"cp1252" || codificacao == u"iso-8859-1"
        || codificacao == u"latin1" || codificacao == u"latin-1" || codificacao == u"us-ascii"
        || codificacao == u"ascii")
        return Win1252::decodifica(bytes);
    invalido(origem, QStringLiteral("codificação não suportada: %1.").arg(m.captured(1)));
}

int leInteiro(QStringView texto, const QString &origem, const QString &descricao)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 0)
        invalido(origem, QStringLiteral("%1 inválido: \"%2\".").arg(descricao, texto.toString()));
    return n;
}

int compara(const QVariant &a, const QVariant &b, Tipo t, bool semCaixa)
{
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    const auto sinal = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (t) {
    case Tipo::Texto:
    case Tipo::TextoUnicode:
    case Tipo::Memo:
        return QString::compare(a.toString(), b.toString(), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case Tipo::InteiroCurto:
    case Tipo::Inteiro:
    case Tipo::InteiroLongo:
        return sinal(a.toLongLong(), b.toLongLong());
    case Tipo::Real:
        return sinal(a.toDouble(), b.toDouble());
    case Tipo::Dinheiro:
    case Tipo::Decimal:
        return sinal(a.value<Moeda>(), b.value<Moeda>());
    case Tipo::Data:
        return sinal(a.toDate(), b.toDate());
    case Tipo::DataHora:
        return sinal(a.toDateTime(), b.toDateTime());
    case Tipo::Logico:
        return sinal(a.toBool(), b.toBool());
    }
    return 0;
}

}

PacoteDados::PacoteDados(QString nome)
    : m_nome(std::move(nome))
{
}

QString PacoteDados::prefixo() const
{
    return m_nome.isEmpty() ? QString() : m_nome + QStringLiteral(": ");
}

void PacoteDados::adicionaCampo(const Campo &campo)
{
    const QString chave = campo.nome.toUpper();
    // The name becomes an attribute of every ROW: it must be an XML name, and
    // not the attribute that marks a row's change-log state.
    static const QRegularExpression nomeXml(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_.-]*$"));
    if (!nomeXml.match(campo.nome).hasMatch() || campo.nome == u"RowState")
        throw ErroConjuntoDados(prefixo() + QStringLiteral("Invalid field name '%1'").arg(campo.nome));
    if (m_indices.contains(chave))
        throw ErroConjuntoDados(prefixo() + QStringLiteral("Duplicate field name '%1'").arg(campo.nome));
    m_indices.insert(chave, int(m_campos.size()));
    m_campos.append(campo);
    for (QVariantList &linha : m_linhas)
        linha.append(QVariant());
}

void PacoteDados::adicionaCampo(const QString &nome, Tipo tipo, int largura, bool obrigatorio)
{
    Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.largura = largura;
    c.obrigatorio = obrigatorio;
    if (tipo == Tipo::Decimal && largura == 0) {
        // A BCD field without a given size: the widest the money type holds.
        c.largura = 18;
        c.decimais = Moeda::CASAS;
    }
    adicionaCampo(c);
}

int PacoteDados::indiceCampo(const QString &nome) const
{
    return m_indices.value(nome.toUpper(), -1);
}

int PacoteDados::coluna(const QString &nome) const
{
    const int c = indiceCampo(nome);
    if (c < 0)
        throw ErroConjuntoDados(prefixo() + QStringLiteral("Field '%1' not found").arg(nome));
    return c;
}

void PacoteDados::exigeLinha(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size())
        throw std::out_of_range("PacoteDados: linha inexistente");
}

QVariant PacoteDados::converte(const QVariant &v, const Campo &campo)
{
    QVariant r = ConverteValor(v, tipoValor(campo.tipo), FormaTexto::Arquivo, campo.nome);
    if (!r.isValid())
        return r;
    if (ehTexto(campo.tipo) && campo.tipo != Tipo::Memo && campo.largura > 0) {
        QString s = r.toString();
        if (s.size() > campo.largura) {
            s.truncate(campo.largura);
            r = s;
        }
    } else if (ehInteiro(campo.tipo) && !cabe(r.toLongLong(), campo.tipo)) {
        throw ErroConversao(QStringLiteral("'%1' is not a valid value for field '%2'").arg(r.toString(), campo.nome));
    }
    return r;
}

int PacoteDados::acrescenta(const QVariantList &valores)
{
    if (valores.size() > m_campos.size())
        throw ErroConjuntoDados(prefixo() + QStringLiteral("More values than fields"));
    QVariantList linha;
    linha.reserve(m_campos.size());
    for (int c = 0; c < m_campos.size(); ++c)
        linha.append(c < valores.size() ? converte(valores[c], m_campos[c]) : QVariant());
    m_linhas.append(linha);
    return int(m_linhas.size()) - 1;
}

int PacoteDados::acrescenta(const QVariantHash &valores)
{
    QVariantList linha(m_campos.size());
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const int c = coluna(it.key());
        linha[c] = converte(it.value(), m_campos[c]);
    }
    m_linhas.append(linha);
    return int(m_linhas.size()) - 1;
}

void PacoteDados::removeLinha(int linha)
{
    exigeLinha(linha);
    m_linhas.removeAt(linha);
}

QVariant PacoteDados::valor(int linha, const QString &campo) const
{
    return valor(linha, coluna(campo));
}

QVariant PacoteDados::valor(int linha, int c) const
{
    exigeLinha(linha);
    if (c < 0 || c >= m_campos.size())
        throw std::out_of_range("PacoteDados: coluna inexistente");
    return m_linhas[linha][c];
}

QString PacoteDados::texto(int linha, const QString &campo) const
{
    const int c = coluna(campo);
    const QVariant v = valor(linha, c);
    if (!v.isValid())
        return {};
    switch (m_campos[c].tipo) {
    case Tipo::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::DataHora:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Tipo::Logico:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return paraArquivo(v, m_campos[c].tipo);
    }
}

void PacoteDados::defineValor(int linha, const QString &campo, const QVariant &v)
{
    defineValor(linha, coluna(campo), v);
}

void PacoteDados::defineValor(int linha, int c, const QVariant &v)
{
    exigeLinha(linha);
    if (c < 0 || c >= m_campos.size())
        throw std::out_of_range("PacoteDados: coluna inexistente");
    m_linhas[linha][c] = converte(v, m_campos[c]);
}

int PacoteDados::localiza(const QString &campo, const QVariant &valor, bool semCaixa, int inicio) const
{
    return localiza(QStringList{campo}, QVariantList{valor}, semCaixa, inicio);
}

int PacoteDados::localiza(const QStringList &campos, const QVariantList &valores, bool semCaixa, int inicio) const
{
    if (campos.size() != valores.size())
        throw std::invalid_argument("PacoteDados::localiza: campos e valores em números diferentes");
    QList<int> colunas;
    QVariantList procurados;
    for (int i = 0; i < campos.size(); ++i) {
        const int c = coluna(campos[i]);
        colunas.append(c);
        try {
            procurados.append(converte(valores[i], m_campos[c]));
        } catch (const ErroConversao &) {
            return -1; // a value the field cannot hold is in no row
        }
    }
    for (int l = std::max(inicio, 0); l < m_linhas.size(); ++l) {
        bool igual = true;
        for (int i = 0; i < colunas.size() && igual; ++i) {
            const QVariant &v = m_linhas[l][colunas[i]];
            const QVariant &p = procurados[i];
            igual = v.isValid() == p.isValid()
                    && compara(v, p, m_campos[colunas[i]].tipo, semCaixa) == 0;
        }
        if (igual)
            return l;
    }
    return -1;
}

void PacoteDados::ordena(const QString &campos, bool semCaixa, bool decrescente)
{
    QList<int> colunas;
    for (const QString &nome : campos.split(u';', Qt::SkipEmptyParts))
        colunas.append(coluna(nome.trimmed()));
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const QVariantList &a, const QVariantList &b) {
        for (int c : colunas) {
            const int r = compara(a[c], b[c], m_campos[c].tipo, semCaixa);
            if (r != 0)
                return decrescente ? r > 0 : r < 0;
        }
        return false;
    });
}

void PacoteDados::carrega(const QString &caminho)
{
    const QString nativo = QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível abrir o arquivo: %1\n%2").arg(nativo, f.errorString()),
                          nativo);
    const QByteArray dados = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo: %1\n%2").arg(nativo, f.errorString()),
                          nativo);
    carregaBytes(dados, nativo);
}

void PacoteDados::grava(const QString &caminho, Forma forma) const
{
    const QString nativo = QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
    const QByteArray dados = bytes(forma);
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo: %1\n%2").arg(nativo, f.errorString()),
                          nativo);
    if (f.write(dados) != dados.size() || !f.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo: %1\n%2").arg(nativo, f.errorString()),
                          nativo);
}

void PacoteDados::carregaBytes(const QByteArray &dados, const QString &origemDada)
{
    const QString origem = origemDada.isEmpty() ? QStringLiteral("(em memória)") : origemDada;
    if (ehBinario(dados)) {
        carregaBinario(dados, origem);
        return;
    }
    const QString texto = decodifica(dados, origem);
    if (texto.trimmed().isEmpty())
        invalido(origem, QStringLiteral("o arquivo está vazio."));
    QXmlStreamReader r(texto);

    QList<Campo> campos;
    QHash<QString, int> indices;
    QList<QPair<QString, QString>> parametros;
    QList<QVariantList> linhas;
    bool viuMetadados = false;

    const auto onde = [&r]() {
        return QStringLiteral("linha %1, coluna %2").arg(r.lineNumber()).arg(r.columnNumber());
    };
    const auto falhaXml = [&]() {
        invalido(origem, QStringLiteral("%1: %2").arg(onde(), r.hasError() ? r.errorString()
                                                                         : QStringLiteral("nenhum elemento.")));
    };

    if (!r.readNextStartElement())
        falhaXml();
    if (r.name() != u"DATAPACKET")
        invalido(origem, QStringLiteral("o elemento principal é <%1>, não <DATAPACKET>.").arg(r.name().toString()));

    while (r.readNextStartElement()) {
        if (r.name() == u"METADATA") {
            viuMetadados = true;
            while (r.readNextStartElement()) {
                if (r.name() == u"FIELDS") {
                    while (r.readNextStartElement()) {
                        if (r.name() != u"FIELD") {
                            r.skipCurrentElement();
                            continue;
                        }
                        const QXmlStreamAttributes a = r.attributes();
                        Campo c;
                        c.nome = a.value(QLatin1StringView("attrname")).toString();
                        if (c.nome.isEmpty())
                            invalido(origem, QStringLiteral("%1: campo sem nome (attrname).").arg(onde()));
                        if (indices.contains(c.nome.toUpper()))
                            invalido(origem, QStringLiteral("%1: campo %2 repetido.").arg(onde(), c.nome));
                        const QStringView fieldtype = a.value(QLatin1StringView("fieldtype"));
                        if (!tipoDoArquivo(fieldtype, a.value(QLatin1StringView("SUBTYPE")), c.tipo))
                            invalido(origem, QStringLiteral("%1: tipo \"%2\" do campo %3 não suportado.")
                                                 .arg(onde(), fieldtype.toString(), c.nome));
                        if (a.hasAttribute(QLatin1StringView("WIDTH")))
                            c.largura = leInteiro(a.value(QLatin1StringView("WIDTH")), origem,
                                                  QStringLiteral("%1: tamanho do campo %2").arg(onde(), c.nome));
                        if (a.hasAttribute(QLatin1StringView("DECIMALS")))
                            c.decimais = leInteiro(a.value(QLatin1StringView("DECIMALS")), origem,
                                                   QStringLiteral("%1: decimais do campo %2").arg(onde(), c.nome));
                        c.obrigatorio = a.value(QLatin1StringView("required")).compare(u"true", Qt::CaseInsensitive) == 0;
                        indices.insert(c.nome.toUpper(), int(campos.size()));
                        campos.append(c);
                        r.skipCurrentElement(); // field properties (PARAM) are not kept
                    }
                } else if (r.name() == u"PARAMS") {
                    // The change log describes the rows as saved; they are
                    // read in their current version, so it no longer applies.
                    for (const QXmlStreamAttribute &p : r.attributes())
                        if (p.qualifiedName() != u"CHANGE_LOG" && p.qualifiedName() != u"DATASET_DELTA")
                            parametros.append({p.qualifiedName().toString(), p.value().toString()});
                    r.skipCurrentElement();
                } else {
                    r.skipCurrentElement();
                }
            }
        } else if (r.name() == u"ROWDATA") {
            if (!viuMetadados)
                invalido(origem, QStringLiteral("%1: ROWDATA antes de METADATA.").arg(onde()));
            while (r.readNextStartElement()) {
                if (r.name() != u"ROW") {
                    r.skipCurrentElement();
                    continue;
                }
                QVariantList linha(campos.size());
                QList<bool> presente(campos.size(), false);
                const int numero = int(linhas.size()) + 1;
                // The change-log state of a row saved with pending changes:
                // 2 deleted, 8 the later version of the row before it (its
                // changed fields alone). Rows are read in their current version.
                const int estado = r.attributes().value(QLatin1StringView("RowState")).toInt();
                for (const QXmlStreamAttribute &a : r.attributes()) {
                    const QString nome = a.qualifiedName().toString();
                    if (nome == u"RowState")
                        continue;
                    const int c = indices.value(nome.toUpper(), -1);
                    if (c < 0)
                        invalido(origem, QStringLiteral("%1: a linha %2 traz %3, que não é um campo.")
                                             .arg(onde()).arg(numero).arg(nome));
                    const QString valor = a.value().toString();
                    linha[c] = doArquivo(valor, campos[c]);
                    if (!linha[c].isValid())
                        invalido(origem, QStringLiteral("%1: valor \"%2\" inválido para o campo %3 (%4) na linha %5.")
                                             .arg(onde(), valor, campos[c].nome, descricaoTipo(campos[c].tipo))
                                             .arg(numero));
                    presente[c] = true;
                }
                r.skipCurrentElement();
                if ((estado & 8) && !linhas.isEmpty()) {
                    for (int c = 0; c < campos.size(); ++c)
                        if (presente[c])
                            linhas.last()[c] = linha[c];
                    continue;
                }
                if (estado & 2)
                    continue;
                linhas.append(linha);
            }
        } else {
            r.skipCurrentElement();
        }
    }
    // Whatever follows the packet must still be well-formed.
    while (!r.hasError() && !r.atEnd())
        r.readNext();
    if (r.hasError())
        falhaXml();
    if (!viuMetadados)
        invalido(origem, QStringLiteral("falta o elemento METADATA."));

    m_campos = campos;
    m_indices = indices;
    m_parametros = parametros;
    m_linhas = linhas;
    m_propriedades.clear();
    m_formaLida = Forma::Xml;
}

QByteArray PacoteDados::bytes(Forma forma) const
{
    if (forma == Forma::Binaria)
        return bytesBinarios();
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    // One element per line, no indentation: small, and readable in a diff.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(0);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const Campo &c : m_campos) {
        const NomeTipo &n = nomeTipo(c.tipo);
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), textoXml(c.nome));
        w.writeAttribute(QStringLiteral("fieldtype"), QString::fromLatin1(n.fieldtype));
        if (n.subtype)
            w.writeAttribute(QStringLiteral("SUBTYPE"), QString::fromLatin1(n.subtype));
        if (c.tipo == Tipo::Decimal)
            w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(c.decimais));
        if (c.largura > 0 && (c.tipo == Tipo::Decimal || c.tipo == Tipo::Texto || c.tipo == Tipo::TextoUnicode))
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(c.largura));
        if (c.obrigatorio)
            w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    }
    w.writeEndElement(); // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    for (const auto &p : m_parametros)
        w.writeAttribute(textoXml(p.first), textoXml(p.second));
    w.writeEndElement(); // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (const QVariantList &linha : m_linhas) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int c = 0; c < m_campos.size(); ++c)
            if (linha[c].isValid())
                w.writeAttribute(m_campos[c].nome, textoXml(paraArquivo(linha[c], m_campos[c].tipo)));
    }
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    w.writeEndDocument();
    if (w.hasError())
        throw std::logic_error("PacoteDados: o escritor XML recusou o pacote");
    return QByteArrayLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>") + corpo;
}
