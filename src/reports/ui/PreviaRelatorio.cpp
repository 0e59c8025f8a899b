#include "reports/ui/PreviaRelatorio.h"

#include "reports/Relatorio.h"
#include "reports/RenderizadorRelatorio.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The preview's printer works at the PDF writer's resolution, so that both
// break lines and pages alike.
constexpr int RESOLUCAO = 300;

// A file name made of the report's title.
QString nomeSugerido(const QString &titulo)
{
    QString nome = titulo.simplified();
    nome.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    if (nome.isEmpty())
        nome = QStringLiteral("Relatorio");
    return nome.left(80) + QStringLiteral(".pdf");
}

}

PreviaRelatorio::PreviaRelatorio(const Relatorio &relatorio, QWidget *pai)
    : QDialog(pai, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_relatorio(relatorio)
{
    setWindowTitle(relatorio.titulo().isEmpty() ? QStringLiteral("Visualização do Relatório") : relatorio.titulo());

    m_impressora = new QPrinter(QPrinter::HighResolution);
    m_impressora->setResolution(RESOLUCAO);
    RenderizadorRelatorio(m_relatorio).configuraPagina(*m_impressora);

    m_previa = new QPrintPreviewWidget(m_impressora, this);
    connect(m_previa, &QPrintPreviewWidget::paintRequested, this, &PreviaRelatorio::desenha);
    connect(m_previa, &QPrintPreviewWidget::previewChanged, this, &PreviaRelatorio::atualizaPagina);
    m_previa->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_previa->setZoomFactor(1.0);

    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto acao = [&](const QString &texto, const QKeySequence &atalho, auto &&funcao) {
        QAction *a = barra->addAction(texto);
        a->setShortcut(atalho);
        connect(a, &QAction::triggered, this, funcao);
        return a;
    };
    acao(QStringLiteral("&Imprimir..."), QKeySequence::Print, &PreviaRelatorio::imprime);
    acao(QStringLiteral("&Salvar PDF..."), QKeySequence::Save, &PreviaRelatorio::salvaComoPdf);
    barra->addSeparator();
    acao(QStringLiteral("Primeira"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { m_previa->setCurrentPage(1); });
    acao(QStringLiteral("Anterior"), QKeySequence(Qt::Key_PageUp),
         [this] { m_previa->setCurrentPage(m_previa->currentPage() - 1); });
    m_pagina = new QLabel(barra);
    m_pagina->setContentsMargins(8, 0, 8, 0);
    barra->addWidget(m_pagina);
    acao(QStringLiteral("Próxima"), QKeySequence(Qt::Key_PageDown),
         [this] { m_previa->setCurrentPage(m_previa->currentPage() + 1); });
    acao(QStringLiteral("Última"), QKeySequence(Qt::CTRL | Qt::Key_End),
         [this] { m_previa->setCurrentPage(m_previa->pageCount()); });
    barra->addSeparator();
    acao(QStringLiteral("Reduzir"), QKeySequence::ZoomOut, [this] { m_previa->zoomOut(); });
    acao(QStringLiteral("100%"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
        m_previa->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_previa->setZoomFactor(1.0);
    });
    acao(QStringLiteral("Ampliar"), QKeySequence::ZoomIn, [this] { m_previa->zoomIn(); });
    acao(QStringLiteral("Largura da Página"), QKeySequence(), [this] { m_previa->fitToWidth(); });
    acao(QStringLiteral("Página Inteira"), QKeySequence(), [this] { m_previa->fitInView(); });
    barra->addSeparator();
    acao(QStringLiteral("&Fechar"), QKeySequence(), &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_previa, 1);
}

PreviaRelatorio::~PreviaRelatorio()
{
    // The preview paints through the printer: it goes first.
    delete m_previa;
    m_previa = nullptr;
    delete m_impressora;
}

void PreviaRelatorio::mostra(const Relatorio &relatorio, QWidget *pai)
{
    PreviaRelatorio previa(relatorio, pai);
    previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
    previa.exec();
}

int PreviaRelatorio::paginas() const
{
    return m_previa->pageCount();
}

void PreviaRelatorio::desenha(QPrinter *impressora)
{
    RenderizadorRelatorio(m_relatorio).desenha(*impressora);
}

void PreviaRelatorio::atualizaPagina()
{
    m_pagina->setText(Relatorio::textoPagina(m_previa->currentPage(), m_previa->pageCount()));
}

void PreviaRelatorio::imprime()
{
    QPrinter impressora(QPrinter::HighResolution);
    RenderizadorRelatorio renderizador(m_relatorio);
    renderizador.configuraPagina(impressora);
    impressora.setDocName(m_relatorio.titulo());
    QPrintDialog dialogo(&impressora, this);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
    dialogo.setMinMax(1, qMax(1, m_previa->pageCount()));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    int de = 1;
    int ate = 0;
    if (impressora.printRange() == QPrinter::PageRange) {
        de = impressora.fromPage();
        ate = impressora.toPage();
    } else if (impressora.printRange() == QPrinter::CurrentPage) {
        de = ate = m_previa->currentPage();
    }
    if (renderizador.desenha(impressora, de, ate) < 0)
        Dialogo::atual().mensagem(QStringLiteral("Não foi possível imprimir o relatório."),
                                  QStringLiteral("Atenção"), Icone::Erro);
}

void PreviaRelatorio::salvaComoPdf()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString caminho = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Relatório em PDF"),
                                                   QDir(pasta).filePath(nomeSugerido(m_relatorio.titulo())),
                                                   QStringLiteral("Arquivos PDF (*.pdf)"));
    if (caminho.isEmpty())
        return;
    if (!caminho.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        caminho += QStringLiteral(".pdf");
    salvaPdf(caminho);
}

bool PreviaRelatorio::salvaPdf(const QString &caminho)
{
    try {
        gravaPdf(m_relatorio, caminho);
        return true;
    } catch (const ErroLumar &erro) {
        Dialogo::atual().mensagem(erro.mensagem(), QStringLiteral("Atenção"), Icone::Erro);
        return false;
    }
}
