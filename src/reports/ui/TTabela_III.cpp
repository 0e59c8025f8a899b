/*
 * A grid editor for tender rows held in a ModeloLicitacoes. The rows are loaded from a file on the
 * first show, saved by OK and printed by Imprimir. The delegate refuses in-cell editors for memo
 * columns, and the grid's event filter routes double-click, F2 and typing in those cells to a
 * modal multi-line editor. The same filter handles Ctrl+Del and the down arrow that adds a row.
 * Salvar and Imprimir first commit any open cell editor, so text still being typed reaches the
 * model. If the file exists but cannot be read, the model becomes read-only and OK is disabled, so
 * saving cannot overwrite it.
 */
#include "reports/ui/TTabela_III.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/ArquivoLicitacoes.h"
#include "reports/RelatorioTabelaIII.h"
#include "reports/ui/ModeloLicitacoes.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/ControlesJanela.h"

#include <QAbstractItemDelegate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString ATENCAO = QStringLiteral("Atenção");

// Memos are edited in a window of their own, never in the cell.
class DelegadoLicitacoes : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning nullptr for a memo column means no editor ever opens inside the cell. Those cells
    // change only through editaMemo.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        if (ModeloLicitacoes::ehMemo(indice.column()))
            return nullptr;
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    }
};

// The several-line editor of a memo.
bool editaTexto(QWidget *dono, const QString &titulo, QString &texto)
{
    // A modal editor that changes texto only when OK is pressed. On cancel it returns false and
    // leaves texto as it was.
    QDialog janela(dono);
    janela.setObjectName(QStringLiteral("EditorMemo"));
    janela.setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(&janela);
    auto *editor = new QPlainTextEdit(&janela);
    editor->setObjectName(QStringLiteral("memo"));
    QString normal = texto;
    // "\r\n" is replaced before lone '\r'. In the other order each CRLF would become two line
    // breaks. Example: "a\r\nb\rc" becomes "a\nb\nc".
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    editor->setPlainText(normal);
    layout->addWidget(editor, 1);
    auto *botoes = new QDialogButtonBox(&janela);
    botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    janela.resize(480, 300);
    editor->setFocus();
    if (janela.exec() != QDialog::Accepted)
        return false;
    // Each line break is stored back as "\r\n", so accepted text always uses CRLF whatever it had
    // before.
    texto = editor->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return true;
}

}

TTabela_III::TTabela_III(const ParametrosRelatorio &parametros, QWidget *dono) : QDialog(dono), m_parametros(parametros)
{
    setObjectName(QStringLiteral("Tabela_III"));
    setWindowTitle(QStringLiteral("Tabela III"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *faixa = FaixaTitulo(RelatorioTabelaIII::titulo(), this);
    layout->addWidget(faixa);

    cdsLicitacao = new ModeloLicitacoes(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(cdsLicitacao);
    DBGrid1->setItemDelegate(new DelegadoLicitacoes(DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start a cell edit. For memo columns the event filter takes those
    // keys before the view sees them.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setWordWrap(false);
    // Each column gets whichever is wider: its character count times the average character width
    // plus 16, or its bold title plus 24. For example, 10 characters at 7 px give 86, which beats
    // a 60 px title's 84.
    const int caractere = DBGrid1->fontMetrics().averageCharWidth();
    // The title of the current column is drawn in bold: room for it too.
    QFont fonteTitulo = DBGrid1->horizontalHeader()->font();
    fonteTitulo.setBold(true);
    const QFontMetrics titulo(fonteTitulo);
    int larguraGrade = 0;
    for (int c = 0; c < ModeloLicitacoes::Colunas; ++c) {
        DBGrid1->setColumnWidth(c, qMax(ModeloLicitacoes::largura(c) * caractere + 16,
                                        titulo.horizontalAdvance(ModeloLicitacoes::titulo(c)) + 24));
        larguraGrade += DBGrid1->columnWidth(c);
    }
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The dialog filters the grid's key presses before the view handles them. See eventFilter.
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    lblDicas = new QLabel(QStringLiteral("Setas de Direção = Navegação      Ctrl + Del = Delete      F2 = Inserir empresas"),
                          this);
    lblDicas->setObjectName(QStringLiteral("lblDicas"));
    lblDicas->setStyleSheet(QStringLiteral("color: #005f61;"));
    layout->addWidget(lblDicas);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnImprimir = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnOk, btnImprimir, btnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    // Every column in sight: the row numbers, the columns, the frame and the
    // window's margins.
    resize(qMax(900, larguraGrade + DBGrid1->verticalHeader()->sizeHint().width() + 2 * DBGrid1->frameWidth() + 60),
           480);

    // Wraps a member action into a slot that hands any std::exception to AppException.
    const auto protegido = [this](void (TTabela_III::*acao)()) {
        return [this, acao] {
            try {
                (this->*acao)();
            } catch (const std::exception &e) {
                AppException(e);
            }
        };
    };
    connect(btnOk, &QPushButton::clicked, this, protegido(&TTabela_III::Salvar));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(&TTabela_III::Imprimir));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking a memo cell opens the multi-line editor, because the delegate gives the cell
    // no editor of its own.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (ModeloLicitacoes::ehMemo(i.column()))
            editaMemo();
    });
    AjudaNoF1(this, QStringLiteral("TTabela_III"));
}

void TTabela_III::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The file is loaded only once, on the first show, so defineArquivo can still change the path
    // after construction as long as it runs before the window is shown.
    if (m_carregado)
        return;
    m_carregado = true;
    carrega();
}

void TTabela_III::carrega()
{
    try {
        // An empty path falls back to ArquivoLicitacoes::caminho(). A path set beforehand is kept.
        if (m_arquivo.isEmpty())
            m_arquivo = ArquivoLicitacoes::caminho();
        cdsLicitacao->definePacote(ArquivoLicitacoes::abreOuCria(m_arquivo));
    } catch (const ErroLumar &e) {
        // A file that cannot be read stays as it is: nothing here replaces it.
        if (QFileInfo::exists(m_arquivo)) {
            // Only a file that exists and failed to load makes the grid read-only. If it does not
            // exist, the grid stays editable and OK still saves.
            cdsLicitacao->defineSomenteLeitura(true);
            btnOk->setEnabled(false);
        }
        Dialogo::atual().mensagem(e.mensagem(), ATENCAO, Icone::Erro);
    }
    // An empty but editable grid gets one blank row to type into. A read-only grid stays empty.
    if (cdsLicitacao->rowCount() == 0 && btnOk->isEnabled())
        cdsLicitacao->acrescentaLinha();
    DBGrid1->setCurrentIndex(cdsLicitacao->index(0, 0));
    DBGrid1->setFocus();
}

void TTabela_III::concluiEdicao()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (QWidget *editor = DBGrid1->indexWidget(atual)) {
        // commitData pushes the text still in the open editor into the model. closeEditor then
        // ends the edit, so save and print see what was typed.
        emit DBGrid1->itemDelegate()->commitData(editor);
        emit DBGrid1->itemDelegate()->closeEditor(editor);
    }
}

