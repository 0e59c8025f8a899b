/*
 * Builds the shared window for person registers. The first tab holds the record's field grid,
 * which the subclass fills through m_campos. The second tab holds a search bar over a read-only
 * list, shown through a sortable grid. The subclass supplies the list's statement in montaLista,
 * which Pesquisar runs and counts. The first show loads the list once and enters browse mode, and
 * a double click on a row opens its code as the record.
 */
#include "registers/ui/JanelaCadastroPessoa.h"
#include <QComboBox>
#include "shell/TEvCheckCPF.h"

#include "registers/ui/GradeConjunto.h"
#include "shell/Dialogo.h"
#include "shell/OrdenacaoConjunto.h"
#include "shell/Tdm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// The initializer follows the header's member order, and that order matters: the radio buttons,
// search field and grid are parented to tsVisualizar, and dsLista wraps cdsLista, so each must be
// declared after what it uses. The two pages start without a parent and are reparented by addTab.
JanelaCadastroPessoa::JanelaCadastroPessoa(const QString &classe, const QString &titulo, ConjuntoDados &conjunto,
                                           const QString &tabela, QWidget *pai)
    : JanelaCadastro(classe, titulo, conjunto, tabela, pai),
      PageControl(new QTabWidget(this)),
      tsCadastro(new QWidget),
      tsVisualizar(new QWidget),
      rbCodigo(new QRadioButton(QStringLiteral("&Código"), tsVisualizar)),
      rbDescricao(new QRadioButton(QStringLiteral("&Descrição"), tsVisualizar)),
      edPesquisa(new QLineEdit(tsVisualizar)),
      btnPesquisar(new QPushButton(QStringLiteral("&Pesquisar"), tsVisualizar)),
      cdsLista(QStringLiteral("cdsLista"), Tdm::dm().Conexao),
      dsLista(new OrdenacaoConjunto(cdsLista, this)),
      grdLista(new QTableView(tsVisualizar)),
      lblTotal(new QLabel(tsVisualizar))
{
    const QList<std::pair<QObject *, const char *>> nomes{
        {PageControl, "PageControl"}, {tsCadastro, "tsCadastro"}, {tsVisualizar, "tsVisualizar"},
        {rbCodigo, "rbCodigo"},       {rbDescricao, "rbDescricao"}, {edPesquisa, "edPesquisa"},
        {btnPesquisar, "btnPesquisar"}, {grdLista, "grdLista"},   {lblTotal, "lblTotal"}};
    for (const auto &[objeto, nome] : nomes)
        objeto->setObjectName(QLatin1String(nome));
    cdsLista.defineSomenteLeitura(true);
    // Not auto-default, so Enter in the search field, which returnPressed already handles, does
    // not also press a button.
    btnPesquisar->setAutoDefault(false);
    rbDescricao->setChecked(true);

    PageControl->addTab(tsCadastro, QStringLiteral(" Cadastro "));
    PageControl->addTab(tsVisualizar, QStringLiteral(" Visualizar "));
    m_corpo->addWidget(PageControl);

    m_campos = new QGridLayout(tsCadastro);
    // Columns 1 and 3 share the spare width, while columns 0 and 2 keep their natural width.
    m_campos->setColumnStretch(1, 1);
    m_campos->setColumnStretch(3, 1);

    auto *busca = new QHBoxLayout;
    busca->addWidget(rbCodigo);
    busca->addWidget(rbDescricao);
    busca->addWidget(edPesquisa, 1);
    busca->addWidget(btnPesquisar);
    auto *visualizar = new QVBoxLayout(tsVisualizar);
    visualizar->addLayout(busca);
    visualizar->addWidget(grdLista, 1);
    visualizar->addWidget(lblTotal);

    m_grade = new GradeConjunto(*grdLista, cdsLista, dsLista);
    m_grade->mostraCampos({QStringLiteral("CODIGO"), QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("TIPO")});
    grdLista->horizontalHeader()->setSectionsClickable(true);
    grdLista->horizontalHeader()->setStretchLastSection(true);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { protege([this] { Pesquisar(); }); });
    connect(edPesquisa, &QLineEdit::returnPressed, this, [this] { protege([this] { Pesquisar(); }); });
    for (QRadioButton *opcao : {rbCodigo, rbDescricao})
        connect(opcao, &QRadioButton::clicked, this, [this] { edPesquisa->setFocus(); });
    connect(grdLista, &QTableView::doubleClicked, this, [this] { protege([this] { abreDaLista(); }); });
    // A header click sorts through dsLista, the layer handed to the grid alongside cdsLista,
    // rather than by reopening the list.
    connect(grdLista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPelaColuna(*dsLista, coluna); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { protege([this] { Excluir(); }); });
}

