#pragma once

#include "reports/ParametrosRelatorio.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;

// "ANEXO " / "Empenhos/Liquidações/Pagamentos": the kind of commitments
// (panel "Escolha o Tipo dos Empenhos") and "Imprimir", which previews the
// month's list and closes the window.
class TFRMANEXO_EXTRA : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMANEXO_EXTRA(const ParametrosRelatorio &parametros, QWidget *dono = nullptr);

    QButtonGroup *rd;
    QRadioButton *rdOrcamentarios;
    QRadioButton *rdExtra;
    QRadioButton *rdRestos;
    QPushButton *BTNIMPRIME;

    void BTNIMPRIMEClick();

private:
    ParametrosRelatorio m_parametros;
};
