#pragma once

#include "registers/ConsultasCadastro.h"
#include "shell/ConjuntoDados.h"

#include <QDialog>

#include <functional>

class GradeConjunto;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

// What the agent and budget-unit lookups share: the options "&1- Código",
// "&2- Começa com" and "&3- Contém", a search text (Enter searches), the
// list in Query1 with " Registro " + current + " de " + count in the status
// bar after every move, and buttons to the first, previous, next and last
// row. "&Ok" (also Enter or a double click in the grid) returns the OK
// result with the chosen row current in Query1; "&Voltar" cancels.
class JanelaPesquisaCadastro : public QDialog
{
    Q_OBJECT
public:
    ~JanelaPesquisaCadastro() override;

    ConjuntoDados Query1;
    QRadioButton *rbCodigo;
    QRadioButton *rbComeca;
    QRadioButton *rbContem;
    QLineEdit *edPesquisa;
    QPushButton *btnPesquisar;
    QTableView *grdPesquisa;
    QPushButton *btnPrimeiro;
    QPushButton *btnAnterior;
    QPushButton *btnProximo;
    QPushButton *btnUltimo;
    QPushButton *btnOk;
    QPushButton *btnVoltar;
    QStatusBar *StatusBar;

    ConsultasCadastro::Opcao opcao() const;
    void Pesquisar();

protected:
    JanelaPesquisaCadastro(const QString &nome, const QString &titulo, QWidget *pai);
    // The list's statement for the option and the text.
    virtual void monta(ConsultasCadastro::Opcao opcao, const QString &texto) = 0;

    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    GradeConjunto *m_grade;

private:
    void mostraPosicao();
    void protege(const std::function<void()> &acao);
};
