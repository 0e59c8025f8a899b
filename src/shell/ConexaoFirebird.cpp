#include "shell/ConexaoFirebird.h"

#include "shell/Consulta.h"
#include "shell/ErroBanco.h"
#include "shell/EstadoFb.h"
#include "shell/FbCliente.h"
#include "shell/Transacao.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Firebird;

namespace {

// Character sets a connection may speak, by the name Firebird knows them.
struct CharsetFb
{
    const char *nome;
    unsigned id;
};
constexpr CharsetFb CHARSETS[] = {
    {"NONE", 0}, {"OCTETS", 1}, {"ASCII", 2}, {"UTF8", 4}, {"ISO8859_1", 21}, {"WIN1252", 53},
};

unsigned idDoCharset(const QString &nome)
{
    for (const auto &c : CHARSETS)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return c.id;
    return 53;
}

}

bool ParametrosConexao::local() const
{
    // "host:path" or "host/port:path" names a server; "C:\..." is a Windows
    // drive, and a path without a colon is local.
    const qsizetype doisPontos = banco.indexOf(QLatin1Char(':'));
    if (doisPontos < 0)
        return true;
    if (doisPontos == 1 && banco.size() > 2 && (banco[2] == u'\\' || banco[2] == u'/'))
        return true;
    return false;
}

ConexaoFirebird::ConexaoFirebird(ParametrosConexao p) : parametros(std::move(p)) {}

ConexaoFirebird::~ConexaoFirebird()
{
    try {
        desconecta();
    } catch (...) {
    }
}

void ConexaoFirebird::preparaCliente()
{
    m_master = FbCliente::master(parametros.biblioteca);
    if (parametros.local()) {
        const QString plugin = FbCliente::pluginMotorEmbarcado(m_master);
        if (!QFileInfo::exists(plugin))
            throw ErroBibliotecaFirebird(
                QStringLiteral("O motor embarcado do Firebird (%1) não foi encontrado.").arg(plugin));
    }
    m_idCharset = idDoCharset(parametros.charset);
    m_utf8 = m_idCharset == 4;
}

void ConexaoFirebird::conecta()
{
    if (antesDeConectar)
        antesDeConectar(*this);
    if (conectada())
        return;
    anexa(false, 0);
}

void ConexaoFirebird::criaBanco(int tamanhoPagina)
{
    desconecta();
    anexa(true, tamanhoPagina);
}

void ConexaoFirebird::anexa(bool criar, int tamanhoPagina)
{
    preparaCliente();
    EstadoFb st(m_master);
    try {
        IXpbBuilder *dpb = m_master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        const QByteArray usuario = parametros.usuario.toUtf8();
        const QByteArray senha = parametros.senha.toUtf8();
        const QByteArray charset = parametros.charset.toLatin1();
        if (!usuario.isEmpty())
            dpb->insertString(&st, isc_dpb_user_name, usuario.constData());
        if (!senha.isEmpty())
            dpb->insertString(&st, isc_dpb_password, senha.constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, charset.constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        if (criar) {
            dpb->insertInt(&st, isc_dpb_page_size, tamanhoPagina);
            dpb->insertString(&st, isc_dpb_set_db_charset, charset.constData());
        }
        const QByteArray nome = parametros.local() ? QFile::encodeName(parametros.banco) : parametros.banco.toUtf8();
        IProvider *provedor = m_master->getDispatcher();
        try {
            if (criar)
                m_anexo = provedor->createDatabase(&st, nome.constData(), dpb->getBufferLength(&st),
                                                   dpb->getBuffer(&st));
            else
                m_anexo = provedor->attachDatabase(&st, nome.constData(), dpb->getBufferLength(&st),
                                                   dpb->getBuffer(&st));
        } catch (...) {
            provedor->release();
            dpb->dispose();
            throw;
        }
        provedor->release();
        dpb->dispose();
    } catch (const FbException &e) {
        throw traduz(e);
    }
}

void ConexaoFirebird::desconecta()
{
    if (!m_anexo)
        return;
    EstadoFb st(m_master);
    try {
        m_anexo->detach(&st);
        m_anexo = nullptr;
    } catch (const FbException &e) {
        // A connection whose server went away cannot detach: drop it.
        m_anexo->release();
        m_anexo = nullptr;
        throw traduz(e);
    }
}

IAttachment *ConexaoFirebird::anexo()
{
    if (!conectada())
        conecta();
    return m_anexo;
}

qint64 ConexaoFirebird::executa(const QString &sql, const QVariantList &valores)
{
    Transacao t(*this);
    Consulta c(t, sql);
    for (int i = 0; i < valores.size(); ++i)
        c.parametro(i, valores[i]);
    const qint64 linhas = c.executa();
    c.fecha();
    t.commit();
    return linhas;
}

QString ConexaoFirebird::decodifica(QByteArrayView bytes) const
{
    if (m_utf8)
        return QString::fromUtf8(bytes);
    return Win1252::decodifica(bytes);
}

QByteArray ConexaoFirebird::codifica(QStringView texto) const
{
    if (m_utf8)
        return texto.toUtf8();
    return Win1252::codifica(texto);
}

ErroBanco ConexaoFirebird::traduz(const FbException &e) const
{
    return traduz(m_master, e.getStatus(), m_utf8);
}

ErroBanco ConexaoFirebird::traduz(IMaster *master, IStatus *status, bool utf8)
{
    QList<qint64> codigos;
    const intptr_t *v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t tipo = *v++;
        if (tipo == isc_arg_gds)
            codigos.append(*v++);
        else if (tipo == isc_arg_cstring)
            v += 2;
        else
            ++v;
    }
    char texto[2048];
    const unsigned n = master->getUtilInterface()->formatStatus(texto, sizeof texto - 1, status);
    QByteArrayView bytes(texto, qsizetype(qMin<unsigned>(n, sizeof texto - 1)));
    // Values in the text come in the connection's character set, but file
    // names come in the server's own (UTF-8 on Linux): take UTF-8 when the
    // bytes are valid UTF-8.
    QStringDecoder decodificadorUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString mensagem = decodificadorUtf8(bytes);
    if (!utf8 && decodificadorUtf8.hasError())
        mensagem = Win1252::decodifica(bytes);
    return ErroBanco(mensagem.trimmed(), codigos.value(0), codigos);
}
