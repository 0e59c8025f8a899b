#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class PlanilhaExecucaoDespesa;

// "  Criar Planilha para Tribunal de Contas": the expense-execution workbook
// of a month or a typed period, for one entity or all of them. Asks where to
// save the .xlsx (the last folder is remembered), writes it, opens it in the
// desktop's spreadsheet program when there is one and says where it is.
class TFrmPlanilhaExecel : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPlanilhaExecel(QWidget *dono = nullptr);
    ~TFrmPlanilhaExecel() override;

    QComboBox *cbMesRef;
    QLineEdit *evDataIni;
    QLineEdit *evDataFim;
    QLineEdit *edEmpresa;
    QPushButton *btnEntidade;
    QLabel *lblNome;
    QCheckBox *chPagamentos;
    QCheckBox *chRestos;
    QLabel *lblAtencao;
    QProgressBar *ProgressBar;
    QPushButton *BitPlanilha;
    QPushButton *BitFechar;

    void BitPlanilhaClick();
    void btnEntidadeClick();
    void edEmpresaExit();

    // Where to save: the save dialog; tests put their own (empty: cancelled).
    std::function<QString(const QString &sugestao)> pedeCaminho;
    // Opens the written workbook in the desktop's spreadsheet program.
    std::function<void(const QString &caminho)> abrePlanilha;
    // Rows per sheet of the run (tests use a few).
    int linhasPorFolha;

    // The file the last run wrote (empty: none).
    QString arquivo() const { return m_arquivo; }
    bool executando() const { return m_planilha != nullptr; }

protected:
    void reject() override;

private:
    static QString parametros();

    QString m_arquivo;
    PlanilhaExecucaoDespesa *m_planilha = nullptr;
};
