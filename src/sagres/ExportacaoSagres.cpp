#include "sagres/ExportacaoSagres.h"

#include "reports/Relatorio.h"
#include "shell/ArquivoIni.h"
#include "shell/ArquivoTexto.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"
#include "shell/Pastas.h"
#include "shell/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>


namespace {

const QString ATENCAO = QStringLiteral("Atenção");
const QString SECAO_PARAM = QStringLiteral("TCEPE_2014");
const QString VOU_EFETUAR = QStringLiteral("&Vou efetuar!");
const QString JA_EFETUEI = QStringLiteral("&Já efetuei!");

// The court's code tables the generators read: all are checked before the
// run starts, so a missing one cannot end the run half-way.
const QStringList TABELAS_TRIBUNAL = {
    QStringLiteral("TCEPE_ELEMENTODESP_2015.XML"), QStringLiteral("TCEPE_SUBELEMDESP_2015.XML"),
    QStringLiteral("TCEPE_FONTE_RECURSO_2015.XML"), QStringLiteral("TCEPE_RECEITAORC_2014.XML"),
    QStringLiteral("TCEPE_RECEITAEXT_2015.XML"), QStringLiteral("TCEPE_DESPESAEXT_2015.XML"),
};

bool soDigitos(const QString &s, int minimo, int maximo)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return s.size() >= minimo && s.size() <= maximo && digitos.match(s).hasMatch();
}

QString literalData(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

// Size as the status list shows it: bytes / 1024 with two decimals, in the
// shortest decimal form with a comma, then " Kb".
QString tamanhoKb(const QString &caminho)
{
    const QFileInfo fi(caminho);
    if (!fi.exists())
        return QStringLiteral("1 Kb");
    const qint64 centesimos = (fi.size() * 100 + 512) / 1024;
    QString t = QString::number(centesimos / 100);
    const int resto = int(centesimos % 100);
    if (resto) {
        QString dec = QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0'));
        while (dec.endsWith(QLatin1Char('0')))
            dec.chop(1);
        t += QLatin1Char(',') + dec;
    }
    return t + QStringLiteral(" Kb");
}

qint64 contaLinhas(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    qint64 linhas = 0;
    bool pendente = false;
    char bloco[65536];
    qint64 lidos;
    while ((lidos = f.read(bloco, sizeof bloco)) > 0) {
        for (qint64 i = 0; i < lidos; ++i) {
            if (bloco[i] == '\n') {
                ++linhas;
                pendente = false;
            } else {
                pendente = true;
            }
        }
    }
    return linhas + (pendente ? 1 : 0);
}

} // namespace

QString TextoEstado(EstadoArquivo estado)
{
    return QString::number(int(estado));
}

const QString ExportacaoSagres::TITULO_INTERROMPIDO = QStringLiteral("Lançamento interrompido!!!");

void OpcoesExportacao::aplicaReferencia(const QString &mes)
{
    if (mes == u"==")
        return;
    const bool janeiro = mes == u"01";
    naoExportarIniciais = !janeiro;
    exportarElenco = janeiro;
}

void ValidacaoLinha::erro(const QString &tipo, const QString &id, const QString &erro, const QString &solucao)
{
    m_houveErro = true;
    m_exportacao.ESCREVE_ERRO(m_numero, tipo, id, erro, solucao);
}

ExportacaoSagres::ExportacaoSagres(ConexaoFirebird &conexao, Dialogo &dialogo)
    : m_conexao(conexao), m_dialogo(dialogo), m_tabela(TabelaArquivos())
{
}

void ExportacaoSagres::defineGerador(int ordem, std::function<Gerador(ExportacaoSagres &)> fabrica)
{
    if (ordem >= 1 && ordem <= m_tabela.size())
        m_tabela[ordem - 1].fabrica = std::move(fabrica);
}

void ExportacaoSagres::limpaGeradores()
{
    for (LinhaArquivo &l : m_tabela)
        l.fabrica = {};
}

// ---------------------------------------------------------------------------
// Shared routines

void ExportacaoSagres::ESCREVE_ESTATUS(const QString &arq, EstadoArquivo condicao)
{
    if (condicao == EstadoArquivo::Gerando) {
        EntradaStatus entrada;
        entrada.arquivo = arq;
        entrada.estado = condicao;
        m_status.append(entrada);
        m_atual = int(m_status.size()) - 1;
        m_dialogo.processaEventos();
        return;
    }
    if (m_atual < 0)
        return;
    EntradaStatus &e = m_status[m_atual];
    if (condicao == EstadoArquivo::Vazio) {
        e.estado = condicao;
        return;
    }
    const QString caminho = opcoes.caminho + arq;
    const qint64 linhas = contaLinhas(caminho);
    if (linhas == 0) {
        e.estado = EstadoArquivo::Vazio;
        return;
    }
    e.linhas = linhas;
    e.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    e.tamanho = tamanhoKb(caminho);
    e.caminho = caminho;
    e.estado = condicao;
}

