// The SAGRES export run on fixture databases: each check's stop and message,
// the answers to its questions, the journal lock and the cancel paths.

#include "DialogoGravador.h"
#include "SistemaContabilTeste.h"

#include "accounting/TabelasTribunal.h"
#include "sagres/DialogoLinhaComando.h"
#include "sagres/ExportacaoSagres.h"
#include "reports/Relatorio.h"
#include "shell/ArquivoTexto.h"
#include "shell/ErroLumar.h"
#include "shell/PacoteDados.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>
#include <QtTest>

using Resultado = ExportacaoSagres::Resultado;
// Registers Resultado with the meta-type system so QTest::addColumn<Resultado> and QFETCH can hold
// it in the row data; the data tables below that carry a result column need it.
Q_DECLARE_METATYPE(ExportacaoSagres::Resultado)

namespace {

// The data of a month that passes every check (March 2015, entity 1, unit 1234).
const char *BASE = R"(UPDATE TABEMPRESA SET CODAUDESP = 1234 WHERE EMPRESA = 1;
INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'AGENTE');
INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '02001', '01.01.2015');
INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '02001', '01.01.2015');
INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, VALIDO) VALUES ('1', '1721.33.11', 'S');
INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (1, 1, '01.03.2015', 1, '1');
INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (2, 1, '31.03.2015', 5, '1');
INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (1, '03', '1');
)";

// "caption: text" of every message, question and choice.
QStringList caixas(const DialogoGravador &d)
{
    // The list keeps the order of d.registros, and the tests compare it whole with QCOMPARE, so an
    // extra, missing or reordered box fails the comparison.
    QStringList t;
    for (const auto &r : d.registros)
        t << r.caixa.titulo + QStringLiteral(": ") + r.caixa.texto;
    return t;
}

// A generator over a fixed query; `linhas` rows, each with a key.
Gerador geradorFalso(int linhas, bool comErro = false)
{
    Gerador g;
    // The row count comes only from ROWS, so the output has linhas rows as long as the catalogue
    // holds at least that many relations; travaDiario passes 0 for its run with nothing to export.
    g.consulta = [linhas](const ExportacaoSagres &) {
        return QStringLiteral("SELECT CAST(RDB$RELATION_ID AS INTEGER) AS ID FROM RDB$RELATIONS ROWS %1").arg(linhas);
    };
    if (comErro)
        g.valida = [](const Consulta &, ValidacaoLinha &v) { v.erro(QStringLiteral("TESTE"), QStringLiteral("1"), QStringLiteral("E"), QStringLiteral("S")); };
    // Each line is a fixed "000000" followed by the ID column in a 4-wide field, so one row is 10
    // characters before its line break.
    g.layout = {CampoLayout::fixo(6, QStringLiteral("000000")), CampoLayout::codigo(4, QStringLiteral("ID"))};
    return g;
}

// Stops the run the first time the export asks the dialog to process events; cancelaAntesDaGeracao
// and logAnteriorFicaAteONovo rely on that happening before any file is started.
class DialogoQueCancela : public DialogoGravador
{
public:
    // The dialog is built before the ExportacaoSagres that takes it, so the link is set
    // afterwards; while it is null, processaEventos does nothing.
    ExportacaoSagres *exportacao = nullptr;
    void processaEventos() override
    {
        if (exportacao)
            exportacao->para();
    }
};

} // namespace

// Each test builds its own Ambiente, so every data row gets a fresh fixture database, output
// folder and data module.
class TesteExportacaoSagres : public QObject
{
    Q_OBJECT

    struct Ambiente
    {
        // Members are built in declaration order and destroyed in reverse, so the database exists
        // before dm connects to it and outlives it.
        SistemaContabilTeste sistema;
        // Output folder for the run; it is removed with the Ambiente, so files from one row never
        // reach the next.
        QTemporaryDir saida;
        std::unique_ptr<Tdm> dm;

        // Order matters here: the program folder is set first, then BASE and the court tables are
        // written, and only then is the data module created, so it opens data that is already
        // complete.
        Ambiente()
        {
            DefinePastaPrograma(sistema.programa());
            sistema.executa(QString::fromUtf8(BASE));
            // The court tables are written into the TD folder; rows that delete or damage one of
            // them work on these fresh copies.
            TabelasTribunal::grava(PastaSistema(QStringLiteral("TD")));
            dm = std::make_unique<Tdm>();
            dm->DataModuleCreate();
        }
        // Defaults to March, the month whose data BASE fills in.
        OpcoesExportacao opcoes(const QString &mes = QStringLiteral("03")) const
        {
            OpcoesExportacao o;
            o.referencia = mes;
            // The same month goes into referencia and into aplicaReferencia, so a row's mes
            // reaches every field the month sets.
            o.aplicaReferencia(mes);
            o.empresa = QStringLiteral("1");
            // 1234 matches the CODAUDESP that BASE gives entity 1; unidadeSemEntidade changes it
            // to 999 to break that link.
            o.unidade = QStringLiteral("1234");
            // The trailing '/' is required: the "sem barra" row removes it and expects the path
            // message.
            o.caminho = saida.path() + QLatin1Char('/');
            return o;
        }
    };

private slots:
    void initTestCase() { qunsetenv("APPDATA"); }

    // Every row calls limpaGeradores, so even a month that passes all checks writes nothing and
    // ends in Parada; respostas are the answers to the questions, used in order, and esperado is
    // the full list of boxes.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("pasta"); // "ok", "sem barra", "inexistente"
        // Name of a court table file to delete before the run; empty means none is deleted.
        QTest::addColumn<QString>("semTabela");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<Resultado>("resultado");

