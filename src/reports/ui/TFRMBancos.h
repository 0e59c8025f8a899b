#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class GradeConjunto;
class QPushButton;
class QTableView;

// "Cadastro de Bancos": the banks (BANCOS) by code, read afresh each time
// the window is shown; "&OK" (or a double click) accepts with the chosen
// bank current, "&Cancelar" rejects.
class TFRMBancos : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMBancos(QWidget *dono = nullptr);
    ~TFRMBancos() override;

    // The code (BANCO) of the current row; empty when there is none.
    QString Banco() const;

    ConjuntoDados cdsBancos;
    QTableView *grdBancos;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    GradeConjunto *m_grade;
};
