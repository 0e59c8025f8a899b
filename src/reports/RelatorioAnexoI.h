#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>

class ConexaoFirebird;
struct CabecalhoTribunal;

// Annex TC-01, the financial balance sheet: on the left what came in during
// the period plus the cash at its start, on the right what went out plus the
// cash at its end. Three forms:
// - "Financeiro - Orçamentário" from the own chart's daily ledger (CONDIA):
//   budget revenue by class, the budget expense by function, the
//   extra-budgetary groups and the cash accounts;
// - "Financeiro - Função" and "Financeiro - Grupo Econ." from the execution:
//   revenue collected by category and origin, payments by function or by
//   economic group, the extra-budgetary appropriations one by one, and the
//   cash of the bank accounts (ORDCAI).
class RelatorioAnexoI : public GeradorRelatorio
{
public:
    enum class Forma { Orcamentario, Funcao, Grupo };

    // One row of a side: its code, its title (indented with spaces) and the
    // detail, sub-group and group columns.
    struct Linha
    {
        QString BALCO;
        QString NOME_CONTA;
        Moeda VALOR1, VALOR2, VALOR3;
    };

    struct Lados
    {
        QList<Linha> receita;
        QList<Linha> despesa;
        Moeda totalReceita; // sum of VALOR3 of the left side
        Moeda totalDespesa;
    };

    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const ParametrosRelatorio &parametros, Dialogo &dialogo);

    // Both sides of a form for the period; `mes` (1 to 12, 0 for a typed
    // period) gives the two "Empenhos a Pagar" amounts of the budgetary form.
    static Lados lados(ConexaoFirebird &conexao, Forma forma, const QDate &inicio, const QDate &fim, int mes,
                       Dialogo &dialogo);
    // The printed report of the two sides.
    static Relatorio relatorio(const CabecalhoTribunal &cabecalho, Forma forma, const Lados &lados,
                               const QString &mesRef);

    // The form named by `--form` ("orcamentario", "funcao", "grupo"; empty:
    // the budgetary one); false for another name.
    static bool forma(const QString &nome, Forma *forma);
    static QStringList nomesFormas();
    static QString mensagemForma(const QString &nome);
    // The items of the dialog's radio group, in order.
    static QStringList itensForma();

    static QString rotulo() { return QStringLiteral("ANEXO TC-01"); }
    static QString titulo(Forma forma);

    // The rules of a ledger row. The column of a code: 3 for two characters,
    // 2 for three to five, 1 for six or more and for an empty code.
    static int coluna(const QString &codigo);
    // Its amount from the debits and credits of its accounts: by the code's
    // second character, "2" or "4" (credit nature) credits less debits,
    // "243" and "244" the credits alone; any other debits less credits,
    // "233" and "234" the debits alone.
    static Moeda valor(const QString &codigo, const Moeda &debito, const Moeda &credito);
    // The account patterns a filter joins ("241%' or balco like '242%").
    static QStringList padroes(const QString &filtro);
    static bool casa(const QString &balco, const QStringList &padroes);
};
