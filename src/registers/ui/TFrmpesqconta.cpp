#include "registers/ui/TFrmpesqconta.h"

#include "registers/ArvoreVinculos.h"
#include "registers/FiltroContas.h"
#include "registers/ui/GradeConjunto.h"
#include "registers/ui/TFrmPesquisaVinculo.h"
#include "shell/Dialogo.h"
#include "shell/FuncoesJanela.h"
#include "shell/OrdenacaoConjunto.h"
#include "shell/Tdm.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString g_contaEscolhida;

bool ehEnter(const QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent *>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

}

QString TFrmpesqconta::contaEscolhida()
{
    return g_contaEscolhida;
}

void TFrmpesqconta::defineContaEscolhida(const QString &conta)
{
    g_contaEscolhida = conta;
}

TFrmpesqconta::TFrmpesqconta(QWidget *dono)
    : QDialog(dono),
      cdsLocDescon(QStringLiteral("cdsLocDescon"), Tdm::dm().Conexao, FiltroContas::comandoBase()),
      dsLocDescon(new OrdenacaoConjunto(cdsLocDescon, this)),
      grdContas(new QTableView(this)),
      edConta(new QLineEdit(this)),
      edRecurso(new QLineEdit(this)),
      edBanco(new QLineEdit(this)),
      lstTipo(new QListWidget(this)),
      edVingrupo(new QLineEdit(this)),
      edVinCodigo(new QLineEdit(this)),
      edBalco(new QLineEdit(this)),
      btnconsultaPre(new QToolButton(this)),
      LGRUPO(new QLabel(this)),
      LCODIGO(new QLabel(this)),
      btnProcurar(new QPushButton(QStringLiteral("&Procurar"), this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setWindowTitle(QStringLiteral("Pesquisa de contas"));
    setObjectName(QStringLiteral("Frmpesqconta"));
    cdsLocDescon.defineSomenteLeitura(true);
    const QList<std::pair<QObject *, const char *>> nomes{
        {grdContas, "grdContas"}, {edConta, "edConta"}, {edRecurso, "edRecurso"}, {edBanco, "edBanco"},
        {lstTipo, "lstTipo"}, {edVingrupo, "edVingrupo"}, {edVinCodigo, "edVinCodigo"}, {edBalco, "edBalco"},
        {btnconsultaPre, "btnconsultaPre"}, {LGRUPO, "LGRUPO"}, {LCODIGO, "LCODIGO"}, {btnProcurar, "btnProcurar"},
        {btnOk, "btnOk"}, {btnVoltar, "btnVoltar"}};
    for (const auto &[objeto, nome] : nomes)
        objeto->setObjectName(QLatin1String(nome));

    m_grade = new GradeConjunto(*grdContas, cdsLocDescon, dsLocDescon);
    m_grade->mostraCampos({QStringLiteral("BANCO"), QStringLiteral("CONTA"), QStringLiteral("RECUR"),
                           QStringLiteral("DEBIT"), QStringLiteral("CREDI"), QStringLiteral("SALDO"),
                           QStringLiteral("BALCO"), QStringLiteral("TIPO"), QStringLiteral("VINGRUPO"),
                           QStringLiteral("VINCODIGO")});
    for (const char *campo : {"DEBIT", "CREDI", "SALDO"})
        m_grade->formataValor(QLatin1String(campo));
    grdContas->horizontalHeader()->setSectionsClickable(true);
    grdContas->installEventFilter(this);

    for (const char *tipo : {"FM", "FO", "EI", "EF"}) {
        auto *item = new QListWidgetItem(QLatin1String(tipo), lstTipo);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lstTipo->setMaximumHeight(4 * lstTipo->fontMetrics().height() + 12);

    edBanco->setMaxLength(3);
    edVingrupo->setMaxLength(3);
    edVinCodigo->setMaxLength(3);
    edBalco->setMaxLength(6);
    for (QLineEdit *caixa : {edConta, edRecurso, edBanco, edVingrupo, edVinCodigo, edBalco})
        caixa->installEventFilter(this);
    btnconsultaPre->setText(QStringLiteral("..."));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));

    // Enter belongs to the box or the grid it is pressed in, never to a
    // default button of the window.
    for (QPushButton *botao : {btnProcurar, btnOk, btnVoltar})
        botao->setAutoDefault(false);

    auto *filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("N Conta"), this), 0, 0);
    filtros->addWidget(edConta, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Recurso"), this), 0, 1);
    filtros->addWidget(edRecurso, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("N Banco"), this), 0, 2);
    filtros->addWidget(edBanco, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Cod Patrim."), this), 0, 3);
    filtros->addWidget(edBalco, 1, 3);
    filtros->addWidget(lstTipo, 0, 4, 3, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Grupo"), this), 2, 0);
    auto *vinculo = new QHBoxLayout;
    vinculo->addWidget(edVingrupo);
    vinculo->addWidget(LGRUPO, 1);
    vinculo->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    vinculo->addWidget(edVinCodigo);
    vinculo->addWidget(LCODIGO, 1);
    vinculo->addWidget(btnconsultaPre);
    filtros->addLayout(vinculo, 2, 1, 1, 3);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnProcurar);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(grdContas, 1);
    layout->addLayout(botoes);
    resize(820, 520);

    connect(btnProcurar, &QPushButton::clicked, this, &TFrmpesqconta::Procurar);
    connect(btnOk, &QPushButton::clicked, this, &TFrmpesqconta::ok);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdContas, &QTableView::doubleClicked, this, &TFrmpesqconta::ok);
    connect(lstTipo, &QListWidget::itemChanged, this, &TFrmpesqconta::Procurar);
    connect(btnconsultaPre, &QToolButton::clicked, this, &TFrmpesqconta::consultaVinculos);
    connect(grdContas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPelaColuna(*dsLocDescon, coluna); });
}

