#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// An in-memory table kept in the XML data-packet format that the accounting
// system's programs save their client datasets in: the court's code tables,
// the export's error log and the other files of that kind.
//
//   <?xml version="1.0" standalone="yes"?>
//   <DATAPACKET Version="2.0">
//   <METADATA><FIELDS>
//   <FIELD attrname="CODIGO" fieldtype="string" WIDTH="256"/> ...
//   </FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW CODIGO="30" DESCRICAO="Material de Consumo"/> ...</ROWDATA>
//   </DATAPACKET>
//
// Each row is a list of values, one per field, in the field's kind (see Tipo);
// an invalid QVariant is null and is left out of its ROW when written. Values
// given to the table are converted to the field's kind by the rule of
// ConverteValor (a fraction into an integer field is refused, a blank text
// into a field that is not a text is null); a text longer than its field's
// width is cut to it, as a string field of a dataset does, and an integer
// out of its field's range is refused.
//
// Files are written in UTF-8 without an encoding declaration (UTF-8 is XML's
// default). They are read in UTF-8, in the encoding their declaration names,
// or, when they declare none and are not valid UTF-8, in Windows-1252 (the
// files the accounting system writes itself). A file that is not a data
// packet, or holds a value its field cannot take, raises ErroArquivo; so does
// a file that cannot be read or written.
//
// The same table has a second encoding, the binary data packet (see
// PacoteDadosBinario.cpp), which some of the accounting system's files use
// although their names end in ".xml". Reading takes either form by the
// first bytes; writing takes the form asked for.
class PacoteDados
{
public:
    enum class Forma { Xml, Binaria };

    // Kinds of field, with the data-packet type each is written as and the
    // QVariant type of its values.
    enum class Tipo {
        Texto,        // "string"                   QString
        TextoUnicode, // "string.uni"               QString
        InteiroCurto, // "i2"                       qlonglong
        Inteiro,      // "i4"                       qlonglong
        InteiroLongo, // "i8"                       qlonglong
        Real,         // "r8"                       double
        Dinheiro,     // "r8" SUBTYPE="Money"       Moeda (a currency field)
        Decimal,      // "fixed" (BCD)              Moeda
        Data,         // "date" (yyyymmdd)          QDate
        DataHora,     // "dateTime"                 QDateTime
        Logico,       // "boolean" (TRUE / FALSE)   bool
        Memo,         // "bin.hex" SUBTYPE="Text"   QString
    };

    struct Campo
    {
        QString nome;
        Tipo tipo = Tipo::Texto;
        int largura = 0;  // texts: characters (0 = no limit); Decimal: digits
        int decimais = 0; // Decimal only
        bool obrigatorio = false;
    };

    // `nome` (a dataset name such as "cdsXML_Erros") prefixes the messages of
    // the errors of use ("cdsXML_Erros: Field 'X' not found").
    explicit PacoteDados(QString nome = {});

    const QString &nome() const { return m_nome; }

    // Structure. A field added to a table with rows is null in all of them.
    void adicionaCampo(const Campo &campo);
    void adicionaCampo(const QString &nome, Tipo tipo, int largura = 0, bool obrigatorio = false);
    const QList<Campo> &campos() const { return m_campos; }
    // Position of the field, names compared without regard to case; -1 when
    // there is none.
    int indiceCampo(const QString &nome) const;

    // Attributes of the PARAMS element, in their order (for instance
    // DEFAULT_ORDER and PRIMARY_KEY); kept from a read file and written back.
    const QList<QPair<QString, QString>> &parametros() const { return m_parametros; }
    void defineParametros(const QList<QPair<QString, QString>> &parametros) { m_parametros = parametros; }

    // Rows.
    int registros() const { return int(m_linhas.size()); }
    bool vazio() const { return m_linhas.isEmpty(); }
    // Appends a row: the values in field order (missing ones are null), or by
    // field name. Returns the new row's position. A value the field cannot
    // take raises ErroConversao and appends nothing.
    int acrescenta(const QVariantList &valores = {});
    int acrescenta(const QVariantHash &valores);
    void removeLinha(int linha);
    // Removes every row and keeps the fields.
    void esvazia() { m_linhas.clear(); }

    QVariant valor(int linha, const QString &campo) const;
    QVariant valor(int linha, int coluna) const;
    // The value as text: null gives an empty text, dates dd/MM/yyyy, numbers
    // with a point as decimal separator.
    QString texto(int linha, const QString &campo) const;
    void defineValor(int linha, const QString &campo, const QVariant &valor);
    void defineValor(int linha, int coluna, const QVariant &valor);

    // The first row, from `inicio` on, whose fields equal the values (each
    // value converted to its field's kind first); -1 when none. A null value
    // matches only a null field. With semCaixa, texts are compared without
    // regard to case.
    int localiza(const QString &campo, const QVariant &valor, bool semCaixa = false, int inicio = 0) const;
    int localiza(const QStringList &campos, const QVariantList &valores, bool semCaixa = false,
                 int inicio = 0) const;

    // Stable sort on one field or on several separated by ";" ("ELEMENTO;SUB");
    // nulls come first.
    void ordena(const QString &campos, bool semCaixa = false, bool decrescente = false);

    // Reading and writing. carrega replaces the fields, the parameters and
    // the rows; it reads either form.
    void carrega(const QString &caminho);
    // Written whole or not at all: a failed write leaves the file as it was.
    void grava(const QString &caminho, Forma forma = Forma::Xml) const;
    // `origem` names the data in the messages (a file name, a resource).
    void carregaBytes(const QByteArray &bytes, const QString &origem = {});
    QByteArray bytes(Forma forma = Forma::Xml) const;
    // The form of the packet last read (Xml for a table built in memory).
    Forma formaLida() const { return m_formaLida; }
    // True when the bytes begin with the binary packet's signature.
    static bool ehBinario(const QByteArray &bytes);

    // The value in the field's kind (null stays null); ErroConversao when it
    // cannot be converted.
    static QVariant converte(const QVariant &valor, const Campo &campo);

    // A dataset property of a binary packet as read: its type word and raw
    // value, kept so that it is written back as it came.
    struct PropriedadeBinaria
    {
        QString nome;
        quint16 tipo = 0;
        QByteArray dados;
    };

private:
    void carregaBinario(const QByteArray &bytes, const QString &origem);
    QByteArray bytesBinarios() const;
    int coluna(const QString &nome) const; // raises "Field 'X' not found"
    void exigeLinha(int linha) const;
    QString prefixo() const;

    QString m_nome;
    QList<Campo> m_campos;
    QHash<QString, int> m_indices; // upper-cased name -> position
    QList<QPair<QString, QString>> m_parametros;
    QList<QVariantList> m_linhas;
    QList<PropriedadeBinaria> m_propriedades;
    Forma m_formaLida = Forma::Xml;
};
