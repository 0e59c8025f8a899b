#pragma once

#include "registers/ui/JanelaCadastro.h"

class GradeConjunto;
class OrdenacaoConjunto;
class TEvCheckCPF;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;

// The agent and technician windows: the record on the page " Cadastro "
// and a searchable list on " Visualizar ". The list is searched by code
// ("&Código") or by a name that contains the text ("&Descrição"), ordered by
// code; a double click on a row opens that record on " Cadastro ", and a
// click on a column title sorts the list by it. Its count is shown as
// ".: " + count + " Registros encontrados.". "&Excluir" asks first, then
// deletes the open record and applies it.
class JanelaCadastroPessoa : public JanelaCadastro
{
    Q_OBJECT
public:
    ~JanelaCadastroPessoa() override;

    QTabWidget *PageControl;
    QWidget *tsCadastro;
    QWidget *tsVisualizar;
    QRadioButton *rbCodigo;
    QRadioButton *rbDescricao;
    QLineEdit *edPesquisa;
    QPushButton *btnPesquisar;
    ConjuntoDados cdsLista;
    OrdenacaoConjunto *dsLista;
    QTableView *grdLista;
    QLabel *lblTotal;

    // Opens the list with the search as it stands.
    void Pesquisar();
    void Excluir();

protected:
    JanelaCadastroPessoa(const QString &classe, const QString &titulo, ConjuntoDados &conjunto, const QString &tabela,
                         QWidget *pai);

    // The list's statement for the search (ConsultasCadastro).
    virtual void montaLista(bool porCodigo, const QString &texto) = 0;
    // What "&Excluir" says: the question, and the message when no record is open
    // (empty: "&Excluir" then does nothing without a record).
    virtual QString perguntaExclusao() const = 0;
    virtual QString semRegistro() const { return {}; }

    void reabreLista() override;
    void modoMudou(bool edicao) override;
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;

    // The grid of the record's fields on " Cadastro ".
    QGridLayout *m_campos;

    // "Campo "<name>" de Preenchimento Obrigatório".
    static QString obrigatorio(const char *campo);
    // The mandatory fields of "&Ok" in order: the first one empty (no letter
    // or digit typed, or a list with nothing chosen) shows its message and
    // takes the focus.
    static bool confereObrigatorios(const QList<std::pair<QWidget *, QString>> &campos);
    // The CPF's check digits, on leaving its field and on "&Ok": a wrong one
    // shows `mensagem` and keeps the focus on the field.
    static bool confereCpf(QLineEdit *campo, TEvCheckCPF &verificador, const QString &mensagem);

private:
    void abreDaLista();
    GradeConjunto *m_grade;
    bool m_mostrada = false;
};
