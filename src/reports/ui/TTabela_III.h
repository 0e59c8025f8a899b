#pragma once

#include "reports/ParametrosRelatorio.h"

#include <QDialog>

class ModeloLicitacoes;
class QLabel;
class QPushButton;
class QTableView;

// "Tabela III": the tender processes of the year, typed in a grid and kept
// in the tender file of the year's data folder. "&OK" saves the file,
// "Imprimir" prints TABELA 3 - PROCESSO LICITATÓRIO from the rows of the
// grid, "Fechar" closes without saving. The two memo columns are edited in a
// window of several lines (F2); Ctrl+Del deletes the current row; the down
// arrow on the last row adds one.
class TTabela_III : public QDialog
{
    Q_OBJECT
public:
    explicit TTabela_III(const ParametrosRelatorio &parametros = {}, QWidget *dono = nullptr);

    QTableView *DBGrid1;
    ModeloLicitacoes *cdsLicitacao;
    QLabel *lblDicas;
    QPushButton *btnOk;
    QPushButton *btnImprimir;
    QPushButton *btnFechar;

    // The file the window reads and saves.
    QString arquivo() const { return m_arquivo; }
    void defineArquivo(const QString &arquivo) { m_arquivo = arquivo; }

    void Salvar();
    void Imprimir();
    // The several-line editor of the current memo cell.
    void editaMemo();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carrega();
    void concluiEdicao();

    ParametrosRelatorio m_parametros;
    QString m_arquivo;
    bool m_carregado = false;
};
