/*
 * The annex report list, with a period filter and a funding-link filter (group and code) above the
 * shared list. Leaving the start date, group or code runs checks from the event filter: the start
 * date can fill the end date, and an unknown group or code shows a message and opens the look-up
 * held in pesquisaVinculo. On a click, clicou sends the month, both dates and the non-empty
 * filters to montaParametros. It writes the resulting dates back into the edits, records their
 * texts for DTAINICIO/DTAFIM, and then refuses or launches the entry.
 */
#include "reports/ui/TfrmPE_ANEXOS.h"

#include "registers/ui/TFrmPesquisaVinculo.h"
#include "reports/PeriodoRelatorio.h"
#include "reports/VinculoRelatorio.h"
#include "shell/Ajuda.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A masked date edit, its width measured on a sample one character longer than the mask plus 16
// px.
QLineEdit *novaData(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

}

TfrmPE_ANEXOS::TfrmPE_ANEXOS(QWidget *pai) : JanelaListaRelatorios(ListaRelatorios::Anexos, QStringLiteral("ListView1"), pai)
{
    setObjectName(QStringLiteral("frmPE_ANEXOS"));
    setWindowTitle(QStringLiteral("Imprimir Relatórios [Anexos]"));

    auto *linha = new QHBoxLayout;
    linha->addWidget(grupoMes());

    auto *periodo = new QGroupBox(QStringLiteral(" Filtra por Período "), this);
    auto *pl = new QHBoxLayout(periodo);
    evDTINI = novaData(QStringLiteral("evDTINI"), periodo);
    evDTFIM = novaData(QStringLiteral("evDTFIM"), periodo);
    pl->addWidget(evDTINI);
    pl->addWidget(new QLabel(QStringLiteral("Até"), periodo));
    pl->addWidget(evDTFIM);
    linha->addWidget(periodo);

    auto *vinculo = new QGroupBox(QStringLiteral(" Vinc Receita/Despesa "), this);
    auto *vl = new QHBoxLayout(vinculo);
    vl->addWidget(new QLabel(QStringLiteral("Grupo"), vinculo));
    edVingrupo = new QLineEdit(vinculo);
    edVingrupo->setObjectName(QStringLiteral("edVingrupo"));
    // The group edit fits five digits, and the code edit below gets the same width.
    edVingrupo->setFixedWidth(edVingrupo->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    vl->addWidget(edVingrupo);
    vl->addWidget(new QLabel(QStringLiteral("Codigo"), vinculo));
    edVinCodigo = new QLineEdit(vinculo);
    edVinCodigo->setObjectName(QStringLiteral("edVinCodigo"));
    edVinCodigo->setFixedWidth(edVingrupo->width());
    vl->addWidget(edVinCodigo);
    btnconsultaPre = new QToolButton(vinculo);
    btnconsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    btnconsultaPre->setIcon(QIcon(Imagens::figura(Imagens::Pasta, 16)));
    vl->addWidget(btnconsultaPre);
    auto *nomes = new QVBoxLayout;
    LGRUPO = new QLabel(vinculo);
    LGRUPO->setObjectName(QStringLiteral("LGRUPO"));
    LCODIGO = new QLabel(vinculo);
    LCODIGO->setObjectName(QStringLiteral("LCODIGO"));
    LGRUPO->setMinimumWidth(220);
    nomes->addWidget(LGRUPO);
    nomes->addWidget(LCODIGO);
    vl->addLayout(nomes, 1);
    linha->addWidget(vinculo, 1);
    topo()->addLayout(linha);

    // The button calls through the std::function, so a look-up put in its place is the one used.
    pesquisaVinculo = [this] { abrePesquisaVinculo(); };
    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { pesquisaVinculo(); });
    // Enter in the start date moves the focus to the end date without any check of its own. The
    // check runs on focus-out.
    connect(evDTINI, &QLineEdit::returnPressed, evDTFIM, [this] { evDTFIM->setFocus(); });
    // Only these three edits are filtered, and only their focus-out is acted on.
    evDTINI->installEventFilter(this);
    edVingrupo->installEventFilter(this);
    edVinCodigo->installEventFilter(this);

    AjudaNoF1(this, QStringLiteral("TfrmPE_ANEXOS"));
}

QDate TfrmPE_ANEXOS::data(const QLineEdit *edit)
{
    // displayText keeps the mask's blanks, so an untouched edit reads "  /  /    ". That is not a
    // date and gives an invalid QDate.
    return QDate::fromString(edit->displayText(), QStringLiteral("dd/MM/yyyy"));
}