// The grid goes before the dataset it shows.
TFrmpesqconta::~TFrmpesqconta()
{
    delete grdContas;
}

FiltroContas TFrmpesqconta::filtro() const
{
    FiltroContas f;
    f.conta = edConta->text();
    f.recurso = edRecurso->text();
    f.banco = edBanco->text();
    for (int i = 0; i < lstTipo->count(); ++i)
        if (lstTipo->item(i)->checkState() == Qt::Checked)
            f.tipos << lstTipo->item(i)->text();
    f.grupo = edVingrupo->text();
    f.codigo = edVinCodigo->text();
    f.patrimonio = edBalco->text();
    return f;
}

void TFrmpesqconta::showEvent(QShowEvent *evento)
{
    cdsLocDescon.defineComando(FiltroContas::comandoBase());
    abre();
    if (!g_contaEscolhida.isEmpty())
        cdsLocDescon.localiza(QStringLiteral("CONTA"), g_contaEscolhida);
    QDialog::showEvent(evento);
}

void TFrmpesqconta::Procurar()
{
    filtro().aplica(cdsLocDescon);
    abre();
}

// Opens the list as it was asked and orders it by RECUR from its first row.
void TFrmpesqconta::abre()
{
    cdsLocDescon.fecha();
    cdsLocDescon.abre();
    const int recur = cdsLocDescon.indiceCampo(QStringLiteral("RECUR"));
    if (recur >= 0)
        dsLocDescon->sort(recur, Qt::AscendingOrder);
    const int primeira = dsLocDescon->linhaDoConjunto(0);
    if (primeira >= 0)
        cdsLocDescon.posiciona(primeira);
}

void TFrmpesqconta::ok()
{
    g_contaEscolhida = cdsLocDescon.texto(QStringLiteral("CONTA"));
    accept();
}

bool TFrmpesqconta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (ehEnter(evento)) {
        if (objeto == grdContas)
            ok();
        else
            Procurar();
        return true;
    }
    // Leaving a box for another control of the window; a message box or
    // another window taking the focus is not leaving it.
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            if (objeto == edVingrupo)
                saiuDoGrupo();
            else if (objeto == edVinCodigo)
                saiuDoCodigo();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmpesqconta::saiuDoGrupo()
{
    const QString grupo = edVingrupo->text();
    if (grupo.isEmpty() || ArvoreVinculos::existeGrupo(Tdm::dm().Conexao, grupo))
        return;
    Dialogo::atual().mensagem(ArvoreVinculos::mensagemGrupoInexistente(grupo), QStringLiteral("Atenção"), Icone::Aviso);
    consultaVinculos();
}

void TFrmpesqconta::saiuDoCodigo()
{
    const QString grupo = edVingrupo->text();
    const QString codigo = edVinCodigo->text();
    if (codigo.isEmpty() || ArvoreVinculos::existeVinculo(Tdm::dm().Conexao, grupo, codigo))
        return;
    Dialogo::atual().mensagem(ArvoreVinculos::mensagemVinculoInexistente(grupo, codigo), QStringLiteral("Atenção"),
                              Icone::Aviso);
    consultaVinculos();
}

void TFrmpesqconta::consultaVinculos()
{
    TFrmPesquisaVinculo vinculos(this);
    if (vinculos.exec() != QDialog::Accepted)
        return;
    const ConjuntoDados &v = vinculos.cdsLocVinculo;
    edVingrupo->setText(v.texto(QStringLiteral("VINGRUPO")));
    edVinCodigo->setText(v.texto(QStringLiteral("VINCODIGO")));
    LGRUPO->setText(v.texto(QStringLiteral("VINGRUPONOME")));
    LCODIGO->setText(v.texto(QStringLiteral("VINCODIGONOME")));
}
