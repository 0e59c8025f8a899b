#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

// "Selecione o Diretório": a folder tree with the selected folder in a
// status line (always ending with a separator). "Selecionar" accepts an
// existing folder, "Sair" rejects; "Nova Pasta" and "Deletar Pasta" create
// and remove folders under the selection.
//
//   TfrmOpenDiretorio escolha(this);
//   if (escolha.exec() == QDialog::Accepted) edCaminho->setText(escolha.pasta());
class TfrmOpenDiretorio : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget *pai = nullptr, const QString &inicial = {});

    // The selected folder, ending with a separator ("" when none).
    QString pasta() const;
    void selecionaPasta(const QString &caminho);

    // Creates `nome` (with its parents) under the selected folder; says
    // "Diretório Já Existe!" when it is there already.
    bool criaPasta(const QString &nome);
    // Removes the selected folder when it is empty.
    bool deletaPasta();
    // Accepts when the selected folder exists, else says why.
    void selecionar();

    QTreeView *arvore;
    QLabel *barraStatus;
    QPushButton *btnNova;
    QPushButton *btnDeletar;
    QPushButton *btnSelecionar;
    QPushButton *btnSair;

private:
    void novaPastaClick();
    void atualizaStatus();

    QFileSystemModel *m_modelo;
};
