#pragma once

#include "reports/ui/JanelaListaRelatorios.h"

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

// "Imprimir Relatórios [Anexos]": the monthly annexes, the pension-fund
// reports and the bank statement, for a reference month or a typed period,
// with the funding-source filter of Annex II.
class TfrmPE_ANEXOS : public JanelaListaRelatorios
{
    Q_OBJECT
public:
    explicit TfrmPE_ANEXOS(QWidget *pai = nullptr);

    QLineEdit *evDTINI;
    QLineEdit *evDTFIM;
    QLineEdit *edVingrupo;
    QLineEdit *edVinCodigo;
    QLabel *LGRUPO;
    QLabel *LCODIGO;
    QToolButton *btnconsultaPre;

    // The period texts of the launch in progress ("dd.mm.yyyy").
    QString DTAINICIO() const { return m_dtaInicio; }
    QString DTAFIM() const { return m_dtaFim; }

    // Opens the funding-source look-up (TFrmPesquisaVinculo) and takes what
    // it returns; tests put their own in place.
    std::function<void()> pesquisaVinculo;

    // The date of a date edit; invalid when empty ("00/00/0000") or not a date.
    static QDate data(const QLineEdit *edit);
    static void defineData(QLineEdit *edit, const QDate &data);

    void saiDTINI();
    void saiVingrupo();
    void saiVinCodigo();

protected:
    void clicou(const DefinicaoRelatorio &definicao, QTreeWidgetItem *item) override;
    QWidget *controleDoFoco(MontagemParametros::Foco foco) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abrePesquisaVinculo();

    QString m_dtaInicio;
    QString m_dtaFim;
};
