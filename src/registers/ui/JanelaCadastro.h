#pragma once

#include "shell/ConjuntoDados.h"

#include <QDialog>

#include <functional>

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the register windows of agents, authorisers, managers and the
// responsible technician share: one record of a data-module dataset shown in
// the window's controls, browse and edit modes (ModoConsulta, ModoEdicao),
// the command buttons and the navigation over the window's table in code
// order.
//
// "&Inserir" opens the dataset empty (CODIGO = 0) with a new row, "&Alterar"
// edits the open record, "&Ok" checks the fields, posts the row and applies
// it in one transaction, committed; a row the database refuses is rolled
// back and stays pending in the dataset, and the window returns to browse
// mode. "&Cancelar" drops the edit and every pending change. New rows are
// written with CODIGO 0 and the database gives them their code; the record
// is then opened again under that code.
class JanelaCadastro : public QDialog
{
    Q_OBJECT
public:
    ~JanelaCadastro() override;

    ConjuntoDados &cds;

    QPushButton *btnInserir;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QPushButton *btnVoltar;
    QPushButton *btnAjuda;
    QPushButton *btnPrimeiro;
    QPushButton *btnAnterior;
    QPushButton *btnProximo;
    QPushButton *btnUltimo;

    bool editando() const;
    // The code of the record shown; -1 when none is open.
    qint64 codigoAberto() const;
    // Opens the record of that code in browse mode.
    void abreRegistro(qint64 codigo);

    void Inserir();
    void Alterar();
    void Ok();
    void Cancelar();
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();

protected:
    // `classe` names the window's help topic; `tabela` is the register's table.
    JanelaCadastro(const QString &classe, const QString &titulo, ConjuntoDados &conjunto, const QString &tabela,
                   QWidget *pai);

    // How a control shows its field.
    enum class Tipo {
        Texto,   // QLineEdit: the text as typed (a mask's separators kept)
        Digitos, // QLineEdit: only the digits typed
        Data,    // QLineEdit with the mask 99/99/9999
        Inteiro, // QLineEdit of digits
        Lista,   // QComboBox: the code in the item's data
        Marca,   // QCheckBox: 'N' ticked, 'S' cleared; untouched it keeps the value
    };
    void liga(QWidget *controle, const QString &campo, Tipo tipo = Tipo::Texto);
    // Controls of the record's panel that Enter, Down and Up move between.
    void navegaComTeclas(QWidget *controle);
    // A line edit for a date (dd/mm/yyyy, may be left empty).
    QLineEdit *novaData(const QString &nome);
    QLineEdit *novaCaixa(const QString &nome, int largura);

    // The dataset's current row into the controls (blank without a row).
    void mostraCampos();
    // The controls into the row being edited; false (and the message shown,
    // the control focused) when a date is not valid.
    bool gravaCampos();
    void mostraValor(const QString &campo, const QVariant &valor);

    // The window's parts.
    virtual QWidget *focoEdicao() = 0;        // the control focused by Inserir and Alterar
    virtual bool valida() { return true; }    // the checks of "&Ok" (messages shown)
    virtual void reabreLista() = 0;           // the list after a change
    virtual QStringList camposDoNovo() const = 0; // fields that find the code of a new row
    // Leaving a control with Enter, Down or Up; false keeps the focus there.
    virtual bool saiDoCampo(QWidget *controle);
    // Called after the mode changed.
    virtual void modoMudou(bool edicao);
    // Called after mostraCampos() showed the current row.
    virtual void camposMostrados() {}

    void modoConsulta();
    void modoEdicao();
    // Posts the row and applies the pending changes; false when refused (the
    // message shown, the row pending).
    bool salva();
    // Deletes the open record and applies it; false when refused (the row is
    // back, the message shown).
    bool excluiRegistro();
    // The code the database gave the new row just written (the newest row
    // with the values of camposDoNovo()); -1 when none is found.
    qint64 codigoNovo();
    // Runs a handler; an error it does not catch goes to the application's
    // exception handler.
    void protege(const std::function<void()> &acao);

    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QVBoxLayout *m_corpo;      // the window's content, above the buttons
    QBoxLayout *m_botoes;      // the command buttons
    QString m_tabela;

private:
    struct Ligacao
    {
        QWidget *controle;
        QString campo;
        Tipo tipo;
        bool mexido = false;
    };
    void navega(const std::function<void(ConjuntoDados &)> &passo, bool recarrega);

    QString m_classe;
    QList<Ligacao> m_ligacoes;
    QList<QWidget *> m_comTeclas;
    ConjuntoDados m_navega;
};
