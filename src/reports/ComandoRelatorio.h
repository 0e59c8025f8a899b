#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;
class QTextStream;

// What `lumar-cli report` was given.
struct OpcoesComandoRelatorio
{
    bool listar = false;
    QStringList argumentos;            // after "report": the report's name
    std::optional<QString> mes, de, ate, entidade, pdf, xlsx;
    QMap<QString, QString> opcoes;     // the reports' own options given (name without dashes)
    QStringList naoAceitas;            // options given that `report` never takes
    bool somenteConsultas = false;     // --bare-queries (benchmarks)
};

// `lumar-cli report`: lists the reports, or writes one report's PDF or
// workbook through the same core class and parameter routine as its list
// window. Messages go to `erro` ("lumar-cli: " + text), results to `saida`.
//
//   report --list
//   report NOME [--month MM | --from dd/mm/aaaa [--to dd/mm/aaaa]] [--entity N]
//               [opções do relatório] (--pdf ARQUIVO | --xlsx ARQUIVO)
//
// Exit: 0 written; 2 refused (nothing written); 3 failure (database, file).
class ComandoRelatorio
{
public:
    enum Saida { Gravado = 0, Recusado = 2, Falha = 3 };

    // The options `report` takes (its own reports' options included).
    static QList<QCommandLineOption> opcoes();
    // Reads them from a parser that processed the command line;
    // `posicionais` are the arguments after "report".
    static OpcoesComandoRelatorio le(const QCommandLineParser &parser, const QStringList &posicionais);
    static int executa(const OpcoesComandoRelatorio &opcoes, QTextStream &saida, QTextStream &erro);
    // The lines of `report --list`.
    static QStringList lista();
    // The command's description for the help.
    static QString ajuda();
};