void ExportacaoSagres::ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro,
                                    const QString &solucao)
{
    m_log.ESCREVE_ERRO(seq, tipo, id, erro, solucao);
}

QString ExportacaoSagres::VAZIO(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QStringLiteral("VÁZIO") : texto;
}

QString ExportacaoSagres::FormataEmpenho(const QString &numero, const QString &formato)
{
    if (numero.size() <= 5)
        return numero;
    if (formato == u"D") {
        if (numero.size() == 7)
            return numero.at(3) == QLatin1Char('0') ? QLatin1Char('0') + numero.left(3) + numero.right(3) : numero;
        if (numero.size() > 7)
            return numero.left(4) + numero.mid(5, 3);
        return numero;
    }
    if (formato == u"M")
        return numero.size() == 6 ? QLatin1Char('0') + numero : numero;
    return numero;
}

QString ExportacaoSagres::filtroEmpresa(const QString &alias) const
{
    return filtroNaColuna(alias + QStringLiteral(".EMPRESA"));
}

QString ExportacaoSagres::filtroNaColuna(const QString &coluna) const
{
    QString f = FILTRO_EMPRESA;
    return f.replace(QStringLiteral("TABEMPRESA.EMPRESA"), coluna);
}

QString ExportacaoSagres::mes() const
{
    // sDtIni is a date literal, 'dd.mm.yyyy'.
    return sDtIni.mid(4, 2);
}

bool ExportacaoSagres::janeiro() const
{
    return mes() == u"01";
}

QString ExportacaoSagres::periodo(const QString &coluna) const
{
    return QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(coluna, sDtIni, sDtFim);
}

// ---------------------------------------------------------------------------
// The generator contract

bool ExportacaoSagres::abreConsulta(const Gerador &g, Consulta &q)
{
    if (g.inicial && opcoes.naoExportarIniciais)
        return false;
    // What a generator does before its query: fill the table the query
    // reads, load its look-ups.
    if (g.antes)
        g.antes();
    q.defineSql(g.consulta(*this));
    if (g.parametros) {
        const QVariantList valores = g.parametros(*this);
        for (int i = 0; i < valores.size(); ++i)
            q.parametro(i, valores.at(i));
    }
    abreSemPrenderJanela(q);
    return true;
}

void ExportacaoSagres::abreSemPrenderJanela(Consulta &q)
{
    if (!progresso) {
        q.abre();
        return;
    }
    // A query that sorts or groups a large month's rows hands over its first
    // row only when the engine has read them all, seconds later: it is opened
    // on a worker thread while this one keeps the window painted and
    // "Cancelar" clickable.
    q.abreEsperando([this] { mantemJanela(); });
}

void ExportacaoSagres::executaSoConsulta(const Gerador &g)
{
    ConsultaMedida medida{PREFIXO + g.arquivo, 0, 0};
    QElapsedTimer relogio;
    relogio.start();
    Consulta q(m_conexao);
    if (abreConsulta(g, q)) {
        while (q.proximo())
            ++medida.linhas;
        q.fecha();
    }
    medida.milissegundos = relogio.elapsed();
    m_consultas.append(medida);
}

void ExportacaoSagres::executaGerador(const Gerador &g)
{
    if (somenteConsultas) {
        executaSoConsulta(g);
        return;
    }
    const QString caminho = CaminhoTXT + g.arquivo;
    const QString nome = PREFIXO + g.arquivo;
    m_arquivoAtual = caminho;
    ESCREVE_ESTATUS(nome, EstadoArquivo::Gerando);
    EstadoArquivo estado = EstadoArquivo::Gerado;

    ArquivoTexto arquivo(caminho); // created (or emptied) once, written once
    m_progresso.legenda = g.legenda;
    m_progresso.linhas = 0;
    avisaProgresso(true);

    bool vazio = true;
    Consulta q(m_conexao);
    if (abreConsulta(g, q)) {
        while (q.proximo()) {
            vazio = false;
            if (g.marcaExportar)
                ARQUIVOEXPORTAR = true;
            if (g.valida) {
                ValidacaoLinha v(*this, g.numero);
                g.valida(q, v);
                if (v.houveErro())
                    estado = EstadoArquivo::ComErros;
                if (v.registroDescartado())
                    continue;
            }
            arquivo.escreveRegistro(MontaRegistro(g.layout, q), g.fimDeLinha);
            ++m_progresso.linhas;
            avisaProgresso(false);
        }
        q.fecha();
        if (g.depois) {
            ValidacaoLinha v(*this, g.numero);
            g.depois(v);
            if (v.houveErro())
                estado = EstadoArquivo::ComErros;
        }
    }
    arquivo.fecha();
    ESCREVE_ESTATUS(nome, vazio ? EstadoArquivo::Vazio : estado);
    avisaProgresso(true);
    m_arquivoAtual.clear();

    m_dialogo.processaEventos();
    if (Parar)
        throw AbortoSilencioso{};
}

