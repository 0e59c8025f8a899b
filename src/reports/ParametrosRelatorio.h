#pragma once

#include "shell/Dialogo.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

struct DefinicaoRelatorio;

// What a report receives from its list (or from the command line): the
// period texts DTAINICIO and DTAFIM ("dd.mm.yyyy", empty for a report that is
// not given them) and their dates, the Tag (the month 1 to 12 or 0, the
// bimester, or 99 for the annual lists), the month chosen, and the report's
// own options by name, already checked.
struct ParametrosRelatorio
{
    QString DTAINICIO;
    QString DTAFIM;
    // The dates of the period as the list shows them (a month chosen writes
    // them); the bank statement receives these.
    QDate inicio;
    QDate fim;
    int Tag = 0;
    int mes = 0;
    // The financial year (CADCLI.MEXER); 0 when the launch did not need it.
    int exercicio = 0;
    // Entity filter (TABEMPRESA.EMPRESA) for a report that declares one;
    // empty: every entity.
    QString entidade;
    QMap<QString, QString> opcoes;

    QString opcao(const QString &nome) const { return opcoes.value(nome); }
};

// What the person chose in a list: the month (0: none) and the typed dates
// (invalid: left empty).
struct EscolhaPeriodo
{
    int mes = 0;
    QDate inicio;
    QDate fim;
};

// The parameters of one launch, or why it is refused (the box to show and
// the control that gets the focus).
struct MontagemParametros
{
    enum class Foco { Nenhum, Mes, Inicio, Fim };

    ParametrosRelatorio parametros;
    std::optional<Caixa> recusa;
    Foco foco = Foco::Nenhum;

    bool ok() const { return !recusa; }
};

// The one routine that turns a choice into a report's parameters, for the
// lists and the command line alike. In the annex list: no month and no start
// date refuses; a month writes its first and last day over the typed dates
// (year MEXER); the start text begins on 2 January in January; then an entry
// that needs a month refuses without one. The regional and LC 101 lists need
// a month except for the annual entries. `exercicio` is asked for only when
// the financial year is needed (a month chosen, or an end date to fill).
MontagemParametros montaParametros(const DefinicaoRelatorio &definicao, const EscolhaPeriodo &escolha,
                                   const std::function<int()> &exercicio,
                                   const QMap<QString, QString> &opcoes = {});

class ConexaoFirebird;
// The financial year of the client record (CADCLI.MEXER), read afresh;
// throws ErroLumar when it is not a year.
int exercicioDoCliente(ConexaoFirebird &conexao);

// The messages of the lists.
namespace MensagensRelatorio {
QString especifiquePeriodo();   // "Especifique um Periodo ou Escolha o Mês de Referência!"
QString mesNecessario();        // "É Necessário Escolher o Mês de Referência para Esse Relatório!"
QString escolhaMes();           // "Escolha o Mês de Referência !"
QString inicioAposFim();
QString titulo();               // "Atenção"
}
