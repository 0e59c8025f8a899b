#pragma once

#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioExtrato.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Extrato Bancário": the statement of the bank and cash accounts of a
// period, of one account ("Conta Numero...") or of every account of a bank
// ("Contas do Banco..."), printed with "&Imprimir"; the dialog stays open
// for another. Opened from the annex list with the list's dates.
class TFrmextrato : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmextrato(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);

    QLineEdit *DataInicial;
    QLineEdit *DataFinal;
    QRadioButton *checkconta;
    QRadioButton *checkbanco;
    QFrame *painelConta;
    QFrame *painelBanco;
    QLineEdit *editconta;
    QToolButton *btnconsulta;
    QLineEdit *editbanco;
    QToolButton *btnconsultabancos;
    QComboBox *chordem;
    QCheckBox *chpage;
    QCheckBox *CHCAIXA;
    QCheckBox *checkdesconto;
    QPushButton *BitBtn1;
    QPushButton *btnFechar;

    // "&Imprimir".
    void Imprimir();
    // The account look-up (btnconsulta, F1 in editconta) and the bank picker
    // (btnconsultabancos, F1 in editbanco).
    void consultaContas();
    void consultaBancos();
    // What leaving the two edits checks.
    void saiuDaConta();
    void saiuDoBanco();

    // The options as the controls stand (dates already checked).
    OpcoesExtrato opcoes(const QDate &inicio, const QDate &fim) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void escolheModo();
    bool m_verificando = false;
};
