#include "registers/ui/TFrmPesquisaVinculo.h"

#include "registers/ArvoreVinculos.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// What a node stands for: a group node carries only its group.
constexpr int PAPEL_GRUPO = Qt::UserRole;
constexpr int PAPEL_CODIGO = Qt::UserRole + 1;

}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget *dono)
    : QDialog(dono),
      cdsLocVinculo(QStringLiteral("cdsLocVinculo"), Tdm::dm().Conexao, ArvoreVinculos::comando()),
      lblTitulo(new QLabel(QStringLiteral("  Pesquisa de Vínculos"), this)),
      tvVinculos(new QTreeWidget(this)),
      btnOk(new QPushButton(QStringLiteral("Ok"), this)),
      btnCancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setWindowTitle(QStringLiteral("LUMAR"));
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    cdsLocVinculo.defineSomenteLeitura(true);

    QFont fonteTitulo = lblTitulo->font();
    fonteTitulo.setBold(true);
    fonteTitulo.setPointSize(fonteTitulo.pointSize() + 4);
    lblTitulo->setFont(fonteTitulo);

    tvVinculos->setObjectName(QStringLiteral("tvVinculos"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    tvVinculos->setHeaderHidden(true);
    tvVinculos->setColumnCount(1);
    tvVinculos->setRootIsDecorated(true);
    tvVinculos->setItemsExpandable(false);
    tvVinculos->setExpandsOnDoubleClick(false);
    tvVinculos->setSelectionMode(QAbstractItemView::SingleSelection);

    btnOk->setDefault(true);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(tvVinculos);
    layout->addLayout(botoes);
    resize(460, 480);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvVinculos, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(tvVinculos, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *no) { noClicado(no); });
    connect(tvVinculos, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *no) { selecaoMudou(no); });
}

// The tree goes before the dataset it was built from.
TFrmPesquisaVinculo::~TFrmPesquisaVinculo()
{
    delete tvVinculos;
}

void TFrmPesquisaVinculo::showEvent(QShowEvent *evento)
{
    CarregaArvore();
    QDialog::showEvent(evento);
}

void TFrmPesquisaVinculo::CarregaArvore()
{
    // Emptying the tree is not a choice of the person: no message for it.
    const QSignalBlocker bloqueio(tvVinculos);
    tvVinculos->clear();
    cdsLocVinculo.fecha();
    cdsLocVinculo.abre();

    QFont fonteGrupo(QStringLiteral("Arial"));
    fonteGrupo.setBold(true);
    const QBrush fundoGrupo(QColor(0x33, 0x62, 0x73));
    const QBrush letraGrupo(Qt::white);
    for (const ArvoreVinculos::Grupo &grupo : ArvoreVinculos::monta(cdsLocVinculo)) {
        auto *noGrupo = new QTreeWidgetItem(tvVinculos, {grupo.texto});
        noGrupo->setData(0, PAPEL_GRUPO, grupo.grupo);
        noGrupo->setFont(0, fonteGrupo);
        noGrupo->setBackground(0, fundoGrupo);
        noGrupo->setForeground(0, letraGrupo);
        for (const ArvoreVinculos::Vinculo &vinculo : grupo.vinculos) {
            auto *no = new QTreeWidgetItem(noGrupo, {vinculo.texto});
            no->setData(0, PAPEL_GRUPO, vinculo.grupo);
            no->setData(0, PAPEL_CODIGO, vinculo.codigo);
        }
    }
    tvVinculos->expandAll();
    tvVinculos->setCurrentItem(nullptr);
    tvVinculos->clearSelection();
}

void TFrmPesquisaVinculo::noClicado(QTreeWidgetItem *no)
{
    // A group stands for its first link.
    if (no && !no->parent() && no->childCount() > 0)
        tvVinculos->setCurrentItem(no->child(0));
}

void TFrmPesquisaVinculo::selecaoMudou(QTreeWidgetItem *no)
{
    if (!no) {
        Dialogo::atual().mensagem(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                                  QStringLiteral("Atenção"), Icone::Aviso);
        return;
    }
    if (!no->parent())
        return;
    ArvoreVinculos::posiciona(cdsLocVinculo, no->data(0, PAPEL_GRUPO).toString(),
                              no->data(0, PAPEL_CODIGO).toString());
}
