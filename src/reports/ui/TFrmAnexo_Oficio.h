#pragma once

#include "reports/ParametrosRelatorio.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The cover letter's dialog ("  Ofício de Encaminhamento"): number, date
// (today when shown), the addressee lines and whether the letter is printed
// on letterhead paper; "&Imprimir" previews the letter and the window stays
// open for further prints.
class TFrmAnexo_Oficio : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAnexo_Oficio(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);

    QLineEdit *Edit2;
    QLineEdit *MaskEdit1;
    QPlainTextEdit *Memo1;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    // True when the letter went to the preview.
    bool BitBtn1Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    ParametrosRelatorio m_parametros;
};
