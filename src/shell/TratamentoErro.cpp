#include "shell/TratamentoErro.h"

#include "shell/ErroBanco.h"
#include "shell/ErroLumar.h"

namespace {

const QString ATENCAO = QStringLiteral("Atenção");
const QString ERRO_ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");

// The last line of every "structure" message: the definition tables come with
// the system's updater, not with the database update.
const QString LINHA_TABDEF =
    QStringLiteral("Atualize também as Tabelas de Definição (TABDEF) pelo atualizador automático do sistema.");

// Upper case of the ASCII letters only: the server's and the triggers' texts
// are matched as they are written, accented letters included ("OPERAçãO").
QString maiusculasAscii(const QString &texto)
{
    QString u = texto;
    for (QChar &c : u)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return u;
}

// The part of m from `pos` up to and including the next double quote (or to
// the end), on a line of its own: the name of the constraint that failed.
QString detalhe(const QString &m, qsizetype pos)
{
    const qsizetype aspas = m.indexOf(u'"', pos);
    return QStringLiteral("\r") + (aspas < 0 ? m.mid(pos) : m.mid(pos, aspas - pos + 1));
}

QString textoBloqueio(const BloqueioBanco &b, const QString &m)
{
    return QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                          "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ")
        + b.bloqNome + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") + b.bloqMsg
        + QStringLiteral("\r\r") + QStringLiteral("Erro: ") + m;
}

// ---- exception classification ----

// What the person must do when a table or field is missing or changed.
QString linhasAtualizaEstrutura()
{
    return QStringLiteral("\rAtualize a estrutura dos arquivos!!!\r"
                          "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r")
        + LINHA_TABDEF;
}

QString linhasCorrigeEstrutura()
{
    return QStringLiteral("\rAtualize a estrutura dos arquivos!!!\r"
                          "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                          "\"Correção da Estrutura\"!!!\r\r")
        + LINHA_TABDEF;
}

RespostaExcecao caixa(const QString &texto, const QString &titulo = ATENCAO, Icone icone = Icone::Informacao)
{
    return RespostaExcecao{Caixa{texto, titulo, icone}, false};
}

// The text of a Firebird error code; nothing for a code the handler does not
// translate.
std::optional<QString> textoCodigoFirebird(qint64 codigo, const QString &m)
{
    switch (codigo) {
    case 335544321: return QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
    case 335544324: return QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + m;
    case 335544346: return QStringLiteral("Tabelas de Sistema Corrompidas");
    case 335544363: return QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
    case 335544375:
        return QStringLiteral("O Serviço do Interbase está desligado.\rCausas prováveis:\r"
                              "(*) O Interbase Server não foi instalado\r"
                              "(*) O Interbase Server foi desinstalado do Servidor\r"
                              "(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows\r"
                              "digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
    case 335544402:
    case 335544415: return QStringLiteral("Internal ERROR. ") + m;
    case 335544404:
        return QStringLiteral("Foi detecado corrupção no Banco de Dados.\r"
                              "Anote o módulo que estava em uso e entre em contato com o suporte técnico.");
    case 335544451:
        return QStringLiteral("A atualização atual conflita com outro processo na rede\r"
                              "O Registro pode estar sendo atualizado por outro Usuário");
    case 335544466:
        return QStringLiteral("Este registro não pode ser excluído porque\r"
                              "Existem outros que dependem dele e que não foram excluídos");
    case 335544472:
        return QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + m;
    case 335544517: return QStringLiteral("Exceção encontrata no banco de dados. ") + m;
    case 335544531: return QStringLiteral("Voce não pode entrar com um Registro NULO.");
    case 335544665: return QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
    case 335544676: return QStringLiteral("Falta de Memória no Servidor Interbase");
    case 335544706: return QStringLiteral("O Nome do Servidor não foi Encontrado ") + m;
    case 335544721: return QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + m;
    case 335544722: return QStringLiteral("Erro na Conexão de Rede Local ") + m;
    case 335544726: return QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    case 335544741:
        return QStringLiteral("Base de Dados está fora do ar. Favor entrar\r"
                              "em contato com o responsável pela rede na \r"
                              "localidade selecionada ou tente mais tarde.");
    case 335544751:
        return QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
    case 335544753: return QStringLiteral("Usuário Já Existente no Interbase");
    case 335544754: return QStringLiteral("Erro Adicionando Usuário");
    case 335544755: return QStringLiteral("Erro Modificando dados do Usuário");
    case 335544756: return QStringLiteral("Erro deletando Usuário do Servidor Interbase");
    default: return std::nullopt;
    }
}

// The field named between the first pair of single quotes after "Field "
// ("cdsAGENTE: Field 'NOME' not found" gives NOME).
QString campoEntreAspas(const QString &m)
{
    qsizetype inicio = m.indexOf(QLatin1String("Field "));
    if (inicio < 0)
        inicio = m.indexOf(QLatin1String("Field"));
    const qsizetype a = m.indexOf(u'\'', inicio);
    const qsizetype b = a < 0 ? -1 : m.indexOf(u'\'', a + 1);
    return b < 0 ? QString() : m.mid(a + 1, b - a - 1);
}

// The text after `marca`, trimmed; empty when m does not hold it.
QString depoisDe(const QString &m, QLatin1String marca)
{
    const qsizetype p = m.indexOf(marca);
    return p < 0 ? QString() : m.mid(p + marca.size()).trimmed();
}

// A value as the dataset layer quotes it, without its quotes and without the
// full stop that ends the sentence.
QString semAspas(QString s)
{
    s = s.trimmed();
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\''))
        s = s.mid(1, s.size() - 2);
    return s;
}

