#include "shell/ConjuntoDados.h"

#include "shell/Consulta.h"
#include "shell/ConversaoValor.h"
#include "shell/ErroBanco.h"
#include "shell/Transacao.h"

#include <cmath>

namespace {

bool caractereDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The first table after a FROM outside parentheses, quotes and comments: an
// unquoted name in upper case (as Firebird stores it), a quoted one as written.
QString primeiraTabela(const QString &sql)
{
    const qsizetype n = sql.size();
    int profundidade = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            if (fim < 0)
                break;
            i = fim;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(u'\n', i);
            if (fim < 0)
                break;
            i = fim;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            if (fim < 0)
                break;
            i = fim + 1;
        } else if (c == u'(') {
            ++profundidade;
        } else if (c == u')') {
            --profundidade;
        } else if (profundidade == 0 && (i == 0 || !caractereDeNome(sql[i - 1]))
                   && QStringView(sql).mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0
                   && (i + 4 == n || !caractereDeNome(sql[i + 4]))) {
            qsizetype j = i + 4;
            while (j < n && sql[j].isSpace())
                ++j;
            if (j < n && sql[j] == u'"') {
                QString nome;
                for (++j; j < n; ++j) {
                    if (sql[j] == u'"') {
                        if (j + 1 < n && sql[j + 1] == u'"')
                            ++j; // "" stands for one quote
                        else
                            break;
                    }
                    nome += sql[j];
                }
                return nome;
            }
            qsizetype k = j;
            while (k < n && caractereDeNome(sql[k]))
                ++k;
            return sql.mid(j, k - j).toUpper();
        }
    }
    return {};
}

// A column or table name as a quoted identifier, exactly as the database has it.
QString aspas(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QLatin1String("\"\"")) + u'"';
}

bool ehNulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool ehMoeda(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Moeda>();
}

bool ehInteiro(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool ehReal(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

TipoCampo tipoDoValor(const QVariant &v)
{
    if (ehMoeda(v))
        return TipoCampo::Moeda;
    if (ehInteiro(v) && v.metaType().id() != QMetaType::Bool)
        return TipoCampo::Inteiro;
    if (ehReal(v))
        return TipoCampo::Real;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return TipoCampo::Texto;
    case QMetaType::QDate:
        return TipoCampo::Data;
    case QMetaType::QDateTime:
        return TipoCampo::DataHora;
    default:
        return TipoCampo::Indefinido;
    }
}

TipoValor tipoValor(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Inteiro:
        return TipoValor::Inteiro;
    case TipoCampo::Real:
        return TipoValor::Real;
    case TipoCampo::Moeda:
        return TipoValor::Moeda;
    case TipoCampo::Data:
        return TipoValor::Data;
    case TipoCampo::DataHora:
        return TipoValor::DataHora;
    case TipoCampo::Indefinido:
    case TipoCampo::Texto:
        break;
    }
    return TipoValor::Texto;
}

}

ConjuntoDados::ConjuntoDados(QString nome, ConexaoFirebird &conexao, QString comando, QString tabela,
                             QStringList chaves, QObject *pai)
    : QAbstractTableModel(pai), m_nome(std::move(nome)), m_conexao(conexao), m_comando(std::move(comando)),
      m_tabelaDada(!tabela.isEmpty()), m_chaves(std::move(chaves))
{
    // A table given by the caller follows the SQL rules too: unquoted is upper case.
    m_tabela = primeiraTabela(m_tabelaDada ? QStringLiteral("FROM ") + tabela : m_comando);
}

ConjuntoDados::~ConjuntoDados() = default;

void ConjuntoDados::defineComando(const QString &sql)
{
    fecha();
    m_comando = sql;
    m_parametros.clear();
    if (!m_tabelaDada)
        m_tabela = primeiraTabela(sql);
    m_estruturaLida = false;
}

void ConjuntoDados::parametro(const QString &nome, const QVariant &valor)
{
    m_parametros.insert(nome.toUpper(), valor);
}

void ConjuntoDados::defineCampos(const QList<Campo> &campos)
{
    m_declarados = campos;
}

int ConjuntoDados::indiceCampo(const QString &nome) const
{
    return m_indices.value(nome.toUpper(), -1);
}

int ConjuntoDados::campo(const QString &nome) const
{
    const int c = indiceCampo(nome);
    if (c < 0)
        throw ErroConjuntoDados(QStringLiteral("%1: Field '%2' not found").arg(m_nome, nome));
    return c;
}