void ExportacaoSagres::avisaProgresso(bool forcar)
{
    if (!progresso)
        return;
    if (!forcar && m_relogio.isValid() && m_relogio.elapsed() < 200)
        return;
    m_relogio.start();
    progresso(m_progresso);
    m_dialogo.processaEventos();
}

// ---------------------------------------------------------------------------
// Talking to the person

bool ExportacaoSagres::pergunta(const QString &texto, const QString &titulo, bool simPara)
{
    if (auto *r = dynamic_cast<RespostaQuePara *>(&m_dialogo))
        r->proximaRespostaQuePara(simPara ? 1 : 0);
    return m_dialogo.pergunta(texto, titulo);
}

int ExportacaoSagres::escolha(const QString &texto, const QString &titulo, const QStringList &botoes, int quePara)
{
    if (auto *r = dynamic_cast<RespostaQuePara *>(&m_dialogo))
        r->proximaRespostaQuePara(quePara);
    return m_dialogo.escolha(texto, titulo, botoes);
}

void ExportacaoSagres::aviso(const QString &texto, const QString &titulo)
{
    m_dialogo.mensagem(texto, titulo, Icone::Aviso);
}

void ExportacaoSagres::info(const QString &texto, const QString &titulo)
{
    m_dialogo.mensagem(texto, titulo, Icone::Informacao);
}

void ExportacaoSagres::imprime(const Relatorio &relatorio)
{
    m_dialogo.imprime(relatorio);
}

void ExportacaoSagres::cabecalho(Relatorio &r) const
{
    Consulta q(m_conexao, QStringLiteral("SELECT MEXER, CLNT1, ENDERE, CGC FROM CADCLI"));
    q.abre();
    if (q.proximo())
        r.adicionaCabecalhoCliente(q.texto(0), q.texto(1), q.texto(2), q.texto(3));
    q.fecha();
}

QString ExportacaoSagres::texto(const QString &sql) const
{
    Consulta q(m_conexao, sql);
    q.abre();
    QString t;
    if (q.proximo())
        t = q.texto(0);
    q.fecha();
    return t;
}

bool ExportacaoSagres::existe(const QString &sql) const
{
    Consulta q(m_conexao, sql);
    q.abre();
    const bool tem = q.proximo();
    q.fecha();
    return tem;
}

// ---------------------------------------------------------------------------
// The run

ExportacaoSagres::Resultado ExportacaoSagres::executa(const OpcoesExportacao &op)
{
    opcoes = op;
    m_arquivoAtual.clear();
    try {
        if (!verificacoes())
            return Resultado::Parada;
        prepara();
        m_dialogo.processaEventos();
        if (Parar) {
            info(QStringLiteral("Operação Cancelada!!"));
            return Resultado::Parada;
        }
        gera();
    } catch (const AbortoSilencioso &) {
        m_dialogo.mensagem(QStringLiteral("Operação Cancelada pelo Usuário!"), QStringLiteral("Gerando Arquivo"),
                           Icone::Erro);
        return Resultado::Parada;
    }
    // Step 32.
    if (m_log.houveErro()) {
        aviso(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
              QStringLiteral("Resultado..."));
        resultadoJaneiro();
        return Resultado::ComErros;
    }
    if (!ARQUIVOEXPORTAR) {
        aviso(QStringLiteral("Nenhum Arquivo para Ser Exportado!"), QStringLiteral("Resultado"));
        resultadoJaneiro();
        return Resultado::Parada;
    }
    info(QStringLiteral("Arquivos Gerados Com Sucesso!"), QStringLiteral("Resultado..."));
    {
        Consulta q(m_conexao, QStringLiteral("SELECT TRAVADIARIO FROM CADCLI"));
        q.abre();
        const QDate trava = q.proximo() ? q.data(0) : QDate();
        q.fecha();
        if (!trava.isValid() || trava <= DtFim) {
            m_conexao.executa(QStringLiteral("update cadcli set travadiario = ") + sDtFim);
            QString data = sDtFim;
            info(QStringLiteral("Trava Diário adiciona com sucesso! Data(") + data.replace(QLatin1Char('.'), QLatin1Char('/'))
                 + QStringLiteral(")."));
        }
    }
    resultadoJaneiro();
    return Resultado::Sucesso;
}

void ExportacaoSagres::resultadoJaneiro()
{
    if (opcoes.referencia != u"01")
        return;
    info(QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!"),
         QStringLiteral("Instruções"));
    info(QStringLiteral("Após importar os arquivo referênte ao mês de Janeiro, será necessário fazer uma vinculação "
                        "manual dentro do SAGRES\rpara isso acesse o Cadastro de Contas Bancária do SAGRES localize a "
                        "Conta \"1 - Caixa\" que já vem pré cadastrada no SAGRES\re vincule relacionando com a nossa "
                        "conta contábil \"111210100000000 - CAIXA\", com mostra a imagem abaixo."),
         QStringLiteral("Configurando Conta Caixa no SAGRES"));
}