        const QString ok = QStringLiteral("ok");
        // The closing box of a run that passed every check but had no generator; it is last in
        // each row whose answers let the run go on.
        const QString nada = QStringLiteral("Resultado: Nenhum Arquivo para Ser Exportado!");
        const QString interrompido = QStringLiteral("Lançamento interrompido!!!: ");
        // The texts are compared exactly, including their mixed \r and \r\n breaks, so they must
        // match the messages the export builds character for character.
        const QString rateioPag = QStringLiteral("DIARIO TCE: Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"!");
        const QString rateioEmp = QStringLiteral("DIARIO TCE: Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"!");
        // A payment order with no allocation rows triggers rateioPag; rateio adds one allocation
        // row for the same order, and the rows using it expect rateioEmp instead.
        const QString ordem = QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (10, 7, 1, '10.03.2015', 'S');\n");
        const QString rateio = ordem + QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, DTLAN, VALOR) VALUES (1, 1, 1, 10, 1, 5, 123, '10.03.2015', 100);\n");
        const QString diario = QStringLiteral("Atenção: Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante efetuar os lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\nMesmo assim Deseja Continuar ?");
        const QString ultimaData = QStringLiteral("Atenção: A data final informada para geração dos arquivos é maior que a ultima data encontrada nos\rlançamentos do Diário [VORA], esses arquivos só poderão ser gerados no período informado após\refetuar os lançamentos de rotina para o mesmo período!\r\n\r\nMesmo assim Deseja Continuar ?");
        // A commitment dated inside the current year on an account in the 321100 range, which the
        // remaining-payables check reports.
        const QString restos = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '321100');\nINSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 55, 1, '05.01.2015', 10);\n");
        const QString restosTexto = QStringLiteral("Atenção: Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá Necessário Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir uma Lista com Todos Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem Corrigir Esse Problema!");
        const QString restosPergunta = QStringLiteral("Atenção: Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?");
        // The two account numbers differ as strings, yet the rows expect them to be reported as
        // duplicates.
        const QString contas = QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('1234-5', 1, '111110200');\nINSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('0012345', 1, '111110200');\n");
        const QString contasTexto = QStringLiteral("Atenção: Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar essa duplicidade, \rpara tanto será necessário alterar uma ou mais contas para que assim possam ficar diferentes.\r\rA seguir será demostrado um relatório com as contas bancárias que \restão nessa situação");
        const QString interromper = QStringLiteral("Atenção: Deseja interromper a exportação dos Arquivos ?");

        // BASE alone passes every check, so the only box is the closing one.
        QTest::newRow("limpo") << "" << "03" << "1" << "1234" << ok << "" << QList<int>{} << QStringList{nada} << Resultado::Parada;
        QTest::newRow("sem mês") << "" << "" << "1" << "1234" << ok << "" << QList<int>{}
                                 << QStringList{QStringLiteral("Atenção: Escolha o Mês de Referência !")} << Resultado::Parada;
        // An entity of one blank counts as empty; the next row shows that a non-numeric entity
        // gets a message of its own and stops the run.
        QTest::newRow("sem entidade") << "" << "03" << " " << "1234" << ok << "" << QList<int>{}
                                      << QStringList{QStringLiteral("Atenção: Entidade Contábil, Não Pode Ficar Vázio!")} << Resultado::Parada;
        QTest::newRow("entidade não numérica") << "" << "03" << "1 OR 1=1" << "1234" << ok << "" << QList<int>{}
                                               << QStringList{QStringLiteral("Atenção: Entidade Contábil Inválida! Informe o código numérico da entidade.")} << Resultado::Parada;
        // "==" stands for a separator in the month list and must be refused as a reference.
        QTest::newRow("separador") << "" << "==" << "1" << "1234" << ok << "" << QList<int>{}
                                   << QStringList{QStringLiteral("Atenção: Selecione uma Referência Válida!")} << Resultado::Parada;
        // Month 13 with a non-prefeitura entity stops at the prefeitura rule; the next row,
        // without that script, gets past that rule and stops at the finalization rule instead.
        QTest::newRow("13 sem prefeitura") << "UPDATE TABEMPRESA SET TIPO = '2';" << "13" << "1" << "1234" << ok << "" << QList<int>{}
                                           << QStringList{QStringLiteral("Atenção: A competência 13 (Final Anual) deverá ser enviada apenas pelas prefeituras e os dados deverão consolidar todos os poderes!")} << Resultado::Parada;
        QTest::newRow("13 sem finalização") << "" << "13" << "1" << "1234" << ok << "" << QList<int>{}
                                            << QStringList{QStringLiteral("Atenção: Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final Anual)!")} << Resultado::Parada;
        const QString caminho = QStringLiteral("Atenção: Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!");
        // Removing the trailing slash and pointing to a missing subfolder both end with the same
        // path message.
        QTest::newRow("pasta sem barra") << "" << "03" << "1" << "1234" << "sem barra" << "" << QList<int>{} << QStringList{caminho} << Resultado::Parada;
        QTest::newRow("pasta inexistente") << "" << "03" << "1" << "1234" << "inexistente" << "" << QList<int>{} << QStringList{caminho} << Resultado::Parada;
        const QString unidade = QStringLiteral("Atenção: Unidade Gestora Inválida! Informe o código da unidade gestora com 1 a 6 dígitos.");
        // The unit must be 1 to 6 digits, so "12a" (a letter) and "1234567" (seven digits) are
        // both refused.
        QTest::newRow("unidade com letra") << "" << "03" << "1" << "12a" << ok << "" << QList<int>{} << QStringList{unidade} << Resultado::Parada;
        QTest::newRow("unidade longa") << "" << "03" << "1" << "1234567" << ok << "" << QList<int>{} << QStringList{unidade} << Resultado::Parada;
        QTest::newRow("tabela do tribunal ausente") << "" << "03" << "1" << "1234" << ok << "TCEPE_DESPESAEXT_2015.XML" << QList<int>{}
                                                    << QStringList{QStringLiteral("ATENÇÃO: Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a Atualização ")} << Resultado::Parada;
        // With agents, gestores and ordenadores all gone, only the agent message appears, so the
        // agent check runs before the gestor check.
        QTest::newRow("sem agente") << "DELETE FROM TCEPI_ORDENADOR;\nDELETE FROM TCEPI_GESTOR;\nDELETE FROM TCEPI_AGENTEPOLITICO;" << "03" << "1" << "1234" << ok << "" << QList<int>{}
                                    << QStringList{interrompido + QStringLiteral("Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\"")} << Resultado::Parada;
        QTest::newRow("sem gestor") << "DELETE FROM TCEPI_GESTOR;" << "03" << "1" << "1234" << ok << "" << QList<int>{}
                                    << QStringList{interrompido + QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\"")} << Resultado::Parada;
        QTest::newRow("receita desatualizada") << "DELETE FROM RECTAB;" << "03" << "1" << "1234" << ok << "" << QList<int>{}
                                               << QStringList{interrompido + QStringLiteral("A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\rNo Módulo Contas o Menu \"Cadastros Auxiliares\" > \"Tabela da Receita\" >> Clique em \"ATUALIZAR RECEITA\"")} << Resultado::Parada;
        // For this choice, answer 0 stops at once; answer 1 (next row) adds a box naming order 7
        // of entity 1, taken from ORDPGSEQ and EMPRESA in ordem, and still stops.
        QTest::newRow("pagamento sem rateio, vou efetuar") << ordem << "03" << "1" << "1234" << ok << "" << QList<int>{0}
                                                           << QStringList{rateioPag} << Resultado::Parada;
        QTest::newRow("pagamento sem rateio, já efetuei") << ordem << "03" << "1" << "1234" << ok << "" << QList<int>{1}
                                                          << QStringList{rateioPag, QStringLiteral("Atenção: Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE PAGAMENTO N.7 ENTIDADE:1!")} << Resultado::Parada;
        QTest::newRow("rateio diferente, vou efetuar") << rateio << "03" << "1" << "1234" << ok << "" << QList<int>{0}
                                                       << QStringList{rateioEmp} << Resultado::Parada;
        // The same answer 1 on the rateio case names commitment 123, the NEMPG of the allocation
        // row, and then lets the run continue to the closing box.
        QTest::newRow("rateio diferente, já efetuei segue") << rateio << "03" << "1" << "1234" << ok << "" << QList<int>{1}
                                                            << QStringList{rateioEmp, QStringLiteral("Atenção: Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N. 123!"), nada} << Resultado::Parada;
        QTest::newRow("tipo da entidade em branco") << "UPDATE TABEMPRESA SET TIPO = ' ';" << "03" << "1" << "1234" << ok << "" << QList<int>{}
                                                    << QStringList{interrompido + QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"")} << Resultado::Parada;
        // Removing the IE = 1 rows leaves no initial entries; for this "continue anyway?"
        // question, answer 0 stops and answer 1 goes on.
        QTest::newRow("sem lançamentos iniciais, não") << "DELETE FROM CONDIA_TCE WHERE IE = 1;" << "03" << "1" << "1234" << ok << "" << QList<int>{0}
                                                       << QStringList{diario} << Resultado::Parada;
        QTest::newRow("sem lançamentos iniciais, sim") << "DELETE FROM CONDIA_TCE WHERE IE = 1;" << "03" << "1" << "1234" << ok << "" << QList<int>{1}
                                                       << QStringList{diario, nada} << Resultado::Parada;
        // Moving the IE = 5 entry to 28.02.2015 leaves no journal entry up to the end of March, so
        // the last-date question appears; answer 0 stops.
        QTest::newRow("diário atrasado") << "UPDATE CONDIA_TCE SET DATAE = '28.02.2015' WHERE IE = 5;" << "03" << "1" << "1234" << ok << "" << QList<int>{0}
                                         << QStringList{ultimaData} << Resultado::Parada;
        // Entity 2 has no CODAUDESP, so the entity-relationship check stops the run without asking
        // anything.
        QTest::newRow("entidade sem código") << "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA', '2');" << "03" << "1" << "1234" << ok << "" << QList<int>{}
                                             << QStringList{QStringLiteral("Atenção: Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir Acesse o Menu \"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis (VORA - SAGRES)\"")} << Resultado::Parada;
        // A second ordenador with an empty UNIDADE is enough to stop the run.
        QTest::newRow("ordenador sem unidade") << "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 1, '', '05.03.2015');" << "03" << "1" << "1234" << ok << "" << QList<int>{}
                                               << QStringList{QStringLiteral("Atenção: Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e \"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu \"Cadastros Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por Unidade Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\"")} << Resultado::Parada;
        // For this "interrupt?" question, answer 1 means yes and stops; relatoriosDasVerificacoes
        // checks the report shown in between.
        QTest::newRow("restos no exercício, interrompe") << restos << "03" << "1" << "1234" << ok << "" << QList<int>{1}
                                                         << QStringList{restosTexto, restosPergunta} << Resultado::Parada;
        // The export total of 1234.5 appears as "1.234,50" and the journal total as 0,00, followed
        // by a line of 65 dashes; this check only warns, and the run goes on to the closing box.
        QTest::newRow("despesa fora do diário avisa e segue")
            << "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (1, 1, '339030', 'N');\nINSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 55, 1, '05.03.2015', 1234.5);"
            << "03" << "1" << "1234" << ok << "" << QList<int>{}
            << QStringList{QStringLiteral("Atenção: Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\rMÓDULO CONTAS           = 1.234,50\rMÓDULO DIÁRIO-PCASP = 0,00\r") + QString(65, QLatin1Char('-')), nada}
            << Resultado::Parada;
        // The missing balancete is reported for each entity, here only "(1)".
        QTest::newRow("balancete ausente") << "DELETE FROM CONPLA_TCE_MES;" << "03" << "1" << "1234" << ok << "" << QList<int>{}
                                           << QStringList{QStringLiteral("Atenção: Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(1)\r\rRecalcule os Balancetes no Diário antes de Gerar o Arquivos para o SAGRES")} << Resultado::Parada;
        // Answer 1 to "interrupt?" stops; answer 0 (next row) repeats both boxes and goes on to
        // the closing one.
        QTest::newRow("contas duplicadas, interrompe") << contas << "03" << "1" << "1234" << ok << "" << QList<int>{1}
                                                       << QStringList{contasTexto, interromper} << Resultado::Parada;
        QTest::newRow("contas duplicadas, segue") << contas << "03" << "1" << "1234" << ok << "" << QList<int>{0}
                                                  << QStringList{contasTexto, interromper, nada} << Resultado::Parada;
    }

    // A fresh environment per row, then the row's script, optional table removal, a recorder
    // primed with the answers and no generators, and options changed only where the row differs
    // from the defaults.
    void verificacoes()
    {
        QFETCH(QString, script);
        QFETCH(QString, mes);
        QFETCH(QString, empresa);
        QFETCH(QString, unidade);
        QFETCH(QString, pasta);
        QFETCH(QString, semTabela);
        QFETCH(QList<int>, respostas);
        QFETCH(QStringList, esperado);
        QFETCH(Resultado, resultado);

        Ambiente a;
        if (!script.isEmpty())
            a.sistema.executa(script);
        if (!semTabela.isEmpty())
            QVERIFY(QFile::remove(ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), semTabela)));
        DialogoGravador d;
        d.respostas = respostas;
        // d is declared before e, so the dialog the export holds outlives it.
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        OpcoesExportacao o = a.opcoes(mes);
        o.empresa = empresa;
        o.unidade = unidade;
        if (pasta == u"sem barra")
            o.caminho.chop(1);
        else if (pasta == u"inexistente")
            o.caminho += QStringLiteral("nao/existe/");
        QCOMPARE(e.executa(o), resultado);
        QCOMPARE(caixas(d), esperado);
        // An empty answer list shows that every answer given was asked for and used.
        QVERIFY(d.respostas.isEmpty());
        // None of these runs writes a file, so the journal lock must stay empty.
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI")), QString());
    }

    // coluna indexes the values of a report item, and valor is the text that at least one item
    // must hold in that column.
    void relatoriosDasVerificacoes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("ultimaCaixa");
        QTest::addColumn<Resultado>("resultado");
        const QString nada = QStringLiteral("Resultado: Nenhum Arquivo para Ser Exportado!");
        QTest::newRow("restos no exercício")
            << QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '321100');\n"
                              "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 55, 1, '05.01.2015', 10);")
            << QList<int>{1} << QStringLiteral("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO")
            << 1 << QStringLiteral("55")
            << QStringLiteral("Atenção: Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?")
            << Resultado::Parada;
        // A commitment of the year before, still payable, whose unit no longer exists.
        const QString unidade = QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '321100');\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (1, 77, 1, '10.10.2014', 10, '09009');");
        // "Interrupt?" again, so answer 1 stops and answer 0 continues; both rows expect the same
        // report before the last box.
        const QString perguntaUnidade = QStringLiteral(
            "Atenção: Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja Interromper a Exportação?");
        // CODLO_ANT '09009' is not the unit '02001' that BASE sets up, so the unit check reports
        // it.
        QTest::newRow("unidade de restos, interrompe") << unidade << QList<int>{1}
                                                       << QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS") << 1
                                                       << QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL")
                                                       << perguntaUnidade << Resultado::Parada;
        QTest::newRow("unidade de restos, segue") << unidade << QList<int>{0} << QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS")
                                                  << 1 << QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL")
                                                  << nada << Resultado::Parada;
        // One payment order paid with two cheques for the same instalment.
        const QString cheques = QStringLiteral(
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'FORNECEDOR');\n"
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('1', '001');\n"
            "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('1', 1);\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, CODLO, EXTRA) VALUES (1, 1, '339030', '02001', 'N');\n"
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (5, 123, 1, 3, '02.03.2015', 100, '1', '001');\n"
            "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (10, 7, 1, '10.03.2015', 'S');\n"
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 1, '10.03.2015', 100);\n"
            "INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) "
            "VALUES (1, 1, 1, 10, 1, 5, 123, 1, '1', '501', '10.03.2015', 60);\n"
            "INSERT INTO RATEIO_PAGAMENTO (ID_RATEIO, ID, EMPRESA, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, DTLAN, VALOR) "
            "VALUES (2, 2, 1, 10, 2, 5, 123, 1, '1', '502', '10.03.2015', 40);");
        // Two allocation rows for order 10 and instalment 1, with cheques 501 and 502 of 60 and
        // 40, add up to the 100 paid in DESSUB; the report must hold "2" in column 5 of some item.
        QTest::newRow("vários cheques, interrompe")
            << cheques << QList<int>{1} << QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado")
            << 5 << QStringLiteral("2") << QStringLiteral("Atenção: Deseja interromper a exportação dos Arquivos ?")
            << Resultado::Parada;
    }

    void relatoriosDasVerificacoes()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, respostas);
        QFETCH(QString, titulo);
        QFETCH(int, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, ultimaCaixa);
        QFETCH(Resultado, resultado);
        Ambiente a;
        a.sistema.executa(script);
        DialogoGravador d;
        d.respostas = respostas;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        // Default options: March, entity 1, unit 1234.
        QCOMPARE(e.executa(a.opcoes()), resultado);
        // Exactly one report is expected, so a check that showed an extra report fails here.
        QCOMPARE(d.relatorios.size(), 1);
        QCOMPARE(d.relatorios.first().titulo(), titulo);
        const auto &itens = d.relatorios.first().itens();
        // QList::value returns an invalid QVariant for an index out of range, whose text is empty,
        // so header or group items with fewer columns simply do not match.
        QVERIFY(std::any_of(itens.begin(), itens.end(),
                            [&](const auto &item) { return item.valores.value(coluna).toString() == valor; }));
        // Only the last box is compared; the texts before it are checked in verificacoes.
        QCOMPARE(caixas(d).last(), ultimaCaixa);
        QVERIFY(d.respostas.isEmpty());
    }

    // Entity 3 is added with type 2 and the same unit 1234; entity types 1 and 8 pull it in
    // together with NULL, type 2 or somentePrefeitura keeps only entity 1.
    void filtroDaEntidade_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("somente");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("câmara") << "2" << false << " AND (TABEMPRESA.EMPRESA IN (1)) ";
        QTest::newRow("prefeitura") << "1" << false << " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) ";
        QTest::newRow("somente a prefeitura") << "1" << true << " AND (TABEMPRESA.EMPRESA IN (1)) ";
        QTest::newRow("tipo 8") << "8" << false << " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) ";
    }

    void filtroDaEntidade()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, somente);
        QFETCH(QString, filtro);
        Ambiente a;
        // The row's type goes to every existing entity before entity 3 is added, and entity 3 gets
        // its own March balancete so the balancete check passes for both.
        a.sistema.executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO = '%1';\n"
                                         "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO', '2', 1234);\n"
                                         "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (3, '03', '1');")
                              .arg(tipo));
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        OpcoesExportacao o = a.opcoes();
        o.somentePrefeitura = somente;
        // Still Parada, since there are no generators, but the filter has been built by then.
        QCOMPARE(e.executa(o), Resultado::Parada);
        QCOMPARE(e.FILTRO_EMPRESA(), filtro);
        // filtroEmpresa with an alias gives the same text with the TABEMPRESA. prefix replaced by
        // that alias; "D" turns " AND (TABEMPRESA.EMPRESA IN (1)) " into " AND (D.EMPRESA IN (1))
        // ". The copy is needed because replace changes the string in place.
        QCOMPARE(e.filtroEmpresa(QStringLiteral("D")), QString(filtro).replace(QStringLiteral("TABEMPRESA."), QStringLiteral("D.")));
    }

    // All entities of a managing unit that no entity has: the run stops
    // before it saves the parameters or writes anything.
    void unidadeSemEntidade()
    {
        Ambiente a;
        // Removed first, so its absence after the run shows that the run never saved the
        // parameters.
        const QString parametros = PastaSistema(QStringLiteral("D")) + QStringLiteral("TCEPEPARAM.ini");
        QFile::remove(parametros);
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        OpcoesExportacao o = a.opcoes();
        // No entity has CODAUDESP 999.
        o.unidade = QStringLiteral("999");
        QCOMPARE(e.executa(o), Resultado::Parada);
        QCOMPARE(caixas(d), QStringList{QStringLiteral(
                                "Atenção: Nenhuma Entidade Contábil está relacionada à Unidade Gestora 999!\rInforme a "
                                "Unidade Gestora de uma das entidades ou corrija o relacionamento no Menu \"Relacionamento "
                                "das Tabelas\" item \"Relacionamento das Entidades Contábeis (VORA - SAGRES)\"")});
        QVERIFY(!QFileInfo::exists(parametros));
        // Nothing was written to the output folder either.
        QVERIFY(QDir(a.saida.path()).isEmpty());
    }

    // The journal lock moves only after a run that wrote files without errors.
    void travaDiario_data()
    {
        // trava is spliced into the UPDATE as SQL, so it is either NULL or a quoted date;
        // travaDepois is an ISO date, or empty for a lock that must stay null.
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("comErro");
        QTest::addColumn<QString>("trava");
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<QString>("travaDepois");
        QTest::addColumn<QStringList>("fim");
        const QString sucesso = QStringLiteral("Resultado...: Arquivos Gerados Com Sucesso!");
        // A clean run with rows moves a null lock to the last day of the reference month and says
        // so; a lock already at 30.04.2015 stays where it is, with no extra box; runs with errors
        // or with nothing exported leave it null.
        QTest::newRow("limpo") << 3 << false << "NULL" << Resultado::Sucesso << "2015-03-31"
                               << QStringList{sucesso, QStringLiteral("Atenção: Trava Diário adiciona com sucesso! Data('31/03/2015').")};
        QTest::newRow("trava já adiante") << 3 << false << "'30.04.2015'" << Resultado::Sucesso << "2015-04-30" << QStringList{sucesso};
        QTest::newRow("com erros") << 3 << true << "NULL" << Resultado::ComErros << ""
                                   << QStringList{QStringLiteral("Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")};
        QTest::newRow("nada a exportar") << 0 << false << "NULL" << Resultado::Parada << ""
                                         << QStringList{QStringLiteral("Resultado: Nenhum Arquivo para Ser Exportado!")};
    }

    void travaDiario()
    {
        QFETCH(int, linhas);
        QFETCH(bool, comErro);
        QFETCH(QString, trava);
        QFETCH(Resultado, resultado);
        QFETCH(QString, travaDepois);
        QFETCH(QStringList, fim);
        Ambiente a;
        // The row's literal sets the lock before the run.
        a.sistema.executa(QStringLiteral("UPDATE CADCLI SET TRAVADIARIO = %1;").arg(trava));
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        // Only slot 12 gets a generator; the lambda copies linhas and comErro, so it does not
        // depend on the test's locals.
        e.defineGerador(12, [=](ExportacaoSagres &) { return geradorFalso(linhas, comErro); });
        QCOMPARE(e.executa(a.opcoes()), resultado);
        QCOMPARE(caixas(d), fim);
        QString depois = a.sistema.valor(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI"));
        if (!travaDepois.isEmpty())
            QCOMPARE(QDate::fromString(depois.left(10), Qt::ISODate).toString(Qt::ISODate), travaDepois);
        else
            QCOMPARE(depois, QString());
        // The generator plugged into row 12 wrote its file under the prefix;
        // the other rows have no generator yet.
        QCOMPARE(e.status().size(), 1);
        // The name is the unit 1234 in six digits (001234), then month 03, year 2015, then the
        // slot's name, and it is written even when there are no rows.
        QCOMPARE(e.status().first().arquivo, QStringLiteral("001234032015Empenhos.txt"));
        // The state text depends only on the case: "3" with no rows, "0" with errors, "1" for a
        // clean file.
        QCOMPARE(TextoEstado(e.status().first().estado), linhas == 0 ? QStringLiteral("3") : comErro ? QStringLiteral("0") : QStringLiteral("1"));
        // After one slot is defined, 43 slots remain without a generator.
        QCOMPARE(e.semGerador().size(), 43);
        QVERIFY(QFile::exists(a.saida.path() + QStringLiteral("/001234032015Empenhos.txt")));
        // The error log is in the program folder, as the run left it.
        PacoteDados log;
        // The error log is LOG_ERROS.XML in the program folder; comErro gives one entry however
        // many rows repeat it.
        log.carrega(PastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
        QCOMPARE(log.registros(), comErro ? 1 : 0);
    }

    void cancelaAntesDaGeracao()
    {
        Ambiente a;
        // The dialog stops the run at its first event processing, which must come before slot 12's
        // file is opened.
        DialogoQueCancela d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        // Linked only now, because the dialog had to exist before e could be built with it.
        d.exportacao = &e;
        e.defineGerador(12, [](ExportacaoSagres &) { return geradorFalso(3); });
        QCOMPARE(e.executa(a.opcoes()), Resultado::Parada);
        QCOMPARE(caixas(d), QStringList{QStringLiteral("Atenção: Operação Cancelada!!")});
        // No status entry means no file was started.
        QVERIFY(e.status().isEmpty());
    }

    void cancelaDuranteAGeracao()
    {
        Ambiente a;
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        // The query callback gets only a const reference, so para() is reached through a non-const
        // pointer captured here.
        ExportacaoSagres *pe = &e;
        e.defineGerador(12, [pe](ExportacaoSagres &) {
            Gerador g = geradorFalso(2);
            // The original query is kept so the wrapper can stop the run and then still return it.
            const auto consulta = g.consulta;
            g.consulta = [pe, consulta](const ExportacaoSagres &x) {
                pe->para(); // "Cancelar" pressed while this file is written
                return consulta(x);
            };
            return g;
        });
        // Slot 13 has a normal generator; its absence from the status shows the stop took effect
        // between files.
        e.defineGerador(13, [](ExportacaoSagres &) { return geradorFalso(2); });
        QCOMPARE(e.executa(a.opcoes()), Resultado::Parada);
        // The stop is reported as one error box with its own caption, as the last record.
        QCOMPARE(d.registros.last().caixa,
                 (Caixa{QStringLiteral("Operação Cancelada pelo Usuário!"), QStringLiteral("Gerando Arquivo"), Icone::Erro}));
        // The file being written was finished; the next one was never started.
        QCOMPARE(e.status().size(), 1);
        // The file in progress was written in full, with both rows.
        QCOMPARE(e.status().first().linhas, 2);
        // A cancelled run leaves the journal lock empty.
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI")), QString());
    }

    // A query whose first row comes only after the engine has sorted a
    // million rows: the window is told of the progress while it waits.
    void aberturaLentaMantemAJanela()
    {
        Ambiente a;
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        bool abrindo = false;
        int avisosAbrindo = 0;
        // Progress notices are counted only while abrindo is true, between the antes hook and the
        // first row's validation.
        e.progresso = [&](const ProgressoExportacao &) { avisosAbrindo += abrindo ? 1 : 0; };
        e.defineGerador(12, [&](ExportacaoSagres &) {
            Gerador g = geradorFalso(3);
            // Set just before the query is opened and cleared by valida on the first row, so the
            // count covers only the wait for the first row.
            g.antes = [&] { abrindo = true; };
            g.consulta = [](const ExportacaoSagres &) {
                return QStringLiteral(
                    "WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
                    "SELECT FIRST 3 CAST(MOD(A.I * 7919 + B.I, 9973) AS INTEGER) AS ID FROM N A CROSS JOIN N B "
                    "ORDER BY 1 DESC");
            };
            g.valida = [&](const Consulta &, ValidacaoLinha &) { abrindo = false; };
            return g;
        });
        // Three rows and no errors, so the run succeeds.
        QCOMPARE(e.executa(a.opcoes()), Resultado::Sucesso);
        // At least one notice came while the query was still opening.
        QVERIFY(avisosAbrindo > 0);
        QCOMPARE(e.status().first().linhas, 3);
    }

    // A database error in the middle of the generation ends the run with the
    // file being written named; the files finished before stay whole and the
    // journal lock does not move. With a window, the failing query is opened
    // on the worker thread and its error reaches the run the same way.
    void falhaNoMeioDaGeracao()
    {
        Ambiente a;
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        e.progresso = [](const ProgressoExportacao &) {};
        e.defineGerador(12, [](ExportacaoSagres &) { return geradorFalso(2); });
        e.defineGerador(13, [](ExportacaoSagres &) {
            Gerador g = geradorFalso(2);
            // Slot 13 queries a table that does not exist, so opening it fails with a database
            // error after slot 12's file is done.
            g.consulta = [](const ExportacaoSagres &) { return QStringLiteral("SELECT X FROM TABELA_QUE_NAO_EXISTE"); };
            return g;
        });
        bool falhou = false;
        // Any std::exception counts; the call never returns a result to check.
        try {
            e.executa(a.opcoes());
        } catch (const std::exception &) {
            falhou = true;
        }
        QVERIFY(falhou);
        // arquivoAtual still names slot 13's file, the one in progress when the error came, with
        // the output folder in front.
        QCOMPARE(e.arquivoAtual(), a.saida.path() + QStringLiteral("/001234032015EmpenhoEstorno.txt"));
        // Slot 12 finished cleanly with its two rows; slot 13, the last entry, ends in state "2".
        QCOMPARE(TextoEstado(e.status().first().estado), QStringLiteral("1"));
        QCOMPARE(e.status().first().linhas, 2);
        QCOMPARE(TextoEstado(e.status().last().estado), QStringLiteral("2"));
        // The failure reaches the caller only as an exception, with no message box.
        QVERIFY(d.registros.isEmpty());
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI")), QString());
    }

    // The log keeps one entry per type and key, compared as its columns hold
    // them: case ignored, cut to 60 characters.
    void erroRepetidoUmaVez()
    {
        Ambiente a;
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        // Sixty x's; with "1" or "2" added the two keys are 61 characters long and differ only
        // after the 60th.
        const QString longo = QString(60, QLatin1Char('x'));
        // Traced: A is kept; B has the same type and key as A except for case, so it is dropped
        // despite another first argument; C has a new key and D a new type, so both are kept; E is
        // kept, and F equals E once both are cut to 60, so it is dropped, leaving A, C, D, E.
        e.ESCREVE_ERRO(14, QStringLiteral("EMPENHOS"), QStringLiteral("Empenho: 1"), QStringLiteral("A"), QStringLiteral("S"));
        e.ESCREVE_ERRO(16, QStringLiteral("empenhos"), QStringLiteral("EMPENHO: 1"), QStringLiteral("B"), QStringLiteral("S"));
        e.ESCREVE_ERRO(14, QStringLiteral("EMPENHOS"), QStringLiteral("EMPENHO: 2"), QStringLiteral("C"), QStringLiteral("S"));
        e.ESCREVE_ERRO(14, QStringLiteral("LIQUIDACAO"), QStringLiteral("EMPENHO: 1"), QStringLiteral("D"), QStringLiteral("S"));
        e.ESCREVE_ERRO(14, QStringLiteral("EMPENHOS"), longo + QStringLiteral("1"), QStringLiteral("E"), QStringLiteral("S"));
        e.ESCREVE_ERRO(14, QStringLiteral("EMPENHOS"), longo + QStringLiteral("2"), QStringLiteral("F"), QStringLiteral("S"));
        QStringList erros;
        for (int l = 0; l < e.erros().registros(); ++l)
            erros << e.erros().texto(l, QStringLiteral("ERRO"));
        QCOMPARE(erros, (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
        // houveErro is true once any error has been recorded.
        QVERIFY(e.houveErro());
    }

    void relatorioDeErros()
    {
        Ambiente a;
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        // With comErro, the single generator records one TESTE error with key 1.
        e.defineGerador(12, [](ExportacaoSagres &) { return geradorFalso(2, true); });
        OpcoesExportacao o = a.opcoes();
        // referenciaTexto becomes the report's subtitle after "Referência: ".
        o.referenciaTexto = QStringLiteral("03 - Março");
        QCOMPARE(e.executa(o), Resultado::ComErros);
        const Relatorio r = e.relatorioErros();
        QCOMPARE(r.titulo(), QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
        QCOMPARE(r.subtitulos(), QStringList{QStringLiteral("Referência: 03 - Março")});
        // The year 2015 comes from the data of the run.
        QCOMPARE(r.linhasCabecalho().first().texto, QStringLiteral("Exercício: 2015"));
        QStringList itens;
        for (const auto &i : r.itens())
            if (i.tipo == Relatorio::TipoItem::InicioGrupo || i.tipo == Relatorio::TipoItem::Detalhe)
                itens << [&] { QStringList v; for (const QVariant &x : i.valores) v << x.toString(); return v.join(QLatin1Char('|')); }();
        QCOMPARE(itens, (QStringList{QStringLiteral("Tipo: TESTE"), QStringLiteral("ID: 1"), QStringLiteral("E|S")}));
    }

    // The command line answers each question by what it does to the run.
    void respostasDaLinhaDeComando_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("continuar");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("ultima");
        const QString ordem = QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (10, 7, 1, '10.03.2015', 'S');");
        const QString diario = QStringLiteral("DELETE FROM CONDIA_TCE WHERE IE = 1;");
        const QString restos = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '321100');\n"
                                              "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 55, 1, '05.01.2015', 10);");
        QTest::newRow("escolha, stop") << ordem << false << "Resposta: Vou efetuar!" << "Resposta: Vou efetuar!";
        // Choosing to go on still ends the run, since the follow-up box about order 7 of entity 1,
        // which stops the run, is the last thing printed.
        QTest::newRow("escolha, continue") << ordem << true << "Resposta: Já efetuei!" << "ENTIDADE:1!";
        QTest::newRow("continuar mesmo assim?, stop") << diario << false << "Resposta: Não" << "Resposta: Não";
        QTest::newRow("continuar mesmo assim?, continue") << diario << true << "Resposta: Sim" << "[Resultado] Nenhum Arquivo para Ser Exportado!";
        QTest::newRow("interromper?, stop") << restos << false << "Resposta: Sim" << "Resposta: Sim";
        QTest::newRow("interromper?, continue") << restos << true << "Resposta: Não" << "[Resultado] Nenhum Arquivo para Ser Exportado!";
    }

    void respostasDaLinhaDeComando()
    {
        QFETCH(QString, script);
        QFETCH(bool, continuar);
        QFETCH(QString, resposta);
        QFETCH(QString, ultima);
        Ambiente a;
        a.sistema.executa(script);
        QTemporaryFile texto;
        QVERIFY(texto.open());
        // The descriptor is duplicated so that fclose closes only the copy, while QTemporaryFile
        // keeps and later removes its own file.
        FILE *f = fdopen(dup(texto.handle()), "w");
        {
            // d and e live in this inner block so both are destroyed before fclose, and nothing
            // writes to f after it is closed.
            DialogoLinhaComando d(continuar ? DialogoLinhaComando::Resposta::Continuar : DialogoLinhaComando::Resposta::Parar, f);
            ExportacaoSagres e(a.dm->Conexao, d);
            e.limpaGeradores();
            QCOMPARE(e.executa(a.opcoes()), Resultado::Parada);
        }
        fclose(f);
        QFile lido(texto.fileName());
        QVERIFY(lido.open(QIODevice::ReadOnly));
        // Blank lines are dropped, so last() is the last line with text.
        const QStringList linhas = QString::fromUtf8(lido.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // On failure the whole printed output is shown.
        QVERIFY2(linhas.contains(resposta), qPrintable(linhas.join(QLatin1Char('\n'))));
        QVERIFY2(linhas.last().endsWith(ultima), qPrintable(linhas.join(QLatin1Char('\n'))));
    }

    // verificaUnidades can run without executa; with BASE's units it finds nothing, shows one box
    // and no report.
    void verificarUnidadeOrcamentaria()
    {
        Ambiente a;
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        e.verificaUnidades();
        QCOMPARE(caixas(d), QStringList{QStringLiteral("Atenção: Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!")});
        QVERIFY(d.relatorios.isEmpty());
    }

    void janeiroCarimbaOsRegistros()
    {
        Ambiente a;
        // A January initial entry and a January balancete let month 01 pass the checks; the DESCON
        // row starts with an insertion date of 10.03.2015.
        a.sistema.executa(QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (3, 1, '02.01.2015', 1, '1');\n"
                                         "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (1, '01', '1');\n"
                                         "INSERT INTO DESCON (CONTA, EMPRESA, DT_INSERIR) VALUES ('1', 1, '10.03.2015');"));
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        QCOMPARE(e.executa(a.opcoes(QStringLiteral("01"))), Resultado::Parada);
        // The insertion date is reset to the first day of the year; startsWith allows for a time
        // part after the date.
        QVERIFY(a.sistema.valor(QStringLiteral("SELECT DT_INSERIR FROM DESCON")).startsWith(QStringLiteral("2015-01-01")));
        QCOMPARE(a.sistema.valor(QStringLiteral("SELECT CLASSPI FROM DESCON")), QStringLiteral("1"));
        // The second box of the run is the instructions box.
        QCOMPARE(d.registros.at(1).caixa.titulo, QStringLiteral("Instruções"));
    }

    // A file that cannot be written whole (a full disk after N bytes) ends
    // the run: the previous copy of that file stays as it was, no temporary
    // file is left, and the temporaries a killed run left are gone. The
    // previous error log stays until the new one is written whole.
    void falhaDeGravacaoMantemACopiaAnterior()
    {
        Ambiente a;
        // Both files get stale content first: the final file of slot 12, and a partial file of
        // slot 13 left behind as if a run had been killed.
        const QString final = a.saida.filePath(QStringLiteral("001234032015Empenhos.txt"));
        const QString morto = a.saida.filePath(QStringLiteral("001234032015EmpenhoEstorno.txt.parcial"));
        for (const QString &caminho : {final, morto}) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior\r\n");
        }
        // Each row is 6 + 4 characters plus \r\n, so 12 bytes, and the 15-byte limit is crossed
        // during the second of the three rows.
        ArquivoTexto::simulaFalha(QStringLiteral("Empenhos.txt"), 15);
        // The destructor turns the simulated failure off even when a QVERIFY leaves the test
        // early, so later tests write normally.
        struct Desliga
        {
            ~Desliga() { ArquivoTexto::simulaFalha({}, -1); }
        } desliga;
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        e.defineGerador(12, [](ExportacaoSagres &) { return geradorFalso(3); });
        // The write failure surfaces as an ErroArquivo thrown from executa.
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, e.executa(a.opcoes()));
        QCOMPARE(e.arquivoAtual(), final);
        QFile f(final);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior\r\n"));
        // Only the final file is left: no partial file for Empenhos, and the old partial file of
        // slot 13 is gone as well.
        QCOMPARE(QDir(a.saida.path()).entryList(QDir::Files), QStringList{QStringLiteral("001234032015Empenhos.txt")});

        // The same run on a disk with room replaces the file.
        ArquivoTexto::simulaFalha({}, -1);
        // The same recorder is reused; the boxes of the first run stay in it but are not checked.
        ExportacaoSagres e2(a.dm->Conexao, d);
        e2.limpaGeradores();
        e2.defineGerador(12, [](ExportacaoSagres &) { return geradorFalso(3); });
        QCOMPARE(e2.executa(a.opcoes()), Resultado::Sucesso);
        // Closed and reopened so the read starts at the beginning of the file the second run
        // wrote.
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Three rows mean three \r\n breaks.
        QCOMPARE(f.readAll().count("\r\n"), qsizetype(3));
        QCOMPARE(QDir(a.saida.path()).entryList(QDir::Files), QStringList{QStringLiteral("001234032015Empenhos.txt")});
    }

    // The log of the last run stays until a run writes its own.
    void logAnteriorFicaAteONovo()
    {
        Ambiente a;
        // A log with a single ANTIGO entry is written where the run keeps its log.
        PacoteDados anterior = LogErrosSagres::novo();
        anterior.acrescenta({14, QStringLiteral("E"), QStringLiteral("ANTIGO"), QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("Y")});
        anterior.grava(LogErrosSagres::arquivo());
        DialogoQueCancela d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        d.exportacao = &e;
        // DialogoQueCancela stops the run before any file, so no new log is written and the seeded
        // one must remain.
        QCOMPARE(e.executa(a.opcoes()), Resultado::Parada); // cancelled before the first file
        PacoteDados log;
        log.carrega(LogErrosSagres::arquivo());
        QCOMPARE(log.registros(), 1);
        QCOMPARE(log.texto(0, QStringLiteral("TIPO")), QStringLiteral("ANTIGO"));
    }

    // January's stamping of the five tables is one transaction: when one
    // table refuses it, none is stamped.
    void janeiroCarimbaTudoOuNada()
    {
        Ambiente a;
        a.sistema.executa(QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, IE, BALCO) VALUES (3, 1, '02.01.2015', 1, '1');\n"
                                         "INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO) VALUES (1, '01', '1');\n"
                                         "INSERT INTO DESCON (CONTA, EMPRESA, DT_INSERIR) VALUES ('1', 1, '10.03.2015');\n"
                                         "DROP INDEX IX_CONPLA_VORA_DT_INSERIR;\n"
                                         "ALTER TABLE CONPLA_VORA DROP DT_INSERIR;"));
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        QVERIFY_THROWS_EXCEPTION(std::exception, e.executa(a.opcoes(QStringLiteral("01"))));
        // DESCON still has 10.03.2015, so its stamp was rolled back along with the failed one.
        QVERIFY(a.sistema.valor(QStringLiteral("SELECT DT_INSERIR FROM DESCON")).startsWith(QStringLiteral("2015-03-10")));
        // The failure comes before any file is started.
        QVERIFY(e.status().isEmpty());
    }

    // Every court table is read before the first file: a cut-off one, or
    // one without the columns the generators look up, stops the run naming it.
    void tabelaDoTribunalDanificada_data()
    {
        // cortada keeps the first half of the real file; otherwise the file is replaced by a
        // well-formed package that lacks the needed columns, and motivo lists the ones the message
        // must name.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("cortada");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("cortada") << "TCEPE_DESPESAEXT_2015.XML" << true << "";
        QTest::newRow("sem CODIGO") << "TCEPE_RECEITAEXT_2015.XML" << false << "Coluna(s) não encontrada(s): CODIGO";
        QTest::newRow("sem SUB") << "TCEPE_SUBELEMDESP_2015.XML" << false << "Coluna(s) não encontrada(s): ELEMENTO, SUB";
    }
    void tabelaDoTribunalDanificada()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, cortada);
        QFETCH(QString, motivo);
        Ambiente a;
        const QString caminho = ArquivoNaPasta(PastaSistema(QStringLiteral("TD")), tabela);
        QFile f(caminho);
        if (cortada) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray dados = f.readAll();
            f.close();
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Half the bytes, so a 1000-byte table keeps 500 and the document stops in the middle.
            f.write(dados.left(dados.size() / 2));
            f.close();
        } else {
            // A valid file with only a DESCRICAO column, so it loads but fails the column check.
            PacoteDados p(QStringLiteral("X"));
            p.adicionaCampo(QStringLiteral("DESCRICAO"), PacoteDados::Tipo::Texto, 20);
            p.acrescenta({QStringLiteral("A")});
            p.grava(caminho);
        }
        DialogoGravador d;
        ExportacaoSagres e(a.dm->Conexao, d);
        e.limpaGeradores();
        e.defineGerador(12, [](ExportacaoSagres &) { return geradorFalso(3); });
        QCOMPARE(e.executa(a.opcoes()), Resultado::Parada);
        // Exactly one box: the damaged table is reported once and nothing else is shown.
        QCOMPARE(d.registros.size(), 1);
        const Caixa c = d.registros.first().caixa;
        QCOMPARE(c.titulo, QStringLiteral("ATENÇÃO"));
        // The message gives the path in the platform's separators, followed by \r.
        QVERIFY2(c.texto.startsWith(QStringLiteral("Arquivo XML danificado ou incompleto: ") + QDir::toNativeSeparators(caminho) + u'\r'),
                 qPrintable(c.texto));
        if (!motivo.isEmpty())
            QVERIFY2(c.texto.contains(u'\r' + motivo + u'\r'), qPrintable(c.texto));
        // No status and no files: the tables are read before any generator runs.
        QVERIFY(e.status().isEmpty());
        QVERIFY(QDir(a.saida.path()).entryList(QDir::Files).isEmpty());
    }
};

// Runs the tests under a QCoreApplication with no GUI; the .moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TesteExportacaoSagres)
#include "tst_exportacaosagres.moc"
