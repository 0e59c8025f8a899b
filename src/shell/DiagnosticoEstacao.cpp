#include "shell/DiagnosticoEstacao.h"

#include "shell/ArquivoIni.h"
#include "shell/ErroLumar.h"
#include "shell/FbCliente.h"
#include "shell/Pastas.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

QString resolve(const QString &tipo)
{
    try {
        return PastaSistema(tipo);
    } catch (const ErroLumar &e) {
        return QStringLiteral("(erro: %1)").arg(e.mensagem());
    }
}

QString uma(QString s)
{
    return s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

}

QString DiagnosticoEstacao::texto(bool *todosAbrem)
{
    QString r;
    QTextStream s(&r);
    const QString arquivo = ArquivoVora();
    const ArquivoIni vora(arquivo);
    const auto chave = [&](const char *nome) { return vora.valor(QStringLiteral("VORA"), QLatin1String(nome)); };

    s << "Pasta do programa: " << PastaPrograma() << '\n';
    s << "Arquivo de configuração: " << arquivo << (vora.existe() ? "" : " (não encontrado)") << '\n';
    s << "Ano: " << (chave("Ano").isEmpty() ? QStringLiteral("(ausente)") : chave("Ano")) << '\n';
    s << "Servidor: " << (chave("Servidor").isEmpty() ? QStringLiteral("(nenhum: motor embarcado)") : chave("Servidor"))
      << '\n';
    const ParametrosConexao comuns = ParametrosComuns(vora);
    s << "Usuário do banco: " << comuns.usuario << '\n';
    s << "Biblioteca cliente: " << FbCliente::bibliotecaEfetiva(comuns.biblioteca) << '\n';

    s << "\nPastas:\n";
    for (const char *tipo : {"D", "DA", "TD", "RTM", "B", "BA", "TB"})
        s << "  " << QString::fromLatin1(tipo).leftJustified(4) << resolve(QString::fromLatin1(tipo)) << '\n';

    bool ok = false;
    const int ano = chave("Ano").toInt(&ok);
    struct Banco
    {
        const char *conexao;
        QString tipo;
        QString nome;
    };
    const Banco bancos[] = {
        {"Conexao", QStringLiteral("B"), QStringLiteral("VORA") + chave("Ano") + QStringLiteral(".FDB")},
        {"ConexaoAnt", QStringLiteral("BA"), QStringLiteral("VORA") + (ok ? QString::number(ano - 1) : QString()) + QStringLiteral(".FDB")},
        {"ConexaoPCASP", QStringLiteral("TB"), QStringLiteral("TCE_PCASP.FDB")},
    };
    s << "\nBancos de dados:\n";
    bool todos = true;
    for (const Banco &b : bancos) {
        ConexaoFirebird c(comuns);
        QString estado;
        try {
            c.parametros.banco = PastaSistema(b.tipo) + b.nome;
            c.conecta();
            c.desconecta();
            estado = QStringLiteral("abre");
        } catch (const ErroLumar &e) {
            estado = QStringLiteral("não abre: ") + uma(e.mensagem());
            todos = false;
        }
        s << "  " << QString::fromLatin1(b.conexao).leftJustified(13) << c.parametros.banco << "\n      " << estado
          << '\n';
    }
    if (todosAbrem)
        *todosAbrem = todos;
    return r;
}