bool ExportacaoSagres::verificacoes()
{
    // 1.
    ano = texto(QStringLiteral("SELECT MEXER FROM CADCLI")).trimmed();
    const QString mes = opcoes.referencia;
    // 2.
    if (mes.isEmpty()) {
        info(QStringLiteral("Escolha o Mês de Referência !"));
        return false;
    }
    // 3.
    if (ano.size() != 4 || !soDigitos(ano, 4, 4)) {
        info(QStringLiteral("O Exercício (") + ano + QStringLiteral(") não é Válido!"));
        return false;
    }
    // 4. The code reaches SQL only as digits.
    const QString empresa = opcoes.empresa.trimmed();
    if (empresa.isEmpty()) {
        info(QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"));
        return false;
    }
    if (!soDigitos(empresa, 1, 9)) {
        info(QStringLiteral("Entidade Contábil Inválida! Informe o código numérico da entidade."));
        return false;
    }
    opcoes.empresa = empresa;
    // 5.
    if (mes == u"==") {
        info(QStringLiteral("Selecione uma Referência Válida!"));
        return false;
    }
    bool ok = false;
    const int nMes = mes.toInt(&ok);
    if (!ok || mes.size() != 2 || nMes < 1 || nMes > 13) {
        info(QStringLiteral("Selecione uma Referência Válida!"));
        return false;
    }
    const int nAno = ano.toInt();
    if (nMes == 13) {
        DtFim = QDate(nAno, 12, 31);
        sDtIni = sDtFim = literalData(DtFim);
    } else {
        DtFim = QDate(nAno, nMes, UltimoDiaMes(nMes, nAno));
        sDtIni = literalData(QDate(nAno, nMes, 1));
        sDtFim = literalData(DtFim);
    }
    m_tipoEmpresa = texto(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ") + empresa).trimmed();
    // 6.
    if (nMes == 13) {
        if (m_tipoEmpresa != u"1") {
            info(QStringLiteral("A competência 13 (Final Anual) deverá ser enviada apenas pelas prefeituras e os dados "
                                "deverão consolidar todos os poderes!"));
            return false;
        }
        if (!existe(QStringLiteral("SELECT * FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = '31.12.") + ano
                    + QStringLiteral("'"))) {
            info(QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final Anual)!"));
            return false;
        }
    }
    // 7. The managing unit goes into SQL and into the file names: digits only.
    QString caminho = opcoes.caminho;
    const bool terminaComBarra = caminho.endsWith(QDir::separator()) || caminho.endsWith(QLatin1Char('/'));
    const QFileInfo pasta(caminho.left(caminho.size() - 1));
    if (caminho.size() < 2 || !terminaComBarra || !pasta.isDir() || !pasta.isWritable()) {
        info(QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
        return false;
    }
    opcoes.unidade = opcoes.unidade.trimmed();
    if (!soDigitos(opcoes.unidade, 1, 6)) {
        info(QStringLiteral("Unidade Gestora Inválida! Informe o código da unidade gestora com 1 a 6 dígitos."));
        return false;
    }
    // The entities of the managing unit, which the entity filter of step 14
    // lists: a unit that no entity has stops here, before anything is saved.
    const bool todasDaUnidade = (m_tipoEmpresa == u"1" || m_tipoEmpresa == u"8") && !opcoes.somentePrefeitura;
    QStringList entidadesDaUnidade;
    if (todasDaUnidade) {
        Consulta q(m_conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? order BY 1"));
        q.parametro(0, opcoes.unidade.toLongLong());
        q.abre();
        while (q.proximo())
            entidadesDaUnidade << QString::number(q.inteiro(0));
        q.fecha();
        if (entidadesDaUnidade.isEmpty()) {
            info(QStringLiteral("Nenhuma Entidade Contábil está relacionada à Unidade Gestora %1!\rInforme a Unidade "
                                "Gestora de uma das entidades ou corrija o relacionamento no Menu \"Relacionamento das "
                                "Tabelas\" item \"Relacionamento das Entidades Contábeis (VORA - SAGRES)\"")
                     .arg(opcoes.unidade));
            return false;
        }
    }
    {
        ArquivoIni param(PastaSistema(QStringLiteral("D")) + QStringLiteral("TCEPEPARAM.ini"));
        param.defineValor(SECAO_PARAM, QStringLiteral("CAMINHO"), opcoes.caminho);
        param.defineValor(SECAO_PARAM, QStringLiteral("UNIDADE"), opcoes.unidade);
        param.grava();
    }
    // 8.
    if (!carregaTabelasTribunal())
        return false;
    // 9.
    if (!verificaUnidadesRestos(true))
        return false;
    // 10.
    if (!verificaCadastros())
        return false;
    // 11, 12.
    if (!verificaRateio())
        return false;
    // 13.
    if (m_tipoEmpresa.isEmpty()) {
        aviso(QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                             "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""),
              TITULO_INTERROMPIDO);
        return false;
    }
    // 14.
    if (!todasDaUnidade) {
        FILTRO_EMPRESA_IN = QLatin1Char('(') + empresa + QLatin1Char(')');
        FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (") + empresa + QStringLiteral(")) ");
    } else {
        // Read as numbers: the codes reach the SQL as the digits of an integer.
        FILTRO_EMPRESA_IN = QLatin1Char('(') + entidadesDaUnidade.join(QLatin1Char(',')) + QLatin1Char(')');
        FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN ") + FILTRO_EMPRESA_IN
                         + QStringLiteral(" OR TABEMPRESA.EMPRESA IS NULL) ");
    }
    // 15.
    TipoNEMPG = texto(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI")).trimmed();
    if (TipoNEMPG.isEmpty())
        TipoNEMPG = QStringLiteral("P");
    // 16.
    if (!verificaCheques())
        return false;
    // 17, 18.
    if (!verificaDiario())
        return false;
    // 19.
    if (existe(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP IS NULL OR CODAUDESP = 0"))) {
        info(QStringLiteral("Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir Acesse o "
                            "Menu \"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis (VORA - "
                            "SAGRES)\""));
        return false;
    }
    // 20.
    if (existe(QStringLiteral("SELECT O.CODIGO FROM TCEPI_ORDENADOR O INNER JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = "
                              "O.CODIGO_AG WHERE EXTRACT(MONTH FROM O.DTINI) = %1 AND (O.UNIDADE IS NULL OR "
                              "TRIM(O.UNIDADE) = '')")
                   .arg(DtFim.month()))) {
        info(QStringLiteral("Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e "
                            "\"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu \"Cadastros "
                            "Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por Unidade "
                            "Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\""));
        return false;
    }
    // 21.
    if (!verificaRestosNoExercicio())
        return false;
    // 22.
    verificaTotais();
    // 23.
    if (!verificaBalancetes())
        return false;
    // 24.
    return verificaContasDuplicadas();
}

bool ExportacaoSagres::carregaTabelasTribunal()
{
    const QString td = PastaSistema(QStringLiteral("TD"));
    for (const QString &tabela : TABELAS_TRIBUNAL) {
        if (!QFileInfo::exists(ArquivoNaPasta(td, tabela))) {
            info(QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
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
            info(QStringLiteral("Arquivo XML danificado ou incompleto: ") + QDir::toNativeSeparators(caminho)
                     + QStringLiteral("\r") + motivo
                     + QStringLiteral("\r\rFaça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a "
                                      "Atualização "),
                 QStringLiteral("ATENÇÃO"));
            return false;
        }
        if (tabela == TABELAS_TRIBUNAL.at(0))
            cdsElemXML = pacote;
        else if (tabela == TABELAS_TRIBUNAL.at(2))
            cdsXML_FONTE = pacote;
    }
    return true;
}

bool ExportacaoSagres::verificaUnidadesRestos(bool perguntar)
{
    // 9. Carried-over commitments whose previous-year unit no longer exists.
    Consulta q(m_conexao,
               QStringLiteral("SELECT DESDIS.EMPRESA, CAST('EMPENHO' AS VARCHAR(60)) AS TIPO, DESPES.NEMPG AS CHAVE, "
                              "DESPES.CODLO_ANT AS VALOR FROM CALCULA_APAGAR('01.01.%1') A "
                              "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
                              "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                              "WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = DESPES.CODLO_ANT) "
                              "ORDER BY 1, 2, 3")
                   .arg(ano));
    Relatorio r;
    r.setTitulo(QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"));
    cabecalho(r);
    r.adicionaColuna(QStringLiteral("Entidade"), 1);
    r.adicionaColuna(QStringLiteral("Erro:"), 4);
    r.adicionaColuna(QStringLiteral("Solução:"), 4);
    q.abre();
    int linhas = 0;
    while (q.proximo()) {
        ++linhas;
        r.iniciaGrupo({QStringLiteral("EMPENHO"), QStringLiteral("ID: ") + q.texto(2),
                       QStringLiteral("CAMPO: ") + q.texto(3)});
        r.adicionaLinha({q.texto(0), QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                         QStringLiteral("ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE")});
        r.fechaGrupo();
    }
    q.fecha();
    if (!perguntar) {
        if (linhas == 0)
            info(QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));
        else
            imprime(r);
        return true;
    }
    if (linhas == 0)
        return true;
    info(QStringLiteral("Foi Encontrado Problemas nas Undiades Orçamentárias de Restos a Pagar!"));
    imprime(r);
    return !pergunta(QStringLiteral("Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja "
                                    "Interromper a Exportação?"),
                     ATENCAO, true);
}

void ExportacaoSagres::verificaUnidades()
{
    if (ano.isEmpty())
        ano = texto(QStringLiteral("SELECT MEXER FROM CADCLI")).trimmed();
    if (!soDigitos(ano, 4, 4)) {
        info(QStringLiteral("O Exercício (") + ano + QStringLiteral(") não é Válido!"));
        return;
    }
    verificaUnidadesRestos(false);
}

bool ExportacaoSagres::verificaCadastros()
{
    struct Cadastro
    {
        QString sql;
        QString texto;
    };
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
            aviso(c.texto, TITULO_INTERROMPIDO);
            return false;
        }
    }
    const QString total = texto(QStringLiteral("SELECT  COUNT(*) AS TOT_REC FROM RECTAB R WHERE (R.VALIDO = 'S') AND "
                                               "(R.CODRE_ORIGEM LIKE '1721.33.1%')"));
    if (total.toLongLong() == 0) {
        aviso(QStringLiteral("A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\rNo Módulo Contas o Menu "
                             "\"Cadastros Auxiliares\" > \"Tabela da Receita\" >> Clique em \"ATUALIZAR RECEITA\""),
              TITULO_INTERROMPIDO);
        return false;
    }
    return true;
}

bool ExportacaoSagres::verificaRateio()
{
    // 11.
    {
        Consulta q(m_conexao, QStringLiteral("SELECT O.ORDPGSEQ, O.EMPRESA FROM ORDPAG O LEFT JOIN RATEIO_PAGAMENTO R ON "
                                             "R.ORDPG = O.ORDPG WHERE O.EMPRESA = ? AND O.COMP = 'S' AND O.DTPAG >= ")
                                  + sDtIni + QStringLiteral(" AND O.DTPAG <= ") + sDtFim
                                  + QStringLiteral(" AND R.ID IS NULL ORDER BY O.ORDPG"));
        q.parametro(0, opcoes.empresa.toLongLong());
        q.abre();
        if (q.proximo()) {
            const QString ordem = q.texto(0);
            const QString empresa = q.texto(1);
            q.fecha();
            const int botao = escolha(
                QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo "
                               "contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
                               "cheques p/ empenhos\"!"),
                QStringLiteral("DIARIO TCE"), {VOU_EFETUAR, JA_EFETUEI}, 0);
            if (botao == 1)
                aviso(QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                                     "PAGAMENTO N.")
                          + ordem + QStringLiteral(" ENTIDADE:") + empresa + QStringLiteral("!"));
            return false;
        }
        q.fecha();
    }
    // 12.
    Consulta q(m_conexao,
               QStringLiteral("SELECT R.PKEMP, R.NEMPG FROM RATEIO_PAGAMENTO R WHERE R.DTLAN >= %1 AND R.DTLAN <= %2 "
                              "AND R.ITEM <> 99999 GROUP BY R.PKEMP, R.NEMPG "
                              "HAVING COALESCE(CAST(SUM(R.VALOR) AS NUMERIC(14,2)), 0) <> "
                              "COALESCE((SELECT CAST(SUM(S.VAPAG) AS NUMERIC(14,2)) FROM DESSUB S WHERE S.PKEMP = "
                              "R.PKEMP AND S.DTPAG >= %1 AND S.DTPAG <= %2), 0) ORDER BY R.NEMPG")
                   .arg(sDtIni, sDtFim));
    q.abre();
    if (q.proximo()) {
        const QString empenho = q.texto(1);
        q.fecha();
        const int botao = escolha(
            QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no módulo "
                           "contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
                           "cheques p/ empenhos\"!"),
            QStringLiteral("DIARIO TCE"), {VOU_EFETUAR, JA_EFETUEI}, 0);
        if (botao != 1)
            return false;
        aviso(QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N. ")
              + empenho + QStringLiteral("!"));
        return true;
    }
    q.fecha();
    return true;
}

