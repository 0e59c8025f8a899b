#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The application-link tree ("  Pesquisa de Vínculos"): the groups of
// VINGRUPO, each with its links of VINCODIGO under it, all expanded. The
// link picked is the current row of cdsLocVinculo, which the opener reads
// (VINGRUPO, VINCODIGO, VINGRUPONOME, VINCODIGONOME) after "Ok" (or Enter,
// or a double click in the tree) accepted the window; "Cancelar" rejects.
//
//   TFrmPesquisaVinculo vinculos(this);
//   if (vinculos.exec() == QDialog::Accepted)
//       edVingrupo->setText(vinculos.cdsLocVinculo.texto(QStringLiteral("VINGRUPO")));
class TFrmPesquisaVinculo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(QWidget *dono = nullptr);
    ~TFrmPesquisaVinculo() override;

    // Reads the links again and rebuilds the tree (done each time the
    // window is shown), nothing selected.
    void CarregaArvore();

    ConjuntoDados cdsLocVinculo;
    QLabel *lblTitulo;
    QTreeWidget *tvVinculos;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void noClicado(QTreeWidgetItem *no);
    void selecaoMudou(QTreeWidgetItem *no);
};
