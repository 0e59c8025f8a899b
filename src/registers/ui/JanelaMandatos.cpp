/*
 * Builds the register window for the terms of an expense authoriser or a unit manager. The kind is
 * chosen once in the constructor and decides the dataset, table, captions and messages. The
 * record's fields sit above a read-only list of every term, which is reloaded by reopening its
 * fixed statement. Typed agent and unit codes are looked up when the field loses focus to another
 * control, and the folder buttons open lookup dialogs whose current row fills the same fields.
 * Deleting one record, emptying the table and writing one term per budget unit each end by
 * refreshing the list.
 */
#include "registers/ui/JanelaMandatos.h"

#include "registers/ui/GradeConjunto.h"
#include "registers/ui/TFrmPesqAgentePublico.h"
#include "registers/ui/TFrmPesqUnidadeOrc.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/OrdenacaoConjunto.h"
#include "shell/Tdm.h"
#include "shell/ui/ControlesJanela.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString ATENCAO = QStringLiteral("Atenção");

}

// The kind picks the shared record dataset (cdsORDENADOR or cdsGESTOR) and its table. The list
// gets its statement here, which is why reabreLista only needs to reopen it. Members are built in
// header order, so cdsLista exists before dsLista wraps it.
JanelaMandatos::JanelaMandatos(ConsultasCadastro::Mandato mandato, const QString &classe, const QString &titulo,
                               QWidget *pai)
    : JanelaCadastro(classe, titulo,
                     mandato == ConsultasCadastro::Mandato::Ordenador ? Tdm::dm().cdsORDENADOR : Tdm::dm().cdsGESTOR,
                     ConsultasCadastro::tabela(mandato), pai),
      edCodigo(novaCaixa(QStringLiteral("edCodigo"), 0)),
      edCodigoAg(novaCaixa(QStringLiteral("edCodigoAg"), 0)),
      btnPasta(new QPushButton(QStringLiteral("..."), this)),
      edCPF(novaCaixa(QStringLiteral("edCPF"), 0)),
      edNome(novaCaixa(QStringLiteral("edNome"), 0)),
      edUnidade(novaCaixa(QStringLiteral("edUnidade"), 10)),
      btnPasta1(new QPushButton(QStringLiteral("..."), this)),
      edNomeUnidade(novaCaixa(QStringLiteral("edNomeUnidade"), 0)),
      edDtIni(novaData(QStringLiteral("edDtIni"))),
      edDtFim(novaData(QStringLiteral("edDtFim"))),
      btnPasta2(new QPushButton(mandato == ConsultasCadastro::Mandato::Ordenador
                                    ? QStringLiteral("Cadastrar Ordenador para todas as Unidade Orçamentárias")
                                    : QStringLiteral("Cadastrar Gestor para todas as Unidade Orçamentárias"),
                                this)),
      btnExcluirTodos(new QPushButton(QStringLiteral("Excluir &Todos"), this)),
      lblAviso(new QLabel(QStringLiteral("Atenção! não cadastre o mesmo %1 \npara a mesma unidade no mesmo período!")
                              .arg(mandato == ConsultasCadastro::Mandato::Ordenador ? QStringLiteral("ordenador")
                                                                                     : QStringLiteral("gestor")),
                          this)),
      cdsLista(QStringLiteral("cdsLista"), Tdm::dm().Conexao, ConsultasCadastro::listaMandatos(mandato)),
      dsLista(new OrdenacaoConjunto(cdsLista, this)),
      grdLista(new QTableView(this)),
      m_mandato(mandato)
{
    resize(860, 560);
    const QList<std::pair<QObject *, const char *>> nomes{
        {btnPasta, "btnPasta"}, {btnPasta1, "btnPasta1"}, {btnPasta2, "btnPasta2"}, {btnExcluirTodos, "btnExcluirTodos"},
        {lblAviso, "lblAviso"}, {grdLista, "grdLista"}};
    for (const auto &[objeto, nome] : nomes)
        objeto->setObjectName(QLatin1String(nome));
    cdsLista.defineSomenteLeitura(true);
    for (QPushButton *b : {btnPasta, btnPasta1, btnPasta2, btnExcluirTodos})
        b->setAutoDefault(false);
    // The folder buttons are live only while a record is being edited.
    for (QPushButton *b : {btnPasta, btnPasta1, btnPasta2})
        DefineTag(b, 55);
    btnPasta->setToolTip(QStringLiteral("Pesquisar Agente Político"));
    btnPasta1->setToolTip(QStringLiteral("Pesquisar Unidade Orçamentária"));
    // Code, CPF, agent name and unit name are filled from the record or by lookups and cannot be
    // typed into.
    for (QLineEdit *e : {edCodigo, edCPF, edNome, edNomeUnidade})
        e->setReadOnly(true);
    lblAviso->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    edCodigo->setMaximumWidth(90);
    edCodigoAg->setMaximumWidth(90);
    edUnidade->setMaximumWidth(90);
    edCPF->setMaximumWidth(130);
    btnPasta->setFixedWidth(30);
    btnPasta1->setFixedWidth(30);

    // Each field is tied to its column of the record: CODIGO and CODIGO_AG as integers, and DTINI
    // and DTFIM as dates.
    liga(edCodigo, QStringLiteral("CODIGO"), Tipo::Inteiro);
    liga(edCodigoAg, QStringLiteral("CODIGO_AG"), Tipo::Inteiro);
    liga(edCPF, QStringLiteral("CPF"));
    liga(edNome, QStringLiteral("NOME"));
    liga(edUnidade, QStringLiteral("UNIDADE"));
    liga(edNomeUnidade, QStringLiteral("NOME_UNIDADE"));
    liga(edDtIni, QStringLiteral("DTINI"), Tipo::Data);
    liga(edDtFim, QStringLiteral("DTFIM"), Tipo::Data);
    for (QWidget *w : QList<QWidget *>{edCodigoAg, edUnidade, edDtIni, edDtFim})
        navegaComTeclas(w);
    // Only the two code fields are watched, for the focus-out lookups in eventFilter.
    edCodigoAg->installEventFilter(this);
    edUnidade->installEventFilter(this);

    const auto rotulo = [this](const char *texto) { return new QLabel(QString::fromUtf8(texto), this); };
    // Rows 0 to 5 hold the code, the agent (code, button, CPF and name spanning columns 1 to 3),
    // the unit, the two dates side by side, the all-units button and the warning. Column 3 takes
    // the spare width.
    auto *g = new QGridLayout;
    g->addWidget(rotulo("Código"), 0, 0);
    g->addWidget(edCodigo, 0, 1);
    g->addWidget(rotulo("Agente Político"), 1, 0);
    auto *agente = new QHBoxLayout;
    agente->addWidget(edCodigoAg);
    agente->addWidget(btnPasta);
    agente->addWidget(edCPF);
    agente->addWidget(edNome, 2);
    g->addLayout(agente, 1, 1, 1, 3);
    g->addWidget(rotulo("Unidade Orçamentária"), 2, 0);
    auto *unidade = new QHBoxLayout;
    unidade->addWidget(edUnidade);
    unidade->addWidget(btnPasta1);
    unidade->addWidget(edNomeUnidade, 1);
    g->addLayout(unidade, 2, 1, 1, 3);
    g->addWidget(rotulo("Data Inicial"), 3, 0);
    g->addWidget(edDtIni, 3, 1);
    g->addWidget(rotulo("Data Final"), 3, 2);
    g->addWidget(edDtFim, 3, 3);
    g->addWidget(btnPasta2, 4, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(lblAviso, 5, 0, 1, 4);
    g->setColumnStretch(3, 1);
    m_corpo->addLayout(g);
    m_corpo->addWidget(grdLista, 1);
    m_botoes->insertWidget(m_botoes->indexOf(btnOK), btnExcluirTodos);

    m_grade = new GradeConjunto(*grdLista, cdsLista, dsLista);
    grdLista->horizontalHeader()->setSectionsClickable(true);
    grdLista->horizontalHeader()->setStretchLastSection(true);

    connect(btnExcluir, &QPushButton::clicked, this, [this] { protege([this] { Excluir(); }); });
    connect(btnExcluirTodos, &QPushButton::clicked, this, [this] { protege([this] { ExcluirTodos(); }); });
    connect(btnPasta, &QPushButton::clicked, this, [this] { protege([this] { PesquisaAgente(); }); });
    connect(btnPasta1, &QPushButton::clicked, this, [this] { protege([this] { PesquisaUnidade(); }); });
    connect(btnPasta2, &QPushButton::clicked, this, [this] { protege([this] { CadastrarTodas(); }); });
    connect(grdLista, &QTableView::doubleClicked, this, [this] { protege([this] { abreDaLista(); }); });
    connect(grdLista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPelaColuna(*dsLista, coluna); });
    mostraCampos();
}

