#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class GradeRelacionamento;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;

// "Acertar Referência de Envio das Contas Correntes": the bank accounts
// (DESCON) with the date they were registered, which decides the month they
// are sent in. "Aplicar" lists one entity's accounts (or all), "Alterar
// Todas" gives every listed account the date chosen, the date can also be
// typed row by row; "&Salvar" writes every change or none.
class TfrmContaCorrentePI : public QDialog
{
    Q_OBJECT
public:
    // "&Voltar": the pending changes are discarded.
    void reject() override;
    explicit TfrmContaCorrentePI(QWidget *dono = nullptr);
    ~TfrmContaCorrentePI() override;

    void Aplicar();
    void AlterarTodas();
    bool Salvar();

    ConjuntoDados cdsConta;
    GradeRelacionamento *modelo;
    QComboBox *cboEnt;
    QPushButton *btnAplicar;
    QDateEdit *edData;
    QPushButton *btnAlterarTodas;
    QTableView *grdConta;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;
    QPushButton *btnAjuda;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void lista(int empresa);
    bool m_mostrada = false;
};
