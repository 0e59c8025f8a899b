#include "sagres/ui/TfrmOpenDiretorio.h"

#include "shell/Dialogo.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget *pai, const QString &inicial)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    auto *raiz = new QVBoxLayout(this);

    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_modelo->setRootPath(QString());
    arvore = new QTreeView(this);
    arvore->setObjectName(QStringLiteral("arvore"));
    arvore->setModel(m_modelo);
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        arvore->hideColumn(c);
    arvore->setHeaderHidden(true);
    raiz->addWidget(arvore, 1);

    auto *botoes = new QHBoxLayout;
    btnNova = new QPushButton(QStringLiteral("Nova Pasta"), this);
    btnDeletar = new QPushButton(QStringLiteral("Deletar Pasta"), this);
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    for (QPushButton *b : {btnNova, btnDeletar, btnSelecionar, btnSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    barraStatus = new QLabel(this);
    barraStatus->setObjectName(QStringLiteral("barraStatus"));
    barraStatus->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    raiz->addWidget(barraStatus);

    connect(arvore->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaStatus(); });
    connect(btnNova, &QPushButton::clicked, this, [this] { novaPastaClick(); });
    connect(btnDeletar, &QPushButton::clicked, this, [this] { deletaPasta(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { selecionar(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    resize(420, 480);
    if (!inicial.isEmpty())
        selecionaPasta(inicial);
}

QString TfrmOpenDiretorio::pasta() const
{
    return barraStatus->text();
}

void TfrmOpenDiretorio::selecionaPasta(const QString &caminho)
{
    QString c = QDir::fromNativeSeparators(caminho);
    while (c.size() > 1 && c.endsWith(QLatin1Char('/')))
        c.chop(1);
    const QModelIndex i = m_modelo->index(c);
    if (i.isValid()) {
        arvore->setCurrentIndex(i);
        arvore->scrollTo(i);
    }
    atualizaStatus();
}

void TfrmOpenDiretorio::atualizaStatus()
{
    const QModelIndex i = arvore->currentIndex();
    QString p = i.isValid() ? QDir::toNativeSeparators(m_modelo->filePath(i)) : QString();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/')))
        p += QDir::separator();
    barraStatus->setText(p);
}

bool TfrmOpenDiretorio::criaPasta(const QString &nome)
{
    const QString base = pasta();
    if (base.isEmpty() || nome.trimmed().isEmpty())
        return false;
    const QString nova = QDir(base).filePath(nome.trimmed());
    if (QFileInfo::exists(nova)) {
        Dialogo::atual().mensagem(QStringLiteral("Diretório Já Existe!"), QStringLiteral("Atenção"), Icone::Aviso);
        return false;
    }
    if (!QDir().mkpath(nova))
        return false;
    selecionaPasta(nova);
    return true;
}

void TfrmOpenDiretorio::novaPastaClick()
{
    bool ok = false;
    const QString nome = QInputDialog::getText(this, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                               QLineEdit::Normal, QStringLiteral("Nova Pasta"), &ok);
    if (ok)
        criaPasta(nome);
}

bool TfrmOpenDiretorio::deletaPasta()
{
    const QModelIndex i = arvore->currentIndex();
    if (!i.isValid())
        return false;
    // QDir::rmdir removes an empty folder only: nothing inside is lost.
    const QString caminho = m_modelo->filePath(i);
    QDir pai = QFileInfo(caminho).dir();
    if (!pai.rmdir(QFileInfo(caminho).fileName()))
        return false;
    selecionaPasta(pai.path());
    return true;
}

void TfrmOpenDiretorio::selecionar()
{
    const QString p = pasta();
    if (p.isEmpty() || p == QLatin1String("\\") || !QFileInfo(p).isDir()) {
        Dialogo::atual().mensagem(QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"),
                                  QStringLiteral("Atenção"), Icone::Aviso);
        return;
    }
    accept();
}
