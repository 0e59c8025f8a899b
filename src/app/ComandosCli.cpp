#include "ComandosCli.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>

namespace {

const QCommandLineOption &opcaoAjuda()
{
    static const QCommandLineOption o({QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                                      QStringLiteral("Mostra esta ajuda; depois de um comando, as opções dele."));
    return o;
}

const QCommandLineOption &opcaoVersao()
{
    static const QCommandLineOption o({QStringLiteral("v"), QStringLiteral("version")},
                                      QStringLiteral("Mostra a versão do programa."));
    return o;
}

QString escrita(const QString &nome)
{
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

QString nomes(const QCommandLineOption &o)
{
    QStringList partes;
    for (const QString &n : o.names())
        partes << escrita(n);
    QString texto = partes.join(QStringLiteral(", "));
    if (!o.valueName().isEmpty())
        texto += QStringLiteral(" <") + o.valueName() + QLatin1Char('>');
    return texto;
}

// "  nomes      descrição", the description wrapped at 79 columns under its
// own column.
void item(QString &saida, const QString &nomes, const QString &descricao, qsizetype coluna)
{
    constexpr qsizetype largura = 79;
    QString linha = QStringLiteral("  ") + nomes;
    if (linha.size() + 2 > coluna) {
        saida += linha + QLatin1Char('\n');
        linha.clear();
    }
    linha = linha.leftJustified(coluna, QLatin1Char(' '));
    bool primeira = true;
    for (const QString &palavra : descricao.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!primeira && linha.size() + 1 + palavra.size() > largura) {
            saida += linha + QLatin1Char('\n');
            linha = QString(coluna, QLatin1Char(' '));
            primeira = true;
        }
        if (!primeira)
            linha += QLatin1Char(' ');
        linha += palavra;
        primeira = false;
    }
    saida += linha + QLatin1Char('\n');
}

void adiciona(QCommandLineParser &parser, QSet<QString> &vistos, const QCommandLineOption &o)
{
    for (const QString &n : o.names())
        if (vistos.contains(n))
            return;
    for (const QString &n : o.names())
        vistos.insert(n);
    parser.addOption(o);
}

} // namespace

const ComandoCli *LinhaComando::comando(const QString &nome) const
{
    for (const ComandoCli &c : comandos)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

QString LinhaComando::ajuda() const
{
    QString texto = QStringLiteral("Uso: %1 [--home DIR] COMANDO [opções]\n%2\n\nComandos:\n").arg(programa, descricao);
    qsizetype coluna = 0;
    for (const ComandoCli &c : comandos)
        coluna = qMax(coluna, c.nome.size() + 4);
    for (const ComandoCli &c : comandos)
        item(texto, c.nome, c.descricao, coluna);
    texto += QStringLiteral("\nOpções de todos os comandos:\n");
    QList<QCommandLineOption> opcoes = gerais;
    opcoes << opcaoAjuda() << opcaoVersao();
    coluna = 0;
    for (const QCommandLineOption &o : opcoes)
        coluna = qMax(coluna, nomes(o).size() + 4);
    for (const QCommandLineOption &o : opcoes)
        item(texto, nomes(o), o.description(), coluna);
    texto += QStringLiteral("\n\"%1 COMANDO --help\" mostra as opções do comando.\n").arg(programa);
    return texto;
}

QString LinhaComando::ajuda(const ComandoCli &c) const
{
    QString texto = QStringLiteral("Uso: %1 [--home DIR] %2%3\n%4\n")
                        .arg(programa, c.argumento.isEmpty() ? c.nome : c.nome + QStringLiteral(" [") + c.argumento + u']',
                             c.opcoes.isEmpty() ? QString() : QStringLiteral(" [opções]"), c.descricao);
    if (!c.opcoes.isEmpty()) {
        texto += QStringLiteral("\nOpções:\n");
        qsizetype coluna = 0;
        for (const OpcaoCli &o : c.opcoes)
            coluna = qMax(coluna, nomes(o.opcao).size() + 4);
        coluna = qMin<qsizetype>(coluna, 30);
        for (const OpcaoCli &o : c.opcoes)
            item(texto, nomes(o.opcao), o.opcao.description(), coluna);
    }
    if (!c.detalhes.isEmpty())
        texto += QLatin1Char('\n') + c.detalhes + QLatin1Char('\n');
    return texto;
}

int LinhaComando::executa(const QStringList &argumentos,
                          const std::function<void(const QCommandLineParser &)> &antes) const
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString prefixo = programa + QStringLiteral(": ");
    const QString versao = programa + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');

    // First the command: the line is read with every command's options, so
    // that the value of an option is not taken for the command's name.
    QCommandLineParser todas;
    QSet<QString> vistos;
    adiciona(todas, vistos, opcaoAjuda());
    adiciona(todas, vistos, opcaoVersao());
    for (const QCommandLineOption &o : gerais)
        adiciona(todas, vistos, o);
    for (const ComandoCli &c : comandos)
        for (const OpcaoCli &o : c.opcoes)
            adiciona(todas, vistos, o.opcao);
    const bool lida = todas.parse(argumentos);
    if (todas.positionalArguments().isEmpty()) {
        if (todas.isSet(opcaoAjuda())) {
            out << ajuda();
            return 0;
        }
        if (todas.isSet(opcaoVersao())) {
            out << versao;
            return 0;
        }
        if (!lida) {
            err << prefixo << todas.errorText() << '\n';
            return SaidaUso;
        }
        out << ajuda();
        return SaidaUso;
    }
    const QString nome = todas.positionalArguments().first();
    const ComandoCli *c = comando(nome);
    if (!c) {
        err << prefixo << "comando desconhecido: " << nome << '\n';
        return SaidaUso;
    }

    // Then the line again with the command's own options alone.
    QCommandLineParser parser;
    parser.addOption(opcaoAjuda());
    parser.addOption(opcaoVersao());
    for (const QCommandLineOption &o : gerais)
        parser.addOption(o);
    for (const OpcaoCli &o : c->opcoes)
        parser.addOption(o.opcao);
    if (!parser.parse(argumentos)) {
        const QString dica = QStringLiteral("\"%1 %2 --help\" mostra as opções do comando.\n").arg(programa, c->nome);
        for (const QString &desconhecida : parser.unknownOptionNames()) {
            for (const ComandoCli &outro : comandos)
                for (const OpcaoCli &o : outro.opcoes)
                    if (o.opcao.names().contains(desconhecida)) {
                        err << prefixo << "a opção " << escrita(desconhecida) << " não é do comando " << c->nome
                            << " (é do comando " << outro.nome << ")\n"
                            << dica;
                        return SaidaUso;
                    }
            err << prefixo << "opção desconhecida: " << escrita(desconhecida) << '\n' << dica;
            return SaidaUso;
        }
        err << prefixo << parser.errorText() << '\n';
        return SaidaUso;
    }
    if (parser.isSet(opcaoAjuda())) {
        out << ajuda(*c);
        return 0;
    }
    if (parser.isSet(opcaoVersao())) {
        out << versao;
        return 0;
    }
    const int posicionais = c->argumento.isEmpty() ? 1 : 2;
    if (parser.positionalArguments().size() > posicionais) {
        err << prefixo << "argumento inesperado depois do comando " << c->nome << ": "
            << parser.positionalArguments().at(posicionais) << '\n';
        return SaidaUso;
    }
    if (antes)
        antes(parser);
    for (const OpcaoCli &o : c->opcoes) {
        if (!parser.isSet(o.opcao)) {
            if (!o.seAusente.isEmpty()) {
                err << prefixo << o.seAusente << '\n';
                return SaidaUso;
            }
            continue;
        }
        if (o.valida && !o.valida(parser.value(o.opcao))) {
            err << prefixo << o.recusa << '\n';
            return SaidaUso;
        }
    }
    out.flush();
    err.flush();
    return c->executa(parser);
}
