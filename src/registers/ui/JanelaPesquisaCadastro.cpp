/*
 * Provides the base lookup dialog: a read-only result set, Query1, shown in a grid, with a search
 * option, a text field, record-by-record buttons and a status bar. The statement comes from monta,
 * given the chosen option and text. Pesquisar runs it, and every change of the current row updates
 * the status bar. Ok, a double click or Enter on the grid accepts the dialog, leaving Query1 on
 * the chosen row for the caller to read after exec.
 */
#include "registers/ui/JanelaPesquisaCadastro.h"

#include "registers/ui/GradeConjunto.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

JanelaPesquisaCadastro::JanelaPesquisaCadastro(const QString &nome, const QString &titulo, QWidget *pai)
    : QDialog(pai),
      Query1(QStringLiteral("Query1"), Tdm::dm().Conexao),
      rbCodigo(new QRadioButton(QStringLiteral("&1- Código"), this)),
      rbComeca(new QRadioButton(QStringLiteral("&2- Começa com"), this)),
      rbContem(new QRadioButton(QStringLiteral("&3- Contém"), this)),
      edPesquisa(new QLineEdit(this)),
      btnPesquisar(new QPushButton(QStringLiteral("&Pesquisar"), this)),
      grdPesquisa(new QTableView(this)),
      btnPrimeiro(new QPushButton(QStringLiteral("|<"), this)),
      btnAnterior(new QPushButton(QStringLiteral("<"), this)),
      btnProximo(new QPushButton(QStringLiteral(">"), this)),
      btnUltimo(new QPushButton(QStringLiteral(">|"), this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this)),
      StatusBar(new QStatusBar(this))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    Query1.defineSomenteLeitura(true);
    const QList<std::pair<QObject *, const char *>> nomes{
        {rbCodigo, "rbCodigo"},       {rbComeca, "rbComeca"},       {rbContem, "rbContem"},
        {edPesquisa, "edPesquisa"},   {btnPesquisar, "btnPesquisar"}, {grdPesquisa, "grdPesquisa"},
        {btnPrimeiro, "btnPrimeiro"}, {btnAnterior, "btnAnterior"}, {btnProximo, "btnProximo"},
        {btnUltimo, "btnUltimo"},     {btnOk, "btnOk"},             {btnVoltar, "btnVoltar"},
        {StatusBar, "StatusBar"}};
    for (const auto &[objeto, n] : nomes)
        objeto->setObjectName(QLatin1String(n));
    // Searches start as "starts with" until another option is clicked.
    rbComeca->setChecked(true);
    // No button is auto-default, so Enter is left to eventFilter.
    for (QPushButton *b : {btnPesquisar, btnPrimeiro, btnAnterior, btnProximo, btnUltimo, btnOk, btnVoltar})
        b->setAutoDefault(false);
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setFixedWidth(34);
    StatusBar->setSizeGripEnabled(false);

    m_grade = new GradeConjunto(*grdPesquisa, Query1);
    grdPesquisa->horizontalHeader()->setStretchLastSection(true);
    // Both are watched for Enter, which accepts on the grid and runs the search in the text field.
    grdPesquisa->installEventFilter(this);
    edPesquisa->installEventFilter(this);

    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(rbCodigo);
    opcoes->addWidget(rbComeca);
    opcoes->addWidget(rbContem);
    opcoes->addWidget(edPesquisa, 1);
    opcoes->addWidget(btnPesquisar);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(opcoes);
    layout->addWidget(grdPesquisa, 1);
    layout->addLayout(botoes);
    layout->addWidget(StatusBar);
    resize(640, 420);

    for (QRadioButton *r : {rbCodigo, rbComeca, rbContem})
        connect(r, &QRadioButton::clicked, this, [this] { edPesquisa->setFocus(); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { protege([this] { Pesquisar(); }); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPesquisa, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(btnPrimeiro, &QPushButton::clicked, this, [this] {
        if (Query1.aberto() && !Query1.vazio())
            Query1.primeiro();
    });
    connect(btnAnterior, &QPushButton::clicked, this, [this] {
        if (Query1.aberto() && Query1.linhaAtual() > 0)
            Query1.posiciona(Query1.linhaAtual() - 1);
    });
    connect(btnProximo, &QPushButton::clicked, this, [this] {
        // Moves only within the rows: with 5 rows at row 4, 4 + 1 < 5 fails and the row stays.
        if (Query1.aberto() && Query1.linhaAtual() + 1 < Query1.registros())
            Query1.posiciona(Query1.linhaAtual() + 1);
    });
    connect(btnUltimo, &QPushButton::clicked, this, [this] {
        if (Query1.aberto() && !Query1.vazio())
            Query1.posiciona(Query1.registros() - 1);
    });
    // Every change of Query1's current row refreshes the status bar.
    connect(&Query1, &ConjuntoDados::linhaAtualMudou, this, [this] { mostraPosicao(); });
}

// The grid goes before the dataset it shows.
JanelaPesquisaCadastro::~JanelaPesquisaCadastro()
{
    // Deleted here while Query1, a member, still exists, since children would otherwise be deleted
    // only after the members.
    delete grdPesquisa;
}

void JanelaPesquisaCadastro::protege(const std::function<void()> &acao)
{
    // Exceptions derived from std::exception are handled. When AppException returns false, the
    // application is asked to exit with code 1 on the next event loop pass, after the current
    // handler has returned.
    try {
        acao();
    } catch (const std::exception &e) {
        if (!AppException(e))
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    }
}

ConsultasCadastro::Opcao JanelaPesquisaCadastro::opcao() const
{
    if (rbCodigo->isChecked())
        return ConsultasCadastro::Opcao::Codigo;
    // Code wins when checked; otherwise "contains" if checked, and "starts with" in every other
    // case, including none checked.
    return rbContem->isChecked() ? ConsultasCadastro::Opcao::Contem : ConsultasCadastro::Opcao::ComecaCom;
}

void JanelaPesquisaCadastro::Pesquisar()
{
    monta(opcao(), edPesquisa->text());
    Query1.abre();
    // Shown at once, so the count matches the new result even if no row change is signalled.
    mostraPosicao();
}

void JanelaPesquisaCadastro::mostraPosicao()
{
    // Rows are shown counting from 1: row 0 of 12 gives " Registro 1 de 12". A closed set gives "
    // Registro 0 de 0", and an open set with no current row shows 0 out of its count.
    const int atual = Query1.aberto() && Query1.linhaAtual() >= 0 ? Query1.linhaAtual() + 1 : 0;
    StatusBar->showMessage(QStringLiteral(" Registro %1 de %2").arg(atual).arg(Query1.aberto() ? Query1.registros() : 0));
}

void JanelaPesquisaCadastro::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Searches on show only when Query1 is not open, so results a caller opened before exec are
    // kept. The text field takes focus on every show.
    if (!Query1.aberto())
        protege([this] { Pesquisar(); });
    edPesquisa->setFocus();
}

bool JanelaPesquisaCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter or Return accepts the row on the grid and runs the search in the text field.
            // Returning true keeps the key from the widget, and other keys pass on.
            if (objeto == grdPesquisa)
                accept();
            else
                protege([this] { Pesquisar(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