// "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100."
QString textoFaixa(const QString &m)
{
    const QLatin1String naoValido("is not a valid value for field");
    const QLatin1String faixaPermitida("The allowed range is");
    const qsizetype p1 = m.indexOf(naoValido);
    const QString valor = semAspas(m.left(p1));
    const QString resto = m.mid(p1 + naoValido.size());
    const qsizetype p2 = resto.indexOf(faixaPermitida);
    QString campo = semAspas(p2 < 0 ? resto : resto.left(p2));
    const QString faixa = p2 < 0 ? QString() : resto.mid(p2 + faixaPermitida.size());
    const qsizetype p3 = faixa.indexOf(QLatin1String(" to "));
    const QString minimo = semAspas(p3 < 0 ? faixa : faixa.left(p3));
    const QString maximo = p3 < 0 ? QString() : semAspas(faixa.mid(p3 + 4));

    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");

    return QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
        + campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo
        + QStringLiteral("%>");
}

// An error of the dataset layer, by its (English) text; the first match wins.
RespostaExcecao erroConjuntoDados(const QString &m)
{
    const QString u = maiusculasAscii(m);
    const auto tem = [&](const char *s) { return m.contains(QLatin1String(s)); };

    if (tem("Field") && u.contains(QLatin1String("NOT FOUND"))) {
        const qsizetype p = m.indexOf(QLatin1String("Field"));
        const QString tabela = m.left(qMax<qsizetype>(0, p - 2));
        return caixa(QStringLiteral("O Campo \"") + campoEntreAspas(m) + QStringLiteral("\" não foi encontrado na tabela ")
                         + tabela + QStringLiteral("!! ") + linhasAtualizaEstrutura(),
                     ERRO_ESTRUTURA);
    }
    if (tem("Field") && u.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE")))
        return caixa(QStringLiteral("O Tipo do Campo \"") + campoEntreAspas(m) + QStringLiteral("\" foi modificado !!  ")
                         + linhasCorrigeEstrutura(),
                     ERRO_ESTRUTURA);
    if (m == QLatin1String("Key violation"))
        return caixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), ATENCAO, Icone::Aviso);
    if (m == QLatin1String("Master has detail records. Cannot delete or modify."))
        return caixa(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
                                    "Verifique e tente novamente..."));
    if (tem("a valid date"))
        return caixa(QStringLiteral("Data inválida, favor redigitá-la."));
    if (tem("must have a value")) {
        // "Field 'NOME' must have a value" gives 'NOME'
        const qsizetype f = m.indexOf(QLatin1String("Field "));
        const qsizetype inicio = f < 0 ? 0 : f + 6;
        qsizetype fim = m.indexOf(QLatin1String(" must have a value"), inicio);
        if (fim < 0)
            fim = m.indexOf(QLatin1String("must have a value"), inicio);
        const QString campo = fim < 0 ? QString() : m.mid(inicio, fim - inicio);
        return caixa(QStringLiteral("O Campo ") + campo + QStringLiteral(" deve ser preenchido!!"));
    }
    if (tem("Record locked by another user"))
        return caixa(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                    "Verifique, ou tente mais tarde."));
    if (m == QLatin1String("Record/Key deleted"))
        return caixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (tem("Field value required"))
        return caixa(QStringLiteral("O Campo ") + depoisDe(m, QLatin1String("Field:"))
                     + QStringLiteral(" deve ser preenchido!!"));
    if (m == QLatin1String("Cannot perform this operation on a closed dataset"))
        return caixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (tem("There is no default printer currently selected"))
        return caixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (tem("Table does not exist"))
        return caixa(QStringLiteral("O Arquivo não existe. -> ") + depoisDe(m, QLatin1String("File:")));
    if (tem("Dataset not in edit or insert mode"))
        return caixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (tem("Cannot focus a disable"))
        return caixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (tem("empty dataset"))
        return caixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (tem("Circular datalinks are not"))
        return caixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (tem("is not a valid floating point"))
        return caixa(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (tem("Key violation"))
        return caixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
    if (tem("Invalid input value."))
        return caixa(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                                    "conteúdo anterior"));
    if (tem("is not a valid value for field"))
        return caixa(textoFaixa(m));
    if (u.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        RespostaExcecao r = caixa(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m);
        r.reconectar = true;
        return r;
    }
    if (m.isEmpty())
        return {};
    return caixa(m);
}

