/*
 * Runs the checks that must pass before an export to SAGRES, as 24 steps that executa() calls in a
 * fixed order. The early steps read and validate the year, reference, entity, managing unit and
 * court tables. They also build m_estado (period, unit, entity filter, commitment format), which
 * later steps splice into their SQL, so a step depends on state set by the steps before it. Most
 * failing steps tell the user through m_conversa and return false. Several steps instead list the
 * problems in a printed report and let the user decide whether to stop. In a check run the folder
 * is not checked, the parameter file is not written, and steps past the essential ones keep
 * running after a failure.
 */
#include "sagres/VerificacoesExportacao.h"

#include "reports/Relatorio.h"
#include "sagres/ConversaExportacao.h"
#include "shell/ArquivoIni.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"
#include "shell/Pastas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

const QString ATENCAO = QStringLiteral("Atenção");
const QString SECAO_PARAM = QStringLiteral("TCEPE_2014");
// Captions for the choice in steps 11 and 12. The order passed to escolha() makes VOU_EFETUAR
// index 0 and JA_EFETUEI index 1.
const QString VOU_EFETUAR = QStringLiteral("&Vou efetuar!");
const QString JA_EFETUEI = QStringLiteral("&Já efetuei!");

// The court's code tables the generators read: all are checked before the
// run starts, so a missing one cannot end the run half-way.
const QStringList TABELAS_TRIBUNAL = {
    QStringLiteral("TCEPE_ELEMENTODESP_2015.XML"), QStringLiteral("TCEPE_SUBELEMDESP_2015.XML"),
    QStringLiteral("TCEPE_FONTE_RECURSO_2015.XML"), QStringLiteral("TCEPE_RECEITAORC_2014.XML"),
    QStringLiteral("TCEPE_RECEITAEXT_2015.XML"), QStringLiteral("TCEPE_DESPESAEXT_2015.XML"),
};

// True only for a string of ASCII digits whose length lies in [minimo, maximo]. An empty string
// fails both the length test and the pattern. For example, ("1234", 4, 4) passes, while ("12", 4,
// 4) and ("12a4", 4, 4) fail.
bool soDigitos(const QString &s, int minimo, int maximo)
{
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return s.size() >= minimo && s.size() <= maximo && digitos.match(s).hasMatch();
}

} // namespace

const QString VerificacoesExportacao::TITULO_INTERROMPIDO = QStringLiteral("Lançamento interrompido!!!");

VerificacoesExportacao::VerificacoesExportacao(ConexaoFirebird &conexao, ConversaExportacao &conversa,
                                               const OpcoesExportacao &opcoes)
    : m_conexao(conexao), m_conversa(conversa), m_opcoes(opcoes)
{
}

bool VerificacoesExportacao::executa(bool conferencia)
{
    // The mode is stored before any step runs, because step 7 reads it to skip the folder check
    // and the parameter file.
    m_conferencia = conferencia;
    using Passo = bool (VerificacoesExportacao::*)();
    // The table's order is the run order, and each step's number is its index plus one, which goes
    // to m_conversa.passo. Moving an entry changes which state the later steps see.
    static const Passo passos[] = {
        &VerificacoesExportacao::exercicio,             // 1
        &VerificacoesExportacao::referenciaEscolhida,   // 2
        &VerificacoesExportacao::exercicioValido,       // 3
        &VerificacoesExportacao::entidadeInformada,     // 4
        &VerificacoesExportacao::referenciaValida,      // 5
        &VerificacoesExportacao::competenciaAnual,      // 6
        &VerificacoesExportacao::caminhoEUnidade,       // 7
        &VerificacoesExportacao::tabelasTribunal,       // 8
        &VerificacoesExportacao::unidadesRestos,        // 9
        &VerificacoesExportacao::cadastros,             // 10
        &VerificacoesExportacao::pagamentosSemRateio,   // 11
        &VerificacoesExportacao::rateioDosEmpenhos,     // 12
        &VerificacoesExportacao::tipoEntidade,          // 13
        &VerificacoesExportacao::filtroEntidades,       // 14
        &VerificacoesExportacao::formatoEmpenho,        // 15
        &VerificacoesExportacao::chequesPorOrdem,       // 16
        &VerificacoesExportacao::lancamentosIniciais,   // 17
        &VerificacoesExportacao::diarioAtualizado,      // 18
        &VerificacoesExportacao::entidadesRelacionadas, // 19
        &VerificacoesExportacao::ordenadores,           // 20
        &VerificacoesExportacao::restosNoExercicio,     // 21
        &VerificacoesExportacao::totaisConferem,        // 22
        &VerificacoesExportacao::balancetes,            // 23
        &VerificacoesExportacao::contasDuplicadas,      // 24
    };
    bool passou = true;
    for (int i = 0; i < int(std::size(passos)); ++i) {
        m_conversa.passo = i + 1;
        if ((this->*passos[i])())
            continue;
        passou = false;
        // Outside a check run, the first failing step ends the loop. In a check run, a failure up
        // to ULTIMO_PASSO_ESSENCIAL also ends it and is recorded in m_passoQueParou. A later
        // failure only clears passou, and the loop goes on so each remaining step still runs its
        // check and report.
        if (!conferencia)
            break;
        if (i + 1 <= ULTIMO_PASSO_ESSENCIAL) {
            m_passoQueParou = i + 1;
            break;
        }
    }
    // Reset to 0 after the loop, whichever way the loop ended.
    m_conversa.passo = 0;
    return passou;
}

