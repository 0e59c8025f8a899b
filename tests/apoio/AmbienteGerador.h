#pragma once

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "sagres/ExportacaoSagres.h"
#include "sagres/Gerador.h"
#include "shell/ConexaoFirebird.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Where a SAGRES generator is tried: an accounting system of 2015, a folder
// for the files, a connection to the year database, a recording dialogue and
// an export run of entity `unidade` with the state of a month. A test adds
// its own data and run state (entity filter, court tables) on top.
struct AmbienteGerador
{
    SistemaContabilTeste sistema;
    QTemporaryDir saida;
    ConexaoFirebird conexao;
    DialogoGravador dialogo;
    std::unique_ptr<ExportacaoSagres> e;

    // The run of year 2015 writing into `saida`; no period yet.
    AmbienteGerador();

    // The run's period for a reference of 2015, "01" to "12", or "13" for
    // the year's closing (31 December alone), and the files' prefix of the
    // six-digit managing-unit code `unidade`.
    // The entities and commitment-number format set before stay. Another
    // `ano` tries the rules that depend on the year.
    void periodo(const QString &mm, const QString &unidade, int ano = 2015);
    // The run's entities (none given: no entity filter at all);
    // `comSemEntidade`: the rows of no entity go too.
    void entidades(const QList<qint64> &codigos, bool comSemEntidade);
    // How commitment numbers are formatted ("P", "D" or "M").
    void formatoEmpenho(const QString &formato);

    Gerador gerador(const QString &nome) const;
    // The bytes of the generator's file, "<ausente>" when it was not written.
    QByteArray arquivo(const Gerador &g) const;
    // Runs the generator of that file-table row; its file's bytes.
    QByteArray gera(const QString &nome);
    // Runs the generator; its records (Latin-1), each checked to be exactly
    // as wide as the layout and ended by CR LF. A fault gives a single
    // "<...>" line saying what is wrong.
    QStringList registros(const QString &nome);

    // The state of the last status entry ("" when there is none).
    QString estado() const;
    // The error log, one "SEQ|TIPO|ID|ERRO|SOLUCAO" line per row.
    QStringList log() const;
};
