#pragma once

#include "registers/Relacionamentos.h"
#include "shell/ConjuntoDados.h"
#include "shell/PacoteDados.h"

#include <QDialog>

class GradeRelacionamento;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

// The relationships of the revenue deductions, the extra-budgetary revenue
// and the extra-budgetary expense with the court's codes: one page of the
// three is shown, chosen by the opener. The court code is typed, or picked
// from the court's list with F2; the extra pages also tick which sheets are
// sent. Changes stay pending until "&Salvar", which writes all of them or
// none; "&Voltar" discards them.
class TFM9 : public QDialog
{
    Q_OBJECT
public:
    // "&Voltar": the pending changes are discarded.
    void reject() override;
    explicit TFM9(Relacionamentos::Pagina pagina, QWidget *dono = nullptr);
    ~TFM9() override;

    Relacionamentos::Pagina pagina() const { return m_pagina; }
    // The dataset and the grid of the page shown.
    ConjuntoDados &dados();
    QTableView *grade() const;
    GradeRelacionamento *modelo() const { return m_modelo; }
    const PacoteDados &tabelaTribunal() const;
    bool tabelaCarregada() const { return m_tabelaCarregada; }
    // The bar under the grid ("TCE-PE: " and the current code's description).
    QString textoBarra() const;

    void BitAplicar();             // "Filtrar"
    void marcaTodos(bool marcar);  // "Marcar Todos" / "Desmarcar Todos"
    bool Salvar();                 // "&Salvar"; true when written
    void F2();                     // the court's list for the current row

    QLabel *pNome;
    QWidget *Panel1;
    QComboBox *cboEnt;
    QPushButton *btnFiltrar;
    QPushButton *btnMarcar;
    QPushButton *btnDesmarcar;
    QTabWidget *pcPaginas;
    QWidget *tConta, *tReceita, *tDespesa, *tabOrcamentaria, *tabDeducao;
    QTableView *grdReceita, *grdDespesa, *grdDeducao;
    QLabel *lblTce;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;
    QPushButton *btnAjuda;

    ConjuntoDados QRRECDIS;
    ConjuntoDados QRDESDIS;
    ConjuntoDados QRDEDUS;
    PacoteDados cdsXML_RECDIS;     // budget revenue (deductions)
    PacoteDados cdsXML_RECDIS_EXT; // extra revenue
    PacoteDados cdsXML_DESDIS;     // extra expense

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregaTabela();
    void le(int empresa, bool filtrado);
    void atualizaBarra();
    void mostraErro(const std::exception &e);

    Relacionamentos::Pagina m_pagina;
    GradeRelacionamento *m_modelo = nullptr;
    QMenu *m_menu;
    bool m_tabelaCarregada = false;
    bool m_mostrada = false;
};
