#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/Moeda.h"
#include "shell/PacoteDados.h"

#include <array>

class ConexaoFirebird;

// "RECEITA CORRENTE LÍQUIDA" (- Modelo 3 -): the current net revenue of the
// twelve months ending at the last month of the reference bimester, month by
// month, with the same total for the bimester before. The rows and the
// amounts the accountant typed come from the year's and the previous year's
// LC101_Anexo3_<ano>.xml; the rest is summed from the revenue of the two
// years' databases, one grouped statement per row and year.
//
// Slot s (0 to 13) holds the month lying s months before the last month of
// the bimester: slots 0 to 2b-1 the months 2b down to 1 of the year, slots
// 2b to 13 the months 12 down to 2b-1 of the year before.
class RelatorioRcl : public GeradorRelatorio
{
public:
    static constexpr int SLOTS = 14;

    struct Linha
    {
        QString receita, nome, tipo, titulo, id, filtro;
        std::array<QString, SLOTS> mes;
        std::array<Moeda, SLOTS> valor{};
    };

    struct MesSlot
    {
        int mes = 0;
        bool anterior = false; // a month of the previous year
    };
    static MesSlot mesDoSlot(int bimestre, int slot);
    static int slotDoMes(int bimestre, int mes, bool anterior); // -1 when the month has no slot

    // The FUNDEF deduction of a slot: with F > 0 the smaller of F and -D,
    // otherwise the slot as it is.
    static Moeda deducaoFundef(Moeda atual, Moeda fundef, Moeda deducoes);
    // A total row: the sum of the rows from `de` walking forward while their
    // ID lies between `de` and `ate`.
    static void totaliza(QList<Linha> &linhas, const QString &id, const QString &de, const QString &ate);
    // The four totals, in order (00020, 00060, 00140, 00300).
    static void totalizaTudo(QList<Linha> &linhas);
    static Moeda apuracao(const Linha &l);    // slots 0 to 11
    static Moeda bimAnterior(const Linha &l); // slots 2 to 13

    // The grouped statement of a value row (month and amount), empty for
    // rows that have none. Row 00110 also brings the month's deductions (D)
    // and FUNDEF revenue (F).
    static QString sqlLinha(const QString &id);

    struct Entrada
    {
        int ano = 0;
        int bimestre = 0;
        bool indireta = false;
        ConexaoFirebird *atual = nullptr;
        ConexaoFirebird *anterior = nullptr; // null: the previous year's database is not open
        PacoteDados digitado;                // the year's file
        PacoteDados digitadoAnterior;        // the previous year's
    };
    static QList<Linha> calcula(const Entrada &entrada);

    // The working set as saved in LC101_RCL<b>.XML.
    static PacoteDados conjunto(const QList<Linha> &linhas);
    static Relatorio relatorio(const QList<Linha> &linhas, const QString &clnt1, const QString &cid, int bimestre,
                               int ano);
    static QString periodo(int bimestre, int ano); // "2º BIMESTRE DE 2015"

    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    void conclui(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;

private:
    QList<Linha> m_linhas;
    int m_bimestre = 0;
};
