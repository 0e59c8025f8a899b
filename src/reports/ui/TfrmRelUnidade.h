#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Relatório para Localizar Unidades Orçamentárias com Entidades
// Diferentes": the person types the unit the SAGRES inconsistency report
// pointed at and prints the commitments of that unit booked under an entity
// of another court code.
class TfrmRelUnidade : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRelUnidade(QWidget *dono = nullptr);

    QLabel *lblTexto;
    QLabel *Panel1;
    QLineEdit *edUO;
    QPushButton *btnImprimir;
    QPushButton *btnSair;

    void Imprimir();
};
