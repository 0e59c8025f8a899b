/*
 * Reads, creates and writes the tender packet, always reduced to the six fields in CAMPOS and
 * sorted by PROCESSO. le loads the file into a scratch packet whose structure comes from the file.
 * It refuses the file if any of the six fields is missing, then copies only those fields into a
 * fresh vazio() packet. grava makes the same copy, but first drops rows that linhaVazia finds
 * blank. abreOuCria links the two: an existing file is read, and a missing one is first written
 * empty. Load and save errors raised as ErroLumar are rethrown as ErroArquivo, with a message that
 * names the file.
 */
#include "reports/ArquivoLicitacoes.h"

#include "shell/ErroLumar.h"
#include "shell/Pastas.h"

#include <QDir>
#include <QFileInfo>

namespace ArquivoLicitacoes {

namespace {

using Tipo = PacoteDados::Tipo;

// The order must match the order in which vazio() adds its fields, because rows are appended as
// positional value lists built in this order.
const char *const CAMPOS[] = {"PROCESSO", "MODALIDADE", "PARTICIPANTES", "VENCEDORA", "INICIAL", "ADITIVOS"};

// Used only in messages, so the person sees the path with the platform's separators.
QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

}

QString nomeArquivo()
{
    return QStringLiteral("TCEPELICITPROCESSO.XML");
}

QString caminho()
{
    return PastaSistema(QStringLiteral("D")) + nomeArquivo();
}

PacoteDados vazio()
{
    PacoteDados p(QStringLiteral("cdsLicitacao"));
    p.adicionaCampo(QStringLiteral("PROCESSO"), Tipo::Texto, 256);
    p.adicionaCampo(QStringLiteral("MODALIDADE"), Tipo::Texto, 256);
    p.adicionaCampo(QStringLiteral("PARTICIPANTES"), Tipo::Memo);
    p.adicionaCampo(QStringLiteral("VENCEDORA"), Tipo::Memo);
    p.adicionaCampo(QStringLiteral("INICIAL"), Tipo::Dinheiro);
    p.adicionaCampo(QStringLiteral("ADITIVOS"), Tipo::Dinheiro);
    return p;
}

PacoteDados le(const QString &arquivo)
{
    // The scratch packet takes its fields from the file, so extra fields load without error and
    // are then ignored.
    PacoteDados lido(QStringLiteral("cdsLicitacao"));
    try {
        lido.carrega(arquivo);
    } catch (const ErroLumar &e) {
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo de processos licitatórios ") + nativo(arquivo)
                              + QStringLiteral(":\r") + e.mensagem()
                              + QStringLiteral("\rO arquivo foi mantido como está."),
                          arquivo);
    }
    // Every field is checked before any row is copied, so a packet lacking even one of the six is
    // refused as a whole.
    for (const char *campo : CAMPOS)
        if (lido.indiceCampo(QLatin1String(campo)) < 0)
            throw ErroArquivo(QStringLiteral("O arquivo ") + nativo(arquivo)
                                  + QStringLiteral(" não é um arquivo de processos licitatórios (falta o campo ")
                                  + QLatin1String(campo) + QStringLiteral(").\rO arquivo foi mantido como está."),
                              arquivo);
    // Its rows in the six fields of the table, whatever else the file holds.
    PacoteDados p = vazio();
    // Each row becomes a list in CAMPOS order, so position i of the list lands in field i of the
    // vazio() packet.
    for (int l = 0; l < lido.registros(); ++l) {
        QVariantList valores;
        for (const char *campo : CAMPOS)
            valores << lido.valor(l, QLatin1String(campo));
        p.acrescenta(valores);
    }
    p.ordena(QStringLiteral("PROCESSO"));
    return p;
}

// If the empty file cannot be written, grava's ErroArquivo propagates and nothing is returned.
PacoteDados abreOuCria(const QString &arquivo)
{
    if (QFileInfo::exists(arquivo))
        return le(arquivo);
    const PacoteDados p = vazio();
    grava(p, arquivo);
    return p;
}

// A row is blank when each field is null, or is a text, memo or unicode text holding only spaces.
// Any valid non-text value ends the test at once: an INICIAL of 0.00 is valid Dinheiro, so the row
// counts as filled.
bool linhaVazia(const PacoteDados &pacote, int linha)
{
    // Loops over the given packet's own fields, not CAMPOS, so an extra filled column also keeps
    // the row.
    for (int c = 0; c < pacote.campos().size(); ++c) {
        const QVariant v = pacote.valor(linha, c);
        if (!v.isValid())
            continue;
        const Tipo tipo = pacote.campos().at(c).tipo;
        if ((tipo != Tipo::Texto && tipo != Tipo::Memo && tipo != Tipo::TextoUnicode) || !v.toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

void grava(const PacoteDados &pacote, const QString &arquivo)
{
    // The written file is rebuilt through vazio(), so it has exactly the six fields whatever the
    // caller's packet holds. Sorting happens on this copy, and the caller's packet is left as it
    // was.
    PacoteDados p = vazio();
    for (int l = 0; l < pacote.registros(); ++l) {
        if (linhaVazia(pacote, l))
            continue;
        QVariantList valores;
        for (const char *campo : CAMPOS)
            valores << pacote.valor(l, QLatin1String(campo));
        p.acrescenta(valores);
    }
    p.ordena(QStringLiteral("PROCESSO"));
    try {
        p.grava(arquivo, PacoteDados::Forma::Xml);
    } catch (const ErroLumar &e) {
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo de processos licitatórios ")
                              + nativo(arquivo) + QStringLiteral(":\r") + e.mensagem(),
                          arquivo);
    }
}

QString mensagemSalvo()
{
    return QStringLiteral("Dados Salvos !");
}

}
