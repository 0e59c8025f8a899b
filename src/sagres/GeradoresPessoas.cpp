// The people behind the accounts and the funded debt: suppliers (with the
// register SAGRES_FORNECEDOR that sends each of them once), political
// agents, expense authorisers, unit managers, the responsible technician,
// the two annual files this system sends empty and the funded debt.

#include "sagres/Geradores.h"

#include "sagres/ExportacaoSagres.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/ErroBanco.h"
#include "shell/FuncoesTce.h"
#include "shell/TEvCheckCNPJ.h"
#include "shell/TEvCheckCPF.h"
#include "shell/Transacao.h"

#include <QSet>

#include <memory>
#include <optional>

namespace {

// ---------------------------------------------------------------------------
// Shared pieces

bool vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// A CPF typed with its mask, as a numeric code of 11 digits.
CampoLayout cpf(const QString &coluna)
{
    return CampoLayout::regraPropria(11, [coluna](const Consulta &q) { return CodigoNumerico(SoNumeros(q.texto(coluna)), 11); });
}

qint64 conta(ExportacaoSagres &e, const QString &sql)
{
    Consulta q(e.conexao(), sql);
    q.abre();
    const qint64 n = q.proximo() ? q.inteiro(0) : 0;
    q.fecha();
    return n;
}

// ---------------------------------------------------------------------------
// Fornecedores (32) and the supplier register

const int ARQ_FORNECEDORES = 32;
const QString TIPO_FORNECEDOR = QStringLiteral("FORNECEDORES");
const QString SOLUCAO_FORNECEDOR = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString SOLUCAO_FOLHA =
    QStringLiteral("*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE");
const QString ID_FOLHA = QStringLiteral("FOLHA (INTERNO)");
const QString CNPJ_EM_BRANCO = QStringLiteral("00.000.000/0000-00");

struct ErroRegistrado
{
    QString tipo, id, erro, solucao;
};

// What the register's rebuild tells the file: the first error it logged, so
// that Fornecedores.txt ends in state "0" when the rebuild found any.
struct EstadoFornecedores
{
    std::optional<ErroRegistrado> primeiroErro;

