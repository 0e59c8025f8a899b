/*
 * Builds a tabbed dialog from the section definitions in AcertoEnvio::secoes(). Sections that
 * share a page name go on one tab, each as a group box with an identifier box, a lookup button, a
 * reference combo and an Executar button, and each is recorded in m_secoes under its tipo. The
 * button lambdas capture only the tipo. Executar and Consulta then look up the widgets (secao) and
 * the definition (AcertoEnvio::secao) again from that tipo. On the first show the client year is
 * read and every reference combo is filled from AcertoEnvio::referencias with no item chosen.
 * Executar writes through AcertoEnvio::executa; Consulta copies a row picked in TfrmCosulta into
 * the identifier box.
 */
#include "registers/ui/TfrmAcerto.h"

#include "registers/AcertoEnvio.h"
#include "registers/ui/TfrmCosulta.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/ui/JanelaAjuda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmAcerto::TfrmAcerto(QWidget *dono)
    : QDialog(dono),
      pcPaginas(new QTabWidget(this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this)),
      btnAjuda(new QPushButton(QStringLiteral("Ajuda"), this))
{
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));
    pcPaginas->setObjectName(QStringLiteral("pcPaginas"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));

    // Maps a page name to its tab's layout, so later sections with the same pagina join the tab
    // the first one created; tabs appear in the order secoes() first names them.
    QHash<QString, QVBoxLayout *> paginas;
    for (const AcertoEnvio::Secao &s : AcertoEnvio::secoes()) {
        // A section with an empty page name gets no widgets and no entry in m_secoes, so
        // secao(tipo) finds nothing for it.
        if (s.pagina.isEmpty())
            continue;
        QVBoxLayout *pagina = paginas.value(s.pagina);
        if (!pagina) {
            auto *w = new QWidget;
            pagina = new QVBoxLayout(w);
            paginas.insert(s.pagina, pagina);
            pcPaginas->addTab(w, s.pagina);
        }
        auto *grupo = new QGroupBox(s.titulo);
        // Object names carry the tipo: for tipo T the widgets are grp_T, ed_T, cbo_T,
        // btnConsulta_T and btnExecutar_T.
        grupo->setObjectName(QStringLiteral("grp_") + s.tipo);
        auto *g = new QGridLayout(grupo);
        Secao secao{s.tipo, new QLineEdit(grupo), new QComboBox(grupo), new QToolButton(grupo),
                    new QPushButton(QStringLiteral("Executar"), grupo)};
        secao.edIdentificador->setObjectName(QStringLiteral("ed_") + s.tipo);
        secao.cboReferencia->setObjectName(QStringLiteral("cbo_") + s.tipo);
        secao.btnConsulta->setObjectName(QStringLiteral("btnConsulta_") + s.tipo);
        secao.btnExecutar->setObjectName(QStringLiteral("btnExecutar_") + s.tipo);
        secao.btnConsulta->setText(QStringLiteral("..."));
        secao.btnConsulta->setToolTip(s.tituloConsulta);
        // Off so the button does not become the dialog's default when focused, and Enter alone
        // does not fire a write.
        secao.btnExecutar->setAutoDefault(false);
        secao.cboReferencia->setMinimumContentsLength(8);
        g->addWidget(new QLabel(s.rotulo, grupo), 0, 0);
        g->addWidget(secao.edIdentificador, 1, 0);
        g->addWidget(secao.btnConsulta, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Referência:"), grupo), 0, 2);
        g->addWidget(secao.cboReferencia, 1, 2);
        g->addWidget(secao.btnExecutar, 1, 3);
        g->setColumnStretch(0, 1);
        pagina->addWidget(grupo);
        // Copied out of the loop's reference so each lambda keeps its own tipo by value.
        const QString tipo = s.tipo;
        connect(secao.btnExecutar, &QPushButton::clicked, this, [this, tipo] { Executar(tipo); });
        connect(secao.btnConsulta, &QToolButton::clicked, this, [this, tipo] { Consulta(tipo); });
        m_secoes << secao;
    }
    // The trailing stretch keeps the group boxes packed at the top of each tab instead of spread
    // over its height.
    for (QVBoxLayout *p : paginas)
        p->addStretch();

    btnVoltar->setAutoDefault(false);
    btnAjuda->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcPaginas, 1);
    layout->addLayout(botoes);
    resize(640, 460);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmAcerto::reject);
    // keyPressEvent routes F1 through this same button.
    connect(btnAjuda, &QPushButton::clicked, this, [] { AbreAjuda(Ajuda::topico(QStringLiteral("TfrmAcerto"))); });
}

