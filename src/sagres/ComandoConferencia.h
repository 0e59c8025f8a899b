#pragma once

#include "sagres/ExportacaoSagres.h"

#include <QString>
#include <QTextStream>

#include <exception>

class ConexaoFirebird;
class Dialogo;

// The managing unit and the type of the run's entity, as the export window
// fills them when the entity is chosen: `opcoes.unidade` from the entity
// (unless `unidade` is given), `somentePrefeitura` when `soEntidade` and the
// entity is a prefeitura. A code that is not digits is left for the checks
// to refuse; a code of no entity is refused here, naming it. False: refused.
bool PreparaEntidade(ConexaoFirebird &conexao, Dialogo &dialogo, OpcoesExportacao &opcoes, bool soEntidade,
                     const QString *unidade);

// The message of a run that failed: the exception's text (as the error
// handler words it), after "Falha ao <verbo> o arquivo <path>:" when a file
// was being written or checked.
QString MensagemDeFalha(const ExportacaoSagres &exportacao, const std::exception &erro, const QString &verbo);

// `lumar-cli check`: a check run of a month (ExportacaoSagres::confere),
// its findings grouped by file in the order of the run and then a line per
// file, as text, tab-separated lines or one JSON document.
namespace ComandoConferencia {

enum Saida { NadaEncontrado = 0, ComAchados = 1, Recusado = 2, Falha = 3 };

struct Pedido
{
    QString mes;        // "01".."13"
    QString entidade;
    QString unidade;    // empty: the entity's
    bool soEntidade = false;
    QString formato = QStringLiteral("text"); // text, tsv or json
};

int executa(const Pedido &pedido, QTextStream &saida);

// The findings and files as the formats print them.
void imprimeTexto(const ExportacaoSagres &e, QTextStream &saida);
void imprimeTsv(const ExportacaoSagres &e, QTextStream &saida);
QByteArray json(const ExportacaoSagres &e, ExportacaoSagres::Resultado resultado);

} // namespace ComandoConferencia
