#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class PlanilhaAnual;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// What the three annual workbook windows share: the period ("Data
// Inicial:", "Data Final:", the financial year by default; Enter or Down
// goes to the next control, Up to the previous), the path (" Salvar o
// Arquivo em: " with its save dialog), the progress, and the generation:
// the core checks and writes, the window says where the file is and
// closes.
class JanelaPlanilhaAnual : public QDialog
{
    Q_OBJECT
public:
    ~JanelaPlanilhaAnual() override;

    QLineEdit *EvIni;
    QLineEdit *EvFim;
    QLineEdit *edCaminho;
    QPushButton *btnAbrir;
    QProgressBar *ProgressBar;
    QPushButton *btnGerar;

    void btnAbrirClick();
    void EvFimExit();
    void geraPlanilha();

    // Where to save: the save dialog; tests put their own (empty: cancelled).
    std::function<QString(const QString &sugestao)> pedeCaminho;
    // Rows per sheet of the run (tests use a few).
    int linhasPorFolha;

    // The workbook the last run wrote (empty: none).
    QString arquivo() const { return m_arquivo; }

protected:
    JanelaPlanilhaAnual(const QString &nome, const QString &titulo, const QString &botao, QWidget *dono);
    // The window's own controls go into this layout, above the period.
    QVBoxLayout *corpo() const { return m_corpo; }
    virtual std::unique_ptr<PlanilhaAnual> criaPlanilha() = 0;
    // The control of the workbook's own check (the category).
    virtual QWidget *controleOpcoes() { return nullptr; }
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    QVBoxLayout *m_corpo;
    QString m_arquivo;
    PlanilhaAnual *m_planilha = nullptr;
};
