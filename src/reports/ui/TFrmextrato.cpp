/*
 * Asks for the bank statement report's settings and runs it. The settings are a date range, either
 * one account number or all accounts of a bank, a sort order and three filter choices, and on
 * print they go to RelatorioExtrato::gera. The two radio buttons switch which code panel is
 * enabled and painted as active. An event filter on the dates, radios and code edits makes Enter
 * and the arrow keys move focus and turns F1 in a code edit into that code's look-up. The filter
 * also checks a typed code against the database when its edit loses focus. The account look-up is
 * TFrmpesqconta and the bank look-up is TFRMBancos.
 */
#include "reports/ui/TFrmextrato.h"

#include "registers/ui/TFrmpesqconta.h"
#include "reports/ui/TFRMBancos.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/ControlesJanela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ATENCAO = QStringLiteral("Atenção");

// Builds a masked date edit. An invalid data leaves it showing only the mask, which Imprimir then
// treats through its empty-date check.
QLineEdit *novaData(const QString &nome, QWidget *pai, const QDate &data)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    // Eleven digit widths plus 16 pixels leave a margin around the ten-character mask.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    if (data.isValid())
        e->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

// The active edit in the window colour, the other in the button face's.
void pinta(QLineEdit *edit, bool ativo)
{
    // Base is set in all three colour groups, so the colour also holds while the edit's panel is
    // disabled.
    QPalette p = edit->palette();
    const QColor cor = ativo ? QApplication::palette().color(QPalette::Base)
                             : QApplication::palette().color(QPalette::Button);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, cor);
    edit->setPalette(p);
}

}

