#pragma once

#include "shell/Moeda.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ConexaoFirebird;
class ErroLumar;
class Transacao;

// Kind of a field. Values set into a field are converted to its kind; a field
// that was not declared takes the kind of the first value the query gave it.
enum class TipoCampo {
    Indefinido, // kept as given
    Texto,      // QString
    Inteiro,    // qlonglong
    Real,       // double
    Moeda,      // Moeda (exact, four decimals)
    Data,       // QDate
    DataHora,   // QDateTime
};

// A field of a dataset with fixed fields. A text longer than `largura` is cut
// to it when it is set, as a string field of the dataset layer does.
struct Campo
{
    QString nome;
    TipoCampo tipo = TipoCampo::Indefinido;
    int largura = 0;          // texts: characters; 0 = no limit
    bool obrigatorio = false; // a post with it null (or an empty text) is refused
    bool chave = false;       // part of the key that updates and deletions use
};

enum class TipoAlteracao { Insercao, Alteracao, Exclusao };

// What to do with a row the database refused while the changes were applied.
enum class AcaoReconciliacao {
    Mantem,  // the change stays pending as it is (corrected by the person)
    Cancela, // the change is undone: a deleted row comes back, an inserted one
             // goes, an altered one takes its original values again
};

// The client dataset: the rows of a query held in memory, with a current row,
// editing and a log of pending changes that are written to the table in one
// transaction when the person saves.
//
//   ConjuntoDados cds("cdsAGENTE", conexao, "SELECT * FROM TCEPI_AGENTEPOLITICO AG WHERE CODIGO =:CODIGO");
//   cds.parametro("CODIGO", 0);
//   cds.abre();
//   cds.insere();
//   cds.defineValor("NOME", nome);
//   cds.posta();
//   cds.aplica(); // INSERT in its own transaction, committed
//
// Changes are written by key only: UPDATE and DELETE find the row by the key
// fields' original values (the key names given, else the fields declared as
// key, else the table's primary key); only columns of the update table are
// written, UPDATE sets only the columns that changed and INSERT leaves out the
// null ones (so the table's defaults apply). An UPDATE or DELETE that does not
// find exactly one row is refused ("Record/Key deleted" when none).
class ConjuntoDados : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Estado { Navegando, Editando, Inserindo };

    // `tabela` is the table that changes are written to (by default the first
    // table after FROM); `chaves` the key fields of that table.
    ConjuntoDados(QString nome, ConexaoFirebird &conexao, QString comando = {}, QString tabela = {},
                  QStringList chaves = {}, QObject *pai = nullptr);
    ~ConjuntoDados() override;

    const QString &nome() const { return m_nome; }
    ConexaoFirebird &conexao() const { return m_conexao; }

    // The command text; replacing it closes the dataset.
    void defineComando(const QString &sql);
    const QString &comando() const { return m_comando; }
    const QString &tabela() const { return m_tabela; }
    void parametro(const QString &nome, const QVariant &valor);

    // Fixed fields, in force from the next abre(). The query must give every
    // one of them; the others keep the kind of their values.
    void defineCampos(const QList<Campo> &campos);
    const QList<Campo> &campos() const { return m_campos; }
    int indiceCampo(const QString &nome) const; // -1 when there is none

    // Runs the query and loads all its rows; nothing when already open. A
    // declared field the query does not give is "<nome>: Field 'X' not found".
    void abre();
    // Closes and forgets the rows and every pending change.
    void fecha();
    bool aberto() const { return m_aberto; }
    bool vazio() const { return m_linhas.isEmpty(); }
    int registros() const { return int(m_linhas.size()); }

    // Navigation; leaving a row being edited posts it first.
    void primeiro();
    void proximo();
    bool eof() const { return m_eof; }
    void posiciona(int linha);
    int linhaAtual() const { return m_atual; }
    // Makes the first row whose field equals `valor` the current one.
    bool localiza(const QString &campo, const QVariant &valor);

    // Fields of the current row (null, empty, zero on an empty dataset).
    QVariant valor(const QString &campo) const;
    QString texto(const QString &campo) const; // as the grid shows it
    Moeda moeda(const QString &campo) const;
    qint64 inteiro(const QString &campo) const;
    QDate data(const QString &campo) const;
    bool nulo(const QString &campo) const { return !valor(campo).isValid(); }
    // Only while editing or inserting; the value is converted to the field's kind.
    void defineValor(const QString &campo, const QVariant &valor);

    Estado estado() const { return m_estado; }
    // A new row at the end, made current; calls novoRegistro.
    void insere();
    void edita();
    // Checks the required fields and ends the edit; nothing when not editing.
    // A refused post leaves the row being edited.
    void posta();
    void cancela();
    void exclui();

    // Rows inserted, altered or deleted since the last apply.
    int alteracoesPendentes() const;
    // Posts the current row and writes every pending change (deletions,
    // alterations, insertions, each in row order) in the caller's transaction.
    // At the first refused row the transaction is rolled back, the row is
    // handed to erroAplicacao and its error is raised again. Nothing is
    // confirmed here: after its commit the caller calls confirmaAlteracoes().
    void aplicaAlteracoes(Transacao &transacao);
    // The changes are in the database: they stop being pending.
    void confirmaAlteracoes();
    // aplicaAlteracoes() in a transaction of its own, committed. On a refused
    // row nothing is written, every change stays pending (but one that
    // erroAplicacao cancelled) and the error is raised.
    void aplica();
    // Drops every pending change (and the edit under way).
    void descarta();

    void defineSomenteLeitura(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }
    bool somenteLeitura() const { return m_somenteLeitura; }

    // Called by insere() with the new row current, to give it initial values.
    std::function<void(ConjuntoDados &)> novoRegistro;
    // Decides what happens to a row the database refused; without it the
    // change stays pending.
    std::function<AcaoReconciliacao(TipoAlteracao, const ErroLumar &)> erroAplicacao;
    // Told of a post that failed (a required field left empty) before the
    // error goes on to the caller.
    std::function<void(const ErroLumar &)> erroPostagem;
    // Receives the error of a grid edit that setData() could not post (a model
    // must not throw into the view).
    std::function<void(const ErroLumar &)> erroEdicao;

    // The text of a value as the grid shows it: dates dd/MM/yyyy, amounts with
    // a decimal comma and at least two decimals.
    static QString textoDoValor(const QVariant &valor);
    // A value in the given kind, by the rule of ConverteValor (texts as the
    // grid shows them); any null gives null, an empty text null in a field
    // that is not a text. What does not convert (a text that is not a number
    // or a date, a fraction into an integer) raises ErroConversao.
    static QVariant converte(const QVariant &valor, TipoCampo tipo);

    // The model: one column per field, one row per record. Editing a cell
    // edits and posts its row, unless the row is being inserted or edited
    // already (then the value waits for the row's post).
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

