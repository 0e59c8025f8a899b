#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ExportacaoSagres;
class Relatorio;

// The SAGRES export window: reference month, output folder, managing unit
// and entity, the options of the run, and the status list and error log of
// the last run. The run itself is ExportacaoSagres; this window only gathers
// its options, shows its progress and lets the person stop it.
class TfrmGeraArquivoTXT : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(QWidget *pai = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // Applies the chosen reference: the period and the two boxes it presets.
    void cboMesSAGRESChange();
    // Leaving the entity box: name, unit and the "only this entity" box.
    void edEmpresaExit();
    void btnEntidadeClick();
    void btnAbrirClick();
    void btnGeraArqClick();
    // The same run as a check: findings in the error grid, no file written.
    void btnConferirClick();
    void BitVerificacaoClick();
    void BitPararClick();
    void btnVisualizarClick();
    // Opens a generated file in the editor named by BLOCO_NOTAS of VORA.INI.
    void abreArquivo(QTreeWidgetItem *item);

    // Called on each run before it starts, to plug generators into the
    // file table (ExportacaoSagres::defineGerador).
    std::function<void(ExportacaoSagres &)> preparaExportacao;

    // The file that keeps the error grid's column widths and order.
    static QString arquivoColunas();

    // A run is going (between "Gerar Arquivos" and its end).
    bool emExecucao() const { return m_exportacao != nullptr; }

    QString ano;
    QLabel *lblVersao;
    QComboBox *cboMesSAGRES;
    QLineEdit *edCaminho;
    QPushButton *btnAbrir;
    QLineEdit *edUnidade;
    QLineEdit *edEmpresa;
    QPushButton *btnEntidade;
    QLabel *lblNome;
    QCheckBox *chINICIAL;
    QCheckBox *chElenco;
    QCheckBox *rzChEmpresa;
    QPushButton *BitVerificacao;
    QPushButton *btnGeraArq;
    QPushButton *btnConferir;
    QPushButton *BitParar;
    QPushButton *btnVisualizar;
    QTreeWidget *lstStatus;
    QTableWidget *DBGridLog;
    QWidget *pnlErro;
    QSplitter *divisor;
    QProgressBar *GParte;
    QProgressBar *GTodos;
    QLabel *lblStatus;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void FormShow();
    void mostraTipo(const QString &tipo, bool avisar);
    void mostraStatus(const ExportacaoSagres &e);
    void mostraErros(const ExportacaoSagres &e);
    void mostraLinhasErro(const QList<QStringList> &linhas);
    void roda(bool conferir);
    void limpaProgresso();
    void ajustaLinhaErro(int linha);
    QString tceParam() const;
    void gravaColunas() const;
    void carregaColunas();

    // Closes the window (its child-window frame, when it has one).
    void fechaJanela();

    ExportacaoSagres *m_exportacao = nullptr;
    // Closing was asked while a run was going: the run was told to stop and
    // the window closes once it has.
    bool m_fecharAoTerminar = false;
    bool m_aberta = false;
    std::shared_ptr<Relatorio> m_relatorio; // error-log report of the last run
};