bool ExportacaoSagres::verificaCheques()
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
                   .arg(sDtIni, sDtFim, filtroEmpresa(QStringLiteral("R"))));
    Relatorio r;
    r.setTitulo(QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado"));
    cabecalho(r);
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
        r.adicionaLinha({q.valor(2), q.valor(1), q.valor(5), q.valor(3), q.valor(4), q.valor(6)});
    }
    q.fecha();
    if (linhas == 0)
        return true;
    info(QStringLiteral("Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
                        "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\rA seguir será "
                        "demostrado um relatório com as Ordens de pagamentos que \restão nessa situação"));
    imprime(r);
    return !pergunta(QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), ATENCAO, true);
}

bool ExportacaoSagres::verificaDiario()
{
    // 17.
    if (!existe(QStringLiteral("SELECT FIRST 1 1 FROM CONDIA_TCE WHERE IE IN (1,2,3,4) AND DATAE >= %1 AND DATAE <= %2")
                    .arg(sDtIni, sDtFim))) {
        if (!pergunta(QStringLiteral("Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante "
                                     "efetuar os lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\nMesmo "
                                     "assim Deseja Continuar ?"),
                      ATENCAO, false))
            return false;
    }
    // 18.
    Consulta q(m_conexao, QStringLiteral("SELECT MAX(DATAE) FROM CONDIA_TCE WHERE IE > 3 AND IE < 32"));
    q.abre();
    const QDate ultima = q.proximo() ? q.data(0) : QDate();
    q.fecha();
    if (!ultima.isValid() || ultima.month() < DtFim.month()) {
        if (!pergunta(QStringLiteral("A data final informada para geração dos arquivos é maior que a ultima data "
                                     "encontrada nos\rlançamentos do Diário [VORA], esses arquivos só poderão ser gerados "
                                     "no período informado após\refetuar os lançamentos de rotina para o mesmo "
                                     "período!\r\n\r\nMesmo assim Deseja Continuar ?"),
                      ATENCAO, false))
            return false;
    }
    return true;
}

