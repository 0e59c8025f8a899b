#include "court/ExportacaoCOP.h"

#include "shell/ArquivoTexto.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/FuncoesTce.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

const QString ExportacaoCOP::SEM_ENTIDADE = QStringLiteral("Escolha uma Entidade Antes de Continuar!");
const QString ExportacaoCOP::SEM_PERIODO = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");
const QString ExportacaoCOP::TITULO = QStringLiteral("Atenção");

namespace {

// A stop request honoured between rows.
struct Cancelado : ErroLumar
{
    Cancelado() : ErroLumar(QStringLiteral("Geração do arquivo cancelada.")) {}
};

// A date edit counts as empty when it holds nothing but blanks and its mask's
// separators ("  /  /    ").
bool dataVazia(const QString &t)
{
    for (QChar c : t)
        if (c != QLatin1Char('/') && !c.isSpace())
            return false;
    return true;
}

const char *const PROJETO_TIPO = "CASE P.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '0' WHEN '4' THEN '0' END";

// NIVEL of a chart-of-accounts row: 'S' (synthetic) for an account ending
// in "00", else 'A'.
QString nivel(const QString &a)
{
    return QStringLiteral("IIF(SUBSTRING(%1.BALCO FROM 5 FOR 2) = '00', 'S', 'A') AS NIVEL").arg(a);
}

// SISTEMA of a chart-of-accounts row, by the class of its BALCO.
QString sistema(const QString &a)
{
    return QStringLiteral("CASE SUBSTRING(%1.BALCO FROM 1 FOR 1) WHEN '1' THEN 'O' WHEN '2' THEN 'F' "
                          "WHEN '3' THEN 'P' WHEN '4' THEN 'C' END AS SISTEMA")
        .arg(a);
}

const QString SQL_CONDIA = QStringLiteral(
    "SELECT C.BALCO, C.TITCO, C.EMPRESA, SUM(C.DEBIT) AS DEBIT, SUM(C.CREDI) AS CREDI FROM CONDIA C "
    "WHERE C.EMPRESA = ? AND C.BALCO IS NOT NULL AND C.DATAE BETWEEN ? AND ? "
    "GROUP BY C.BALCO, C.TITCO, C.EMPRESA ORDER BY C.BALCO, C.TITCO");

}

// One section: its status text, query and record layout. `linha` works out
// the row's derived values and says whether it writes a record.
struct ExportacaoCOP::Secao
{
    QString tipo;
    QString nome;
    QString legenda;
    QString sql;
    QVariantList parametros;
    LayoutRegistro layout;
    std::function<void()> antes;
    std::function<bool(const Consulta &)> linha;
};

ExportacaoCOP::ExportacaoCOP(ConexaoFirebird &conexao, Dialogo &dialogo)
    : m_conexao(conexao), m_dialogo(dialogo)
{
}

QString ExportacaoCOP::mensagemSucesso(const QString &caminho)
{
    return QStringLiteral("Arquivo Gerado Com Sucesso!\r") + caminho;
}

QString ExportacaoCOP::mensagemFalha(const QString &secao, const QString &caminho, const QString &motivo)
{
    return QStringLiteral("O arquivo %1 não foi gerado: falha ao gravar a seção \"%2\".\r%3\r\r"
                          "Nenhum arquivo foi gravado (o anterior, se havia, continua como estava).")
        .arg(caminho, secao, motivo);
}

void ExportacaoCOP::recusa(Recusa motivo, const QString &texto)
{
    m_recusa = motivo;
    m_dialogo.mensagem(texto, TITULO, Icone::Informacao);
}

bool ExportacaoCOP::executa(const OpcoesCOP &opcoes)
{
    if (!verifica(opcoes))
        return false;
    gera();
    m_dialogo.mensagem(mensagemSucesso(m_caminho), TITULO, Icone::Informacao);
    return true;
}

bool ExportacaoCOP::verifica(const OpcoesCOP &o)
{
    m_status.clear();
    m_secaoAtual.clear();
    m_parar = false;
    m_recusa = Recusa::Nenhuma;
    m_periodoDigitado = false;
    return verificaEntidade(o.empresa) && verificaPeriodo(o) && verificaCaminho(o.caminho);
}

