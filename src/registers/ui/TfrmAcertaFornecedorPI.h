#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class GradeRelacionamento;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// "Acertar Referência de Envio do Fornecedor": the suppliers already sent
// (SAGRES_FORNECEDOR) with the reference month they were sent in. "Filtrar"
// narrows the list by CPF/CNPJ and name, "Alterar Todas" gives every listed
// supplier the reference chosen, a reference can also be chosen row by row;
// "&Salvar" writes every change or none.
class TfrmAcertaFornecedorPI : public QDialog
{
    Q_OBJECT
public:
    // "&Voltar": the pending changes are discarded.
    void reject() override;
    explicit TfrmAcertaFornecedorPI(QWidget *dono = nullptr);
    ~TfrmAcertaFornecedorPI() override;

    void Filtrar();
    void AlterarTodas();
    bool Salvar();

    ConjuntoDados cdsFOR;
    GradeRelacionamento *modelo;
    QComboBox *cboAno;
    QLineEdit *edCpfCnpj;
    QLineEdit *edNome;
    QPushButton *btnFiltrar;
    QPushButton *btnAlterarTodas;
    QTableView *grdFornecedor;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QStringList m_referencias;
    bool m_mostrada = false;
};