bool ExportacaoSagres::verificaRestosNoExercicio()
{
    // 21.
    Consulta q(m_conexao,
               QStringLiteral("SELECT DESDIS.EMPRESA, DESPES.NEMPG, DESPES.DATAE, DESPES.VADEM, DESPES.DATAE AS ANO_RP "
                              "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                              "WHERE DESDIS.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM DESPES.DATAE) = ? "
                              "AND DESPES.VADEM > 0 ORDER BY DESDIS.EMPRESA, DESPES.NEMPG"));
    q.parametro(0, ano.toInt());
    Relatorio r;
    r.setTitulo(QStringLiteral("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO"));
    cabecalho(r);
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
        r.adicionaLinha({q.valor(0), q.valor(1), q.data(2), QVariant::fromValue(q.moeda(3)), q.data(4).year()});
    }
    q.fecha();
    if (linhas == 0)
        return true;
    info(QStringLiteral("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá Necessário "
                        "Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir uma Lista com Todos "
                        "Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem Corrigir Esse Problema!"));
    imprime(r);
    return !pergunta(QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?"),
                     ATENCAO, true);
}

void ExportacaoSagres::verificaTotais()
{
    // 22. Warnings only.
    const QString e = opcoes.empresa;
    struct Par
    {
        QString modulo;
        QString diario;
        QString texto;
        int tracos;
    };
    const QList<Par> pares = {
        {QStringLiteral("SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
                        "RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>=")
             + sDtIni + QStringLiteral(" AND RECEIT.DTLAN<=") + sDtFim + QStringLiteral(" AND EXTRA='N' AND RECDIS.EMPRESA = ")
             + e,
         QStringLiteral("SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>=") + sDtIni
             + QStringLiteral(" AND DATAE<=") + sDtFim
             + QStringLiteral(" AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') AND UG = '")
             + e + QStringLiteral("'"),
         QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
                        "novamente no diário razão os lançamentos de rotina do periodo! \r\r----------------TOTAL "
                        "ORÇAMENTÁRIO DE RECEITAS---------------\rMÓDULO CONTAS           = "),
         61},
        {QStringLiteral("SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
                        "DESPES.DATAE>=")
             + sDtIni + QStringLiteral(" AND DESPES.DATAE<=") + sDtFim + QStringLiteral(" AND EXTRA='N' ")
             + QStringLiteral(" AND VADEM<>0 AND DESDIS.EMPRESA = ") + e,
         QStringLiteral("SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>=") + sDtIni
             + QStringLiteral(" AND DATAE<=") + sDtFim
             + QStringLiteral(" AND BALCO LIKE '52292%' AND IE NOT IN ('32','33','34') AND UG = ") + e,
         QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário Razão. "
                        "\rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r-------------TOTAL "
                        "ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\rMÓDULO CONTAS           = "),
         65},
    };
    auto total = [this](const QString &sql) {
        Consulta q(m_conexao, sql);
        q.abre();
        const Moeda m = q.proximo() ? q.moeda(0) : Moeda();
        q.fecha();
        return Arredonda(m, 2);
    };
    for (const Par &p : pares) {
        const Moeda modulo = total(p.modulo);
        const Moeda diario = total(p.diario);
        if (modulo != diario)
            aviso(p.texto + Relatorio::formataMoeda(modulo) + QStringLiteral("\rMÓDULO DIÁRIO-PCASP = ")
                  + Relatorio::formataMoeda(diario) + QStringLiteral("\r") + QString(p.tracos, QLatin1Char('-')));
    }
}