bool ExportacaoCOP::verificaEntidade(const QString &texto)
{
    const QString e = texto.trimmed();
    if (e.isEmpty()) {
        recusa(Recusa::Entidade, SEM_ENTIDADE);
        return false;
    }
    // A whole number of a row of TABEMPRESA, bound, never pasted.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    bool achou = false;
    if (numero.match(e).hasMatch()) {
        Consulta q(m_conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"));
        q.parametro(0, e.toLongLong());
        q.abre();
        achou = q.proximo();
        q.fecha();
    }
    if (!achou) {
        recusa(Recusa::Entidade, QStringLiteral("A Entidade \"%1\" não está cadastrada!\rInforme o número de uma Entidade Contábil "
                              "(Tabela de Entidades).")
                   .arg(e));
        return false;
    }
    m_ctx.empresa = e.toLongLong();
    return true;
}

bool ExportacaoCOP::verificaPeriodo(const OpcoesCOP &o)
{
    Consulta q(m_conexao, QStringLiteral("SELECT * FROM CADCLI"));
    q.abre();
    const QString mexer = q.proximo() ? q.texto(QStringLiteral("MEXER")).trimmed() : QString();
    q.fecha();
    bool ok = false;
    const int ano = mexer.toInt(&ok);
    if (!ok || ano < 1900 || ano > 9999) {
        recusa(Recusa::Periodo, QStringLiteral("O Exercício da Contabilidade (CADCLI.MEXER = \"%1\") não é um ano válido!").arg(mexer));
        return false;
    }
    m_ctx.ano = mexer;

    if (!dataVazia(o.dataInicial) && !dataVazia(o.dataFinal)) {
        m_periodoDigitado = true;
        const QString textos[2] = {o.dataInicial.trimmed(), o.dataFinal.trimmed()};
        const QString nomes[2] = {QStringLiteral("inicial"), QStringLiteral("final")};
        QDate datas[2];
        for (int i = 0; i < 2; ++i) {
            datas[i] = QDate::fromString(textos[i], QStringLiteral("dd/MM/yyyy"));
            if (!datas[i].isValid()) {
                recusa(Recusa::Periodo, QStringLiteral("A data %1 do período (\"%2\") não é uma data válida!\rInforme-a como dd/mm/aaaa.")
                           .arg(nomes[i], textos[i]));
                return false;
            }
        }
        if (datas[0] > datas[1]) {
            recusa(Recusa::Periodo, QStringLiteral("A data inicial do período (%1) é posterior à data final (%2)!").arg(textos[0], textos[1]));
            return false;
        }
        if (datas[0].year() != ano || datas[1].year() != ano) {
            recusa(Recusa::Periodo, QStringLiteral("O período de %1 a %2 está fora do exercício de %3!\rInforme datas de %3.")
                       .arg(textos[0], textos[1], mexer));
            return false;
        }
        m_inicio = datas[0];
        m_fim = datas[1];
    } else {
        // The month shown, by the rule of the month box.
        const int m = o.mes.left(2).toInt(&ok);
        if (!ok || m < 1 || m > 12) {
            recusa(Recusa::Periodo, SEM_PERIODO);
            return false;
        }
        m_inicio = QDate(ano, m, 1);
        m_fim = QDate(ano, m, UltimoDiaMes(m, ano));
    }
    m_ctx.mes = QStringLiteral("%1").arg(m_fim.month(), 2, 10, QLatin1Char('0'));
    m_ctx.mesInicial = QStringLiteral("%1").arg(m_inicio.month(), 2, 10, QLatin1Char('0'));
    m_ctx.anoFinal = QString::number(m_fim.year());
    return true;
}

bool ExportacaoCOP::verificaCaminho(const QString &caminho)
{
    const QString c = caminho.trimmed();
    if (c.isEmpty()) {
        recusa(Recusa::Caminho, QStringLiteral("Informe o Arquivo a Gerar (por exemplo Lei4320.txt)!"));
        return false;
    }
    const QFileInfo info(c);
    if (info.isDir()) {
        recusa(Recusa::Caminho, QStringLiteral("\"%1\" é uma pasta!\rInforme o nome do arquivo a gerar (por exemplo Lei4320.txt).")
                   .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        return false;
    }
    const QFileInfo pasta(info.absolutePath());
    if (!pasta.isDir()) {
        recusa(Recusa::Caminho, QStringLiteral("A pasta do arquivo \"%1\" não existe!").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        return false;
    }
    if (!pasta.isWritable() || (info.exists() && !info.isWritable())) {
        recusa(Recusa::Caminho, QStringLiteral("Sem permissão para gravar o arquivo \"%1\"!")
                   .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        return false;
    }
    m_caminho = QDir::toNativeSeparators(info.absoluteFilePath());
    return true;
}

// The ten movements of "D" and, summed by sign, the six of "U": one grouped
// query per table, joined by FICHA here.
void ExportacaoCOP::carregaMovimentos()
{
    m_movimentos.clear();
    struct Grupo
    {
        int indice;
        QString sql;
    };
    const QString sinais = QStringLiteral(
        "SUM(IIF(%1 >= 0, %1, 0)) AS POSITIVO, SUM(IIF(%1 < 0, %1, 0)) AS NEGATIVO");
    const QList<Grupo> grupos = {
        {0, QStringLiteral("SELECT A.FICHA, %1 FROM DESALD A WHERE A.DTLAN BETWEEN ? AND ? GROUP BY A.FICHA")
                .arg(sinais.arg(QStringLiteral("A.VALOR")))},
        {2, QStringLiteral("SELECT E.FICHA, %1 FROM DESPES E WHERE E.DATAE BETWEEN ? AND ? GROUP BY E.FICHA")
                .arg(sinais.arg(QStringLiteral("E.VADEM")))},
        {4, QStringLiteral("SELECT E.FICHA, %1 FROM VIEWLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP "
                           "WHERE L.DATAE BETWEEN ? AND ? GROUP BY E.FICHA")
                .arg(sinais.arg(QStringLiteral("L.VADEM")))},
        {6, QStringLiteral("SELECT E.FICHA, %1 FROM RATEIO_PAGAMENTO R JOIN DESPES E ON E.PKEMP = R.PKEMP "
                           "WHERE R.DTLAN BETWEEN ? AND ? GROUP BY E.FICHA")
                .arg(sinais.arg(QStringLiteral("R.VALOR")))},
        {8, QStringLiteral("SELECT E.FICHA, %1 FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP "
                           "WHERE S.DATAE BETWEEN ? AND ? GROUP BY E.FICHA")
                .arg(sinais.arg(QStringLiteral("S.VADEM")))},
    };
    for (const Grupo &g : grupos) {
        Consulta q(m_conexao, g.sql);
        q.parametro(0, m_inicio);
        q.parametro(1, m_fim);
        q.abre();
        while (q.proximo()) {
            if (q.nulo(0))
                continue;
            Movimentos &m = m_movimentos[q.inteiro(0)];
            m.valores[g.indice] += q.moeda(1);
            m.valores[g.indice + 1] += q.moeda(2);
        }
        q.fecha();
        avisaProgresso(false);
    }
    // The kind of each appropriation's link: ordinary ('R') or earmarked.
    Consulta q(m_conexao, QStringLiteral("SELECT D.FICHA, V.TIPO FROM DESDIS D JOIN VINCODIGO V "
                                         "ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                                         "WHERE D.EMPRESA = ? AND D.EXTRA = 'N'"));
    q.parametro(0, m_ctx.empresa);
    q.abre();
    while (q.proximo()) {
        const auto it = m_movimentos.find(q.inteiro(0));
        if (it != m_movimentos.end())
            it->tipoRecurso = q.texto(1).trimmed();
    }
    q.fecha();
}

void ExportacaoCOP::carregaArrecadacao()
{
    m_ctx.arrecadadoMes.fill(Moeda());
    Consulta q(m_conexao, QStringLiteral("SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E "
                                         "WHERE E.DTLAN <= ? GROUP BY 1"));
    q.parametro(0, m_fim);
    q.abre();
    while (q.proximo()) {
        const qint64 m = q.inteiro(0);
        if (m >= 1 && m <= 12)
            m_ctx.arrecadadoMes[m - 1] = q.moeda(1);
    }
    q.fecha();
}

QList<ExportacaoCOP::Secao> ExportacaoCOP::secoes()
{
    const QVariant e = m_ctx.empresa;
    const QVariant ini = m_inicio, fim = m_fim;
    QList<Secao> s;

    s.append({QString(), QStringLiteral("Identificação da Entidade"), QStringLiteral("Tabela de Identificação da Entidade"),
              QStringLiteral("SELECT NOME, CGC, TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {e},
              LayoutsCOP::identificacao(m_ctx), {}, {}});

    s.append({QStringLiteral("R"), QStringLiteral("Registro de Receitas"), {},
              QStringLiteral("SELECT N.FICHA, SUBSTRING(N.N6 FROM 1 FOR 10) AS CODRE, T.NOMRE, T.FONGRUPO, "
                             "SUM(N.ORCADA_INICIAL) AS PREVISAO, SUM(N.MES) AS ARRECADADO, '1' AS TIPO "
                             "FROM RECEITA_NIVEL(?, ?) N JOIN RECDIS R ON R.FICHA = N.FICHA "
                             "JOIN RECTAB T ON T.CODRE = R.CODRE "
                             "WHERE COALESCE(N.N6, '') <> '' AND R.EMPRESA = ? "
                             "GROUP BY N.FICHA, SUBSTRING(N.N6 FROM 1 FOR 10), T.NOMRE, T.FONGRUPO"),
              {ini, fim, e}, LayoutsCOP::receitas(m_ctx), {}, {}});

    // Outside January only the appropriations with a movement are written.
    const bool janeiro = m_ctx.mes == u"01";
    s.append({QStringLiteral("D"), QStringLiteral("Registro de Despesas"), {},
              QStringLiteral("SELECT D.FICHA, D.ORGAO, D.ORGAO || D.UNIDADE AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, "
                             "D.PROGRAMA, D.PROJATIV, D.ACAO, D.CATEC, D.FONGRUPO, D.DOTAC, C.NOME, "
                             "%1 AS TIPO_ACAO, "
                             "CASE WHEN D.DOTAC > 0 THEN '1' "
                             "WHEN D.DOTAC = 0 AND (D.CREDITO IS NULL OR D.CREDITO = 'ES') THEN '2' "
                             "WHEN D.CREDITO = 'EX' THEN '3' END AS TIPO_DESPESA "
                             "FROM DESDIS D "
                             "JOIN TABCATEC C ON C.CATEGORIA = D.CATEGORIA AND C.GRUPO = D.GRUPO "
                             "AND C.MODALIDADE = D.MODALIDADE AND C.ELEMENTO = D.ELEMENTO AND C.DESDOBRO = D.DESDOBRO "
                             "JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV "
                             "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' ORDER BY D.FICHA")
                  .arg(QLatin1StringView(PROJETO_TIPO)),
              {e}, LayoutsCOP::despesas(m_ctx), [this] { carregaMovimentos(); },
              [this, janeiro](const Consulta &q) {
                  const auto it = m_movimentos.constFind(q.inteiro(QStringLiteral("FICHA")));
                  m_ctx.despesa = it == m_movimentos.constEnd() ? std::array<Moeda, 10>{} : it->valores;
                  if (janeiro)
                      return true;
                  for (const Moeda &v : m_ctx.despesa)
                      if (!v.zero())
                          return true;
                  return false;
              }});

    // The group's appropriations come as a list of FICHA; their movements
    // are summed here, split by the kind of their link.
    s.append({QStringLiteral("U"), QStringLiteral("Despesas - Total por Recurso Ordinário/Vinculado"), {},
              QStringLiteral("SELECT D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC, LIST(D.FICHA) AS FICHAS FROM DESDIS D "
                             "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
                             "GROUP BY D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC"),
              {e}, LayoutsCOP::recursos(m_ctx), {},
              [this](const Consulta &q) {
                  m_ctx.recurso.fill(Moeda());
                  const QStringList fichas = q.texto(QStringLiteral("FICHAS")).split(QLatin1Char(','), Qt::SkipEmptyParts);
                  for (const QString &f : fichas) {
                      const auto it = m_movimentos.constFind(f.trimmed().toLongLong());
                      if (it == m_movimentos.constEnd())
                          continue;
                      int lado;
                      if (it->tipoRecurso == u"R")
                          lado = 0;
                      else if (it->tipoRecurso == u"U" || it->tipoRecurso == u"O")
                          lado = 1;
                      else
                          continue;
                      const auto &v = it->valores;
                      m_ctx.recurso[0 + lado] += v[2] + v[3]; // commitments
                      m_ctx.recurso[2 + lado] += v[4] + v[5]; // liquidations
                      m_ctx.recurso[4 + lado] += v[6] + v[7]; // payments
                  }
                  for (const Moeda &v : m_ctx.recurso)
                      if (!v.zero())
                          return true;
                  return false;
              }});

    // The accounts inserted in the period, each once as it is and once as
    // synthetic; in January also every synthetic account of the chart.
    const QString v = QStringLiteral("V"), p = QStringLiteral("P");
    QString sqlB = QStringLiteral("SELECT V.BALCO, V.TITCO, V.D_C, %1, %2 FROM CONPLA_VORA V "
                                  "WHERE V.BALCO IS NOT NULL AND V.EMPRESA = ? AND V.DT_INSERIR BETWEEN ? AND ? "
                                  "UNION SELECT V.BALCO, V.TITCO, V.D_C, 'S' AS NIVEL, %2 FROM CONPLA_VORA V "
                                  "WHERE V.BALCO IS NOT NULL AND V.EMPRESA = ? AND V.DT_INSERIR BETWEEN ? AND ?")
                       .arg(nivel(v), sistema(v));
    if (m_ctx.mesInicial == u"01")
        sqlB += QStringLiteral(" UNION SELECT P.BALCO, P.TITCO, P.D_C, %1, %2 FROM CONPLA P").arg(nivel(p), sistema(p))
                + QStringLiteral(" WHERE P.BALCO LIKE '%00'");
    sqlB += QStringLiteral(" ORDER BY 1, 2, 3, 4, 5");
    s.append({QStringLiteral("B"), QStringLiteral("Registro de Plano de Contas"), {}, sqlB, {e, ini, fim, e, ini, fim},
              LayoutsCOP::planoContas(), {}, {}});

    s.append({QStringLiteral("C"), QStringLiteral("Registro Contábeis"), {}, SQL_CONDIA, {e, ini, fim},
              LayoutsCOP::contabeis(m_ctx), {}, {}});
    s.append({QStringLiteral("T"), QStringLiteral("Registro de Contas Contábeis (TC01 Balancete do Razão)"), {}, SQL_CONDIA,
              {e, ini, fim}, LayoutsCOP::balancete(m_ctx), {}, {}});

    s.append({QStringLiteral("1"), QStringLiteral("Registro Orgão/Unidade"), {},
              QStringLiteral("SELECT U.ORGAO, O.NOME AS NORCAO, U.ORGAO || U.UNIDADE AS UNIDADE, U.NOME AS NUNIDADE "
                             "FROM TABUNIDADE U JOIN TABORGAO O ON O.PODER = U.PODER AND O.ORGAO = U.ORGAO "
                             "WHERE U.PODER NOT STARTING WITH '9' ORDER BY U.ORGAO, 3"),
              {}, LayoutsCOP::orgaos(), {}, {}});
    // The program types this record "1", as the organs' record.
    s.append({QStringLiteral("1"), QStringLiteral("Registro Projetos/Atividades/Operações"), {},
              QStringLiteral("SELECT P.PROJATIV, P.NOME, P.INDICADOR, %1 AS TIPO FROM TABPROJATIV P")
                  .arg(QLatin1StringView(PROJETO_TIPO)),
              {}, LayoutsCOP::projetos(), {}, {}});
    s.append({QStringLiteral("3"), QStringLiteral("Registro SubPrograma"), {},
              QStringLiteral("SELECT T.PROGRAMA, T.NOME, T.OBJETIVO FROM TABPROGRAMA T"), {}, LayoutsCOP::programas(), {}, {}});
    s.append({QStringLiteral("4"), QStringLiteral("Registro Fonte de Recursos"), {},
              QStringLiteral("SELECT T.FONGRUPO, T.FONGRUPODESC FROM FONGRUPO T"), {}, LayoutsCOP::fontes(), {}, {}});

    s.append({QStringLiteral("E"), QStringLiteral("Registro Excesso de Arrecadação"), {},
              QStringLiteral("SELECT (SELECT SUM(R.TOTOR) FROM RECDIS R WHERE R.EXTRA = 'N') AS TOTOR, "
                             "SUM(P.VJANEIRO) AS VJANEIRO, SUM(P.VFEVEREIRO) AS VFEVEREIRO, SUM(P.VMARCO) AS VMARCO, "
                             "SUM(P.VABRIL) AS VABRIL, SUM(P.VMAIO) AS VMAIO, SUM(P.VJUNHO) AS VJUNHO, "
                             "SUM(P.VJULHO) AS VJULHO, SUM(P.VAGOSTO) AS VAGOSTO, SUM(P.VSETEMBRO) AS VSETEMBRO, "
                             "SUM(P.VOUTUBRO) AS VOUTUBRO, SUM(P.VNOVEMBRO) AS VNOVEMBRO, SUM(P.VDEZEMBRO) AS VDEZEMBRO "
                             "FROM PREREC P"),
              {}, LayoutsCOP::excesso(m_ctx), [this] { carregaArrecadacao(); }, {}});

    s.append({QStringLiteral("M"), QStringLiteral("Registro Movimentação Contábil"), {}, SQL_CONDIA, {e, ini, fim},
              LayoutsCOP::movimento(m_ctx), {}, {}});

    s.append({QStringLiteral("O"), QStringLiteral("Registro de Baixa de Empenhos de Restos a Pagar"), {},
              QStringLiteral("SELECT EXTRACT(MONTH FROM R.DTLAN) AS MES, COALESCE(SUM(R.VALOR), 0) AS VALOR "
                             "FROM RATEIO_PAGAMENTO R JOIN DESPES E ON E.PKEMP = R.PKEMP "
                             "JOIN DESDIS D ON D.FICHA = E.FICHA "
                             "WHERE D.BALCO STARTING WITH '3211' AND R.DTLAN BETWEEN ? AND ? "
                             "GROUP BY 1 ORDER BY 1"),
              {ini, fim}, LayoutsCOP::restos(), {}, {}});
    return s;
}

void ExportacaoCOP::avisaProgresso(bool forcar)
{
    if (m_parar)
        throw Cancelado();
    if (!forcar && m_relogio.isValid() && m_relogio.elapsed() < 200)
        return;
    m_relogio.start();
    if (progresso)
        progresso(m_progresso);
    // Lets a stop request through (the window closing, Ctrl-C, SIGTERM).
    m_dialogo.processaEventos();
    if (m_parar)
        throw Cancelado();
}

void ExportacaoCOP::gera()
{
    const QList<Secao> lista = secoes();
    m_progresso = ProgressoCOP{0, int(lista.size()), {}, 0};
    m_consultas.clear();
    m_status.clear();

    // The old file stays until the new one is complete.
    std::unique_ptr<ArquivoTexto> arquivo;
    if (!somenteConsultas) {
        ArquivoTexto::removeTemporario(m_caminho);
        arquivo = std::make_unique<ArquivoTexto>(m_caminho);
    }
    for (const Secao &secao : lista) {
        const QString texto = secao.tipo.isEmpty() ? secao.nome : secao.tipo + QStringLiteral(" - ") + secao.nome;
        m_secaoAtual = texto;
        if (!somenteConsultas)
            m_status.append({texto, EstadoSecao::Gerando, 0, {}, 0});
        m_progresso.legenda = secao.legenda.isEmpty() ? secao.nome : secao.legenda;
        m_progresso.linhas = 0;
        avisaProgresso(true);

        QElapsedTimer medida;
        medida.start();
        if (secao.antes)
            secao.antes();
        Consulta q(m_conexao, secao.sql);
        for (int i = 0; i < secao.parametros.size(); ++i)
            q.parametro(i, secao.parametros.at(i));
        q.abre();
        qint64 linhas = 0;
        while (q.proximo()) {
            ++linhas;
            if (!somenteConsultas && (!secao.linha || secao.linha(q)))
                arquivo->escreveRegistro(MontaRegistro(secao.layout, q));
            m_progresso.linhas = linhas;
            avisaProgresso(false);
        }
        q.fecha();

        if (somenteConsultas) {
            m_consultas.append({texto, linhas, medida.elapsed()});
        } else {
            StatusCOP &st = m_status.last();
            st.linhas = linhas;
            st.estado = linhas == 0 ? EstadoSecao::Vazio : EstadoSecao::Gerado;
            if (linhas > 0)
                st.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        }
        ++m_progresso.secao;
        avisaProgresso(true);
    }
    // The last records go to disk here: a failure is the last section's.
    if (arquivo)
        arquivo->fecha();
    m_secaoAtual.clear();
}
