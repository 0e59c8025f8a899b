/*
 * The LC 101 report list, with only the month group above the list. A click builds parameters from
 * the month and the exercise alone, then refuses or launches the entry.
 */
#include "reports/ui/TfrmPE_LC101.h"

#include "shell/Ajuda.h"
#include "shell/ui/JanelaAjuda.h"

#include <QHBoxLayout>
#include <QGroupBox>
#include <QVBoxLayout>

TfrmPE_LC101::TfrmPE_LC101(QWidget *pai) : JanelaListaRelatorios(ListaRelatorios::LC101, QStringLiteral("ListView2"), pai)
{
    setObjectName(QStringLiteral("frmPE_LC101"));
    setWindowTitle(QStringLiteral("Impressão de Relatórios da LC 101"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(grupoMes());
    linha->addStretch(1);
    topo()->addLayout(linha);
    AjudaNoF1(this, QStringLiteral("TfrmPE_LC101"));
}

void TfrmPE_LC101::clicou(const DefinicaoRelatorio &definicao, QTreeWidgetItem *item)
{
    // No start or end date and no extra options are passed. Whatever dates the parameters carry
    // come from montaParametros.
    const MontagemParametros m = montaParametros(definicao, {mes(), {}, {}}, [] { return exercicio(); });
    if (!m.ok()) {
        recusa(m);
        return;
    }
    lanca(definicao, m.parametros, item);
}