void ConjuntoDados::exigeAberto() const
{
    if (!m_aberto)
        throw ErroConjuntoDados(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void ConjuntoDados::exigeGravavel() const
{
    exigeAberto();
    if (m_somenteLeitura)
        throw ErroConjuntoDados(m_nome + QStringLiteral(": Cannot modify a read-only dataset"));
}

// ---- opening and closing

void ConjuntoDados::abre()
{
    if (m_aberto)
        return;
    Consulta consulta(m_conexao, m_comando);
    for (auto p = m_parametros.cbegin(); p != m_parametros.cend(); ++p)
        consulta.parametro(p.key(), p.value());
    consulta.abre();

    QList<Campo> campos;
    QHash<QString, int> indices;
    for (int c = 0; c < consulta.colunas(); ++c) {
        Campo campo;
        campo.nome = consulta.nomeColuna(c);
        if (!indices.contains(campo.nome.toUpper())) // a repeated name means its first column
            indices.insert(campo.nome.toUpper(), c);
        campos.append(campo);
    }
    QList<bool> declarado(campos.size(), false);
    for (const Campo &d : std::as_const(m_declarados)) {
        const int c = indices.value(d.nome.toUpper(), -1);
        if (c < 0)
            throw ErroConjuntoDados(QStringLiteral("%1: Field '%2' not found").arg(m_nome, d.nome));
        const QString nome = campos[c].nome;
        campos[c] = d;
        campos[c].nome = nome;
        declarado[c] = d.tipo != TipoCampo::Indefinido;
    }

    QList<Registro> linhas;
    while (consulta.proximo()) {
        Registro r;
        r.valores.reserve(campos.size());
        for (int c = 0; c < campos.size(); ++c) {
            QVariant v = consulta.valor(c);
            if (declarado[c])
                v = converte(v, campos[c].tipo);
            else if (campos[c].tipo == TipoCampo::Indefinido)
                campos[c].tipo = tipoDoValor(v);
            r.valores.append(v);
        }
        r.originais = r.valores;
        linhas.append(std::move(r));
    }
    consulta.fecha();

    beginResetModel();
    m_campos = campos;
    m_indices = indices;
    m_linhas = std::move(linhas);
    m_excluidos.clear();
    m_estado = Estado::Navegando;
    m_aberto = true;
    endResetModel();
    primeiro();
}

void ConjuntoDados::fecha()
{
    beginResetModel();
    m_aberto = false;
    m_campos.clear();
    m_indices.clear();
    m_linhas.clear();
    m_excluidos.clear();
    m_estado = Estado::Navegando;
    m_antesDaEdicao.clear();
    m_eof = true;
    endResetModel();
    mudaAtual(-1);
}

// ---- navigation

void ConjuntoDados::mudaAtual(int linha)
{
    m_atual = linha;
    emit linhaAtualMudou(linha);
}

void ConjuntoDados::primeiro()
{
    exigeAberto();
    posta();
    m_eof = vazio();
    mudaAtual(vazio() ? -1 : 0);
}

void ConjuntoDados::proximo()
{
    exigeAberto();
    posta();
    if (m_atual + 1 < registros())
        mudaAtual(m_atual + 1);
    else
        m_eof = true;
}

void ConjuntoDados::posiciona(int linha)
{
    exigeAberto();
    if (linha < 0 || linha >= registros())
        throw ErroConjuntoDados(m_nome + QStringLiteral(": Record not found"));
    if (linha != m_atual) {
        posta();
        mudaAtual(linha);
    }
    m_eof = false;
}

bool ConjuntoDados::localiza(const QString &nome, const QVariant &valor)
{
    exigeAberto();
    posta();
    const int c = campo(nome);
    const QVariant alvo = converte(valor, m_campos[c].tipo);
    for (int i = 0; i < registros(); ++i) {
        if (m_linhas[i].valores[c] == alvo) {
            posiciona(i);
            return true;
        }
    }
    return false;
}

// ---- fields of the current row

QVariant ConjuntoDados::valor(const QString &nome) const
{
    exigeAberto();
    const int c = campo(nome);
    return m_atual < 0 ? QVariant() : m_linhas[m_atual].valores[c];
}

QString ConjuntoDados::texto(const QString &nome) const
{
    return textoDoValor(valor(nome));
}

Moeda ConjuntoDados::moeda(const QString &nome) const
{
    return converte(valor(nome), TipoCampo::Moeda).value<Moeda>();
}

qint64 ConjuntoDados::inteiro(const QString &nome) const
{
    return converte(valor(nome), TipoCampo::Inteiro).toLongLong();
}

QDate ConjuntoDados::data(const QString &nome) const
{
    return converte(valor(nome), TipoCampo::Data).toDate();
}

void ConjuntoDados::defineValor(const QString &nome, const QVariant &valor)
{
    exigeAberto();
    atribui(campo(nome), valor);
}

void ConjuntoDados::atribui(int c, const QVariant &valor)
{
    if (m_estado == Estado::Navegando)
        throw ErroConjuntoDados(m_nome + QStringLiteral(": Dataset not in edit or insert mode"));
    const Campo &f = m_campos[c];
    QVariant v = converte(valor, f.tipo);
    if (f.tipo == TipoCampo::Texto && f.largura > 0 && v.toString().size() > f.largura)
        v = v.toString().left(f.largura);
    m_linhas[m_atual].valores[c] = v;
    emit dataChanged(index(m_atual, c), index(m_atual, c));
}

// ---- editing

void ConjuntoDados::insere()
{
    exigeGravavel();
    posta();
    Registro r;
    r.valores = QVariantList(m_campos.size());
    r.originais = r.valores;
    r.situacao = Situacao::Inserida;
    const int linha = registros();
    beginInsertRows({}, linha, linha);
    m_linhas.append(r);
    endInsertRows();
    m_estado = Estado::Inserindo;
    m_eof = false;
    mudaAtual(linha);
    if (novoRegistro)
        novoRegistro(*this);
}

void ConjuntoDados::edita()
{
    exigeGravavel();
    if (m_estado != Estado::Navegando)
        return;
    if (m_atual < 0)
        throw ErroConjuntoDados(m_nome + QStringLiteral(": Cannot perform this operation on an empty dataset"));
    m_antesDaEdicao = m_linhas[m_atual].valores;
    m_estado = Estado::Editando;
}

void ConjuntoDados::validaObrigatorios(const Registro &r) const
{
    for (int c = 0; c < m_campos.size(); ++c) {
        const QVariant &v = r.valores[c];
        if (m_campos[c].obrigatorio && (ehNulo(v) || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())))
            throw ErroConjuntoDados(QStringLiteral("Field '%1' must have a value").arg(m_campos[c].nome));
    }
}

void ConjuntoDados::posta()
{
    if (m_estado == Estado::Navegando)
        return;
    Registro &r = m_linhas[m_atual];
    try {
        validaObrigatorios(r);
    } catch (const ErroLumar &erro) {
        if (erroPostagem)
            erroPostagem(erro);
        throw;
    }
    if (m_estado == Estado::Editando && r.situacao == Situacao::Original && r.valores != m_antesDaEdicao)
        r.situacao = Situacao::Alterada;
    m_estado = Estado::Navegando;
    m_antesDaEdicao.clear();
}

void ConjuntoDados::cancela()
{
    if (m_estado == Estado::Inserindo) {
        m_estado = Estado::Navegando;
        removeLinha(m_atual);
    } else if (m_estado == Estado::Editando) {
        m_linhas[m_atual].valores = m_antesDaEdicao;
        m_antesDaEdicao.clear();
        m_estado = Estado::Navegando;
        emit dataChanged(index(m_atual, 0), index(m_atual, columnCount() - 1));
    }
}

void ConjuntoDados::removeLinha(int linha)
{
    beginRemoveRows({}, linha, linha);
    m_linhas.removeAt(linha);
    endRemoveRows();
    if (vazio()) {
        m_eof = true;
        mudaAtual(-1);
    } else if (m_atual > linha) {
        mudaAtual(m_atual - 1);
    } else if (m_atual == linha) {
        mudaAtual(qMin(linha, registros() - 1)); // the next row, or the new last one
    }
}

void ConjuntoDados::exclui()
{
    exigeGravavel();
    if (m_estado == Estado::Inserindo) {
        cancela();
        return;
    }
    cancela();
    if (m_atual < 0)
        throw ErroConjuntoDados(m_nome + QStringLiteral(": Cannot perform this operation on an empty dataset"));
    Registro r = m_linhas[m_atual];
    r.posicao = m_atual;
    removeLinha(m_atual);
    if (r.situacao != Situacao::Inserida)
        m_excluidos.append(r);
}

// ---- pending changes

int ConjuntoDados::alteracoesPendentes() const
{
    int n = int(m_excluidos.size());
    for (const Registro &r : m_linhas)
        n += r.situacao != Situacao::Original;
    if (m_estado == Estado::Inserindo)
        --n; // a new row counts once it is posted
    return n;
}

void ConjuntoDados::restauraExcluido(Registro r)
{
    r.valores = r.originais;
    r.situacao = Situacao::Original;
    const int linha = qBound(0, r.posicao, registros());
    beginInsertRows({}, linha, linha);
    m_linhas.insert(linha, r);
    endInsertRows();
    if (m_atual < 0) {
        m_eof = false;
        mudaAtual(linha);
    } else if (m_atual >= linha) {
        mudaAtual(m_atual + 1); // the same record stays current
    }
}

void ConjuntoDados::cancelaAlteracao(int linha)
{
    Registro &r = m_linhas[linha];
    if (r.situacao == Situacao::Inserida) {
        removeLinha(linha);
    } else {
        r.valores = r.originais;
        r.situacao = Situacao::Original;
        emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    }
}

void ConjuntoDados::leEstruturaTabela(Transacao &t)
{
    if (m_estruturaLida)
        return;
    QStringList colunas;
    Consulta c(t, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF\n"
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
                                 "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL"));
    c.parametro(0, m_tabela);
    c.abre();
    while (c.proximo())
        colunas.append(c.texto(0));
    c.fecha();

    QStringList chave;
    Consulta pk(t, QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC\n"
                                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME\n"
                                  "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\n"
                                  "ORDER BY S.RDB$FIELD_POSITION"));
    pk.parametro(0, m_tabela);
    pk.abre();
    while (pk.proximo())
        chave.append(pk.texto(0));
    pk.fecha();

    m_colunasTabela = colunas;
    m_chavePrimaria = chave;
    m_estruturaLida = true;
}