// The grid goes before the dataset it shows.
JanelaMandatos::~JanelaMandatos()
{
    delete grdLista;
}

void JanelaMandatos::showEvent(QShowEvent *evento)
{
    JanelaCadastro::showEvent(evento);
    // The list loads and browse mode starts on the first show only.
    if (m_mostrada)
        return;
    m_mostrada = true;
    protege([this] {
        reabreLista();
        modoConsulta();
    });
}

void JanelaMandatos::done(int resultado)
{
    cdsLista.fecha();
    JanelaCadastro::done(resultado);
}

QWidget *JanelaMandatos::focoEdicao()
{
    // Editing starts at the agent code, the first field a user types.
    return edCodigoAg;
}

void JanelaMandatos::reabreLista()
{
    // Closing before opening reruns the fixed statement, so rows saved or deleted since the last
    // load show up.
    cdsLista.fecha();
    cdsLista.abre();
    grdLista->resizeColumnsToContents();
}

QStringList JanelaMandatos::camposDoNovo() const
{
    // The columns of the four typed fields, the same four given key navigation in the constructor.
    return {QStringLiteral("CODIGO_AG"), QStringLiteral("UNIDADE"), QStringLiteral("DTINI"), QStringLiteral("DTFIM")};
}

void JanelaMandatos::abreDaLista()
{
    if (editando() || !cdsLista.aberto() || cdsLista.linhaAtual() < 0)
        return;
    // There is no tab switch here, because the record's fields are always shown above the list.
    abreRegistro(cdsLista.inteiro(QStringLiteral("CODIGO")));
}

