#include "reports/ui/TFRMANEXO_EXTRA.h"

#include "reports/GeradorRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/SituacaoEmpenhos.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/JanelaAjuda.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFRMANEXO_EXTRA::TFRMANEXO_EXTRA(const ParametrosRelatorio &parametros, QWidget *dono)
    : QDialog(dono), m_parametros(parametros)
{
    setObjectName(QStringLiteral("FRMANEXO_EXTRA"));
    setWindowTitle(QStringLiteral("Relação de Empenhos - Liquidações - Pagamentos"));
    setModal(true);
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new QGroupBox(QStringLiteral("Escolha o Tipo dos Empenhos"), this);
    auto *pl = new QVBoxLayout(painel);
    rd = new QButtonGroup(this);
    rd->setObjectName(QStringLiteral("rd"));
    rdOrcamentarios = new QRadioButton(QStringLiteral("Orçamentários"), painel);
    rdExtra = new QRadioButton(QStringLiteral("Extra-Orçamentários"), painel);
    rdRestos = new QRadioButton(QStringLiteral("Restos a Pagar"), painel);
    int i = 0;
    for (QRadioButton *b : {rdOrcamentarios, rdExtra, rdRestos}) {
        rd->addButton(b, i++);
        pl->addWidget(b);
    }
    rdOrcamentarios->setChecked(true);
    raiz->addWidget(painel);

    BTNIMPRIME = new QPushButton(QStringLiteral("Imprimir"), this);
    BTNIMPRIME->setObjectName(QStringLiteral("BTNIMPRIME"));
    BTNIMPRIME->setDefault(true);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BTNIMPRIME);
    raiz->addLayout(botoes);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);

    connect(BTNIMPRIME, &QPushButton::clicked, this, [this] {
        try {
            BTNIMPRIMEClick();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    AjudaNoF1(this, QStringLiteral("TFRMANEXO_EXTRA"));
}

void TFRMANEXO_EXTRA::BTNIMPRIMEClick()
{
    const DefinicaoRelatorio *definicao = RegistroRelatorios::porNome(QStringLiteral("anexo-extra"));
    if (!definicao || !definicao->disponivel())
        return;
    ParametrosRelatorio p = m_parametros;
    const SituacaoEmpenhos::Tipo tipos[] = {SituacaoEmpenhos::Tipo::Orcamentarios, SituacaoEmpenhos::Tipo::Extra,
                                            SituacaoEmpenhos::Tipo::Restos};
    p.opcoes.insert(QStringLiteral("kind"), SituacaoEmpenhos::nomeDoTipo(tipos[qMax(0, rd->checkedId())]));
    Dialogo &dialogo = Dialogo::atual();
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor
        {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        std::unique_ptr<GeradorRelatorio> gerador = definicao->fabrica();
        const ResultadoRelatorio r = gerador->gera(Tdm::dm(), p, dialogo);
        if (r.recusado)
            return;
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        for (const Relatorio &relatorio : r.relatorios)
            dialogo.imprime(relatorio);
    }
    accept();
}
