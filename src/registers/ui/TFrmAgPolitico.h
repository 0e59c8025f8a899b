#pragma once

#include "registers/ui/JanelaCadastroPessoa.h"
#include "shell/TEvCheckCPF.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Cadastro de Agente Político": the political agents (TCEPI_AGENTEPOLITICO)
// through the data module's cdsAGENTE. The registration date decides the
// month in which the export sends the agent. "&Ok" requires every field, in
// the order of the panel, and a CPF whose check digits are right.
class TFrmAgPolitico : public JanelaCadastroPessoa
{
    Q_OBJECT
public:
    explicit TFrmAgPolitico(QWidget *pai = nullptr);

    QLineEdit *edCodigo;
    QLineEdit *edData;
    QLabel *lblData;
    QLineEdit *edCPF;
    QLineEdit *edRG;
    QLineEdit *edOrgao;
    QLineEdit *edNome;
    QLineEdit *edMunicipio;
    QLineEdit *edUF;
    QLineEdit *edEmail;
    QComboBox *cboTipo;
    TEvCheckCPF EvCheckCPF;

    static QString mensagemCPFInvalido();

protected:
    QWidget *focoEdicao() override;
    bool valida() override;
    bool saiDoCampo(QWidget *controle) override;
    QStringList camposDoNovo() const override;
    void montaLista(bool porCodigo, const QString &texto) override;
    QString perguntaExclusao() const override;
    QString semRegistro() const override;

private:
    bool cpfValido();
};
