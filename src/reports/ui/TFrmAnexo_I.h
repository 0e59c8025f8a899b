#pragma once

#include "reports/ParametrosRelatorio.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Annex I, the financial balance sheet: the person picks one of its three
// forms in `rd` and prints; the dialog stays open so the other forms can be
// printed too, until "Sair". Opened from the annex list with the period and
// the month of the launch.
class TFrmAnexo_I : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAnexo_I(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);

    QGroupBox *rd;
    QButtonGroup *itens;
    QLabel *SpeedButton1; // "Aguarde !!!" while the form is built
    QPushButton *btnprint;
    QPushButton *btnSair;

    // The chosen form, 0 to 2.
    int itemIndex() const;
    void setItemIndex(int indice);

    void btnprintClick();

private:
    ParametrosRelatorio m_parametros;
};