// Returns the first column of the first row as text, or an empty string when the query yields no
// row. Callers treat that empty string as missing data.
QString VerificacoesExportacao::texto(const QString &sql) const
{
    Consulta q(m_conexao, sql);
    q.abre();
    QString t;
    if (q.proximo())
        t = q.texto(0);
    q.fecha();
    return t;
}

// True when the query yields at least one row. Only the first row is fetched.
bool VerificacoesExportacao::existe(const QString &sql) const
{
    Consulta q(m_conexao, sql);
    q.abre();
    const bool tem = q.proximo();
    q.fecha();
    return tem;
}

QString VerificacoesExportacao::filtroEmpresa(const QString &alias) const
{
    // Called only from steps 16 and 24, which run after step 14 has set the entity filter in
    // m_estado.
    return m_estado.filtroNaColuna(alias + QStringLiteral(".EMPRESA"));
}

bool VerificacoesExportacao::exercicio()
{
    // 1.
    m_ano = texto(QStringLiteral("SELECT MEXER FROM CADCLI")).trimmed();
    // Always passes. An empty or malformed year read here is rejected by step 3, which requires
    // exactly four digits.
    return true;
}

bool VerificacoesExportacao::referenciaEscolhida()
{
    // 2.
    if (m_opcoes.referencia.isEmpty()) {
        m_conversa.info(QStringLiteral("Escolha o Mês de Referência !"));
        return false;
    }
    return true;
}

bool VerificacoesExportacao::exercicioValido()
{
    // 3.
    if (!soDigitos(m_ano, 4, 4)) {
        m_conversa.info(QStringLiteral("O Exercício (") + m_ano + QStringLiteral(") não é Válido!"));
        return false;
    }
    return true;
}

