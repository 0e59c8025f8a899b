#include "registers/ui/TFSagreEntidade.h"

#include "registers/Relacionamentos.h"
#include "registers/ui/GradeRelacionamento.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/ui/JanelaAjuda.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString CAMPO = QStringLiteral("CODAUDESP");
}

TFSagreEntidade::TFSagreEntidade(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      cdsEntidade(QStringLiteral("cdsEntidade"), Tdm::dm().Conexao, {}, QStringLiteral("TABEMPRESA"),
                  {QStringLiteral("EMPRESA"), CAMPO}),
      pNome(new QLabel(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES"), this)),
      lblNota(new QLabel(this)),
      grdEntidade(new QTableView(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btnAjuda(new QPushButton(QStringLiteral("Ajuda"), this))
{
    setObjectName(QStringLiteral("FSagreEntidade"));
    setWindowTitle(QStringLiteral("Entidades VORA para Unidade Jurisdicionada do Sagres"));
    pNome->setObjectName(QStringLiteral("pNome"));
    lblNota->setObjectName(QStringLiteral("lblNota"));
    grdEntidade->setObjectName(QStringLiteral("grdEntidade"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    pNome->setStyleSheet(QStringLiteral("QLabel { background: #336273; color: white; font: bold 12pt; padding: 8px; }"));
    lblNota->setText(QStringLiteral("Ficam obrigados ao envio de remessa de dados e informações individualizados:\n\n"
                                    "    Prefeituras; \n    Câmaras municipais; \n"
                                    "    Entidades vinculadas ao regime próprio de previdência social – RPPS,\n\n"
                                    "As outras entidades devem usar o mesmo Código SAGRES da Prefeitura"));
    lblNota->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; border: 1px solid #C8C8A0; padding: 6px; }"));
    lblNota->setWordWrap(true);

    Relacionamentos::preparaEntidades(cdsEntidade);
    using C = GradeRelacionamento::Coluna;
    modelo = new GradeRelacionamento(cdsEntidade,
                                     {C{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), false, false, 70},
                                      C{QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"), false, false, 440},
                                      C{CAMPO, QStringLiteral("Código SAGRES"), true, false, 0}},
                                     this);
    modelo->errado = [this](int linha, const QString &campo) {
        return campo == CAMPO
            && cdsEntidade.data(cdsEntidade.index(linha, cdsEntidade.indiceCampo(CAMPO)), Qt::EditRole).toString().isEmpty();
    };
    modelo->valida = [](const QString &campo, const QVariant &valor) {
        return campo == CAMPO ? Relacionamentos::validaCodAudesp(valor.toString()) : QString();
    };
    modelo->recusado = [](const QString &m) { Dialogo::atual().mensagem(m, QStringLiteral("Atenção"), Icone::Aviso); };
    cdsEntidade.erroEdicao = [](const ErroLumar &e) { Tdm::dm().TrataErroBanco(e.mensagem()); };
    modelo->liga(*grdEntidade);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    btnOK->setAutoDefault(false);
    btnAjuda->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pNome);
    layout->addWidget(lblNota);
    layout->addWidget(grdEntidade, 1);
    layout->addLayout(botoes);
    resize(760, 520);

    connect(btnOK, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnAjuda, &QPushButton::clicked, this, [] { AbreAjuda(Ajuda::topico(QStringLiteral("TFSagreEntidade"))); });
}

TFSagreEntidade::~TFSagreEntidade() = default;

void TFSagreEntidade::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        cdsEntidade.abre();
        if (!cdsEntidade.vazio())
            grdEntidade->setCurrentIndex(modelo->index(0, 2));
    } catch (const ErroLumar &e) {
        Tdm::dm().TrataErroBanco(e.mensagem());
    }
}

bool TFSagreEntidade::Salvar()
{
    try {
        Relacionamentos::salvaEntidades(cdsEntidade);
    } catch (const EncerrarPrograma &) {
        throw;
    } catch (const ErroLumar &e) {
        // Everything was rolled back, the lock included; the rows stay pending.
        Dialogo::atual().mensagem(Relacionamentos::mensagemFalhaEntidades() + e.mensagem(), QStringLiteral("Atenção"),
                                  Icone::Erro);
        Tdm::dm().TrataErroBanco(e.mensagem());
        return false;
    }
    modelo->atualiza();
    Dialogo::atual().mensagem(Relacionamentos::mensagemSalvoEntidades(), QStringLiteral("Atenção"), Icone::Informacao);
    return true;
}

void TFSagreEntidade::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F1) {
        btnAjuda->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