TFrmextrato::TFrmextrato(const ParametrosRelatorio &parametros, QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("Frmextrato"));
    setWindowTitle(QStringLiteral("Extrato Bancário"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);

    auto *titulo = FaixaTitulo(QStringLiteral("Extrato de Conta Corrente"), this);
    layout->addWidget(titulo);

    auto *periodo = new QGroupBox(QStringLiteral(" Período "), this);
    auto *pl = new QHBoxLayout(periodo);
    // Only the start and end dates are taken from parametros; nothing else from it is kept.
    DataInicial = novaData(QStringLiteral("DataInicial"), periodo, parametros.inicio);
    DataFinal = novaData(QStringLiteral("DataFinal"), periodo, parametros.fim);
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(DataInicial);
    auto *ate = new QLabel(QStringLiteral("Até:"), periodo);
    ate->setBuddy(DataFinal);
    pl->addWidget(de);
    pl->addWidget(DataInicial);
    pl->addSpacing(12);
    pl->addWidget(ate);
    pl->addWidget(DataFinal);
    pl->addStretch(1);
    layout->addWidget(periodo);

    auto *contas = new QGroupBox(QStringLiteral(" Contas "), this);
    auto *cl = new QGridLayout(contas);
    checkconta = new QRadioButton(QStringLiteral("Conta Numero..."), contas);
    checkconta->setObjectName(QStringLiteral("checkconta"));
    checkbanco = new QRadioButton(QStringLiteral("Contas do Banco..."), contas);
    checkbanco->setObjectName(QStringLiteral("checkbanco"));
    // A code field (`digitos` long, as wide as `largura` digits) and its look-up
    // button side by side.
    const auto painelPesquisa = [contas](const QString &nome, QLineEdit *&campo, const QString &nomeCampo,
                                         int digitos, int largura, QToolButton *&botao, const QString &nomeBotao,
                                         const QString &dica) {
        auto *painel = new QFrame(contas);
        painel->setObjectName(nome);
        auto *h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        campo = new QLineEdit(painel);
        campo->setObjectName(nomeCampo);
        campo->setMaxLength(digitos);
        // The width counts largura digits, not digitos. The bank edit, for example, takes 3
        // characters but is five digits wide.
        campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QString(largura, u'0')) + 18);
        botao = new QToolButton(painel);
        botao->setObjectName(nomeBotao);
        botao->setIcon(QIcon(Imagens::figura(Imagens::Pasta, 16)));
        botao->setToolTip(dica);
        h->addWidget(campo);
        h->addWidget(botao);
        h->addStretch(1);
        return painel;
    };
    // Account codes take up to 12 characters, in an edit 12 digits wide.
    painelConta = painelPesquisa(QStringLiteral("painelConta"), editconta, QStringLiteral("editconta"), 12, 12, btnconsulta,
                                 QStringLiteral("btnconsulta"), QStringLiteral("Pesquisa de contas (F1)"));
    painelBanco = painelPesquisa(QStringLiteral("painelBanco"), editbanco, QStringLiteral("editbanco"), 3, 5,
                                 btnconsultabancos, QStringLiteral("btnconsultabancos"),
                                 QStringLiteral("Cadastro de Bancos (F1)"));
    cl->addWidget(checkconta, 0, 0);
    cl->addWidget(painelConta, 0, 1);
    cl->addWidget(checkbanco, 1, 0);
    cl->addWidget(painelBanco, 1, 1);
    cl->setColumnStretch(1, 1);
    layout->addWidget(contas);

    auto *opcoes = new QGroupBox(QStringLiteral(" Opções "), this);
    auto *ol = new QVBoxLayout(opcoes);
    auto *ordem = new QHBoxLayout;
    auto *rotuloOrdem = new QLabel(QStringLiteral("Ordem"), opcoes);
    chordem = new QComboBox(opcoes);
    chordem->setObjectName(QStringLiteral("chordem"));
    chordem->addItems({QStringLiteral("Cheque"), QStringLiteral("Valor")});
    rotuloOrdem->setBuddy(chordem);
    ordem->addWidget(rotuloOrdem);
    ordem->addWidget(chordem);
    ordem->addStretch(1);
    ol->addLayout(ordem);
    chpage = new QCheckBox(QStringLiteral("Mudar de Pagina na mudança  de conta"), opcoes);
    chpage->setObjectName(QStringLiteral("chpage"));
    CHCAIXA = new QCheckBox(QStringLiteral("Não Mostrar Tesouraria/Caixa"), opcoes);
    CHCAIXA->setObjectName(QStringLiteral("CHCAIXA"));
    checkdesconto = new QCheckBox(QStringLiteral("Não Mostrar Lançamentos de Descontos (Conta caixa)"), opcoes);
    checkdesconto->setObjectName(QStringLiteral("checkdesconto"));
    ol->addWidget(chpage);
    ol->addWidget(CHCAIXA);
    ol->addWidget(checkdesconto);
    layout->addWidget(opcoes);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn1 = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("&Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btnFechar = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {BitBtn1, btnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    setMinimumWidth(470);

    // The explicit tab order keeps each code edit followed by its look-up button, and ends at the
    // sort order.
    setTabOrder(DataInicial, DataFinal);
    setTabOrder(DataFinal, checkconta);
    setTabOrder(checkconta, editconta);
    setTabOrder(editconta, btnconsulta);
    setTabOrder(btnconsulta, checkbanco);
    setTabOrder(checkbanco, editbanco);
    setTabOrder(editbanco, btnconsultabancos);
    setTabOrder(btnconsultabancos, chordem);

    // These six widgets feed eventFilter, which handles the focus keys, F1 and the checks made on
    // leaving an edit.
    for (QWidget *w : std::initializer_list<QWidget *>{DataInicial, DataFinal, checkconta, checkbanco, editconta, editbanco})
        w->installEventFilter(this);

    // The radios share a parent and are exclusive, so checkconta's toggled fires for both switches
    // and this one connection covers checkbanco as well.
    connect(checkconta, &QRadioButton::toggled, this, [this] { escolheModo(); });
    connect(btnconsulta, &QToolButton::clicked, this, &TFrmextrato::consultaContas);
    connect(btnconsultabancos, &QToolButton::clicked, this, &TFrmextrato::consultaBancos);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        try {
            Imprimir();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // setChecked emits toggled only on a change, so escolheModo is also called directly to paint
    // both edits at start.
    checkconta->setChecked(true);
    escolheModo();
    AjudaNoF1(this, QStringLiteral("TFrmextrato"));
}

void TFrmextrato::escolheModo()
{
    const bool conta = checkconta->isChecked();
    painelConta->setEnabled(conta);
    painelBanco->setEnabled(!conta);
    pinta(editconta, conta);
    pinta(editbanco, !conta);
    // Focus moves only once the window is visible, never during construction.
    if (isVisible())
        (conta ? editconta : editbanco)->setFocus();
}

bool TFrmextrato::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *edit = qobject_cast<QLineEdit *>(objeto);
    const bool ehEdit = edit == editconta || edit == editbanco;
    // Accepting ShortcutOverride makes Qt deliver F1 to the edit as a key press, so no shortcut
    // fires with it.
    if (evento->type() == QEvent::ShortcutOverride && ehEdit
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F1) {
        // F1 in either edit is its look-up, not the help.
        evento->accept();
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (ehEdit && tecla->key() == Qt::Key_F1) {
            if (edit == editconta)
                consultaContas();
            else
                consultaBancos();
            return true;
        }
        // Ctrl and Alt combinations keep their normal handling.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(objeto, evento);
        switch (tecla->key()) {
        // In every filtered widget, Enter, Return and Down move to the next widget and Up to the
        // previous one. These keys therefore never reach the dates, edits or radios themselves.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        default:
            break;
        }
    }
    if (evento->type() == QEvent::FocusOut && ehEdit) {
        const auto *foco = static_cast<QFocusEvent *>(evento);
        // Not when a window of its own takes the focus, nor on the way to
        // the look-up button or out of the dialog.
        const QWidget *para = QApplication::focusWidget();
        if (foco->reason() != Qt::ActiveWindowFocusReason && foco->reason() != Qt::PopupFocusReason
            && para != btnconsulta && para != btnconsultabancos && para != btnFechar) {
            if (edit == editconta)
                saiuDaConta();
            else
                saiuDoBanco();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmextrato::saiuDaConta()
{
    const QString conta = editconta->text().trimmed();
    // An empty code is not checked. m_verificando blocks a second check while one is running,
    // because the look-up or message it opens can move focus out of the edit again.
    if (conta.isEmpty() || m_verificando)
        return;
    m_verificando = true;
    struct Fim
    {
        bool &f;
        // Clears the flag on every exit from the check.
        ~Fim() { f = false; }
    } fim{m_verificando};
    try {
        // An unknown account opens the account look-up so that a valid one can be picked.
        if (!RelatorioExtrato::contaExiste(Tdm::dm().Conexao, conta))
            consultaContas();
    } catch (const std::exception &e) {
        AppException(e);
    }
}

void TFrmextrato::saiuDoBanco()
{
    const QString banco = editbanco->text().trimmed();
    if (banco.isEmpty() || m_verificando)
        return;
    m_verificando = true;
    struct Fim
    {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_verificando};
    try {
        // An unknown bank prompts whether to open the bank list, and either way focus returns to
        // the bank edit.
        if (!RelatorioExtrato::bancoExiste(Tdm::dm().Conexao, banco)) {
            if (Dialogo::atual().pergunta(RelatorioExtrato::perguntaCadastrarBanco(), ATENCAO))
                consultaBancos();
            editbanco->setFocus();
        }
    } catch (const std::exception &e) {
        AppException(e);
    }
}

void TFrmextrato::consultaContas()
{
    TFrmpesqconta pesquisa(this);
    // Only an accepted look-up changes the field, copying the trimmed CONTA of the look-up's
    // current row.
    if (pesquisa.exec() == QDialog::Accepted)
        editconta->setText(pesquisa.cdsLocDescon.texto(QStringLiteral("CONTA")).trimmed());
    editconta->setFocus();
}

void TFrmextrato::consultaBancos()
{
    TFRMBancos bancos(this);
    if (bancos.exec() == QDialog::Accepted)
        editbanco->setText(bancos.Banco());
    else
        editbanco->clear();
    editbanco->setFocus();
}

OpcoesExtrato TFrmextrato::opcoes(const QDate &inicio, const QDate &fim) const
{
    OpcoesExtrato o;
    o.inicio = inicio;
    o.fim = fim;
    o.porConta = checkconta->isChecked();
    // Both codes are passed whatever the mode, and porConta tells which one applies.
    o.conta = editconta->text();
    o.banco = editbanco->text();
    // Only the first letter of the combo text is passed: C for Cheque, V for Valor.
    o.ordem = chordem->currentText().at(0);
    o.quebraPagina = chpage->isChecked();
    o.semCaixa = CHCAIXA->isChecked();
    o.semDesconto = checkdesconto->isChecked();
    return o;
}

void TFrmextrato::Imprimir()
{
    Dialogo &dialogo = Dialogo::atual();
    const struct
    {
        QLineEdit *edit;
        QString rotulo;
        QString vazia;
    } datas[] = {{DataInicial, QStringLiteral("De:"), RelatorioExtrato::mensagemDataInicial()},
                 {DataFinal, QStringLiteral("Até:"), RelatorioExtrato::mensagemDataFinal()}};
    // Checks the start date, then the end date, and stops at the first problem. An empty field
    // gets its own message, and an unreadable one gets a message naming the field's label and the
    // typed text.
    QDate lidas[2];
    for (int i = 0; i < 2; ++i) {
        const QString texto = datas[i].edit->displayText();
        if (RelatorioExtrato::dataVazia(texto)) {
            dialogo.mensagem(datas[i].vazia, ATENCAO);
            datas[i].edit->setFocus();
            return;
        }
        const auto lida = RelatorioExtrato::leData(texto);
        if (!lida) {
            dialogo.mensagem(RelatorioExtrato::mensagemDataInvalida(datas[i].rotulo, texto), ATENCAO);
            datas[i].edit->setFocus();
            return;
        }
        lidas[i] = *lida;
    }

    // The button again usable whatever happens.
    BitBtn1->setEnabled(false);
    struct Pronto
    {
        QPushButton *botao;
        ~Pronto() { botao->setEnabled(true); }
    } pronto{BitBtn1};
    // The options are read at print time, so any change made after the dialog opened is included.
    const ResultadoRelatorio r = RelatorioExtrato::gera(Tdm::dm().Conexao, opcoes(lidas[0], lidas[1]), dialogo);
    // A refused run prints nothing.
    if (r.recusado)
        return;
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
}