    void erro(ExportacaoSagres &e, const QString &tipo, const QString &id, const QString &erro, const QString &solucao)
    {
        e.ESCREVE_ERRO(ARQ_FORNECEDORES, tipo, id, erro, solucao);
        if (!primeiroErro)
            primeiroErro = ErroRegistrado{tipo, id, erro, solucao};
    }
};

// The payroll commitments (personnel and the like, by the current or the
// carried-over economic code) of the whole database. When there is none,
// every supplier of the commitments goes; otherwise only the people
// (CODTIP '01' and '02').
QString semFolha()
{
    const auto elementos = [](const QString &catec) {
        return QStringLiteral("((%1 STARTING WITH '3.1.') AND (SUBSTRING(%1 FROM 8 FOR 2) IN "
                              "('01', '03', '04', '05', '10', '11', '16', '92'))) OR "
                              "((%1 STARTING WITH '3.3.') AND (SUBSTRING(%1 FROM 8 FOR 2) IN ('18', '46', '48')))")
            .arg(catec);
    };
    return QStringLiteral("(NOT EXISTS (SELECT 1 FROM DESPES F INNER JOIN DESDIS G ON (G.FICHA = F.FICHA) "
                          "WHERE (F.VADEM <> 0) AND ((G.EXTRA = 'N') OR (G.BALCO LIKE '3211%')) AND (%1 OR %2)))")
        .arg(elementos(QStringLiteral("F.CATEC")), elementos(QStringLiteral("F.CATEC_ANT")));
}

// Suppliers of the period: those of the commitments up to the period's end
// and those the ledger identifies in the month.
QString consultaFornecedoresDoPeriodo(const ExportacaoSagres &e)
{
    const QString colunas = QStringLiteral(
        "SELECT A.INSMF, A.NOME, A.CODIF, A.ENDER, A.NUMERO, A.BAIRRO, A.CEP, A.TELEF, "
        "COALESCE(A.CEPCI, (SELECT FIRST 1 CADCLI.CID FROM CADCLI)) AS CEPCI, "
        "COALESCE(A.UF, (SELECT FIRST 1 CADCLI.EST FROM CADCLI)) AS UF ");
    return colunas
        + QStringLiteral("FROM DESFOR A "
                         "INNER JOIN DESPES E ON (E.CODIF = A.CODIF) "
                         "INNER JOIN DESDIS D ON (D.FICHA = E.FICHA) "
                         "WHERE (E.DATAE <= %1) AND ((D.EXTRA = 'N') OR (D.BALCO LIKE '3211%')) AND (E.VADEM <> 0) %2 "
                         "AND (%3 OR (A.CODTIP IN ('01', '02'))) ")
              .arg(e.sDtFim(), e.filtroNaColuna(QStringLiteral("D.EMPRESA")), semFolha())
        + QStringLiteral("UNION ") + colunas
        + QStringLiteral("FROM DESFOR A "
                         "INNER JOIN CONDIA_TCE E ON (E.FORN_IDENT = A.AUDESP_NUMERO) "
                         "WHERE (E.DATAE BETWEEN %1 AND %2) %3 "
                         "AND ((NOT A.INSMF IS NULL) and (A.INSMF <> '')) ")
              .arg(e.sDtIni(), e.sDtFim(), e.filtroNaColuna(QStringLiteral("E.UG")));
}

// A text cut to the register's column, as the register's dataset cuts it.
QVariant campo(const QString &texto, int largura)
{
    return texto.left(largura);
}

// Rebuilds the suppliers stored under a reference ("MM.YYYY"): checks that
// the entities are suppliers and that no tax number is repeated, then
// validates every supplier of the period and stores those not stored yet.
// Runs in the caller's transaction `t`, which commits it with whatever
// else belongs with it (January's purge of the register).
void GRAVA_Fornecedores(ExportacaoSagres &e, EstadoFornecedores &estado, const QString &referencia, Transacao &t)
{
    ConexaoFirebird &c = e.conexao();
    {
        Consulta apaga(t, QStringLiteral("DELETE FROM SAGRES_FORNECEDOR WHERE REF = ?"));
        apaga.parametro(0, referencia);
        apaga.executa();
    }

    // Own entities as suppliers: the tax numbers the suppliers carry as
    // entities, loaded once.
    {
        QSet<QString> numerosEntidades;
        Consulta f(c, QStringLiteral("SELECT DISTINCT AUDESP_NUMERO FROM DESFOR WHERE AUDESP_NUMERO IS NOT NULL"));
        f.abre();
        while (f.proximo())
            numerosEntidades.insert(f.texto(0));
        f.fecha();
        // The entity type is text: compared as text, an entity whose type is
        // blank or not a number does not make the statement fail.
        Consulta q(c, QStringLiteral("SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE TRIM(E.TIPO) IN ('1', '2') "
                                     "UNION SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE (NOT E.CGC IN"
                                     "(SELECT J.CGC FROM TABEMPRESA J WHERE TRIM(J.TIPO) IN ('1', '2')))"));
        q.abre();
        while (q.proximo()) {
            const QString cgc = q.texto(0);
            if (!numerosEntidades.contains(SoNumeros(cgc)))
                estado.erro(e, TIPO_FORNECEDOR, ExportacaoSagres::VAZIO(cgc),
                            QStringLiteral("FORNECEDOR NÃO CADASTRADO [") + q.texto(1) + QLatin1Char(']'),
                            QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        }
        q.fecha();
    }

    // Tax numbers registered more than once.
    {
        Consulta q(c, QStringLiteral("SELECT     A.INSMF, COUNT(*) FROM DESFOR A WHERE NOT A.INSMF IS NULL "
                                     "GROUP BY A.INSMF HAVING COUNT(*) > 1 ORDER BY 2"));
        q.abre();
        while (q.proximo()) {
            const QString insmf = q.texto(0);
            if (insmf != CNPJ_EM_BRANCO)
                estado.erro(e, TIPO_FORNECEDOR, ExportacaoSagres::VAZIO(insmf), QStringLiteral("FORNECEDOR EM DUPLICIDADE"),
                            QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"));
        }
        q.fecha();
    }

    // The numbers already stored (under any reference), read once.
    QSet<QString> gravados;
    {
        Consulta q(t, QStringLiteral("SELECT CPFCNPJ FROM SAGRES_FORNECEDOR"));
        q.abre();
        while (q.proximo())
            gravados.insert(q.texto(0));
        q.fecha();
    }

    Consulta insere(t, QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (REF, CPFCNPJ, NOME, ENDERECO, NUMERO, BAIRRO, CEP, "
                                      "FONE, TIPO, UF, CIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    TEvCheckCPF checaCpf;
    TEvCheckCNPJ checaCnpj;
    Consulta q(c, consultaFornecedoresDoPeriodo(e));
    e.abreSemPrenderJanela(q);
    const int iInsmf = q.coluna(QStringLiteral("INSMF")), iNome = q.coluna(QStringLiteral("NOME")),
              iCodif = q.coluna(QStringLiteral("CODIF")), iCidade = q.coluna(QStringLiteral("CEPCI")),
              iUf = q.coluna(QStringLiteral("UF"));
    while (q.proximo()) {
        e.mantemJanela();
        const QString insmf = q.texto(iInsmf);
        const QString nome = q.texto(iNome);
        const QString codif = q.texto(iCodif);
        const QString cidade = q.texto(iCidade);
        const QString uf = q.texto(iUf);
        const bool folha = codif == u"0";
        const QString id = ExportacaoSagres::VAZIO(codif);

        if (vazio(insmf))
            estado.erro(e, TIPO_FORNECEDOR, id, QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), SOLUCAO_FORNECEDOR);
        if (vazio(nome))
            estado.erro(e, TIPO_FORNECEDOR, id, QStringLiteral("NOME DO FORNECEDOR INVALIDO"), SOLUCAO_FORNECEDOR);
        if (insmf.size() < 14)
            estado.erro(e, TIPO_FORNECEDOR, id, QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), SOLUCAO_FORNECEDOR);
        if (vazio(cidade))
            estado.erro(e, TIPO_FORNECEDOR, folha ? ID_FOLHA : id, QStringLiteral("CIDADE DO FORNECEDOR INVALIDO"),
                        folha ? SOLUCAO_FOLHA : SOLUCAO_FORNECEDOR);
        if (vazio(uf))
            estado.erro(e, TIPO_FORNECEDOR, folha ? ID_FOLHA : id, QStringLiteral("UF DO FORNECEDOR INVALIDO"),
                        folha ? SOLUCAO_FOLHA : SOLUCAO_FORNECEDOR);

        // A formatted CPF has 14 characters; anything else counts as a CNPJ.
        QString tipo = insmf.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
        if (!folha) {
            bool valido = true;
            if (tipo == u"1") {
                checaCpf.setCPF(insmf);
                valido = checaCpf.Valid();
            } else if (insmf.size() == 18) {
                checaCnpj.setCNPJ(insmf);
                valido = checaCnpj.Valid();
            }
            if (!valido)
                estado.erro(e, TIPO_FORNECEDOR, id, QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), SOLUCAO_FORNECEDOR);
        }
        QString numero;
        if (LimpaTexto(insmf).isEmpty()) {
            numero = CodigoNumerico(LimpaTexto(codif), 14);
            tipo = QStringLiteral("3");
        } else {
            numero = CodigoNumerico(insmf, tipo == u"1" ? 11 : 14);
        }
        numero = numero.left(20);
        if (gravados.contains(numero))
            continue;

        insere.parametro(0, referencia);
        insere.parametro(1, numero);
        insere.parametro(2, campo(LimpaTexto(nome), 80));
        insere.parametro(3, campo(q.texto(QStringLiteral("ENDER")), 120));
        insere.parametro(4, campo(q.texto(QStringLiteral("NUMERO")), 10));
        insere.parametro(5, campo(q.texto(QStringLiteral("BAIRRO")), 80));
        insere.parametro(6, campo(q.texto(QStringLiteral("CEP")), 20));
        insere.parametro(7, campo(q.texto(QStringLiteral("TELEF")), 20));
        insere.parametro(8, tipo);
        insere.parametro(9, campo(LimpaTexto(uf), 2));
        insere.parametro(10, campo(LimpaTexto(cidade), 80));
        try {
            insere.executa();
            gravados.insert(numero);
        } catch (const ErroBanco &falha) {
            // The statement is undone and the others go on; the supplier is
            // not in the register, so it would go unsent: say so.
            estado.erro(e, TIPO_FORNECEDOR, numero,
                        QStringLiteral("FORNECEDOR NÃO GRAVADO NO CADASTRO DO SAGRES [") + LimpaTexto(nome)
                            + QStringLiteral("]: ") + TiraQuebras(falha.mensagem()),
                        QStringLiteral("CORRIJA O CADASTRO DO FORNECEDOR NO MODULO CONTAS MENU CADASTROS AUXILIARES, "
                                       "3-FORNECEDORES E GERE OS ARQUIVOS NOVAMENTE"));
        }
    }
    q.fecha();
}

Gerador Fornecedores(ExportacaoSagres &e)
{
    auto estado = std::make_shared<EstadoFornecedores>();
    const QString referencia = e.mes() + QLatin1Char('.') + QString::number(e.DtFim().year());
    const QString referenciaJaneiro = QStringLiteral("01.") + e.ano();

    Gerador g;
    g.numero = ARQ_FORNECEDORES;
    g.arquivo = QStringLiteral("Fornecedores.txt");
    g.legenda = QStringLiteral("32. FORNECEDORES");
    g.antes = [&e, estado, referencia, referenciaJaneiro] {
        // The purge and the rebuilds are one transaction: a failure or a
        // stop between them leaves the register as it was.
        Transacao t(e.conexao());
        // January sends every supplier again: the register starts empty.
        if (e.janeiro()) {
            Consulta apaga(t, QStringLiteral("DELETE FROM SAGRES_FORNECEDOR"));
            apaga.executa();
        }
        // The January reference is built first when it is missing, so that
        // the month sends only what January did not. (In January itself the
        // month's rebuild below is that same rebuild.)
        if (referencia != referenciaJaneiro) {
            Consulta q(t, QStringLiteral("SELECT FIRST 1 1 FROM SAGRES_FORNECEDOR WHERE REF = ?"));
            q.parametro(0, referenciaJaneiro);
            q.abre();
            const bool temJaneiro = q.proximo();
            q.fecha();
            if (!temJaneiro)
                GRAVA_Fornecedores(e, *estado, referenciaJaneiro, t);
        }
        GRAVA_Fornecedores(e, *estado, referencia, t);
        t.commit();
    };
    g.consulta = [referencia](const ExportacaoSagres &) {
        return QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE REF = '") + referencia + QLatin1Char('\'');
    };
    // The register's errors belong to this file: the first record carries
    // them into its state (logging the same type and key again adds no row).
    g.valida = [estado](const Consulta &, ValidacaoLinha &v) {
        if (estado->primeiroErro) {
            const ErroRegistrado &r = *estado->primeiroErro;
            v.erro(r.tipo, r.id, r.erro, r.solucao);
        }
    };
    g.layout = {
        CampoLayout::zeros(),
        CampoLayout::regraPropria(14, [](const Consulta &q) { return CodigoNumerico(LimpaTexto(q.texto(QStringLiteral("CPFCNPJ"))), 14); }),
        CampoLayout::texto(80, QStringLiteral("NOME")),
        CampoLayout::coluna(1, QStringLiteral("TIPO")),
        CampoLayout::texto(2, QStringLiteral("UF")),
        CampoLayout::texto(60, QStringLiteral("CIDADE")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// AgentePolitico (36)

const QString TIPO_AGENTE = QStringLiteral("AGENTE POLITICO");
const QString SOLUCAO_AGENTE = QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");

Gerador AgentePolitico(ExportacaoSagres &e)
{
    Gerador g;
    g.antes = [&e] {
        if (e.janeiro()
            && conta(e, QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO WHERE ((EXTRACT (MONTH FROM DATA)) = 01)")) == 0)
            e.ESCREVE_ERRO(36, TIPO_AGENTE, ExportacaoSagres::VAZIO(QString()),
                           QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"), SOLUCAO_AGENTE);
    };
    g.consulta = [](const ExportacaoSagres &x) {
        return QStringLiteral("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA FROM "
                              "TCEPI_AGENTEPOLITICO  WHERE  ((EXTRACT (MONTH FROM DATA)) = ")
            + x.mes() + QLatin1Char(')');
    };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        const QString cpf = q.texto(QStringLiteral("CPF"));
        const QString id = ExportacaoSagres::VAZIO(cpf);
        if (vazio(q.texto(QStringLiteral("TIPO"))))
            v.erro(TIPO_AGENTE, id, QStringLiteral("TIPO INVÁLIDO OU NÃO INFORMADO"), SOLUCAO_AGENTE);
        if (q.nulo(QStringLiteral("DATA")))
            v.erro(TIPO_AGENTE, id, QStringLiteral("DATA DE CADASTRO INVALIDA"), SOLUCAO_AGENTE);
        if (vazio(q.texto(QStringLiteral("EMAIL"))))
            v.erro(TIPO_AGENTE, id, QStringLiteral("EMAIL NO CADASTRO INVALIDA"), SOLUCAO_AGENTE);
        if (!TEvCheckCPF::valido(cpf))
            v.erro(TIPO_AGENTE, id, QStringLiteral("CPF AGENTE POLITICO INVALIDO"), SOLUCAO_AGENTE);
        if (vazio(q.texto(QStringLiteral("RG"))))
            v.erro(TIPO_AGENTE, id, QStringLiteral("RG NO CADASTRO INVALIDA"), SOLUCAO_AGENTE);
        if (vazio(q.texto(QStringLiteral("ORGAO"))))
            v.erro(TIPO_AGENTE, id, QStringLiteral("ORGAO EXPEDITOR NO CADASTRO INVALIDA"), SOLUCAO_AGENTE);
    };
    g.layout = {
        CampoLayout::zeros(),
        cpf(QStringLiteral("CPF")),
        CampoLayout::codigo(11, QStringLiteral("RG")),
        CampoLayout::texto(10, QStringLiteral("ORGAO")),
        CampoLayout::texto(60, QStringLiteral("NOME")),
        CampoLayout::texto(60, QStringLiteral("MUNICIPIO")),
        CampoLayout::texto(2, QStringLiteral("UF")),
        CampoLayout::texto(50, QStringLiteral("EMAIL")),
        CampoLayout::coluna(1, QStringLiteral("TIPO")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// Ordenador (37) and Gestor (38)

// The terms of a register (TCEPI_ORDENADOR or TCEPI_GESTOR, alias O) that
// start or end in the reference month, for the units the entities use: the
// units of their appropriations, the previous-year units of their
// commitments and of their carried-over commitments still payable. TIPO is
// '1' when the term starts in the month, else '2'.
QString consultaMandatos(const ExportacaoSagres &e, const QString &tabela, bool dataDoFim)
{
    const QString mm = e.mes();
    const QString inicioNoMes = QStringLiteral("(EXTRACT(MONTH FROM O.DTINI) = %1)").arg(mm);
    const QString data = dataDoFim ? QStringLiteral("CASE WHEN %1 THEN O.DTINI ELSE O.DTFIM END").arg(inicioNoMes)
                                   : QStringLiteral("O.DTINI");
    const QString colunas = QStringLiteral("SELECT O.UNIDADE, A.CPF, %1 AS DATA, CASE WHEN %2 THEN '1' ELSE '2' END AS TIPO ")
                                .arg(data, inicioNoMes);
    const QString mandato = QStringLiteral("INNER JOIN %1 O ON (O.UNIDADE = T.CODLO) "
                                           "INNER JOIN TCEPI_AGENTEPOLITICO A ON (O.CODIGO_AG = A.CODIGO) ")
                                .arg(tabela);
    const QString noMes = QStringLiteral("AND (%1 OR (EXTRACT(MONTH FROM O.DTFIM) = %2)) %3")
                              .arg(inicioNoMes, mm, e.filtroEmpresa(QStringLiteral("D")));
    return colunas
        + QStringLiteral("FROM TABUNIDADE T "
                         "INNER JOIN DESDIS D ON (D.CODLO = T.CODLO) "
                         "INNER JOIN TABEMPRESA E ON (E.EMPRESA = D.EMPRESA) ")
        + mandato
        + QStringLiteral("WHERE (D.EXTRA = 'N') AND (COALESCE(T.CODLO, '') <> '') ") + noMes
        + QStringLiteral(" UNION ") + colunas
        + QStringLiteral("FROM DESPES P "
                         "INNER JOIN TABUNIDADE T ON (T.CODLO = P.CODLO_ANT) "
                         "INNER JOIN DESDIS D ON (D.FICHA = P.FICHA) "
                         "INNER JOIN TABEMPRESA E ON (E.EMPRESA = D.EMPRESA) ")
        + mandato
        + QStringLiteral("WHERE (NOT E.EMPRESA IS NULL) AND (COALESCE(P.CODLO_ANT, '') <> '') ") + noMes
        + QStringLiteral(" UNION ") + colunas
        + QStringLiteral("FROM CALCULA_APAGAR(%1) C "
                         "INNER JOIN DESDIS D ON (D.FICHA = C.FICHA) "
                         "INNER JOIN DESPES P ON (P.PKEMP = C.PKEMP) "
                         "INNER JOIN TABUNIDADE T ON (T.CODLO = P.CODLO_ANT) "
                         "INNER JOIN TABEMPRESA E ON (E.EMPRESA = D.EMPRESA) ")
              .arg(e.sDtIni())
        + mandato
        + QStringLiteral("WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND (COALESCE(P.CODLO_ANT, '') <> '') ") + noMes;
}

Gerador Ordenador(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &e) { return consultaMandatos(e, QStringLiteral("TCEPI_ORDENADOR"), true); };
    g.layout = {
        CampoLayout::zeros(),
        cpf(QStringLiteral("CPF")),
        CampoLayout::unidade(),
        CampoLayout::data(8, QStringLiteral("DATA")),
        CampoLayout::coluna(1, QStringLiteral("TIPO")),
        CampoLayout::zeros(),
    };
    return g;
}

Gerador Gestor(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &e) { return consultaMandatos(e, QStringLiteral("TCEPI_GESTOR"), false); };
    g.layout = {
        CampoLayout::zeros(),
        cpf(QStringLiteral("CPF")),
        CampoLayout::data(8, QStringLiteral("DATA")),
        CampoLayout::coluna(1, QStringLiteral("TIPO")),
        CampoLayout::unidade(),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// TecnicoResponsavel (39)

const QString TIPO_TECNICO = QStringLiteral("TÉCNICO RESPONSÁVEL");
const QString SOLUCAO_TECNICO =
    QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL");
// The technicians in charge: the register stores 'N' for one the user
// switched off ("Desativar esse Responsável") and 'S' once the mark is
// cleared; a row never marked is in charge too.
const QString TECNICOS_ATIVOS = QStringLiteral("((ATIVO IS NULL) OR (ATIVO = 'S') OR (TRIM(ATIVO) = ''))");

Gerador TecnicoResponsavel(ExportacaoSagres &e)
{
    Gerador g;
    g.antes = [&e] {
        if (e.janeiro() && conta(e, QStringLiteral("SELECT COUNT(*) FROM TCEPI_RESPOSANVEL WHERE ") + TECNICOS_ATIVOS) == 0)
            e.ESCREVE_ERRO(39, TIPO_TECNICO, ExportacaoSagres::VAZIO(QString()),
                           QStringLiteral("NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!"), SOLUCAO_TECNICO);
    };
    g.consulta = [](const ExportacaoSagres &) {
        return QStringLiteral("SELECT CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, ENDERECO, NUMERO, "
                              "COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP FROM TCEPI_RESPOSANVEL WHERE ")
            + TECNICOS_ATIVOS;
    };
    g.valida = [](const Consulta &q, ValidacaoLinha &v) {
        const QString cpf = q.texto(QStringLiteral("CPF"));
        const QString id = ExportacaoSagres::VAZIO(cpf);
        if (!TEvCheckCPF::valido(cpf))
            v.erro(TIPO_TECNICO, id, QStringLiteral("CPF DO TÉCNICO INVALIDO"), SOLUCAO_TECNICO);
        const QString tipo = q.texto(QStringLiteral("TIPO")).trimmed();
        if (tipo.isEmpty() || tipo == u"6")
            v.erro(TIPO_TECNICO, id, QStringLiteral("TIPO INVÁLIDO OU NÃO INFORMADO"), SOLUCAO_TECNICO);
        if (vazio(q.texto(QStringLiteral("EMAIL"))))
            v.erro(TIPO_TECNICO, id, QStringLiteral("EMAIL NO CADASTRO INVALIDA"), SOLUCAO_TECNICO);
    };
    g.layout = {
        CampoLayout::zeros(),
        cpf(QStringLiteral("CPF")),
        CampoLayout::texto(60, QStringLiteral("NOME")),
        CampoLayout::texto(70, QStringLiteral("RAZAO")),
        CampoLayout::fixo(70, QStringLiteral("NORVANE SOC. CIVIL LTDA. - SOFTWARE")),
        CampoLayout::texto(50, QStringLiteral("EMAIL")),
        CampoLayout::texto(50, QStringLiteral("ENDERECO")),
        CampoLayout::texto(4, QStringLiteral("NUMERO")),
        CampoLayout::texto(50, QStringLiteral("COMPLEMENTO")),
        CampoLayout::texto(30, QStringLiteral("BAIRRO")),
        CampoLayout::texto(60, QStringLiteral("MUNICIPIO")),
        CampoLayout::texto(2, QStringLiteral("ESTADO")),
        CampoLayout::codigo(8, QStringLiteral("CEP")),
        CampoLayout::codigo(2, QStringLiteral("DDDFONE")),
        CampoLayout::codigo(8, QStringLiteral("FONE")),
        CampoLayout::codigo(8, QStringLiteral("CELULAR")),
        CampoLayout::codigo(14, QStringLiteral("CNPJ")),
        CampoLayout::codigo(10, QStringLiteral("CRC")),
        CampoLayout::coluna(1, QStringLiteral("TIPO")),
        CampoLayout::zeros(),
    };
    return g;
}

// ---------------------------------------------------------------------------
// RemuneracaoAgentesEletivos (47) and ContribuicaoPrevidenciaria (48): the
// court defines no record this system fills; the files go empty ("3").

Gerador arquivoSemRegistros(int numero, const QString &arquivo, const QString &legenda)
{
    Gerador g;
    g.numero = numero;
    g.arquivo = arquivo;
    g.legenda = legenda;
    g.consulta = [](const ExportacaoSagres &) { return QStringLiteral("select * from tabempresa where empresa is null"); };
    return g;
}

Gerador RemuneracaoAgentesEletivos(ExportacaoSagres &)
{
    return arquivoSemRegistros(47, QStringLiteral("RemuneracaoAgentesEletivos.txt"),
                               QStringLiteral("47. REMUNERAÇÃO AGENTES ELETIVOS"));
}

Gerador ContribuicaoPrevidenciaria(ExportacaoSagres &)
{
    return arquivoSemRegistros(48, QStringLiteral("ContribuicaoPrevidenciaria.txt"),
                               QStringLiteral("48. CONTRIBUIÇÃO PREVIDÊNCIARIA"));
}

// ---------------------------------------------------------------------------
// DividaFundadaOperacaoCredito (49) and DividaFundadaOutraOperacaoCredito (50)

QString consultaDividas(const ExportacaoSagres &e, const QString &tipos)
{
    return QStringLiteral("SELECT A.SEQUENCIAL, A.ANO, A.TIPO, A.SUBTIPO, A.LEI, A.DTLEI, A.CONTRATO, A.CREDOR, "
                          "COALESCE(A.VLR_SALDO, 0) AS VLR_SALDO, COALESCE(A.VLR_INSCRICAO, 0) AS VLR_INSCRICAO, "
                          "COALESCE(A.VLR_BAIXA, 0) AS VLR_BAIXA FROM SAGRES_DIVIDA A "
                          "WHERE (A.ANO = (select first 1 CADCLI.MEXER from CADCLI)) AND %1 %2")
        .arg(tipos, e.filtroEmpresa(QStringLiteral("A")));
}

// The fields a debt starts with: year, type, law, law's date and contract.
LayoutRegistro inicioDivida()
{
    return {
        CampoLayout::zeros(),
        CampoLayout::coluna(4, QStringLiteral("ANO")),
        CampoLayout::coluna(1, QStringLiteral("TIPO")),
        CampoLayout::regraPropria(9, [](const Consulta &q) { return SoNumeros(q.texto(QStringLiteral("LEI"))); }),
        CampoLayout::data(8, QStringLiteral("DTLEI")),
        CampoLayout::regraPropria(9, [](const Consulta &q) { return SoNumeros(q.texto(QStringLiteral("CONTRATO"))); }),
    };
}

// An amount that only a debt of the given type fills; the other type gets a
// zero amount in its place.
CampoLayout valorDoTipo(const QString &tipo, const QString &coluna)
{
    return CampoLayout::regraPropria(16, [tipo, coluna](const Consulta &q) {
        return CampoValor(16, q.texto(QStringLiteral("TIPO")).trimmed() == tipo ? q.moeda(coluna) : Moeda());
    });
}

Gerador DividaFundadaOperacaoCredito(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &e) { return consultaDividas(e, QStringLiteral("(A.TIPO in ('1', '2')) ")); };
    g.layout = inicioDivida();
    for (const QString &tipo : {QStringLiteral("1"), QStringLiteral("2")})
        g.layout << valorDoTipo(tipo, QStringLiteral("VLR_SALDO")) << valorDoTipo(tipo, QStringLiteral("VLR_INSCRICAO"))
                 << valorDoTipo(tipo, QStringLiteral("VLR_BAIXA"));
    g.layout << CampoLayout::zeros();
    return g;
}

Gerador DividaFundadaOutraOperacaoCredito(ExportacaoSagres &)
{
    Gerador g;
    g.consulta = [](const ExportacaoSagres &e) { return consultaDividas(e, QStringLiteral("(A.TIPO in ('3')) ")); };
    g.layout = inicioDivida();
    g.layout << CampoLayout::coluna(80, QStringLiteral("CREDOR")) << CampoLayout::valor(16, QStringLiteral("VLR_SALDO"))
             << CampoLayout::valor(16, QStringLiteral("VLR_INSCRICAO")) << CampoLayout::valor(16, QStringLiteral("VLR_BAIXA"))
             << CampoLayout::zeros();
    return g;
}

} // namespace

void RegistraGeradoresPessoas(MapaGeradores &mapa)
{
    mapa.insert(QStringLiteral("Fornecedores"), [](ExportacaoSagres &e) { return Fornecedores(e); });
    mapa.insert(QStringLiteral("AgentePolitico"), [](ExportacaoSagres &e) { return AgentePolitico(e); });
    mapa.insert(QStringLiteral("Ordenador"), [](ExportacaoSagres &e) { return Ordenador(e); });
    mapa.insert(QStringLiteral("Gestor"), [](ExportacaoSagres &e) { return Gestor(e); });
    mapa.insert(QStringLiteral("TecnicoResponsavel"), [](ExportacaoSagres &e) { return TecnicoResponsavel(e); });
    mapa.insert(QStringLiteral("RemuneracaoAgentesEletivos"), [](ExportacaoSagres &e) { return RemuneracaoAgentesEletivos(e); });
    mapa.insert(QStringLiteral("ContribuicaoPrevidenciaria"), [](ExportacaoSagres &e) { return ContribuicaoPrevidenciaria(e); });
    mapa.insert(QStringLiteral("DividaFundadaOperacaoCredito"), [](ExportacaoSagres &e) { return DividaFundadaOperacaoCredito(e); });
    mapa.insert(QStringLiteral("DividaFundadaOutraOperacaoCredito"),
                [](ExportacaoSagres &e) { return DividaFundadaOutraOperacaoCredito(e); });
}
