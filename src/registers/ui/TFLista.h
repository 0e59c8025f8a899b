#pragma once

#include "shell/PacoteDados.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloLista;

// "LISTA": a court code table to pick a code from. The opener sets the title
// panel pNome, the row being related in lblStatus and the kind of list
// TipoLista ("08", "03", "15", "01"; for the deductions also edCodigo "9",
// disabled) before showing it. The table is read from the tables folder
// (the extra-budgetary and funding-source tables are written with their
// default rows when missing) and narrowed by the code and description boxes.
// "&OK", a double click or Enter in the grid accept, "&Voltar" rejects; the
// window does not close while a synthetic code is current. After OK the
// opener reads codigo().
class TFLista : public QDialog
{
    Q_OBJECT
public:
    explicit TFLista(QWidget *dono = nullptr);
    ~TFLista() override;

    QString TipoLista;
    PacoteDados cdsDados;

    QLabel *pNome;
    QLabel *lblStatus;
    QLineEdit *edCodigo;
    QLineEdit *edDescricao;
    QPushButton *btnPesquisa;
    QTableView *grdDados;
    QPushButton *btnOK;
    QPushButton *btnVoltar;

    // Loads the table again and filters it.
    void Pesquisa();
    // The rows shown, in table order.
    const QList<int> &linhas() const;
    // CODIGO of the current row; empty without one.
    QString codigo() const;
    // The table row that is current, -1 without one.
    int linhaAtual() const;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void filtra();

    ModeloLista *m_modelo;
    QList<int> m_linhas;
};
