/*
 * Drives the register windows for political agents, the responsible technician, and authorisers
 * and managers per budget unit, together with their lookup dialogs, through their widgets against
 * a seeded test database. initTestCase seeds five units of PODER 02, each with one expense sheet,
 * and one unit of PODER 99. Before each test, init resets the four TCEPI tables to agents 1 and 2
 * and creates a new DialogoGravador. Its textos() and registros hold the messages the test caused,
 * and its respostas answer the questions. Results are read back with SQL through the test system.
 */
#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "registers/ui/TFrmAgPolitico.h"
#include "registers/ui/TFrmAgPoliticoGestorUnidade.h"
#include "registers/ui/TFrmAgPoliticoOrdenador.h"
#include "registers/ui/TFrmPesqAgentePublico.h"
#include "registers/ui/TFrmPesqUnidadeOrc.h"
#include "registers/ui/TFrmTecnicoResponsavel.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"
#include "app/ui/TFrmPrincipalPE2015.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Two CPFs the windows accept. Changing the last digit of either one (…-26, …-36) makes it
// invalid, as cpfAoSair expects.
const QString CPF_VALIDO = QStringLiteral("529.982.247-25");
const QString CPF_VALIDO2 = QStringLiteral("111.444.777-35");

// Answers the modal window of that class once it is up (a backdrop may come first).
template<typename Janela>
void quandoAbrir(std::function<void(Janela &)> acao, int tentativas = 100)
{
    // Polls every 20 ms on the event loop until the active modal widget is a Janela, then runs
    // acao on it. Each retry schedules a new shot with one try fewer, and after 100 tries QVERIFY
    // records a failure. The test calls it before the click that opens the window, because that
    // click returns only after the window has been answered.
    QTimer::singleShot(20, [acao, tentativas] {
        auto *janela = qobject_cast<Janela *>(QApplication::activeModalWidget());
        if (!janela) {
            QVERIFY(tentativas > 0);
            quandoAbrir<Janela>(acao, tentativas - 1);
            return;
        }
        acao(*janela);
    });
}

template<typename Janela>
void mostra(Janela &j)
{
    j.show();
    j.activateWindow();
    // The window must be shown and active so that focus checks and simulated keys reach it.
    QVERIFY(QTest::qWaitForWindowActive(&j));
}

// Fills every required agent field with accepted values. The date 15/01/2015 is stored as
// 2015-01-15, and type index 0 is stored as TIPO 1.
void preencheAgente(TFrmAgPolitico &j, const QString &nome)
{
    j.edData->setText(QStringLiteral("15/01/2015"));
    j.edCPF->setText(CPF_VALIDO);
    j.edRG->setText(QStringLiteral("1234567"));
    j.edOrgao->setText(QStringLiteral("SDS PE"));
    j.edNome->setText(nome);
    j.edMunicipio->setText(QStringLiteral("SERRA TALHADA"));
    j.edUF->setText(QStringLiteral("PE"));
    j.edEmail->setText(QStringLiteral("agente@serra.pe.gov.br"));
    j.cboTipo->setCurrentIndex(0);
}

// Browse mode: fields and Ok/Cancelar off, the commands on; edit mode the reverse.
void confereModo(const JanelaCadastro &j, QWidget *campo, bool edicao)
{
    // One data field is checked as representative of the whole panel.
    QCOMPARE(campo->isEnabled(), edicao);
    QCOMPARE(j.btnOK->isEnabled(), edicao);
    QCOMPARE(j.btncancelar->isEnabled(), edicao);
    QCOMPARE(j.btnInserir->isEnabled(), !edicao);
    QCOMPARE(j.btnAlterar->isEnabled(), !edicao);
    QCOMPARE(j.btnVoltar->isEnabled(), !edicao);
    QCOMPARE(j.btnProximo->isEnabled(), !edicao);
}

