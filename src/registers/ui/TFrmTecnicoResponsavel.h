#pragma once

#include "registers/ui/JanelaCadastroPessoa.h"
#include "shell/TEvCheckCPF.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Cadastro do Técnico Responsável pelo Envio": the technicians responsible
// for sending the data (TCEPI_RESPOSANVEL) through the data module's
// cdsRESPO. CPF, CNPJ, area code, telephones and postal code are kept as
// digits. "Desativar esse Responsável" stores 'N' in ATIVO when ticked and
// 'S' when cleared; a record whose box was never used keeps ATIVO as it was.
class TFrmTecnicoResponsavel : public JanelaCadastroPessoa
{
    Q_OBJECT
public:
    explicit TFrmTecnicoResponsavel(QWidget *pai = nullptr);

    QLineEdit *edCodigo;
    QLineEdit *edCPF;
    QLineEdit *edCRC;
    QLineEdit *edNome;
    QComboBox *cboTipo;
    QLineEdit *edRazao;
    QLineEdit *edCNPJ;
    QLineEdit *edDDD;
    QLineEdit *edFone;
    QLineEdit *edCelular;
    QLineEdit *edEmail;
    QLineEdit *edEndereco;
    QLineEdit *edNumero;
    QLineEdit *edComplemento;
    QLineEdit *edBairro;
    QLineEdit *edMunicipio;
    QLineEdit *edEstado;
    QLineEdit *edCEP;
    QCheckBox *chAtivo;
    TEvCheckCPF EvCheckCPF;

    static QString mensagemCPFInvalido();
    static QString mensagemCPFObrigatorio();

protected:
    QWidget *focoEdicao() override;
    bool valida() override;
    bool saiDoCampo(QWidget *controle) override;
    QStringList camposDoNovo() const override;
    void montaLista(bool porCodigo, const QString &texto) override;
    QString perguntaExclusao() const override;

private:
    bool cpfValido();
};
