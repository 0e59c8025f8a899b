#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class GradeRelacionamento;
class QLabel;
class QPushButton;
class QTableView;

// "Entidades VORA para Unidade Jurisdicionada do Sagres": each entity of the
// accounting system with its unit code at the court (CODAUDESP). "&OK" writes
// the pending codes in one transaction that also lifts and restores the
// posting lock the accounting database keeps on its entities.
class TFSagreEntidade : public QDialog
{
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget *dono = nullptr);
    ~TFSagreEntidade() override;

    bool Salvar(); // "&OK"

    ConjuntoDados cdsEntidade;
    GradeRelacionamento *modelo;
    QLabel *pNome;
    QLabel *lblNota;
    QTableView *grdEntidade;
    QPushButton *btnOK;
    QPushButton *btnAjuda;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    bool m_mostrada = false;
};