bool VerificacoesExportacao::entidadeInformada()
{
    // 4. The code reaches SQL only as digits.
    const QString empresa = m_opcoes.empresa.trimmed();
    if (empresa.isEmpty()) {
        m_conversa.info(QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"));
        return false;
    }
    if (!soDigitos(empresa, 1, 9)) {
        m_conversa.info(QStringLiteral("Entidade Contábil Inválida! Informe o código numérico da entidade."));
        return false;
    }
    // The trimmed code, at most nine digits, is written back so that steps 6 and 22, which splice
    // it into SQL text, get the bare digits.
    m_opcoes.empresa = empresa;
    return true;
}

bool VerificacoesExportacao::referenciaValida()
{
    // 5.
    const QString &mes = m_opcoes.referencia;
    bool ok = false;
    const int nMes = mes.toInt(&ok);
    // Accepts exactly two digits from "01" to "13". For example, "3" fails on size, while "00" and
    // "14" fail on range.
    if (mes == u"==" || !ok || mes.size() != 2 || nMes < 1 || nMes > 13) {
        m_conversa.info(QStringLiteral("Selecione uma Referência Válida!"));
        return false;
    }
    // The state starts here from the year and reference. Each later step that adds the unit, the
    // entities or the format replaces m_estado with the value returned by a com… call.
    m_estado = EstadoExecucao(m_ano.toInt(), mes);
    return true;
}

bool VerificacoesExportacao::competenciaAnual()
{
    // Read before the early return so that steps 7 and 13 have the entity type on every reference,
    // not only on "13". No row gives an empty type, which step 13 rejects.
    m_tipoEmpresa = texto(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ") + m_opcoes.empresa).trimmed();
    // 6.
    if (m_opcoes.referencia != u"13")
        return true;
    if (m_tipoEmpresa != u"1") {
        m_conversa.info(QStringLiteral("A competência 13 (Final Anual) deverá ser enviada apenas pelas prefeituras e os "
                                       "dados deverão consolidar todos os poderes!"));
        return false;
    }
    // The year-end reference needs diary closing entries (IE 33 or 34) dated on the year's last
    // day. The literal is built from m_ano, which step 3 limited to four digits.
    if (!existe(QStringLiteral("SELECT * FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = '31.12.") + m_ano
                + QStringLiteral("'"))) {
        m_conversa.info(
            QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final Anual)!"));
        return false;
    }
    return true;
}

bool VerificacoesExportacao::caminhoEUnidade()
{
    // 7. The managing unit goes into SQL and into the file names: digits only.
    // A check run writes no file: it has no folder to check.
    const QString &caminho = m_opcoes.caminho;
    const bool terminaComBarra = caminho.endsWith(QDir::separator()) || caminho.endsWith(QLatin1Char('/'));
    // Drops the last character so that QFileInfo sees the folder itself, for example "C:/Saida/"
    // is checked as "C:/Saida". The size and trailing-separator tests keep this cut from removing
    // part of a name.
    const QFileInfo pasta(caminho.left(caminho.size() - 1));
    if (!m_conferencia && (caminho.size() < 2 || !terminaComBarra || !pasta.isDir() || !pasta.isWritable())) {
        m_conversa.info(QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
        return false;
    }
    m_opcoes.unidade = m_opcoes.unidade.trimmed();
    if (!soDigitos(m_opcoes.unidade, 1, 6)) {
        m_conversa.info(
            QStringLiteral("Unidade Gestora Inválida! Informe o código da unidade gestora com 1 a 6 dígitos."));
        return false;
    }
    m_estado = m_estado.comUnidade(m_opcoes.unidade);
    // The entities of the managing unit, which the entity filter of step 14
    // lists: a unit that no entity has stops here, before anything is saved.
    m_todasDaUnidade = (m_tipoEmpresa == u"1" || m_tipoEmpresa == u"8") && !m_opcoes.somentePrefeitura;
    m_entidadesDaUnidade.clear();
    if (m_todasDaUnidade) {
        Consulta q(m_conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? order BY 1"));
        // The unit is bound as a parameter, converted from the one to six digits checked above.
        q.parametro(0, m_opcoes.unidade.toLongLong());
        q.abre();
        while (q.proximo())
            m_entidadesDaUnidade << q.inteiro(0);
        q.fecha();
        if (m_entidadesDaUnidade.isEmpty()) {
            m_conversa.info(QStringLiteral("Nenhuma Entidade Contábil está relacionada à Unidade Gestora %1!\rInforme a "
                                           "Unidade Gestora de uma das entidades ou corrija o relacionamento no Menu "
                                           "\"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis "
                                           "(VORA - SAGRES)\"")
                                .arg(m_opcoes.unidade));
            return false;
        }
    }
    // TCEPEPARAM.ini is written only after both the folder and the unit are accepted. A later
    // failing step does not undo the write.
    if (m_conferencia)
        return true;
    ArquivoIni param(PastaSistema(QStringLiteral("D")) + QStringLiteral("TCEPEPARAM.ini"));
    param.defineValor(SECAO_PARAM, QStringLiteral("CAMINHO"), m_opcoes.caminho);
    param.defineValor(SECAO_PARAM, QStringLiteral("UNIDADE"), m_opcoes.unidade);
    param.grava();
    return true;
}

bool VerificacoesExportacao::tabelasTribunal()
{
    const QString td = PastaSistema(QStringLiteral("TD"));
    // This first pass only checks that each file exists, so a missing table is reported before any
    // table is loaded.
    for (const QString &tabela : TABELAS_TRIBUNAL) {
        if (!QFileInfo::exists(ArquivoNaPasta(td, tabela))) {
            m_conversa.info(QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
                                "(Tabdef)\r\rInstale a Atualização "),
                 QStringLiteral("ATENÇÃO"));
            return false;
        }
    }
    // Each table is read whole now, with the columns the generators look up,
    // so that a damaged one stops the run before the first file.
    for (const QString &tabela : TABELAS_TRIBUNAL) {
        const QString caminho = ArquivoNaPasta(td, tabela);
        PacoteDados pacote(tabela);
        QString motivo;
        // A load failure reaches the user as the ErroLumar message. A file that loads but lacks a
        // needed column gets its own message. Both cases stop the step and show the file's path.
        try {
            pacote.carrega(caminho);
            // The sub-elements are looked up by element and sub-element, the
            // others by code.
            const QStringList colunas = tabela == u"TCEPE_SUBELEMDESP_2015.XML"
                                            ? QStringList{QStringLiteral("ELEMENTO"), QStringLiteral("SUB")}
                                            : QStringList{QStringLiteral("CODIGO")};
            QStringList faltam;
            for (const QString &c : colunas)
                if (pacote.indiceCampo(c) < 0)
                    faltam << c;
            if (!faltam.isEmpty())
                motivo = QStringLiteral("Coluna(s) não encontrada(s): ") + faltam.join(QStringLiteral(", "));
        } catch (const ErroLumar &e) {
            motivo = e.mensagem();
        }
        if (!motivo.isEmpty()) {
            m_conversa.info(QStringLiteral("Arquivo XML danificado ou incompleto: ") + QDir::toNativeSeparators(caminho)
                     + QStringLiteral("\r") + motivo
                     + QStringLiteral("\r\rFaça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a "
                                      "Atualização "),
                 QStringLiteral("ATENÇÃO"));
            return false;
        }
        // Only the element table (index 0) and the source table (index 2) are kept in members. The
        // other tables are loaded just to prove they can be read.
        if (tabela == TABELAS_TRIBUNAL.at(0))
            m_elementos = pacote;
        else if (tabela == TABELAS_TRIBUNAL.at(2))
            m_fontes = pacote;
    }
    return true;
}

// Each query row becomes its own group with one line, so the return value counts both the rows and
// the groups. The query passes the first day of m_ano to CALCULA_APAGAR.
int VerificacoesExportacao::unidadesRestosInexistentes(Relatorio &lista)
{
    // 9. Carried-over commitments whose previous-year unit no longer exists.
    Consulta q(m_conexao,
               QStringLiteral("SELECT DESDIS.EMPRESA, CAST('EMPENHO' AS VARCHAR(60)) AS TIPO, DESPES.NEMPG AS CHAVE, "
                              "DESPES.CODLO_ANT AS VALOR FROM CALCULA_APAGAR('01.01.%1') A "
                              "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                              "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                              "WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = DESPES.CODLO_ANT) "
                              "ORDER BY 1, 2, 3")
                   .arg(m_ano));
    // The title, header and columns are set even when no row comes back, so the caller always
    // receives a fully set-up report.
    lista.setTitulo(QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"));
    CabecalhoExportacao(m_conexao, lista);
    lista.adicionaColuna(QStringLiteral("Entidade"), 1);
    lista.adicionaColuna(QStringLiteral("Erro:"), 4);
    lista.adicionaColuna(QStringLiteral("Solução:"), 4);
    q.abre();
    int linhas = 0;
    while (q.proximo()) {
        ++linhas;
        lista.iniciaGrupo({QStringLiteral("EMPENHO"), QStringLiteral("ID: ") + q.texto(2),
                       QStringLiteral("CAMPO: ") + q.texto(3)});
        lista.adicionaLinha({q.texto(0), QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                         QStringLiteral("ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE")});
        lista.fechaGrupo();
    }
    q.fecha();
    return linhas;
}

bool VerificacoesExportacao::unidadesRestos()
{
    Relatorio r;
    if (unidadesRestosInexistentes(r) == 0)
        return true;
    m_conversa.info(QStringLiteral("Foi Encontrado Problemas nas Undiades Orçamentárias de Restos a Pagar!"));
    m_conversa.imprime(r);
    // The step fails only when the user answers yes to stopping. Answering no lets the run go on
    // despite the listed units.
    return !m_conversa.pergunta(QStringLiteral("Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja "
                                               "Interromper a Exportação?"),
                                ATENCAO, true);
}

void VerificacoesExportacao::listaUnidadesRestos()
{
    // Runs on its own, outside executa(), so it reads and checks the year itself, since m_ano is
    // needed by the report's query.
    exercicio();
    if (!exercicioValido())
        return;
    Relatorio r;
    if (unidadesRestosInexistentes(r) == 0)
        m_conversa.info(QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));
    else
        m_conversa.imprime(r);
}

bool VerificacoesExportacao::cadastros()
{
    struct Cadastro
    {
        QString sql;
        QString texto;
    };
    // Each of the three registries must have at least one row. The first empty one stops the step
    // with its own menu hint.
    const QList<Cadastro> cadastros = {
        {QStringLiteral("SELECT FIRST 1 CODIGO FROM TCEPI_AGENTEPOLITICO"),
         QStringLiteral("Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\rAcesse o "
                        "Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\"")},
        {QStringLiteral("SELECT FIRST 1 CODIGO FROM TCEPI_ORDENADOR"),
         QStringLiteral("Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\rAcesse "
                        "o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\"")},
        {QStringLiteral("SELECT FIRST 1 CODIGO FROM TCEPI_GESTOR"),
         QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu "
                        "\"Cadastros Auxiliares\" > \"Cadastro de Gestores\"")},
    };
    for (const Cadastro &c : cadastros) {
        if (!existe(c.sql)) {
            m_conversa.aviso(c.texto, TITULO_INTERROMPIDO);
            return false;
        }
    }
    // The revenue table counts as outdated when no valid code starts with 1721.33.1. An empty
    // result gives 0 from toLongLong() and fails the same way.
    const QString total = texto(QStringLiteral("SELECT  COUNT(*) AS TOT_REC FROM RECTAB R WHERE (R.VALIDO = 'S') AND "
                                               "(R.CODRE_ORIGEM LIKE '1721.33.1%')"));
    if (total.toLongLong() == 0) {
        m_conversa.aviso(QStringLiteral("A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\rNo Módulo Contas o Menu "
                             "\"Cadastros Auxiliares\" > \"Tabela da Receita\" >> Clique em \"ATUALIZAR RECEITA\""),
              TITULO_INTERROMPIDO);
        return false;
    }
    return true;
}

bool VerificacoesExportacao::pagamentosSemRateio()
{
    // 11.
    {
        // Lists the entity's payment orders inside the period with COMP = 'S' and no apportionment
        // row. Only the first, in ORDPG order, is reported. The inner braces end the query's scope
        // before the final return.
        Consulta q(m_conexao, QStringLiteral("SELECT O.ORDPGSEQ, O.EMPRESA FROM ORDPAG O LEFT JOIN RATEIO_PAGAMENTO R ON "
                                             "R.ORDPG = O.ORDPG WHERE O.EMPRESA = ? AND O.COMP = 'S' AND O.DTPAG >= ")
                                  + m_estado.literalInicio() + QStringLiteral(" AND O.DTPAG <= ") + m_estado.literalFim()
                                  + QStringLiteral(" AND R.ID IS NULL ORDER BY O.ORDPG"));
        q.parametro(0, m_opcoes.empresa.toLongLong());
        q.abre();
        if (q.proximo()) {
            const QString ordem = q.texto(0);
            const QString empresa = q.texto(1);
            // Closed before the dialog so the query is not held open while the user answers.
            q.fecha();
            const int botao = m_conversa.escolha(
                QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo "
                               "contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
                               "cheques p/ empenhos\"!"),
                QStringLiteral("DIARIO TCE"), {VOU_EFETUAR, JA_EFETUEI}, 0);
            // Either button fails the step. "Já efetuei" (index 1) also names the order and entity
            // to look at.
            if (botao == 1)
                m_conversa.aviso(QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                                     "PAGAMENTO N.")
                          + ordem + QStringLiteral(" ENTIDADE:") + empresa + QStringLiteral("!"));
            return false;
        }
        q.fecha();
    }
    return true;
}

