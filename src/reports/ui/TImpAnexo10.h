#pragma once

#include "reports/ParametrosRelatorio.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Anexo I Modelo 10": the window of the personnel-expense report
// (DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS). The person
// chooses the reference month in combomes and clicks btncalcula; the report
// is computed (showing "Aguarde !!!" meanwhile) and goes to the preview; the
// window stays for another month. Launched from the LC 101 list with the
// month chosen there, it calculates as soon as it shows.
class TImpAnexo10 : public QDialog
{
    Q_OBJECT
public:
    explicit TImpAnexo10(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);

    QLabel *Label1;
    QComboBox *combomes;
    QPushButton *btncalcula;
    QPushButton *btnSair;
    QLabel *SpeedButton1; // "Aguarde !!!" while the report is computed
    QProgressBar *progresso;

    void btncalculaClick();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    ParametrosRelatorio m_parametros;
    bool m_calculaAoMostrar = false;
};