void TfrmPE_ANEXOS::defineData(QLineEdit *edit, const QDate &data)
{
    // An invalid date clears the edit instead of writing text.
    edit->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool TfrmPE_ANEXOS::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // Checks that read the database: an error goes to the exception window.
        try {
            if (objeto == evDTINI)
                saiDTINI();
            else if (objeto == edVingrupo)
                saiVingrupo();
            else if (objeto == edVinCodigo)
                saiVinCodigo();
        } catch (const std::exception &e) {
            AppException(e);
        }
    }
    return JanelaListaRelatorios::eventFilter(objeto, evento);
}

void TfrmPE_ANEXOS::saiDTINI()
{
    // Characters 3–4 are the month of "dd/MM/yyyy". If they are blank ("15/  /    "), nothing is
    // derived.
    if (evDTINI->displayText().mid(3, 2).trimmed().isEmpty())
        return;
    // PeriodoRelatorio derives the end from the start text and the exercise. An invalid result
    // leaves the end date as typed and the focus where it went.
    const QDate fim = PeriodoRelatorio::fimAoSairInicio(evDTINI->displayText(), exercicio());
    if (!fim.isValid())
        return;
    defineData(evDTFIM, fim);
    evDTFIM->setFocus();
}

void TfrmPE_ANEXOS::saiVingrupo()
{
    const QString grupo = edVingrupo->text();
    // An empty group is not checked. The filter is then simply not sent by clicou.
    if (grupo.isEmpty())
        return;
    // An unknown group shows a message and then opens the look-up so one can be picked.
    if (!VinculoRelatorio::existeGrupo(Tdm::dm().Conexao, grupo)) {
        Dialogo::atual().mensagem(VinculoRelatorio::mensagemGrupo(grupo), QStringLiteral("Atenção"));
        pesquisaVinculo();
    }
}

void TfrmPE_ANEXOS::saiVinCodigo()
{
    const QString codigo = edVinCodigo->text();
    if (codigo.isEmpty())
        return;
    const QString grupo = edVingrupo->text();
    // The code is checked against whatever group text is present, even an empty one.
    if (!VinculoRelatorio::existeCodigo(Tdm::dm().Conexao, grupo, codigo)) {
        Dialogo::atual().mensagem(VinculoRelatorio::mensagemCodigo(grupo, codigo), QStringLiteral("Atenção"));
        pesquisaVinculo();
    }
}

void TfrmPE_ANEXOS::abrePesquisaVinculo()
{
    TFrmPesquisaVinculo pesquisa(this);
    // Only an accepted look-up fills all four fields. The focus returns to the group edit either
    // way.
    if (pesquisa.exec() == QDialog::Accepted) {
        edVingrupo->setText(pesquisa.cdsLocVinculo.texto(QStringLiteral("VINGRUPO")));
        edVinCodigo->setText(pesquisa.cdsLocVinculo.texto(QStringLiteral("VINCODIGO")));
        LGRUPO->setText(pesquisa.cdsLocVinculo.texto(QStringLiteral("VINGRUPONOME")));
        LCODIGO->setText(pesquisa.cdsLocVinculo.texto(QStringLiteral("VINCODIGONOME")));
    }
    edVingrupo->setFocus();
}

QWidget *TfrmPE_ANEXOS::controleDoFoco(MontagemParametros::Foco foco)
{
    // Refusals about the start or end date put the focus on these edits. Any other focus is
    // resolved by the base class.
    if (foco == MontagemParametros::Foco::Inicio)
        return evDTINI;
    if (foco == MontagemParametros::Foco::Fim)
        return evDTFIM;
    return JanelaListaRelatorios::controleDoFoco(foco);
}

void TfrmPE_ANEXOS::clicou(const DefinicaoRelatorio &definicao, QTreeWidgetItem *item)
{
    QMap<QString, QString> opcoes;
    // The filters are sent only when filled, under the keys "vingrupo" and "vincodigo".
    if (!edVingrupo->text().isEmpty())
        opcoes.insert(QStringLiteral("vingrupo"), edVingrupo->text());
    if (!edVinCodigo->text().isEmpty())
        opcoes.insert(QStringLiteral("vincodigo"), edVinCodigo->text());
    const MontagemParametros m =
        montaParametros(definicao, {mes(), data(evDTINI), data(evDTFIM)}, [] { return exercicio(); }, opcoes);
    // The month writes its dates over the typed ones, even when the entry
    // then refuses; so does an end filled in.
    if (m.parametros.inicio.isValid()) {
        defineData(evDTINI, m.parametros.inicio);
        defineData(evDTFIM, m.parametros.fim);
        // The texts behind DTAINICIO/DTAFIM are recorded before the ok() check, so they reflect
        // this click even when it is refused.
        m_dtaInicio = PeriodoRelatorio::textoInicio(m.parametros.inicio);
        m_dtaFim = PeriodoRelatorio::textoData(m.parametros.fim);
    }
    if (!m.ok()) {
        recusa(m);
        return;
    }
    lanca(definicao, m.parametros, item);
}