bool ExportacaoSagres::verificaBalancetes()
{
    // 23.
    const QString mes = QStringLiteral("%1").arg(DtFim.month(), 2, 10, QLatin1Char('0'));
    Consulta q(m_conexao,
               QStringLiteral("SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP = ? "
                              "AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE_MES M WHERE M.MES = ? AND M.UG = E.EMPRESA) "
                              "AND EXISTS (SELECT 1 FROM CONDIA_TCE D WHERE D.IE > 3 AND D.UG = E.EMPRESA) ORDER BY 1"));
    q.parametro(0, opcoes.unidade.toLongLong());
    q.parametro(1, mes);
    q.abre();
    QStringList lista;
    while (q.proximo())
        lista << q.texto(0);
    q.fecha();
    if (lista.isEmpty())
        return true;
    m_dialogo.mensagem(QStringLiteral("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(")
                           + lista.join(QStringLiteral(", ")) + QStringLiteral(")") + QStringLiteral("\r\r")
                           + QStringLiteral("Recalcule os Balancetes no Diário antes de Gerar o Arquivos para o SAGRES"),
                       ATENCAO, Icone::Erro);
    return false;
}

bool ExportacaoSagres::verificaContasDuplicadas()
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
    std::stable_sort(contas.begin(), contas.end(), [](const Conta &a, const Conta &b) { return a.sagres < b.sagres; });
    Relatorio r;
    r.setTitulo(QStringLiteral("RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES"));
    cabecalho(r);
    r.setSombreamentoAlternado(true);
    r.adicionaColuna(QStringLiteral("Ent."), 1);
    r.adicionaColuna(QStringLiteral("Banco"), 1);
    r.adicionaColuna(QStringLiteral("Agência"), 1);
    r.adicionaColuna(QStringLiteral("Conta"), 2);
    r.adicionaColuna(QStringLiteral("Conta Completa"), 2);
    r.adicionaColuna(QStringLiteral("Descrição"), 3);
    QString grupo;
    for (const Conta &c : contas) {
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
    info(QStringLiteral("Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar essa "
                        "duplicidade, \rpara tanto será necessário alterar uma ou mais contas para que assim possam "
                        "ficar diferentes.\r\rA seguir será demostrado um relatório com as contas bancárias que \restão "
                        "nessa situação"));
    imprime(r);
    return !pergunta(QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), ATENCAO, true);
}

