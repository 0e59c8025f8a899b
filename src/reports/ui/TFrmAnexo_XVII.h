#pragma once

#include "reports/ParametrosRelatorio.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QGroupBox;

// Annex TC-17's dialog: the person chooses what to process (" Processar: ",
// "Só Inscrição" or "Inscrição e Baixa") and prints; the window closes once
// the preview is closed, also when the run failed.
class TFrmAnexo_XVII : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAnexo_XVII(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);

    QGroupBox *RadioGroup1;
    QRadioButton *soInscricao;
    QRadioButton *inscricaoEBaixa;
    QPushButton *BitImprimir;
    QPushButton *BitFechar;

    void BitImprimirClick();

private:
    ParametrosRelatorio m_parametros;
};