void TTabela_III::Salvar()
{
    concluiEdicao();
    Dialogo &dialogo = Dialogo::atual();
    try {
        ArquivoLicitacoes::grava(cdsLicitacao->pacote(), m_arquivo);
    } catch (const ErroLumar &e) {
        // The grid keeps what was typed.
        dialogo.mensagem(e.mensagem(), ATENCAO, Icone::Erro);
        // On a write error the success message is skipped and the grid is left untouched.
        return;
    }
    dialogo.mensagem(ArquivoLicitacoes::mensagemSalvo(), ATENCAO);
}

void TTabela_III::Imprimir()
{
    concluiEdicao();
    // Pronto turns the button back on when Imprimir exits, also when gera or imprime throws.
    btnImprimir->setEnabled(false);
    struct Pronto
    {
        QPushButton *botao;
        ~Pronto() { botao->setEnabled(true); }
    } pronto{btnImprimir};
    ConexaoFirebird &conexao = Tdm::dm().Conexao;
    // The report is built from the grid's current rows, saved or not, with the month of the
    // parameters and the exercise from AnexoOrcamentario.
    const Relatorio r = RelatorioTabelaIII::gera(conexao, cdsLicitacao->pacote(), m_parametros.mes,
                                                 AnexoOrcamentario::exercicio(conexao, m_parametros));
    Dialogo::atual().imprime(r);
}

void TTabela_III::editaMemo()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Nothing happens without a current cell, outside a memo column, or when the model marks the
    // cell not editable (the read-only case).
    if (!i.isValid() || !ModeloLicitacoes::ehMemo(i.column()) || !(cdsLicitacao->flags(i) & Qt::ItemIsEditable))
        return;
    QString texto = cdsLicitacao->data(i, Qt::EditRole).toString();
    if (editaTexto(this, ModeloLicitacoes::titulo(i.column()), texto))
        cdsLicitacao->setData(i, texto);
    DBGrid1->setFocus();
}

bool TTabela_III::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const QModelIndex i = DBGrid1->currentIndex();
        const bool editavel = i.isValid() && (cdsLicitacao->flags(i) & Qt::ItemIsEditable);
        // F2 on a memo opens the multi-line editor. F2 elsewhere falls through to the view's own
        // edit key.
        if (tecla->key() == Qt::Key_F2 && ModeloLicitacoes::ehMemo(i.column())) {
            editaMemo();
            return true;
        }
        // Ctrl+Del is always consumed, but removes a row only from an editable cell. At least one
        // row is kept, and the cursor stays in the same column: deleting index 4 of 5 rows moves
        // it to min(4, 3) = 3.
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) {
            if (editavel) {
                cdsLicitacao->removeLinha(i.row());
                if (cdsLicitacao->rowCount() == 0)
                    cdsLicitacao->acrescentaLinha();
                DBGrid1->setCurrentIndex(cdsLicitacao->index(qMin(i.row(), cdsLicitacao->rowCount() - 1), i.column()));
            }
            return true;
        }
        // Down on the last row adds a row only when that row is editable and not blank. A blank
        // last row is not followed by another, and the arrow goes to the view as usual.
        if (tecla->key() == Qt::Key_Down && editavel && i.row() == cdsLicitacao->rowCount() - 1
            && !cdsLicitacao->linhaVazia(i.row())) {
            const int nova = cdsLicitacao->acrescentaLinha();
            DBGrid1->setCurrentIndex(cdsLicitacao->index(nova, 0));
            return true;
        }
        // Typing in a memo cell opens its editor rather than replacing it.
        if (ModeloLicitacoes::ehMemo(i.column()) && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()
            && !(tecla->modifiers() & Qt::ControlModifier)) {
            editaMemo();
            return true;
        }
    }
    // Anything not handled above goes on to the base filter, and from there to the grid.
    return QDialog::eventFilter(objeto, evento);
}
