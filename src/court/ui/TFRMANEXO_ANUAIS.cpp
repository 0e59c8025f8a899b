/*
 * Builds the annual commitments window: a choice of commitment kind and an economic category mask
 * above the shared period and path, with a PlanilhaEmpenhosAnual as the workbook. The save path is
 * read from section TCEPE_2014 of an ini file in the system folder when the window opens, and
 * written back each time the window closes. The category field is the control that gets focus when
 * the workbook refuses its options.
 */
#include "court/ui/TFRMANEXO_ANUAIS.h"

#include "court/PlanilhasAnuais.h"
#include "shell/ArquivoIni.h"
#include "shell/Pastas.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/JanelaAjuda.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString SECAO = QStringLiteral("TCEPE_2014");
const QString CHAVE = QStringLiteral("CAMINHO_ANUAIS");
}

QString TFRMANEXO_ANUAIS::parametros()
{
    return ArquivoNaPasta(PastaSistema(QStringLiteral("D")), QStringLiteral("TCEPEPARAM.ini"));
}

TFRMANEXO_ANUAIS::TFRMANEXO_ANUAIS(QWidget *dono)
    : JanelaPlanilhaAnual(QStringLiteral("FRMANEXO_ANUAIS"), QStringLiteral("Empenhos/Liquidações/Pagamentos - Anual"),
                          QStringLiteral("Gerar Planilha"), dono)
{
    btnGerar->setObjectName(QStringLiteral("BTNIMPRIME"));
    auto *linha = new QHBoxLayout;
    auto *painel = new QGroupBox(QStringLiteral("Escolha o Tipo dos Empenhos"), this);
    auto *pl = new QVBoxLayout(painel);
    // The button ids are the list positions 0 to 3, which criaPlanilha casts straight to
    // SituacaoEmpenhos::Tipo, so itens must stay in that enum's order.
    rd = new QButtonGroup(this);
    rd->setObjectName(QStringLiteral("rd"));
    const QStringList itens{QStringLiteral("Todos"), QStringLiteral("Orçamentários"),
                            QStringLiteral("Extra-Orçamentários"), QStringLiteral("Restos a Pagar")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens.at(i), painel);
        rd->addButton(b, i);
        pl->addWidget(b);
    }
    rd->button(0)->setChecked(true);
    linha->addWidget(painel);

    auto *direita = new QVBoxLayout;
    auto *gCategoria = new QGroupBox(QStringLiteral(" Categoria Econômica "), this);
    auto *cl = new QHBoxLayout(gCategoria);
    editcategoria = new QLineEdit(gCategoria);
    editcategoria->setObjectName(QStringLiteral("editcategoria"));
    // Digits where typed, blanks (any digit) elsewhere.
    editcategoria->setInputMask(QStringLiteral("0.0.00.00.00; "));
    editcategoria->setFixedWidth(editcategoria->fontMetrics().horizontalAdvance(QStringLiteral("0.0.00.00.000")) + 16);
    cl->addWidget(editcategoria);
    cl->addStretch();
    direita->addWidget(gCategoria);
    Ajuda = new QLabel(QStringLiteral("Ajuda: deixe a categoria em branco para todas, ou digite só o começo "
                                      "(3.1.90 lista os elementos 3.1.90.xx.xx). A planilha .xlsx tem uma linha por "
                                      "movimento de cada empenho no período."),
                       this);
    Ajuda->setObjectName(QStringLiteral("Ajuda"));
    Ajuda->setWordWrap(true);
    Ajuda->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Ajuda->setMargin(6);
    direita->addWidget(Ajuda, 1);
    linha->addLayout(direita, 1);
    corpo()->addLayout(linha);

    try {
        // A failed read is reported and leaves the path field empty.
        edCaminho->setText(ArquivoIni(parametros()).valor(SECAO, CHAVE));
    } catch (const std::exception &e) {
        AppException(e);
    }
    AjudaNoF1(this, QStringLiteral("TFRMANEXO_ANUAIS"));
}

std::unique_ptr<PlanilhaAnual> TFRMANEXO_ANUAIS::criaPlanilha()
{
    auto p = std::make_unique<PlanilhaEmpenhosAnual>();
    p->tipo = SituacaoEmpenhos::Tipo(qMax(0, rd->checkedId()));
    // displayText keeps a blank wherever nothing was typed, the form categoria expects: typing
    // 3.1.90 gives "3.1.90.  .  ".
    p->categoria = editcategoria->displayText();
    return p;
}

QWidget *TFRMANEXO_ANUAIS::controleOpcoes()
{
    return editcategoria;
}

// Every real close (accept, reject or the window's close) passes through here, so the path is
// saved after any outcome, a cancel or a stopped run included. A write failure is reported, and
// the window still closes.
void TFRMANEXO_ANUAIS::done(int resultado)
{
    try {
        ArquivoIni ini(parametros());
        ini.defineValor(SECAO, CHAVE, edCaminho->text().trimmed());
        ini.grava();
    } catch (const std::exception &e) {
        AppException(e);
    }
    JanelaPlanilhaAnual::done(resultado);
}
