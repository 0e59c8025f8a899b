#pragma once

#include "registers/ConsultasCadastro.h"
#include "registers/ui/JanelaCadastro.h"

class GradeConjunto;
class OrdenacaoConjunto;
class QLabel;
class QLineEdit;
class QTableView;

// The expense-authoriser and unit-manager windows: which agent answers for
// which budget unit from a start to an end date, one row per term, with
// the list of every row under the record. The agent and the unit are typed
// by code (looked up when the field is left) or picked in their lookups.
// "&Excluir" deletes the open record at once; "&Excluir Todos" empties the
// table after one question. The button of all units writes one row per
// budget unit of the year for the same agent and dates, the record being
// edited taking the first unit, all in one transaction.
class JanelaMandatos : public JanelaCadastro
{
    Q_OBJECT
public:
    ~JanelaMandatos() override;

    ConsultasCadastro::Mandato mandato() const { return m_mandato; }

    QLineEdit *edCodigo;
    QLineEdit *edCodigoAg;
    QPushButton *btnPasta;
    QLineEdit *edCPF;
    QLineEdit *edNome;
    QLineEdit *edUnidade;
    QPushButton *btnPasta1;
    QLineEdit *edNomeUnidade;
    QLineEdit *edDtIni;
    QLineEdit *edDtFim;
    QPushButton *btnPasta2;
    QPushButton *btnExcluirTodos;
    QLabel *lblAviso;
    ConjuntoDados cdsLista;
    OrdenacaoConjunto *dsLista;
    QTableView *grdLista;

    void Excluir();
    void ExcluirTodos();
    void CadastrarTodas();
    // The agent or the unit typed: looked up and shown, or cleared with a message.
    void saiDoAgente();
    void saiDaUnidade();
    void PesquisaAgente();
    void PesquisaUnidade();

protected:
    JanelaMandatos(ConsultasCadastro::Mandato mandato, const QString &classe, const QString &titulo, QWidget *pai);

    QWidget *focoEdicao() override;
    void reabreLista() override;
    QStringList camposDoNovo() const override;
    void camposMostrados() override;
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool ordenador() const { return m_mandato == ConsultasCadastro::Mandato::Ordenador; }
    void abreDaLista();

    ConsultasCadastro::Mandato m_mandato;
    GradeConjunto *m_grade;
    bool m_mostrada = false;
};