void ExportacaoSagres::prepara()
{
    // 25. January: every existing record counts as inserted on 1 January;
    // the five tables are stamped together or not at all.
    if (opcoes.referencia == u"01") {
        Transacao t(m_conexao);
        for (const char *tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_VORA"}) {
            Consulta u(t, QStringLiteral("UPDATE %1 SET DT_INSERIR = '01.01.%2'").arg(QLatin1String(tabela), ano));
            u.executa();
        }
        t.commit();
    }
    // 26. A fresh error log. The file keeps the previous run's log until
    // this run's is written whole (at its end).
    m_log.limpa();
    // 27.
    ARQUIVOEXPORTAR = false;
    m_status.clear();
    m_atual = -1;
    m_semGerador.clear();
    // 28.
    m_conexao.executa(QStringLiteral("update descon set CLASSPI = 1 where CLASSPI is null"));
    // 29.
    zeros = QStringLiteral("000000");
    PREFIXO = CompletaZeros(opcoes.unidade, 6) + opcoes.referencia + ano;
    CaminhoTXT = opcoes.caminho + PREFIXO;
    // What a run of the same files killed half-way left behind.
    for (const LinhaArquivo &l : m_tabela)
        ArquivoTexto::removeTemporario(CaminhoTXT + l.arquivo);
}

void ExportacaoSagres::gera()
{
    // 31.
    const QList<LinhaArquivo> todas = m_tabela;
    const QList<LinhaArquivo> linhas = opcoes.referencia == u"13" ? todas.mid(42, 6) : todas.mid(0, 44);
    m_progresso = ProgressoExportacao{};
    m_progresso.arquivos = int(linhas.size());
    try {
        for (const LinhaArquivo &l : linhas) {
            ++m_progresso.arquivo;
            if (!l.fabrica) {
                m_semGerador << l.arquivo;
                continue;
            }
            Gerador g = l.fabrica(*this);
            if (g.numero == 0)
                g.numero = l.numero();
            if (g.arquivo.isEmpty())
                g.arquivo = l.arquivo;
            if (g.legenda.isEmpty())
                g.legenda = l.legenda;
            g.inicial = g.inicial || l.inicial;
            executaGerador(g);
        }
    } catch (...) {
        // The log keeps what was found up to the failure or the stop.
        try {
            m_log.grava();
        } catch (...) {
        }
        throw;
    }
    m_log.grava();
}

Relatorio ExportacaoSagres::relatorioErros() const
{
    Relatorio r;
    r.setTitulo(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
    r.adicionaSubtitulo(QStringLiteral("Referência: ") + opcoes.referenciaTexto);
    cabecalho(r);
    m_log.preencheRelatorio(r);
    return r;
}