signals:
    void linhaAtualMudou(int linha);

private:
    enum class Situacao { Original, Inserida, Alterada };
    struct Registro
    {
        QVariantList valores;
        QVariantList originais; // as last read from or written to the database
        Situacao situacao = Situacao::Original;
        int posicao = 0; // of a deleted row: where it was
    };

    void exigeAberto() const;
    void exigeGravavel() const;
    int campo(const QString &nome) const; // raises "Field 'X' not found"
    void atribui(int coluna, const QVariant &valor);
    void mudaAtual(int linha);
    void removeLinha(int linha);
    void validaObrigatorios(const Registro &r) const;
    void restauraExcluido(Registro r);
    void cancelaAlteracao(int linha);
    void leEstruturaTabela(Transacao &t);
    QStringList chavesDeAtualizacao() const;
    void aplicaRegistro(Transacao &t, TipoAlteracao tipo, const Registro &r);
    bool gravavel(int c) const;

    QString m_nome;
    ConexaoFirebird &m_conexao;
    QString m_comando;
    QString m_tabela;
    bool m_tabelaDada = false;
    QStringList m_chaves;
    QHash<QString, QVariant> m_parametros;
    QList<Campo> m_declarados;
    QList<Campo> m_campos;
    QHash<QString, int> m_indices;

    QList<Registro> m_linhas;
    QList<Registro> m_excluidos;
    bool m_aberto = false;
    bool m_eof = true;
    int m_atual = -1;
    Estado m_estado = Estado::Navegando;
    QVariantList m_antesDaEdicao;
    bool m_somenteLeitura = false;

    // Structure of the update table, read once when changes are first applied.
    bool m_estruturaLida = false;
    QStringList m_colunasTabela; // writable columns; empty when the table was not found
    QStringList m_chavePrimaria;
};
