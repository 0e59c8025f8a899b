#pragma once

#include "shell/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class ConexaoFirebird;
class Dialogo;
class Relatorio;
struct CabecalhoTribunal;

// What the annexes of outstanding commitments share: the commitments of the
// year still unpaid at a date (V-A, V-B) and the carried-over ones paid or
// cancelled in the year (VI), one row per commitment, classed by part
// (health, education, the other functions), fund order, entity and resource
// class, with the court's name of the funding source.
namespace RestosAPagar {

// The court's name of a funding source code ("05" ... "99"); empty for a
// code the court does not list.
QString nomeFonteTce(const QString &codigo);

// The part of a function: 1 health ('10'), 2 education ('12'), 3 the others.
int parte(const QString &funcao);

// The resource class (order, text) of a commitment of part `parte`, from its
// entity's name, its appropriation's kind (DESDIS.TIPO, 'FO' and 'FM' the
// two FUNDEB shares) and its source's kind (VINCODIGO.TIPO, 'R' or empty for
// own resources).
std::pair<int, QString> classeRecurso(int parte, const QString &entidade, const QString &tipoFicha,
                                      const QString &tipoVinculo);

// The objects of the accounting database the report reads: throws ErroLumar
// naming the first one the database lacks (an older database).
void exigeObjetos(ConexaoFirebird &conexao, const QStringList &procedimentos, const QStringList &visoes);

struct Linha
{
    int ordem = 0;        // part 1, 2 or 3
    int ordemFundo = 2;   // 1 for an entity of TIPO 4 (a fund)
    QString funcao;
    QString nomeFuncao;   // function + " - " + its name
    QString nome;         // entity's name
    int ordemRecurso = 0;
    QString tipoRecurso;
    QString nomeFonte;
    qint64 pkemp = 0;
    qint64 nempg = 0;
    QDate datae;
    QDate dataLiq;
    QString funcional;
    QString credor;
    Moeda vadem;
    // V-A and V-B: processed, not processed. VI: paid processed, paid not
    // processed, cancelled processed, cancelled not processed (as summed,
    // before the sign of the cancellations is turned).
    Moeda valores[4];
};

enum class Fonte {
    APagar,           // CALCULA_APAGAR, budgetary appropriations (V-A)
    APagarRpps,       // CALCULA_APAGAR, the entity of the own pension regime (V-B)
    PagosOuAnulados,  // CALCULA_SITUACAO_COM_ANULACAO, carried-over appropriations (VI)
};

// The rows of the annex at `dataFim`, in the annex's order (V-B: by issue
// date). The procedure is called once; with AnexoOrcamentario::somenteConsultas
// only it is read, and no row is returned.
QList<Linha> le(ConexaoFirebird &conexao, Dialogo &dialogo, Fonte fonte, const QDate &dataFim);

// The city and long date line and the two signatures closing the annexes.
void fecho(ConexaoFirebird &conexao, const CabecalhoTribunal &cabecalho, Relatorio &relatorio, const QDate &hoje);

// Prints the grouped rows of V-A (two amounts) or VI (four): group on the
// function (heading and "Subtotal da Função "), the entity's name, and the
// resource class ("Subtotal do ").
void imprimeAgrupado(Relatorio &relatorio, const QList<Linha> &linhas, int valores);

}
