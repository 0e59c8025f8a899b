#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

// "Caminho do Editor de Texto (Bloco de Notas)": the program that opens a
// generated file (BLOCO_NOTAS of VORA.INI), typed or picked with the folder
// button; "&Salvar" writes it.
class TfrmCaminhoNotas : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget *dono = nullptr);
    ~TfrmCaminhoNotas() override;

    bool Salvar();
    void Procurar();

    QLineEdit *edCaminho;
    QToolButton *btnPasta;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *evento) override;
};
