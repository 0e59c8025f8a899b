#include "reports/ui/JanelaTabelaRegional.h"

#include "reports/GeradorRelatorio.h"
#include "reports/RegistroRelatorios.h"
#include "reports/TabelasRegionais.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/Imagens.h"
#include "shell/ui/JanelaAjuda.h"
#include "shell/ui/ControlesJanela.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

JanelaTabelaRegional::JanelaTabelaRegional(const QString &nomeObjeto, const QString &legenda, const QString &titulo,
                                           const QString &relatorio, const ParametrosRelatorio &parametros,
                                           QWidget *dono)
    : QDialog(dono), m_relatorio(relatorio), m_parametros(parametros)
{
    setObjectName(nomeObjeto);
    setWindowTitle(legenda);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *faixa = FaixaTitulo(titulo, this);
    layout->addWidget(faixa);
    if (m_parametros.mes >= 1 && m_parametros.mes <= 12) {
        auto *mes = new QLabel(QStringLiteral("Mês de Referência: %1").arg(m_parametros.mes, 2, 10, QLatin1Char('0')),
                               this);
        mes->setObjectName(QStringLiteral("lblMes"));
        mes->setAlignment(Qt::AlignCenter);
        layout->addWidget(mes);
    }

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnImprimir = new QPushButton(Imagens::icone(Imagens::Relatorios), QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(Imagens::icone(Imagens::Sair), QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnImprimir, btnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    setMinimumWidth(440);

    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        try {
            Imprimir();
        } catch (const std::exception &e) {
            AppException(e);
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    AjudaNoF1(this, QLatin1Char('T') + nomeObjeto);
}

void JanelaTabelaRegional::Imprimir()
{
    const DefinicaoRelatorio *definicao = RegistroRelatorios::porNome(m_relatorio);
    if (!definicao || !definicao->disponivel())
        return;
    // Both buttons off until the preview is closed, whatever happens.
    struct Ocupado
    {
        JanelaTabelaRegional *janela;
        explicit Ocupado(JanelaTabelaRegional *j) : janela(j)
        {
            janela->btnImprimir->setEnabled(false);
            janela->btnFechar->setEnabled(false);
            janela->repaint();
        }
        ~Ocupado()
        {
            janela->btnImprimir->setEnabled(true);
            janela->btnFechar->setEnabled(true);
        }
    } ocupado(this);
    Dialogo &dialogo = Dialogo::atual();
    std::unique_ptr<GeradorRelatorio> gerador = definicao->fabrica();
    GeradorRelatorio::modelo(definicao->arquivoModelo());
    const ResultadoRelatorio r = gerador->gera(Tdm::dm(), m_parametros, dialogo);
    if (r.recusado)
        return;
    for (const Relatorio &relatorio : r.relatorios)
        dialogo.imprime(relatorio);
    gerador->conclui(Tdm::dm(), m_parametros, dialogo);
}