// The record's unit is named as the list names it, by its whole code.
void JanelaMandatos::camposMostrados()
{
    // The lookup runs only for a unit code that has no name yet, so a record that already carries
    // the name costs no query. Only the first row found is used.
    const QString unidade = edUnidade->text().trimmed();
    if (unidade.isEmpty() || !edNomeUnidade->text().isEmpty())
        return;
    Consulta c(Tdm::dm().Conexao, QStringLiteral("SELECT NOME FROM TABUNIDADE WHERE CODLO = :CODLO"));
    c.parametro(QStringLiteral("CODLO"), unidade);
    c.abre();
    if (c.proximo())
        edNomeUnidade->setText(c.texto(0));
    c.fecha();
}

void JanelaMandatos::Excluir()
{
    // There is no question and no message here. With no open record (a negative code), the click
    // does nothing.
    if (codigoAberto() < 0)
        return;
    excluiRegistro();
    reabreLista();
    modoConsulta();
}

void JanelaMandatos::ExcluirTodos()
{
    const QString pergunta = ordenador() ? QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?")
                                         : QStringLiteral("Deseja Realmente Excluir Toda a Lista de Gestores?");
    if (!Dialogo::atual().pergunta(pergunta, QStringLiteral("LUMAR")))
        return;
    // The statement deletes every row of m_tabela, not just the rows in the list. The record
    // dataset is then closed so it holds none of the deleted rows, and the empty fields and list
    // are shown.
    Tdm::dm().Conexao.executa(QStringLiteral("DELETE FROM ") + m_tabela);
    cds.fecha();
    mostraCampos();
    reabreLista();
    Dialogo::atual().mensagem(QStringLiteral("Operação Realizada com Sucesso!"), ATENCAO);
}