// For each commitment apportioned in the period (item 99999 left out), compares the apportioned
// sum with the sum paid in DESSUB over the same period. Both sums are cast to two decimals, and a
// missing side counts as zero. For example, 100.00 apportioned against 90.00 paid lists that
// commitment.
bool VerificacoesExportacao::rateioDosEmpenhos()
{
    // 12.
    Consulta q(m_conexao,
               QStringLiteral("SELECT R.PKEMP, R.NEMPG FROM RATEIO_PAGAMENTO R WHERE R.DTLAN >= %1 AND R.DTLAN <= %2 "
                              "AND R.ITEM <> 99999 GROUP BY R.PKEMP, R.NEMPG "
                              "HAVING COALESCE(CAST(SUM(R.VALOR) AS NUMERIC(14,2)), 0) <> "
                              "COALESCE((SELECT CAST(SUM(S.VAPAG) AS NUMERIC(14,2)) FROM DESSUB S WHERE S.PKEMP = "
                              "R.PKEMP AND S.DTPAG >= %1 AND S.DTPAG <= %2), 0) ORDER BY R.NEMPG")
                   .arg(m_estado.literalInicio(), m_estado.literalFim()));
    q.abre();
    if (q.proximo()) {
        const QString empenho = q.texto(1);
        q.fecha();
        const int botao = m_conversa.escolha(
            QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no módulo "
                           "contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
                           "cheques p/ empenhos\"!"),
            QStringLiteral("DIARIO TCE"), {VOU_EFETUAR, JA_EFETUEI}, 0);
        // Index 0, or any answer other than 1, fails the step. "Já efetuei" passes it with a
        // warning that names the first commitment found.
        if (botao != 1)
            return false;
        m_conversa.aviso(QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N. ")
              + empenho + QStringLiteral("!"));
        return true;
    }
    q.fecha();
    return true;
}

