#include "shell/ErroBanco.h"
#include "shell/ErroLumar.h"
#include "shell/TratamentoErro.h"

#include <QTest>

#include <memory>
#include <stdexcept>

Q_DECLARE_METATYPE(Caixa)

namespace {

// How the lock read answers in a test row.
enum Bloqueio { Falha, Lanca, BloqueadoS, BloqueadoN };

const QString ERRO = QStringLiteral("Erro");
const QString ATENCAO = QStringLiteral("Atenção");
const QString ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");

const QString ATUALIZA_ESTRUTURA = QStringLiteral(
    "\rAtualize a estrutura dos arquivos!!!\r"
    "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
    "Atualize também as Tabelas de Definição (TABDEF) pelo atualizador automático do sistema.");
const QString CORRIGE_ESTRUTURA = QStringLiteral(
    "\rAtualize a estrutura dos arquivos!!!\r"
    "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!\r\r"
    "Atualize também as Tabelas de Definição (TABDEF) pelo atualizador automático do sistema.");

void comparaCaixas(const QList<Caixa> &obtidas, const QList<Caixa> &esperadas)
{
    QCOMPARE(obtidas.size(), esperadas.size());
    for (qsizetype i = 0; i < obtidas.size(); ++i) {
        QCOMPARE(obtidas[i].texto, esperadas[i].texto);
        QCOMPARE(obtidas[i].titulo, esperadas[i].titulo);
        QCOMPARE(int(obtidas[i].icone), int(esperadas[i].icone));
    }
}

enum Tipo { Banco, ConjuntoDados, Conversao, Lumar, Padrao, Encerrar };

std::unique_ptr<std::exception> excecao(Tipo tipo, qint64 codigo, const QString &m)
{
    switch (tipo) {
    case Banco: return std::make_unique<ErroBanco>(m, codigo, QList<qint64>{codigo, 335544569});
    case ConjuntoDados: return std::make_unique<ErroConjuntoDados>(m);
    case Conversao: return std::make_unique<ErroConversao>(m);
    case Lumar: return std::make_unique<ErroArquivo>(m, QStringLiteral("/tmp/x"));
    case Padrao: return std::make_unique<std::runtime_error>(m.toStdString());
    case Encerrar: return std::make_unique<EncerrarPrograma>(m);
    }
    return {};
}

} // namespace

class TesteTratamentoErro : public QObject
{
    Q_OBJECT
private slots:
    void trataErroBanco_data()
    {
        QTest::addColumn<QString>("m");
        QTest::addColumn<int>("bloqueio");
        QTest::addColumn<bool>("consultaBloqueio");
        QTest::addColumn<QList<Caixa>>("caixas");
        QTest::addColumn<bool>("encerrar");

        const QString cancela = QStringLiteral("A Operação será cancelada.");

        QString m = QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 77");
        QTest::newRow("deadlock ends the program")
            << m << int(Falha) << false
            << QList<Caixa>{{QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                                            "persistir o problema entre em contato com seu representante ou suporte "
                                            "técnico, informando o problema abaixo.\r\rDescrição do problema: \r")
                                 + m,
                             ATENCAO, Icone::Aviso}}
            << true;

