/*
 * Lists bank accounts in cdsConta and shows them in grdConta through the GradeRelacionamento
 * model, which binds each dataset field to a titled column. On the first show the entity combo is
 * filled and the accounts are listed with empresa 0. Aplicar turns the chosen entity into a
 * company number and lists again. AlterarTodas writes the date box's value into DT_INSERIR of
 * every loaded row and refreshes the model. Changes stay pending in cdsConta until Salvar passes
 * it to SalvaAcerto; reject discards them. Database errors from loading, from the model's refusals
 * and from dataset edits all go to Tdm::dm().TrataErroBanco.
 */
#include "registers/ui/TfrmContaCorrentePI.h"

#include "registers/ListasAcerto.h"
#include "registers/Relacionamentos.h"
#include "registers/ui/GradeRelacionamento.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/UsoConexao.h"
#include "shell/ui/JanelaAjuda.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget *dono)
    : QDialog(dono),
      cdsConta(QStringLiteral("cdsConta"), Tdm::dm().Conexao, {}, QStringLiteral("DESCON"), {QStringLiteral("CONTA")}),
      cboEnt(new QComboBox(this)),
      btnAplicar(new QPushButton(QStringLiteral("Aplicar"), this)),
      edData(new QDateEdit(this)),
      btnAlterarTodas(new QPushButton(QStringLiteral("Alterar Todas"), this)),
      grdConta(new QTableView(this)),
      btnSalvar(new QPushButton(QStringLiteral("&Salvar"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this)),
      btnAjuda(new QPushButton(QStringLiteral("Ajuda"), this))
{
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    setWindowTitle(QStringLiteral("Acertar Referência de Envio das Contas Correntes"));
    const QList<std::pair<QObject *, const char *>> nomes{
        {cboEnt, "cboEnt"}, {btnAplicar, "btnAplicar"}, {edData, "edData"}, {btnAlterarTodas, "btnAlterarTodas"},
        {grdConta, "grdConta"}, {btnSalvar, "btnSalvar"}, {btnVoltar, "btnVoltar"}, {btnAjuda, "btnAjuda"}};
    for (const auto &[o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    UsoConexao::desconectaSeLivre(Tdm::dm().Conexao);

    // An empty box is no date: the special text stands for it.
    edData->setCalendarPopup(true);
    edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The minimum date, 01/01/1900, is shown as the blank special text. Starting the box at that
    // minimum makes it open empty, and AlterarTodas treats that value as "no date".
    edData->setMinimumDate(QDate(1900, 1, 1));
    edData->setSpecialValueText(QStringLiteral(" "));
    edData->setDate(edData->minimumDate());

    // The dataset's fields, with size limits on the text fields; the grid columns below refer to
    // them by these names.
    cdsConta.defineCampos({{QStringLiteral("BANCO"), TipoCampo::Texto, 3},
                           {QStringLiteral("AGENCIA"), TipoCampo::Texto, 6},
                           {QStringLiteral("CONTA"), TipoCampo::Texto, 12, false, true},
                           {QStringLiteral("BALCO"), TipoCampo::Texto, 6},
                           {QStringLiteral("RECUR"), TipoCampo::Texto, 16},
                           {QStringLiteral("DT_INSERIR"), TipoCampo::Data},
                           {QStringLiteral("EMPRESA"), TipoCampo::Inteiro},
                           {QStringLiteral("NOME"), TipoCampo::Texto, 80}});
    using C = GradeRelacionamento::Coluna;
    // DT_INSERIR comes first, titled DATA, and is the only column whose first flag is true; widths
    // are given per column.
    modelo = new GradeRelacionamento(cdsConta,
                                     {C{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA"), true, false, 100},
                                      C{QStringLiteral("CONTA"), QStringLiteral("CONTA"), false, false, 110},
                                      C{QStringLiteral("BANCO"), QStringLiteral("BC"), false, false, 45},
                                      C{QStringLiteral("AGENCIA"), QStringLiteral("AG"), false, false, 70},
                                      C{QStringLiteral("RECUR"), QStringLiteral("TITULO"), false, false, 160},
                                      C{QStringLiteral("BALCO"), QStringLiteral("PLANO"), false, false, 70},
                                      C{QStringLiteral("EMPRESA"), QStringLiteral("EP"), false, false, 40},
                                      C{QStringLiteral("NOME"), QStringLiteral("ENTIDADE"), false, false, 0}},
                                     this);
    // Refusals from the model and errors raised while editing the dataset reach the same handler
    // as load errors.
    modelo->recusado = [](const QString &m) { Tdm::dm().TrataErroBanco(m); };
    cdsConta.erroEdicao = [](const ErroLumar &e) { Tdm::dm().TrataErroBanco(e.mensagem()); };
    modelo->liga(*grdConta);

    for (QPushButton *b : {btnAplicar, btnAlterarTodas, btnSalvar, btnVoltar, btnAjuda})
        b->setAutoDefault(false);
    auto *entidade = new QHBoxLayout;
    entidade->addWidget(new QLabel(QStringLiteral("Entidade:"), this));
    entidade->addWidget(cboEnt, 1);
    entidade->addWidget(btnAplicar);
    cboEnt->setMinimumContentsLength(40);
    auto *grupo = new QGroupBox(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this);
    auto *linhaData = new QHBoxLayout(grupo);
    linhaData->addWidget(edData);
    linhaData->addWidget(btnAlterarTodas);
    linhaData->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entidade);
    layout->addWidget(grupo);
    layout->addWidget(grdConta, 1);
    layout->addLayout(botoes);
    resize(900, 560);

    connect(btnAplicar, &QPushButton::clicked, this, &TfrmContaCorrentePI::Aplicar);
    connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmContaCorrentePI::AlterarTodas);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmContaCorrentePI::reject);
    connect(btnAjuda, &QPushButton::clicked, this, [] { AbreAjuda(Ajuda::topico(QStringLiteral("TfrmContaCorrentePI"))); });
}

TfrmContaCorrentePI::~TfrmContaCorrentePI() = default;

// Closes the dataset first so ListasAcerto::contas can set the query for this company before it is
// reopened. Any ErroLumar along the way is passed to TrataErroBanco and the dialog stays open.
void TfrmContaCorrentePI::lista(int empresa)
{
    try {
        cdsConta.fecha();
        ListasAcerto::contas(cdsConta, empresa);
        cdsConta.abre();
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
}

void TfrmContaCorrentePI::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only the first show fills the combo and lists accounts; later shows keep the list and any
    // unsaved edits.
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        cboEnt->clear();
        cboEnt->addItems(Relacionamentos::itensEmpresa(Tdm::dm().Conexao));
        // If reading the entities throws, the combo stays empty, and the listing below still runs.
        cboEnt->setCurrentIndex(0);
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
    // The first listing uses company 0, before any entity has been applied.
    lista(0);
}

void TfrmContaCorrentePI::Aplicar()
{
    // A combo text that empresaDoItem cannot map gives no number; the warning is shown and the
    // current list is left as it is.
    const std::optional<int> empresa = Relacionamentos::empresaDoItem(cboEnt->currentText());
    if (!empresa) {
        Dialogo::atual().mensagem(Relacionamentos::mensagemSelecioneEntidade(), QStringLiteral("ATENÇÃO"), Icone::Aviso);
        return;
    }
    lista(*empresa);
}

void TfrmContaCorrentePI::AlterarTodas()
{
    const QDate escolhida = edData->date();
    // Because the minimum is the blank value, leaving the box empty counts as no date, and
    // 01/01/1900 itself cannot be applied.
    if (!escolhida.isValid() || escolhida == edData->minimumDate()) {
        Dialogo::atual().mensagem(ListasAcerto::mensagemData(), QStringLiteral("Atenção"), Icone::Aviso);
        edData->setFocus();
        return;
    }
    // With no listing open there are no rows to change, so it returns without a message.
    if (!cdsConta.aberto())
        return;
    // Every loaded row gets the chosen date. atualiza makes the grid show the new values, which
    // stay pending until Salvar.
    DefineEmTodas(cdsConta, QStringLiteral("DT_INSERIR"), escolhida);
    modelo->atualiza();
}

bool TfrmContaCorrentePI::Salvar()
{
    // Returns SalvaAcerto's result, which tells whether the changes were written.
    return SalvaAcerto(cdsConta);
}

void TfrmContaCorrentePI::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F1) {
        btnAjuda->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TfrmContaCorrentePI::reject()
{
    // Drops edits made in the grid or by Alterar Todas before closing. Esc reaches here too,
    // because QDialog calls the virtual reject() for it.
    cdsConta.descarta();
    QDialog::reject();
}