// A constraint of the test that makes the database refuse some rows, dropped at the end.
struct Recusa
{
    // Adds a CHECK constraint named CK_RECUSA through the shared Tdm connection, and the
    // destructor drops it. A Recusa declared in a block therefore ends the refusal at the block's
    // closing brace. Because the name is fixed, only one can exist per table at a time.
    Recusa(const QString &nomeTabela, const QString &condicao) : tabela(nomeTabela)
    {
        Tdm::dm().Conexao.executa(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT CK_RECUSA CHECK (%2)").arg(tabela, condicao));
    }
    ~Recusa() { Tdm::dm().Conexao.executa(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT CK_RECUSA").arg(tabela)); }
    QString tabela;
};

}

class TesteCadastros : public QObject
{
    Q_OBJECT

    std::unique_ptr<SistemaContabilTeste> m_sistema;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<DialogoGravador> m_dialogo;

    QString valor(const QString &sql) const { return m_sistema->valor(sql); }
    // Every row of a table, in code order, one text per row.
    QStringList tabela(const QString &nome) const
    {
        QStringList r;
        for (const QVariant &v : m_sistema->coluna(QStringLiteral(
                 "SELECT CODIGO || '|' || COALESCE(CAST(CODIGO_AG AS VARCHAR(10)), '') || '|' || COALESCE(UNIDADE, '') || "
                 "'|' || COALESCE(CAST(DTINI AS VARCHAR(10)), '') || '|' || COALESCE(CAST(DTFIM AS VARCHAR(10)), '') "
                 "FROM %1 ORDER BY CODIGO")
                                                       .arg(nome)))
            r << v.toString();
        return r;
    }

private slots:
    void initTestCase()
    {
        qunsetenv("APPDATA");
        m_sistema = std::make_unique<SistemaContabilTeste>();
        DefinePastaPrograma(m_sistema->programa());
        m_dm = std::make_unique<Tdm>();
        m_dm->DataModuleCreate();
        QString unidades;
        // Units 0201001 to 0205001 are named SECRETARIA 1 to 5, and each has expense sheet 1 to 5
        // of entity 1. The code is "020" + u + "001", so u = 3 gives 0203001.
        for (int u = 1; u <= 5; ++u)
            unidades += QStringLiteral("INSERT INTO TABUNIDADE (CODLO, PODER, NOME) VALUES ('%2', '02', 'SECRETARIA %1');\n"
                                       "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (%1, 1, '%2', 'N');\n")
                            .arg(u)
                            .arg(QStringLiteral("020") + QString::number(u) + QStringLiteral("001"));
        // A unit of PODER 99 with no sheet. The lookups and the all-units button must never offer
        // it.
        unidades += QStringLiteral("INSERT INTO TABUNIDADE (CODLO, PODER, NOME) VALUES ('9901001', '99', 'INTRA');\n");
        m_sistema->executa(unidades);
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        m_sistema.reset();
    }

    void init()
    {
        // Authorisers, managers and technicians are deleted before the agents, because an
        // authoriser referencing an agent blocks its deletion (see agenteExcluir). Agent 1 has
        // TIPO 1, which is shown as PREFEITO, and agent 2 has TIPO 5.
        m_sistema->executa(QStringLiteral(
            "DELETE FROM TCEPI_ORDENADOR;\nDELETE FROM TCEPI_GESTOR;\nDELETE FROM TCEPI_RESPOSANVEL;\n"
            "DELETE FROM TCEPI_AGENTEPOLITICO;\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) "
            "VALUES (1, '529.982.247-25', 'JOÃO DA SILVA', '1', '2015-01-02');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) "
            "VALUES (2, '111.444.777-35', 'MARIA SOUZA', '5', '2015-01-02');\n"));
        // A new recorder for each test, so textos() starts empty.
        m_dialogo = std::make_unique<DialogoGravador>();
    }

    void cleanup() { m_dialogo.reset(); }

    // Insert, fill in, Ok: the row is written with the code the database
    // gives it, the record shown under that code and the list reopened.
    void agenteNovo()
    {
        TFrmAgPolitico j;
        mostra(j);
        QCOMPARE(j.windowTitle(), QStringLiteral("Cadastro de Agente Político"));
        QCOMPARE(j.PageControl->tabText(0), QStringLiteral(" Cadastro "));
        QCOMPARE(j.PageControl->tabText(1), QStringLiteral(" Visualizar "));
        QCOMPARE(j.lblTotal->text(), QStringLiteral(".: 2 Registros encontrados."));
        confereModo(j, j.edNome, false);

        j.btnInserir->click();
        confereModo(j, j.edNome, true);
        // After Inserir the focus goes to the date, the first field of the panel.
        QCOMPARE(j.focusWidget(), j.edData);
        preencheAgente(j, QStringLiteral("PEDRO NOVO"));
        j.btnOK->click();
        QCOMPARE(m_dialogo->textos(), QStringList());
        confereModo(j, j.edNome, false);
        // The database gave code 3, after the seeded 1 and 2, and stored 15/01/2015 as 2015-01-15.
        QCOMPARE(valor(QStringLiteral("SELECT CODIGO || ' ' || CPF || ' ' || DATA || ' ' || TIPO || ' ' || EMAIL "
                                      "FROM TCEPI_AGENTEPOLITICO WHERE NOME = 'PEDRO NOVO'")),
                 QStringLiteral("3 529.982.247-25 2015-01-15 1 agente@serra.pe.gov.br"));
        QCOMPARE(j.edCodigo->text(), QStringLiteral("3"));
        QCOMPARE(j.lblTotal->text(), QStringLiteral(".: 3 Registros encontrados."));

        // Alterar then Ok writes the change to the same row.
        j.btnAlterar->click();
        j.edNome->setText(QStringLiteral("PEDRO ALTERADO"));
        j.btnOK->click();
        QCOMPARE(valor(QStringLiteral("SELECT NOME FROM TCEPI_AGENTEPOLITICO WHERE CODIGO = 3")),
                 QStringLiteral("PEDRO ALTERADO"));
        // Still three rows, because Alterar updated row 3 instead of inserting a new one.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), QStringLiteral("3"));
    }

    // "&Ok" requires every field in the panel's order, each with its
    // message and the focus on it; a wrong CPF is refused too. Nothing is written.
    void agenteObrigatorios_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // Builds the standard required-field message from a field caption.
        const auto obrigatorio = [](const char *c) {
            return QStringLiteral("Campo \"") + QString::fromUtf8(c) + QStringLiteral("\" de Preenchimento Obrigatório");
        };
        QTest::newRow("data") << "edData" << obrigatorio("Data de Cadastro");
        QTest::newRow("cpf") << "edCPF" << obrigatorio("CPF do Agente");
        QTest::newRow("rg") << "edRG" << obrigatorio("RG do Agente");
        QTest::newRow("orgao") << "edOrgao" << obrigatorio("Orgão Expedidor");
        QTest::newRow("nome") << "edNome" << obrigatorio("Nome do Agente");
        QTest::newRow("cidade") << "edMunicipio" << obrigatorio("Cidade");
        QTest::newRow("uf") << "edUF" << obrigatorio("UF");
        QTest::newRow("email") << "edEmail" << obrigatorio("e-mail");
        QTest::newRow("tipo") << "cboTipo" << obrigatorio("Tipo de Agente Político");
        // A "name=value" row sets that field to a wrong value instead of blanking it.
        QTest::newRow("cpf errado") << "edCPF=529.982.247-26" << QStringLiteral("CPF do Agente Político Inválido!");
        QTest::newRow("data errada") << "edData=31/02/2015" << QStringLiteral("Data inválida, favor redigitá-la.");
    }
    void agenteObrigatorios()
    {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        TFrmAgPolitico j;
        mostra(j);
        j.btnInserir->click();
        preencheAgente(j, QStringLiteral("PEDRO NOVO"));
        const QString nome = campo.section(u'=', 0, 0);
        QWidget *controle = j.findChild<QWidget *>(nome);
        QVERIFY(controle);
        // Text boxes get the part after '=', which is empty when there is none. The type combo,
        // the only other control, is cleared with index -1.
        if (auto *caixa = qobject_cast<QLineEdit *>(controle))
            caixa->setText(campo.section(u'=', 1));
        else
            j.cboTipo->setCurrentIndex(-1);
        j.btnOK->click();
        // Exactly one message, the focus on the offending control, Ok still enabled, and only the
        // two seeded agents in the table.
        QCOMPARE(m_dialogo->textos(), QStringList{mensagem});
        QCOMPARE(j.focusWidget(), controle);
        QVERIFY(j.btnOK->isEnabled());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), QStringLiteral("2"));
    }

    // Leaving the CPF with Enter checks its digits: a wrong one keeps the
    // focus there with the window's message; a right or empty one moves on.
    void cpfAoSair_data()
    {
        QTest::addColumn<bool>("tecnico");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("agent wrong") << false << QStringLiteral("529.982.247-26") << TFrmAgPolitico::mensagemCPFInvalido();
        QTest::newRow("agent equal digits") << false << QStringLiteral("111.111.111-11")
                                            << TFrmAgPolitico::mensagemCPFInvalido();
        QTest::newRow("agent right") << false << CPF_VALIDO << QString();
        QTest::newRow("agent empty") << false << QString() << QString();
        QTest::newRow("technician wrong") << true << QStringLiteral("111.444.777-36")
                                          << TFrmTecnicoResponsavel::mensagemCPFInvalido();
        QTest::newRow("technician right") << true << CPF_VALIDO2 << QString();
    }
    void cpfAoSair()
    {
        QFETCH(bool, tecnico);
        QFETCH(QString, cpf);
        QFETCH(QString, mensagem);
        // Both windows are used through JanelaCadastroPessoa, and their CPF box is found by its
        // object name edCPF.
        std::unique_ptr<JanelaCadastroPessoa> j;
        if (tecnico)
            j = std::make_unique<TFrmTecnicoResponsavel>();
        else
            j = std::make_unique<TFrmAgPolitico>();
        mostra(*j);
        j->btnInserir->click();
        auto *edCPF = j->findChild<QLineEdit *>(QStringLiteral("edCPF"));
        edCPF->setFocus();
        edCPF->setText(cpf);
        // Return in the CPF box runs the same check as leaving the field.
        QTest::keyClick(edCPF, Qt::Key_Return);
        QCOMPARE(m_dialogo->textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The focus stays on the CPF box only when a message was shown.
        QCOMPARE(j->focusWidget() == edCPF, !mensagem.isEmpty());
    }

    // A row the database refuses: the table stays exactly as it was, the
    // message is shown once, the row stays pending and the window in edit
    // mode; corrected, "&Ok" writes it.
    void agenteRecusado()
    {
        // The constraint refuses any agent named RECUSADO.
        Recusa recusa(QStringLiteral("TCEPI_AGENTEPOLITICO"), QStringLiteral("NOME <> 'RECUSADO'"));
        const QVariantList antes = m_sistema->coluna(QStringLiteral("SELECT CODIGO || NOME FROM TCEPI_AGENTEPOLITICO"));
        TFrmAgPolitico j;
        mostra(j);
        j.btnInserir->click();
        preencheAgente(j, QStringLiteral("RECUSADO"));
        j.btnOK->click();
        QCOMPARE(m_dialogo->textos().size(), 1);
        // The single message starts with "Ocorreram Problemas..." and a carriage return, and then
        // carries the database's text, which names CK_RECUSA.
        QVERIFY(m_dialogo->textos().first().startsWith(QStringLiteral("Ocorreram Problemas...\r")));
        QVERIFY(m_dialogo->textos().first().contains(QStringLiteral("CK_RECUSA")));
        QCOMPARE(m_sistema->coluna(QStringLiteral("SELECT CODIGO || NOME FROM TCEPI_AGENTEPOLITICO")), antes);
        // The refused insert stays pending in j.cds and the window stays in edit mode, so
        // correcting the name and pressing Ok writes that same row.
        QCOMPARE(j.cds.alteracoesPendentes(), 1);
        confereModo(j, j.edNome, true);

        j.edNome->setText(QStringLiteral("ACEITO"));
        j.btnOK->click();
        // Still one message in total, because the accepted save shows none.
        QCOMPARE(m_dialogo->textos().size(), 1);
        QCOMPARE(j.cds.alteracoesPendentes(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO WHERE NOME = 'ACEITO'")), QStringLiteral("1"));
        confereModo(j, j.edNome, false);
    }

    // "&Cancelar" drops the new row; nothing is written.
    void cancelar()
    {
        TFrmAgPolitico j;
        mostra(j);
        j.btnInserir->click();
        preencheAgente(j, QStringLiteral("PEDRO NOVO"));
        j.btncancelar->click();
        confereModo(j, j.edNome, false);
        QCOMPARE(j.cds.alteracoesPendentes(), 0);
        // Cancelar leaves the panel empty and nothing pending.
        QCOMPARE(j.edNome->text(), QString());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), QStringLiteral("2"));
    }

    // "&Excluir": without a record, the message; otherwise the question, and
    // on yes the row goes; an agent that an authoriser uses stays, with the
    // database's reason.
    void agenteExcluir_data()
    {
        QTest::addColumn<bool>("referenciado");
        QTest::newRow("free") << false;
        QTest::newRow("used by an authoriser") << true;
    }
    void agenteExcluir()
    {
        QFETCH(bool, referenciado);
        // Authoriser 1 references agent 2, the agent about to be deleted.
        if (referenciado)
            m_sistema->executa(QStringLiteral("INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 2, '0201001');"));
        TFrmAgPolitico j;
        mostra(j);
        // No record is open yet, so Excluir shows only its message and deletes nothing.
        j.btnExcluir->click();
        QCOMPARE(m_dialogo->textos(),
                 QStringList{QStringLiteral("Nenhum Agente Político foi selecionado!!!\rPara selecionar dê um duplo click "
                                            "no Agente Político que deseja excluir!!!")});
        // The recorded messages are cleared so the next checks see only the delete's.
        m_dialogo->registros.clear();
        j.abreRegistro(2);
        // Answer 1 is yes.
        m_dialogo->respostas = {1};
        j.btnExcluir->click();
        QCOMPARE(m_dialogo->registros.first().caixa,
                 (Caixa{QStringLiteral("Deseja Realmente Excluir o Agente Político?"), QStringLiteral("LUMAR"), Icone::Pergunta}));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO WHERE CODIGO = 2")),
                 referenciado ? QStringLiteral("1") : QStringLiteral("0"));
        // A referenced agent produces the question plus the database's dependency error and stays.
        // A free agent produces only the question, and the count drops to 1.
        QCOMPARE(m_dialogo->registros.size(), referenciado ? 2 : 1);
        if (referenciado)
            QVERIFY(m_dialogo->textos().last().contains(QStringLiteral("Existem Registros que dependem do Registro")));
        QCOMPARE(j.lblTotal->text(), referenciado ? QStringLiteral(".: 2 Registros encontrados.")
                                                  : QStringLiteral(".: 1 Registros encontrados."));
    }

    // " Visualizar ": the search by name or code, and a double click opens
    // the record on " Cadastro ".
    void visualizar()
    {
        TFrmAgPolitico j;
        mostra(j);
        // On the Visualizar tab the search box is enabled.
        j.PageControl->setCurrentWidget(j.tsVisualizar);
        QVERIFY(j.edPesquisa->isEnabled());
        // By description "SOUZA" finds only MARIA SOUZA, and by code "1" finds only agent 1.
        // Return and the Pesquisar button both run the search.
        j.rbDescricao->setChecked(true);
        j.edPesquisa->setText(QStringLiteral("SOUZA"));
        QTest::keyClick(j.edPesquisa, Qt::Key_Return);
        QCOMPARE(j.lblTotal->text(), QStringLiteral(".: 1 Registros encontrados."));
        j.rbCodigo->setChecked(true);
        j.edPesquisa->setText(QStringLiteral("1"));
        j.btnPesquisar->click();
        QCOMPARE(j.lblTotal->text(), QStringLiteral(".: 1 Registros encontrados."));
        const QModelIndex linha = j.grdLista->model()->index(0, 0);
        // A click and then a double click at the centre of the first row switch to Cadastro with
        // agent 1 loaded, and its TIPO is shown as PREFEITO.
        const QPoint ponto = j.grdLista->visualRect(linha).center();
        QTest::mouseClick(j.grdLista->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(j.grdLista->viewport(), Qt::LeftButton, {}, ponto);
        QCOMPARE(j.PageControl->currentWidget(), j.tsCadastro);
        QCOMPARE(j.edNome->text(), QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(j.edCPF->text(), CPF_VALIDO);
        QCOMPARE(j.cboTipo->currentText(), QStringLiteral("PREFEITO"));
    }

    // First and last, previous and next walk the table in code order.
    void navegacao()
    {
        // Agent 7 leaves a gap in the codes, so stepping must follow the stored order, not code +
        // 1.
        m_sistema->executa(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (7, 'SÉTIMO');"));
        TFrmAgPolitico j;
        mostra(j);
        QStringList codigos;
        // Próximo gives 1, then 2. Último gives 7, and Próximo at the end stays on 7. Anterior
        // gives 2 and Primeiro gives 1, and Anterior at the start stays on 1, with no messages at
        // either end.
        for (QPushButton *b : {j.btnProximo, j.btnProximo, j.btnUltimo, j.btnProximo, j.btnAnterior, j.btnPrimeiro,
                               j.btnAnterior}) {
            b->click();
            codigos << j.edCodigo->text();
        }
        QCOMPARE(codigos, (QStringList{"1", "2", "7", "7", "2", "1", "1"}));
        QCOMPARE(m_dialogo->textos(), QStringList());
    }

    // The technician: CPF, CNPJ and postal code kept as digits, and ATIVO
    // 'N' when "Desativar esse Responsável" is ticked, 'S' when cleared,
    // untouched when the box was never used.
    void tecnico_data()
    {
        QTest::addColumn<int>("cliques");
        QTest::addColumn<QString>("ativo");
        QTest::newRow("box not used") << 0 << QString();
        QTest::newRow("ticked") << 1 << QStringLiteral("N");
        QTest::newRow("ticked and cleared") << 2 << QStringLiteral("S");
    }
    void tecnico()
    {
        QFETCH(int, cliques);
        QFETCH(QString, ativo);
        TFrmTecnicoResponsavel j;
        mostra(j);
        QCOMPARE(j.windowTitle(), QStringLiteral("Cadastro do Técnico Responsável pelo Envio"));
        j.btnInserir->click();
        QCOMPARE(j.focusWidget(), j.edCPF);
        j.btnOK->click();
        // The technician form requires the CPF first, so Ok on an empty form shows the CPF
        // message.
        QCOMPARE(m_dialogo->textos(), QStringList{TFrmTecnicoResponsavel::mensagemCPFObrigatorio()});
        j.edCPF->setText(CPF_VALIDO2);
        j.edNome->setText(QStringLiteral("JOSEFA CONTADORA"));
        j.edEmail->setText(QStringLiteral("josefa@contab.com.br"));
        j.edMunicipio->setText(QStringLiteral("RECIFE"));
        j.edEstado->setText(QStringLiteral("PE"));
        // Type index 1 is stored as TIPO '2'.
        j.cboTipo->setCurrentIndex(1);
        j.edCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
        j.edCEP->setText(QStringLiteral("56903-410"));
        // With no click ATIVO stays NULL, which COALESCE renders as empty.
        for (int i = 0; i < cliques; ++i)
            j.chAtivo->click();
        j.btnOK->click();
        // The only message is the earlier CPF one; the save itself shows none.
        QCOMPARE(m_dialogo->textos().size(), 1);
        // The masks are stripped, so CPF, CNPJ and CEP are stored as digits only.
        QCOMPARE(valor(QStringLiteral("SELECT CPF || '|' || CNPJ || '|' || CEP || '|' || TIPO || '|' || "
                                      "COALESCE(ATIVO, '') FROM TCEPI_RESPOSANVEL")),
                 QStringLiteral("11144477735|11222333000181|56903410|2|") + ativo);
        QCOMPARE(j.lblTotal->text(), QStringLiteral(".: 1 Registros encontrados."));
        // The saved record shows the box ticked only when ATIVO is 'N'.
        QCOMPARE(j.chAtivo->isChecked(), ativo == QLatin1String("N"));
    }

    // The authoriser and manager windows: the agent and the unit typed are
    // looked up when the field is left; unknown ones are cleared with their
    // message (a unit of PODER 99 is not offered).
    void digitados_data()
    {
        QTest::addColumn<bool>("gestor");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        // Each case runs for both windows, and %s puts the window's name in the row label.
        for (bool gestor : {false, true}) {
            const char *j = gestor ? "manager " : "authoriser ";
            QTest::addRow("%sagent", j) << gestor << "edCodigoAg" << "2" << "MARIA SOUZA" << QString();
            QTest::addRow("%sunknown agent", j) << gestor << "edCodigoAg" << "9" << QString()
                                                << QStringLiteral("Código do Agente Político não Encontrada!");
            QTest::addRow("%sunit", j) << gestor << "edUnidade" << "0202001" << "SECRETARIA 2" << QString();
            QTest::addRow("%sunit of PODER 99", j) << gestor << "edUnidade" << "9901001" << QString()
                                                   << QStringLiteral("Unidade Orçamentária não Encontrada!");
        }
    }
    void digitados()
    {
        QFETCH(bool, gestor);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        std::unique_ptr<JanelaMandatos> j;
        if (gestor)
            j = std::make_unique<TFrmAgPoliticoGestorUnidade>();
        else
            j = std::make_unique<TFrmAgPoliticoOrdenador>();
        mostra(*j);
        j->btnInserir->click();
        auto *caixa = j->findChild<QLineEdit *>(campo);
        caixa->setFocus();
        caixa->setText(texto);
        // Return in the box looks up the typed value, as leaving the field would.
        QTest::keyClick(caixa, Qt::Key_Return);
        // An agent code fills edNome, and a unit code fills edNomeUnidade.
        QLineEdit *mostrado = campo == QLatin1String("edCodigoAg") ? j->edNome : j->edNomeUnidade;
        QCOMPARE(mostrado->text(), nome);
        // An unknown value is also cleared from the box it was typed in; a known value stays
        // there.
        QCOMPARE(caixa->text(), nome.isEmpty() ? QString() : texto);
        QCOMPARE(m_dialogo->textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (campo == QLatin1String("edCodigoAg"))
            QCOMPARE(j->edCPF->text(), nome.isEmpty() ? QString() : CPF_VALIDO2);
    }

    // An authoriser for a unit and a term, written with its code from the
    // database and listed with the agent's and the unit's names.
    void ordenadorNovo()
    {
        TFrmAgPoliticoOrdenador j;
        mostra(j);
        QCOMPARE(j.windowTitle(), QStringLiteral("Cadastro de Ordenador de Despesa"));
        QCOMPARE(j.lblAviso->text(),
                 QStringLiteral("Atenção! não cadastre o mesmo ordenador \npara a mesma unidade no mesmo período!"));
        confereModo(j, j.edCodigoAg, false);
        // The folder button is off while browsing and turns on once Inserir starts editing.
        QVERIFY(!j.btnPasta->isEnabled());
        j.btnInserir->click();
        QVERIFY(j.btnPasta->isEnabled());
        QCOMPARE(j.focusWidget(), j.edCodigoAg);
        j.edCodigoAg->setText(QStringLiteral("1"));
        j.edUnidade->setText(QStringLiteral("0203001"));
        j.edDtIni->setText(QStringLiteral("01/01/2015"));
        j.btnOK->click();
        QCOMPARE(m_dialogo->textos(), QStringList());
        // Code 1 from the database, agent 1, unit 0203001, the start date, and no end date.
        QCOMPARE(tabela(QStringLiteral("TCEPI_ORDENADOR")), QStringList{QStringLiteral("1|1|0203001|2015-01-01|")});
        QCOMPARE(j.edCodigo->text(), QStringLiteral("1"));
        QCOMPARE(j.edNomeUnidade->text(), QStringLiteral("SECRETARIA 3"));
        // The list shows the agent's and the unit's names joined to the row.
        QCOMPARE(j.cdsLista.registros(), 1);
        QCOMPARE(j.cdsLista.texto(QStringLiteral("NOME")), QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(j.cdsLista.texto(QStringLiteral("NOME_UNIDADE")), QStringLiteral("SECRETARIA 3"));
    }

    // The button of all units: the record being edited takes the first unit
    // and every further unit gets a row with the same agent and dates.
    void todasAsUnidades_data()
    {
        QTest::addColumn<bool>("alterar");
        QTest::addColumn<bool>("gestor");
        QTest::newRow("new authoriser") << false << false;
        QTest::newRow("authoriser altered") << true << false;
        QTest::newRow("new manager") << false << true;
    }
    void todasAsUnidades()
    {
        QFETCH(bool, alterar);
        QFETCH(bool, gestor);
        const QString tab = gestor ? QStringLiteral("TCEPI_GESTOR") : QStringLiteral("TCEPI_ORDENADOR");
        // In the altered case, record 7 starts with agent 2 at unit 0205001.
        if (alterar)
            m_sistema->executa(QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE) VALUES (7, 2, '0205001');").arg(tab));
        std::unique_ptr<JanelaMandatos> j;
        if (gestor)
            j = std::make_unique<TFrmAgPoliticoGestorUnidade>();
        else
            j = std::make_unique<TFrmAgPoliticoOrdenador>();
        mostra(*j);
        if (alterar) {
            j->abreRegistro(7);
            j->btnAlterar->click();
        } else {
            j->btnInserir->click();
        }
        j->edCodigoAg->setText(QStringLiteral("1"));
        j->edDtIni->setText(QStringLiteral("01/01/2015"));
        j->edDtFim->setText(QStringLiteral("31/12/2015"));
        // The answer to the all-units question is yes.
        m_dialogo->respostas = {1};
        j->btnPasta2->click();
        const QString quem = gestor ? QStringLiteral("Gestor") : QStringLiteral("Ordenador de Despesa");
        // Exactly the question and then the success message.
        QCOMPARE(m_dialogo->textos(),
                 (QStringList{QStringLiteral("Deseja Cadastrar o Mesmo %1 para Todas a Unidades Orçamentárias?").arg(quem),
                              gestor ? QStringLiteral("Gestores Cadastrados Com Sucesso!")
                                     : QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!")}));
        const QStringList linhas = tabela(tab);
        // Five rows, one per PODER 02 unit. The PODER 99 unit gets none, and record 7 is reused
        // rather than kept next to them.
        QCOMPARE(linhas.size(), 5);
        QStringList unidades;
        for (const QString &l : linhas) {
            QCOMPARE(l.section(u'|', 1, 1), QStringLiteral("1"));
            QCOMPARE(l.section(u'|', 3), QStringLiteral("2015-01-01|2015-12-31"));
            QVERIFY(l.section(u'|', 0, 0).toInt() > 0);
            unidades << l.section(u'|', 2, 2);
        }
        // No unit appears twice.
        QCOMPARE(unidades.size(), QSet<QString>(unidades.begin(), unidades.end()).size());
        QCOMPARE(linhas.first().section(u'|', 2, 2), QStringLiteral("0201001")); // the record edited took the first
        if (alterar)
            QCOMPARE(valor(QStringLiteral("SELECT UNIDADE FROM %1 WHERE CODIGO = 7").arg(tab)), QStringLiteral("0201001"));
        QCOMPARE(j->edUnidade->text(), QStringLiteral("0201001"));
        QCOMPARE(j->cdsLista.registros(), 5);
        // Ok is off afterwards, so the window is back in browse mode.
        QVERIFY(!j->btnOK->isEnabled());
    }

    // All units in one transaction: one refused row leaves the table exactly
    // as it was and every row pending; "&Ok" writes them once the database
    // accepts them.
    void todasAsUnidadesRecusada()
    {
        // An existing row 7, which must come through the refused batch unchanged.
        m_sistema->executa(QStringLiteral("INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (7, 2, '0205001');"));
        const QStringList antes = tabela(QStringLiteral("TCEPI_ORDENADOR"));
        TFrmAgPoliticoOrdenador j;
        mostra(j);
        {
            // Unit 0203001 is refused only inside this block; the constraint is dropped at the
            // closing brace, before Ok is pressed again.
            Recusa recusa(QStringLiteral("TCEPI_ORDENADOR"), QStringLiteral("UNIDADE <> '0203001'"));
            j.btnInserir->click();
            j.edCodigoAg->setText(QStringLiteral("1"));
            j.edDtIni->setText(QStringLiteral("01/01/2015"));
            m_dialogo->respostas = {1};
            j.btnPasta2->click();
            // The question plus one error naming CK_RECUSA.
            QCOMPARE(m_dialogo->textos().size(), 2);
            QVERIFY(m_dialogo->textos().last().contains(QStringLiteral("CK_RECUSA")));
            QCOMPARE(tabela(QStringLiteral("TCEPI_ORDENADOR")), antes);
            // All five new rows stay pending and Ok stays enabled, so the whole batch can be
            // retried.
            QCOMPARE(j.cds.alteracoesPendentes(), 5);
            QVERIFY(j.btnOK->isEnabled());
        }
        j.btnOK->click();
        QCOMPARE(m_dialogo->textos().size(), 2);
        // The retry writes all five next to record 7 with no further message, and the open record
        // has a code above 7.
        QCOMPARE(tabela(QStringLiteral("TCEPI_ORDENADOR")).size(), 6);
        QCOMPARE(j.edCodigo->text().toInt() > 7, true);
    }

    // "&Excluir" deletes the open record without asking; "&Excluir Todos"
    // empties the table after one question.
    void excluirMandatos_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("yes") << 1;
        QTest::newRow("no") << 0;
    }
    void excluirMandatos()
    {
        QFETCH(int, resposta);
        // Three managers. Record 2 is deleted without a question, so no message is recorded.
        m_sistema->executa(QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '0201001');\n"
                                          "INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (2, 2, '0202001');\n"
                                          "INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (3, 2, '0203001');\n"));
        TFrmAgPoliticoGestorUnidade j;
        mostra(j);
        QCOMPARE(j.windowTitle(), QStringLiteral("Cadastro de Gestores por Unidade Orçamentária "));
        j.abreRegistro(2);
        QCOMPARE(j.edNomeUnidade->text(), QStringLiteral("SECRETARIA 2"));
        j.btnExcluir->click();
        QCOMPARE(m_dialogo->textos(), QStringList());
        // LIST over an ordered derived table gives the remaining codes as "1,3".
        QCOMPARE(valor(QStringLiteral("SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM TCEPI_GESTOR ORDER BY CODIGO)")),
                 QStringLiteral("1,3"));
        QCOMPARE(j.cdsLista.registros(), 2);

        // Yes empties the table and adds a success message. No keeps both rows and records only
        // the question.
        m_dialogo->respostas = {resposta};
        j.btnExcluirTodos->click();
        QCOMPARE(m_dialogo->registros.first().caixa,
                 (Caixa{QStringLiteral("Deseja Realmente Excluir Toda a Lista de Gestores?"), QStringLiteral("LUMAR"),
                        Icone::Pergunta}));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TCEPI_GESTOR")), resposta ? QStringLiteral("0") : QStringLiteral("2"));
        QCOMPARE(j.cdsLista.registros(), resposta ? 0 : 2);
        QCOMPARE(m_dialogo->textos().size(), resposta ? 2 : 1);
        if (resposta)
            QCOMPARE(m_dialogo->textos().last(), QStringLiteral("Operação Realizada com Sucesso!"));
    }

    // The agent's folder button: the lookup's choice fills code, CPF and
    // name; cancelling clears them.
    void pastaDoAgente_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ok") << true;
        QTest::newRow("Voltar") << false;
    }
    void pastaDoAgente()
    {
        QFETCH(bool, ok);
        TFrmAgPoliticoOrdenador j;
        mostra(j);
        j.btnInserir->click();
        // A code is typed before the lookup opens. Cancelling the lookup clears it instead of
        // leaving it there.
        j.edCodigoAg->setText(QStringLiteral("1"));
        // Answered from the timer once the lookup is the active modal window: a "contains" search
        // for souza, then Ok or Voltar.
        quandoAbrir<TFrmPesqAgentePublico>([ok](TFrmPesqAgentePublico &p) {
            p.rbContem->setChecked(true);
            p.edPesquisa->setText(QStringLiteral("souza"));
            p.btnPesquisar->click();
            (ok ? p.btnOk : p.btnVoltar)->click();
        });
        j.btnPasta->click();
        QCOMPARE(j.edCodigoAg->text(), ok ? QStringLiteral("2") : QString());
        QCOMPARE(j.edNome->text(), ok ? QStringLiteral("MARIA SOUZA") : QString());
        QCOMPARE(j.edCPF->text(), ok ? CPF_VALIDO2 : QString());
    }

    // The agent lookup: JO;SILVA with "&2- Começa com" finds the names that
    // begin with JO and contain SILVA; the status bar follows the row.
    void pesquisaAgente()
    {
        // JOSÉ SILVEIRA begins with JO but does not contain SILVA. Of the four agents, only JOÃO
        // DA SILVA and JOANA SILVA match.
        m_sistema->executa(QStringLiteral(
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (3, 'JOSÉ SILVEIRA', '6');\n"
            "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (4, 'JOANA SILVA', '6');\n"));
        TFrmPesqAgentePublico p;
        mostra(p);
        QCOMPARE(p.windowTitle(), QStringLiteral("Pesquisa de Agentes Políticos"));
        // The status bar shows the current row and the total.
        QCOMPARE(p.StatusBar->currentMessage(), QStringLiteral(" Registro 1 de 4"));
        p.rbComeca->setChecked(true);
        p.edPesquisa->setText(QStringLiteral("JO;SILVA"));
        QTest::keyClick(p.edPesquisa, Qt::Key_Return);
        QCOMPARE(p.Query1.registros(), 2);
        QCOMPARE(p.StatusBar->currentMessage(), QStringLiteral(" Registro 1 de 2"));
        p.btnUltimo->click();
        QCOMPARE(p.StatusBar->currentMessage(), QStringLiteral(" Registro 2 de 2"));
        QCOMPARE(p.Query1.texto(QStringLiteral("NOME")), QStringLiteral("JOANA SILVA"));
        // TIPO 6 is shown as OUTROS.
        QCOMPARE(p.Query1.texto(QStringLiteral("TIPO")), QStringLiteral("OUTROS"));
        // Return on the grid accepts the dialog with the current row, code 4.
        QTest::keyClick(p.grdPesquisa, Qt::Key_Return);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(p.Query1.texto(QStringLiteral("CODIGO")), QStringLiteral("4"));
    }

    // The unit lookup: the year's units by the beginning of their code.
    void pesquisaUnidade()
    {
        TFrmPesqUnidadeOrc p;
        mostra(p);
        QCOMPARE(p.windowTitle(), QStringLiteral("Pesquisa Unidade Orçamentária"));
        // Five units, because the PODER 99 unit is not offered.
        QCOMPARE(p.Query1.registros(), 5);
        p.rbCodigo->setChecked(true);
        // The code prefix 0203 leaves only SECRETARIA 3, which Ok returns.
        p.edPesquisa->setText(QStringLiteral("0203"));
        p.btnPesquisar->click();
        QCOMPARE(p.Query1.registros(), 1);
        p.btnOk->click();
        QCOMPARE(p.Query1.texto(QStringLiteral("CODLO")), QStringLiteral("0203001"));
        QCOMPARE(p.Query1.texto(QStringLiteral("NOME")), QStringLiteral("SECRETARIA 3"));
    }

    // The main window opens each register over the backdrop.
    void abertosPeloPrincipal_data()
    {
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("titulo");
        using C = TFrmPrincipalPE2015::Comando;
        QTest::newRow("agents") << int(C::AgentesPoliticos) << QStringLiteral("Cadastro de Agente Político");
        QTest::newRow("managers") << int(C::GestoresPorUnidade) << QStringLiteral("Cadastro de Gestores por Unidade Orçamentária ");
        QTest::newRow("authorisers") << int(C::OrdenadoresPorUnidade) << QStringLiteral("Cadastro de Ordenador de Despesa");
        QTest::newRow("technician") << int(C::TecnicoResponsavel) << QStringLiteral("Cadastro do Técnico Responsável pelo Envio");
    }
    void abertosPeloPrincipal()
    {
        QFETCH(int, comando);
        QFETCH(QString, titulo);
        TFrmPrincipalPE2015 principal;
        QString visto;
        // The register opens modally over the backdrop, so it is answered from the timer: the
        // title is recorded and Voltar closes the window.
        quandoAbrir<JanelaCadastro>([&visto](JanelaCadastro &j) {
            visto = j.windowTitle();
            j.btnVoltar->click();
        });
        principal.acao(TFrmPrincipalPE2015::Comando(comando))->trigger();
        QCOMPARE(visto, titulo);
        // After Voltar, no register window is left as a child of the main window.
        QVERIFY(principal.findChildren<JanelaCadastro *>().isEmpty());
    }
};

// A full QApplication, because these tests create widgets.
QTEST_MAIN(TesteCadastros)
#include "tst_cadastros.moc"
