#include "registers/ui/TFrmRelacionarFonte.h"

#include "registers/Relacionamentos.h"
#include "registers/TabelaTribunal.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/TFLista.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/ui/JanelaAjuda.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString CAMPO = QStringLiteral("VINCODIGO_TCE");
}

TFrmRelacionarFonte::TFrmRelacionarFonte(QWidget *dono)
    : QDialog(dono),
      cdsFonte(QStringLiteral("cdsFonte"), Tdm::dm().Conexao, {}, QStringLiteral("VINCODIGO"),
               {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}),
      cdsXML(QStringLiteral("cdsXML")),
      pNome(new QLabel(QStringLiteral("  Relacionamento dos Vinculos de Aplicação com as Fontes de Recurso do TCE-PE"), this)),
      grdFonte(new QTableView(this)),
      lblTce(new QLabel(this)),
      btnSalvar(new QPushButton(QStringLiteral("&Salvar"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this)),
      btnAjuda(new QPushButton(QStringLiteral("Ajuda"), this))
{
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    setWindowTitle(QStringLiteral("Relacionamento dos Vinculos de Aplicação"));
    grdFonte->setObjectName(QStringLiteral("grdFonte"));
    lblTce->setObjectName(QStringLiteral("lblTce"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    pNome->setObjectName(QStringLiteral("pNome"));
    pNome->setStyleSheet(QStringLiteral("QLabel { background: #336273; color: white; font: bold 12pt; padding: 8px; }"));

    Relacionamentos::preparaFontes(cdsFonte);
    using C = GradeRelacionamento::Coluna;
    modelo = new GradeRelacionamento(cdsFonte,
                                     {C{QStringLiteral("CODIGO"), QStringLiteral("Vínculo"), false, false, 80},
                                      C{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false, false, 360},
                                      C{CAMPO, QStringLiteral("Fonte TCE [F2]"), true, false, 0}},
                                     this);
    modelo->errado = [this](int linha, const QString &campo) {
        if (campo != CAMPO || !m_tabelaCarregada)
            return false;
        const QString codigo = cdsFonte.data(cdsFonte.index(linha, cdsFonte.indiceCampo(CAMPO)), Qt::EditRole).toString();
        return TabelaTribunal::localiza(cdsXML, codigo) < 0;
    };
    modelo->recusado = [](const QString &m) { Tdm::dm().TrataErroBanco(m); };
    cdsFonte.erroEdicao = [](const ErroLumar &e) { Tdm::dm().TrataErroBanco(e.mensagem()); };
    modelo->liga(*grdFonte);
    grdFonte->installEventFilter(this);
    connect(grdFonte, &QTableView::clicked, this, [this] { atualizaBarra(); });

    auto *barra = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("TCE-PE: "), this);
    rotulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    barra->addWidget(rotulo);
    barra->addWidget(lblTce, 1);
    lblTce->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblTce->setMinimumHeight(lblTce->fontMetrics().height() + 8);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    for (QPushButton *b : {btnSalvar, btnVoltar, btnAjuda})
        b->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pNome);
    layout->addWidget(grdFonte, 1);
    layout->addLayout(barra);
    layout->addLayout(botoes);
    resize(720, 560);

    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnVoltar, &QPushButton::clicked, this, &TFrmRelacionarFonte::reject);
    connect(btnAjuda, &QPushButton::clicked, this, [] { AbreAjuda(Ajuda::topico(QStringLiteral("TFrmRelacionarFonte"))); });
}

TFrmRelacionarFonte::~TFrmRelacionarFonte() = default;

QString TFrmRelacionarFonte::textoBarra() const
{
    return lblTce->text();
}

void TFrmRelacionarFonte::carregaTabela()
{
    try {
        m_tabelaCarregada = TabelaTribunal::carregaSeExiste(cdsXML, QStringLiteral("01"));
    } catch (const ErroLumar &e) {
        m_tabelaCarregada = false;
        Dialogo::atual().mensagem(e.mensagem(), QStringLiteral("ATENÇÃO"), Icone::Aviso);
    }
    modelo->atualiza();
}

void TFrmRelacionarFonte::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        carregaTabela();
        cdsFonte.abre();
        if (!cdsFonte.vazio())
            grdFonte->setCurrentIndex(modelo->index(0, 2));
        atualizaBarra();
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
}

bool TFrmRelacionarFonte::Salvar()
{
    try {
        Relacionamentos::salva(cdsFonte);
    } catch (const EncerrarPrograma &) {
        throw;
    } catch (const ErroLumar &e) {
        // Nothing was written: the rows stay pending and the person reads why.
        Tdm::dm().TrataErroBanco(e.mensagem());
        return false;
    }
    Dialogo::atual().mensagem(Relacionamentos::mensagemSalvoFontes(), QStringLiteral("Atenção"), Icone::Informacao);
    return true;
}

void TFrmRelacionarFonte::F2()
{
    if (!cdsFonte.aberto() || cdsFonte.vazio())
        return;
    TFLista lista(this);
    lista.TipoLista = QStringLiteral("01");
    lista.pNome->setText(QStringLiteral("01 - Relação de Vinculos de Aplicação"));
    lista.lblStatus->setText(cdsFonte.texto(QStringLiteral("CODIGO")) + QStringLiteral(" - ")
                             + cdsFonte.texto(QStringLiteral("DESCRICAO")));
    if (lista.exec() != QDialog::Accepted || lista.codigo().isEmpty())
        return;
    carregaTabela();
    try {
        if (cdsFonte.estado() == ConjuntoDados::Estado::Navegando)
            cdsFonte.edita();
        cdsFonte.defineValor(CAMPO, lista.codigo());
        cdsFonte.posta();
    } catch (const ErroLumar &e) {
        cdsFonte.cancela();
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
    modelo->atualiza();
    atualizaBarra();
}

void TFrmRelacionarFonte::atualizaBarra()
{
    if (!m_tabelaCarregada)
        return;
    const QString codigo = cdsFonte.aberto() && !cdsFonte.vazio() ? cdsFonte.texto(CAMPO) : QString();
    lblTce->setText(TabelaTribunal::barra(cdsXML, codigo, false));
}

bool TFrmRelacionarFonte::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdFonte && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F2) {
            F2();
            return true;
        }
        if (tecla == Qt::Key_F1) {
            btnAjuda->click();
            return true;
        }
    }
    if (objeto == grdFonte && evento->type() == QEvent::KeyRelease)
        atualizaBarra();
    return QDialog::eventFilter(objeto, evento);
}

void TFrmRelacionarFonte::reject()
{
    cdsFonte.descarta();
    QDialog::reject();
}