TfrmAcerto::~TfrmAcerto() = default;

// Linear search over m_secoes. The pointer it returns stays valid because the list is only
// appended to in the constructor.
const TfrmAcerto::Secao *TfrmAcerto::secao(const QString &tipo) const
{
    for (const Secao &s : m_secoes)
        if (s.tipo == tipo)
            return &s;
    return nullptr;
}

void TfrmAcerto::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only the first show reads the database and refills the combos; later shows keep the user's
    // current choices.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // If reading the year fails, the error goes to TrataErroBanco, m_ano keeps its previous value,
    // and the combos are still filled from referencias of it.
    try {
        m_ano = AcertoEnvio::anoCliente(Tdm::dm().Conexao);
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
    const QStringList refs = AcertoEnvio::referencias(m_ano);
    for (const Secao &s : m_secoes) {
        s.cboReferencia->clear();
        s.cboReferencia->addItems(refs);
        // Index -1 leaves no month selected, so currentText() stays empty until the user picks
        // one.
        s.cboReferencia->setCurrentIndex(-1);
    }
}

void TfrmAcerto::Executar(const QString &tipo)
{
    const Secao *s = secao(tipo);
    const AcertoEnvio::Secao *definicao = AcertoEnvio::secao(tipo);
    // Both the widgets and the definition must exist for the tipo; otherwise the click does
    // nothing.
    if (!s || !definicao)
        return;
    // executa receives the raw texts plus the year and decides both the message shown and which
    // box should take focus.
    const AcertoEnvio::Resultado r = AcertoEnvio::executa(Tdm::dm().Conexao, *definicao, s->edIdentificador->text(),
                                                          s->cboReferencia->currentText(), m_ano);
    Dialogo::atual().mensagem(r.caixa);
    // Any Foco other than these two leaves focus where it is.
    if (r.foco == AcertoEnvio::Resultado::Foco::Referencia)
        s->cboReferencia->setFocus();
    else if (r.foco == AcertoEnvio::Resultado::Foco::Identificador)
        s->edIdentificador->setFocus();
}

bool TfrmAcerto::Consulta(const QString &tipo)
{
    const Secao *s = secao(tipo);
    const AcertoEnvio::Secao *definicao = AcertoEnvio::secao(tipo);
    if (!s || !definicao)
        return false;
    // Modal and on the stack: its cds is read after exec() returns and before the dialog is
    // destroyed.
    TfrmCosulta consulta(this);
    consulta.setWindowTitle(definicao->tituloConsulta);
    consulta.filtro = definicao->filtro;
    consulta.campo = definicao->campo;
    bool copiado = false;
    // Copies only when the lookup was accepted and its dataset is open with rows. The current row
    // of cds is the one the grid had selected, because TfrmCosulta positions it before accepting.
    if (consulta.exec() == QDialog::Accepted && consulta.cds.aberto() && !consulta.cds.vazio()) {
        s->edIdentificador->setText(consulta.cds.texto(definicao->colunaCopiada));
        copiado = true;
    }
    // Focus returns to the identifier box whether or not anything was copied.
    s->edIdentificador->setFocus();
    return copiado;
}

void TfrmAcerto::keyPressEvent(QKeyEvent *evento)
{
    // F1 acts like the help button; every other key keeps QDialog's handling, where Esc rejects.
    if (evento->key() == Qt::Key_F1) {
        btnAjuda->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
