#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class QPushButton;
class QTableView;
class GradeConjunto;

// "Pesquisa de Empresas": the entities (TABEMPRESA) in a read-only grid,
// one whole row selected. "&Ok" (the default button, or a double click)
// accepts, "&Voltar" rejects. The opener reads EMPRESA, NOME and CODAUDESP
// of the current row of cdsEmpresa, then frees the window.
//
//   TFrmPesquisaEmpresa pesquisa(this);
//   if (pesquisa.exec() == QDialog::Accepted)
//       edEmpresa->setText(pesquisa.cdsEmpresa.texto(QStringLiteral("EMPRESA")));
class TFrmPesquisaEmpresa : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget *dono = nullptr);
    ~TFrmPesquisaEmpresa() override;

    static QString comando();

    ConjuntoDados cdsEmpresa;
    QTableView *grdEmpresa;
    QPushButton *btnOk;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    GradeConjunto *m_grade;
};
