#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class OrdenacaoConjunto;
class QLineEdit;
class QPushButton;
class QTableView;

// The lookup of the general correction. The opener sets the caption, the
// base query `filtro` and the condition `campo` that precedes the search
// text ("... LIKE "); the list is the base query, or with a search text the
// rows whose field contains it (the text bound, never part of the SQL).
// "&OK" or a double click accept with the chosen row current in `cds`;
// "&Voltar" rejects. A column title click sorts the list by that column.
class TfrmCosulta : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCosulta(QWidget *dono = nullptr);
    ~TfrmCosulta() override;

    QString filtro;
    QString campo;

    void Pesquisar();
    // Sizes the columns to the grid: each its title plus one "A", the width
    // left shared in proportion to the fields' sizes.
    void DimensionarGrid();

    ConjuntoDados cds;
    OrdenacaoConjunto *ds;
    QLineEdit *edPesquisa;
    QPushButton *btnPesquisar;
    QTableView *grdConsulta;
    QPushButton *btnOK;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void posicionaAtual();
};
