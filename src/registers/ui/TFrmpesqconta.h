#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

class GradeConjunto;
class OrdenacaoConjunto;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;
struct FiltroContas;

// "Pesquisa de contas": the bank and cash accounts (DESCON) with the filter
// boxes "N Conta", "Recurso", "N Banco", the type list, "Grupo", "Codigo"
// and "Cod Patrim.". "&Procurar" (also Enter in a box, or a tick in the type
// list) lists the accounts that match every box filled in, ordered by
// RECUR; a column title click orders by that column. "&Ok" (Enter or a
// double click in the grid) accepts with the chosen account current in
// cdsLocDescon, whose CONTA the opener reads; the account is remembered and
// becomes current again the next time the window is shown in this run of
// the program. "&Voltar" rejects.
class TFrmpesqconta : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmpesqconta(QWidget *dono = nullptr);
    ~TFrmpesqconta() override;

    // The account chosen last with "&Ok" in this run of the program.
    static QString contaEscolhida();
    static void defineContaEscolhida(const QString &conta);

    // The boxes as they stand.
    FiltroContas filtro() const;
    void Procurar();

    ConjuntoDados cdsLocDescon;
    OrdenacaoConjunto *dsLocDescon;
    QTableView *grdContas;
    QLineEdit *edConta;
    QLineEdit *edRecurso;
    QLineEdit *edBanco;
    QListWidget *lstTipo;
    QLineEdit *edVingrupo;
    QLineEdit *edVinCodigo;
    QLineEdit *edBalco;
    QToolButton *btnconsultaPre;
    QLabel *LGRUPO;
    QLabel *LCODIGO;
    QPushButton *btnProcurar;
    QPushButton *btnOk;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abre();
    void ok();
    void saiuDoGrupo();
    void saiuDoCodigo();
    void consultaVinculos();

    GradeConjunto *m_grade;
};