// Finds apportionment rows that share unit, order, entity, commitment, installment and year more
// than once, meaning one installment was paid from several cheques or accounts. "DESCONTO" rows
// and commitments with no positive value are left out.
bool VerificacoesExportacao::chequesPorOrdem()
{
    // 16.
    Consulta q(m_conexao,
               QStringLiteral("SELECT DESDIS.CODLO, R.ORDPG, R.EMPRESA, R.NEMPG, R.NUMSUB, EXTRACT(YEAR FROM R.DTLAN) "
                              "AS ANO, COUNT(*) AS QTD FROM RATEIO_PAGAMENTO R "
                              "INNER JOIN DESPES ON DESPES.PKEMP = R.PKEMP "
                              "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                              "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                              "INNER JOIN DESCON ON DESCON.CONTA = R.CONTA "
                              "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO AND VINCODIGO.VINCODIGO = "
                              "DESPES.VINCODIGO "
                              "WHERE R.DTLAN >= %1 AND R.DTLAN <= %2 AND DESPES.VADEM > 0 AND R.CHEQN <> 'DESCONTO' %3"
                              "GROUP BY 1, 2, 3, 4, 5, 6 HAVING COUNT(*) > 1 ORDER BY 3, 2")
                   .arg(m_estado.literalInicio(), m_estado.literalFim(), filtroEmpresa(QStringLiteral("R"))));
    Relatorio r;
    r.setTitulo(QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado"));
    CabecalhoExportacao(m_conexao, r);
    r.setTextoRodape(QStringLiteral("Inconsistencias para Exportação de Arquivos para o SAGRES"));
    r.adicionaColuna(QStringLiteral("Entidade"), 1, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Ordem Pag."), 1, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Ano"), 1, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Empenho"), 1, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Parcela"), 1, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Qtd. de Cheques"), 1, Relatorio::Formato::Inteiro);
    q.abre();
    int linhas = 0;
    while (q.proximo()) {
        ++linhas;
        // The report's columns reorder the query's: entity, order, year, commitment, installment,
        // count.
        r.adicionaLinha({q.valor(2), q.valor(1), q.valor(5), q.valor(3), q.valor(4), q.valor(6)});
    }
    q.fecha();
    if (linhas == 0)
        return true;
    m_conversa.info(QStringLiteral("Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
                        "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\rA seguir será "
                        "demostrado um relatório com as Ordens de pagamentos que \restão nessa situação"));
    m_conversa.imprime(r);
    return !m_conversa.pergunta(QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), ATENCAO, true);
}

