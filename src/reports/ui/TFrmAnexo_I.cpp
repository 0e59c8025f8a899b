#include "reports/ui/TFrmAnexo_I.h"

#include "reports/GeradorRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelatorioAnexoI.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmAnexo_I::TFrmAnexo_I(const ParametrosRelatorio &parametros, QWidget *dono)
    : QDialog(dono), m_parametros(parametros)
{
    setObjectName(QStringLiteral("FrmAnexo_I"));
    setWindowTitle(QStringLiteral("Anexo I - Balancete Financeiro"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    rd = new QGroupBox(QStringLiteral("Escolha o Tipo do Balancete"), this);
    rd->setObjectName(QStringLiteral("rd"));
    auto *opcoes = new QVBoxLayout(rd);
    itens = new QButtonGroup(this);
    const QStringList textos = RelatorioAnexoI::itensForma();
    for (int i = 0; i < textos.size(); ++i) {
        auto *b = new QRadioButton(textos.at(i), rd);
        b->setObjectName(QStringLiteral("rd%1").arg(i));
        itens->addButton(b, i);
        opcoes->addWidget(b);
    }
    // The first form is checked at start, so itemIndex() reflects a real choice from the outset.
    itens->button(0)->setChecked(true);
    layout->addWidget(rd);

    SpeedButton1 = new QLabel(QStringLiteral("Aguarde !!!"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    QFont fonte = SpeedButton1->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    SpeedButton1->setFont(fonte);
    SpeedButton1->setStyleSheet(QStringLiteral("color: #005f61;"));
    SpeedButton1->setVisible(false);
    layout->addWidget(SpeedButton1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnprint = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("Imprimir"), this);
    btnprint->setObjectName(QStringLiteral("btnprint"));
    btnSair = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnprint->setAutoDefault(false);
    btnSair->setAutoDefault(false);
    botoes->addWidget(btnprint);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    setMinimumWidth(360);

    // Errors from printing are reported here, and the dialog stays open after a failed run.
    connect(btnprint, &QPushButton::clicked, this, [this] {
        try {
            btnprintClick();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    AjudaNoF1(this, QStringLiteral("TfrmPE_ANEXOS"));
}

int TFrmAnexo_I::itemIndex() const
{
    // checkedId() is -1 when no button is checked, and that case reads as the first form, 0.
    return qMax(0, itens->checkedId());
}

void TFrmAnexo_I::setItemIndex(int indice)
{
    // An index with no button is ignored, and the current choice stays.
    if (QAbstractButton *b = itens->button(indice))
        b->setChecked(true);
}

void TFrmAnexo_I::btnprintClick()
{
    const DefinicaoRelatorio *definicao = RegistroRelatorios::porNome(QStringLiteral("anexo-i"));
    // With no definition, or one that is not available, nothing happens and no message is shown.
    if (!definicao || !definicao->disponivel())
        return;
    ParametrosRelatorio parametros = m_parametros;
    // Works on a copy, so m_parametros stays as passed in for later prints. value() yields an
    // empty string for an index past the end of nomesFormas.
    parametros.opcoes.insert(QStringLiteral("form"), RelatorioAnexoI::nomesFormas().value(itemIndex()));

    // Busy until the preview is closed; usable again whatever happens.
    struct Ocupado
    {
        TFrmAnexo_I *janela;
        explicit Ocupado(TFrmAnexo_I *j) : janela(j)
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            janela->btnprint->setEnabled(false);
            janela->rd->setEnabled(false);
            janela->SpeedButton1->setVisible(true);
            // Repaints now, because the long run below keeps the event loop from painting the
            // label and the disabled controls.
            janela->repaint();
        }
        // Runs on every exit from btnprintClick, including a refusal and an exception on its way
        // to the handler in the constructor's lambda.
        ~Ocupado()
        {
            QApplication::restoreOverrideCursor();
            janela->SpeedButton1->setVisible(false);
            janela->btnprint->setEnabled(true);
            janela->rd->setEnabled(true);
        }
    } ocupado(this);

    Dialogo &dialogo = Dialogo::atual();
    std::unique_ptr<GeradorRelatorio> gerador = definicao->fabrica();
    // The template file is set through a static call before gera runs.
    GeradorRelatorio::modelo(definicao->arquivoModelo());
    const ResultadoRelatorio r = gerador->gera(Tdm::dm(), parametros, dialogo);
    // A refused run prints nothing and skips conclui.
    if (r.recusado)
        return;
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
    // conclui runs only after every report has been handed to imprime.
    gerador->conclui(Tdm::dm(), parametros, dialogo);
}
