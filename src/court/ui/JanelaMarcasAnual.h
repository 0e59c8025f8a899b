#pragma once

#include "court/ui/JanelaPlanilhaAnual.h"
#include "reports/MarcasRetencao.h"

class QTableWidget;

// The annual revenue and expense workbook windows: above the period, the
// grid of the withholding accounts (Q_FICHA_INSS) whose marks a click
// toggles and stores in RECDIS at once. Marks show as tick boxes; the grid
// is never edited in place.
class JanelaMarcasAnual : public JanelaPlanilhaAnual
{
    Q_OBJECT
public:
    QTableWidget *DBGrid1;

    // A click on a cell: on a mark, the toggle rule, stored at once; a
    // refused store says why and the row shows what the database holds.
    void DBGrid1CellClick(int linha, int coluna);
    // Reloads the grid from the database.
    void abreMarcas();

protected:
    JanelaMarcasAnual(MarcasRetencao::Janela janela, const QString &nome, const QString &titulo,
                      const QString &painel, QWidget *dono);

private:
    void mostraLinha(int linha, const MarcasRetencao::Ficha &ficha);

    MarcasRetencao::Janela m_janela;
    QList<MarcasRetencao::Ficha> m_fichas;
};