bool VerificacoesExportacao::lancamentosIniciais()
{
    // 17.
    if (!existe(QStringLiteral("SELECT FIRST 1 1 FROM CONDIA_TCE WHERE IE IN (1,2,3,4) AND DATAE >= %1 AND DATAE <= %2")
                    .arg(m_estado.literalInicio(), m_estado.literalFim()))) {
        // Missing opening or monthly diary entries (IE 1 to 4) in the period only raise a
        // question. The step passes unless the user declines to continue.
        if (!m_conversa.pergunta(QStringLiteral("Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante "
                                     "efetuar os lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\nMesmo "
                                     "assim Deseja Continuar ?"),
                      ATENCAO, false))
            return false;
    }
    return true;
}

bool VerificacoesExportacao::diarioAtualizado()
{
    // 18.
    Consulta q(m_conexao, QStringLiteral("SELECT MAX(DATAE) FROM CONDIA_TCE WHERE IE > 3 AND IE < 32"));
    q.abre();
    // No row gives an invalid date, which is then handled like a diary that is behind.
    const QDate ultima = q.proximo() ? q.data(0) : QDate();
    q.fecha();
    // Only months are compared. A last entry in month 3 against a period ending in month 3 passes,
    // while month 2 against month 3 asks. The user can still choose to go on.
    if (!ultima.isValid() || ultima.month() < m_estado.fim().month()) {
        if (!m_conversa.pergunta(QStringLiteral("A data final informada para geração dos arquivos é maior que a ultima data "
                                     "encontrada nos\rlançamentos do Diário [VORA], esses arquivos só poderão ser gerados "
                                     "no período informado após\refetuar os lançamentos de rotina para o mesmo "
                                     "período!\r\n\r\nMesmo assim Deseja Continuar ?"),
                      ATENCAO, false))
            return false;
    }
    return true;
}

bool VerificacoesExportacao::restosNoExercicio()
{
    // 21.
    Consulta q(m_conexao,
               QStringLiteral("SELECT DESDIS.EMPRESA, DESPES.NEMPG, DESPES.DATAE, DESPES.VADEM, DESPES.DATAE AS ANO_RP "
                              "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                              "WHERE DESDIS.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM DESPES.DATAE) = ? "
                              "AND DESPES.VADEM > 0 ORDER BY DESDIS.EMPRESA, DESPES.NEMPG"));
    // The year is bound as a parameter. Only commitments on accounts starting with 3211, with a
    // positive value and dated in that year, are listed.
    q.parametro(0, m_estado.anoNumero());
    Relatorio r;
    r.setTitulo(QStringLiteral("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO"));
    CabecalhoExportacao(m_conexao, r);
    r.setSombreamentoAlternado(true);
    r.adicionaColuna(QStringLiteral("Entidade"), 1, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Empenho"), 1, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Data do Emp."), 1, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Valor Emp."), 1, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Ano do Restos"), 1, Relatorio::Formato::Inteiro);
    q.abre();
    int linhas = 0;
    while (q.proximo()) {
        ++linhas;
        // The last column repeats DATAE and shows only its year.
        r.adicionaLinha({q.valor(0), q.valor(1), q.data(2), QVariant::fromValue(q.moeda(3)), q.data(4).year()});
    }
    q.fecha();
    if (linhas == 0)
        return true;
    m_conversa.info(QStringLiteral("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá Necessário "
                        "Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir uma Lista com Todos "
                        "Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem Corrigir Esse Problema!"));
    m_conversa.imprime(r);
    return !m_conversa.pergunta(QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?"),
                     ATENCAO, true);
}

