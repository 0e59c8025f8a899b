/*
 * Shows one list of reports, one row per registry entry, under a reference-month box, and launches
 * the entry the user clicks. clicaEntrada checks the clicked row and hands it to clicou. lanca
 * either runs the report at once under a waiting window (Automatico) or opens the report's own
 * dialog (Dialogo), then ticks the row. While a launch runs, m_lancando and the disabled list keep
 * a second one from starting.
 */
#include "reports/ui/JanelaListaRelatorios.h"

#include "reports/GeradorRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/ui/JanelaAguardeRelatorio.h"
#include "reports/ui/JanelasRelatorio.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Item data roles: the entry's value, and whether the row was already launched.
constexpr int PapelEntrada = Qt::UserRole;
constexpr int PapelMarcada = Qt::UserRole + 1;

// The state image: a green tick on the entries already launched.
QPixmap imagemEstado()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    QPen caneta(QColor(0, 128, 64), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pintor.setPen(caneta);
    QPainterPath risco;
    risco.moveTo(3, 8.5);
    risco.lineTo(6.5, 12);
    risco.lineTo(13, 4);
    pintor.drawPath(risco);
    return p;
}

// The state image (or its blank place) followed by the small image.
QIcon iconeEntrada(bool marcada, bool ativa)
{
    // The image is 34 pixels wide: 16 for the tick, a 2-pixel gap, and the 16-pixel report image
    // at x=18, matching the list's icon size.
    QPixmap p(34, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    if (marcada)
        pintor.drawPixmap(0, 0, imagemEstado());
    QPixmap pequena = Imagens::figura(Imagens::Relatorios, 16);
    if (!ativa) {
        QPainter cinza(&pequena);
        // SourceIn keeps the image's alpha and replaces its colours with gray, so a disabled entry
        // shows a gray silhouette.
        cinza.setCompositionMode(QPainter::CompositionMode_SourceIn);
        cinza.fillRect(pequena.rect(), QColor(170, 170, 170));
    }
    pintor.drawPixmap(18, 0, pequena);
    return QIcon(p);
}

}

JanelaListaRelatorios::JanelaListaRelatorios(ListaRelatorios qual, const QString &nomeLista, QWidget *pai)
    : QWidget(pai), m_qual(qual)
{
    auto *layout = new QVBoxLayout(this);
    m_topo = new QVBoxLayout;
    layout->addLayout(m_topo);

    m_grupoMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    auto *mesLayout = new QHBoxLayout(m_grupoMes);
    cbMesRef = new QComboBox(m_grupoMes);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->setEditable(false);
    cbMesRef->addItems(PeriodoRelatorio::itensMes());
    cbMesRef->setMinimumWidth(160);
    cbMesRef->setMaxVisibleItems(13);
    mesLayout->addWidget(cbMesRef);

    lista = new QTreeWidget(this);
    lista->setObjectName(nomeLista);
    lista->setColumnCount(2);
    lista->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setIconSize(QSize(34, 16));
    lista->setAllColumnsShowFocus(true);
    lista->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    lista->header()->setStretchLastSection(true);
    // Rows are added in registry order, and clicaEntrada relies on this: a row's index is passed
    // to RegistroRelatorios::entrada as the entry's index.
    for (const DefinicaoRelatorio *d : RegistroRelatorios::lista(qual)) {
        auto *item = new QTreeWidgetItem(lista, {d->anexo, d->demonstrativo});
        item->setData(0, PapelEntrada, d->entrada);
        item->setData(0, PapelMarcada, false);
        // Only the regional list shows check boxes, which ticada reads back.
        if (qual == ListaRelatorios::Regionais)
            item->setCheckState(0, Qt::Unchecked);
        if (!disponivel(*d))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        atualizaIcone(item);
    }
    lista->resizeColumnToContents(0);
    lista->setColumnWidth(0, lista->columnWidth(0) + 24);
    layout->addWidget(lista, 1);

    connect(lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        clicaEntrada(lista->indexOfTopLevelItem(item));
    });
}

bool JanelaListaRelatorios::disponivel(const DefinicaoRelatorio &definicao) const
{
    // Nenhum is always available; Automatico asks its definition; Dialogo is available only when a
    // dialog factory is registered for its class. A value outside the enum falls through to false.
    switch (definicao.lancamento) {
    case LancamentoRelatorio::Nenhum:
        return true;
    case LancamentoRelatorio::Automatico:
        return definicao.disponivel();
    case LancamentoRelatorio::Dialogo:
        return bool(JanelasRelatorio::fabrica(definicao.classe));
    }
    return false;
}

int JanelaListaRelatorios::mes() const
{
    // No selection (-1) and the first item both give 0; any later index is returned as it is.
    return cbMesRef->currentIndex() > 0 ? cbMesRef->currentIndex() : 0;
}

