#pragma once

#include "sagres/EstadoExecucao.h"
#include "shell/PacoteDados.h"

#include <QString>

class ConexaoFirebird;
class ConversaExportacao;
class Relatorio;

// The checks before an export run (steps 1 to 24), in their order: each one
// a function of its own that tells the person what is wrong and where it is
// corrected, and answers whether the run may go on. Together they build the
// run's state and load the court's code tables the generators look up.
class VerificacoesExportacao
{
public:
    VerificacoesExportacao(ConexaoFirebird &conexao, ConversaExportacao &conversa, const OpcoesExportacao &opcoes);

    // Every step in order; false when one stops the run. `conferencia`: a
    // check run, which goes on past a failed step from 9 on (the steps before
    // it give the period, the entity, the unit and the court's tables,
    // without which there is nothing to check) and does not write down the
    // folder and unit chosen.
    bool executa(bool conferencia = false);
    // The step that stopped a check run (0: none did).
    int passoQueParou() const { return m_passoQueParou; }
    // The last step that must pass for a check run to go on.
    static constexpr int ULTIMO_PASSO_ESSENCIAL = 8;

    // The run's state (complete once `executa` returned true).
    const EstadoExecucao &estado() const { return m_estado; }
    // The person's choices with the codes as accepted (trimmed).
    const OpcoesExportacao &opcoes() const { return m_opcoes; }
    // The court's tables of elements and of resources (step 8).
    const PacoteDados &elementos() const { return m_elementos; }
    const PacoteDados &fontes() const { return m_fontes; }

    // "Verificar Unidade Orçamentária": the list of step 9 printed, or a
    // message that there is nothing in it; asks nothing.
    void listaUnidadesRestos();

    // Title of the messages of the checks that stop the run.
    static const QString TITULO_INTERROMPIDO;

private:
    bool exercicio();              // 1
    bool exercicioValido();        // 3
    bool referenciaEscolhida();    // 2
    bool entidadeInformada();      // 4
    bool referenciaValida();       // 5
    bool competenciaAnual();       // 6
    bool caminhoEUnidade();        // 7
    bool tabelasTribunal();        // 8
    bool unidadesRestos();         // 9
    bool cadastros();              // 10
    bool pagamentosSemRateio();    // 11
    bool rateioDosEmpenhos();      // 12
    bool tipoEntidade();           // 13
    bool filtroEntidades();        // 14
    bool formatoEmpenho();         // 15
    bool chequesPorOrdem();        // 16
    bool lancamentosIniciais();    // 17
    bool diarioAtualizado();       // 18
    bool entidadesRelacionadas();  // 19
    bool ordenadores();            // 20
    bool restosNoExercicio();      // 21
    bool totaisConferem();         // 22 (warnings only)
    bool balancetes();             // 23
    bool contasDuplicadas();       // 24

    // The list of step 9; its number of rows.
    int unidadesRestosInexistentes(Relatorio &lista);

    QString texto(const QString &sql) const;
    bool existe(const QString &sql) const;
    QString filtroEmpresa(const QString &alias) const;

    ConexaoFirebird &m_conexao;
    ConversaExportacao &m_conversa;
    OpcoesExportacao m_opcoes;
    EstadoExecucao m_estado;
    QString m_ano;           // MEXER as read
    QString m_tipoEmpresa;   // TABEMPRESA.TIPO of the entity
    bool m_todasDaUnidade = false;
    bool m_conferencia = false;
    int m_passoQueParou = 0;
    QList<qint64> m_entidadesDaUnidade;
    PacoteDados m_elementos{QStringLiteral("cdsElemXML")};
    PacoteDados m_fontes{QStringLiteral("cdsXML_FONTE")};
};