void JanelaMandatos::saiDoAgente()
{
    const QString codigo = edCodigoAg->text().trimmed();
    // An empty code clears the CPF and name with no lookup and no message.
    if (codigo.isEmpty()) {
        edCPF->clear();
        edNome->clear();
        return;
    }
    Consulta c(Tdm::dm().Conexao, ConsultasCadastro::agentePorCodigo());
    // The code is bound as a number. Text that is not a whole number converts to 0 and is searched
    // as code 0.
    c.parametro(QStringLiteral("CODIGO"), codigo.toLongLong());
    c.abre();
    const bool achou = c.proximo();
    if (achou) {
        // The field is rewritten with the code as stored, along with the CPF and name.
        edCodigoAg->setText(c.texto(QStringLiteral("CODIGO")));
        edCPF->setText(c.texto(QStringLiteral("CPF")));
        edNome->setText(c.texto(QStringLiteral("NOME")));
    }
    // The query is closed before any message box is shown.
    c.fecha();
    if (!achou) {
        // A code that is not found is cleared too, so a bad code cannot stay in the record.
        edCodigoAg->clear();
        edCPF->clear();
        edNome->clear();
        Dialogo::atual().mensagem(QStringLiteral("Código do Agente Político não Encontrada!"), ATENCAO);
    }
}

void JanelaMandatos::saiDaUnidade()
{
    const QString codigo = edUnidade->text().trimmed();
    if (codigo.isEmpty()) {
        edNomeUnidade->clear();
        return;
    }
    Consulta c(Tdm::dm().Conexao, ConsultasCadastro::unidadePorCodigo());
    // The unit code is passed as trimmed text, not converted to a number as the agent code is.
    c.parametro(QStringLiteral("CODLO"), codigo);
    c.abre();
    const bool achou = c.proximo();
    if (achou) {
        edUnidade->setText(c.texto(QStringLiteral("CODLO")));
        edNomeUnidade->setText(c.texto(QStringLiteral("NOME")));
    }
    c.fecha();
    if (!achou) {
        edUnidade->clear();
        edNomeUnidade->clear();
        Dialogo::atual().mensagem(QStringLiteral("Unidade Orçamentária não Encontrada!"), ATENCAO);
    }
}

void JanelaMandatos::PesquisaAgente()
{
    TFrmPesqAgentePublico pesquisa(this);
    // Fields are filled only when the dialog is accepted with a current row. Cancelling, or
    // accepting with no row, clears any agent already chosen.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.Query1.linhaAtual() >= 0) {
        edCodigoAg->setText(pesquisa.Query1.texto(QStringLiteral("CODIGO")));
        edCPF->setText(pesquisa.Query1.texto(QStringLiteral("CPF")));
        edNome->setText(pesquisa.Query1.texto(QStringLiteral("NOME")));
    } else {
        edCodigoAg->clear();
        edCPF->clear();
        edNome->clear();
    }
    // Focus returns to the code field; leaving it later runs the typed-code lookup again on the
    // picked code.
    edCodigoAg->setFocus();
}

void JanelaMandatos::PesquisaUnidade()
{
    TFrmPesqUnidadeOrc pesquisa(this);
    // Same rule as for the agent: accepting with a row fills the code and name, and anything else
    // clears them.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.Query1.linhaAtual() >= 0) {
        edUnidade->setText(pesquisa.Query1.texto(QStringLiteral("CODLO")));
        edNomeUnidade->setText(pesquisa.Query1.texto(QStringLiteral("NOME")));
    } else {
        edUnidade->clear();
        edNomeUnidade->clear();
    }
    edUnidade->setFocus();
}

