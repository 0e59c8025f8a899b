#include "registers/ui/TfrmAcertaFornecedorPI.h"

#include "registers/AcertoEnvio.h"
#include "registers/ListasAcerto.h"
#include "registers/Relacionamentos.h"
#include "registers/ui/GradeRelacionamento.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/UsoConexao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The reference cell: a drop-down of the twelve references, free text allowed.
class DelegadoReferencia : public QStyledItemDelegate
{
public:
    DelegadoReferencia(const QStringList &referencias, QObject *pai) : QStyledItemDelegate(pai), m_referencias(referencias) {}
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *c = new QComboBox(pai);
        c->setEditable(true);
        c->addItems(m_referencias);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        m->setData(i, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList &m_referencias;
};

QGroupBox *caixa(const QString &titulo, QWidget *conteudo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QHBoxLayout(g);
    l->addWidget(conteudo);
    return g;
}

}

TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(QWidget *dono)
    : QDialog(dono),
      cdsFOR(QStringLiteral("cdsFOR"), Tdm::dm().Conexao, {}, QStringLiteral("SAGRES_FORNECEDOR"), {QStringLiteral("CPFCNPJ")}),
      cboAno(new QComboBox(this)),
      edCpfCnpj(new QLineEdit(this)),
      edNome(new QLineEdit(this)),
      btnFiltrar(new QPushButton(QStringLiteral("Filtrar"), this)),
      btnAlterarTodas(new QPushButton(QStringLiteral("Alterar Todas"), this)),
      grdFornecedor(new QTableView(this)),
      btnSalvar(new QPushButton(QStringLiteral("&Salvar"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setObjectName(QStringLiteral("frmAcertaFornecedorPI"));
    setWindowTitle(QStringLiteral("Acertar Referência de Envio do Fornecedor"));
    const QList<std::pair<QObject *, const char *>> nomes{
        {cboAno, "cboAno"}, {edCpfCnpj, "edCpfCnpj"}, {edNome, "edNome"}, {btnFiltrar, "btnFiltrar"},
        {btnAlterarTodas, "btnAlterarTodas"}, {grdFornecedor, "grdFornecedor"}, {btnSalvar, "btnSalvar"},
        {btnVoltar, "btnVoltar"}};
    for (const auto &[o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    UsoConexao::desconectaSeLivre(Tdm::dm().Conexao);

    cdsFOR.defineCampos({{QStringLiteral("REF"), TipoCampo::Texto, 10, true},
                         {QStringLiteral("CPFCNPJ"), TipoCampo::Texto, 20, false, true},
                         {QStringLiteral("NOME"), TipoCampo::Texto, 80},
                         {QStringLiteral("CIDADE"), TipoCampo::Texto, 80}});
    using C = GradeRelacionamento::Coluna;
    modelo = new GradeRelacionamento(cdsFOR,
                                     {C{QStringLiteral("REF"), QStringLiteral("REF"), true, false, 90},
                                      C{QStringLiteral("CPFCNPJ"), QStringLiteral("CPFCNPJ"), true, false, 150},
                                      C{QStringLiteral("NOME"), QStringLiteral("NOME"), true, false, 380},
                                      C{QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), false, false, 0}},
                                     this);
    modelo->recusado = [](const QString &m) { Tdm::dm().TrataErroBanco(m); };
    cdsFOR.erroEdicao = [](const ErroLumar &e) { Tdm::dm().TrataErroBanco(e.mensagem()); };
    modelo->liga(*grdFornecedor);
    grdFornecedor->setItemDelegateForColumn(0, new DelegadoReferencia(m_referencias, this));

    for (QLineEdit *e : {edCpfCnpj, edNome})
        e->installEventFilter(this);
    for (QPushButton *b : {btnFiltrar, btnAlterarTodas, btnSalvar, btnVoltar})
        b->setAutoDefault(false);

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(caixa(QStringLiteral(" CPF/CNPJ (só os números) "), edCpfCnpj, this));
    filtros->addWidget(caixa(QStringLiteral(" Nome do Fornecedor "), edNome, this), 1);
    filtros->addWidget(btnFiltrar);
    auto *referencia = new QHBoxLayout;
    referencia->addWidget(new QLabel(QStringLiteral("Referência:"), this));
    referencia->addWidget(cboAno);
    referencia->addWidget(btnAlterarTodas);
    referencia->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addLayout(referencia);
    layout->addWidget(grdFornecedor, 1);
    layout->addLayout(botoes);
    resize(860, 560);

    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::Filtrar);
    connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::AlterarTodas);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::reject);
}

TfrmAcertaFornecedorPI::~TfrmAcertaFornecedorPI() = default;

void TfrmAcertaFornecedorPI::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        m_referencias = AcertoEnvio::referencias(AcertoEnvio::anoCliente(Tdm::dm().Conexao));
        cboAno->clear();
        cboAno->addItems(m_referencias);
        cboAno->setCurrentIndex(-1);
        ListasAcerto::fornecedores(cdsFOR);
        cdsFOR.abre();
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
}

void TfrmAcertaFornecedorPI::Filtrar()
{
    try {
        cdsFOR.fecha();
        ListasAcerto::filtraFornecedores(cdsFOR, edCpfCnpj->text(), edNome->text());
        cdsFOR.abre();
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
}

void TfrmAcertaFornecedorPI::AlterarTodas()
{
    const QString ref = cboAno->currentText();
    if (ref.trimmed().isEmpty()) {
        Dialogo::atual().mensagem(ListasAcerto::mensagemReferencia(), QStringLiteral("Atenção"), Icone::Aviso);
        cboAno->setFocus();
        return;
    }
    if (!cdsFOR.aberto())
        return;
    DefineEmTodas(cdsFOR, QStringLiteral("REF"), ref);
    modelo->atualiza();
}

bool TfrmAcertaFornecedorPI::Salvar()
{
    return SalvaAcerto(cdsFOR);
}

bool TfrmAcertaFornecedorPI::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == edCpfCnpj || objeto == edNome) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Filtrar();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmAcertaFornecedorPI::reject()
{
    cdsFOR.descarta();
    QDialog::reject();
}
