#pragma once

#include "reports/ParametrosRelatorio.h"

#include <QDialog>

class QPushButton;

// What Tables I and II share: a small dialog with the table's title,
// "&Imprimir" (the table of the month it was opened with, to the preview)
// and "Fechar"; both buttons disabled while the table is gathered and
// previewed.
class JanelaTabelaRegional : public QDialog
{
    Q_OBJECT
public:
    QPushButton *btnImprimir;
    QPushButton *btnFechar;

    void Imprimir();

protected:
    JanelaTabelaRegional(const QString &nomeObjeto, const QString &legenda, const QString &titulo,
                         const QString &relatorio, const ParametrosRelatorio &parametros, QWidget *dono);

private:
    QString m_relatorio;
    ParametrosRelatorio m_parametros;
};