// Always passes. Each pair sums the same period in the accounts module and in the diary, and warns
// only when the two totals differ. The first pair compares revenue (credits minus debits on 6212
// and 6213), the second compares committed expenses (debits minus credits on 52292). Both diary
// queries leave out IE 32 to 34.
bool VerificacoesExportacao::totaisConferem()
{
    // 22. Warnings only.
    const QString e = m_opcoes.empresa;
    struct Par
    {
        QString modulo;
        QString diario;
        QString texto;
        // The length of the dashed line that closes each warning.
        int tracos;
    };
    const QList<Par> pares = {
        {QStringLiteral("SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
                        "RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>=")
             + m_estado.literalInicio() + QStringLiteral(" AND RECEIT.DTLAN<=") + m_estado.literalFim() + QStringLiteral(" AND EXTRA='N' AND RECDIS.EMPRESA = ")
             + e,
         QStringLiteral("SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>=") + m_estado.literalInicio()
             + QStringLiteral(" AND DATAE<=") + m_estado.literalFim()
             + QStringLiteral(" AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') AND UG = '")
             + e + QStringLiteral("'"),
         QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
                        "novamente no diário razão os lançamentos de rotina do periodo! \r\r----------------TOTAL "
                        "ORÇAMENTÁRIO DE RECEITAS---------------\rMÓDULO CONTAS           = "),
         61},
        {QStringLiteral("SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
                        "DESPES.DATAE>=")
             + m_estado.literalInicio() + QStringLiteral(" AND DESPES.DATAE<=") + m_estado.literalFim() + QStringLiteral(" AND EXTRA='N' ")
             + QStringLiteral(" AND VADEM<>0 AND DESDIS.EMPRESA = ") + e,
         QStringLiteral("SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>=") + m_estado.literalInicio()
             + QStringLiteral(" AND DATAE<=") + m_estado.literalFim()
             + QStringLiteral(" AND BALCO LIKE '52292%' AND IE NOT IN ('32','33','34') AND UG = ") + e,
         QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário Razão. "
                        "\rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r-------------TOTAL "
                        "ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\rMÓDULO CONTAS           = "),
         65},
    };
    auto total = [this](const QString &sql) {
        Consulta q(m_conexao, sql);
        q.abre();
        // A query with no row counts as a default Moeda. Both totals go through the same Arredonda
        // call, so they are compared on equal terms.
        const Moeda m = q.proximo() ? q.moeda(0) : Moeda();
        q.fecha();
        return Arredonda(m, 2);
    };
    for (const Par &p : pares) {
        const Moeda modulo = total(p.modulo);
        const Moeda diario = total(p.diario);
        if (modulo != diario)
            m_conversa.aviso(p.texto + Relatorio::formataMoeda(modulo) + QStringLiteral("\rMÓDULO DIÁRIO-PCASP = ")
                  + Relatorio::formataMoeda(diario) + QStringLiteral("\r") + QString(p.tracos, QLatin1Char('-')));
    }
    return true;
}

bool VerificacoesExportacao::balancetes()
{
    // 23.
    const QString mes = QStringLiteral("%1").arg(m_estado.fim().month(), 2, 10, QLatin1Char('0'));
    // Finds entities of the unit that have diary entries (IE above 3) but no monthly balance for
    // the period's month. All of them are named in one error, and the step fails without offering
    // a choice.
    Consulta q(m_conexao,
               QStringLiteral("SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP = ? "
                              "AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE_MES M WHERE M.MES = ? AND M.UG = E.EMPRESA) "
                              "AND EXISTS (SELECT 1 FROM CONDIA_TCE D WHERE D.IE > 3 AND D.UG = E.EMPRESA) ORDER BY 1"));
    // The month is bound as two digits padded with zero, so March becomes "03".
    q.parametro(0, m_opcoes.unidade.toLongLong());
    q.parametro(1, mes);
    q.abre();
    QStringList lista;
    while (q.proximo())
        lista << q.texto(0);
    q.fecha();
    if (lista.isEmpty())
        return true;
    m_conversa.erro(QStringLiteral("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(")
                           + lista.join(QStringLiteral(", ")) + QStringLiteral(")") + QStringLiteral("\r\r")
                           + QStringLiteral("Recalcule os Balancetes no Diário antes de Gerar o Arquivos para o SAGRES"),
                       ATENCAO);
    return false;
}