// The grid goes before the dataset it shows.
JanelaCadastroPessoa::~JanelaCadastroPessoa()
{
    // Members such as cdsLista are destroyed right after this body, and child widgets only later
    // in the QObject destructor, so the grid has to be deleted here.
    delete grdLista;
}

void JanelaCadastroPessoa::showEvent(QShowEvent *evento)
{
    JanelaCadastro::showEvent(evento);
    // The list loads and browse mode starts on the first show only; later shows keep the list and
    // any open record as they stand.
    if (m_mostrada)
        return;
    m_mostrada = true;
    protege([this] {
        reabreLista();
        modoConsulta();
    });
}

void JanelaCadastroPessoa::Pesquisar()
{
    // The statement is set from the option and text before the list opens. With "&Descrição"
    // checked, porCodigo is false, and an empty text is passed on unchanged.
    montaLista(rbCodigo->isChecked(), edPesquisa->text());
    cdsLista.abre();
    grdLista->resizeColumnsToContents();
    lblTotal->setText(QStringLiteral(".: %1 Registros encontrados.").arg(cdsLista.registros()));
}

void JanelaCadastroPessoa::reabreLista()
{
    // A refresh reruns the search with the option and text currently in the search bar.
    Pesquisar();
}

void JanelaCadastroPessoa::abreDaLista()
{
    // Ignored while editing, so a double click cannot replace unsaved changes. Also ignored when
    // the list is closed or has no current row (-1).
    if (editando() || !cdsLista.aberto() || cdsLista.linhaAtual() < 0)
        return;
    abreRegistro(cdsLista.inteiro(QStringLiteral("CODIGO")));
    PageControl->setCurrentWidget(tsCadastro);
}

void JanelaCadastroPessoa::Excluir()
{
    if (codigoAberto() < 0) {
        if (!semRegistro().isEmpty())
            Dialogo::atual().mensagem(semRegistro(), QStringLiteral("Atenção"), Icone::Aviso);
        return;
    }
    if (!Dialogo::atual().pergunta(perguntaExclusao(), QStringLiteral("LUMAR")))
        return;
    // The list is refreshed before browse mode returns, so the deleted row is already gone from
    // it.
    excluiRegistro();
    reabreLista();
    modoConsulta();
}

// The search of the list stays usable in browse mode.
void JanelaCadastroPessoa::modoMudou(bool edicao)
{
    edPesquisa->setEnabled(!edicao);
    // A default palette drops any colours set on the field, in both modes.
    edPesquisa->setPalette(QPalette());
    btnPesquisar->setEnabled(!edicao);
}

void JanelaCadastroPessoa::done(int resultado)
{
    cdsLista.fecha();
    JanelaCadastro::done(resultado);
}

QString JanelaCadastroPessoa::obrigatorio(const char *campo)
{
    // obrigatorio("Nome") gives Campo "Nome" de Preenchimento Obrigatório. The name is read as
    // UTF-8, so accented names keep their letters.
    return QStringLiteral("Campo \"") + QString::fromUtf8(campo) + QStringLiteral("\" de Preenchimento Obrigatório");
}

bool JanelaCadastroPessoa::confereObrigatorios(const QList<std::pair<QWidget *, QString>> &campos)
{
    const auto vazio = [](const QString &texto) {
        // Text counts as empty unless it has a letter or digit, so spaces or punctuation alone,
        // such as " .   .   -  ", still count as missing.
        for (QChar c : texto)
            if (c.isLetterOrNumber())
                return false;
        return true;
    };
    for (const auto &[controle, mensagem] : campos) {
        const auto *caixa = qobject_cast<QLineEdit *>(controle);
        const auto *lista = qobject_cast<QComboBox *>(controle);
        // A combo box with no current item (-1) is missing. A widget that is neither a line edit
        // nor a combo box never is.
        const bool falta = caixa ? vazio(caixa->text()) : lista && lista->currentIndex() < 0;
        if (falta) {
            Dialogo::atual().mensagem(mensagem, QStringLiteral("Atenção"), Icone::Aviso);
            controle->setFocus();
            // Only the first missing field is reported; the rest are checked on the next try.
            return false;
        }
    }
    return true;
}

bool JanelaCadastroPessoa::confereCpf(QLineEdit *campo, TEvCheckCPF &verificador, const QString &mensagem)
{
    verificador.setCPF(campo->text());
    if (verificador.Valid())
        return true;
    Dialogo::atual().mensagem(mensagem, QStringLiteral("Atenção"), Icone::Aviso);
    campo->setFocus();
    return false;
}
