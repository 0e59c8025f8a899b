#pragma once

#include "reports/DefinicaoRelatorio.h"
#include "reports/ParametrosRelatorio.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// What the three report lists share: the reference month cbMesRef, the list
// of reports (columns "ANEXOS" and "DEMONSTRATIVO", every entry of the list in
// order, those whose report is not available disabled), the mark of the
// entries already launched (the state image), and the launch itself:
// automatic reports run under a waiting window and go to the preview; the
// others open their dialog. Each list decides in clicaEntrada what a click
// checks first.
class JanelaListaRelatorios : public QWidget
{
    Q_OBJECT
public:
    // The launch in progress; the list is disabled meanwhile.
    bool lancando() const { return m_lancando; }

    QComboBox *cbMesRef;
    QTreeWidget *lista;

    // A click on the entry (as the person's click on it).
    void clicaEntrada(int indice);
    // The entry was launched since the window opened (its state image).
    bool marcada(int indice) const;
    // The entry's check box is ticked (regional list).
    bool ticada(int indice) const;
    // The month chosen in cbMesRef (0: none).
    int mes() const;

protected:
    JanelaListaRelatorios(ListaRelatorios qual, const QString &nomeLista, QWidget *pai);

    // The window's own controls go above the list.
    QVBoxLayout *topo() const { return m_topo; }
    QGroupBox *grupoMes() const { return m_grupoMes; }

    // What a click on an entry does, after the entry was looked up.
    virtual void clicou(const DefinicaoRelatorio &definicao, QTreeWidgetItem *item) = 0;

    // Launches the report with these parameters and marks the entry.
    void lanca(const DefinicaoRelatorio &definicao, const ParametrosRelatorio &parametros, QTreeWidgetItem *item);
    void marca(QTreeWidgetItem *item);
    // Shows a refusal and puts the focus where it says.
    void recusa(const MontagemParametros &m);
    virtual QWidget *controleDoFoco(MontagemParametros::Foco foco);
    // The financial year, read afresh from the client record.
    static int exercicio();
    bool disponivel(const DefinicaoRelatorio &definicao) const;

private:
    void lancaAutomatico(const DefinicaoRelatorio &definicao, const ParametrosRelatorio &parametros);
    void lancaDialogo(const DefinicaoRelatorio &definicao, const ParametrosRelatorio &parametros);
    void atualizaIcone(QTreeWidgetItem *item);

    ListaRelatorios m_qual;
    QVBoxLayout *m_topo;
    QGroupBox *m_grupoMes;
    bool m_lancando = false;
};
