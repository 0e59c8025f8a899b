#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class ExportacaoCOP;

// "LAYOUT COP - 4.320": the COP file of one entity for a month or a period
// of the year. The run is ExportacaoCOP; this window gathers the entity, the
// period and the file, keeps them in COP4320.ini and shows the progress and
// the status list of the fourteen sections.
class TfrmCOP : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCOP(QWidget *pai = nullptr);
    ~TfrmCOP() override;

    void btnEntidadeClick();
    void btnAbrirClick();
    void btnGeraArqClick();

    // The settings file: COP4320.ini in the year's data folder.
    static QString arquivoIni();

    bool emExecucao() const { return m_cop != nullptr; }

    QString mexer;
    QLineEdit *edEmpresa;
    QPushButton *btnEntidade;
    QLabel *lblNome;
    QLineEdit *edCaminho;
    QPushButton *btnAbrir;
    QComboBox *cbMesRef;
    QLineEdit *evDataIni;
    QLineEdit *evDataFim;
    QPushButton *btnGeraArq;
    QTreeWidget *lstStatus;
    QProgressBar *GTodos;
    QProgressBar *GParte;
    QLabel *lblStatus;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void FormShow();
    void mostraStatus(const ExportacaoCOP &cop);
    void limpaProgresso();

    ExportacaoCOP *m_cop = nullptr;
    bool m_aberta = false;
    bool m_fecharAoTerminar = false;
};