bool ConjuntoDados::gravavel(int c) const
{
    // When the table is not found every column is written, and the database
    // reports the unknown table.
    return m_colunasTabela.isEmpty() || m_colunasTabela.contains(m_campos[c].nome);
}

QStringList ConjuntoDados::chavesDeAtualizacao() const
{
    if (!m_chaves.isEmpty())
        return m_chaves;
    QStringList declaradas;
    for (const Campo &f : m_campos) {
        if (f.chave)
            declaradas.append(f.nome);
    }
    return declaradas.isEmpty() ? m_chavePrimaria : declaradas;
}

void ConjuntoDados::aplicaRegistro(Transacao &t, TipoAlteracao tipo, const Registro &r)
{
    QString sql;
    QVariantList valores;
    const auto condicaoDaChave = [&] {
        const QStringList chaves = chavesDeAtualizacao();
        if (chaves.isEmpty())
            throw ErroConjuntoDados(QStringLiteral("Unable to find record. No key specified"));
        QStringList condicoes;
        for (const QString &chave : chaves) {
            const int c = campo(chave);
            condicoes.append(aspas(m_campos[c].nome) + QStringLiteral(" IS NOT DISTINCT FROM ?"));
            valores.append(r.originais[c]);
        }
        return QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    };

    switch (tipo) {
    case TipoAlteracao::Insercao: {
        QStringList colunas;
        for (int c = 0; c < m_campos.size(); ++c) {
            if (gravavel(c) && !ehNulo(r.valores[c])) {
                colunas.append(aspas(m_campos[c].nome));
                valores.append(r.valores[c]);
            }
        }
        if (colunas.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(aspas(m_tabela));
        else
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(aspas(m_tabela), colunas.join(QStringLiteral(", ")),
                           QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        break;
    }
    case TipoAlteracao::Alteracao: {
        QStringList atribuicoes;
        for (int c = 0; c < m_campos.size(); ++c) {
            if (gravavel(c) && r.valores[c] != r.originais[c]) {
                atribuicoes.append(aspas(m_campos[c].nome) + QStringLiteral(" = ?"));
                valores.append(r.valores[c]);
            }
        }
        if (atribuicoes.isEmpty())
            return;
        sql = QStringLiteral("UPDATE %1 SET %2").arg(aspas(m_tabela), atribuicoes.join(QStringLiteral(", ")));
        sql += condicaoDaChave();
        break;
    }
    case TipoAlteracao::Exclusao:
        sql = QStringLiteral("DELETE FROM %1").arg(aspas(m_tabela)) + condicaoDaChave();
        break;
    }

    Consulta comando(t, sql);
    for (int i = 0; i < valores.size(); ++i)
        comando.parametro(i, valores[i]);
    if (comando.executa() == 0 && tipo != TipoAlteracao::Insercao)
        throw ErroConjuntoDados(QStringLiteral("Record/Key deleted"));
}

void ConjuntoDados::aplicaAlteracoes(Transacao &transacao)
{
    exigeAberto();
    posta();
    if (alteracoesPendentes() == 0)
        return;
    leEstruturaTabela(transacao);

    // A refused row: the transaction is rolled back at once (no locks are held
    // while the person reads the message), erroAplicacao decides what becomes
    // of the row, and the error goes on to the caller.
    const auto recusa = [&](TipoAlteracao tipo, const ErroLumar &erro) {
        try {
            transacao.rollback();
        } catch (const ErroLumar &) {
            // the refusal is the error to report
        }
        return erroAplicacao ? erroAplicacao(tipo, erro) : AcaoReconciliacao::Mantem;
    };
    for (int i = 0; i < m_excluidos.size(); ++i) {
        try {
            aplicaRegistro(transacao, TipoAlteracao::Exclusao, m_excluidos[i]);
        } catch (const ErroLumar &erro) {
            if (recusa(TipoAlteracao::Exclusao, erro) == AcaoReconciliacao::Cancela)
                restauraExcluido(m_excluidos.takeAt(i));
            throw;
        }
    }
    for (const Situacao situacao : {Situacao::Alterada, Situacao::Inserida}) {
        const TipoAlteracao tipo = situacao == Situacao::Alterada ? TipoAlteracao::Alteracao : TipoAlteracao::Insercao;
        for (int i = 0; i < registros(); ++i) {
            if (m_linhas[i].situacao != situacao)
                continue;
            try {
                aplicaRegistro(transacao, tipo, m_linhas[i]);
            } catch (const ErroLumar &erro) {
                if (recusa(tipo, erro) == AcaoReconciliacao::Cancela)
                    cancelaAlteracao(i);
                throw;
            }
        }
    }
}

void ConjuntoDados::confirmaAlteracoes()
{
    for (Registro &r : m_linhas) {
        r.originais = r.valores;
        r.situacao = Situacao::Original;
    }
    m_excluidos.clear();
}

void ConjuntoDados::aplica()
{
    exigeAberto();
    posta();
    if (alteracoesPendentes() == 0)
        return;
    Transacao transacao(m_conexao);
    aplicaAlteracoes(transacao);
    transacao.commit();
    confirmaAlteracoes();
}

void ConjuntoDados::descarta()
{
    if (!m_aberto)
        return;
    cancela();
    beginResetModel();
    QList<Registro> linhas;
    for (Registro &r : m_linhas) {
        if (r.situacao == Situacao::Inserida)
            continue;
        r.valores = r.originais;
        r.situacao = Situacao::Original;
        linhas.append(r);
    }
    for (qsizetype i = m_excluidos.size() - 1; i >= 0; --i) {
        Registro r = m_excluidos[i];
        r.valores = r.originais;
        r.situacao = Situacao::Original;
        linhas.insert(qBound(0, r.posicao, int(linhas.size())), r);
    }
    m_linhas = std::move(linhas);
    m_excluidos.clear();
    endResetModel();
    m_eof = vazio();
    mudaAtual(vazio() ? -1 : qBound(0, m_atual, registros() - 1));
}

// ---- values

QString ConjuntoDados::textoDoValor(const QVariant &v)
{
    return TextoDoValor(v, FormaTexto::Tela);
}

QVariant ConjuntoDados::converte(const QVariant &v, TipoCampo tipo)
{
    // A dataset has one null, the database's: any null value is null.
    if (ehNulo(v))
        return {};
    if (tipo == TipoCampo::Indefinido)
        return v;
    return ConverteValor(v, tipoValor(tipo), FormaTexto::Tela);
}

// ---- the model

int ConjuntoDados::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : registros();
}

int ConjuntoDados::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_campos.size());
}

QVariant ConjuntoDados::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= registros() || indice.column() >= m_campos.size())
        return {};
    const QVariant &v = m_linhas[indice.row()].valores[indice.column()];
    if (papel == Qt::DisplayRole)
        return textoDoValor(v);
    if (papel == Qt::EditRole) // amounts are edited as text, to stay exact
        return ehMoeda(v) || ehReal(v) ? QVariant(textoDoValor(v)) : v;
    return {};
}

QVariant ConjuntoDados::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_campos.size())
        return m_campos[secao].nome;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool ConjuntoDados::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || papel != Qt::EditRole || m_somenteLeitura)
        return false;
    bool iniciou = false;
    try {
        posiciona(indice.row()); // posts another row under edit
        if (m_estado == Estado::Navegando) {
            edita();
            iniciou = true;
        }
        atribui(indice.column(), valor);
        if (iniciou)
            posta();
        return true;
    } catch (const ErroLumar &erro) {
        if (iniciou)
            cancela();
        if (erroEdicao)
            erroEdicao(erro);
        return false;
    }
}

Qt::ItemFlags ConjuntoDados::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && !m_somenteLeitura)
        f |= Qt::ItemIsEditable;
    return f;
}