// The name the server puts on the line after its words "Table unknown" or
// "Column unknown": the text after the match and its line break (CR, LF or
// CR LF), up to the next line break or the end.
QString nomeAposLinha(const QString &m, qsizetype fimDaMarca)
{
    qsizetype inicio = fimDaMarca;
    if (m.mid(inicio, 2) == QLatin1String("\r\n"))
        inicio += 2;
    else if (inicio < m.size())
        inicio += 1;
    qsizetype fim = inicio;
    while (fim < m.size() && m[fim] != u'\r' && m[fim] != u'\n')
        ++fim;
    return m.mid(inicio, fim - inicio);
}

// Any other exception: a missing table or column, or the error's own text.
RespostaExcecao outraExcecao(const QString &m)
{
    const QString u = maiusculasAscii(m);
    const QLatin1String tabelaDesconhecida("TABLE UNKNOWN");
    const QLatin1String colunaDesconhecida("COLUMN UNKNOWN");

    if (const qsizetype p = u.indexOf(tabelaDesconhecida); p >= 0)
        return caixa(QStringLiteral("A Tabela \"") + nomeAposLinha(m, p + tabelaDesconhecida.size())
                         + QStringLiteral("\" não foi encontrada no banco de dados !! ") + linhasAtualizaEstrutura(),
                     ERRO_ESTRUTURA);
    if (const qsizetype p = u.indexOf(colunaDesconhecida); p >= 0)
        return caixa(QStringLiteral("O Campo \"") + nomeAposLinha(m, p + colunaDesconhecida.size())
                         + QStringLiteral("\" não foi encontrado na tabela !! ") + linhasAtualizaEstrutura(),
                     ERRO_ESTRUTURA);
    return caixa(QStringLiteral("O seguinte erro ocorreu.\rErro:") + m);
}

} // namespace

RespostaErroBanco TrataErroBanco(const QString &m,
                                 const std::function<std::optional<BloqueioBanco>()> &verificaBloqueio)
{
    const QString u = maiusculasAscii(m);
    RespostaErroBanco r;
    bool casou = false;
    const auto erro = [&](const QString &texto) {
        r.caixas.append(Caixa{texto, QStringLiteral("Erro"), Icone::Erro});
        casou = true;
    };

    if (u.contains(QLatin1String("DEADLOCK"))) {
        r.caixas.append(Caixa{QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\r"
                                             "Tente novamente! Se persistir o problema entre em contato com seu "
                                             "representante ou suporte técnico, informando o problema abaixo.\r\r"
                                             "Descrição do problema: \r")
                                  + m,
                              ATENCAO, Icone::Aviso});
        r.encerrar = true;
        casou = true;
    }
    if (const qsizetype p = u.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); p >= 0)
        erro(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido "
                            "já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
             + detalhe(m, p));
    if (const qsizetype p = u.indexOf(QLatin1String("FK_")); p >= 0)
        erro(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar "
                            "ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
             + detalhe(m, p));
    if (u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_")))
        erro(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\r"
                            "A Operação será cancelada.\r")
             + u);
    if (u.contains(QLatin1String("MUST HAVE A VALUE")))
        erro(QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
    if (u.contains(QLatin1String("COLUMN UNKNOWN")))
        erro(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                            "Efetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                            "Anterior\r\rErro Campo Não Encontrado:")
             + u);
    if (u.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || u.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        // The lock is read from a fresh connection; if that read fails in any
        // way the test counts as not matched.
        std::optional<BloqueioBanco> bloqueio;
        try {
            if (verificaBloqueio)
                bloqueio = verificaBloqueio();
        } catch (...) {
            bloqueio.reset();
        }
        if (bloqueio)
            erro(bloqueio->bloqBanco == QLatin1String("S") ? textoBloqueio(*bloqueio, m) : m);
    }
    if (!casou)
        erro(QStringLiteral("Ocorreram Problemas...\r") + m);
    return r;
}

RespostaExcecao ClassificaExcecao(const std::exception &e)
{
    if (dynamic_cast<const EncerrarPrograma *>(&e))
        return {};
    const auto *lumar = dynamic_cast<const ErroLumar *>(&e);
    const QString m = lumar ? lumar->mensagem() : QString::fromUtf8(e.what());

    if (const auto *banco = dynamic_cast<const ErroBanco *>(&e)) {
        if (const std::optional<QString> texto = textoCodigoFirebird(banco->codigo(), m))
            return caixa(*texto);
        // A code the handler does not translate: the error is not hidden, it
        // is shown like any other exception.
        return outraExcecao(m);
    }
    if (dynamic_cast<const ErroConjuntoDados *>(&e))
        return erroConjuntoDados(m);
    if (dynamic_cast<const ErroConversao *>(&e))
        return caixa(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                    "permitida! O seguinte Erro Ocorreu:")
                     + m);
    return outraExcecao(m);
}