        m = QStringLiteral("violation of FOREIGN KEY constraint \"fk_nempg_desdis\" on table \"NEMPG\"");
        QTest::newRow("foreign key, lower case, detail up to the quote")
            << m << int(Falha) << false
            << QList<Caixa>{{QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                                            "tentando alterar ou excluir...\r")
                                 + cancela + QStringLiteral("\r\r Erro de chave estrangeira:\rfk_nempg_desdis\""),
                             ERRO, Icone::Erro}}
            << false;

        m = QStringLiteral("violation of FOREIGN KEY constraint \"FK_ANULACAO\" on table \"ANULACAO\"\n"
                           "Operation violates CHECK constraint VALOR_MENOR_ANULADO on view or table NEMPG");
        QTest::newRow("two matches, two boxes")
            << m << int(Falha) << false
            << QList<Caixa>{{QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                                            "negativo devido já existir uma anulação! \r")
                                 + cancela
                                 + QStringLiteral("\r\r Checagem:\rVALOR_MENOR_ANULADO on view or table NEMPG"),
                             ERRO, Icone::Erro},
                            {QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                                            "tentando alterar ou excluir...\r")
                                 + cancela + QStringLiteral("\r\r Erro de chave estrangeira:\rFK_ANULACAO\""),
                             ERRO, Icone::Erro}}
            << false;

        const QString chave = QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\r")
            + cancela + QStringLiteral("\r");
        m = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_TcePi\" on table \"TCEPI_GESTOR\"");
        QTest::newRow("primary key shows the text in upper case")
            << m << int(Falha) << false
            << QList<Caixa>{{chave + QStringLiteral("VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_TCEPI\" ON "
                                                    "TABLE \"TCEPI_GESTOR\""),
                             ERRO, Icone::Erro}}
            << false;
        m = QStringLiteral("attempt to store duplicate value in unique index \"rdb$1\"");
        QTest::newRow("unique index")
            << m << int(Falha) << false
            << QList<Caixa>{{chave + QStringLiteral("ATTEMPT TO STORE DUPLICATE VALUE IN UNIQUE INDEX \"RDB$1\""),
                             ERRO, Icone::Erro}}
            << false;

        QTest::newRow("required field")
            << QStringLiteral("Field 'NOME' must have a value") << int(Falha) << false
            << QList<Caixa>{{QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"),
                             ERRO, Icone::Erro}}
            << false;

        QTest::newRow("column unknown")
            << QStringLiteral("Dynamic SQL Error\nColumn unknown\nBloqMsg") << int(Falha) << false
            << QList<Caixa>{{QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                                            "Efetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco "
                                            "do Exercicio Anterior\r\rErro Campo Não Encontrado:"
                                            "DYNAMIC SQL ERROR\nCOLUMN UNKNOWN\nBLOQMSG"),
                             ERRO, Icone::Erro}}
            << false;

        const QString bloqueado = QStringLiteral("exception 3\nOperação não permitida, banco de dados bloqueado!");
        QTest::newRow("locked by a user")
            << bloqueado << int(BloqueadoS) << true
            << QList<Caixa>{{QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                            "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                            "bloqueio: MARIA\rMensagem do usuário: Fechamento do mês\r\rErro: ")
                                 + bloqueado,
                             ERRO, Icone::Erro}}
            << false;
        QTest::newRow("lock flag not S shows the text alone")
            << bloqueado << int(BloqueadoN) << true << QList<Caixa>{{bloqueado, ERRO, Icone::Erro}} << false;
        QTest::newRow("lock check fails")
            << bloqueado << int(Falha) << true
            << QList<Caixa>{{QStringLiteral("Ocorreram Problemas...\r") + bloqueado, ERRO, Icone::Erro}} << false;
        m = QStringLiteral("Falha catastrófica");
        QTest::newRow("lock check throws")
            << m << int(Lanca) << true
            << QList<Caixa>{{QStringLiteral("Ocorreram Problemas...\r") + m, ERRO, Icone::Erro}} << false;
        // Only ASCII letters are raised: an upper-case Ç does not match.
        m = QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
        QTest::newRow("accented capitals do not match the lock text")
            << m << int(BloqueadoS) << false
            << QList<Caixa>{{QStringLiteral("Ocorreram Problemas...\r") + m, ERRO, Icone::Erro}} << false;

        m = QStringLiteral("lock conflict on no wait transaction");
        QTest::newRow("nothing matched")
            << m << int(Falha) << false
            << QList<Caixa>{{QStringLiteral("Ocorreram Problemas...\r") + m, ERRO, Icone::Erro}} << false;
    }
    void trataErroBanco()
    {
        QFETCH(QString, m);
        QFETCH(int, bloqueio);
        QFETCH(bool, consultaBloqueio);
        QFETCH(QList<Caixa>, caixas);
        QFETCH(bool, encerrar);

        int consultas = 0;
        const auto verifica = [&]() -> std::optional<BloqueioBanco> {
            ++consultas;
            switch (bloqueio) {
            case Lanca: throw ErroBanco(QStringLiteral("connection refused"), 335544721);
            case BloqueadoS:
                return BloqueioBanco{QStringLiteral("S"), QStringLiteral("MARIA"), QStringLiteral("Fechamento do mês")};
            case BloqueadoN: return BloqueioBanco{QStringLiteral("N"), QString(), QString()};
            default: return std::nullopt;
            }
        };
        const RespostaErroBanco r = TrataErroBanco(m, verifica);
        comparaCaixas(r.caixas, caixas);
        QCOMPARE(r.encerrar, encerrar);
        QCOMPARE(consultas, consultaBloqueio ? 1 : 0);
    }

    void semFuncaoDeBloqueio()
    {
        const QString m = QStringLiteral("Falha catastrófica");
        const RespostaErroBanco r = TrataErroBanco(m, {});
        comparaCaixas(r.caixas, {{QStringLiteral("Ocorreram Problemas...\r") + m, ERRO, Icone::Erro}});
    }

    void classificaExcecao_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("m");
        QTest::addColumn<bool>("temCaixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("icone");
        QTest::addColumn<bool>("reconectar");

        const int info = int(Icone::Informacao);
        const auto linha = [&](const char *nome, Tipo tipo, qint64 codigo, const QString &m, const QString &texto,
                               const QString &titulo = ATENCAO, int icone = int(Icone::Informacao),
                               bool reconectar = false) {
            QTest::newRow(nome) << int(tipo) << codigo << m << true << texto << titulo << icone << reconectar;
        };
        const auto semCaixa = [&](const char *nome, Tipo tipo, qint64 codigo, const QString &m) {
            QTest::newRow(nome) << int(tipo) << codigo << m << false << QString() << QString() << info << false;
        };

        // Firebird codes
        linha("code without the message", Banco, 335544665, QStringLiteral("violation of PRIMARY or UNIQUE KEY"),
              QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
        linha("code with the message", Banco, 335544722, QStringLiteral("Unable to complete network request"),
              QStringLiteral("Erro na Conexão de Rede Local Unable to complete network request"));
        linha("internal error", Banco, 335544415, QStringLiteral("database corrupted"),
              QStringLiteral("Internal ERROR. database corrupted"));
        linha("corruption asks for support", Banco, 335544404, QStringLiteral("corrupt"),
              QStringLiteral("Foi detecado corrupção no Banco de Dados.\rAnote o módulo que estava em uso e entre em "
                             "contato com o suporte técnico."));
        linha("unknown code: table unknown", Banco, 335544569,
              QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nTCEPI_GESTOR\nAt line 1, column 15"),
              QStringLiteral("A Tabela \"TCEPI_GESTOR\" não foi encontrada no banco de dados !! ") + ATUALIZA_ESTRUTURA,
              ESTRUTURA);
        linha("unknown code: its own text", Banco, 335544347, QStringLiteral("validation error for column CPF"),
              QStringLiteral("O seguinte erro ocorreu.\rErro:validation error for column CPF"));
        linha("no code", Banco, 0, QStringLiteral("connection lost"),
              QStringLiteral("O seguinte erro ocorreu.\rErro:connection lost"));

        // dataset layer
        linha("field not found", ConjuntoDados, 0, QStringLiteral("cdsAGENTE: Field 'NOME_MAE' not found"),
              QStringLiteral("O Campo \"NOME_MAE\" não foi encontrado na tabela cdsAGENTE!! ") + ATUALIZA_ESTRUTURA,
              ESTRUTURA);
        linha("field type changed", ConjuntoDados, 0,
              QStringLiteral("cdsCC: Field 'SALDO_FINAL' is not of the expected type"),
              QStringLiteral("O Tipo do Campo \"SALDO_FINAL\" foi modificado !!  ") + CORRIGE_ESTRUTURA, ESTRUTURA);
        linha("key violation exactly", ConjuntoDados, 0, QStringLiteral("Key violation"),
              QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), ATENCAO, int(Icone::Aviso));
        linha("key violation within a longer text", ConjuntoDados, 0, QStringLiteral("Key violation.\nPK_TCEPI_GESTOR"),
              QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation.\nPK_TCEPI_GESTOR"));
        linha("invalid date", ConjuntoDados, 0, QStringLiteral("'31/02/2015' is not a valid date"),
              QStringLiteral("Data inválida, favor redigitá-la."));
        linha("must have a value", ConjuntoDados, 0, QStringLiteral("Field 'NOME' must have a value"),
              QStringLiteral("O Campo 'NOME' deve ser preenchido!!"));
        linha("field value required", ConjuntoDados, 0, QStringLiteral("Field value required. Field: CPF"),
              QStringLiteral("O Campo CPF deve ser preenchido!!"));
        linha("table does not exist", ConjuntoDados, 0, QStringLiteral("Table does not exist. File: TCEPE_FONTE.XML"),
              QStringLiteral("O Arquivo não existe. -> TCEPE_FONTE.XML"));
        linha("value out of range, known field", ConjuntoDados, 0,
              QStringLiteral("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"),
              QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
                             "deve estar entre  <0>  e  <100%>"));
        linha("value out of range, other field", ConjuntoDados, 0,
              QStringLiteral("'2.5' is not a valid value for field 'DESCONTO'. The allowed range is 0 to 1."),
              QStringLiteral("O Valor Informado de: <2.5%> é Inválido!!  O Valor do Campo  <DESCONTO>  "
                             "deve estar entre  <0>  e  <1%>"));
        linha("connection lost asks to reconnect", ConjuntoDados, 0,
              QStringLiteral("Unable to complete network request to host \"srv\"."),
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"."),
              ATENCAO, info, true);
        linha("other dataset text", ConjuntoDados, 0, QStringLiteral("Record not found"),
              QStringLiteral("Record not found"));
        semCaixa("empty dataset text", ConjuntoDados, 0, QString());

        // conversion and others
        linha("conversion", Conversao, 0, QStringLiteral("'12a' is not a valid integer value"),
              QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                             "permitida! O seguinte Erro Ocorreu:'12a' is not a valid integer value"));
        linha("table unknown with CR LF", Lumar, 0, QStringLiteral("Table unknown\r\nTCEPE_SALDO_CC\r\nAt line 1"),
              QStringLiteral("A Tabela \"TCEPE_SALDO_CC\" não foi encontrada no banco de dados !! ")
                  + ATUALIZA_ESTRUTURA,
              ESTRUTURA);
        linha("column unknown at the end", Padrao, 0, QStringLiteral("Dynamic SQL Error\nColumn unknown\nG.DTFIM"),
              QStringLiteral("O Campo \"G.DTFIM\" não foi encontrado na tabela !! ") + ATUALIZA_ESTRUTURA, ESTRUTURA);
        linha("any other error", Padrao, 0, QStringLiteral("falha ao ler"),
              QStringLiteral("O seguinte erro ocorreu.\rErro:falha ao ler"));
        semCaixa("end of program", Encerrar, 0, QStringLiteral("Base de Dados do sistema não encontrada"));
    }
    void classificaExcecao()
    {
        QFETCH(int, tipo);
        QFETCH(qint64, codigo);
        QFETCH(QString, m);
        QFETCH(bool, temCaixa);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(int, icone);
        QFETCH(bool, reconectar);

        const std::unique_ptr<std::exception> e = excecao(Tipo(tipo), codigo, m);
        const RespostaExcecao r = ClassificaExcecao(*e);
        QCOMPARE(r.caixa.has_value(), temCaixa);
        if (temCaixa) {
            QCOMPARE(r.caixa->texto, texto);
            QCOMPARE(r.caixa->titulo, titulo);
            QCOMPARE(int(r.caixa->icone), icone);
        }
        QCOMPARE(r.reconectar, reconectar);
    }
};

QTEST_GUILESS_MAIN(TesteTratamentoErro)
#include "tst_tratamentoerro.moc"