void JanelaMandatos::CadastrarTodas()
{
    // Works only while a record is being edited; otherwise the click does nothing.
    if (!editando())
        return;
    if (edCodigoAg->text().trimmed().isEmpty()) {
        Dialogo::atual().mensagem(QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada."),
                                  ATENCAO);
        return;
    }
    // The start date counts as empty when it holds no digit, such as a field of only slashes and
    // spaces.
    bool dataVazia = true;
    for (QChar c : edDtIni->text())
        dataVazia = dataVazia && !c.isDigit();
    if (dataVazia) {
        Dialogo::atual().mensagem(QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada."), ATENCAO);
        return;
    }
    const QString pergunta =
        ordenador() ? QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?")
                    : QStringLiteral("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?");
    if (!Dialogo::atual().pergunta(pergunta, ATENCAO))
        return;

    // The year is read from the first row of CADCLI. With no row it stays empty and is passed on
    // as is.
    Consulta exercicio(Tdm::dm().Conexao, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
    exercicio.abre();
    const QString ano = exercicio.proximo() ? exercicio.texto(0).trimmed() : QString();
    exercicio.fecha();
    ConjuntoDados unidades(QStringLiteral("cdsUnidades"), Tdm::dm().Conexao);
    // Loads the units of that year, searched by code with an empty text.
    ConsultasCadastro::pesquisaUnidades(unidades, ano, ConsultasCadastro::Opcao::Codigo, {});
    unidades.abre();
    if (unidades.vazio()) {
        Dialogo::atual().mensagem(QStringLiteral("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"), ATENCAO);
        return;
    }
    // The typed fields are written into the record first; if that fails, nothing is added.
    if (!gravaCampos())
        return;

    // The record being edited takes the first unit; every further unit gets
    // a new row with the same agent and dates. All go in one transaction.
    const bool novo = cds.estado() == ConjuntoDados::Estado::Inserindo || codigoAberto() <= 0;
    // Taken before the loop so they describe the edited record, not the rows inserted below.
    const int primeira = cds.linhaAtual();
    const QVariant agente = cds.valor(QStringLiteral("CODIGO_AG"));
    const QVariant inicio = cds.valor(QStringLiteral("DTINI"));
    const QVariant fim = cds.valor(QStringLiteral("DTFIM"));
    // With units A, B and C, row 0 puts A on the edited record, then B and C each get a new row
    // with the same agent and dates. Each row is posted before the single salva.
    for (unidades.primeiro(); !unidades.eof(); unidades.proximo()) {
        if (unidades.linhaAtual() > 0) {
            cds.insere();
            cds.defineValor(QStringLiteral("CODIGO_AG"), agente);
            cds.defineValor(QStringLiteral("DTINI"), inicio);
            cds.defineValor(QStringLiteral("DTFIM"), fim);
        }
        cds.defineValor(QStringLiteral("UNIDADE"), unidades.texto(QStringLiteral("CODLO")));
        cds.posta();
    }
    if (!salva()) {
        // If saving fails, the edited record is shown again and put back into edit mode, so the
        // user can correct it and retry.
        cds.posiciona(primeira);
        mostraCampos();
        cds.edita();
        return;
    }
    Dialogo::atual().mensagem(ordenador() ? QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!")
                                          : QStringLiteral("Gestores Cadastrados Com Sucesso!"),
                              ATENCAO);
    cds.posiciona(primeira);
    // A new record is found through codigoNovo and an existing one through its open code. The list
    // is reloaded before that record is reopened, so both show the saved rows.
    const qint64 codigo = novo ? codigoNovo() : codigoAberto();
    reabreLista();
    if (codigo >= 0)
        abreRegistro(codigo);
    modoConsulta();
}

bool JanelaMandatos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the agent or the unit for another control of the window; a
    // message box or another window taking the focus is not leaving it.
    if (evento->type() == QEvent::FocusOut && editando() && (objeto == edCodigoAg || objeto == edUnidade)) {
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            if (objeto == edCodigoAg)
                protege([this] { saiDoAgente(); });
            else
                protege([this] { saiDaUnidade(); });
        }
    }
    // The event is always passed on, so the field still loses focus normally.
    return JanelaCadastro::eventFilter(objeto, evento);
}
