#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// "Acerta Informações Gerais para Importação": moves one programme, action,
// budget unit, appropriation, application link or revenue appropriation to
// another send month. Each section has its identifier box, a reference box
// with the twelve months of the year, a lookup button (TfrmCosulta) and
// "Executar", which writes at once.
class TfrmAcerto : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAcerto(QWidget *dono = nullptr);
    ~TfrmAcerto() override;

    struct Secao
    {
        QString tipo; // the section of AcertoEnvio
        QLineEdit *edIdentificador;
        QComboBox *cboReferencia;
        QToolButton *btnConsulta;
        QPushButton *btnExecutar;
    };
    const QList<Secao> &secoes() const { return m_secoes; }
    const Secao *secao(const QString &tipo) const;

    void Executar(const QString &tipo);
    // Opens the lookup; returns whether a row was copied into the box.
    bool Consulta(const QString &tipo);

    QTabWidget *pcPaginas;
    QPushButton *btnVoltar;
    QPushButton *btnAjuda;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QList<Secao> m_secoes;
    QString m_ano;
    bool m_mostrada = false;
};
