#include "accounting/TabelasTribunal.h"

#include "shell/ErroLumar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <stdexcept>

namespace {

using Tipo = PacoteDados::Tipo;

struct Tabela
{
    const char *arquivo;
    const char *dados; // resource with the rows
    bool subelemento;
    bool receita;
};

constexpr Tabela TABELAS[] = {
    {"TCEPE_ELEMENTODESP_2015.XML", "elementodesp.tsv", false, false},
    {"TCEPE_SUBELEMDESP_2015.XML", "subelemdesp.tsv", true, false},
    {"TCEPE_FONTE_RECURSO_2015.XML", "fonte_recurso.tsv", false, false},
    {"TCEPE_RECEITAORC_2014.XML", "receitaorc.tsv", false, true},
    {"TCEPE_RECEITAEXT_2015.XML", "receitaext.tsv", false, false},
    {"TCEPE_DESPESAEXT_2015.XML", "despesaext.tsv", false, false},
};

// The columns in the order of the data file's header.
PacoteDados estrutura(const Tabela &t)
{
    PacoteDados p;
    p.adicionaCampo(QStringLiteral("CODIGO"), Tipo::Texto, 256);
    if (t.subelemento) {
        p.adicionaCampo(QStringLiteral("ELEMENTO"), Tipo::Texto, 2);
        p.adicionaCampo(QStringLiteral("SUB"), Tipo::Texto, 3);
    }
    p.adicionaCampo(QStringLiteral("DESCRICAO"), Tipo::Texto, 256);
    if (t.receita)
        p.adicionaCampo(QStringLiteral("TIPO"), Tipo::Texto, 1);
    return p;
}

// The rows, from the built-in tab-separated file: a header naming the
// columns, then one row per line, UTF-8.
void preenche(PacoteDados &p, const Tabela &t)
{
    const QString recurso = QStringLiteral(":/accounting/dados/") + QLatin1StringView(t.dados);
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível abrir o arquivo: %1\n%2").arg(recurso, f.errorString()),
                          recurso);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(f.readAll());
    const auto falha = [&](const QString &motivo) {
        throw ErroArquivo(QStringLiteral("Tabela do tribunal com dados inválidos: %1\n%2").arg(recurso, motivo),
                          recurso);
    };
    if (utf8.hasError())
        falha(QStringLiteral("o texto não está em UTF-8."));

    QStringList cabecalho;
    for (const auto &c : p.campos())
        cabecalho.append(c.nome);
    const QStringList linhas = texto.split(u'\n');
    if (linhas.isEmpty() || linhas.first().trimmed() != cabecalho.join(u'\t'))
        falha(QStringLiteral("o cabeçalho deveria ser: %1").arg(cabecalho.join(u' ')));
    for (int i = 1; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList valores = linha.split(u'\t');
        if (valores.size() != cabecalho.size())
            falha(QStringLiteral("a linha %1 tem %2 colunas.").arg(i + 1).arg(valores.size()));
        QVariantList v;
        for (const QString &s : valores)
            v.append(s.trimmed());
        p.acrescenta(v);
    }
}

const Tabela &tabela(const QString &arquivo)
{
    for (const Tabela &t : TABELAS)
        if (arquivo.compare(QLatin1StringView(t.arquivo), Qt::CaseInsensitive) == 0)
            return t;
    throw std::invalid_argument("TabelasTribunal: tabela desconhecida: " + arquivo.toStdString());
}

}

const QStringList &TabelasTribunal::arquivos()
{
    static const QStringList nomes = [] {
        QStringList l;
        for (const Tabela &t : TABELAS)
            l.append(QLatin1StringView(t.arquivo));
        return l;
    }();
    return nomes;
}

PacoteDados TabelasTribunal::pacote(const QString &arquivo)
{
    const Tabela &t = tabela(arquivo);
    PacoteDados p = estrutura(t);
    preenche(p, t);
    return p;
}

void TabelasTribunal::grava(const QString &pasta)
{
    if (!QDir().mkpath(pasta)) {
        const QString nativo = QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath());
        throw ErroArquivo(QStringLiteral("Não foi possível criar a pasta: %1").arg(nativo), nativo);
    }
    const QDir dir(pasta);
    for (const Tabela &t : TABELAS)
        pacote(QLatin1StringView(t.arquivo)).grava(dir.filePath(QLatin1StringView(t.arquivo)));
}
