/*
 * The regional report list, with the month group above it. A click builds parameters from the
 * month and the exercise, then refuses or launches the entry. When no month is chosen, the clicked
 * item is checked first.
 */
#include "reports/ui/TfrmPE_REGIONAIS.h"

#include "shell/Ajuda.h"
#include "shell/ui/JanelaAjuda.h"

#include <QHBoxLayout>
#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmPE_REGIONAIS::TfrmPE_REGIONAIS(QWidget *pai)
    : JanelaListaRelatorios(ListaRelatorios::Regionais, QStringLiteral("ListView3"), pai)
{
    setObjectName(QStringLiteral("frmPE_REGIONAIS"));
    setWindowTitle(QStringLiteral("Imprimir Relatórios [Regionais]"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(grupoMes());
    linha->addStretch(1);
    topo()->addLayout(linha);
    AjudaNoF1(this, QStringLiteral("TfrmPE_REGIONAIS"));
}

void TfrmPE_REGIONAIS::clicou(const DefinicaoRelatorio &definicao, QTreeWidgetItem *item)
{
    // Without a month the entry is ticked first, the annual ones included.
    if (!mes())
        item->setCheckState(0, Qt::Checked);
    // The item is already checked when this runs, so montaParametros and recusa see the ticked
    // entry even if the parameters are then refused.
    const MontagemParametros m = montaParametros(definicao, {mes(), {}, {}}, [] { return exercicio(); });
    if (!m.ok()) {
        recusa(m);
        return;
    }
    lanca(definicao, m.parametros, item);
}
