#pragma once

#include "shell/ConjuntoDados.h"
#include "shell/PacoteDados.h"

#include <QDialog>

class GradeRelacionamento;
class QLabel;
class QPushButton;
class QTableView;

// "Relacionamento dos Vinculos de Aplicação": each application link of the
// accounting system with the court's funding-source code (VINCODIGO_TCE),
// typed or picked with F2 from the court's list "01". "&Salvar" writes every
// pending code or, when the database refuses one, none and says why.
class TFrmRelacionarFonte : public QDialog
{
    Q_OBJECT
public:
    // "&Voltar": the pending changes are discarded.
    void reject() override;
    explicit TFrmRelacionarFonte(QWidget *dono = nullptr);
    ~TFrmRelacionarFonte() override;

    bool Salvar();
    void F2();
    QString textoBarra() const;

    ConjuntoDados cdsFonte;
    PacoteDados cdsXML;
    GradeRelacionamento *modelo;
    QLabel *pNome;
    QTableView *grdFonte;
    QLabel *lblTce;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;
    QPushButton *btnAjuda;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregaTabela();
    void atualizaBarra();

    bool m_tabelaCarregada = false;
    bool m_mostrada = false;
};