bool VerificacoesExportacao::contasDuplicadas()
{
    // 24.
    struct Conta
    {
        QString sagres, conta, contac, banco, agencia, recur, empresa;
    };
    Consulta q(m_conexao, QStringLiteral("SELECT DESCON.CONTA, DESCON.CONTAC, DESCON.BANCO, DESCON.AGENCIA, "
                                         "DESCON.RECUR, DESCON.EMPRESA FROM DESCON INNER JOIN TABEMPRESA ON "
                                         "TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE COALESCE(DESCON.BALCO_TCE, '') NOT "
                                         "LIKE '111110100%' ")
                              + filtroEmpresa(QStringLiteral("DESCON")) + QStringLiteral(" ORDER BY DESCON.CONTA"));
    QList<Conta> contas;
    QSet<QString> vistas;
    QStringList duplicadas;
    q.abre();
    while (q.proximo()) {
        // The SAGRES code is derived from CONTA by FormataConta and CodigoNumerico with width 12,
        // so two different CONTA values that yield the same code are duplicates. Each repeated
        // code enters duplicadas once, however often it repeats.
        Conta c{CodigoNumerico(FormataConta(q.texto(0)), 12), q.texto(0), q.texto(1), q.texto(2),
                q.texto(3), q.texto(4), q.texto(5)};
        if (vistas.contains(c.sagres)) {
            if (!duplicadas.contains(c.sagres))
                duplicadas << c.sagres;
        } else {
            vistas.insert(c.sagres);
        }
        contas << c;
    }
    q.fecha();
    if (duplicadas.isEmpty())
        return true;
    // stable_sort groups the accounts by code while keeping the query's CONTA order inside each
    // group.
    std::stable_sort(contas.begin(), contas.end(), [](const Conta &a, const Conta &b) { return a.sagres < b.sagres; });
    Relatorio r;
    r.setTitulo(QStringLiteral("RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES"));
    CabecalhoExportacao(m_conexao, r);
    r.setSombreamentoAlternado(true);
    r.adicionaColuna(QStringLiteral("Ent."), 1);
    r.adicionaColuna(QStringLiteral("Banco"), 1);
    r.adicionaColuna(QStringLiteral("Agência"), 1);
    r.adicionaColuna(QStringLiteral("Conta"), 2);
    r.adicionaColuna(QStringLiteral("Conta Completa"), 2);
    r.adicionaColuna(QStringLiteral("Descrição"), 3);
    QString grupo;
    for (const Conta &c : contas) {
        // Only codes seen more than once get a group. The final fechaGrupo always has a group to
        // close, because duplicadas is not empty here.
        if (!duplicadas.contains(c.sagres))
            continue;
        if (c.sagres != grupo) {
            if (!grupo.isEmpty())
                r.fechaGrupo();
            grupo = c.sagres;
            r.iniciaGrupo(QStringLiteral("Conta Bancária SAGRES: ") + c.sagres);
        }
        r.adicionaLinha({c.empresa, c.banco, c.agencia, c.conta, c.contac, c.recur});
    }
    r.fechaGrupo();
    r.adicionaTexto(QStringLiteral("Contas bancárias com o mesmo código no SAGRES geram registros em duplicidade. "
                                   "Altere uma ou mais delas para que fiquem diferentes e, depois, refaça o rateio dos "
                                   "pagamentos, os lançamentos do diário e a exportação."));
    m_conversa.info(QStringLiteral("Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar essa "
                        "duplicidade, \rpara tanto será necessário alterar uma ou mais contas para que assim possam "
                        "ficar diferentes.\r\rA seguir será demostrado um relatório com as contas bancárias que \restão "
                        "nessa situação"));
    m_conversa.imprime(r);
    return !m_conversa.pergunta(QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), ATENCAO, true);
}


bool VerificacoesExportacao::tipoEntidade()
{
    // 13.
    if (m_tipoEmpresa.isEmpty()) {
        // The type is empty when step 6 found no row or a blank TIPO.
        m_conversa.aviso(QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro "
                                        "Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""),
                         TITULO_INTERROMPIDO);
        return false;
    }
    return true;
}

// Uses m_todasDaUnidade and the entity list from step 7, which that step already confirmed is not
// empty. Otherwise the filter holds only the entity code checked in step 4.
bool VerificacoesExportacao::filtroEntidades()
{
    // 14. The entity alone, or every entity of the unit and the rows of no
    // entity.
    if (m_todasDaUnidade)
        m_estado = m_estado.comEntidades(m_entidadesDaUnidade, true);
    else
        m_estado = m_estado.comEntidades({m_opcoes.empresa.toLongLong()}, false);
    return true;
}

bool VerificacoesExportacao::formatoEmpenho()
{
    // 15.
    QString formato = texto(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI")).trimmed();
    // COALESCE covers a NULL format, and this test covers a blank one or a missing CADCLI row, so
    // the state always gets a format, with "P" as the default.
    if (formato.isEmpty())
        formato = QStringLiteral("P");
    m_estado = m_estado.comFormatoEmpenho(formato);
    return true;
}

// Any entity with no unit code (NULL or 0) fails the step, not only the entities of this unit.
bool VerificacoesExportacao::entidadesRelacionadas()
{
    // 19.
    if (existe(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP IS NULL OR CODAUDESP = 0"))) {
        m_conversa.info(QStringLiteral("Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir "
                                       "Acesse o Menu \"Relacionamento das Tabelas\" item \"Relacionamento das "
                                       "Entidades Contábeis (VORA - SAGRES)\""));
        return false;
    }
    return true;
}

// Fails when an ordinator linked to a political agent has a start month equal to the period's end
// month and a blank unit. Only the month is tested, not the year.
bool VerificacoesExportacao::ordenadores()
{
    // 20.
    if (existe(QStringLiteral("SELECT O.CODIGO FROM TCEPI_ORDENADOR O INNER JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = "
                              "O.CODIGO_AG WHERE EXTRACT(MONTH FROM O.DTINI) = %1 AND (O.UNIDADE IS NULL OR "
                              "TRIM(O.UNIDADE) = '')")
                   .arg(m_estado.fim().month()))) {
        m_conversa.info(QStringLiteral("Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" "
                                       "e \"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu "
                                       "\"Cadastros Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por "
                                       "Unidade Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade "
                                       "Orçamentária)\""));
        return false;
    }
    return true;
}
