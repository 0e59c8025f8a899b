/*
 * Runs one Firebird statement through the OO API and reads its output row by row out of a single
 * byte buffer, m_saida, laid out by the output metadata. defineSql turns named markers into "?"
 * and remembers their names; prepara compiles the statement once and reads its columns;
 * montaEntrada builds the input message from the values set by position or by name; abre opens a
 * cursor (or executes a non-select once); proximo fills m_saida with the next row, and the typed
 * readers convert the current row's bytes. With no outside Transacao the query runs in a
 * transaction of its own, committed by fecha or executa and rolled back when opening or executing
 * fails.
 */
#include "shell/Consulta.h"

#include "shell/ConexaoFirebird.h"
#include "shell/ErroBanco.h"
#include "shell/EstadoFb.h"
#include "shell/Transacao.h"

#include <cstring>
#include <chrono>
#include <future>

using namespace Firebird;

namespace {

// Firebird counts dates from 17 November 1858; time in 1/10000 of a second.
constexpr qint64 DIA_ZERO_FIREBIRD = 2400001;

QDate dataFirebird(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + DIA_ZERO_FIREBIRD);
}

QTime horaFirebird(ISC_TIME t)
{
    // A time counts tenths of a millisecond, so dividing by 10 gives milliseconds: 10000 units
    // (one second) become 1000 ms, and anything below a millisecond is dropped.
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

ISC_DATE paraDataFirebird(const QDate &d)
{
    return ISC_DATE(d.toJulianDay() - DIA_ZERO_FIREBIRD);
}

ISC_TIME paraHoraFirebird(const QTime &t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// Reads through memcpy, so a value at any offset of the message buffer can be read whatever its
// alignment.
template <typename T>
T le(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void grava(char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Only non-negative n give a power above 1: 10^2 = 100 for n = 2, and 1 for zero or a negative n.
qint64 potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// ":NOME" outside quotes and comments becomes "?"; the names in order.
QString paraPosicional(const QString &sql, QStringList &nomes)
{
    // Example: "WHERE A = :cod AND B = ':x'" becomes "WHERE A = ? AND B = ':x'" with nomes
    // ["COD"]; a name used twice gets two positions, each looked up by the same name.
    QString r;
    r.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A quoted text is copied whole up to its closing quote, so a colon inside it is not a
        // parameter; an unclosed quote copies the rest of the command.
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? n : fim + 1;
            r += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(u'\n', i);
            const qsizetype ate = fim < 0 ? n : fim;
            r += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            r += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            // Names are kept in upper case, matching parametro(nome), which also upper-cases, so
            // parameter names are case-insensitive.
            nomes.append(sql.mid(i + 1, j - i - 1).toUpper());
            r += QLatin1Char('?');
            i = j - 1;
        } else {
            r += c;
        }
    }
    return r;
}

}

Consulta::Consulta(ConexaoFirebird &conexao, const QString &sql) : m_conexao(conexao)
{
    defineSql(sql);
}

Consulta::Consulta(Transacao &transacao, const QString &sql)
    : m_conexao(transacao.conexao()), m_transacaoExterna(&transacao)
{
    defineSql(sql);
}

Consulta::~Consulta()
{
    // The destructor must not throw, so a failing close (such as the commit of the query's own
    // transaction) is swallowed; the statement is freed either way.
    try {
        fecha();
    } catch (...) {
    }
    liberaComando();
}

void Consulta::defineSql(const QString &sql)
{
    // The same non-empty text keeps the prepared statement and the values already set; any other
    // text closes, frees the statement and forgets every value.
    if (sql == m_sql && !m_sql.isEmpty())
        return;
    fecha();
    liberaComando();
    m_sql = sql;
    m_nomesParametros.clear();
    m_sqlPosicional = paraPosicional(sql, m_nomesParametros);
    m_valores.clear();
    m_valoresPorNome.clear();
    m_usaNomes = false;
}

void Consulta::parametro(int indice, const QVariant &valor)
{
    // Setting index 3 on an empty list grows it to four; the unset gaps are invalid variants and
    // go to the server as nulls.
    if (m_valores.size() <= indice)
        m_valores.resize(indice + 1);
    m_valores[indice] = valor;
}

void Consulta::parametro(const QString &nome, const QVariant &valor)
{
    // Once any value is set by name, valorDoParametro looks only at the named values and the
    // positional list is ignored.
    m_usaNomes = true;
    m_valoresPorNome.insert(nome.toUpper(), valor);
}

QVariant Consulta::valorDoParametro(int indice) const
{
    // Position i takes the value of the i-th name found by paraPosicional; a name with no value
    // gives an invalid variant, sent as null.
    if (m_usaNomes)
        return m_valoresPorNome.value(m_nomesParametros.value(indice));
    return m_valores.value(indice);
}

Transacao &Consulta::transacao()
{
    if (m_transacaoExterna)
        return *m_transacaoExterna;
    // A new own transaction is started when there is none or the last one has ended (committed or
    // rolled back by fecha, executa or a failure), so each opening after a close works in a fresh
    // one.
    if (!m_transacaoPropria || !m_transacaoPropria->ativa())
        m_transacaoPropria = std::make_unique<Transacao>(m_conexao);
    return *m_transacaoPropria;
}

void Consulta::falha(const FbException &e)
{
    throw m_conexao.traduz(e);
}

void Consulta::liberaComando()
{
    if (m_metaSaida) {
        m_metaSaida->release();
        m_metaSaida = nullptr;
    }
    if (m_comando) {
        EstadoFb st(m_conexao.master());
        // If free fails the interface is only released, so m_comando is dropped in every case and
        // a later prepara compiles again.
        try {
            m_comando->free(&st);
        } catch (const FbException &) {
            m_comando->release();
        }
        m_comando = nullptr;
    }
    m_colunas.clear();
    m_indices.clear();
}

void Consulta::prepara(EstadoFb &st)
{
    if (m_comando)
        return;
    // The positional text is sent only when values were given by name; otherwise the command goes
    // as written, with its own "?" markers.
    const QByteArray texto = m_conexao.codifica(m_usaNomes ? m_sqlPosicional : m_sql);
    m_comando = m_conexao.anexo()->prepare(&st, transacao().handle(), 0, texto.constData(), 3,
                                           IStatement::PREPARE_PREFETCH_METADATA);
    m_tipoComando = m_comando->getType(&st);
    leColunas(st);
}

void Consulta::leColunas(EstadoFb &st)
{
    m_metaSaida = m_comando->getOutputMetadata(&st);
    const unsigned n = m_metaSaida->getCount(&st);
    m_colunas.clear();
    m_indices.clear();
    for (unsigned i = 0; i < n; ++i) {
        Coluna c;
        const char *alias = m_metaSaida->getAlias(&st, i);
        c.nome = m_conexao.decodifica(alias ? QByteArrayView(alias) : QByteArrayView());
        c.tipo = m_metaSaida->getType(&st, i);
        c.subtipo = m_metaSaida->getSubType(&st, i);
        c.comprimento = m_metaSaida->getLength(&st, i);
        c.escala = m_metaSaida->getScale(&st, i);
        c.offset = m_metaSaida->getOffset(&st, i);
        c.offsetNulo = m_metaSaida->getNullOffset(&st, i);
        m_indices.insert(c.nome.toUpper(), int(i)); // a later duplicate keeps the first
        m_colunas.append(c);
    }
    // Walking backwards makes the lowest index the last one written, so a name shared by several
    // columns resolves to the first of them.
    for (int i = int(n) - 1; i >= 0; --i)
        m_indices.insert(m_colunas[i].nome.toUpper(), i);
    // The output buffer is sized once per prepared statement and zeroed; every fetched row
    // overwrites it in place.
    m_saida.fill('\0', m_metaSaida->getMessageLength(&st));
}

QByteArray Consulta::montaEntrada(EstadoFb &st, IMessageMetadata *&meta)
{
    IMessageMetadata *entrada = m_comando->getInputMetadata(&st);
    const unsigned n = entrada->getCount(&st);
    // With no parameters the statement's own input metadata is handed back unchanged; the caller
    // releases it either way.
    if (n == 0) {
        meta = entrada;
        return QByteArray();
    }
    // The builder retypes each parameter after the Qt value instead of the server's declared type,
    // letting Firebird convert; a null keeps the declared type because only its null flag is
    // written.
    IMetadataBuilder *construtor = entrada->getBuilder(&st);
    QList<QByteArray> textos(n);
    for (unsigned i = 0; i < n; ++i) {
        const QVariant v = valorDoParametro(int(i));
        const unsigned alvo = entrada->getType(&st, i);
        if (v.isNull() || !v.isValid())
            continue;
        const int tipo = v.metaType().id();
        // A Moeda goes as a 64-bit integer scaled by its decimal places, so 12.5 with four places
        // travels as 125000 with scale -4, with no rounding through double.
        if (v.metaType() == QMetaType::fromType<Moeda>()) {
            construtor->setType(&st, i, SQL_INT64);
            construtor->setLength(&st, i, 8);
            construtor->setScale(&st, i, -Moeda::CASAS);
        } else if (tipo == QMetaType::QString || tipo == QMetaType::QByteArray || tipo == QMetaType::QChar) {
            textos[i] = tipo == QMetaType::QByteArray ? v.toByteArray() : m_conexao.codifica(v.toString());
            // A text for a blob parameter keeps the blob type; the second loop creates the blob
            // and writes its id in the slot.
            if (alvo == SQL_BLOB)
                continue; // written into a blob below
            construtor->setType(&st, i, SQL_VARYING);
            // The declared length is the encoded byte count, at least 1 so an empty text still
            // gets a valid VARCHAR slot.
            construtor->setLength(&st, i, unsigned(qMax<qsizetype>(1, textos[i].size())));
            construtor->setCharSet(&st, i, tipo == QMetaType::QByteArray ? 1 : m_conexao.idCharset());
        } else if (tipo == QMetaType::Int || tipo == QMetaType::UInt || tipo == QMetaType::LongLong
                   || tipo == QMetaType::ULongLong || tipo == QMetaType::Short || tipo == QMetaType::Long) {
            construtor->setType(&st, i, SQL_INT64);
            construtor->setLength(&st, i, 8);
            construtor->setScale(&st, i, 0);
        } else if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
            construtor->setType(&st, i, SQL_DOUBLE);
            construtor->setLength(&st, i, 8);
        } else if (tipo == QMetaType::Bool) {
            construtor->setType(&st, i, SQL_BOOLEAN);
            construtor->setLength(&st, i, 1);
        } else if (tipo == QMetaType::QDate) {
            construtor->setType(&st, i, SQL_TYPE_DATE);
            construtor->setLength(&st, i, 4);
        } else if (tipo == QMetaType::QTime) {
            construtor->setType(&st, i, SQL_TYPE_TIME);
            construtor->setLength(&st, i, 4);
        } else if (tipo == QMetaType::QDateTime) {
            construtor->setType(&st, i, SQL_TIMESTAMP);
            construtor->setLength(&st, i, 8);
        } else {
            textos[i] = m_conexao.codifica(v.toString());
            construtor->setType(&st, i, SQL_VARYING);
            construtor->setLength(&st, i, unsigned(qMax<qsizetype>(1, textos[i].size())));
            construtor->setCharSet(&st, i, m_conexao.idCharset());
        }
    }
    // The built metadata replaces the statement's one: offsets and message length now come from
    // it, so the buffer below must be laid out with meta.
    meta = construtor->getMetadata(&st);
    construtor->release();
    entrada->release();

    QByteArray buffer(int(meta->getMessageLength(&st)), '\0');
    char *base = buffer.data();
    for (unsigned i = 0; i < n; ++i) {
        const QVariant v = valorDoParametro(int(i));
        char *p = base + meta->getOffset(&st, i);
        const bool nulo = v.isNull() || !v.isValid();
        // The null flag is -1 for null and 0 otherwise, written for every parameter before its
        // value.
        grava<short>(base + meta->getNullOffset(&st, i), nulo ? -1 : 0);
        if (nulo)
            continue;
        switch (meta->getType(&st, i)) {
        case SQL_VARYING:
            grava<quint16>(p, quint16(textos[i].size()));
            std::memcpy(p + 2, textos[i].constData(), size_t(textos[i].size()));
            break;
        case SQL_BLOB: {
            ISC_QUAD id;
            // The blob is created in the same transaction the statement will run in and filled in
            // chunks of 32768 bytes; its id is what the message carries.
            IBlob *blob = m_conexao.anexo()->createBlob(&st, transacao().handle(), &id, 0, nullptr);
            const QByteArray &b = textos[i];
            for (qsizetype pos = 0; pos < b.size(); pos += 32768)
                blob->putSegment(&st, unsigned(qMin<qsizetype>(32768, b.size() - pos)), b.constData() + pos);
            blob->close(&st);
            grava(p, id);
            break;
        }
        case SQL_INT64:
            // The SQL_INT64 slot holds either a Moeda, written as its scaled integer, or a plain
            // integer with scale 0.
            if (v.metaType() == QMetaType::fromType<Moeda>())
                grava<qint64>(p, v.value<Moeda>().escalado());
            else
                grava<qint64>(p, v.toLongLong());
            break;
        case SQL_DOUBLE:
            grava<double>(p, v.toDouble());
            break;
        case SQL_BOOLEAN:
            grava<unsigned char>(p, v.toBool() ? 1 : 0);
            break;
        case SQL_TYPE_DATE:
            grava(p, paraDataFirebird(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            grava(p, paraHoraFirebird(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP ts{paraDataFirebird(dt.date()), paraHoraFirebird(dt.time())};
            grava(p, ts);
            break;
        }
        default:
            break;
        }
    }
    return buffer;
}

void Consulta::abreEsperando(const std::function<void()> &enquantoEspera)
{
    // Connecting here runs whatever the connection does on first use on the calling thread; abre
    // then only works on the worker thread.
    m_conexao.anexo(); // whatever runs on connecting runs on this thread
    // abre runs on another thread while enquantoEspera is called on this one every 50 ms until it
    // ends; get() then rethrows any error abre raised.
    auto abertura = std::async(std::launch::async, [this] { abre(); });
    while (abertura.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        enquantoEspera();
    abertura.get();
}

void Consulta::abre()
{
    fecha();
    m_conexao.anexo(); // connects on first use
    EstadoFb st(m_conexao.master());
    IMessageMetadata *metaEntrada = nullptr;
    try {
        prepara(st);
        const QByteArray entrada = montaEntrada(st, metaEntrada);
        // Only selects get a cursor; any other statement runs at once, and an output row it
        // returns (such as from a procedure) lands directly in m_saida.
        if (m_tipoComando == isc_info_sql_stmt_select || m_tipoComando == isc_info_sql_stmt_select_for_upd) {
            m_cursor = m_comando->openCursor(&st, transacao().handle(), metaEntrada, const_cast<char *>(entrada.constData()),
                                             m_metaSaida, 0);
            m_linhaUnica = false;
        } else {
            m_comando->execute(&st, transacao().handle(), metaEntrada, const_cast<char *>(entrada.constData()), m_metaSaida,
                               m_saida.data());
            m_linhaUnica = true;
            // A statement with no output columns is marked as already delivered, so proximo
            // returns false at once instead of a row with no fields.
            m_linhaEntregue = m_colunas.isEmpty();
        }
        metaEntrada->release();
        m_aberta = true;
    } catch (const FbException &e) {
        if (metaEntrada)
            metaEntrada->release();
        // A failed opening rolls back only the query's own transaction; an outside one is left to
        // its owner.
        if (m_transacaoPropria)
            m_transacaoPropria->rollback();
        falha(e);
    }
}

bool Consulta::proximo()
{
    if (!m_aberta)
        return false;
    // The single row from execute is handed out once: the first proximo returns true without
    // fetching, later ones false.
    if (m_linhaUnica) {
        if (m_linhaEntregue)
            return false;
        m_linhaEntregue = true;
        return true;
    }
    EstadoFb st(m_conexao.master());
    try {
        // fetchNext gives RESULT_OK for a row and another result at the end of the cursor, which
        // ends the loop of the caller.
        return m_cursor->fetchNext(&st, m_saida.data()) == IStatus::RESULT_OK;
    } catch (const FbException &e) {
        falha(e);
    }
}

void Consulta::fecha()
{
    if (m_cursor) {
        EstadoFb st(m_conexao.master());
        try {
            m_cursor->close(&st);
        } catch (const FbException &) {
            m_cursor->release();
        }
        m_cursor = nullptr;
    }
    m_aberta = false;
    // Closing commits the query's own transaction, so what was read in it ends there and the next
    // use starts a new one.
    if (m_transacaoPropria && m_transacaoPropria->ativa())
        m_transacaoPropria->commit();
}

qint64 Consulta::executa()
{
    fecha();
    m_conexao.anexo();
    EstadoFb st(m_conexao.master());
    IMessageMetadata *metaEntrada = nullptr;
    try {
        prepara(st);
        const QByteArray entrada = montaEntrada(st, metaEntrada);
        m_comando->execute(&st, transacao().handle(), metaEntrada, const_cast<char *>(entrada.constData()), m_metaSaida,
                           m_saida.data());
        metaEntrada->release();
        const qint64 linhas = qint64(m_comando->getAffectedRecords(&st));
        // executa commits its own transaction at once and returns the count the server reports; an
        // outside transaction stays open for its owner.
        if (m_transacaoPropria)
            m_transacaoPropria->commit();
        return linhas;
    } catch (const FbException &e) {
        if (metaEntrada)
            metaEntrada->release();
        if (m_transacaoPropria)
            m_transacaoPropria->rollback();
        falha(e);
    }
}

int Consulta::indice(const QString &nome) const
{
    // Names are compared in upper case; -1 when no column has that alias.
    return m_indices.value(nome.toUpper(), -1);
}

int Consulta::coluna(const QString &nome) const
{
    const int i = indice(nome);
    if (i < 0)
        throw ErroConjuntoDados(QStringLiteral("Consulta: Field '%1' not found").arg(nome));
    return i;
}

bool Consulta::nulo(int c) const
{
    // A non-zero null flag at the column's null offset marks null; each reader checks it first and
    // returns its empty value.
    return le<short>(m_saida.constData() + m_colunas[c].offsetNulo) != 0;
}

QVariant Consulta::valor(int c) const
{
    if (nulo(c))
        return QVariant();
    const Coluna &col = m_colunas[c];
    const char *p = dado(c);
    switch (col.tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
        return texto(c);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // An integer column with a negative scale is a NUMERIC or DECIMAL and comes back as Moeda;
        // with scale 0 it is a plain integer.
        if (col.escala < 0)
            return QVariant::fromValue(moeda(c));
        return inteiro(c);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return real(c);
    case SQL_TYPE_DATE:
        return data(c);
    case SQL_TYPE_TIME:
        return horaFirebird(le<ISC_TIME>(p));
    case SQL_TIMESTAMP:
        return dataHora(c);
    case SQL_BOOLEAN:
        return bool(*p);
    case SQL_BLOB:
        if (col.subtipo == 1)
            return textoBlob(c);
        return bytesBlob(c);
    default:
        return QVariant();
    }
}

QString Consulta::texto(int c) const
{
    if (nulo(c))
        return QString();
    const Coluna &col = m_colunas[c];
    const char *p = dado(c);
    switch (col.tipo) {
    case SQL_TEXT:
        return m_conexao.decodifica(QByteArrayView(p, col.comprimento));
    case SQL_VARYING:
        return m_conexao.decodifica(QByteArrayView(p + 2, le<quint16>(p)));
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (col.escala < 0)
            return moeda(c).texto(qMin(-col.escala, Moeda::CASAS));
        return QString::number(inteiro(c));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // Fifteen significant digits keep most doubles readable without the noise digits of full
        // precision.
        return QString::number(real(c), 'g', 15);
    case SQL_TYPE_DATE:
        return data(c).toString(QStringLiteral("dd/MM/yyyy"));
    case SQL_TYPE_TIME:
        return horaFirebird(le<ISC_TIME>(p)).toString(QStringLiteral("HH:mm:ss"));
    case SQL_TIMESTAMP:
        return dataHora(c).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("True") : QStringLiteral("False");
    case SQL_BLOB:
        return textoBlob(c);
    default:
        return QString();
    }
}

qint64 Consulta::inteiro(int c) const
{
    if (nulo(c))
        return 0;
    const Coluna &col = m_colunas[c];
    const char *p = dado(c);
    qint64 v = 0;
    switch (col.tipo) {
    case SQL_SHORT:
        v = le<qint16>(p);
        break;
    case SQL_LONG:
        v = le<qint32>(p);
        break;
    case SQL_INT64:
        v = le<qint64>(p);
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return qint64(real(c));
    case SQL_BOOLEAN:
        return *p ? 1 : 0;
    default: {
        const QString t = texto(c).trimmed();
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(t));
        return n;
    }
    }
    // A scaled column is divided down to its integer part, truncating toward zero: raw 12345 with
    // scale -2 (123.45) gives 123, and -12345 gives -123.
    return col.escala < 0 ? v / potencia10(-col.escala) : v;
}

Moeda Consulta::moeda(int c) const
{
    if (nulo(c))
        return Moeda();
    const Coluna &col = m_colunas[c];
    const char *p = dado(c);
    switch (col.tipo) {
    case SQL_SHORT:
        // The raw stored integer and the number of decimals are passed together, so raw 12345 with
        // scale -2 is 123.45.
        return Moeda::deNumerico(le<qint16>(p), -col.escala);
    case SQL_LONG:
        return Moeda::deNumerico(le<qint32>(p), -col.escala);
    case SQL_INT64:
        return Moeda::deNumerico(le<qint64>(p), -col.escala);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Moeda::deDouble(real(c));
    default: {
        const QString t = texto(c);
        bool ok = false;
        const Moeda m = Moeda::deTexto(t, &ok);
        // An empty or blank text gives whatever Moeda::deTexto returned for it without an error;
        // only a non-blank text that does not convert raises.
        if (!ok && !t.trimmed().isEmpty())
            throw ErroConversao(QStringLiteral("'%1' is not a valid floating point value").arg(t));
        return m;
    }
    }
}

double Consulta::real(int c) const
{
    if (nulo(c))
        return 0;
    const Coluna &col = m_colunas[c];
    const char *p = dado(c);
    switch (col.tipo) {
    case SQL_FLOAT:
        return le<float>(p);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return le<double>(p);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Integer columns go through Moeda so the scale is applied: raw 12345 with scale -2 gives
        // 123.45, not 12345.
        return moeda(c).paraDouble();
    default:
        return texto(c).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
}

QDate Consulta::data(int c) const
{
    if (nulo(c))
        return QDate();
    const Coluna &col = m_colunas[c];
    const char *p = dado(c);
    switch (col.tipo) {
    case SQL_TYPE_DATE:
        return dataFirebird(le<ISC_DATE>(p));
    case SQL_TIMESTAMP:
        return dataFirebird(le<ISC_TIMESTAMP>(p).timestamp_date);
    default: {
        const QString t = texto(c).trimmed();
        // The three forms are tried in this order and the first valid date wins; for example
        // "2024-03-05" fails the first two and matches the ISO form.
        for (const char *formato : {"dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QLatin1String(formato));
            if (d.isValid())
                return d;
        }
        // An empty text is a null date; any other text that fits none of the forms raises
        // ErroConversao.
        if (!t.isEmpty())
            throw ErroConversao(QStringLiteral("'%1' is not a valid date").arg(t));
        return QDate();
    }
    }
}

QDateTime Consulta::dataHora(int c) const
{
    if (nulo(c))
        return QDateTime();
    const Coluna &col = m_colunas[c];
    if (col.tipo == SQL_TIMESTAMP) {
        const auto ts = le<ISC_TIMESTAMP>(dado(c));
        return QDateTime(dataFirebird(ts.timestamp_date), horaFirebird(ts.timestamp_time));
    }
    // Anything other than a timestamp is read as a date at midnight, so a text or DATE column also
    // gives a QDateTime.
    return QDateTime(data(c), QTime(0, 0));
}

QByteArray Consulta::bytesBlob(int c) const
{
    // transacao() may start the query's own transaction and so is not const; the const_cast lets
    // this const reader open the blob in it.
    auto *eu = const_cast<Consulta *>(this);
    EstadoFb st(m_conexao.master());
    ISC_QUAD id = le<ISC_QUAD>(dado(c));
    QByteArray r;
    IBlob *blob = nullptr;
    try {
        blob = m_conexao.anexo()->openBlob(&st, eu->transacao().handle(), &id, 0, nullptr);
        char pedaco[32768];
        for (;;) {
            unsigned lidos = 0;
            const int res = blob->getSegment(&st, sizeof pedaco, pedaco, &lidos);
            // RESULT_SEGMENT means only part of a segment fit in the 32768-byte buffer; both
            // results append what was read and go on until another result ends the blob.
            if (res == IStatus::RESULT_OK || res == IStatus::RESULT_SEGMENT)
                r.append(pedaco, lidos);
            else
                break;
        }
        blob->close(&st);
    } catch (const FbException &e) {
        if (blob)
            blob->release();
        throw m_conexao.traduz(e);
    }
    return r;
}

QString Consulta::textoBlob(int c) const
{
    return m_conexao.decodifica(bytesBlob(c));
}
