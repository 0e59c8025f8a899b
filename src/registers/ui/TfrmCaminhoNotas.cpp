/*
 * Edits the stored path of the program that opens generated files. Every show reloads the box from
 * CaminhoEditor::le(). Procurar lets the user pick a file starting from the current text, and puts
 * it in the box only when CaminhoEditor::validaPrograma returns no refusal. Salvar writes the
 * trimmed text through CaminhoEditor::grava and reports either success or the ErroLumar message;
 * neither outcome closes the dialog.
 */
#include "registers/ui/TfrmCaminhoNotas.h"

#include "registers/CaminhoEditor.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *dono)
    : QDialog(dono),
      edCaminho(new QLineEdit(this)),
      btnPasta(new QToolButton(this)),
      btnSalvar(new QPushButton(QStringLiteral("&Salvar"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"));
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnPasta->setText(QStringLiteral("..."));
    btnPasta->setToolTip(QStringLiteral("Procurar o programa"));
    btnSalvar->setAutoDefault(false);
    btnVoltar->setAutoDefault(false);

    auto *linha = new QHBoxLayout;
    linha->addWidget(edCaminho, 1);
    linha->addWidget(btnPasta);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Programa que abre os arquivos gerados (editor de texto):"), this));
    layout->addLayout(linha);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(620, 140);

    connect(btnPasta, &QToolButton::clicked, this, &TfrmCaminhoNotas::Procurar);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmCaminhoNotas::reject);
}

TfrmCaminhoNotas::~TfrmCaminhoNotas() = default;

void TfrmCaminhoNotas::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Runs on every show, not only the first, so text left unsaved when the dialog was last hidden
    // is replaced by the stored path.
    edCaminho->setText(CaminhoEditor::le());
}

void TfrmCaminhoNotas::Procurar()
{
#ifdef Q_OS_WIN
    const QString filtro = QStringLiteral("Aplicativos (*.exe)");
#else
    const QString filtro;
#endif
    const QString escolhido = QFileDialog::getOpenFileName(this, windowTitle(), edCaminho->text(), filtro);
    // An empty result means the file dialog was cancelled; the box keeps its text.
    if (escolhido.isEmpty())
        return;
    const QString recusa = CaminhoEditor::validaPrograma(escolhido);
    // A non-empty text is the reason for the refusal; it is shown as a warning and the box keeps
    // its old value.
    if (!recusa.isEmpty()) {
        Dialogo::atual().mensagem(recusa, QStringLiteral("Atenção"), Icone::Aviso);
        return;
    }
    edCaminho->setText(escolhido);
}

bool TfrmCaminhoNotas::Salvar()
{
    try {
        // Only paths picked through Procurar pass validaPrograma; typed text is only trimmed
        // before grava.
        CaminhoEditor::grava(edCaminho->text().trimmed());
    } catch (const ErroLumar &e) {
        Dialogo::atual().mensagem(e.mensagem(), QStringLiteral("Atenção"), Icone::Erro);
        return false;
    }
    Dialogo::atual().mensagem(CaminhoEditor::mensagemSalvo(), QStringLiteral("Atenção"), Icone::Informacao);
    // Returns whether grava succeeded; the dialog stays open in both cases.
    return true;
}