bool JanelaListaRelatorios::marcada(int indice) const
{
    const QTreeWidgetItem *item = lista->topLevelItem(indice);
    // An index with no row reads as false, here and in ticada.
    return item && item->data(0, PapelMarcada).toBool();
}

bool JanelaListaRelatorios::ticada(int indice) const
{
    const QTreeWidgetItem *item = lista->topLevelItem(indice);
    return item && item->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void JanelaListaRelatorios::clicaEntrada(int indice)
{
    QTreeWidgetItem *item = lista->topLevelItem(indice);
    const DefinicaoRelatorio *d = RegistroRelatorios::entrada(m_qual, indice);
    // A click is ignored on a disabled row, on an index the registry lacks, or while a launch is
    // still running.
    if (!item || !d || !(item->flags() & Qt::ItemIsEnabled) || m_lancando)
        return;
    lista->setCurrentItem(item);
    // An error no one caught goes to the exception window; the list stays usable.
    try {
        clicou(*d, item);
    } catch (const std::exception &e) {
        // When AppException returns false the application exits with code 1; the exit is queued so
        // that the current handler returns first.
        if (!AppException(e))
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    }
}

void JanelaListaRelatorios::atualizaIcone(QTreeWidgetItem *item)
{
    item->setIcon(0, iconeEntrada(item->data(0, PapelMarcada).toBool(), item->flags() & Qt::ItemIsEnabled));
}

void JanelaListaRelatorios::marca(QTreeWidgetItem *item)
{
    item->setData(0, PapelMarcada, true);
    atualizaIcone(item);
}

QWidget *JanelaListaRelatorios::controleDoFoco(MontagemParametros::Foco foco)
{
    return foco == MontagemParametros::Foco::Mes ? cbMesRef : nullptr;
}

void JanelaListaRelatorios::recusa(const MontagemParametros &m)
{
    // m.recusa must hold a message. It is shown, then focus goes to the control the refusal names,
    // and the month box is the only such control here.
    Dialogo::atual().mensagem(*m.recusa);
    if (QWidget *w = controleDoFoco(m.foco))
        w->setFocus();
}

int JanelaListaRelatorios::exercicio()
{
    return exercicioDoCliente(Tdm::dm().Conexao);
}

void JanelaListaRelatorios::lanca(const DefinicaoRelatorio &definicao, const ParametrosRelatorio &parametros,
                                  QTreeWidgetItem *item)
{
    // Nenhum launches nothing but still marks the row, and a refused automatic report returns
    // normally, so it is marked too.
    if (definicao.lancamento == LancamentoRelatorio::Automatico)
        lancaAutomatico(definicao, parametros);
    else if (definicao.lancamento == LancamentoRelatorio::Dialogo)
        lancaDialogo(definicao, parametros);
    // A launch that failed reached the exception window and leaves no mark.
    marca(item);
}

void JanelaListaRelatorios::lancaAutomatico(const DefinicaoRelatorio &definicao, const ParametrosRelatorio &parametros)
{
    auto *janela = new JanelaAguardeRelatorio(definicao.classe, definicao.anexo.trimmed() + QStringLiteral(" - ")
                                                                     + definicao.demonstrativo, this);
    // propria owns the window and is declared before fim, so fim's destructor runs first. On every
    // exit, by return or by exception, the window is closed, the flag cleared and the list
    // re-enabled before the window is deleted.
    std::unique_ptr<JanelaAguardeRelatorio> propria(janela);
    struct Fim
    {
        JanelaListaRelatorios *lista;
        JanelaAguardeRelatorio *janela;
        ~Fim()
        {
            janela->close();
            lista->m_lancando = false;
            lista->setEnabled(true);
        }
    } fim{this, janela};
    m_lancando = true;
    setEnabled(false);
    janela->show();
    janela->repaint();

    Dialogo &dialogo = Dialogo::atual();
    std::unique_ptr<GeradorRelatorio> gerador = definicao.fabrica();
    gerador->progresso = [janela](int passo, int total) { janela->avanca(passo, total); };
    GeradorRelatorio::modelo(definicao.arquivoModelo());
    const ResultadoRelatorio r = gerador->gera(Tdm::dm(), parametros, dialogo);
    // A refused report prints nothing and skips conclui.
    if (r.recusado)
        return;
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
    // conclui runs only after every report has been handed to the dialog for printing.
    gerador->conclui(Tdm::dm(), parametros, dialogo);
}

void JanelaListaRelatorios::lancaDialogo(const DefinicaoRelatorio &definicao, const ParametrosRelatorio &parametros)
{
    const JanelasRelatorio::Fabrica fabrica = JanelasRelatorio::fabrica(definicao.classe);
    if (!fabrica)
        return;
    // exec shows the dialog modally, and the unique_ptr deletes it once it closes; a null dialog
    // from the factory is skipped.
    std::unique_ptr<QDialog> janela(fabrica(this, parametros));
    if (janela)
        janela->exec();
}
